// Saved parameter sets: the text a form's controls make and what it puts
// back, the sets a user sees, deletes and replaces, and the values the text
// cannot hold, refused when stored.
#include "ZZPARSEL.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ErrorOf.h"
#include "QVASSPARSEL.h"
#include "QVIMPPARSEL.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "elaborazioni_di_prova.h"
#include "query_vx.h"

namespace {

using vx_test::DbElabora;

// These tests run TPARSEL against the archive database of DbElabora. Rows are either planted with
// scrivi_set or stored by memorizza through the naming dialog; assegna restores them through the
// chooser, and sets() reads the table back for comparison. Both dialog helpers prepare their
// answer first and call TPARSEL afterwards, because the dialog opens inside that call. The rows
// stored here belong to MARIO, the session's active user, under the program name PARPROVA.
class DbParametriSalvati : public DbElabora {
protected:
    vcl::form_ptr<TPARPROVA> crea_parametri() { return vcl::create_scoped_form<TPARPROVA>(nullptr); }

    // Inserts the row directly, so none of the checks made at store apply. That lets a test plant
    // texts the store would not write, and sets of other users. The default program is the one
    // memorizza and assegna pass; another value files the set under a different program.
    void scrivi_set(const QString& utente, const QString& codice, const QString& privato, const QString& testo,
                    const QString& programma = QStringLiteral("PARPROVA"))
    {
        esegui_arc(QStringLiteral("insert into parsel (utn_codice, prg_codice, codice, privato, campi_valori) "
                                  "values (:u, :p, :c, :v, :t)"),
                   {utente, programma, codice, privato, testo});
    }
    // Gives one string per row, owner|name|private|text, in id order. concat_ws skips null
    // arguments, so a null column would shorten the string instead of leaving an empty field. The
    // program code is not part of it.
    QStringList sets()
    {
        auto q = db::query(m->arc,
                           QStringLiteral("select concat_ws('|', utn_codice, codice, privato, "
                                          "campi_valori) from parsel order by id"));
        q->Open();
        QStringList righe;
        for (; !q->Eof(); q->Next())
            righe << q->Fields(0)->AsString();
        return righe;
    }
    // Stores the form's values under `codice` through the naming dialog;
    // `privato` ticks its box; `sostituisci` answers its question whether to
    // replace an own set of that name (0: no question expected).
    void memorizza(vcl::TForm* f, const QString& codice, bool privato = true, int sostituisci = 0)
    {
        rispondi_dialogo(QStringLiteral("TIMPPARSEL"), [codice, privato](QWidget* w) {
            auto* d = static_cast<TIMPPARSEL*>(w);
            d->v_codice->set_Text(codice);
            d->v_privato->set_Checked(privato);
            d->v_conferma->click();
        });
        // Prepared before the call as well, since the question comes up while TPARSEL is still
        // storing.
        if (sostituisci != 0)
            driver->answer_message(sostituisci, QStringLiteral("la parametrizzazione è già stata definita"));
        TPARSEL().memorizza(m->sessione.utente_attivo, QStringLiteral("PARPROVA"), f);
    }
    // Restores through the chooser, whose rows (owner|name) are returned;
    // `scelta` is the name chosen (empty: Esc).
    QStringList assegna(vcl::TForm* f, const QString& scelta)
    {
        QStringList righe;
        // Capturing righe by reference is sound because the handler runs inside the assegna call
        // below, while this frame still exists.
        rispondi_dialogo(QStringLiteral("TASSPARSEL"), [&righe, scelta](QWidget* w) {
            auto* d = static_cast<TASSPARSEL*>(w);
            for (d->query->First(); !d->query->Eof(); d->query->Next())
                righe << d->query->FieldByName(QStringLiteral("utn_codice"))->AsString() + u'|' +
                        d->query->FieldByName(QStringLiteral("codice"))->AsString();
            // The loop above left the query past its last row, so Locate has to put it on the
            // chosen one before the confirm button is clicked. A name that is not listed closes
            // the dialog just like an empty choice, and the form then keeps its values.
            if (scelta.isEmpty() || !d->query->Locate(QStringLiteral("codice"), scelta, {})) {
                d->Close();
                return;
            }
            d->v_conferma->click();
        });
        TPARSEL().assegna(m->sessione.utente_attivo, QStringLiteral("PARPROVA"), f);
        return righe;
    }
};

// An entry is name=value followed by ";". The combo box writes its items first, with a line break
// after each, then "|" and the selected text: index 1 gives "escluso da" after the three items.
TEST_F(DbParametriSalvati, TheTextHoldsTheOwnControlsInCreationOrder)
{
    auto f = crea_parametri();
    f->v_modo->set_ItemIndex(1);
    f->v_testo->set_Text(QStringLiteral("abc"));
    f->v_data->set_Date(QDate(2024, 3, 15));
    f->v_numero->set_Value(12.5);
    f->v_spunta->set_Checked(true);
    f->v_in_gruppo->set_Text(QStringLiteral("g"));
    f->v_in_pagina->set_Text(QStringLiteral("p"));
    f->v_in_pannello->set_Text(QStringLiteral("x"));
    // Given a text on purpose: the expected string has no v_dati entry, so this control must be
    // left out even when it is filled.
    f->v_dati->setText(QStringLiteral("non scritto"));
    QString rifiuto;
    // Date and number are compared with what the controls themselves display, so this check holds
    // whatever their format is.
    EXPECT_EQ(testo_parametri(f.get(), rifiuto),
              QStringLiteral("v_modo=incluso in\r\nescluso da\r\nin elenco\r\n|escluso da;v_testo=abc;v_data=") +
                  f->v_data->Text() + QStringLiteral(";v_numero=") + f->v_numero->Text() +
                  QStringLiteral(";v_spunta=si;v_in_gruppo=g;v_in_pagina=p;v_in_pannello=x;"));
    EXPECT_TRUE(rifiuto.isEmpty());
    // Fixes the date format separately, day first, which is also the form the restore test below
    // feeds in.
    EXPECT_EQ(f->v_data->Text(), QStringLiteral("15/03/2024"));
}

TEST_F(DbParametriSalvati, ASetRoundTripsThroughTheTableIntoAnotherInstance)
{
    auto f = crea_parametri();
    f->v_modo->set_ItemIndex(2);
    // The value contains the character that separates name and value. "v_testo=a=b;" must be split
    // at the first "=", giving the name v_testo and the value a=b.
    f->v_testo->set_Text(QStringLiteral("a=b"));
    f->v_data->set_Date(QDate(2023, 12, 31));
    f->v_numero->set_Value(1234.5);
    f->v_spunta->set_Checked(true);
    f->v_in_gruppo->set_Text(QStringLiteral("nel gruppo"));
    f->v_in_pagina->set_Text(QStringLiteral("nella pagina"));
    memorizza(f.get(), QStringLiteral("fine anno"));
    ASSERT_EQ(sets().size(), 1);
    EXPECT_TRUE(sets().first().startsWith(QStringLiteral("MARIO|fine anno|si|v_modo=")));

    auto g = crea_parametri();
    // A different item list makes sure that the equality checked below can come only from the
    // saved text.
    g->v_modo->set_Items({QStringLiteral("altro")});
    EXPECT_EQ(assegna(g.get(), QStringLiteral("fine anno")), QStringList{QStringLiteral("MARIO|fine anno")});
    EXPECT_EQ(g->v_modo->Items(), f->v_modo->Items()) << "the items come back with the set";
    EXPECT_EQ(g->v_modo->Text(), QStringLiteral("in elenco"));
    // cambi_modo holds one entry for each run of the event, namely its sender. Exactly one null
    // entry also means that replacing the items, here and during the restore, did not add a run of
    // its own.
    EXPECT_EQ(g->cambi_modo, QList<QObject*>{nullptr}) << "the change event runs once, without a sender";
    EXPECT_EQ(g->v_testo->Text(), QStringLiteral("a=b"));
    EXPECT_EQ(g->v_data->Date(), QDate(2023, 12, 31));
    EXPECT_DOUBLE_EQ(g->v_numero->Value(), 1234.5);
    EXPECT_TRUE(g->v_spunta->Checked());
    EXPECT_EQ(g->v_in_gruppo->Text(), QStringLiteral("nel gruppo"));
    EXPECT_EQ(g->v_in_pagina->Text(), QStringLiteral("nella pagina"));
}

// The texts are planted in the table and restored through the chooser, so they may take forms that
// the store does not produce. The verification then looks at the form after the restore.
TEST_F(DbParametriSalvati, RestoringATextWrittenDirectly)
{
    struct caso {
        const char* testo;
        std::function<void(TPARPROVA*)> verifica;
    };
    // Differs from the dates in the cases, so a rejected date can be recognised by this one still
    // being there.
    const QDate data_iniziale(2020, 1, 1);
    // An entry that cannot be applied leaves its control as it was: 31/02/2024 is no date and
    // keeps 01/01/2020, and "abc" keeps the number 7. In "1.234,5" the dot groups thousands and
    // the comma marks decimals, giving 1234.5. Names match without regard to case or surrounding
    // blanks. An unknown name, or a piece without "=" such as the "b" in "v_testo=a;b;", is passed
    // over.
    const caso casi[] = {
        {"v_modo=A\r\nB\r\n|B;",
         [](TPARPROVA* f) {
             // What precedes "|" replaces the item list and what follows is the value to select,
             // here B, the second item and so index 1.
             EXPECT_EQ(f->v_modo->Items(), (QStringList{"A", "B"}));
             EXPECT_EQ(f->v_modo->ItemIndex(), 1);
             EXPECT_EQ(f->cambi_modo.size(), 1);
         }},
        {"v_modo=A\r\n|Z;",
         [](TPARPROVA* f) {
             EXPECT_EQ(f->v_modo->Items(), QStringList{"A"});
             EXPECT_EQ(f->v_modo->ItemIndex(), -1) << "a value not among the items selects none";
         }},
        {"v_modo=escluso da;",
         [](TPARPROVA* f) {
             EXPECT_EQ(f->v_modo->Items().size(), 3) << "without \"|\" the items stay";
             EXPECT_EQ(f->v_modo->Text(), QStringLiteral("escluso da"));
         }},
        {"v_spunta=si;", [](TPARPROVA* f) { EXPECT_TRUE(f->v_spunta->Checked()); }},
        {"v_spunta=SI;", [](TPARPROVA* f) { EXPECT_FALSE(f->v_spunta->Checked()); }},
        {"v_spunta=no;", [](TPARPROVA* f) { EXPECT_FALSE(f->v_spunta->Checked()); }},
        {"v_data=31/02/2024;", [data_iniziale](TPARPROVA* f) { EXPECT_EQ(f->v_data->Date(), data_iniziale); }},
        {"v_data=29/02/2024;", [](TPARPROVA* f) { EXPECT_EQ(f->v_data->Date(), QDate(2024, 2, 29)); }},
        {"v_numero=abc;", [](TPARPROVA* f) { EXPECT_DOUBLE_EQ(f->v_numero->Value(), 7); }},
        {"v_numero=1.234,5;", [](TPARPROVA* f) { EXPECT_DOUBLE_EQ(f->v_numero->Value(), 1234.5); }},
        {"v_sparito=1;v_testo=ok;", [](TPARPROVA* f) { EXPECT_EQ(f->v_testo->Text(), QStringLiteral("ok")); }},
        {"v_testo=a;b;", [](TPARPROVA* f) { EXPECT_EQ(f->v_testo->Text(), QStringLiteral("a")); }},
        {"  V_TESTO =  val  ;", [](TPARPROVA* f) { EXPECT_EQ(f->v_testo->Text(), QStringLiteral("val")); }},
        {"v_in_pannello=x;v_in_gruppo=g;v_in_pagina=p;",
         [](TPARPROVA* f) {
             EXPECT_EQ(f->v_in_pannello->Text(), QStringLiteral("iniziale")) << "plain panels are not searched";
             EXPECT_EQ(f->v_in_gruppo->Text(), QStringLiteral("g"));
             EXPECT_EQ(f->v_in_pagina->Text(), QStringLiteral("p"));
         }},
        {"v_dati=scritto;", [](TPARPROVA* f) { EXPECT_EQ(f->v_dati->text(), QString()); }},
        {"", [](TPARPROVA* f) { EXPECT_EQ(f->v_testo->Text(), QStringLiteral("iniziale")); }},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.testo);
        // The cases share one table and reuse the name "diretto", so the previous row has to go
        // before the next is planted.
        esegui_arc(QStringLiteral("delete from parsel"));
        scrivi_set(QStringLiteral("MARIO"), QStringLiteral("diretto"), QStringLiteral("si"), QLatin1String(c.testo));
        auto f = crea_parametri();
        f->v_testo->set_Text(QStringLiteral("iniziale"));
        // The last test case for containers names this control in its text; finding "iniziale"
        // afterwards shows that the entry did not reach it.
        f->v_in_pannello->set_Text(QStringLiteral("iniziale"));
        f->v_data->set_Date(data_iniziale);
        f->v_numero->set_Value(7);
        f->v_spunta->set_Checked(true);
        // Starts the box in the state opposite to the expected one, so that a restore which does
        // nothing fails. For "v_spunta=si;" it starts unticked and must end ticked; for "SI" and
        // "no" it starts ticked and must end unticked.
        if (QByteArray(c.testo).startsWith("v_spunta"))
            f->v_spunta->set_Checked(QByteArray(c.testo) != "v_spunta=si;");
        assegna(f.get(), QStringLiteral("diretto"));
        c.verifica(f.get());
    }
}

