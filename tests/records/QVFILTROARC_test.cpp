/*
 * Checks the dialog that builds an archive filter, in two settings. The first group shows it
 * without a modal loop over an in-memory table and reads the condition text that its lists, value
 * editors and buttons produce. The second goes through chiedi_filtro_archivio with a query over a
 * real art table: a zero timer works the modal dialog, and the filter string passed by reference
 * shows whether the change was kept. One case then moves through the archive with the accepted
 * condition, and the last counts the articles after each refused text.
 */
#include "QVFILTROARC.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "DialogDriver.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "TRzBitBtn.h"
#include "TVirtualTable.h"
#include "filtro_archivio.h"
#include "navigazione_archivio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The item chosen as the user does, which runs the list's OnChange.
void scegli(trzcombobox_vx* lista, const QString& voce)
{
    // indexOf gives -1 for an unknown item. The ASSERT then leaves only this function: the calling
    // test is marked failed but goes on with the old choice.
    const int indice = int(lista->Items().indexOf(voce));
    ASSERT_GE(indice, 0) << voce.toStdString();
    lista->set_ItemIndex(indice);
    // Qt sends activated for a user's choice but not for an index set from code, so it is emitted
    // by hand.
    emit lista->activated(indice);
}

// The dialog shown without its modal loop over an in-memory table with one
// field of each kind, and one the dialog does not offer.
class DialogoFiltroArchivio : public ::testing::Test {
protected:
    vx_test::ModuloDiProva prova;
    TVirtualTable tabella;
    // Declared after tabella and so destroyed before it: the dialog holds a bare pointer to that
    // table.
    vcl::form_ptr<TFILTROARC> dialogo;

    void SetUp() override
    {
        // The capital in Codice lets the first test see that the dialog lists names in lower case.
        tabella.FieldDefs().Add("Codice", ftString, 20);
        tabella.FieldDefs().Add("quantita", ftInteger);
        tabella.FieldDefs().Add("prezzo", ftFloat);
        tabella.FieldDefs().Add("data_doc", ftDate);
        tabella.FieldDefs().Add("data_ora", ftDateTime);
        tabella.FieldDefs().Add("note", ftMemo);
        tabella.Open();
        dialogo = vcl::create_scoped_form<TFILTROARC>(nullptr);
        // The dialog takes its field list from this table, so it is set before show; the tests
        // read the list straight afterwards.
        dialogo->tabella = &tabella;
        dialogo->show();
    }
};

// One row of the comparison test: the field and operator to pick, a function that fills the editor
// of that field's kind, the condition before the add and the one expected after it.
struct caso_composizione {
    const char* campo;
    const char* operatore;
    std::function<void(TFILTROARC*)> valore;
    const char* prima;
    const char* attesa;
};

} // namespace

TEST_F(DialogoFiltroArchivio, OffersTheFieldsOfTheFiveKindsInLowerCaseSorted)
{
    // The empty first item means no field chosen, and the list starts on it. The memo field note
    // is left out.
    EXPECT_EQ(dialogo->v_campo->Items(), (QStringList{"", "codice", "data_doc", "data_ora", "prezzo", "quantita"}));
    EXPECT_EQ(dialogo->v_campo->ItemIndex(), 0);
    EXPECT_TRUE(dialogo->tasto_esc);
    // Each choice swaps the value editor: the float shows v_numero, and moving on to the date-time
    // hides it again.
    scegli(dialogo->v_campo, QStringLiteral("prezzo"));
    EXPECT_TRUE(dialogo->v_numero->isVisible());
    EXPECT_FALSE(dialogo->v_alfa->isVisible());
    scegli(dialogo->v_campo, QStringLiteral("data_ora"));
    EXPECT_TRUE(dialogo->v_data_ora->isVisible());
    EXPECT_FALSE(dialogo->v_numero->isVisible());
}

