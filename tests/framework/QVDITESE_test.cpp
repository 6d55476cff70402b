// The company and year choice as the launcher opens it: codes typed and
// left, confirmed or abandoned, and what the session and the company
// connection hold afterwards.
#include "QVDITESE.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "TRzBitBtn.h"
#include "TParams.h"
#include "TRzCheckBox.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "scelta_ditta_esercizio.h"
#include "schermate_di_prova.h"

namespace {

// Visibility matters: a closed screen stays among the top-level widgets until its deferred
// deletion runs. Returns null when none is showing.
TDITESE* ditese_aperta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TDITESE*>(w); s && s->isVisible())
            return s;
    return nullptr;
}

// Company TEST is the test company database; T1 has no year.
class DbSceltaDittaEsercizio : public vx_test::DbSchermataDati {
protected:
    // The screen deletes itself after closing, so a guarded pointer is needed; it turns null by
    // itself and TearDown can test it.
    QPointer<TDITESE> s;

    void SetUp() override
    {
        DbSchermataDati::SetUp();
        esegui_arc(QStringLiteral("insert into dit (codice, descrizione1) values ('TEST', 'ditta di prova')"));
        // The two years point at each other through esercizio_precedente and esercizio_successivo.
        // Each data_bilancio is one day before data_fine, 30 against 31 December, so a mix-up of
        // the two dates shows in the variables.
        esegui_arc(QStringLiteral(
            "insert into ese (dit_codice, codice, descrizione, data_inizio, data_fine, data_bilancio, "
            "esercizio_chiuso, "
            "esercizio_chiuso_magazzino, esercizio_precedente, esercizio_successivo) values "
            "('TEST', '2023', 'anno 2023', '2023-01-01', '2023-12-31', '2023-12-30', 'si', 'no', '', '2024'), "
            "('TEST', '2024', 'anno 2024', '2024-01-01', '2024-12-31', '2024-12-30', 'no', 'no', '2023', '')"));
        m->sessione.ditta_attiva = QStringLiteral("TEST");
        // Starting from 2023 lets a case tell a confirmed move to 2024 from an abandoned one.
        m->esercizio.esercizio_attivo = QStringLiteral("2023");
        m->esercizio.esercizio_storico_attivo = false;
        inizializza_QVDITESE();
        togli_alla_fine(QStringLiteral("TDITESE"));
    }
    void TearDown() override
    {
        if (s) {
            s->Close();
            // Close only schedules the deletion. Sending the deferred deletes here destroys the
            // screen before the base fixture takes down what it was using.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        DbSchermataDati::TearDown();
    }

    void apri()
    {
        ASSERT_TRUE(m->esegui_programma(QStringLiteral("DITESE"), QVariant(), false));
        s = ditese_aperta();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        // Qt reports a focus widget only for the active window, so every focus check depends on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        QApplication::processEvents();
    }
    // The focus moved as a user moves it; the handlers of the move run.
    void fuoco(QWidget* campo)
    {
        campo->setFocus();
        QApplication::processEvents();
    }
    // Sets the whole text at once and stays in the field; the case then leaves it by fuoco() or a
    // key to set off the checks on the code.
    void digita(trzedit_vx* campo, const QString& testo)
    {
        fuoco(campo);
        campo->set_Text(testo);
    }
    // User variables belong to one server connection, so they must be read through m->arcdit
    // itself. One that was never set comes back as the word NULL, which keeps it apart from an
    // empty string.
    QStringList variabili()
    {
        auto q = db::query(m->arcdit,
                           QStringLiteral("select @dit_codice, @ese_codice, @data_inizio, @data_bilancio, "
                                          "@ese_codice_precedente, @data_inizio_precedente, "
                                          "@data_bilancio_precedente"));
        q->Open();
        QStringList r;
        for (int i = 0; i < 7; ++i)
            r << (q->Fields(i)->IsNull() ? QStringLiteral("NULL") : q->Fields(i)->AsString());
        return r;
    }
};

} // namespace