// ";" ends an entry and "|" ends the item list, so a value holding them would be read back
// differently: the item "a|b" would return as the item "a" with "b" selected.
TEST_F(DbParametriSalvati, AValueTheTextCannotHoldIsRefusedAtStoreNamingItsControl)
{
    struct caso {
        std::function<void(TPARPROVA*)> imposta;
        const char* controllo;
    };
    const caso casi[] = {
        {[](TPARPROVA* f) { f->v_testo->set_Text(QStringLiteral("a;b")); }, "v_testo"},
        {[](TPARPROVA* f) { f->v_in_pagina->set_Text(QStringLiteral(";")); }, "v_in_pagina"},
        {[](TPARPROVA* f) { f->v_modo->set_Items({QStringLiteral("a|b")}); }, "v_modo"},
        {[](TPARPROVA* f) { f->v_modo->set_Items({QStringLiteral("a;b")}); }, "v_modo"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.controllo);
        auto f = crea_parametri();
        c.imposta(f.get());
        // The message must contain the control's name. No answer for the naming dialog is
        // prepared, which is why TPARSEL is called directly instead of through the fixture's
        // memorizza: the refusal is expected before a name is asked for.
        driver->answer_message(vcl::mrOk, QLatin1String(c.controllo));
        TPARSEL().memorizza(m->sessione.utente_attivo, QStringLiteral("PARPROVA"), f.get());
        // Since nothing is stored, the cases need no cleanup between them.
        EXPECT_TRUE(sets().isEmpty());
    }
}

