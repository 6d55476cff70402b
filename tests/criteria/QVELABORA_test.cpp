// The batch base as its programs use it: the pages, the confirm and the run
// with its progress bar, the saved-set buttons, the keys, and the run that
// cannot be confirmed again or closed under its own feet.
#include "QVELABORA.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "TProgressBar.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TStatusPanel.h"
#include "elaborazioni_di_prova.h"

namespace {

using vx_test::DbElabora;

// Counts the events it receives; one is posted whenever none is pending.
class contatore_eventi : public QObject {
public:
    // Deliveries so far. It rises by one per round of message processing, because posta keeps at
    // most one event waiting; the progress test reads it to find the steps at which messages were
    // processed.
    int ricevuti = 0;
    // Set before posting and cleared on delivery, so repeated calls of posta between two rounds
    // leave one event in the queue. Without it 99 calls would give 99 deliveries in a single round
    // and the count would no longer tell rounds.
    bool in_attesa = false;
    void posta()
    {
        if (in_attesa)
            return;
        in_attesa = true;
        // postEvent takes ownership and deletes the event after delivery, so it has to be
        // allocated with new.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
    bool event(QEvent* e) override
    {
        // Other event types, deferred deletion among them, keep their normal QObject handling and
        // are not counted.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++ricevuti;
        in_attesa = false;
        return true;
    }
};

// Fixture for the tests of the batch form. To the base fixture it adds a way to store a saved
// parameter set and a way to press a key and let its effects settle.
class DbElaborazione : public DbElabora {
protected:
    void SetUp() override
    {
        DbElabora::SetUp();
        inizializza_criteria_dialoghi();
    }
    static void inizializza_criteria_dialoghi() {}
    void set_parametri(const QString& utente, const QString& privato)
    {
        // Program and set code are fixed, so rows differ just by owner and private flag. The saved
        // values name one field, v_primo, with the value A.
        esegui_arc(QStringLiteral("insert into parsel (utn_codice, prg_codice, codice, privato, campi_valori) "
                                  "values (:u, 'ELAPROVA', 'serie', :p, 'v_primo=A;')"),
                   {utente, privato});
    }
    static void tasto(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // keyClick delivers the key at once; processEvents then delivers whatever the key handler
        // queued, so the caller can check focus and pages right after the call.
        QTest::keyClick(w, Qt::Key(key), m);
        QApplication::processEvents();
    }
};

// With no results page the form hides both tabs, yet the selection page stays the active one.
// Conferma runs once and leaves window state and page as they were.
TEST_F(DbElaborazione, WithoutAResultsPageNoTabShowsAndConfermaOnlyResetsTheCounter)
{
    auto f = crea_elaborazione();
    // A QPointer becomes null when its object is destroyed, so it can still be asked about the
    // form after the form has gone.
    const QPointer<TELAPROVA> viva(f.get());
    EXPECT_EQ(f->tipo_programma, QStringLiteral("elabora"));
    EXPECT_FALSE(f->tab_pagina1->TabVisible());
    EXPECT_FALSE(f->tab_pagina2->TabVisible());
    EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina1);
    EXPECT_FALSE(f->pannello_esposizione->isEnabled());
    mostra(f.get(), f->v_primo);
    // Any value other than zero would do: it makes the reset by Conferma visible.
    f->visualizza_messaggio = 7;
    f->v_conferma->click();
    EXPECT_EQ(f->visualizza_messaggio, 0);
    EXPECT_EQ(f->conferme, 1);
    EXPECT_EQ(f->WindowState(), vcl::wsNormal);
    EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina1);

    fuoco(f->v_primo);
    tasto(f->v_primo, Qt::Key_Escape);
    EXPECT_TRUE(liberata(f, viva)) << "Esc on the parameters closes a batch form";
}

