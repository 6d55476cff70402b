// The discount-chain dialog as a discount field opens it: the chain of the
// code shown, chains typed and looked up, confirmed, created or abandoned.
#include "QVSCONTIPERC.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "TDataSource.h"
#include "TRzBitBtn.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "schermate_di_prova.h"

namespace {

// The whole text is compared, so a reworded message in the dialog fails every check for a chain
// that no row of tsm holds.
const QString kNonCodificato = QStringLiteral("Sconto non codificato, conferma per creare un nuovo codice");

// Drives the real dialog against a tsm table holding one chain under two kinds. Code 0001 and code
// 0002 have the same percentages and description, so a lookup that ignored the kind would return
// the wrong one.
class DbDialogoSconti : public vx_test::DbSchermataDati {
protected:
    void SetUp() override
    {
        DbSchermataDati::SetUp();
        inizializza_QVSCONTIPERC();
        togli_alla_fine(QStringLiteral("TSCONTIPERC"));
        // The totals are what 100 becomes after each step in turn: 100 x 0.90 x 0.95 = 85.5 for
        // the discount and 100 x 1.10 x 1.05 = 115.5 for the surcharge.
        esegui_ditta(QStringLiteral(
            "insert into tsm (codice, descrizione, sconto_maggiorazione, percentuale_01, percentuale_02, "
            "percentuale_totale) values ('0001', '10+5', 'sconto', 10, 5, 85.5), "
            "('0002', '10+5', 'maggiorazione', 10, 5, 115.5)"));
    }

    // The opener on `campo`; `azione` drives the dialog once it is shown.
    void apri(vcl::TRzEdit* campo, const std::function<void(TSCONTIPERC*)>& azione)
    {
        driver->let_run(QStringLiteral("SCONTIPERC"));
        bool eseguita = false;
        // Queued before the opener is called, because that call blocks in the dialog's own event
        // loop and the timer can only fire in there. The references it captures stay valid since
        // this function is still waiting on the opener.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TSCONTIPERC*>(QApplication::activeModalWidget());
            eseguita = true;
            if (!d) {
                ADD_FAILURE() << "the dialog is not shown";
                return;
            }
            // Lookups hang on focus moving between edits, and Qt delivers focus changes only
            // within the active window.
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            azione(d);
            // Each action has to close the dialog itself. One left open is reported and then
            // closed, otherwise the modal call would never return and the run would hang.
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                d->Close();
            }
        });
        m->apri_sconti_percentuali(campo);
        // Catches an opener that returns without ever showing a dialog, in which case none of the
        // checks in `azione` would have run.
        EXPECT_TRUE(eseguita);
    }
    QString apri(const QString& codice, const std::function<void(TSCONTIPERC*)>& azione)
    {
        // An edit bound to no data, so its text after the call is simply the code the dialog
        // handed back.
        trzedit_vx campo;
        campo.set_Text(codice);
        apri(&campo, azione);
        return campo.Text();
    }

    static void fuoco(QWidget* campo)
    {
        campo->setFocus();
        // Lets whatever the focus change has queued run before the caller reads the dialog's
        // fields.
        QApplication::processEvents();
    }
    // Types the percentages from the first edit on, leaving each of them.
    static void digita(TSCONTIPERC* d, std::initializer_list<double> valori)
    {
        int i = 0;
        for (const double v : valori) {
            // Setting a value is not enough: the chain is looked up when an edit is left, hence
            // the move to the following one. For {10, 5} the focus ends on the third edit, index
            // 2. The dialog has eight edits, so at most seven values can be passed.
            fuoco(d->v_percentuale[i]);
            d->v_percentuale[i]->set_Value(v);
            fuoco(d->v_percentuale[++i]);
        }
    }
    static std::vector<double> percentuali(const TSCONTIPERC* d)
    {
        std::vector<double> p;
        for (const trznumericedit_vx* e : d->v_percentuale)
            p.push_back(e->Value());
        return p;
    }
    QString riga(const QString& codice)
    {
        // Gives kind, description and total as one text, such as "sconto|10+5+2|83.790000", so a
        // single comparison checks the stored row. The total appears with the decimals of its
        // column.
        return admin().scalar(QStringLiteral("select concat_ws('|', sconto_maggiorazione, descrizione, "
                                             "percentuale_totale) from `%1`.tsm where codice = '%2'")
                                  .arg(names().ditta, codice));
    }
};

