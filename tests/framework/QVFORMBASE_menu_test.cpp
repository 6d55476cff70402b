// The data screens' main menu, tool bar and status bar: help desk, zoom,
// favourites, the direct and the linked programs, the status text viewer.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "ProgrammiDiProva.h"
#include "QVFORMBASE.h"
#include "QVGESHLP.h"
#include "QVPREFERITI.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TStatusPanel.h"
#include "programmi_aperti.h"
#include "query_vx.h"
#include "schermate_di_prova.h"
#include "tschermata_lanciabile.h"

namespace {

// A program the launcher opens by code; it keeps what it was handed.
class programma_chiamato : public vcl::TForm, public tschermata_lanciabile {
public:
    // The object name is what the tests go by, both in handle_form and when searching the
    // top-level widgets, so it is set at construction.
    programma_chiamato(QWidget* owner, const QString& nome) : vcl::TForm(owner) { setObjectName(nome); }
};

// Fixture for the menu, tool bar and status bar of a TANAEQU screen. SetUp does not create the
// screen: parts of its menu are built at creation from database rows, settings and favourites, so
// each test prepares those first and then calls crea. Programs the menu is to launch are made
// known with registra or replaced by scripts that write down their arguments.
class DbScreenMenus : public vx_test::DbSchermataDati {
protected:
    vcl::form_ptr<TANAEQU> f;
    QStringList registrate;

    void SetUp() override
    {
        DbSchermataDati::SetUp();
        programma(QStringLiteral("ANAEQU"), QStringLiteral("equivalenze"));
    }
    void TearDown() override
    {
        if (f)
            f->hide();
        f.reset();
        // A program opened beside the screen, such as TASTI, is still alive at this point and
        // would otherwise be among the windows the next test finds.
        for (const QString& nome : registrate) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == nome)
                    delete w;
        }
        DbSchermataDati::TearDown();
    }
    void registra(const QString& nome)
    {
        // The class is registered with a leading T, while the form's object name goes without it:
        // TTASTI creates a form named TASTI. The factory runs after registra has returned, so it
        // captures the name by value.
        vcl::RegisterClass(u'T' + nome, [nome](QWidget* o) { return vcl::create_form<programma_chiamato>(o, nome); });
        togli_alla_fine(u'T' + nome);
        registrate << nome;
    }
    // A script that writes each argument it gets as "[argument]" into `uscita`.
    QString script_argomenti(const QString& nome, const QString& uscita)
    {
        // A shell "for a" without a list walks the script's arguments, one output line each, so
        // the file shows how the command line was split: x and y give "[x]", "[y]" and "fine". The
        // closing "fine" marks the output as complete. The output path stands between single
        // quotes and so must not contain one.
        vx_test::scrivi_script(prova->cartella, QStringLiteral("bin/") + nome,
                               QStringLiteral("{ for a; do echo \"[$a]\"; done; echo fine; } > '") + uscita + u'\'');
        return prova->cartella.path(QStringLiteral("bin/") + nome);
    }
    // tabella open on one lot whose article code holds blanks and quotes.
    void tabella_su_lotto()
    {
        esegui_ditta(QStringLiteral("insert into lot (art_codice, lotto) values (:a, 'L1')"),
                     {QStringLiteral("A \"b\" c")});
        // The alias matters: the programs' parameters ask for a field called codice, which the lot
        // table itself names art_codice.
        f->tabella->SQL().set_Text(QStringLiteral("select art_codice codice, lotto from lot"));
        f->tabella->Open();
    }
};