TEST_F(DbParametriSalvati, AnEmptyNameOrEscStoresNothing)
{
    auto f = crea_parametri();
    // Here the dialog is confirmed with the name left empty; the second attempt does the reverse,
    // typing a name and leaving with Escape. The single check at the end covers both.
    memorizza(f.get(), QString());
    rispondi_dialogo(QStringLiteral("TIMPPARSEL"), [](QWidget* w) {
        auto* d = static_cast<TIMPPARSEL*>(w);
        d->v_codice->set_Text(QStringLiteral("scritto"));
        d->v_codice->setFocus();
        QTest::keyClick(d->v_codice, Qt::Key_Escape);
    });
    TPARSEL().memorizza(m->sessione.utente_attivo, QStringLiteral("PARPROVA"), f.get());
    EXPECT_TRUE(sets().isEmpty());
}

// Each row carries a different v_testo, so the restored value tells which set was taken.
TEST_F(DbParametriSalvati, AUserSeesHisOwnSetsAndThePublicSetsOfOthers)
{
    scrivi_set(QStringLiteral("MARIO"), QStringLiteral("mio"), QStringLiteral("si"), QStringLiteral("v_testo=1;"));
    scrivi_set(QStringLiteral("ANNA"), QStringLiteral("segreto"), QStringLiteral("si"), QStringLiteral("v_testo=2;"));
    scrivi_set(QStringLiteral("ANNA"), QStringLiteral("comune"), QStringLiteral("no"), QStringLiteral("v_testo=3;"));
    scrivi_set(QStringLiteral("MARIO"), QStringLiteral("altrove"), QStringLiteral("si"), QStringLiteral("v_testo=4;"),
               QStringLiteral("ALTRO"));
    auto f = crea_parametri();
    // "segreto" is missing because it is another user's private set, and "altrove" because it
    // belongs to another program. The order is not that of insertion: ANNA's row comes first
    // although MARIO's was written earlier.
    EXPECT_EQ(assegna(f.get(), QStringLiteral("comune")),
              (QStringList{QStringLiteral("ANNA|comune"), QStringLiteral("MARIO|mio")}));
    EXPECT_EQ(f->v_testo->Text(), QStringLiteral("3")) << "a public set of another user is restored";
}