// Goes the full circle twice, with a new form each time: parameters, Conferma, results, then back
// by Esc in the first turn and by Ctrl+Enter in the second.
TEST_F(DbElaborazione, WithAResultsPageConfermaShowsItAndEscOrCtrlEnterGoBack)
{
    for (const Qt::KeyboardModifiers m :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        // The modifier selects the key: none goes with Esc, Control goes with Return.
        const int key = m == Qt::NoModifier ? Qt::Key_Escape : Qt::Key_Return;
        auto f = crea_elaborazione(true);
        EXPECT_TRUE(f->tab_pagina1->TabVisible());
        EXPECT_FALSE(f->tab_pagina2->TabVisible());
        // Starts on the second parameter, so that finding the focus on the first one after the
        // return proves that the form moved it there.
        mostra(f.get(), f->v_secondo);
        EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_parametri"));
        f->v_conferma->click();
        EXPECT_EQ(f->WindowState(), vcl::wsMaximized);
        EXPECT_TRUE(f->pannello_esposizione->isEnabled());
        EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina2);
        // parte_attiva follows the focus, so the results field must be entered before the name of
        // the active part is checked.
        fuoco(f->v_risultato);
        EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_esposizione"));

        tasto(f->v_risultato, key, m);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina1);
        EXPECT_EQ(QApplication::focusWidget(), f->v_primo) << "the first parameter takes the focus";
        EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_parametri"));
        EXPECT_EQ(f->WindowState(), vcl::wsNormal) << "entering the selection page restores the window";
        EXPECT_FALSE(f->pannello_esposizione->isEnabled());
    }
}

// Ctrl+Enter on a parameter doesn't start the run; it moves the focus to Conferma. The checks ran
// once on the way, and parte_attiva is empty because the button belongs to neither the parameters
// nor the results.
TEST_F(DbElaborazione, CtrlEnterOnTheParametersMovesToConfermaAfterTheirChecks)
{
    auto f = crea_elaborazione();
    mostra(f.get(), f->v_primo);
    EXPECT_EQ(f->controlli, 0);
    tasto(f->v_primo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_conferma);
    EXPECT_EQ(f->controlli, 1);
    EXPECT_TRUE(f->parte_attiva.isEmpty());
}

// Of 250 steps, messages are processed at 100 and 200. The last 50 steps don't reach another
// hundred, so two entries are expected and the counter ends at 250.
TEST_F(DbElaborazione, TheProgressBarStepsAndWrapsAndEveryHundredthStepProcessesMessages)
{
    auto f = crea_elaborazione();
    mostra(f.get(), f->v_primo);
    contatore_eventi eventi;
    std::vector<int> ricevuti_a, posizioni;
    f->passi = 250;
    // Runs after each step. At step 100 the waiting event has just been delivered, so the count 1
    // exceeds the 0 entries recorded and 100 is noted; a new event is then posted, which comes
    // through at step 200.
    f->dopo_passo = [&](int passo) {
        if (eventi.ricevuti > int(ricevuti_a.size()))
            ricevuti_a.push_back(passo);
        posizioni.push_back(f->ProgressBar->Position());
        eventi.posta();
    };
    // An event is already waiting when the run starts, so processing messages as early as the
    // first step would show up as an extra entry.
    eventi.posta();
    f->v_conferma->click();
    EXPECT_EQ(ricevuti_a, (std::vector<int>{100, 200}));
    EXPECT_EQ(f->visualizza_messaggio, 250);
    // The bar moves by 20 and goes back to 0 after 100. Taking seven positions requires a run of
    // at least seven steps, since the range isn't checked first.
    EXPECT_EQ(std::vector<int>(posizioni.begin(), posizioni.begin() + 7),
              (std::vector<int>{20, 40, 60, 80, 100, 0, 20}));
}

