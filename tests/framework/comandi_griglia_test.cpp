// The grid commands of the root key map on a shown own grid over a query of
// the company database: the filter asked in the one-value dialog, the total
// of a column, the column of a field.
#include "comandi_griglia.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ModuloDiProva.h"
#include "ModalResult.h"
#include "QVIMPALF.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Runs the filter, total and column search commands on a grid shown over a table of three records.
// SetUp creates the table, opens the query and connects it to the grid through the data source; a
// test then selects a column, runs a command and judges it by the dataset's filter, the ids still
// visible or the message shown. The filter and total commands wait on a dialog, so the answer is
// arranged before the command is called.
class DbComandiGriglia : public vx_test::DbModuloCollegato {
protected:
    std::unique_ptr<TMyQuery_vx> query;
    TDataSource sorgente;
    std::unique_ptr<trzdbgrid_vx> griglia;

    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        const QString tabella = names().ditta + QStringLiteral(".prova_griglia");
        admin().exec(QStringLiteral("create table ") + tabella +
                     QStringLiteral(" (id int primary key, codice varchar(20), data_documento date, "
                                    "importo decimal(18,6), descrizione varchar(40))"));
        // The records serve the cases below: two share a date, one description holds a quote, and
        // the amounts run from a millionth to a million, so a total that loses decimals is
        // noticed.
        admin().exec(QStringLiteral("insert into ") + tabella +
                     QStringLiteral(" values (1, '01.002.003', '2024-12-30', 1234.5, 'Vite'), "
                                    "(2, 'AB-7/C', '2024-12-31', 0.000001, 'dado dell''idraulico'), "
                                    "(3, '01002004', '2024-12-31', -1000000.125, 'Rondella')"));
        query = db::query(arc().arcdit,
                          QStringLiteral("select id, codice, data_documento, importo, "
                                         "descrizione from prova_griglia order by id"));
        query->Open();
        sorgente.set_DataSet(query.get());
        griglia = std::make_unique<trzdbgrid_vx>();
        griglia->set_DataSource(&sorgente);
        griglia->resize(600, 200);
        griglia->show();
    }
    // Undoes the set-up backwards: the grid goes before the data source it points to, and the
    // source lets go of the query before the query is destroyed, all while the base fixture is
    // still up.
    void TearDown() override
    {
        griglia.reset();
        sorgente.set_DataSet(nullptr);
        query.reset();
        DbModuloCollegato::TearDown();
    }

    // The column is found by field name, through the colonna_griglia under test. A failed ASSERT
    // ends only this helper, so the calling test goes on after the failure is recorded.
    void scegli_colonna(const QString& campo)
    {
        vcl::TColumn* colonna = colonna_griglia(griglia.get(), campo);
        ASSERT_NE(colonna, nullptr) << campo.toStdString();
        griglia->set_SelectedIndex(colonna->Index());
    }
    // The ids of the records the dataset lets through, first to last.
    QList<int> id_visibili()
    {
        QList<int> id;
        // The walk leaves the dataset past its last record, so a test that cares about the current
        // record must position it again.
        for (query->First(); !query->Eof(); query->Next())
            id << query->FieldByName(QStringLiteral("id"))->AsInteger();
        return id;
    }
    // Runs the filter command; the dialog receives `digitato` and is
    // confirmed, or is left with Esc when `digitato` is null.
    void filtra(QString& filtro, bool inizia_con, const QString& digitato, QString* didascalia = nullptr,
                QString* etichetta = nullptr, QString* proposto = nullptr)
    {
        vx_test::DialogDriver driver;
        driver.let_run(QStringLiteral("TIMPALF"));
        // The zero timer fires once an event loop runs, here that of the modal dialog, so it must
        // be queued before the command is called. Capturing by reference works because the command
        // returns only after the dialog has closed.
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<TIMPALF*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogo, nullptr);
            if (didascalia)
                *didascalia = dialogo->windowTitle();
            if (etichetta)
                *etichetta = dialogo->v_descrizione->Caption();
            if (proposto)
                *proposto = dialogo->v_alfa->Text();
            // Null and empty differ: QString() leaves with Esc, while "" types nothing and
            // confirms whatever the field already proposes.
            if (digitato.isNull()) {
                QTest::keyClick(dialogo->v_alfa, Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(dialogo->v_alfa, digitato);
            dialogo->v_conferma->click();
        });
        filtro_colonna_griglia(griglia.get(), filtro, inizia_con);
    }
};

} // namespace

