// The search of open return authorisations: which returns each caller sees,
// the rows of the current one with their colour, and what "conferma" and
// "esci" hand back.
#include "QVEVARMA.h"

#include <QApplication>
#include <QBrush>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "SchermataDiProva.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzButton.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Seeds a small set of returns and gives the tests three helpers over the search window. apri
// fills in the caller's fields and shows the window, which chooses its rows from them; colonna
// reads one field down a data set, and sfondo reads one cell's colour through the grid's model.
// The expected numbers in the tests all derive from the rows that SetUp inserts.
class DbRicercaResi : public vx_test::DbSchermata {
protected:
    void SetUp() override
    {
        DbSchermata::SetUp();
        // The padded 'Rossi  ' and the rows of return 1 inserted as 1, 3, 2, 4 let the tests see
        // trimming and sorting. In the article code the doubled quote is SQL's escape, and the
        // four backslashes of the C++ literal reach the server as two, which it reads as one: the
        // stored code is a'b\.
        for (const char* sql :
             {"insert into cli (codice, descrizione1, citta) values ('C1', 'Rossi  ', 'Pavia'), ('C2', 'Bianchi', "
              "'Lodi')",
              "insert into art (codice, descrizione1, descrizione2) values ('A1', 'armadio', 'noce')",
              // 1 and 2 open, 3 closed, 4 neither "no" nor closed.
              "insert into rmt (progressivo, data_registrazione, cli_codice, art_codice, lot_codice, note, "
              "note_documento, chiuso) values (1, '2024-05-02', 'C1', 'A1', 'L1', 'interne', 'sul documento', "
              "'no'), (2, '2024-05-01', 'C2', 'a''b\\\\', 'L2', '', '', 'no'), (3, '2024-05-03', 'C1', 'A1', '', "
              "'', '', 'si'), (4, '2024-05-04', 'C2', 'a''b\\\\', '', '', '', '')",
              "insert into rmr (progressivo, riga, intestatario, tipo_documento, cfg_codice, documento_origine, "
              "doc_progressivo_origine, doc_riga_origine, quantita_entrate, quantita_uscite) values "
              "(1, 1, 'cliente', 'ddt da cliente', 'C1', 'ddt da cliente', 7, 1, 2, 0), "
              "(1, 3, 'fornitore', 'ddt da fornitore', 'F1', 'ddt da fornitore', 9, 1, 2, 0), "
              "(1, 2, 'fornitore', 'ddt a fornitore', 'F1', 'ddt a fornitore', 50, 1, 0, 2), "
              "(1, 4, 'fornitore', 'ddt a fornitore', 'F1', 'ddt a fornitore', 50, 2, 0, 1), "
              "(2, 1, 'cliente', 'ddt da cliente', 'C2', 'ddt da cliente', 8, 1, 1, 0), "
              "(3, 1, 'fornitore', 'ddt a fornitore', 'F1', 'ddt a fornitore', 51, 1, 0, 1)",
              "insert into nom (codice, descrizione1) values ('F1', 'terzista')",
              // A credit note refers to the first delivery-note row only; an
              // invoice refers to the second.
              "insert into fat (progressivo, tipo_documento) values (70, 'nota credito'), (71, 'fattura')",
              "insert into far (progressivo, riga, documento_origine, doc_progressivo_origine, doc_riga_origine) "
              "values (70, 1, 'ddt fornitori ven', 50, 1), (71, 1, 'ddt fornitori ven', 50, 2)"})
            esegui_ditta(QLatin1String(sql));
    }
    // The caller's fields are set before the window is shown, because the list is opened at the
    // show; an empty articolo leaves it unfiltered by article.
    TEVARMA* apri(const char* modulo, const char* tipo, const char* parte, const QString& articolo = {})
    {
        TEVARMA* f = vcl::create_form<TEVARMA>(nullptr);
        f->modulo = QLatin1String(modulo);
        f->tipo_documento = QLatin1String(tipo);
        f->cfg_codice = QLatin1String(parte);
        f->art_codice = articolo;
        mostra(f);
        return f;
    }
    static QStringList colonna(TMyQuery_vx* q, const char* nome)
    {
        QStringList valori;
        // Moves the data set's own cursor and leaves it at the end, so a test that needs a certain
        // current record must locate it again.
        for (q->First(); !q->Eof(); q->Next())
            valori << q->FieldByName(QLatin1String(nome))->AsString();
        return valori;
    }
    static QColor sfondo(trzdbgrid_vx* g, int riga, const char* campo)
    {
        // Matching by field name keeps the tests independent of the order of the grid's columns.
        // With no such column the result is an invalid QColor, which equals no real colour.
        for (int c = 0; c < g->Columns()->Count(); ++c)
            if (g->Columns()->Items(c)->FieldName() == QLatin1String(campo))
                return g->model()->data(g->model()->index(riga, c), Qt::BackgroundRole).value<QBrush>().color();
        return {};
    }
};