TEST_F(DbScreenMenus, ZoomStepsByFiveAndDisablesItsCommandAtEitherEnd)
{
    // Each edge is multiplied by the new percentage over the old one and rounded, and the width is
    // the difference. From 145 to 150 the edges 10 and 210 become 10.34 and 217.24, that is 10 and
    // 217, so 207; from 140 to 145 they become 10.36 and 217.5, that is 10 and 218, so 208. A
    // click at the limit changes nothing, so there both commands stay enabled.
    struct caso {
        int da;
        bool avanti;
        int a;
        bool avanti_attivo, indietro_attivo;
        int larghezza_campo; // v_codice, designed from x 10 to 210: each edge scaled
    } const casi[] = {
        {145, true, 150, false, true, 207}, {140, true, 145, true, true, 208}, {105, false, 100, true, false, 190},
        {110, false, 105, true, true, 190}, {150, true, 150, true, true, 200}, // already at the top: nothing
        {100, false, 100, true, true, 200},                                    // already at the bottom: nothing
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.da);
        f = crea();
        // Set only after the creation, while the field still has its designed width of 200, so
        // that the click alone does the scaling.
        m->aspetto.percentuale_zoom = c.da;
        (c.avanti ? f->zoom_avanti : f->zoom_indietro)->Click();
        EXPECT_EQ(m->aspetto.percentuale_zoom, c.a);
        EXPECT_EQ(f->zoom_avanti->Enabled(), c.avanti_attivo);
        EXPECT_EQ(f->zoom_indietro->Enabled(), c.indietro_attivo);
        EXPECT_EQ(f->v_codice->width(), c.larghezza_campo);
    }
}

TEST_F(DbScreenMenus, TheHelpDeskNeedsBothTheCustomerCodeAndTheServerSettings)
{
    // The launcher creates the program by its code, so the class has to be registered before the
    // command is clicked.
    registra(QStringLiteral("HELPDESK"));
    struct caso {
        const char* codice_cliente; // nullptr: no settings row
        const char* configurazione_server;
        bool avviato;
    } const casi[] = {
        {nullptr, nullptr, false},
        {"", "srv", false},
        {"C01", "", false},
        {"C01", "srv", true},
    };
    f = crea();
    for (const caso& c : casi) {
        SCOPED_TRACE(c.codice_cliente ? c.codice_cliente : "no row");
        // Each case starts without a settings row, and the first one leaves it that way. An empty
        // value in either column must stop the command just as a missing row does.
        esegui_arc(QStringLiteral("delete from qvx"));
        if (c.codice_cliente)
            esegui_arc(QStringLiteral("insert into qvx (codice, codice_cliente, configurazione_server) "
                                      "values ('G', :c, :s)"),
                       {QString::fromLatin1(c.codice_cliente), QString::fromLatin1(c.configurazione_server)});
        // A picture left by an earlier case would look like one taken by this click.
        QGuiApplication::clipboard()->clear();
        QVariant ricevuto;
        bool aperto = false;
        if (c.avviato)
            driver->handle_form(QStringLiteral("HELPDESK"), [&](QWidget* w) {
                aperto = true;
                ricevuto = dynamic_cast<programma_chiamato*>(w)->codice;
                return int(vcl::mrOk);
            });
        f->Assistenza1->Click();
        EXPECT_EQ(aperto, c.avviato);
        EXPECT_EQ(!QGuiApplication::clipboard()->pixmap().isNull(), c.avviato) << "the screen's picture";
        if (c.avviato) {
            // The help desk is handed the code of the screen it was called from.
            EXPECT_EQ(ricevuto, QVariant(QStringLiteral("ANAEQU")));
        }
    }
}

TEST_F(DbScreenMenus, TheAboutBoxIsModalAndTheKeyListOpensBesideTheScreen)
{
    registra(QStringLiteral("TASTI"));
    f = crea();
    bool informazioni = false;
    // The about box is modal, so its handler must be in place before the click, which returns only
    // once the box is closed. The key list needs no handler: its click returns with the window
    // still open, and the loop below finds it.
    driver->handle_form(QStringLiteral("TABOUTBOX"), [&](QWidget*) {
        informazioni = true;
        return int(vcl::mrOk);
    });
    f->mnu_about->Click();
    EXPECT_TRUE(informazioni);
    EXPECT_EQ(f->mnu_about->Caption(), QCoreApplication::applicationName());

    f->Utilizzotastifunzione1->Click();
    QWidget* tasti = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("TASTI"))
            tasti = w;
    ASSERT_TRUE(tasti);
    EXPECT_TRUE(tasti->isVisible());
    EXPECT_FALSE(tasti->isModal());
    EXPECT_EQ(m->programmi_recenti.last(), QStringLiteral("TASTI"));
}