TEST_F(DbSceltaDittaEsercizio, ConfirmSetsTheSessionAndTheCompanyConnectionsVariables)
{
    apri();
    EXPECT_EQ(s->v_ditta->Text(), QStringLiteral("TEST"));
    EXPECT_EQ(s->v_esercizio->Text(), QStringLiteral("2023"));
    EXPECT_EQ(s->v_dit_descrizione->Text(), QStringLiteral("ditta di prova"));
    EXPECT_EQ(s->v_ese_descrizione->Text(), QStringLiteral("anno 2023"));
    EXPECT_TRUE(s->v_varia_tutti->isEnabled());

    digita(s->v_esercizio, QStringLiteral("2024"));
    s->v_storico->set_Checked(true);
    // Ctrl+Enter leaves the year (checked) for "Conferma".
    QTest::keyClick(s->v_esercizio, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s->v_conferma);
    EXPECT_EQ(s->v_ese_descrizione->Text(), QStringLiteral("anno 2024"));
    QTest::mouseClick(s->v_conferma, Qt::LeftButton);

    // The closed screen is hidden but not yet destroyed, so its fields can still be read here. It
    // goes only with the deferred deletes sent at the end of the case.
    EXPECT_TRUE(s->conferma);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(m->sessione.ditta_attiva, QStringLiteral("TEST"));
    EXPECT_EQ(m->esercizio.esercizio_attivo, QStringLiteral("2024"));
    EXPECT_TRUE(m->esercizio.esercizio_storico_attivo);
    EXPECT_EQ(m->esercizio.data_inizio_esercizio, QDate(2024, 1, 1));
    EXPECT_EQ(m->esercizio.esercizio_precedente, QStringLiteral("2023"));
    EXPECT_EQ(m->arcdit->Database(), names().ditta);
    // The row of 2024 gives 2024-01-01 and 2024-12-30; its esercizio_precedente, 2023, leads to
    // the row that gives 2023-01-01 and 2023-12-30.
    EXPECT_EQ(variabili(),
              (QStringList{"TEST", "2024", "2024-01-01", "2024-12-30", "2023", "2023-01-01", "2023-12-30"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull());
}

TEST_F(DbSceltaDittaEsercizio, EscLeavesTheScreenOpenAndEsciClosesItUnconfirmed)
{
    m->sessione.utente_supervisore = false;
    apri();
    // Neither supervisor nor maintainer.
    EXPECT_FALSE(s->v_varia_tutti->isEnabled());
    // A valid new year is typed but never confirmed, so the session must still say 2023 at the
    // end.
    digita(s->v_esercizio, QStringLiteral("2024"));
    QTest::keyClick(s->v_esercizio, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_FALSE(s.isNull());
    EXPECT_TRUE(s->isVisible());

    QTest::mouseClick(s->v_esci, Qt::LeftButton);
    EXPECT_FALSE(s->conferma);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(m->esercizio.esercizio_attivo, QStringLiteral("2023"));
    // The first variable, the company code, is still unset: leaving by Esci wrote nothing to the
    // connection.
    EXPECT_EQ(variabili().value(0), QStringLiteral("NULL"));
}

TEST_F(DbSceltaDittaEsercizio, AHeldCompanyFillsTheFieldAndTheFocusGoesToTheYear)
{
    // The active and the held company differ on purpose, so finding TEST in the field shows that
    // ditta_imposta won.
    m->sessione.ditta_attiva = QStringLiteral("T1");
    m->sessione.ditta_imposta = QStringLiteral("TEST");
    apri();
    // The fill happens on entering the company field. Going to the year first makes the next move
    // a real focus change, which then bounces back to the year.
    fuoco(s->v_esercizio);
    fuoco(s->v_ditta);
    QApplication::processEvents();
    EXPECT_EQ(s->v_ditta->Text(), QStringLiteral("TEST"));
    EXPECT_EQ(QApplication::focusWidget(), s->v_esercizio);
    EXPECT_EQ(s->v_dit_descrizione->Text(), QStringLiteral("ditta di prova"));
    // The year lookup is narrowed to the company.
    EXPECT_EQ(s->visarc_filtro_01, QVariant(QStringLiteral("TEST")));
}

TEST_F(DbSceltaDittaEsercizio, ACompanyForbiddenToTheUserKeepsTheFocusWithTheMessage)
{
    esegui_arc(QStringLiteral("insert into abd (utn_codice, dit_codice) values ('MARIO', 'TEST')"));
    apri();
    // The answer must be in place before the focus moves, since the message opens during that
    // move. Each attempt needs its own answer, hence the second one below.
    driver->answer_message(vcl::mrOk, QStringLiteral("l'utente non può accedere alla ditta selezionata"));
    // TEST is already the active company; typing it again must still be refused when the field is
    // left.
    digita(s->v_ditta, QStringLiteral("TEST"));
    fuoco(s->v_esercizio);
    EXPECT_EQ(QApplication::focusWidget(), s->v_ditta);

    // Ctrl+Enter does not get past it either.
    driver->answer_message(vcl::mrOk, QStringLiteral("l'utente non può accedere alla ditta selezionata"));
    QTest::keyClick(s->v_ditta, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s->v_ditta);
    EXPECT_FALSE(s->conferma);
}

TEST_F(DbSceltaDittaEsercizio, AnUnknownYearIsRefusedByTheCodeCheck)
{
    apri();
    // No row has the year 2099, so leaving the field opens the lookup; the empty value stands for
    // a user who picks nothing.
    rispondi_lookup(QVariant());
    digita(s->v_esercizio, QStringLiteral("2099"));
    fuoco(s->v_conferma);
    EXPECT_EQ(lookup.volte, 1);
    EXPECT_TRUE(lookup.obbligatorio);
    EXPECT_NE(QApplication::focusWidget(), s->v_conferma);
    // The refused code must not linger: the check query's parameter and the description are both
    // empty again.
    EXPECT_EQ(s->scelta->tabella_controllo_ese->Params(1)->AsString(), QString());
    EXPECT_EQ(s->v_ese_descrizione->Text(), QString());
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(m->esercizio.esercizio_attivo, QStringLiteral("2023"));
}
