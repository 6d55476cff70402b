/*
 * Runs the navigator, a list docked beside a record screen, against a real table of five people.
 * The fixture opens the record screen on A1, and apri points a navigator at that screen's table
 * with a field, a type and a value. The navigator builds its own query from the main one, putting
 * its condition in place of the main where, and moving through the list moves the record screen
 * too. The tests read the resulting SQL, rows, columns, geometry and filters, and send deferred
 * deletes by hand to see the navigator free itself.
 */
#include "QVNAVIGA.h"

#include <QTest>
#include <gtest/gtest.h>

#include "ScreenList.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "convenzioni_griglia.h"
#include "griglie_di_prova.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

class DbNavigatore : public vx_test::DbGriglie {
protected:
    std::unique_ptr<vcl::ScreenList> schermi;
    vcl::form_ptr<TGESPERSONE> archivio;
    QPointer<TNAVIGA> navigatore;

    void SetUp() override
    {
        DbGriglie::SetUp();
        schermi = std::make_unique<vcl::ScreenList>(
            QList<vcl::Monitor>{{QRect(0, 0, 1600, 900), QRect(0, 0, 1600, 860)}});
        // Columns are codice, descrizione, citta, peso and nascita. The rows are chosen to expose
        // wrong matches: A1 and D4 share a text with a quote and a final backslash, while weights
        // 125 and 12 are what "12,5" would become if its comma were dropped or cut the number
        // short.
        persone({"A1|l'ora\\|Roma|12.5|2023-05-04", "B2|Bruno|Milano|12.5|2024-02-01", "C3|Carla|Roma|125|2024-02-01",
                 "D4|l'ora\\|Bari|12|2022-01-01", "E5|Anna|Roma|0|2021-01-01"});
        archivio = vcl::scoped(vcl::create_form<TGESPERSONE>(nullptr));
        archivio->tabella->ParamByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("A1"));
        archivio->tabella->Open();
    }
    void TearDown() override
    {
        // The navigator goes first because it holds pointers to archivio and its table. The
        // QPointer is null when a test has already closed the navigator and let it be deleted, so
        // nothing is freed twice.
        if (navigatore)
            vcl::TForm::Free(navigatore);
        archivio.reset();
        schermi.reset();
        DbGriglie::TearDown();
    }

    // The navigator on `campo` of the record screen, shown without waiting.
    TNAVIGA* apri(const QString& campo, const QString& tipo, const QVariant& valore, const QString& campi = QString(),
                  const QString& filtro = QString())
    {
        // Assigning here does not free an earlier navigator, so a test that opens several must
        // close each one before calling apri again.
        navigatore = vcl::create_form<TNAVIGA>(nullptr);
        navigatore->tabella = archivio->tabella;
        navigatore->form_chiamante = archivio.get();
        navigatore->chiave = QStringLiteral("codice");
        navigatore->campi_navigatore = campi;
        navigatore->filtro_base = filtro;
        navigatore->filtro_navigatore = QStringLiteral("persone.") + campo;
        navigatore->tipo_variabile = tipo;
        navigatore->variabile_navigatore = valore;
        navigatore->margine_superiore = 40;
        navigatore->altezza = 600;
        navigatore->Show();
        return navigatore;
    }
    // Reads the rows by index, without Next or Last, since moving the list's current record also
    // moves the record screen.
    QStringList codici() const
    {
        QStringList c;
        TMyQuery_vx* q = navigatore->query;
        for (int i = 0; i < q->RecordCount(); ++i)
            c << q->text_at(i, q->FieldByName(QStringLiteral("codice"))->Index());
        return c;
    }
    QString codice_archivio() const { return archivio->tabella->FieldByName(QStringLiteral("codice"))->AsString(); }
};

TEST_F(DbNavigatore, TheValueOfEachKindFindsItsRowsAndTravelsAsAParameter)
{
    struct Caso {
        const char* campo;
        const char* tipo;
        QVariant valore;
        QStringList attesi;
    };
    // Numbers are accepted with a comma or a point and with blanks around them. Dates in text are
    // day first: "01/02/2024" is 1 February, which finds B2 and C3, whereas 2 January would find
    // nobody.
    const Caso casi[] = {
        {"descrizione", "alfa", QStringLiteral("l'ora\\"), {"A1", "D4"}},
        {"peso", "numero", QStringLiteral(" 12,5 "), {"A1", "B2"}},
        {"peso", "numero", QStringLiteral("12.5"), {"A1", "B2"}},
        {"nascita", "data", QStringLiteral("01/02/2024"), {"B2", "C3"}},
        {"nascita", "data", QDate(2024, 2, 1), {"B2", "C3"}},
    };
    for (const Caso& c : casi) {
        apri(QLatin1String(c.campo), QLatin1String(c.tipo), c.valore);
        EXPECT_EQ(codici(), c.attesi) << c.campo << " " << c.valore.toString().toStdString();
        const QString sql = navigatore->query->SQL().Text();
        EXPECT_TRUE(sql.contains(QStringLiteral("where persone.") + QLatin1String(c.campo) + " = :parametro_01"))
            << sql.toStdString();
        // "ora" is a piece of the first case's value, so finding it would mean the value was
        // written into the SQL text instead of bound to :parametro_01.
        EXPECT_FALSE(sql.contains(QStringLiteral("ora"))) << sql.toStdString();
        navigatore->Close();
        // No event loop runs between these statements, so the deletion requested by Close stays
        // pending until it is delivered here; only then does the QPointer become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(navigatore.isNull()) << "a navigator shown without waiting frees itself";
    }
}