TEST_F(DbScreenMenus, TheDirectProgramGetsCompanyAndRecordCodeJoinedAsOneArgument)
{
    const QString uscita = prova->cartella.path(QStringLiteral("diretto.txt"));
    // Two rows make the direct program: this one describes GESDIR and where its executable is, the
    // next ties it to ANAEQU with its parameters. Both must exist before crea, because the menu
    // caption is checked right after it.
    esegui_arc(QStringLiteral("insert into prg (codice, descrizione, eseguibile_menu, programma_esterno) "
                              "values ('GESDIR', 'diretto', 'esterno', :p)"),
               {script_argomenti(QStringLiteral("diretto"), uscita)});
    esegui_arc(QStringLiteral("insert into pgp (prg_codice, prg_codice_diretto, parametri_prg_codice_diretto) "
                              "values ('ANAEQU', 'GESDIR', 'dit_codice; codice;manca;ese_codice')"));
    f = crea();
    EXPECT_EQ(f->mnu_prg_codice_diretto->Caption(), QStringLiteral("GESDIR - diretto"));
    tabella_su_lotto();
    f->mnu_prg_codice_diretto->Click();
    // The names are split at semicolons and trimmed, and the values found are joined with "||":
    // dit_codice gives AZ1, codice the lot's article, ese_codice 2024. The unknown manca adds
    // neither a value nor a separator. The script runs as a separate process, so its file has to
    // be waited for.
    EXPECT_EQ(vx_test::attendi_testo(uscita), QStringLiteral("[AZ1||A \"b\" c||2024]\nfine\n"));
}

TEST_F(DbScreenMenus, LinkedProgramsAreBuiltAtCreationAndGetTheirValuesAsOneArgument)
{
    const QString primo = prova->cartella.path(QStringLiteral("primo.txt"));
    const QString secondo = prova->cartella.path(QStringLiteral("secondo.txt"));
    const auto collegato = [this](const char* prg, const char* descrizione, const QString& file,
                                  const char* parametri) {
        esegui_arc(QStringLiteral("insert into vmc (prg_codice, descrizione, pathname, "
                                  "parametri_programma_eseguibile) values (:p, :d, :f, :a)"),
                   {QLatin1String(prg), QLatin1String(descrizione), file, QLatin1String(parametri)});
    };
    collegato("ANAEQU", "Primo", script_argomenti(QStringLiteral("primo"), primo), "codice;lotto");
    // A row of another program, placed between the two of ANAEQU: it must neither appear in the
    // menu nor disturb their order.
    collegato("GESART", "Altrui", QStringLiteral("/nessuno"), "codice");
    collegato("ANAEQU", "Secondo", script_argomenti(QStringLiteral("secondo"), secondo), "manca; codice ;dit_codice");

    f = crea();
    EXPECT_FALSE(f->mnu_lista_vmc->Visible()) << "no menu caption in the company settings";
    EXPECT_EQ(f->mnu_lista_vmc->Count(), 0);

    // The linked rows were there all along; it is this caption that makes the menu appear. The
    // menu is built at creation, so the setting takes effect only on a new screen.
    imposta(QStringLiteral("dit01"), {QStringLiteral("voce_menu_collegato")}, {QStringLiteral("Collegati")});
    f = crea();
    ASSERT_TRUE(f->mnu_lista_vmc->Visible());
    EXPECT_EQ(f->mnu_lista_vmc->Caption(), QStringLiteral("Collegati"));
    ASSERT_EQ(f->mnu_lista_vmc->Count(), 2);
    EXPECT_EQ(f->mnu_lista_vmc->Items(0)->Caption(), QStringLiteral("Primo"));
    EXPECT_EQ(f->mnu_lista_vmc->Items(1)->Caption(), QStringLiteral("Secondo"));

    // The lot is opened on the screen created last, since the first one has been replaced along
    // with its tabella.
    tabella_su_lotto();
    f->mnu_lista_vmc->Items(0)->Click();
    EXPECT_EQ(vx_test::attendi_testo(primo), QStringLiteral("[A \"b\" c||L1]\nfine\n"));
    // Names that are no field add nothing; the company is no field here.
    f->mnu_lista_vmc->Items(1)->Click();
    EXPECT_EQ(vx_test::attendi_testo(secondo), QStringLiteral("[A \"b\" c]\nfine\n"));
}

