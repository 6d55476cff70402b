// The main window's bar of open screens and the favourites: the rebuild of
// the group bar and menu, and the manager's commands.
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "QVPREFERITI.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TRzBitBtn.h"
#include "TPopupMenu.h"
#include "programmi_aperti.h"
#include "query_vx.h"
#include "schermate_di_prova.h"

namespace {

// The main window, as far as the bar and the favourites need it.
class finestra_di_prova : public QWidget, public tfinestra_principale {
public:
    // Sets up only the two containers the bar and the favourites are drawn in. Both are children
    // of the window, so Qt deletes them with it.
    finestra_di_prova()
    {
        pannello_taskbar = new QWidget(this);
        pannello_taskbar->resize(800, 27);
        // Given the panel as its parent, the layout installs itself on it, so the pointer need not
        // be kept.
        new QHBoxLayout(pannello_taskbar);
        gruppo_preferiti = new QToolBox(this);
    }
    // Gives one string per page: object name, colon, title, then the text of each button after a
    // bar, as in "gruppo1:PREFERITI|GESART - Articoli". A group without programs ends at its
    // title. findChildren also descends into nested containers.
    QStringList gruppi() const
    {
        QStringList testi;
        for (int i = 0; i < gruppo_preferiti->count(); ++i) {
            QString testo = gruppo_preferiti->widget(i)->objectName() + u':' + gruppo_preferiti->itemText(i);
            for (const QToolButton* b : gruppo_preferiti->widget(i)->findChildren<QToolButton*>())
                testo += u'|' + b->text();
            testi << testo;
        }
        return testi;
    }
    // The slots holding a button, "slot:caption" with "*" on the pressed one.
    QStringList pulsanti() const
    {
        QStringList testi;
        // Empty slots are skipped but the others keep their number, so the result can read "0:p0",
        // "2:p2". A position in this list equals a slot number only while no earlier slot is
        // empty.
        for (int i = 0; i < posti_programmi_aperti; ++i)
            if (const QToolButton* b = pulsanti_programmi_aperti[i])
                testi << QString::number(i) + u':' + b->text() + (b->isChecked() ? QStringLiteral("*") : QString());
        return testi;
    }
};

class DbFavourites : public vx_test::DbSchermataDati {
protected:
    finestra_di_prova finestra;

    // The three descriptions feed the expected captions: GESART with "Articoli" is read back as
    // "GESART - Articoli" on the bar and "gesart  -  articoli" in the menu.
    void SetUp() override
    {
        DbSchermataDati::SetUp();
        m->messaggi.finestra_principale = &finestra;
        programma(QStringLiteral("GESART"), QStringLiteral("Articoli"));
        programma(QStringLiteral("GESCLI"), QStringLiteral("Clienti"));
        programma(QStringLiteral("GESFRN"), QStringLiteral("Fornitori"));
    }
    // The session's pointer to the window is cleared while the window still exists, since
    // `finestra` is destroyed with the fixture. The menu is emptied before the base class tears
    // down, because it is reached through `m`.
    void TearDown() override
    {
        m->messaggi.finestra_principale = nullptr;
        m->pop_preferiti->Items()->Clear();
        DbSchermataDati::TearDown();
    }
    // A row of MARIO's list: a group with `descrizione`, else a program.
    void riga(int sequenza, const QString& descrizione, const QString& prg = QString(),
              const QString& utente = QStringLiteral("MARIO"))
    {
        // The sequence is stored exactly as given, so a test can start from uneven or negative
        // numbers and see what the rebuild makes of them.
        esegui_arc(QStringLiteral("insert into prf (utn_codice, sequenza, descrizione, prg_codice) values (:u, :s, :d, "
                                  ":p)"),
                   {utente, sequenza, descrizione, prg});
    }
    // "sequenza descrizione-or-program" of MARIO's rows in order.
    QStringList elenco(bool con_sequenza = false)
    {
        // The user is fixed, so rows written for ANNA or for another active user do not appear
        // here.
        auto q = db::query(m->arc,
                           QStringLiteral("select sequenza, descrizione, prg_codice from prf where "
                                          "utn_codice = 'MARIO' order by sequenza"));
        q->Open();
        QStringList righe;
        for (; !q->Eof(); q->Next()) {
            // The description decides the kind of row: if it is filled the row is a group and goes
            // in square brackets, otherwise the program code is taken. A row 200 with description
            // "g" gives "[g]", or "200 [g]" with the sequence.
            const QString voce = q->Fields(1)->AsString().isEmpty() ? q->Fields(2)->AsString()
                                                                    : u'[' + q->Fields(1)->AsString() + u']';
            righe << (con_sequenza ? q->Fields(0)->AsString() + u' ' + voce : voce);
        }
        return righe;
    }
    QStringList menu() const
    {
        QStringList voci;
        for (int i = 0; i < m->pop_preferiti->Items()->Count(); ++i)
            voci << m->pop_preferiti->Items()->Items(i)->Caption();
        return voci;
    }
    // The manager on the current list, shown as its caller shows it.
    vcl::form_ptr<TPREFERITI> gestione(const QString& programma_da_inserire = QString())
    {
        auto d = vcl::create_scoped_form<TPREFERITI>(nullptr);
        // The program has to be set before FormShow, the same state in which the form opened by
        // inserisci_preferito reaches its handler. Left empty, the manager opens with nothing to
        // insert.
        d->programma = programma_da_inserire;
        d->FormShow();
        return d;
    }
    void su_riga(TPREFERITI* d, const QString& descrizione, const QString& prg = QString())
    {
        // Both columns are compared, so a group is looked up with an empty program and a program
        // with an empty description. A failed assertion leaves only this helper: the calling test
        // goes on, already marked as failed.
        ASSERT_TRUE(d->prf_gruppo->Locate(QStringLiteral("descrizione;prg_codice"), QVariantList{descrizione, prg}));
    }
};

} // namespace