TEST_F(DbParametriSalvati, OnlyTheOwnerASupervisorOrAMaintainerDeletesASet)
{
    struct caso {
        const char* proprietario;
        bool supervisore;
        bool manutentore;
        bool cancellato;
    };
    // The active user is MARIO. For ANNA's set either role is enough by itself, and with neither
    // the deletion is refused; for his own set no role is needed.
    for (const caso& c : {caso{"ANNA", false, false, false}, caso{"ANNA", true, false, true},
                          caso{"ANNA", false, true, true}, caso{"MARIO", false, false, true}}) {
        SCOPED_TRACE(std::string(c.proprietario) + (c.supervisore ? " supervisor" : "") +
                     (c.manutentore ? " maintainer" : ""));
        esegui_arc(QStringLiteral("delete from parsel"));
        // The set is public so that MARIO finds it in the chooser even when ANNA owns it.
        scrivi_set(QLatin1String(c.proprietario), QStringLiteral("comune"), QStringLiteral("no"),
                   QStringLiteral("v_testo=3;"));
        // The supervisor role is a field of the session, while the maintainer role is written to
        // utn. Both must be in place before the chooser opens.
        m->sessione.utente_supervisore = c.supervisore;
        imposta(QStringLiteral("utn"), {QStringLiteral("manutentore")}, {c.manutentore ? "si" : "no"});
        rispondi_dialogo(QStringLiteral("TASSPARSEL"), [](QWidget* w) {
            auto* d = static_cast<TASSPARSEL*>(w);
            // The button is enabled even for a user who may not delete; the refusal comes as a
            // message after the click.
            EXPECT_TRUE(d->v_cancella->isEnabled());
            d->v_cancella->click();
            d->Close();
        });
        if (c.cancellato)
            driver->answer_message(vcl::mrYes, QStringLiteral("conferma cancellazione"));
        else
            driver->answer_message(vcl::mrOk, QStringLiteral("solo il proprietario"));
        auto f = crea_parametri();
        TPARSEL().assegna(m->sessione.utente_attivo, QStringLiteral("PARPROVA"), f.get());
        EXPECT_EQ(sets().isEmpty(), c.cancellato);
    }
}