TEST_F(DbNavigatore, DefaultColumnsSortedByTheFirstThenByAClickedTitle)
{
    apri(QStringLiteral("citta"), QStringLiteral("alfa"), QStringLiteral("Roma"));
    trzdbgrid_vx* g = navigatore->v_griglia;
    ASSERT_EQ(g->Columns()->Count(), 2);
    EXPECT_EQ(g->Columns()->Items(0)->FieldName(), QStringLiteral("codice"));
    EXPECT_EQ(g->Columns()->Items(1)->FieldName(), QStringLiteral("descrizione"));
    // Lime marks the title of the sorting column and acqua the others; the two swap after the
    // click below.
    EXPECT_EQ(g->Columns()->Items(0)->Title()->Color(), colori_griglia::lime());
    EXPECT_EQ(g->Columns()->Items(1)->Title()->Color(), colori_griglia::acqua());
    EXPECT_TRUE(navigatore->query->SQL().Text().trimmed().endsWith(QStringLiteral("order by 1")));
    EXPECT_EQ(codici(), (QStringList{"A1", "C3", "E5"}));

    // Items counts from zero but ordinamento and "order by" count from one, so clicking Items(1)
    // gives 2.
    g->OnTitleClick(g->Columns()->Items(1));
    EXPECT_EQ(navigatore->ordinamento, 2);
    const QString sql = navigatore->query->SQL().Text().trimmed();
    EXPECT_TRUE(sql.endsWith(QStringLiteral("order by 2"))) << sql.toStdString();
    // A new sort has to replace the previous clause; appending it would leave two.
    EXPECT_EQ(sql.count(QStringLiteral("order by")), 1);
    EXPECT_EQ(g->Columns()->Items(0)->Title()->Color(), colori_griglia::acqua());
    EXPECT_EQ(g->Columns()->Items(1)->Title()->Color(), colori_griglia::lime());
    EXPECT_EQ(codici().size(), 3);
}

TEST_F(DbNavigatore, GivenColumnsTheBaseFilterAndTheDockedPlace)
{
    // Semicolons separate the columns and a comma separates field from title. Blanks are trimmed,
    // the empty entry in ";;" adds no column, titles come out in lower case ("Nome" becomes
    // "nome"), and codice, given without a title, shows its field name.
    apri(QStringLiteral("citta"), QStringLiteral("alfa"), QStringLiteral("Roma"),
         QStringLiteral("descrizione, Nome;peso,Peso;;codice"), QStringLiteral("persone.peso > 1"));
    trzdbgrid_vx* g = navigatore->v_griglia;
    ASSERT_EQ(g->Columns()->Count(), 3);
    const QStringList campi{"descrizione", "peso", "codice"}, titoli{"nome", "peso", "codice"};
    int larghezza = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g->Columns()->Items(i)->FieldName(), campi[i]);
        EXPECT_EQ(g->Columns()->Items(i)->Title()->Caption(), titoli[i]);
        EXPECT_EQ(g->Columns()->Items(i)->Title()->Alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        larghezza += g->Columns()->Items(i)->Width();
    }
    // Roma alone gives A1, C3 and E5; E5 weighs 0 and is dropped by "persone.peso > 1".
    EXPECT_EQ(codici(), (QStringList{"A1", "C3"})) << "the base filter kept";
    EXPECT_EQ(navigatore->larghezza, larghezza);
    // Docked to the right edge, 50 wider than its columns: if they added up to 300, the window
    // would be 350 wide and start at 1250.
    EXPECT_EQ(navigatore->geometry(), QRect(1600 - (larghezza + 50), 40, larghezza + 50, 600));
    EXPECT_EQ(navigatore->Caption(), QStringLiteral("Navigatore"));
}