// MARIO's rows 5, 7 and 8 start with a program, so a PREFERITI group is put in front and the four
// rows are numbered by position in steps of 200. GESART, at 5, ends at 400 inside the new group.
TEST_F(DbFavourites, TheRebuildRenumbersAndLeadsWithAGroup)
{
    riga(5, QString(), QStringLiteral("GESART"));
    riga(7, QStringLiteral("anagrafiche"));
    riga(8, QString(), QStringLiteral("GESCLI"));
    riga(3, QStringLiteral("altro utente"), QString(), QStringLiteral("ANNA"));
    carica_preferiti(&finestra);
    EXPECT_EQ(elenco(true),
              (QStringList{QStringLiteral("200 [PREFERITI]"), QStringLiteral("400 GESART"),
                           QStringLiteral("600 [anagrafiche]"), QStringLiteral("800 GESCLI")}));
    EXPECT_EQ(finestra.gruppi(),
              (QStringList{QStringLiteral("gruppo1:PREFERITI|GESART - Articoli"),
                           QStringLiteral("gruppo2:anagrafiche|GESCLI - Clienti")}));
    // The menu lists programs alone, in list order and in lower case; the groups leave no entry in
    // it.
    EXPECT_EQ(menu(), (QStringList{QStringLiteral("gesart  -  articoli"), QStringLiteral("gescli  -  clienti")}));
    EXPECT_EQ(finestra.voci_preferiti.size(), 2u);
    // ANNA's row keeps its 3, which shows that the renumbering is limited to the active user.
    EXPECT_EQ(valore_arc(QStringLiteral("select sequenza from prf where utn_codice = 'ANNA'")), QStringLiteral("3"));

    // A second rebuild keeps the order and the numbers, and rebuilds the bar from scratch.
    carica_preferiti(&finestra);
    // The list now begins with a group, so no second PREFERITI is added, and 200 to 800 are
    // already the numbers that the positions give.
    EXPECT_EQ(elenco(true).join(u','), QStringLiteral("200 [PREFERITI],400 GESART,600 [anagrafiche],800 GESCLI"));
    // Two pages and two menu entries, not four: the earlier ones are removed before the new ones
    // are added.
    EXPECT_EQ(finestra.gruppi().size(), 2);
    EXPECT_EQ(menu().size(), 2);
}

TEST_F(DbFavourites, ProgramsBeforeTheFirstGroupAreOnlyInTheMenu)
{
    // A sequence below 0 is what sets this case apart. The added group enters at 0, so a program
    // at 5 would fall after it, while this one at -1 stays ahead and belongs to no group.
    riga(-1, QString(), QStringLiteral("GESFRN"));
    riga(1, QStringLiteral("anagrafiche"));
    riga(2, QString(), QStringLiteral("GESART"));
    // Led by a program: the group PREFERITI comes at 0, after the program.
    carica_preferiti(&finestra);
    EXPECT_EQ(elenco(),
              (QStringList{QStringLiteral("GESFRN"), QStringLiteral("[PREFERITI]"), QStringLiteral("[anagrafiche]"),
                           QStringLiteral("GESART")}));
    // PREFERITI is followed at once by another group, so its page has no buttons, and GESFRN is on
    // no page at all. The menu does not depend on groups and still lists it.
    EXPECT_EQ(
        finestra.gruppi(),
        (QStringList{QStringLiteral("gruppo1:PREFERITI"), QStringLiteral("gruppo2:anagrafiche|GESART - Articoli")}));
    EXPECT_EQ(menu(), (QStringList{QStringLiteral("gesfrn  -  fornitori"), QStringLiteral("gesart  -  articoli")}));
}