TEST_F(DbRicercaResi, EachCallerSeesItsOpenReturns)
{
    struct caso {
        const char* modulo;
        const char* tipo;
        const char* parte;
        QString articolo;
        // In the order of the list, since the comparison also fails on the right returns in the
        // wrong sequence.
        QStringList resi;
    };
    // Return 3 is expected nowhere because it is closed, return 4 because its chiuso is empty
    // rather than "no". Purchases match the party against rows of the same side: F1 finds return 1
    // through its supplier rows, while C1 asked for as a supplier finds nothing. Sales with a
    // supplier note ignore the party, as the unknown XX still gets both open returns.
    const caso casi[] = {
        {"acquisti", "ddt clienti", "C1", {}, {"1"}},
        {"acquisti", "ddt clienti", "C2", {}, {"2"}},
        {"acquisti", "ddt fornitori", "F1", {}, {"1"}},
        {"acquisti", "ddt fornitori", "C1", {}, {}},
        {"vendite", "ddt fornitori", "XX", {}, {"2", "1"}},
        {"vendite", "ddt clienti", "C2", {}, {"2"}},
        {"produzione", "", "", {}, {"2", "1"}},
        {"produzione", "", "", QStringLiteral("a'b\\"), {"2"}},
        {"produzione", "", "", QStringLiteral("A1"), {"1"}},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.modulo << "/" << c.tipo << "/" << c.parte << "/"
                                        << c.articolo.toStdString());
        TEVARMA* f = apri(c.modulo, c.tipo, c.parte, c.articolo);
        EXPECT_EQ(colonna(f->query, "progressivo"), c.resi);
        f->close();
    }
}

TEST_F(DbRicercaResi, TheListDescribesAndScrollingShowsTheRows)
{
    TEVARMA* f = apri("produzione", "", "");
    ASSERT_TRUE(f->query->Locate(QStringLiteral("progressivo"), 1));
    // Reads whatever return is current at the call, so it serves return 1 here and return 2 after
    // the second Locate.
    const auto campo = [f](const char* nome) { return f->query->FieldByName(QLatin1String(nome))->AsString(); };
    EXPECT_EQ(campo("situazione"), QStringLiteral("ddt a fornitore")) << "the kind of the highest row";
    EXPECT_EQ(campo("cli_descrizione"), QStringLiteral("Rossi Pavia"));
    EXPECT_EQ(campo("art_descrizione"), QStringLiteral("armadio noce"));
    EXPECT_EQ(colonna(f->query_righe, "riga"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(colonna(f->query_righe, "nom_descrizione"), (QStringList{"", "terzista", "terzista", "terzista"}));
    // Only the delivery note to the supplier that a credit note refers to,
    // and only in the quantity going out.
    const QColor lime(0, 255, 0);
    // Grid rows count from 0, so 1 is riga 2, delivery note 50 row 1, to which credit note 70
    // refers. Grid row 3 is riga 4, row 2 of the same note, to which only invoice 71 refers.
    EXPECT_EQ(sfondo(f->v_griglia_righe, 1, "quantita_uscite"), lime);
    EXPECT_NE(sfondo(f->v_griglia_righe, 1, "quantita_entrate"), lime);
    EXPECT_NE(sfondo(f->v_griglia_righe, 3, "quantita_uscite"), lime);
    EXPECT_NE(sfondo(f->v_griglia_righe, 0, "quantita_uscite"), lime);

    ASSERT_TRUE(f->query->Locate(QStringLiteral("progressivo"), 2));
    EXPECT_EQ(colonna(f->query_righe, "tipo_documento"), (QStringList{"ddt da cliente"}));
    EXPECT_EQ(campo("situazione"), QStringLiteral("ddt da cliente"));
    f->close();
}

TEST_F(DbRicercaResi, ConfermaHandsBackTheCurrentReturn)
{
    // The article narrows the list to return 1, which is therefore the current record when the
    // button is clicked.
    TEVARMA* f = apri("produzione", "", "", QStringLiteral("A1"));
    f->v_conferma->click();
    EXPECT_EQ(f->progressivo, 1);
    // This field works both ways: the filter before the show, the chosen article after it.
    EXPECT_EQ(f->art_codice, QStringLiteral("A1"));
    EXPECT_EQ(f->lot_codice, QStringLiteral("L1"));
    EXPECT_EQ(f->note_documento, QStringLiteral("sul documento"));
    EXPECT_EQ(f->note_interne, QStringLiteral("interne"));
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DbRicercaResi, EsciOrEscAfterScrollingChooseNothing)
{
    for (const bool tastiera : {false, true}) {
        SCOPED_TRACE(tastiera ? "Esc" : "esci");
        TEVARMA* f = apri("produzione", "", "");
        // Moves to return 1, the last one listed, so the fields below would show it if scrolling
        // alone wrote them.
        f->query->Last();
        if (tastiera)
            QTest::keyClick(f->v_griglia, Qt::Key_Escape);
        else
            f->v_esci->click();
        EXPECT_EQ(f->progressivo, 0);
        EXPECT_TRUE(f->art_codice.isEmpty());
        EXPECT_TRUE(f->lot_codice.isEmpty());
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(DbRicercaResi, EnterConfirmsAndAnUnknownModuleIsRefused)
{
    TEVARMA* f = apri("vendite", "ddt clienti", "C2");
    QTest::keyClick(f->v_griglia, Qt::Key_Return);
    EXPECT_EQ(f->progressivo, 2);
    // Opened without an article, so the code can only come from the confirmed row, quote and
    // backslash included.
    EXPECT_EQ(f->art_codice, QStringLiteral("a'b\\"));

    // Queued before Show, since the refusal comes up while the window is being shown.
    driver->answer_message(1, QStringLiteral("modulo non previsto: magazzino"));
    TEVARMA* g = vcl::create_form<TEVARMA>(nullptr);
    g->modulo = QStringLiteral("magazzino");
    g->Show();
    QApplication::processEvents();
    EXPECT_FALSE(g->query->Active());
}

} // namespace