// The bar is a child of the status bar, laid over its first panel, so it has to be placed again
// when the panel changes size.
TEST_F(DbElaborazione, TheProgressBarLivesInTheFirstStatusPanel)
{
    auto f = crea_elaborazione();
    mostra(f.get(), f->v_primo);
    vcl::TStatusPanel* pannello = f->statusbar->Panels(0);
    EXPECT_EQ(f->ProgressBar->parentWidget(), f->statusbar);
    EXPECT_TRUE(f->ProgressBar->isVisible());
    EXPECT_EQ(pannello->Style(), vcl::psOwnerDraw);
    // The new height forces a new layout, and processEvents lets it happen before the rectangles
    // are compared. A panel of 100 by 34 would give a bar of 98 by 28, three pixels below the
    // panel's top.
    f->statusbar->resize(f->statusbar->width(), 40);
    QApplication::processEvents();
    const QRect r = pannello->geometry();
    EXPECT_EQ(f->ProgressBar->geometry(), QRect(r.left(), r.top() + 3, r.width() - 2, r.height() - 6));
}

// The load button is on while the focus is in the parameters and a usable set existed when the
// form was created. MARIO's private set counts and so does ANNA's shared one, but ANNA's private
// set does not.
TEST_F(DbElaborazione, TheLoadButtonFollowsTheSetsVisibleAtCreation)
{
    // A null utente stands for the case with no saved set, where no row is inserted.
    struct caso {
        const char* utente;
        const char* privato;
        bool abilitato;
    };
    for (const caso& c : {caso{nullptr, nullptr, false}, caso{"MARIO", "si", true}, caso{"ANNA", "no", true},
                          caso{"ANNA", "si", false}}) {
        // Emptied for each case, so that a row left by the case before can't enable the button.
        esegui_arc(QStringLiteral("delete from parsel"));
        if (c.utente)
            set_parametri(QLatin1String(c.utente), QLatin1String(c.privato));
        auto f = crea_elaborazione();
        mostra(f.get(), f->v_primo);
        EXPECT_EQ(f->tool_leggi_parsel->isEnabled(), c.abilitato) << (c.utente ? c.utente : "none");
        // Leaving the parameters switches the button off, even in the cases where a set is
        // available.
        fuoco(f->v_conferma);
        EXPECT_FALSE(f->tool_leggi_parsel->isEnabled());
    }
    esegui_arc(QStringLiteral("delete from parsel"));
    auto prima = crea_elaborazione();
    mostra(prima.get(), prima->v_primo);
    // Saved after the form was created: leaving and entering the parameters again doesn't look at
    // the table a second time.
    set_parametri(QStringLiteral("MARIO"), QStringLiteral("si"));
    fuoco(prima->v_conferma);
    fuoco(prima->v_primo);
    EXPECT_FALSE(prima->tool_leggi_parsel->isEnabled()) << "a set saved while the form is shown";
    auto dopo = crea_elaborazione();
    mostra(dopo.get(), dopo->v_primo);
    EXPECT_TRUE(dopo->tool_leggi_parsel->isEnabled()) << "the next instance sees it";
}

// With the setting on and a set available, entering the parameters opens the choice of sets by
// itself. The offer counts as made even when it is cancelled, as it is here.
TEST_F(DbElaborazione, TheAutomaticOfferOfSavedSetsComesOnceOnTheFirstEntry)
{
    impostazione(QStringLiteral("filtri_automatici"), QStringLiteral("si"));
    set_parametri(QStringLiteral("MARIO"), QStringLiteral("si"));
    int offerte = 0;
    driver->handle_form(QStringLiteral("TASSPARSEL"), [&](QWidget*) {
        ++offerte;
        return int(vcl::mrCancel);
    });
    auto f = crea_elaborazione();
    mostra(f.get(), f->v_primo);
    EXPECT_EQ(offerte, 1);
    EXPECT_TRUE(f->eseguito_parsel);
    // The descriptions are refreshed once although the dialog answered mrCancel.
    EXPECT_EQ(f->descrizioni, 1) << "the descriptions follow a load";
    fuoco(f->v_conferma);
    fuoco(f->v_primo);
    EXPECT_EQ(offerte, 1) << "never again for the same form";
}