TEST_F(DialogoFiltroArchivio, EachComparisonIsAppendedByTheFieldsKind)
{
    // A float is written with six decimals, so 1234.5 becomes 1234.500000. A quote inside a text
    // is doubled, l'uno becoming 'l''uno', and a date-time set from a date alone gets 00:00:00.
    const caso_composizione casi[] = {
        {"prezzo", "uguale o maggiore", [](TFILTROARC* d) { d->v_numero->set_Value(1234.5); }, "",
         "prezzo >= 1234.500000"},
        {"prezzo", "uguale o maggiore", [](TFILTROARC* d) { d->v_numero->set_Value(1234.5); }, "codice = 'a'",
         "codice = 'a' and prezzo >= 1234.500000"},
        {"codice", "diverso", [](TFILTROARC* d) { d->v_alfa->set_Text(QStringLiteral("l'uno")); }, "",
         "codice <> 'l''uno'"},
        {"quantita", "maggiore", [](TFILTROARC* d) { d->v_intero->set_Value(12000); }, "", "quantita > 12000"},
        {"data_doc", "minore", [](TFILTROARC* d) { d->v_data->set_Date(QDate(2024, 4, 30)); }, "",
         "data_doc < '2024-04-30'"},
        {"data_ora", "uguale", [](TFILTROARC* d) { d->v_data_ora->set_Date(QDate(2024, 5, 1)); }, "",
         "data_ora = '2024-05-01 00:00:00'"},
        {"codice", "uguale o minore", [](TFILTROARC* d) { d->v_alfa->set_Text(QStringLiteral("m")); }, "",
         "codice <= 'm'"},
        // Without an operator or without a field nothing is added.
        {"prezzo", "", [](TFILTROARC* d) { d->v_numero->set_Value(1); }, "codice = 'a'", "codice = 'a'"},
        {"", "uguale", [](TFILTROARC*) {}, "codice = 'a'", "codice = 'a'"},
    };
    for (const caso_composizione& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.operatore + " after '" + c.prima + "'");
        // All rows use the same dialog, so each one sets its own starting text; otherwise an add
        // would be joined with "and" to the result of the row before.
        dialogo->v_filtro_gesarc->set_Text(QLatin1String(c.prima));
        // The field comes first because choosing it brings up the editor that c.valore fills.
        scegli(dialogo->v_campo, QLatin1String(c.campo));
        scegli(dialogo->v_operazione, QLatin1String(c.operatore));
        c.valore(dialogo.get());
        dialogo->v_aggiorna->click();
        EXPECT_EQ(dialogo->v_filtro_gesarc->Text(), QLatin1String(c.attesa));
    }
}

TEST_F(DialogoFiltroArchivio, AddingResetsTheChoiceAndAzzeraEmptiesTheCondition)
{
    scegli(dialogo->v_campo, QStringLiteral("codice"));
    scegli(dialogo->v_operazione, QStringLiteral("uguale"));
    dialogo->v_alfa->set_Text(QStringLiteral("a"));
    dialogo->v_aggiorna->click();
    // Index 0 is the empty field, and without a field an add leaves the condition alone, so a
    // second click would not repeat the comparison.
    EXPECT_EQ(dialogo->v_campo->ItemIndex(), 0);
    EXPECT_EQ(dialogo->v_operazione->ItemIndex(), 0);
    EXPECT_FALSE(dialogo->v_alfa->isVisible());
    dialogo->v_azzera->click();
    EXPECT_EQ(dialogo->v_filtro_gesarc->Text(), QString());
    // Adding and emptying do not count as a confirmation: tasto_esc is still true, as it was at
    // the opening.
    EXPECT_TRUE(dialogo->tasto_esc);
}

namespace {

// The caller's road over the articles of the company database.
class DbDialogoFiltroArchivio : public vx_test::DbModuloCollegato {
protected:
    std::unique_ptr<TMyQuery_vx> tabella;
    std::unique_ptr<vx_test::DialogDriver> driver;

    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        // The other tests rely on these four rows: b and d are the ends of the filtered archive,
        // and 4 is the count after a refusal.
        admin().exec(QStringLiteral("insert into ") + names().ditta +
                     QStringLiteral(".art (codice, descrizione) values ('a', 'abete'), ('b', 'betulla'), "
                                    "('c', 'castagno'), ('d', 'douglas')"));
        tabella = db::query(arc().arcdit, QStringLiteral("select * from art where codice = :codice"));
        tabella->ParamByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("a"));
        tabella->Open();
        driver = std::make_unique<vx_test::DialogDriver>();
    }
    void TearDown() override
    {
        // Both go before the base's TearDown, since the query works on a connection that the base
        // fixture provides.
        driver.reset();
        tabella.reset();
        DbModuloCollegato::TearDown();
    }

    // The caller with `filtro`; `azione` drives the dialog once it shows.
    // A refusal's message is expected when `messaggio` is given.
    bool chiedi(QString& filtro, const std::function<void(TFILTROARC*)>& azione, const QString& messaggio = {})
    {
        driver->let_run(QStringLiteral("FILTROARC"));
        if (!messaggio.isEmpty())
            driver->answer_message(vcl::mrOk, messaggio);
        bool eseguita = false;
        // The call below blocks in the dialog's modal loop, so the steps are queued first and run
        // from inside that loop. eseguita tells afterwards that they ran.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFILTROARC*>(QApplication::activeModalWidget());
            eseguita = true;
            if (!d) {
                ADD_FAILURE() << "the dialog is not shown";
                return;
            }
            // Key presses and focus checks need an active window.
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            // filtro still holds the caller's text here, so this checks that the dialog starts
            // from the filter in force.
            EXPECT_EQ(d->v_filtro_gesarc->Text(), filtro);
            azione(d);
            // A dialog left open would keep the modal loop running and hang the test, so it is
            // reported and closed. A refused condition has to close it as well.
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                d->Close();
            }
        });
        const bool confermato = chiedi_filtro_archivio(nullptr, tabella.get(), filtro);
        EXPECT_TRUE(eseguita);
        return confermato;
    }

    static std::function<void(TFILTROARC*)> digita_e_conferma(const QString& testo)
    {
        // The text is copied into the action, which runs later from the timer.
        return [testo](TFILTROARC* d) {
            d->v_filtro_gesarc->set_Text(testo);
            d->v_conferma->click();
        };
    }

    QString articoli() { return admin().scalar(QStringLiteral("select count(*) from `%1`.art").arg(names().ditta)); }
};

} // namespace