TEST_F(DbDialogoSconti, TheChainOfTheGivenCodeIsShown)
{
    // Both codes carry 10 and 5, so only the kind and the code tell whether the right row was
    // loaded. The chain is padded with zeros to eight percentages.
    for (const auto& [codice, tipo] : {std::pair{"0001", "sconto"}, std::pair{"0002", "maggiorazione"}}) {
        const QString restituito = apri(QLatin1String(codice), [&](TSCONTIPERC* d) {
            EXPECT_EQ(d->v_tipo->Text(), QLatin1String(tipo));
            EXPECT_EQ(percentuali(d), (std::vector<double>{10, 5, 0, 0, 0, 0, 0, 0}));
            EXPECT_EQ(d->v_tsm_codice->Text(), QLatin1String(codice));
            EXPECT_EQ(d->v_tsm_descrizione->Text(), QStringLiteral("10+5"));
            EXPECT_TRUE(d->v_tsm_codice->ReadOnly());
            d->v_esci->click();
        });
        EXPECT_EQ(restituito, QLatin1String(codice));
    }
}

TEST_F(DbDialogoSconti, OfTwoCodesOfOneChainTheLowerIsShown)
{
    // Z020 is inserted first, so neither the order of insertion nor the code passed in can explain
    // 0020 being chosen.
    esegui_ditta(QStringLiteral("insert into tsm (codice, descrizione, sconto_maggiorazione, percentuale_01, "
                                "percentuale_totale) values ('Z020', 'doppio', 'sconto', 20, 80), "
                                "('0020', '20', 'sconto', 20, 80)"));
    const QString restituito = apri(QStringLiteral("Z020"), [](TSCONTIPERC* d) {
        EXPECT_EQ(d->v_tsm_codice->Text(), QStringLiteral("0020"));
        EXPECT_EQ(d->v_tsm_descrizione->Text(), QStringLiteral("20"));
        // Confirming without a change still replaces the field's code: Z020 goes in and the lower
        // code of the same chain, 0020, comes back.
        d->v_conferma->click();
    });
    EXPECT_EQ(restituito, QStringLiteral("0020"));
}

TEST_F(DbDialogoSconti, AnEmptyOrUnknownCodeShowsTheDefaultsUntilAPercentageIsLeft)
{
    // An unknown code is treated like an empty one: no error, the kind "sconto", eight zeros and
    // no message yet.
    for (const char* codice : {"", "ZZZZ"})
        apri(QLatin1String(codice), [](TSCONTIPERC* d) {
            EXPECT_EQ(d->v_tipo->Text(), QStringLiteral("sconto"));
            EXPECT_EQ(percentuali(d), std::vector<double>(8, 0.0));
            EXPECT_EQ(d->v_tsm_codice->Text(), QString());
            EXPECT_EQ(d->v_tsm_descrizione->Text(), QString());
            // Leaving the first edit starts the lookup. No row holds a 3 alone, so the message for
            // a chain without a code appears.
            digita(d, {3});
            EXPECT_EQ(d->v_tsm_descrizione->Text(), kNonCodificato);
            d->v_esci->click();
        });
}

TEST_F(DbDialogoSconti, TypedChainsAreLookedUpAndANewOneIsCreatedOnConfirmation)
{
    const QString restituito = apri(QString(), [](TSCONTIPERC* d) {
        // No code was given, yet leaving the second edit finds 0001, because the kind starts as
        // "sconto".
        digita(d, {10, 5});
        EXPECT_EQ(d->v_tsm_codice->Text(), QStringLiteral("0001"));
        EXPECT_EQ(d->v_tsm_descrizione->Text(), QStringLiteral("10+5"));
        // Typing restarts from the first edit, so 10 and 5 are written again and 2 is added. The
        // code found before must be cleared, or confirming would return 0001 for a different
        // chain.
        digita(d, {10, 5, 2});
        EXPECT_EQ(d->v_tsm_codice->Text(), QString());
        EXPECT_EQ(d->v_tsm_descrizione->Text(), kNonCodificato);
        d->v_conferma->click();
    });
    // With 0001 and 0002 taken the new chain gets 0003. Its description joins the percentages with
    // "+", leaving out the unused zeros, and its total is 85.5 x 0.98 = 83.79.
    EXPECT_EQ(restituito, QStringLiteral("0003"));
    EXPECT_EQ(riga(QStringLiteral("0003")), QStringLiteral("sconto|10+5+2|83.790000"));
}

TEST_F(DbDialogoSconti, ConfirmingAFoundChainReturnsItsCode)
{
    EXPECT_EQ(apri(QString(),
                   [](TSCONTIPERC* d) {
                       digita(d, {10, 5});
                       d->v_conferma->click();
                   }),
              QStringLiteral("0001"));
    // The kind changed after the lookup: the chain of the kind shown.
    EXPECT_EQ(apri(QStringLiteral("0001"),
                   [](TSCONTIPERC* d) {
                       // Changes the kind with no edit left afterwards, so confirming must look
                       // the chain up again: 10 and 5 as a surcharge is 0002, not the 0001 still
                       // known from the opening.
                       d->v_tipo->set_ItemIndex(1);
                       d->v_conferma->click();
                   }),
              QStringLiteral("0002"));
    // Still the two rows of the set-up: confirming a chain that exists adds none.
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from `%1`.tsm").arg(names().ditta)), QStringLiteral("2"));
}