// Saving is the mirror of loading: the button is on while the focus is on the button bar, outside
// the parameters, and goes off again on entering them.
TEST_F(DbElaborazione, TheSaveButtonIsEnabledOnlyOnTheButtonBar)
{
    auto f = crea_elaborazione();
    mostra(f.get(), f->v_primo);
    EXPECT_FALSE(f->tool_salva_parsel->isEnabled());
    fuoco(f->v_esci);
    EXPECT_TRUE(f->tool_salva_parsel->isEnabled());
    EXPECT_TRUE(f->parte_attiva.isEmpty());
    fuoco(f->v_secondo);
    EXPECT_FALSE(f->tool_salva_parsel->isEnabled());
}

TEST_F(DbElaborazione, EsciClosesWithoutTheFieldChecksAndTheExitCheckCanRefuse)
{
    auto f = crea_elaborazione();
    const QPointer<TELAPROVA> viva(f.get());
    mostra(f.get(), f->v_primo);
    // This flag makes closing ask the exit check, and uscita_permessa is the answer that check
    // gives.
    f->controllo_uscita = true;
    f->uscita_permessa = false;
    f->Close();
    EXPECT_TRUE(f->isVisible()) << "the exit check refused";
    f->uscita_permessa = true;
    f->v_esci->click();
    // Read before liberata, while the form object still exists.
    EXPECT_FALSE(f->campo_controllo()) << "Esci turns the field checks off first";
    EXPECT_TRUE(liberata(f, viva));
}

