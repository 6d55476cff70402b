// The selection forms as a user drives them: every group of every member
// over one table, then the particular rules of the members.
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "Exception.h"
#include "ModalResult.h"
#include "QVASSPARSEL.h"
#include "QVSELART.h"
#include "QVSELCEN.h"
#include "QVSELCLI.h"
#include "QVSELCSP.h"
#include "QVSELDIP.h"
#include "QVSELFRN.h"
#include "QVSELGEN.h"
#include "QVSELIND.h"
#include "QVSELMTR.h"
#include "QVSELNOM.h"
#include "QVSELNOMART.h"
#include "QVSELOPT.h"
#include "QVSELTAG.h"
#include "QVSELTAGCA.h"
#include "QVSELTBA.h"
#include "QVSELTCC.h"
#include "QVSELTCN.h"
#include "QVSELTCO.h"
#include "QVSELTDA.h"
#include "QVSELTDO.h"
#include "QVSELTGM.h"
#include "QVSELTMA.h"
#include "QVSELTMO.h"
#include "QVSELTOP.h"
#include "QVSELTPA.h"
#include "QVSELTTS.h"
#include "QVSELTVC.h"
#include "QVSELVUO.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "ZZPARSEL.h"
#include "selezioni_di_prova.h"

namespace {

using vx_test::DbSelezioni;

// The upper end that the forms write into an empty to edit: z(4) is "zzzz", and z(0) is an empty
// string.
QString z(int n) { return QString(n, u'z'); }

// A member whose field checks can be switched off, as they are while the
// form closes.
template <class T> class senza_controllo : public T {
public:
    using T::T;
    // These two public methods let a test reach the inherited flag from outside. The explicit
    // this-> is required because the base depends on the template parameter.
    void spegni_controllo() { this->controllo = false; }
    void accendi_controllo() { this->controllo = true; }
};

// One group as the forms' descriptions give it.
struct caso_gruppo {
    // The stem of the control names: "art_codice" stands for v_da_art_codice, v_a_art_codice,
    // v_selezione_art_codice and v_art_codice_lista.
    QString campo;
    // The MaxLength expected on both the from and the to edit.
    int larghezza;
    // How many z an empty to edit receives when it is left. This is independent of the width:
    // art_codice accepts 50 characters but is completed with 20 z.
    int z_vuoto;
    // How many z the to edit receives when a list mode is chosen, which can differ from z_vuoto: 8
    // against 20 for art_codice.
    int z_elenco; // 0: a text group, no list
};

// One row of the table that OgniGruppoDiOgniMembro walks. The two functions hide the concrete form
// type, so members of different classes fit in one vector.
struct caso_membro {
    const char* classe;
    std::function<vcl::form_ptr<tselezione>()> crea;
    // Switches the field checks of a form on or off. It must be given a form made by the crea of
    // the same row, because the cast inside relies on that exact type.
    std::function<void(tselezione*, bool)> controllo;
    bool ingresso_trim; // entering the to edit tests it trimmed
    bool sempre;        // completions do not wait for controllo
    std::vector<caso_gruppo> gruppi;
};

class DbFamigliaSelezioni : public DbSelezioni {
protected:
    // Builds a row for form class T. The form is really a senza_controllo<T>, which is what makes
    // the flag reachable, while the caller sees it as a tselezione. The creating function captures
    // the fixture, so a row must not outlive the test that asked for it.
    template <class T> caso_membro membro(const char* classe, bool trim, bool sempre, std::vector<caso_gruppo> gruppi)
    {
        return {classe,
                [this] {
                    // Ownership moves from the typed pointer to one of the base type: release
                    // gives the form up without freeing it.
                    auto f = mostra<senza_controllo<T>>();
                    return vcl::form_ptr<tselezione>(f.release());
                },
                [](tselezione* f, bool acceso) {
                    // A static_cast is enough because crea in this same row made the object as
                    // senza_controllo<T>.
                    auto* s = static_cast<senza_controllo<T>*>(f);
                    acceso ? s->accendi_controllo() : s->spegni_controllo();
                },
                trim,
                sempre,
                std::move(gruppi)};
    }