// The rows are compared whole, so a change of text or privacy in the old set would show as well as
// its loss.
TEST_F(DbParametriSalvati, ReplacingAnOwnSetAsksAndKeepsTheOldOneUnlessTheNewOneIsStored)
{
    auto f = crea_parametri();
    f->v_testo->set_Text(QStringLiteral("vecchio"));
    memorizza(f.get(), QStringLiteral("serie"));
    const QStringList vecchio = sets();
    ASSERT_EQ(vecchio.size(), 1);

    f->v_testo->set_Text(QStringLiteral("nuovo"));
    memorizza(f.get(), QStringLiteral("serie"), true, vcl::mrNo);
    EXPECT_EQ(sets(), vecchio) << "No keeps the old set and stores nothing";

    // The trigger rejects insertions but not deletions. If the old row is removed before the new
    // one is written, the failed insert must undo that removal too, so both steps have to share
    // one transaction. Both %1 marks receive the archive's name.
    admin().exec(QStringLiteral("create trigger `%1`.parsel_rifiuta before insert on `%1`.parsel for each row "
                                "signal sqlstate '45000' set message_text = 'inserimento rifiutato'")
                     .arg(names().arc));
    EXPECT_NE(vx_test::error_of([&] {
                  memorizza(f.get(), QStringLiteral("serie"), true, vcl::mrYes);
              }).indexOf(QStringLiteral("rifiutato")),
              -1);
    EXPECT_EQ(sets(), vecchio) << "an insert that fails keeps the old set";
    // After the failure the connection must not be left inside an open transaction, or the next
    // store would run within it.
    EXPECT_FALSE(m->arc->InTransaction());

    // The trigger has to go first, otherwise the final replacement would be rejected as well.
    admin().exec(QStringLiteral("drop trigger `%1`.parsel_rifiuta").arg(names().arc));
    // Stored as not private this time, so the "no" in the row proves that the privacy flag is
    // replaced along with the text.
    memorizza(f.get(), QStringLiteral("serie"), false, vcl::mrYes);
    const QStringList nuovo = sets();
    ASSERT_EQ(nuovo.size(), 1);
    EXPECT_TRUE(nuovo.first().startsWith(QStringLiteral("MARIO|serie|no|")));
    EXPECT_NE(nuovo.first().indexOf(QStringLiteral("v_testo=nuovo;")), -1);
}