TEST_F(DbDialogoFiltroArchivio, EscAndEsciKeepTheOldFilter)
{
    // Both ways out come after a change inside the dialog, first an emptied condition and then
    // another text, so an unchanged filtro means the edit was dropped.
    QString filtro = QStringLiteral("codice <> 'b'");
    EXPECT_FALSE(chiedi(filtro, [](TFILTROARC* d) {
        d->v_azzera->click();
        QTest::keyClick(d->v_campo, Qt::Key_Escape);
    }));
    EXPECT_EQ(filtro, QStringLiteral("codice <> 'b'"));
    EXPECT_FALSE(chiedi(filtro, [](TFILTROARC* d) {
        d->v_filtro_gesarc->set_Text(QStringLiteral("codice = 'c'"));
        d->v_esci->click();
    }));
    EXPECT_EQ(filtro, QStringLiteral("codice <> 'b'"));
}

TEST_F(DbDialogoFiltroArchivio, ACompositionConfirmedBecomesTheFilter)
{
    QString filtro;
    EXPECT_TRUE(chiedi(filtro, [](TFILTROARC* d) {
        scegli(d->v_campo, QStringLiteral("codice"));
        scegli(d->v_operazione, QStringLiteral("diverso"));
        d->v_alfa->set_Text(QStringLiteral("b"));
        d->v_aggiorna->click();
        // Ctrl+Enter only moves the focus to the confirm button; the click is what confirms.
        QTest::keyClick(d->v_campo, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), d->v_conferma);
        d->v_conferma->click();
    }));
    EXPECT_EQ(filtro, QStringLiteral("codice <> 'b'"));
    // An emptied condition confirmed clears the filter.
    EXPECT_TRUE(chiedi(filtro, digita_e_conferma(QString())));
    EXPECT_EQ(filtro, QString());
}

TEST_F(DbDialogoFiltroArchivio, AHandTypedConditionWithOrIsAcceptedAndNavigatesAsOneCondition)
{
    QString filtro;
    EXPECT_TRUE(chiedi(filtro, digita_e_conferma(QStringLiteral("codice <> 'a' or codice = 'b'"))));
    EXPECT_EQ(filtro, QStringLiteral("codice <> 'a' or codice = 'b'"));

    definizione_navigazione d;
    d.tabella = QStringLiteral("art");
    d.chiave = {{QStringLiteral("codice"), genere_chiave::testo}};
    ASSERT_TRUE(sql_filtro_archivio(filtro, *tabella, arc().arcdit, d.filtro_archivio));
    QObject proprietario;
    const query_navigazione q = crea_query_navigazione(&proprietario, arc().arcdit);
    scrivi_query_navigazione(d, q);
    EXPECT_EQ(apri_estremo(q.primo, tabella.get()), esito_navigazione::aperto);
    EXPECT_EQ(tabella->FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("b"));
    EXPECT_EQ(apri_estremo(q.ultimo, tabella.get()), esito_navigazione::aperto);
    EXPECT_EQ(tabella->FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("d"));
    driver->answer_message(vcl::mrOk, QStringLiteral("raggiunta la fine dell'archivio"));
    // The condition holds for b, c and d, so nothing follows d. If its "or" were joined to the key
    // comparison without brackets, as in codice > 'd' and codice <> 'a' or codice = 'b', article b
    // would match and the move would not stop.
    EXPECT_EQ(apri_vicino(q.successivo, tabella.get(), false, 202), esito_navigazione::fine_archivio);
    EXPECT_EQ(tabella->FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("d"));
}

TEST_F(DbDialogoFiltroArchivio, ConditionsThatWouldReachTheServerOtherwiseAreRefused)
{
    // By MySQL's default rules a backslash escapes the quote after it. In the second text the
    // string then runs on to the quote before the semicolon, which leaves the delete outside it as
    // a statement; in the third the string is never closed.
    for (const char* testo :
         {"1=1; delete from art", "codice = 'a\\' and descrizione = '; delete from art; -- '", "codice = 'a\\'"}) {
        SCOPED_TRACE(testo);
        QString filtro = QStringLiteral("codice <> 'b'");
        EXPECT_FALSE(chiedi(filtro, digita_e_conferma(QString::fromUtf8(testo)), QStringLiteral("non è consentito")));
        EXPECT_EQ(filtro, QStringLiteral("codice <> 'b'"));
        EXPECT_EQ(articoli(), QStringLiteral("4"));
    }
}
