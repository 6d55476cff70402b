// The employee and machine dialog and the time dialog of the shop floor,
// driven as an operator drives them: codes typed, searched and refused,
// F10 on a time, the checks of the confirmation, Esc, and the two layouts.
#include "QVGESDIPMAC.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "AlignControls.h"
#include "DMARC.h"
#include "ModalResult.h"
#include "QVGESDIPTEMP.h"
#include "SchermataDiProva.h"
#include "TForm.h"
#include "TypInfo.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TTouchKeyboard.h"
#include "raizeedit_vx.h"
#include "tfinestra_lookup.h"

namespace {

// The lookup window of a search button or of a refused code.
class TVISDIPMAC : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    // The object name is the one the handler in atteso_lookup waits for; the class is registered
    // under another name, TVISINH.
    explicit TVISDIPMAC(QWidget* owner = nullptr) : vcl::TForm(owner) { setObjectName(QStringLiteral("VISDIPMAC")); }
};

// The fixture of both dialogs. A test makes a dialog with crea, sets its input fields, then hands
// modale the steps to perform while it is open; what the dialog gives back is checked once modale
// has returned. Lookup windows opened meanwhile are answered by atteso_lookup.
class DbReparto : public vx_test::DbSchermata {
protected:
    void SetUp() override
    {
        DbSchermata::SetUp();
        registra_classe<TVISDIPMAC>(QStringLiteral("TVISINH"));
        esegui_ditta(QStringLiteral("insert into dip (codice, descrizione) values ('D1', 'Rossi Mario'), "
                                    "('D2', 'Bianchi Anna')"));
        esegui_ditta(QStringLiteral("insert into mac (codice, descrizione) values ('M1', 'tornio'), "
                                    "('M2', 'fresa')"));
    }
    // The touch flag belongs to the module and not to a dialog, so it is put back here, before the
    // base fixture is taken down.
    void TearDown() override
    {
        // Also after a set-up that stopped before the module was made.
        if (m)
            m->aspetto.modalita_touch = false;
        DbSchermata::TearDown();
    }

    // Left to the fixture's end, which frees every window.
    template <class T> QPointer<T> crea()
    {
        // Creation is a separate step after the constructor. Whatever the creation reads, such as
        // the touch flag, must be set before crea; the dialog's own inputs are set on the result,
        // before it is shown.
        auto* f = new T(nullptr);
        f->run_creation();
        return f;
    }
    // The dialog's modal show for real, as its caller runs it; `azione`
    // drives it from the focused `campo`, and a dialog left open is closed.
    void modale(vcl::TForm* f, QWidget* campo, const std::function<void()>& azione)
    {
        // Asks the driver to let this window run its own modal loop, where the other windows are
        // answered by a handler.
        driver->let_run(vcl::ClassName(f));
        // Queued before ShowModal, which does not return until the dialog closes: the timer fires
        // inside the modal loop. With f as its context, the call is dropped if the dialog is
        // destroyed first. The captured references stay valid because modale is still waiting in
        // ShowModal while they are used.
        QTimer::singleShot(0, f, [f, campo, azione] {
            QApplication::setActiveWindow(f);
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
            if (campo)
                fuoco(campo);
            azione();
            // A dialog that is still open here would keep ShowModal from returning, and the test
            // would hang.
            if (f->isVisible())
                f->Close();
        });
        f->ShowModal();
    }
    static void tasto(QWidget* w, Qt::Key k)
    {
        // The events are processed before returning, so that a focus change or a close queued by
        // the key has happened when the caller checks.
        QTest::keyClick(w, k);
        QApplication::processEvents();
    }
    static void digita(QWidget* campo, const QString& testo)
    {
        // Select all and Delete empty the field first, so the text replaces the old code instead
        // of adding to it. With an empty `testo` no more keys are sent and the field stays empty.
        fuoco(campo, Qt::TabFocusReason);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, testo);
        QApplication::processEvents();
    }
    // The next lookup window: what it was opened with, and its choice.
    struct lookup_aperto {
        QString nome;
        QVariant filtro_01;
        // Counts the openings, so that a test can tell a lookup that never came from one that
        // chose nothing.
        int volte = 0;
    };
    // The choice is handed over in the module's passaggio.valore_lookup, and the window ends with
    // mrOk even when nothing is chosen: an invalid or empty value says so. `visto` is held by
    // reference and must outlive the window; `scelta` is copied.
    void atteso_lookup(lookup_aperto& visto, const QVariant& scelta)
    {
        driver->handle_form(QStringLiteral("VISDIPMAC"), [this, &visto, scelta](QWidget* w) {
            auto* v = dynamic_cast<tfinestra_lookup*>(w);
            visto.nome = v->nomelookup;
            visto.filtro_01 = v->filtro_01;
            ++visto.volte;
            m->passaggio.valore_lookup = scelta;
            return int(vcl::mrOk);
        });
    }
    // The codes are set after the creation and before the show, as a caller does; `input` false
    // makes the machine read-only.
    QPointer<TGESDIPMAC> dipmac(const QString& dip, const QString& mac, bool input = true)
    {
        auto f = crea<TGESDIPMAC>();
        f->dip_codice = dip;
        f->mac_codice = mac;
        f->input = input;
        return f;
    }
};