TEST_F(DbFavourites, ADuplicateProgramIsRefused)
{
    riga(200, QStringLiteral("g"));
    riga(400, QString(), QStringLiteral("GESART"));
    finestra.programma_da_aggiungere = QStringLiteral("GESART");
    // The answer is prepared before the call, because the message appears while
    // inserisci_preferito is running.
    driver->answer_message(vcl::mrOk, QStringLiteral("il programma è già presente nella lista dei preferiti"));
    inserisci_preferito(&finestra); // no manager: the driver would fail on it
    // The pending program is cleared after a refusal too, so it is not offered again at the next
    // call.
    EXPECT_TRUE(finestra.programma_da_aggiungere.isEmpty());
    EXPECT_EQ(elenco().size(), 2);
}

TEST_F(DbFavourites, OpenedWithAProgramOnAnEmptyListStoresItAndCloses)
{
    finestra.programma_da_aggiungere = QStringLiteral("GESCLI");
    bool chiusa_subito = false;
    // The handler takes the place of the user in front of the modal form. It runs inside
    // inserisci_preferito, so capturing the local flag by reference is valid, and its return value
    // is the modal result.
    driver->handle_form(QStringLiteral("PREFERITI"), [&](QWidget* w) {
        auto* d = qobject_cast<TPREFERITI*>(w);
        EXPECT_EQ(d->programma, QStringLiteral("GESCLI"));
        d->FormShow();
        // Read straight after FormShow, so the flag tells whether the form is already hidden at
        // that point, before any further action.
        chiusa_subito = !d->isVisible();
        return int(vcl::mrOk);
    });
    inserisci_preferito(&finestra);
    EXPECT_TRUE(chiusa_subito);
    // With no rows to start from, the group is created first at 200 and the program follows it at
    // 400, so the stored program has a group to belong to.
    EXPECT_EQ(elenco(true), (QStringList{QStringLiteral("200 [PREFERITI]"), QStringLiteral("400 GESCLI")}));
    EXPECT_TRUE(finestra.programma_da_aggiungere.isEmpty());
}

TEST_F(DbFavourites, AProgramCannotGoBeforeTheFirstRow)
{
    riga(200, QStringLiteral("g"));
    riga(400, QString(), QStringLiteral("GESART"));
    auto d = gestione(QStringLiteral("GESCLI"));
    EXPECT_FALSE(d->v_sposta_su->isEnabled()); // only the insertion is possible
    // The cursor goes on the group "g", the first row. A program inserted before it would have no
    // group above, which is why the command is refused and the list stays at two rows.
    d->prf_gruppo->First();
    driver->answer_message(vcl::mrOk, QStringLiteral("non è consentito inserire il programma in questa posizione"));
    d->v_programma_primaClick(d->v_programma_prima);
    EXPECT_EQ(elenco().size(), 2);

    // Before GESART the insertion is accepted, since the group comes earlier: GESCLI lands between
    // the two. The refusal above did not use up the program waiting to be inserted.
    su_riga(d.get(), QString(), QStringLiteral("GESART"));
    d->v_programma_primaClick(d->v_programma_prima);
    EXPECT_EQ(elenco(), (QStringList{QStringLiteral("[g]"), QStringLiteral("GESCLI"), QStringLiteral("GESART")}));
}