TEST_F(DbDialogoSconti, ConfirmingAtOnceAnEmptyCodeGivesTheChainOfEightZeros)
{
    // No edit is left before the click, so confirming has to do the lookup itself. No row has
    // eight zeros and one is created, with description "0" and a total of 100, which leaves a
    // price unchanged.
    EXPECT_EQ(apri(QString(), [](TSCONTIPERC* d) { d->v_conferma->click(); }), QStringLiteral("0003"));
    EXPECT_EQ(riga(QStringLiteral("0003")), QStringLiteral("sconto|0|100.000000"));
}

TEST_F(DbDialogoSconti, EsciAndEscKeepTheCodeGivenOnEntry)
{
    EXPECT_EQ(apri(QStringLiteral("0001"),
                   [](TSCONTIPERC* d) {
                       // A chain with no code, so an exit that saved or returned the typed values
                       // would show up in the code or in the row count below.
                       digita(d, {20, 7});
                       d->v_esci->click();
                   }),
              QStringLiteral("0001"));
    EXPECT_EQ(apri(QStringLiteral("0001"),
                   [](TSCONTIPERC* d) {
                       digita(d, {20});
                       // After one typed value the focus is on the second edit, and Esc must close
                       // the dialog from there too.
                       QTest::keyClick(d->v_percentuale[1], Qt::Key_Escape);
                   }),
              QStringLiteral("0001"));
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from `%1`.tsm").arg(names().ditta)), QStringLiteral("2"));
}

TEST_F(DbDialogoSconti, CtrlEnterMovesToConfermaRefreshingTheLookup)
{
    // Enter reaches the button when it is not turned into Tab for the user.
    imposta(QStringLiteral("utn"), {QStringLiteral("return_tab")}, {QStringLiteral("no")});
    EXPECT_EQ(apri(QString(),
                   [](TSCONTIPERC* d) {
                       digita(d, {10});
                       // Set without leaving the edit, so the last lookup still concerns 10 alone.
                       // Only a refresh on Ctrl+Enter can find 10+5 and show 0001.
                       d->v_percentuale[1]->set_Value(5);
                       QTest::keyClick(d->v_percentuale[1], Qt::Key_Return, Qt::ControlModifier);
                       QApplication::processEvents();
                       EXPECT_EQ(QApplication::focusWidget(), d->v_conferma);
                       EXPECT_EQ(d->v_tsm_codice->Text(), QStringLiteral("0001"));
                       QTest::keyClick(d->v_conferma, Qt::Key_Return);
                   }),
              QStringLiteral("0001"));
}

TEST_F(DbDialogoSconti, ADataBoundFieldIsWrittenOnlyWhenTheCodeChanged)
{
    esegui_ditta(QStringLiteral(
        "create table riga_prova (id INT AUTO_INCREMENT NOT NULL PRIMARY KEY, tsm_codice VARCHAR(4) DEFAULT '')"));
    esegui_ditta(QStringLiteral("insert into riga_prova (tsm_codice) values ('0001')"));
    // Query, source and edit are declared in this order so that they are destroyed in reverse, the
    // edit first and the query it reads from last.
    TMyQuery_vx righe;
    righe.set_Connection(m->arcdit);
    righe.SQL().set_Text(QStringLiteral("select * from riga_prova"));
    righe.Open();
    TDataSource sorgente;
    sorgente.set_DataSet(&righe);
    trzdbedit_vx campo;
    campo.set_DataSource(&sorgente);
    campo.set_DataField(QStringLiteral("tsm_codice"));

    // The dialog returns the same 0001, so the record must not enter edit mode: opening and
    // confirming alone would otherwise mark the row as modified.
    apri(&campo, [](TSCONTIPERC* d) { d->v_conferma->click(); });
    EXPECT_EQ(righe.State(), dsBrowse);

    apri(&campo, [](TSCONTIPERC* d) {
        d->v_tipo->set_ItemIndex(1);
        d->v_conferma->click();
    });
    // The new code is in the field but the record is not posted. Saving or cancelling it stays
    // with whoever owns the dataset.
    EXPECT_EQ(righe.State(), dsEdit);
    EXPECT_EQ(righe.FieldByName(QStringLiteral("tsm_codice"))->AsString(), QStringLiteral("0002"));
}

} // namespace