TEST_F(DbNavigatore, TheRecordScreenFollowsTheListAndGetsItsFilterBackAtTheClose)
{
    archivio->tabella->set_Filter(QStringLiteral("codice <> 'ZZ'"));
    archivio->tabella->set_Filtered(true);
    apri(QStringLiteral("citta"), QStringLiteral("alfa"), QStringLiteral("Roma"), QString(),
         QStringLiteral("citta <> ''"));
    // The list is A1, C3, E5 and starts on A1, so one step reaches C3; both the main query's
    // parameter and its current record must follow.
    navigatore->query->Next();
    EXPECT_EQ(archivio->tabella->ParamByName(QStringLiteral("codice"))->AsString(), QStringLiteral("C3"));
    EXPECT_EQ(codice_archivio(), QStringLiteral("C3"));
    navigatore->query->Last();
    EXPECT_EQ(codice_archivio(), QStringLiteral("E5"));

    // A pending edit of the record screen is dropped when the list comes forward.
    archivio->tabella->Edit();
    archivio->tabella->FieldByName(QStringLiteral("descrizione"))->set_AsString(QStringLiteral("cambiata"));
    navigatore->FormActivate();
    EXPECT_EQ(archivio->tabella->State(), dsBrowse);

    // Enter shows the record screen and the list stays.
    archivio->hide();
    navigatore->v_griglia->setFocus();
    QTest::keyClick(navigatore->v_griglia, Qt::Key_Return);
    // The screen was hidden just before, so it is visible here because of the Enter key.
    EXPECT_TRUE(archivio->isVisible());
    EXPECT_TRUE(navigatore->isVisible());

    QTest::keyClick(navigatore->v_griglia, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(navigatore.isNull());
    // What remains is the base filter given to apri, not the "codice <> 'ZZ'" set on the table
    // beforehand. With no base filter, as in the reopening below, the text is emptied and Filtered
    // is switched off.
    EXPECT_EQ(archivio->tabella->Filter(), QStringLiteral("citta <> ''"));
    EXPECT_TRUE(archivio->tabella->Filtered());

    apri(QStringLiteral("citta"), QStringLiteral("alfa"), QStringLiteral("Roma"));
    navigatore->Close();
    EXPECT_EQ(archivio->tabella->Filter(), QString());
    EXPECT_FALSE(archivio->tabella->Filtered());
}

TEST_F(DbNavigatore, AMainQueryWithoutWhereIsReportedAndTheListCloses)
{
    archivio->tabella->Close();
    archivio->tabella->SQL().set_Text(QStringLiteral("select * from persone order by codice"));
    archivio->tabella->Open();
    // Registered before apri because the message comes up while the navigator is being shown.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("la query della tabella principale non è impostata correttamente"));
    apri(QStringLiteral("citta"), QStringLiteral("alfa"), QStringLiteral("Roma"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Testing isNull first keeps the second half from dereferencing a deleted navigator.
    EXPECT_TRUE(navigatore.isNull() || !navigatore->isVisible());
}

TEST_F(DbNavigatore, TheConditionReplacesTheMainWhereNotOneOfASubQuery)
{
    archivio->tabella->Close();
    // Had the inner where been replaced instead, "codice = :codice" would survive and the list
    // could hold A1 at most; three rows prove the outer one was taken.
    archivio->tabella->SQL().set_Text(
        QStringLiteral("select * from persone where codice = :codice and citta in (select citta from persone "
                       "where peso >= 0)"));
    archivio->tabella->ParamByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("A1"));
    archivio->tabella->Open();
    apri(QStringLiteral("citta"), QStringLiteral("alfa"), QStringLiteral("Roma"));
    EXPECT_EQ(codici(), (QStringList{"A1", "C3", "E5"}));
}

} // namespace

namespace {

TEST_F(DbNavigatore, OnTwoMonitorsItDocksOnTheChosenOneAndStaysThereWhenActivated)
{
    // The explicit reset destroys the old list before the new one is built; assignment alone would
    // construct the new one first and run the old destructor last.
    schermi.reset();
    schermi = std::make_unique<vcl::ScreenList>(QList<vcl::Monitor>{
        {QRect(0, 0, 1600, 900), QRect(0, 0, 1600, 860)}, {QRect(1600, 0, 1280, 1024), QRect(1600, 0, 1280, 984)}});
    // Monitors count from zero, so 1 is the second, which spans x from 1600 to 2880. A window 250
    // wide would start at 2630, and FormActivate must not pull it back to the first monitor.
    m->aspetto.monitor_attivo = 1;
    apri(QStringLiteral("citta"), QStringLiteral("alfa"), QStringLiteral("Roma"));
    navigatore->FormActivate();
    const int w = navigatore->larghezza + 50;
    EXPECT_EQ(navigatore->geometry(), QRect(1600 + 1280 - w, 40, w, 600));
}

} // namespace