TEST_F(DbFavourites, GroupsMoveWithTheirProgramsAsOneBlock)
{
    // One move and its result. In `direzione` "+" is up and "-" is down; `nome` is printed when a
    // check fails, to tell the cases apart.
    struct caso {
        const char* nome;
        QStringList righe; // "[gruppo]" or a program, in order
        const char* gruppo;
        const char* direzione;
        QStringList attese;
    };
    const QString g1 = QStringLiteral("[g1]"), g2 = QStringLiteral("[g2]"), g3 = QStringLiteral("[g3]");
    const QString a = QStringLiteral("GESART"), c = QStringLiteral("GESCLI"), f = QStringLiteral("GESFRN");
    // A block is a group with the programs up to the next group, and a move swaps two adjacent
    // blocks whole. In "down past programs" g1 with GESART passes g2 with both its programs and
    // stops before g3. The first group going up and the last going down leave the order as it was.
    const caso casi[] = {
        {"first up", {g1, a, g2, c}, "g1", "+", {g1, a, g2, c}},
        {"last down", {g1, a, g2, c}, "g2", "-", {g1, a, g2, c}},
        {"down past programs", {g1, a, g2, c, f, g3}, "g1", "-", {g2, c, f, g1, a, g3}},
        {"up past programs", {g1, a, c, g2, f, g3}, "g2", "+", {g2, f, g1, a, c, g3}},
        {"down past an empty group", {g1, a, g2, g3, f}, "g1", "-", {g2, g1, a, g3, f}},
        {"up past an empty group", {g1, a, g2, g3, f}, "g3", "+", {g1, a, g3, f, g2}},
        {"the first up past an empty group", {g1, g2, a, g3}, "g2", "+", {g2, a, g1, g3}},
    };
    for (const caso& k : casi) {
        // Each case starts from an empty table, otherwise the rows of the previous one would mix
        // with its own.
        esegui_arc(QStringLiteral("delete from prf"));
        int s = 0;
        for (const QString& r : k.righe) {
            s += 200;
            // The brackets are only notation of the table and are stripped before storing: "[g1]"
            // has 4 characters, so mid(1, 2) gives "g1".
            if (r.startsWith(u'['))
                riga(s, r.mid(1, r.size() - 2));
            else
                riga(s, QString(), r);
        }
        // The manager is created after the rows are written, and anew for each case, so that it
        // reads the list of this case.
        auto d = gestione();
        su_riga(d.get(), QLatin1String(k.gruppo));
        if (QLatin1String(k.direzione) == QLatin1String("+"))
            d->v_sposta_suClick(d->v_sposta_su);
        else
            d->v_sposta_giuClick(d->v_sposta_giu);
        EXPECT_EQ(elenco(), k.attese) << k.nome;
        // The cursor must still be on the moved group, so that a further click would move the same
        // block again.
        EXPECT_EQ(d->prf_gruppo->FieldByName(QStringLiteral("descrizione"))->AsString(), QLatin1String(k.gruppo))
            << k.nome;
    }
}

TEST_F(DbFavourites, TheGroupMoveBindsTheUserCode)
{
    m->sessione.utente_attivo = QStringLiteral("O'B\\");
    riga(200, QStringLiteral("g1"), QString(), m->sessione.utente_attivo);
    riga(400, QStringLiteral("g2"), QString(), m->sessione.utente_attivo);
    auto d = gestione();
    su_riga(d.get(), QStringLiteral("g1"));
    d->v_sposta_giuClick(d->v_sposta_giu);
    // The query returns the rows in order and the check looks at the first: g2 on top means that
    // the move was written for this user.
    EXPECT_EQ(valore_arc(QStringLiteral("select descrizione from prf where utn_codice = :u order by sequenza"),
                         {m->sessione.utente_attivo}),
              QStringLiteral("g2"));
}

TEST_F(DbFavourites, ProgramsMoveWithinAndAcrossGroups)
{
    riga(200, QStringLiteral("g1"));
    riga(400, QString(), QStringLiteral("GESART"));
    riga(600, QString(), QStringLiteral("GESCLI"));
    riga(800, QStringLiteral("g2"));
    riga(1000, QString(), QStringLiteral("GESFRN"));
    auto d = gestione();
    su_riga(d.get(), QString(), QStringLiteral("GESART"));
    // Within the group the program just changes place with its neighbour GESCLI.
    d->v_sposta_giuClick(d->v_sposta_giu);
    EXPECT_EQ(elenco().join(u','), QStringLiteral("[g1],GESCLI,GESART,[g2],GESFRN"));
    // No new lookup is needed: the cursor has followed GESART. The next row down is the header of
    // g2, so passing it changes the program's group without changing the order of the programs.
    d->v_sposta_giuClick(d->v_sposta_giu); // into the next group, as its first program
    EXPECT_EQ(elenco().join(u','), QStringLiteral("[g1],GESCLI,[g2],GESART,GESFRN"));
    su_riga(d.get(), QString(), QStringLiteral("GESART"));
    d->v_sposta_suClick(d->v_sposta_su); // back as the last of the group above
    EXPECT_EQ(elenco().join(u','), QStringLiteral("[g1],GESCLI,GESART,[g2],GESFRN"));
}