    std::vector<caso_membro> membri();
};

// The expected layout of the members, written out by hand so that a change in a form's description
// shows up as a difference here. A new member or group needs a row of its own to be covered by the
// common test.
std::vector<caso_membro> DbFamigliaSelezioni::membri()
{
    // TSELART is the one row whose to edit is not trimmed on entry. In TSELNOMART the two groups
    // of width 4 expect a run of 8 z, so the run is not bounded by the field's MaxLength.
    std::vector<caso_membro> m{
        membro<TSELART>("TSELART", false, false,
                        {{"art_codice", 50, 20, 8},
                         {"art_tcm_codice", 4, 4, 4},
                         {"art_descrizione", 40, 30, 0},
                         {"art_tgm_codice", 4, 4, 4},
                         {"art_frn_codice", 8, 8, 8},
                         {"art_tsa_codice", 4, 4, 4},
                         {"art_tmr_codice", 10, 4, 4},
                         {"art_tin_codice", 4, 4, 4},
                         {"art_codice_alternativo", 30, 30, 0},
                         {"art_tub_codice", 30, 10, 4}}),
        membro<TSELCEN>("TSELCEN", true, false, {{"cen_codice", 8, 8, 8}, {"cen_descrizione", 40, 30, 0}}),
        membro<TSELCLI>("TSELCLI", true, false,
                        {{"cli_codice", 8, 8, 8},
                         {"cli_tna_codice", 4, 4, 4},
                         {"cli_descrizione", 40, 30, 0},
                         {"cli_tzo_codice", 4, 4, 4},
                         {"cli_gen_codice", 8, 8, 8},
                         {"cli_tag_codice", 4, 4, 4},
                         {"cli_tcc_codice", 4, 4, 4},
                         {"cli_tsc_codice", 4, 4, 4},
                         {"cli_tar_codice", 4, 4, 4},
                         {"cli_tcg_codice", 4, 4, 4}}),
        membro<TSELIND>("TSELIND", true, true, {{"ind_codice", 8, 8, 8}}),
        membro<TSELNOM>("TSELNOM", true, false,
                        {{"nom_codice", 8, 8, 8},
                         {"nom_tna_codice", 4, 4, 4},
                         {"nom_descrizione", 40, 30, 0},
                         {"nom_tzo_codice", 4, 4, 4},
                         {"nom_cap", 10, 10, 10},
                         {"nom_tsc_codice", 4, 4, 4},
                         {"nom_toc_codice", 4, 4, 4},
                         {"nom_tccn_codice", 4, 4, 4},
                         {"nom_tbl01_codice", 4, 4, 4},
                         {"nom_tbl02_codice", 4, 4, 4}}),
        membro<TSELFRN>("TSELFRN", true, false,
                        {{"frn_codice", 8, 8, 8},
                         {"frn_tna_codice", 4, 4, 4},
                         {"frn_descrizione", 40, 30, 0},
                         {"frn_tzo_codice", 4, 4, 4},
                         {"frn_gen_codice", 8, 8, 8},
                         {"frn_tsc_codice", 4, 4, 4}}),
        membro<TSELCSP>("TSELCSP", true, false,
                        {{"csp_codice", 8, 8, 8},
                         {"csp_tgc_codice", 4, 4, 4},
                         {"csp_descrizione", 40, 30, 0},
                         {"csp_tcl_codice", 4, 4, 4},
                         {"csp_matricola", 20, 20, 0},
                         {"csp_tuc_codice", 4, 4, 4},
                         {"csp_cen_codice", 8, 8, 8}}),
        membro<TSELMTR>("TSELMTR", true, true, {{"mtr_codice", 4, 4, 4}}),
        membro<TSELGEN>(
            "TSELGEN", true, false,
            {{"gen_codice", 8, 8, 8}, {"gen_descrizione", 40, 30, 0}, {"gen_codice_alternativo", 30, 30, 0}}),
        membro<TSELNOMART>("TSELNOMART", true, true,
                           {{"tcm_codice", 4, 8, 8}, {"tgm_codice", 4, 8, 8}, {"art_codice", 50, 8, 8}}),
        membro<TSELTTS>("TSELTTS", true, true, {{"tts_codice", 30, 30, 4}}),
        membro<TSELTVC>("TSELTVC", true, true, {{"tvc_codice", 30, 4, 4}}),
        membro<TSELTAG>("TSELTAG", true, true, {{"tag_codice", 4, 4, 4}}),
        membro<TSELTAGCA>("TSELTAGCA", true, true, {{"tag_codice", 4, 4, 4}}),
        membro<TSELTCC>("TSELTCC", true, true, {{"tcc_codice", 4, 4, 4}}),
        membro<TSELTCN>("TSELTCN", true, true, {{"tcn_codice", 4, 4, 4}}),
        membro<TSELTCO>("TSELTCO", true, true, {{"tco_codice", 4, 4, 4}}),
        membro<TSELTDO>("TSELTDO", true, true, {{"tdo_codice", 4, 4, 4}}),
        membro<TSELTMA>("TSELTMA", true, true, {{"tma_codice", 4, 4, 4}}),
        membro<TSELTMO>("TSELTMO", true, true, {{"tmo_codice", 4, 4, 4}}),
        membro<TSELTPA>("TSELTPA", true, true, {{"tpa_codice", 4, 4, 4}}),
        membro<TSELTDA>("TSELTDA", true, true, {{"tda_codice", 4, 4, 4}}),
        membro<TSELTOP>("TSELTOP", true, true, {{"top_codice", 4, 4, 4}}),
        membro<TSELTGM>("TSELTGM", true, true, {{"tgm_codice", 4, 4, 4}}),
        membro<TSELVUO>("TSELVUO", true, true, {{"vuo_codice", 4, 4, 4}}),
        membro<TSELDIP>("TSELDIP", true, true, {{"dip_codice", 8, 8, 8}}),
        membro<TSELTBA>("TSELTBA", true, true, {{"tba_codice", 4, 4, 4}}),
    };
    return m;
}

// Takes each group through the same stages: widths, completion on leaving, copy on entering,
// completion with the checks off, and list mode. The stages share one form, so each sets the texts
// it depends on instead of trusting what the previous one left.
TEST_F(DbFamigliaSelezioni, OgniGruppoDiOgniMembro)
{
    for (const caso_membro& membro : membri()) {
        SCOPED_TRACE(membro.classe);
        auto f = membro.crea();
        EXPECT_FALSE(f->v_esci->isVisible());
        for (const caso_gruppo& g : membro.gruppi) {
            SCOPED_TRACE(g.campo.toStdString());
            trzedit_vx* da = edit(f.get(), "v_da_" + g.campo);
            trzedit_vx* a = edit(f.get(), "v_a_" + g.campo);
            // Stops the whole test when an edit is missing, since the lines below dereference both
            // pointers.
            ASSERT_TRUE(da && a);
            EXPECT_EQ(da->MaxLength(), g.larghezza);
            EXPECT_EQ(a->MaxLength(), g.larghezza);

            // An empty to edit left: the run of z.
            da->set_Text(QString());
            a->set_Text(QString());
            fuoco(a);
            fuoco(da);
            EXPECT_EQ(a->Text(), z(g.z_vuoto));

            // Entering a blank to edit: trimmed it is empty and takes the from text.
            da->set_Text(QStringLiteral("K1"));
            a->set_Text(QStringLiteral(" "));
            fuoco(a);
            // A single blank tells the two behaviours apart. Forms that trim see an empty edit and
            // copy "K1"; TSELART sees a non-empty text and keeps the blank.
            EXPECT_EQ(a->Text(), membro.ingresso_trim ? QStringLiteral("K1") : QStringLiteral(" "));
            a->set_Text(QStringLiteral("K2"));
            fuoco(da);

            // Without the field checks (the form closing) only some complete.
            membro.controllo(f.get(), false);
            a->set_Text(QString());
            fuoco(a);
            // Emptied a second time because entering the edit may have copied "K1" into it. What
            // is read after the next focus change is then due to leaving alone.
            a->set_Text(QString());
            fuoco(da);
            EXPECT_EQ(a->Text(), membro.sempre ? z(g.z_vuoto) : QString());
            // Restored before the list steps and the next group, which expect the normal behaviour
            // on the same form.
            membro.controllo(f.get(), true);

            // A text group offers the text modes and has no list control, so the list steps that
            // follow do not apply to it.
            if (g.z_elenco == 0) {
                EXPECT_FALSE(f->findChild<trzcombobox_vx*>("v_" + g.campo + "_lista"));
                EXPECT_EQ(combo(f.get(), "v_selezione_" + g.campo)->Items(), modi_testo());
                continue;
            }
            // A list mode: the range emptied, the list shown over it.
            trzcombobox_vx* lista = combo(f.get(), "v_" + g.campo + "_lista");
            // The list takes the exact place of the from edit, so the two must share one geometry
            // and swap visibility when the mode changes.
            EXPECT_EQ(lista->geometry(), da->geometry());
            EXPECT_FALSE(lista->isVisible());
            // A from text is put in first so that its removal by the list mode can be seen. For
            // art_codice the to edit then holds 8 z, not the 20 it gets when left empty.
            da->set_Text(QStringLiteral("K1"));
            scegli_modo(f.get(), g.campo, QStringLiteral("in elenco"), lista);
            EXPECT_EQ(da->Text(), QString());
            EXPECT_EQ(a->Text(), z(g.z_elenco));
            EXPECT_TRUE(lista->isVisible());
            EXPECT_FALSE(da->isEnabled());
            EXPECT_FALSE(a->isEnabled());
            // Going back to a range mode must undo the list state: the list hides and the to edit
            // can be used again.
            scegli_modo(f.get(), g.campo, QStringLiteral("incluso in"), da);
            EXPECT_FALSE(lista->isVisible());
            EXPECT_TRUE(a->isEnabled());
        }
        f->Close();
    }
}

// Checks the state at show, then follows one list through adding, removing and being dropped by a
// change of mode. The group is art_codice, whose lookup is answered by the queued replies.
TEST_F(DbFamigliaSelezioni, ArticoliAllaMostraEdElenco)
{
    auto f = mostra<TSELART>();
    for (const auto& g : f->gruppi) {
        EXPECT_EQ(g->modo(), QStringLiteral("incluso in"));
        // A group holds a vector of from edits because some groups spread their code over several
        // levels.
        for (auto* e : g->v_da)
            EXPECT_TRUE(e->isEnabled());
        if (g->v_lista) {
            EXPECT_FALSE(g->v_lista->isVisible());
        }
    }
    trzcombobox_vx* lista = combo(f.get(), "v_art_codice_lista");
    scegli_modo(f.get(), "art_codice", "in elenco", lista);
    // The reply is queued before the key press because the lookup opens during the press. "B, A"
    // followed by "C, A" must give A, B, C: the second A is not repeated, the items end up sorted
    // and the first one is selected.
    risponde({"B", "A"});
    premi(lista, Qt::Key_Insert);
    risponde({"C", "A"});
    premi(lista, Qt::Key_Insert);
    EXPECT_EQ(lista->Items(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(lista->ItemIndex(), 0);
    // visti holds one entry per lookup opened, so two presses of Insert give two. The assertion
    // guards the indexing below.
    ASSERT_EQ(visti.size(), 2u);
    EXPECT_EQ(visti[0].nomelookup, "ART");
    EXPECT_EQ(visti[0].programma_gestione, "gesart");
    EXPECT_EQ(visti[0].multiselezione, "si");
    EXPECT_EQ(visti[0].connessione, ARC->arcdit);
    // A lookup closed without a choice adds nothing.
    risponde({});
    premi(lista, Qt::Key_Insert);
    EXPECT_EQ(lista->count(), 3);
    // Index 1 is "B" in the list A, B, C, so Delete must leave A and C.
    lista->set_ItemIndex(1);
    premi(lista, Qt::Key_Delete);
    EXPECT_EQ(lista->Items(), QStringList({"A", "C"}));

    // Leaving the mode control on "contiene": the to edit off and emptied, the list gone.
    scegli_modo(f.get(), "art_codice", "contiene", edit(f.get(), "v_da_art_codice"));
    EXPECT_EQ(lista->count(), 0);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_FALSE(edit(f.get(), "v_a_art_codice")->isEnabled());
    EXPECT_EQ(edit(f.get(), "v_a_art_codice")->Text(), QString());
    EXPECT_TRUE(edit(f.get(), "v_da_art_codice")->isEnabled());
}

// The usual way to ask for a single code: type it in the from edit and move on. The to edit takes
// the same code.
TEST_F(DbFamigliaSelezioni, ArticoliUnIntervalloDiUnCodice)
{
    auto f = mostra<TSELART>();
    trzedit_vx* da = edit(f.get(), "v_da_art_codice");
    trzedit_vx* a = edit(f.get(), "v_a_art_codice");
    fuoco(da);
    da->set_Text("VITE10");
    fuoco(a);
    EXPECT_EQ(a->Text(), "VITE10");
    // The copied text is selected whole, so typing replaces it at once when a real range is
    // wanted.
    EXPECT_EQ(a->selectedText(), "VITE10");
    // Emptying the to edit by hand and leaving it opens the range again up to the run of 20 z.
    a->set_Text(QString());
    fuoco(da);
    EXPECT_EQ(a->Text(), z(20));
}

// With the numeric setting on, article codes are brought to nine digits: "123" becomes
// "000000123", and "1234567890" is cut to its first nine characters. An empty text stays empty
// instead of turning into zeros, and with the setting off the text is untouched.
TEST_F(DbFamigliaSelezioni, CodiciArticoloNumerici)
{
    struct caso {
        QString impostazione, testo, atteso;
    };
    const std::vector<caso> casi{
        {"si", "123", "000000123"}, {"si", "1234567890", "123456789"}, {"si", "", ""}, {"no", "123", "123"}};
    for (const caso& c : casi) {
        SCOPED_TRACE((c.impostazione + " " + c.testo).toStdString());
        // Written before the form is made, and a new form is made for each case, so no case sees
        // the setting of the one before.
        imposta_ditta("codice_articolo_numerico", c.impostazione);
        auto f = mostra<TSELART>();
        trzedit_vx* da = edit(f.get(), "v_da_art_codice");
        trzedit_vx* a = edit(f.get(), "v_a_art_codice");
        for (trzedit_vx* e : {da, a}) {
            fuoco(e);
            // Set after the focus has arrived, because entering the to edit can copy the from text
            // into it. Moving to a third edit then triggers the filling on leaving.
            e->set_Text(c.testo);
            fuoco(edit(f.get(), "v_da_art_tcm_codice"));
        }
        EXPECT_EQ(da->Text(), c.atteso);
        // The to edit is filled before its completion: an empty one gets the z.
        EXPECT_EQ(a->Text(), c.testo.isEmpty() ? z(20) : c.atteso);
        // Other codes are never filled.
        trzedit_vx* tcm = edit(f.get(), "v_da_art_tcm_codice");
        tcm->set_Text("12");
        fuoco(da);
        EXPECT_EQ(tcm->Text(), "12");
    }
}

TEST_F(DbFamigliaSelezioni, ClientiNumerici)
{
    imposta_ditta("codice_nom_numerico", "si");
    auto f = mostra<TSELCLI>();
    trzedit_vx* da = edit(f.get(), "v_da_cli_codice");
    fuoco(da);
    da->set_Text("42");
    fuoco(edit(f.get(), "v_da_cli_tna_codice"));
    // Customer codes are filled to eight digits, where article codes go to nine.
    EXPECT_EQ(da->Text(), "00000042");
    // A code longer than the width keeps its first eight characters.
    fuoco(da);
    da->set_Text("1234567890");
    fuoco(edit(f.get(), "v_da_cli_tna_codice"));
    EXPECT_EQ(da->Text(), "12345678");
}

// Esc completes every empty to edit before closing; Conferma too, by leaving
// the parameters; only Conferma clears tasto_escape.
TEST_F(DbFamigliaSelezioni, EscEConfermaCompletano)
{
    // The two ways out are run on a fresh form each, since both change the texts and the
    // tasto_escape flag.
    for (bool conferma : {false, true}) {
        SCOPED_TRACE(conferma);
        auto f = vcl::create_scoped_form<TSELART>(nullptr);
        f->findChild<trzedit_vx*>("v_a_art_tgm_codice")->set_Text(QString());
        // Two blanks must count as empty, so the description is expected to end as 30 z.
        f->findChild<trzedit_vx*>("v_a_art_descrizione")->set_Text("  ");
        driver->let_run("SELART");
        // Queued before ShowModal, which does not return until the form closes; the timer then
        // fires inside the modal loop. Capturing by reference works because the locals outlive
        // that loop.
        QTimer::singleShot(0, f.get(), [&] {
            QApplication::setActiveWindow(f.get());
            fuoco(edit(f.get(), "v_da_art_codice"));
            if (conferma)
                QTest::mouseClick(f->v_conferma, Qt::LeftButton);
            else
                QTest::keyClick(edit(f.get(), "v_da_art_codice"), Qt::Key_Escape);
            QApplication::processEvents();
            // Without this close a form that ignored the key or the click would keep ShowModal
            // from returning, and the test would hang instead of failing.
            if (f->isVisible()) {
                ADD_FAILURE() << "still open";
                f->Close();
            }
        });
        f->ShowModal();
        EXPECT_EQ(f->tasto_escape, !conferma);
        EXPECT_EQ(f->findChild<trzedit_vx*>("v_a_art_tgm_codice")->Text(), z(4));
        EXPECT_EQ(f->findChild<trzedit_vx*>("v_a_art_descrizione")->Text(), z(30));
        // This to edit was not touched by the test, yet it must be completed too: the closing goes
        // over the groups and not just the edits that had the focus.
        EXPECT_EQ(f->findChild<trzedit_vx*>("v_a_art_codice")->Text(), z(20));
    }
}

// A member whose field checks refuse everything.
template <class T> class controllo_che_rifiuta : public T {
public:
    using T::T;
    // Throws on every call, which puts the form's callers on their error path.
    void controllo_campi() override { throw vcl::Exception(QStringLiteral("campo non valido")); }
};

// Both routes run the field checks, and the exception must come out of them with
// controllo_campi_in_corso already lowered. A flag left raised would outlast the failed check.
TEST_F(DbFamigliaSelezioni, UnControlloCheRifiutaNonLasciaIlControlloInCorso)
{
    auto f = vcl::create_scoped_form<controllo_che_rifiuta<TSELART>>(nullptr);
    // The handlers are called directly and not through simulated keys or focus, so the exception
    // reaches EXPECT_THROW without crossing Qt's event dispatch, which does not support exceptions
    // passing through handlers.
    const std::pair<const char*, std::function<void()>> vie[] = {
        {"Esc",
         [&] {
             int tasto = Qt::Key_Escape;
             f->FormKeyDown(tasto, Qt::NoModifier);
         }},
        {"uscita dai parametri", [&] { f->pannello_parametriExit(f->pannello_parametri); }},
    };
    for (const auto& [via, esegui] : vie) {
        SCOPED_TRACE(via);
        EXPECT_THROW(esegui(), vcl::Exception);
        EXPECT_FALSE(controllo_campi_in_corso);
    }
}

// The name is misspelt on purpose. An unknown group must throw and not return null, and the
// message must repeat the name asked for so that a typing error can be found.
TEST_F(DbFamigliaSelezioni, UnGruppoSconosciutoLoDice)
{
    auto f = vcl::create_scoped_form<TSELART>(nullptr);
    EXPECT_NE(f->gruppo(QStringLiteral("art_codice")), nullptr);
    // A try block is used where EXPECT_THROW would do for the type alone, because the text of the
    // message is checked as well.
    try {
        f->gruppo(QStringLiteral("art_codcie"));
        ADD_FAILURE() << "no error";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("gruppo sconosciuto: art_codcie"));
    }
}

// The structure code of centres and of sub-accounts, four levels.
struct caso_livelli {
    // The fixture argument is ignored by both functions made in caso, which use the fixture they
    // captured.
    std::function<vcl::form_ptr<tselezione>(DbSelezioni*)> crea;
    QString campo;
    QString altro; // another edit of the form, to move to
    // The lookup name expected when F4 is pressed on one of the levels.
    QString tabella;
};

// Runs each test once per form: parameter 0 is the centres form and 1 the sub-accounts form. Their
// structure codes follow the same rules under different names.
class DbLivelliSelezioni : public DbSelezioni, public ::testing::WithParamInterface<int> {
protected:
    caso_livelli caso()
    {
        if (GetParam() == 0)
            return {[this](DbSelezioni*) { return vcl::form_ptr<tselezione>(mostra<TSELCEN>().release()); },
                    "cen_tcs_codice", "v_da_cen_codice", "TCS"};
        return {[this](DbSelezioni*) { return vcl::form_ptr<tselezione>(mostra<TSELGEN>().release()); },
                "gen_tpc_codice", "v_da_gen_codice", "TPC"};
    }
    // Collects the four edits of one side in level order. For "da" and "cen_tcs_codice" the names
    // run from v_da_cen_tcs_codice_01 to v_da_cen_tcs_codice_04, so index 0 is level 1.
    std::vector<trzedit_vx*> livelli(QWidget* f, const QString& campo, const char* lato)
    {
        std::vector<trzedit_vx*> e;
        for (int i = 1; i <= 4; ++i)
            e.push_back(edit(f, QStringLiteral("v_%1_%2_0%3").arg(QLatin1String(lato), campo).arg(i)));
        return e;
    }
};

INSTANTIATE_TEST_SUITE_P(DbCentriESottoconti, DbLivelliSelezioni, ::testing::Values(0, 1));

// Leaving a blank to level fills it and the levels after it with "zzzz", while those before it
// stay as they are. A level that holds a text triggers nothing when left.
TEST_P(DbLivelliSelezioni, LivelliACascata)
{
    const caso_livelli c0 = caso();
    auto f = c0.crea(this);
    const auto da = livelli(f.get(), c0.campo, "da");
    const auto a = livelli(f.get(), c0.campo, "a");
    const auto testi = [](const std::vector<trzedit_vx*>& e) {
        QStringList t;
        for (auto* x : e)
            t << x->Text();
        return t;
    };
    struct caso {
        QStringList prima;
        int lasciato; // 0-based level left
        QStringList dopo;
    };
    // In the third case the third level is blank, so the "04" after it is overwritten as well: a
    // fixed fourth level would make no sense under an open third one. The fourth case shows that a
    // single blank counts as empty, and the last that a filled first level changes nothing.
    const std::vector<caso> casi{
        {{"", "02", "", ""}, 0, {"zzzz", "zzzz", "zzzz", "zzzz"}},
        {{"01", "", "X", ""}, 1, {"01", "zzzz", "zzzz", "zzzz"}},
        {{"01", "02", "", "04"}, 2, {"01", "02", "zzzz", "zzzz"}},
        {{"01", "02", "03", " "}, 3, {"01", "02", "03", "zzzz"}},
        {{"01", "02", "03", "04"}, 0, {"01", "02", "03", "04"}},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.prima.join('|').toStdString());
        for (int i = 0; i < 4; ++i)
            a[i]->set_Text(c.prima[i]);
        fuoco(a[std::size_t(c.lasciato)]);
        // The texts are written twice because entering a level can change them, as the first one
        // does when blank. The second pass restores the starting texts, so the result comes from
        // leaving alone.
        for (int i = 0; i < 4; ++i)
            a[i]->set_Text(c.prima[i]);
        fuoco(edit(f.get(), c0.altro));
        EXPECT_EQ(testi(a), c.dopo);
    }
    // Entering the first to level when blank copies the four from levels.
    for (int i = 0; i < 4; ++i) {
        da[i]->set_Text(QString::number(i + 1));
        a[i]->set_Text(QString());
    }
    // The focus is on the other edit after the loop, so this is a real entry. With from levels 1,
    // 2, 3 and 4 the single entry fills the four to levels, not just the one entered.
    fuoco(a[0]);
    EXPECT_EQ(testi(a), QStringList({"1", "2", "3", "4"}));

    // A mode other than a range: the to levels off and emptied.
    scegli_modo(f.get(), c0.campo, "contiene", da[0]);
    EXPECT_EQ(testi(a), QStringList({"", "", "", ""}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(a[i]->isEnabled());
        EXPECT_TRUE(da[i]->isEnabled());
    }
    // The structure code offers the text modes, so it has no list to choose codes in.
    EXPECT_EQ(combo(f.get(), "v_selezione_" + c0.campo)->Items(), modi_testo());
}

// The lookup opened from any level works on the whole key. Focus is on the third level here, yet
// the key sent is 1, 2 and two empty strings, one entry per level.
TEST_P(DbLivelliSelezioni, F4ConLaChiaveDeiQuattroLivelli)
{
    const caso_livelli c0 = caso();
    auto f = c0.crea(this);
    const auto da = livelli(f.get(), c0.campo, "da");
    da[0]->set_Text("1");
    da[1]->set_Text("2");
    fuoco(da[2]);
    // The null in second place must leave that level alone: it keeps its "2", while A, C and D
    // replace the other three.
    risponde({}, QVariantList{"A", QVariant(), "C", "D"});
    premi(da[2], Qt::Key_F4);
    ASSERT_EQ(visti.size(), 1u);
    EXPECT_EQ(visti[0].nomelookup, c0.tabella);
    EXPECT_EQ(visti[0].valore, QVariant(QVariantList{"1", "2", "", ""}));
    EXPECT_EQ(da[0]->Text(), "A");
    EXPECT_EQ(da[1]->Text(), "2");
    EXPECT_EQ(da[2]->Text(), "C");
    EXPECT_EQ(da[3]->Text(), "D");
}

// The branch form is opened for one customer, passed as its launch parameter. The code is copied
// into cli_codice and a hidden edit, and from there limits the lookups to that customer's
// branches.
TEST_F(DbFamigliaSelezioni, FilialiDelClienteDelLancio)
{
    auto f = mostra<TSELIND>([](TSELIND* s) { s->codice = QStringLiteral("C001"); });
    EXPECT_EQ(f->cli_codice, "C001");
    EXPECT_EQ(f->v_cli_codice->Text(), "C001");
    EXPECT_FALSE(f->v_cli_codice->isVisible());
    trzedit_vx* da = edit(f.get(), "v_da_ind_codice");
    fuoco(da);
    // The filter is set on entering the edit, so it is ready before F4 can be pressed there.
    EXPECT_EQ(f->visarc_filtro_01, QVariant("C001"));
    da->set_Text("D1");
    // The key has two parts, customer and branch. The answer C001, D7 puts just its second part
    // into the edit.
    risponde({}, QVariantList{"C001", "D7"});
    premi(da, Qt::Key_F4);
    ASSERT_EQ(visti.size(), 1u);
    EXPECT_EQ(visti[0].nomelookup, "INDCLI");
    EXPECT_EQ(visti[0].filtro_01, QVariant("C001"));
    EXPECT_EQ(visti[0].valore, QVariant(QVariantList{"C001", "D1"}));
    EXPECT_EQ(da->Text(), "D7");

    trzcombobox_vx* lista = combo(f.get(), "v_ind_codice_lista");
    scegli_modo(f.get(), "ind_codice", "non in elenco", lista);
    risponde({"D2"});
    premi(lista, Qt::Key_Insert);
    ASSERT_EQ(visti.size(), 2u);
    // The list opens its lookup under a lower-case name, where F4 in the edit used "INDCLI"; the
    // comparison is case-sensitive, so both spellings are fixed here. The branch part of the key
    // is empty because no single code is being edited.
    EXPECT_EQ(visti[1].nomelookup, "indcli");
    EXPECT_EQ(visti[1].filtro_01, QVariant("C001"));
    EXPECT_EQ(visti[1].valore, QVariant(QVariantList{"C001", ""}));
    EXPECT_EQ(lista->Items(), QStringList({"D2"}));

    // A customer set by the caller wins over a parameter that is no text.
    auto g = mostra<TSELIND>([](TSELIND* s) {
        s->cli_codice = QStringLiteral("C9");
        // A list cannot serve as a customer code, so the value already in cli_codice has to
        // survive.
        s->codice = QVariantList{1, 2};
    });
    EXPECT_EQ(g->v_cli_codice->Text(), "C9");
}

// Production orders by number: the range kept numeric.
TEST_F(DbFamigliaSelezioni, OrdiniDiProduzioneNumerici)
{
    auto f = mostra<TSELOPT>();
    EXPECT_TRUE(f->findChild<vcl::TRzLabel*>("Label5"));
    EXPECT_EQ(combo(f.get(), "v_selezione_opt_codice")->Items(),
              QStringList({"incluso in", "escluso da", "in elenco", "non in elenco"}));
    trzedit_vx* da = edit(f.get(), "v_da_opt_codice");
    trzedit_vx* a = edit(f.get(), "v_a_opt_codice");
    struct caso {
        QString testo, da, a;
    };
    for (const caso& c : std::vector<caso>{{"12a", "0", "999999999"},
                                           {"", "0", "999999999"},
                                           {" ", "0", "999999999"},
                                           {"12", "12", "12"},
                                           {"1.5", "1.5", "1.5"}}) {
        SCOPED_TRACE(c.testo.toStdString());
        // Each edit is corrected on being left, so each text is typed after the focus arrives and
        // read after it has moved away.
        fuoco(da);
        da->set_Text(c.testo);
        fuoco(a);
        a->set_Text(c.testo);
        fuoco(da);
        EXPECT_EQ(a->Text(), c.a);
        fuoco(a);
        EXPECT_EQ(da->Text(), c.da);
    }
    // The list: items that are no number become "0" when it is left.
    trzcombobox_vx* lista = combo(f.get(), "v_opt_codice_lista");
    scegli_modo(f.get(), "opt_codice", "in elenco", lista);
    // Choosing a list mode still writes the run of z here, although this form's ranges are
    // numeric.
    EXPECT_EQ(a->Text(), "zzzz");
    risponde({"x", "15"});
    premi(lista, Qt::Key_Insert);
    fuoco(combo(f.get(), "v_selezione_opt_codice"));
    // "15" is kept and "x" has become "0". The zero stands last, so the list is not sorted again
    // after the replacement.
    EXPECT_EQ(lista->Items(), QStringList({"15", "0"}));
    // Back on a range, the next check turns the run into the highest number.
    scegli_modo(f.get(), "opt_codice", "incluso in", da);
    f->controllo_campi();
    EXPECT_EQ(a->Text(), "999999999");
}

// The form has its own label text, but its window title and its lookup are those of the plain
// "tag" archive.
TEST_F(DbFamigliaSelezioni, UnaSolaVoceDiCampoUnico)
{
    auto f = mostra<TSELTAGCA>();
    EXPECT_EQ(f->windowTitle(), "SELTAG");
    EXPECT_EQ(f->findChild<vcl::TRzLabel*>("Label5")->Caption(), "codice capoarea archivio");
    trzcombobox_vx* lista = combo(f.get(), "v_tag_codice_lista");
    scegli_modo(f.get(), "tag_codice", "in elenco", lista);
    // Without an enter handler of its own the mode control leaves the list as the change left it.
    fuoco(combo(f.get(), "v_selezione_tag_codice"));
    EXPECT_TRUE(lista->isVisible());
    risponde({"A1"});
    premi(lista, Qt::Key_Insert);
    EXPECT_EQ(visti.back().nomelookup, "tag");
    EXPECT_EQ(visti.back().programma_gestione, "gestag");
}

// The labels of the two user tables come from program descriptions. GESTBL02 has a row in both prg
// and pgp, and the pgp text "Reparti" wins over "Tabella due"; GESTBL01 has no pgp row and falls
// back to "Tabella uno".
TEST_F(DbFamigliaSelezioni, NominativiTabelleUtenteECap)
{
    arc().arc->ExecSQL("insert into prg (codice, descrizione) values ('GESTBL01', 'Tabella uno'), "
                       "('GESTBL02', 'Tabella due')");
    arc().arc->ExecSQL("insert into pgp (prg_codice, descrizione) values ('GESTBL02', 'Reparti')");
    // The lookup answers with a codice, and the form needs this table to turn it into the postal
    // code.
    admin().exec(QStringLiteral("create table %1.cap (id int auto_increment primary key, codice varchar(10), "
                                "cap varchar(10)); insert into %1.cap (codice, cap) values ('00017', '20100')")
                     .arg(names().arc));
    auto f = mostra<TSELNOM>();
    EXPECT_EQ(f->findChild<vcl::TRzLabel*>("l_tbl01")->Caption(), "Tabella uno");
    EXPECT_EQ(f->findChild<vcl::TRzLabel*>("l_tbl02")->Caption(), "Reparti");

    trzedit_vx* da = edit(f.get(), "v_da_nom_cap");
    fuoco(da);
    // The chosen key "00017" is not what ends up in the edit: the row with that codice supplies
    // its cap, "20100".
    risponde({}, QStringLiteral("00017"));
    premi(da, Qt::Key_F4);
    ASSERT_EQ(visti.size(), 1u);
    EXPECT_EQ(visti[0].connessione, ARC->arc);
    EXPECT_EQ(da->Text(), "20100");

    trzcombobox_vx* lista = combo(f.get(), "v_nom_cap_lista");
    scegli_modo(f.get(), "nom_cap", "in elenco", lista);
    EXPECT_EQ(edit(f.get(), "v_a_nom_cap")->Text(), QString(10, u'z'));
    // "20100" is chosen twice and must be listed once. These two lookups follow the F4 above, so
    // they are entries 1 and 2 of visti.
    risponde({"20100"});
    premi(lista, Qt::Key_Insert);
    risponde({"20100", "20121"});
    premi(lista, Qt::Key_Insert);
    ASSERT_EQ(visti.size(), 3u);
    EXPECT_EQ(visti[1].nomelookup, "cap01");
    EXPECT_EQ(visti[1].connessione, ARC->arc);
    EXPECT_EQ(lista->Items(), QStringList({"20100", "20121"}));
}

// With no program rows inserted the form must still open, showing an empty label.
TEST_F(DbFamigliaSelezioni, NominativiSenzaProgrammiLabelVuote)
{
    auto f = mostra<TSELNOM>();
    EXPECT_EQ(f->findChild<vcl::TRzLabel*>("l_tbl01")->Caption(), QString());
}

// The same rule on three forms driven by two settings: nominatives and suppliers share
// codice_nom_numerico, while assets have their own. Codes are filled to eight digits on both sides
// of the range, so "7" becomes "00000007", and stay as typed when the setting is "no".
TEST_F(DbFamigliaSelezioni, CodiciNumericiDiNominativiFornitoriCespiti)
{
    struct caso {
        QString impostazione, campo, testo, atteso;
        std::function<vcl::form_ptr<tselezione>()> crea;
    };
    // The argument exists to carry a type: the null pointers passed below are never dereferenced,
    // and T is taken from their static type. The result is a function that shows a T and returns
    // it as the base type.
    const auto crea = [this](auto* tipo) {
        using T = std::remove_pointer_t<decltype(tipo)>;
        return [this] { return vcl::form_ptr<tselezione>(mostra<T>().release()); };
    };
    const std::vector<caso> casi{
        {"codice_nom_numerico", "nom_codice", "42", "00000042", crea((TSELNOM*)nullptr)},
        {"codice_nom_numerico", "frn_codice", "42", "00000042", crea((TSELFRN*)nullptr)},
        {"codice_cespite_numerico", "csp_codice", "7", "00000007", crea((TSELCSP*)nullptr)},
    };
    for (const caso& c : casi) {
        for (const char* valore : {"si", "no"}) {
            SCOPED_TRACE((c.campo + " " + valore).toStdString());
            imposta_ditta(c.impostazione, valore);
            auto f = c.crea();
            for (const char* lato : {"v_da_", "v_a_"}) {
                trzedit_vx* e = edit(f.get(), lato + c.campo);
                fuoco(e);
                e->set_Text(c.testo);
                // The mode control of the second group is used as the place to move to because
                // each of the three forms has one, which avoids naming a control per form.
                fuoco(f->gruppi[1]->v_selezione);
                EXPECT_EQ(e->Text(), QLatin1String(valore) == QLatin1String("si") ? c.atteso : c.testo);
            }
        }
    }
}

// Forms without a show of their own keep their designed states.
TEST_F(DbFamigliaSelezioni, SenzaMostraPropriaStatiDiProgetto)
{
    std::vector<vcl::form_ptr<tselezione>> forme;
    forme.emplace_back(vcl::create_scoped_form<TSELCSP>(nullptr).release());
    forme.emplace_back(vcl::create_scoped_form<TSELGEN>(nullptr).release());
    for (const auto& f : forme) {
        // A mode set before the show is not applied by it.
        f->gruppi.front()->v_selezione->set_Text("in elenco");
        // Although the mode already reads "in elenco", showing the form must leave the from edit
        // enabled and the list hidden. On these forms the switch follows a change of mode, not the
        // show.
        attiva(f.get());
        EXPECT_TRUE(f->gruppi.front()->v_da.front()->isEnabled());
        EXPECT_FALSE(f->gruppi.front()->v_lista->isVisible());
    }
}

// A set saved while a group listed its codes comes back with the list shown
// and the range off, through the load button.
TEST_F(DbFamigliaSelezioni, UnInsiemeSalvatoInElencoTornaConLaLista)
{
    QString testo;
    {
        auto f = mostra<TSELART>();
        trzcombobox_vx* lista = combo(f.get(), "v_art_tcm_codice_lista");
        scegli_modo(f.get(), "art_tcm_codice", "in elenco", lista);
        lista->set_Items({"C1", "C2"});
        QString rifiuto;
        testo = testo_parametri(f.get(), rifiuto);
        // A non-empty rifiuto would mean that the set was refused, and there would be nothing
        // valid to store.
        ASSERT_TRUE(rifiuto.isEmpty()) << rifiuto.toStdString();
    }
    arc().arc->ExecSQL("insert into parsel (utn_codice, prg_codice, codice, privato, campi_valori) "
                       "values ('MARIO', 'SELART', 'serie', 'si', :t)",
                       {testo});
    auto f = mostra<TSELART>();
    // Registered before the click, since the click opens this dialog. The handler stands in for
    // the user: it names the set inserted above and answers OK.
    driver->handle_form("TASSPARSEL", [](QWidget* w) {
        auto* d = static_cast<TASSPARSEL*>(w);
        d->codice_parsel = "serie";
        return int(vcl::mrOk);
    });
    f->tool_leggi_parselClick(nullptr);
    trzcombobox_vx* lista = combo(f.get(), "v_art_tcm_codice_lista");
    // Restoring the texts is not enough: the mode must also take effect, with the list visible,
    // both edits disabled and the to edit holding the four z of the list mode.
    EXPECT_EQ(combo(f.get(), "v_selezione_art_tcm_codice")->Text(), "in elenco");
    EXPECT_EQ(lista->Items(), QStringList({"C1", "C2"}));
    EXPECT_TRUE(lista->isVisible());
    EXPECT_FALSE(edit(f.get(), "v_da_art_tcm_codice")->isEnabled());
    EXPECT_FALSE(edit(f.get(), "v_a_art_tcm_codice")->isEnabled());
    EXPECT_EQ(edit(f.get(), "v_a_art_tcm_codice")->Text(), "zzzz");
}

} // namespace