TEST_F(DbReparto, TheCodesShowTheirDescriptionsAndAConfirmationHandsThemBack)
{
    auto f = dipmac(QStringLiteral("D1"), QStringLiteral("M1"));
    modale(f, f->v_dip_codice, [&] {
        EXPECT_EQ(f->v_dip_descrizione->Text(), QStringLiteral("Rossi Mario"));
        EXPECT_EQ(f->v_mac_descrizione->Text(), QStringLiteral("tornio"));
        EXPECT_FALSE(f->v_tastiera->isVisible());
        digita(f->v_dip_codice, QStringLiteral("D2"));
        // Enter moves on, and the code is checked on the way.
        tasto(f->v_dip_codice, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f->v_mac_codice);
        EXPECT_EQ(f->v_dip_descrizione->Text(), QStringLiteral("Bianchi Anna"));
        digita(f->v_mac_codice, QStringLiteral("M2"));
        // Both new codes are in the edits by now, but the dialog's own fields still hold the old
        // ones until the confirmation.
        EXPECT_EQ(f->dip_codice, QStringLiteral("D1"));
        QTest::mouseClick(f->v_conferma, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(f->dip_codice, QStringLiteral("D2"));
    EXPECT_EQ(f->mac_codice, QStringLiteral("M2"));
}

TEST_F(DbReparto, AnEmptyOrUnknownCodeIsRefusedAndKeepsTheFocus)
{
    // The empty code and the unknown D9 take the same path: lookup opened, focus kept, description
    // cleared.
    for (const char* codice : {"", "D9"}) {
        SCOPED_TRACE(codice);
        auto f = dipmac(QStringLiteral("D1"), QStringLiteral("M1"));
        modale(f, f->v_dip_codice, [&] {
            lookup_aperto visto;
            // The refusal opens the employees' lookup, which chooses nothing.
            atteso_lookup(visto, QVariant());
            digita(f->v_dip_codice, QLatin1String(codice));
            tasto(f->v_dip_codice, Qt::Key_Tab);
            EXPECT_EQ(visto.volte, 1);
            EXPECT_EQ(visto.nome, QStringLiteral("DIP"));
            EXPECT_EQ(QApplication::focusWidget(), f->v_dip_codice);
            // The description of D1 must not stay beside a code that was refused.
            EXPECT_EQ(f->v_dip_descrizione->Text(), QString());

            // Nor does a click on "conferma" get past it.
            atteso_lookup(visto, QVariant());
            QTest::mouseClick(f->v_conferma, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(f->isVisible());
        });
        // modale has closed the dialog without a confirmation, so the caller still finds the code
        // it passed in.
        EXPECT_EQ(f->dip_codice, QStringLiteral("D1"));
    }
}

TEST_F(DbReparto, ASearchButtonFiltersOnTheTextAndAChoiceReplacesIt)
{
    auto f = dipmac(QStringLiteral("D1"), QStringLiteral("M1"));
    modale(f, f->v_dip_codice, [&] {
        lookup_aperto visto;
        // Set from code while the focus is on the employee, so the partial "M" is not checked as a
        // complete code before the button is pressed.
        f->v_mac_codice->set_Text(QStringLiteral("M"));
        // The answer is a list with the code first; that first element is what ends up in the
        // field.
        atteso_lookup(visto, QVariantList{QStringLiteral("M2"), QStringLiteral("fresa")});
        QTest::mouseClick(f->v_ricerca_mac, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(visto.nome, QStringLiteral("MAC"));
        EXPECT_EQ(visto.filtro_01.toString(), QStringLiteral("M"));
        EXPECT_EQ(f->v_mac_codice->Text(), QStringLiteral("M2"));
        EXPECT_EQ(f->v_mac_descrizione->Text(), QStringLiteral("fresa"));

        // An empty answer leaves the field as it was.
        atteso_lookup(visto, QString());
        QTest::mouseClick(f->v_ricerca_dip, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(visto.nome, QStringLiteral("DIP"));
        // The filter is the text the field holds at the click, here the complete code D1.
        EXPECT_EQ(visto.filtro_01.toString(), QStringLiteral("D1"));
        EXPECT_EQ(f->v_dip_codice->Text(), QStringLiteral("D1"));
    });
}

TEST_F(DbReparto, WithoutInputTheMachineIsReadOnlyAndEscChangesNothing)
{
    auto f = dipmac(QStringLiteral("D1"), QStringLiteral("M1"), false);
    modale(f, f->v_dip_codice, [&] {
        EXPECT_TRUE(f->v_mac_codice->ReadOnly());
        // The module's rule is asked besides the ReadOnly property: it must close the machine and
        // leave the employee open.
        EXPECT_FALSE(m->abilita_campo(f->v_mac_codice, true));
        EXPECT_TRUE(m->abilita_campo(f->v_dip_codice, true));
        // D2 exists, so if D1 comes back afterwards it is because of Esc and not because the new
        // code was refused.
        digita(f->v_dip_codice, QStringLiteral("D2"));
        tasto(f->v_dip_codice, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(f->dip_codice, QStringLiteral("D1"));
    EXPECT_EQ(f->mac_codice, QStringLiteral("M1"));
}

// Adds the time dialog to the fixture. Its edits are named by pointers to members, so a table of
// cases can list fields and values before any dialog exists.
class DbTempiReparto : public DbReparto {
protected:
    // The flags, the unit and the variation are set before the show, since they decide which edits
    // can be typed into. An empty `variazione` leaves that to the two flags, while "no" closes the
    // three times.
    QPointer<TGESDIPTEMP> tempi(bool attrezzaggio, bool fine_attrezzaggio, const QString& variazione = {})
    {
        auto f = crea<TGESDIPTEMP>();
        f->attrezzaggio = attrezzaggio;
        f->fine_attrezzaggio = fine_attrezzaggio;
        f->specifica_tum = QStringLiteral("minuti");
        f->variazione_tempi_lavorazione = variazione;
        return f;
    }
    // Each pointer to member is applied to this dialog's instance; edits that are not listed keep
    // their value.
    static void imposta(TGESDIPTEMP& f, std::initializer_list<std::pair<trznumericedit_vx * TGESDIPTEMP::*, double>> v)
    {
        for (const auto& [campo, valore] : v)
            (f.*campo)->set_Value(valore);
    }
};

TEST_F(DbTempiReparto, F10TurnsSixtiethsIntoHundredthsAndMovesOnFromTheSetUpFields)
{
    struct caso {
        double digitato, atteso;
    };
    // The whole part is kept and the two decimals are read as sixtieths: 2.45 is 2 + 45/60 = 2.75,
    // 1.30 is 1 + 30/60 = 1.5, 0.59 is 59/60, about 0.9833, and 3 has nothing to convert.
    const caso casi[] = {{2.45, 2.75}, {1.30, 1.5}, {0.59, 0.59 * 100 / 60}, {3, 3}};
    // Compared with a tolerance, because values such as 59/60 have no exact binary form.
    for (const caso& c : casi)
        EXPECT_NEAR(sessantesimi_in_centesimi(c.digitato), c.atteso, 1e-9) << c.digitato;

    auto f = tempi(true, true);
    modale(f, nullptr, [&] {
        EXPECT_EQ(f->lbl_specifica_tum->Caption(), QStringLiteral("rilevazione in minuti"));
        for (const caso& c : casi) {
            // Set afresh for every press, since F10 works on what the field holds: the 1.5 made
            // from 1.30, converted once more, would read as 1 and 50 sixtieths, about 1.8333.
            f->v_consuntivo->set_Value(c.digitato);
            fuoco(f->v_consuntivo);
            tasto(f->v_consuntivo, Qt::Key_F10);
            EXPECT_NEAR(f->v_consuntivo->Value(), c.atteso, 1e-9) << c.digitato;
            EXPECT_EQ(QApplication::focusWidget(), f->v_consuntivo);
        }
        // Unlike the run time above, which keeps the focus after F10, these two pass it on.
        for (trznumericedit_vx* campo : {f->v_attrezzaggio, f->v_fine_attrezzaggio}) {
            campo->set_Value(1.30);
            fuoco(campo);
            tasto(campo, Qt::Key_F10);
            EXPECT_DOUBLE_EQ(campo->Value(), 1.5);
            EXPECT_NE(QApplication::focusWidget(), campo);
        }
        // A planned time is no field of this report.
        f->v_quantita->set_Value(1.30);
        fuoco(f->v_quantita);
        tasto(f->v_quantita, Qt::Key_F10);
        EXPECT_DOUBLE_EQ(f->v_quantita->Value(), 1.30);
    });
}

TEST_F(DbTempiReparto, TheConfirmationChecksInOrderAndANoKeepsTheDialogOpen)
{
    using T = TGESDIPTEMP;
    // These texts are handed to answer_message in the dialog's own wording, line breaks and
    // accents included, so a change of wording there has to be made here too.
    const QString manca_attrezzaggio = QStringLiteral("non è stato inserito il tempo di attrezzaggio");
    const QString manca_lavorazione = QStringLiteral(
        "non è stata inserito il tempo di lavorazione\r\nconferma per proseguire");
    const QString manca_quantita = QStringLiteral(
        "non é stata prodotta tutta la quantità dell'ordine\r\nconferma per proseguire");
    const QString manca_fine = QStringLiteral("non è stato inserito il tempo di fine attrezzaggio");
    // One expected message and the button that answers it; a case lists them in the order in which
    // they should come.
    struct risposta {
        QString testo;
        int risultato;
    };
    // `valori` does not own its elements: their storage lives as long as the `casi` array
    // initialised below, so a caso must not be copied into anything that outlives it.
    struct caso {
        const char* nome;
        bool attrezzaggio, fine_attrezzaggio;
        std::initializer_list<std::pair<trznumericedit_vx * T::*, double>> valori;
        QList<risposta> risposte;
        bool confermato;
    };
    // A planned set-up of 20 with nothing entered or recorded is refused; 0.5 entered, or 18
    // recorded earlier, is enough. The quantity adds the recorded pieces to the new ones: 2 + 5 =
    // 7 of 10 asks, 2 + 8 = 10 does not. Refusals are answered with mrOk and always keep the
    // dialog open; questions take mrYes or mrNo. One failed check does not stop the later ones, so
    // a case can expect two messages and still end unconfirmed.
    const caso casi[] = {
        {"a first run time without the planned set-up time",
         true,
         false,
         {{&T::v_quantita_attrezzaggio, 20}, {&T::v_consuntivo, 5}},
         {{manca_attrezzaggio, vcl::mrOk}},
         false},
        {"any set-up time lets it pass",
         true,
         false,
         {{&T::v_quantita_attrezzaggio, 20}, {&T::v_consuntivo, 5}, {&T::v_attrezzaggio, 0.5}},
         {},
         true},
        {"a set-up already recorded needs none",
         true,
         false,
         {{&T::v_quantita_attrezzaggio, 20}, {&T::v_quantita_attrezzaggio_consuntivo, 18}, {&T::v_consuntivo, 5}},
         {},
         true},
        {"end of set-up, no run time, 8 of 10: both questions, the run time first",
         false,
         true,
         {{&T::v_quantita_fine_attrezzaggio, 10},
          {&T::v_fine_attrezzaggio, 4},
          {&T::v_quantita_ordine, 10},
          {&T::v_numero_pezzi, 8}},
         {{manca_lavorazione, vcl::mrYes}, {manca_quantita, vcl::mrYes}},
         true},
        {"a No to the first keeps it open, the second still asked",
         false,
         true,
         {{&T::v_quantita_fine_attrezzaggio, 10},
          {&T::v_fine_attrezzaggio, 4},
          {&T::v_quantita_ordine, 10},
          {&T::v_numero_pezzi, 8}},
         {{manca_lavorazione, vcl::mrNo}, {manca_quantita, vcl::mrYes}},
         false},
        {"a No to the quantity keeps it open",
         false,
         false,
         {{&T::v_fine_attrezzaggio, 4},
          {&T::v_consuntivo, 3},
          {&T::v_quantita_ordine, 10},
          {&T::v_quantita_ordine_consuntivo, 2},
          {&T::v_numero_pezzi, 5}},
         {{manca_quantita, vcl::mrNo}},
         false},
        {"the whole quantity asks nothing",
         false,
         false,
         {{&T::v_fine_attrezzaggio, 4},
          {&T::v_consuntivo, 3},
          {&T::v_quantita_ordine, 10},
          {&T::v_quantita_ordine_consuntivo, 2},
          {&T::v_numero_pezzi, 8}},
         {},
         true},
        {"a run time without the planned end of set-up time",
         false,
         true,
         {{&T::v_quantita_fine_attrezzaggio, 10}, {&T::v_consuntivo, 3}},
         {{manca_fine, vcl::mrOk}},
         false},
        {"the set-up and end-of-set-up refusals both told",
         true,
         true,
         {{&T::v_quantita_attrezzaggio, 20}, {&T::v_quantita_fine_attrezzaggio, 10}, {&T::v_consuntivo, 3}},
         {{manca_attrezzaggio, vcl::mrOk}, {manca_fine, vcl::mrOk}},
         false},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new dialog for each case, so that no value carries over from the one before.
        auto f = tempi(c.attrezzaggio, c.fine_attrezzaggio);
        modale(f, nullptr, [&] {
            // Filled in once the dialog is open, so whatever the opening does to the edits comes
            // first.
            imposta(*f, c.valori);
            for (const risposta& r : c.risposte)
                driver->answer_message(r.risultato, r.testo);
            // The driver's list grows over the whole test, so only the messages added by this
            // click are counted. A case with no answers thus proves that nothing was asked.
            const int prima = int(driver->messages().size());
            QTest::mouseClick(f->v_conferma, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(driver->messages().size() - prima, c.risposte.size());
            EXPECT_EQ(f->conferma, c.confermato);
            EXPECT_EQ(f->isVisible(), !c.confermato);
            if (!c.confermato) {
                // Back to the first field that can be typed into, values kept.
                EXPECT_EQ(QApplication::focusWidget(),
                          c.attrezzaggio ? static_cast<QWidget*>(f->v_attrezzaggio)
                                         : static_cast<QWidget*>(f->v_consuntivo));
                // Holds after a refusal and after a No alike: the operator corrects one field
                // without typing the others again.
                for (const auto& [campo, valore] : c.valori)
                    EXPECT_DOUBLE_EQ(((*f).*campo)->Value(), valore);
            }
        });
    }
}

TEST_F(DbTempiReparto, EscLeavesUnconfirmedAndNoVariationClosesTheThreeTimes)
{
    auto f = tempi(true, true);
    modale(f, nullptr, [&] {
        for (trznumericedit_vx* e : {f->v_attrezzaggio, f->v_consuntivo, f->v_fine_attrezzaggio})
            EXPECT_TRUE(m->abilita_campo(e, true));
        // Planned, recorded and order quantities are there to be read; the flags do not open them.
        for (trznumericedit_vx* e : {f->v_quantita, f->v_quantita_consuntivo, f->v_numero_pezzi, f->v_quantita_ordine})
            EXPECT_FALSE(m->abilita_campo(e, true));
        f->v_consuntivo->set_Value(4);
        fuoco(f->v_consuntivo);
        tasto(f->v_consuntivo, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    // Esc closes the window just as a confirmation does, so this flag is what tells the caller to
    // ignore the 4 that was entered.
    EXPECT_FALSE(f->conferma);

    // Without the two flags only the run time can be typed.
    auto g = tempi(false, false);
    modale(g, nullptr, [&] {
        EXPECT_FALSE(m->abilita_campo(g->v_attrezzaggio, true));
        EXPECT_FALSE(m->abilita_campo(g->v_fine_attrezzaggio, true));
        EXPECT_TRUE(m->abilita_campo(g->v_consuntivo, true));
    });

    // Both flags are on, which opened all three times in the first dialog, so here the "no" alone
    // can have closed them.
    auto h = tempi(true, true, QStringLiteral("no"));
    modale(h, nullptr, [&] {
        for (trznumericedit_vx* e : {h->v_attrezzaggio, h->v_consuntivo, h->v_fine_attrezzaggio}) {
            EXPECT_FALSE(m->abilita_campo(e, true));
            EXPECT_TRUE(e->ReadOnly());
        }
    });
}

TEST_F(DbTempiReparto, TheTouchFlagShowsTheKeyboardAndEnlargesBothDialogs)
{
    struct caso {
        bool touch;
        int altezza_dipmac, altezza_tempi;
    };
    // The heights expected without and with the touch layout, for the employee and machine dialog
    // and then for the time dialog.
    for (const caso& c : {caso{false, 300, 340}, caso{true, 720, 1050}}) {
        SCOPED_TRACE(c.touch);
        // Must come before crea: the layout is chosen during the creation, and these dialogs are
        // measured without ever being shown.
        m->aspetto.modalita_touch = c.touch;
        auto d = crea<TGESDIPMAC>();
        auto t = crea<TGESDIPTEMP>();
        EXPECT_EQ(d->height(), c.altezza_dipmac);
        EXPECT_EQ(t->height(), c.altezza_tempi);
        for (vcl::TForm* f : {static_cast<vcl::TForm*>(d), static_cast<vcl::TForm*>(t)}) {
            auto* tastiera = f->findChild<vcl::TTouchKeyboard*>(QStringLiteral("v_tastiera"));
            // Stops the test here, because the lines below use the pointer.
            ASSERT_NE(tastiera, nullptr);
            // Asks whether the keyboard would show if its form did. isVisible() would be false in
            // both cases, as the form itself is not on screen.
            EXPECT_EQ(tastiera->isVisibleTo(f), c.touch);
            if (c.touch) {
                EXPECT_EQ(f->font().pointSize(), 12);
                // At the bottom, across the form.
                EXPECT_EQ(vcl::align_of(tastiera), vcl::alBottom);
                // The alignment alone is only a property; the equal width shows that it was really
                // applied to the enlarged form.
                EXPECT_EQ(tastiera->width(), f->width());
            }
        }
    }
}

} // namespace

#include "dialoghi_reparto_test.moc"