TEST_F(DbElaborazione, TheFilterToggleIsHiddenWithoutAButtonPanel)
{
    auto f = crea_elaborazione();
    mostra(f.get(), f->v_primo);
    EXPECT_FALSE(f->tool_filtro_sel->isVisible());
    EXPECT_TRUE(f->richiesta_filtri);
    tasto(f->v_primo, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(f->tool_filtro_sel->Down());
    EXPECT_TRUE(f->richiesta_filtri) << "Ctrl+Q does nothing without the panel";
    f->tool_filtro_sel->set_Down(true);
    // The handler is called directly because the button is hidden. It takes the state from Down:
    // pressed means that no selection filters are asked for.
    f->tool_filtro_selClick(f->tool_filtro_sel);
    EXPECT_FALSE(f->richiesta_filtri);
}

// The setting decides just whether the button shows. Ctrl+Q toggles it in both cases, and
// richiesta_filtri is the opposite of Down.
TEST_F(DbElaborazione, WithAButtonPanelTheFilterToggleFollowsTheSettingAndCtrlQ)
{
    for (const char* valore : {"si", "no"}) {
        SCOPED_TRACE(valore);
        impostazione(QStringLiteral("richiesta_filtri"), QLatin1String(valore));
        auto f = crea_elaborazione(false, true);
        mostra(f.get(), f->v_primo);
        EXPECT_TRUE(f->pannello_bottoni_presente);
        EXPECT_EQ(f->tool_filtro_sel->isVisible(), QByteArray(valore) == "si");
        tasto(f->v_primo, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(f->tool_filtro_sel->Down());
        EXPECT_FALSE(f->richiesta_filtri) << "the button down: no selection filters";
        tasto(f->v_primo, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_FALSE(f->tool_filtro_sel->Down());
        EXPECT_TRUE(f->richiesta_filtri);
    }
}

TEST_F(DbElaborazione, ASecondConfermaAndACloseDuringARunAreRefusedAndTheFormLivesOn)
{
    // The form will free itself on closing, so the owning pointer has to let go of it; otherwise
    // it would be deleted twice.
    auto* f = crea_elaborazione().release();
    f->set_FreeOnClose(true);
    QPointer<TELAPROVA> vivo(f);
    mostra(f, f->v_primo);
    // Must go past step 100, where the run processes messages and the requests queued at step 50
    // arrive.
    f->passi = 150;
    f->dopo_passo = [f](int passo) {
        if (passo != 50)
            return;
        // What the user does while the run goes on, seen at its next
        // processing of messages.
        QMetaObject::invokeMethod(
            f->v_conferma, [f] { f->v_conferma->click(); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            f, [f] { f->Close(); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            f->v_esci, [f] { f->v_esci->click(); }, Qt::QueuedConnection);
        QCoreApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    f->v_conferma->click();
    // Deferred deletions aren't carried out by ordinary message processing inside the run, so they
    // are forced here: a form that had wrongly scheduled its own deletion would be gone now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An assertion that stops the test, because the lines below use the raw pointer.
    ASSERT_TRUE(vivo);
    EXPECT_EQ(f->conferme, 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->flag_in_esecuzione);
    EXPECT_TRUE(f->campo_controllo()) << "a refused Esci leaves the field checks on";

    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(vivo) << "after the run the form closes and frees itself";
}

// Here Close is called by the run's own step and not by a message processed during it. Such a
// close is not refused, and the form is freed.
TEST_F(DbElaborazione, TheRunItselfMayCloseItsForm)
{
    auto f = crea_elaborazione();
    const QPointer<TELAPROVA> viva(f.get());
    mostra(f.get(), f->v_primo);
    f->passi = 120;
    f->dopo_passo = [&f](int passo) {
        if (passo == 120)
            f->Close();
    };
    f->v_conferma->click();
    EXPECT_TRUE(liberata(f, viva));
}

// A batch program that records its creation: what its settings hook saw
// and set, and the steps in their order.
class TELAGANCIO : public TELABORA {
    Q_OBJECT
public:
    using TELABORA::TELABORA;
    // Set before the creation runs; the hook applies them.
    bool con_risultati = false;
    // Empty leaves the kind given by the base.
    QString tipo_proprio;
    QStringList passi;
    QString tipo_nel_gancio, programma_nel_gancio;

    void imposta_schermata() override
    {
        // The base goes first, and the values are recorded before they are overwritten, so the
        // record shows what a screen finds when its hook starts.
        TELABORA::imposta_schermata();
        passi << QStringLiteral("imposta_schermata");
        tipo_nel_gancio = tipo_programma;
        programma_nel_gancio = programma;
        tab_pagina2_abilitata = con_risultati;
        if (!tipo_proprio.isEmpty())
            tipo_programma = tipo_proprio;
    }
    void FormCreate() override
    {
        // The two marks enclose the base creation, so the hook's own mark falls between them just
        // when the base is the one calling it.
        passi << QStringLiteral("FormCreate");
        TELABORA::FormCreate();
        passi << QStringLiteral("dopo TELABORA");
    }
};

TEST_F(DbElaborazione, TheSettingsHookRunsInsideTheBaseCreationAndWhatItSetsStays)
{
    const struct {
        bool con_risultati;
        const char* tipo_proprio;
        bool pagina1_visibile;
        const char* tipo;
    } casi[] = {
        {false, "", false, "elabora"},
        {true, "", true, "elabora"},
        {true, "elaborazione propria", true, "elaborazione propria"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo_proprio);
        // Built by hand, since the settings must be in place after construction and before
        // run_creation, which is when the hook reads them.
        auto* creata = new TELAGANCIO(nullptr);
        creata->con_risultati = c.con_risultati;
        creata->tipo_proprio = QString::fromUtf8(c.tipo_proprio);
        creata->run_creation();
        const vcl::form_ptr<TELAGANCIO> f(creata);
        EXPECT_EQ(f->passi, (QStringList{"FormCreate", "imposta_schermata", "dopo TELABORA"}));
        // The base's resets and its kind come before the screen's settings.
        EXPECT_EQ(f->tipo_nel_gancio, QStringLiteral("elabora"));
        // The program code is the class name without its leading T.
        EXPECT_EQ(f->programma_nel_gancio, QStringLiteral("ELAGANCIO"));
        EXPECT_EQ(f->tipo_programma, QLatin1String(c.tipo));
        EXPECT_EQ(f->tab_pagina1->TabVisible(), c.pagina1_visibile);
        EXPECT_FALSE(f->tab_pagina2->TabVisible());
        EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina1);
    }
}

} // namespace

#include "QVELABORA_test.moc"