namespace {

class DbOpenProgramsBar : public DbFavourites {
protected:
    // Owns the screens given to the bar. The pointers handed out stay valid when the vector grows,
    // because only the unique_ptr moves. As a member of the derived fixture it is destroyed before
    // `finestra`.
    std::vector<std::unique_ptr<QWidget>> schermate;
    QWidget* schermata(int i)
    {
        schermate.push_back(std::make_unique<QWidget>());
        // The mixed-case name matters: the tests look a screen up as "SCHERMATA3" or "schermata0",
        // and its button is named in lower case.
        schermate.back()->setObjectName(QStringLiteral("Schermata") + QString::number(i));
        return schermate.back().get();
    }
};

} // namespace

TEST_F(DbOpenProgramsBar, TwentyOneScreensFillTheBarAndAClosedOneFreesItsSlot)
{
    // Screens 0 to 20 take the 21 slots, and the one numbered 21 finds none free.
    for (int i = 0; i < 22; ++i)
        aggiungi_programma_aperto(&finestra, QStringLiteral("PRG") + QString::number(i), QStringLiteral("d"),
                                  schermata(i));
    QStringList pulsanti = finestra.pulsanti();
    ASSERT_EQ(pulsanti.size(), 21);
    EXPECT_FALSE(pulsanti.join(QString()).contains(u'*')); // the 22nd: no button, every light yellow
    EXPECT_EQ(pulsanti.last(), QStringLiteral("20:prg20"));
    EXPECT_EQ(finestra.pulsanti_programmi_aperti[3]->objectName(), QStringLiteral("btn_schermata3"));

    // The screen is found by its object name without regard to case, and the button and form
    // arrays are cleared together at the same index.
    rimuovi_programma_aperto(&finestra, QStringLiteral("SCHERMATA3"));
    EXPECT_EQ(finestra.pulsanti_programmi_aperti[3], nullptr);
    EXPECT_EQ(finestra.form_programmi_aperti[3], nullptr);
    // The new screen takes the freed slot 3 instead of being refused, and its button is the
    // pressed one. With all slots full again, position 3 in the list is slot 3.
    aggiungi_programma_aperto(&finestra, QStringLiteral("NUOVO"), QStringLiteral("d"), schermata(30));
    EXPECT_EQ(finestra.pulsanti().at(3), QStringLiteral("3:nuovo*"));
    EXPECT_EQ(finestra.form_programmi_aperti[3], schermate.back().get());
}

TEST_F(DbOpenProgramsBar, TheLightsFollowActivation)
{
    // Each screen added takes the light from the one before, so after three only the last is
    // pressed.
    for (int i = 0; i < 3; ++i)
        aggiungi_programma_aperto(&finestra, QStringLiteral("P") + QString::number(i), QString(), schermata(i));
    EXPECT_EQ(finestra.pulsanti(),
              (QStringList{QStringLiteral("0:p0"), QStringLiteral("1:p1"), QStringLiteral("2:p2*")}));
    attiva_programma_aperto(&finestra, QStringLiteral("schermata0"), false);
    EXPECT_EQ(finestra.pulsanti(),
              (QStringList{QStringLiteral("0:p0*"), QStringLiteral("1:p1"), QStringLiteral("2:p2")}));
    // A real click on the button, not a call to the function, so the handler connected to it is
    // checked too.
    finestra.pulsanti_programmi_aperti[1]->click();
    EXPECT_EQ(finestra.pulsanti(),
              (QStringList{QStringLiteral("0:p0"), QStringLiteral("1:p1*"), QStringLiteral("2:p2")}));
    EXPECT_TRUE(schermate[1]->isVisible()); // brought forward
    rimuovi_programma_aperto(&finestra, QStringLiteral("schermata1"));
    // Removing the active screen presses no other button, and P2 stays in slot 2: the remaining
    // ones do not shift down.
    EXPECT_EQ(finestra.pulsanti(), (QStringList{QStringLiteral("0:p0"), QStringLiteral("2:p2")}));
}

TEST_F(DbOpenProgramsBar, DataScreensJoinTheBarUnlessShownModally)
{
    {
        auto f = crea();
        f->Show();
        EXPECT_EQ(finestra.pulsanti(), QStringList{QStringLiteral("0:anaequ*")});
        f->hide();
    }
    EXPECT_TRUE(finestra.pulsanti().isEmpty()); // destroyed: the button is gone

    // This form is still alive at the last check, so the empty bar cannot come from its
    // destruction: shown modally, it left no button.
    auto modale = crea();
    driver->handle_form(QStringLiteral("ANAEQU"), [](QWidget* w) {
        qobject_cast<TANAEQU*>(w)->FormShow();
        return int(vcl::mrOk);
    });
    modale->ShowModal();
    EXPECT_TRUE(finestra.pulsanti().isEmpty());
}