TEST_F(DbComandiGriglia, AColumnFilterReplacesAddsToOrDropsTheFilterAsTheCaseAsks)
{
    struct Caso {
        const char* nome;
        QString colonna;
        bool inizia_con;
        QString filtro_precedente;
        QString digitato;
        QString filtro_atteso;
        bool filtrato;
        QList<int> id;
    };
    // In the contains case id > 1 leaves records 2 and 3, and of their codes only '01002004' holds
    // '01', so id 3 remains. The starts-with case must drop id < 3 instead of joining it, or
    // 'Rondella', which is id 3, could not be found. Typed text is lowered and its quotes doubled,
    // as DELL'I becomes dell''i.
    const Caso casi[] = {
        {"date of six digits", "data_documento", false, "", "311224", "data_documento = '2024-12-31'", true, {2, 3}},
        {"date of eight digits",
         "data_documento",
         false,
         "",
         "31122024",
         "data_documento = '2024-12-31'",
         true,
         {2, 3}},
        {"a quote in the value", "descrizione", false, "", "DELL'I", "lower(descrizione) like '%dell''i%'", true, {2}},
        {"contains, on the earlier filter",
         "codice",
         false,
         "id > 1",
         "01",
         "(id > 1) and (lower(codice) like '%01%')",
         true,
         {3}},
        {"starts with replaces the earlier filter",
         "descrizione",
         true,
         "id < 3",
         "Ro",
         "lower(descrizione) like 'ro%'",
         true,
         {3}},
        {"no value goes back to the earlier filter", "codice", false, "id > 1", "", "id > 1", true, {2, 3}},
        {"no value and no earlier filter: none", "codice", false, "", "", "", false, {1, 2, 3}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        query->set_Filter(c.filtro_precedente);
        query->set_Filtered(!c.filtro_precedente.isEmpty());
        scegli_colonna(c.colonna);
        QString filtro = c.filtro_precedente;
        filtra(filtro, c.inizia_con, c.digitato);
        EXPECT_EQ(query->Filter(), c.filtro_atteso);
        EXPECT_EQ(filtro, c.filtro_atteso) << "the caller keeps the dataset's filter";
        EXPECT_EQ(query->Filtered(), c.filtrato);
        EXPECT_EQ(id_visibili(), c.id);
    }
}

TEST_F(DbComandiGriglia, TheFilterDialogNamesTheFilterAndTheColumnAndEscChangesNothing)
{
    query->set_Filter(QStringLiteral("id > 1"));
    query->set_Filtered(true);
    scegli_colonna(QStringLiteral("descrizione"));
    QString filtro = QStringLiteral("id > 1");
    QString didascalia, etichetta, proposto;
    filtra(filtro, false, QString(), &didascalia, &etichetta, &proposto);
    EXPECT_EQ(didascalia, QStringLiteral("Impostazione filtro: [id > 1]"));
    EXPECT_EQ(etichetta, QStringLiteral("descrizione"));
    EXPECT_EQ(proposto, QString());
    EXPECT_EQ(filtro, QStringLiteral("id > 1"));
    EXPECT_EQ(query->Filter(), QStringLiteral("id > 1"));
    EXPECT_EQ(id_visibili(), (QList<int>{2, 3}));
}

TEST_F(DbComandiGriglia, AnInitialFilterValueIsProposedAsTypedOnce)
{
    arc().comportamento.valore_filtro_iniziale = QStringLiteral("vi");
    scegli_colonna(QStringLiteral("descrizione"));
    QString filtro, proposto;
    // Confirming without typing keeps the proposed 'vi', which among the three descriptions only
    // 'Vite' contains.
    filtra(filtro, false, QStringLiteral(""), nullptr, nullptr, &proposto);
    EXPECT_EQ(proposto, QStringLiteral("vi"));
    EXPECT_EQ(arc().comportamento.valore_filtro_iniziale, QString()) << "used once";
    EXPECT_EQ(filtro, QStringLiteral("lower(descrizione) like '%vi%'"));
    EXPECT_EQ(id_visibili(), QList<int>{1});
}

TEST_F(DbComandiGriglia, TheTotalOfAColumnIsToldAndTheRecordStays)
{
    struct Caso {
        QString colonna;
        QString filtro;
        QString messaggio;
    };
    // The amounts add up to 1234.5 + 0.000001 - 1000000.125 = -998765.624999, and the ids to 1 + 2
    // + 3 = 6. With id > 99 no record is left and the message ends after the equals sign, without
    // a zero.
    const Caso casi[] = {
        {"importo", "", "totale importo = -998.765,624999"},
        {"id", "", "totale id = 6,000000"},
        {"importo", "id > 99", "totale importo = "},
        {"descrizione", "", "la colonna deve essere di tipo numerico"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.colonna.toStdString() + " " + c.filtro.toStdString());
        query->set_Filter(c.filtro);
        query->set_Filtered(!c.filtro.isEmpty());
        // Stands on the second record, id 2, before the total is asked, so a command that walked
        // the dataset without coming back would fail the last check. An empty dataset has no
        // position to keep.
        query->First();
        if (!query->IsEmpty())
            query->Next();
        scegli_colonna(c.colonna);
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrOk);
        totale_colonna(griglia.get());
        ASSERT_EQ(driver.messages().size(), 1);
        EXPECT_EQ(driver.messages().front(), c.messaggio);
        if (!query->IsEmpty()) {
            EXPECT_EQ(query->FieldByName(QStringLiteral("id"))->AsInteger(), 2);
        }
    }
}

TEST_F(DbComandiGriglia, TheColumnOfAFieldIsFoundWhateverTheCase)
{
    vcl::TColumn* colonna = colonna_griglia(griglia.get(), QStringLiteral("IMPORTO"));
    ASSERT_NE(colonna, nullptr);
    EXPECT_EQ(colonna->FieldName(), QStringLiteral("importo"));
    EXPECT_EQ(colonna_griglia(griglia.get(), QStringLiteral("prezzo")), nullptr);

    // Closing the query takes the columns away from the grid, and the search must then answer null
    // on an empty list.
    query->Close();
    EXPECT_EQ(griglia->Columns()->Count(), 0);
    EXPECT_EQ(colonna_griglia(griglia.get(), QStringLiteral("importo")), nullptr) << "a grid without columns";
}