TEST_F(DbScreenMenus, TheFavouritesMenuShowsOnlyWithFavouritesAndTheButtonOffersTheProgram)
{
    // Whether the favourites menu is visible is decided when the screen is created, so the shared
    // popup is emptied, and later filled, before each crea.
    m->pop_preferiti->Items()->Clear();
    f = crea();
    EXPECT_FALSE(f->mnu_preferiti->Visible());

    auto* voce = new vcl::TMenuItem(m->pop_preferiti);
    voce->set_Caption(QStringLiteral("gesart  -  articoli"));
    m->pop_preferiti->Items()->Add(voce);
    f = crea();
    EXPECT_TRUE(f->mnu_preferiti->Visible());
    f->mnu_preferiti->Click();
    EXPECT_TRUE(m->pop_preferiti->menu()->isVisible());
    m->pop_preferiti->menu()->hide();
    m->pop_preferiti->Items()->Clear();

    struct : QWidget, tfinestra_principale {
    } principale;
    m->messaggi.finestra_principale = &principale;
    QString offerto;
    driver->handle_form(QStringLiteral("TPREFERITI"), [&](QWidget* w) {
        offerto = qobject_cast<TPREFERITI*>(w)->programma;
        return int(vcl::mrCancel);
    });
    f->tool_ctrl_f2->Click();
    // The pointer leads to a local object, so it is taken back before the test ends and principale
    // is destroyed.
    m->messaggi.finestra_principale = nullptr;
    EXPECT_EQ(offerto, QStringLiteral("ANAEQU"));
    // The dialog was cancelled, so the program it offered must not have reached the main window.
    EXPECT_TRUE(principale.programma_da_aggiungere.isEmpty());
}

TEST_F(DbScreenMenus, TheMenuReachesTheOpenProgramsAndTheToolBarTheFieldsHelp)
{
    f = crea();
    mostra(f.get(), f->v_codice);
    // A second form next to the screen makes two in all, the number for which the command answers
    // with the message instead of the popup.
    vcl::TForm menu_principale;
    menu_principale.setObjectName(QStringLiteral("MENUQV"));
    driver->answer_message(vcl::mrOk, QStringLiteral("non ci sono programmi in esecuzione"));
    f->mnu_finestre_aperte->Click();

    QVariant chiesto;
    driver->handle_form(QStringLiteral("TGESHLP"), [&](QWidget* w) {
        chiesto = static_cast<TGESHLP*>(w)->codice;
        return int(vcl::mrOk);
    });
    f->tool_ctrl_f4->Click();
    // Although a tool button was clicked, the help is asked for v_codice, the field that has the
    // focus.
    EXPECT_EQ(chiesto.toList(), (QVariantList{QStringLiteral("ANAEQU"), QStringLiteral("v_codice")}));
}

TEST_F(DbScreenMenus, TheStatusTextShowsInLinesOfFiftyCharacters)
{
    const QString a(50, u'a'), b(50, u'b'), c(20, u'c');
    // The text is cut every 50 characters and each piece is trimmed: 120 characters give 50, 50
    // and 20. In the second case the rest after the cut is three blanks, ten letters and two
    // blanks, of which only the letters remain.
    struct caso {
        const char* nome;
        QString testo;
        QString righe;
    } const casi[] = {
        {"120 characters", a + b + c, a + QStringLiteral("\r\n") + b + QStringLiteral("\r\n") + c},
        {"blanks at a cut are dropped", a + QStringLiteral("   ") + b.left(10) + QStringLiteral("  "),
         a + QStringLiteral("\r\n") + b.left(10)},
        {"short", QStringLiteral("v_codice"), QStringLiteral("v_codice")},
    };
    f = crea();
    mostra(f.get(), f->v_ultimo);
    for (const caso& k : casi) {
        SCOPED_TRACE(k.nome);
        f->statusbar->Panels(1)->set_Text(k.testo);
        // No text is given here, because the message itself is what the test examines afterwards
        // through messages().
        driver->answer_message(vcl::mrOk);
        QTest::mouseDClick(f->statusbar, Qt::LeftButton);
        ASSERT_FALSE(driver->messages().isEmpty());
        EXPECT_EQ(driver->messages().last(), k.righe);
    }
}

} // namespace