TEST_F(DbParametriSalvati, APrintFormAddsItsModelAndTheFirstOutputButtonDown)
{
    auto f = vcl::create_scoped_form<TSTAPROVA>(nullptr);
    f->v_testo->set_Text(QStringLiteral("t"));
    f->v_modello->set_ItemIndex(1);
    // Two output buttons are down at once, yet the text names one, "stampa". The selected model
    // appears twice: as the value of the v_modello entry and again in parsel_modello_stampa.
    f->v_stampa->set_Down(true);
    f->v_file->set_Down(true);
    QString rifiuto;
    EXPECT_EQ(testo_parametri(f.get(), rifiuto),
              QStringLiteral("v_testo=t;v_modello=STANDARD.RTM\r\nRIDOTTO.RTM\r\nESTESO.RTM\r\n|RIDOTTO.RTM;"
                             "parsel_modello_stampa=RIDOTTO.RTM;parsel_tipo_stampa=stampa;"));
    auto batch = crea_parametri();
    EXPECT_EQ(testo_parametri(batch.get(), rifiuto).indexOf(QStringLiteral("parsel_")), -1)
        << "a batch form stores only its controls";

    struct caso {
        const char* testo;
        int modello;
        bool visualizza, stampa, file;
    };
    // ESTESO.RTM is the third item, index 2. A model that is not in the list leaves index 0, the
    // same result as a text that names no model. "video" presses v_visualizza, and an unknown
    // output type leaves the three buttons up.
    for (const caso& c :
         {caso{"parsel_modello_stampa=ESTESO.RTM;parsel_tipo_stampa=file;v_testo=x;", 2, false, false, true},
          caso{"parsel_modello_stampa=MANCANTE.RTM;parsel_tipo_stampa=video;", 0, true, false, false},
          caso{"parsel_tipo_stampa=altro;", 0, false, false, false}}) {
        SCOPED_TRACE(c.testo);
        // A new form per case keeps a button pressed by one case from showing up in the next.
        auto g = vcl::create_scoped_form<TSTAPROVA>(nullptr);
        // Works on the form alone, with no dialog and no table row involved.
        assegna_testo_parametri(g.get(), QLatin1String(c.testo));
        EXPECT_EQ(g->v_modello->ItemIndex(), c.modello);
        EXPECT_EQ(g->v_visualizza->Down(), c.visualizza);
        EXPECT_EQ(g->v_stampa->Down(), c.stampa);
        EXPECT_EQ(g->v_file->Down(), c.file);
    }
}

} // namespace
