#include "inizializza_librerie.h"

#include <QWidget>
#include <gtest/gtest.h>

#include "ChildTest.h"
#include "ClassRegistry.h"
#include "DialogDriver.h"
#include "ModuloDiProva.h"
#include "TForm.h"
#include "UnitInitialization.h"
#include "inizializza_criteria.h"
#include "inizializza_datamodule.h"
#include "inizializza_docgen.h"
#include "inizializza_framework.h"
#include "inizializza_labels.h"
#include "inizializza_lookup.h"
#include "inizializza_phases.h"
#include "inizializza_pricing.h"
#include "inizializza_printing.h"
#include "inizializza_production.h"
#include "inizializza_records.h"
#include "inizializza_salesprint.h"
#include "inizializza_startup.h"
#include "inizializza_stock.h"

namespace {

// The classes each library registers, in registration order.
const QStringList classi_startup{"trelease"};
const QStringList classi_datamodule{}; // the login windows are made directly
const QStringList classi_framework{"TPASSWORD",      "Tavviso",    "TRICBAR",   "TRICARF", "TSUCCESSIVO",
                                   "TSUCCESSIVOINH", "TDITESE",    "TABOUTBOX", "TDITPG",  "TVISRIF",
                                   "TGESHLP",        "TPOSTIT",    "TPOSTIT01", "TMSGAUT", "TSCONTIPERC",
                                   "TASSCNFART",     "TPREFERITI", "TMENUCOLL"};
const QStringList classi_lookup{"TVISINH", "TVIS20INH", "TVISDEL", "TVISARCFI", "TSCEARC", "TVISQUERY"};
const QStringList classi_records{"TNAVIGA", "TCAMPPERS", "TFILTROARC", "TVISGRIDOC", "TIMPFILTR",
                                 "TVISGRI", "TGESFLT",   "TGESDAV",    "TGESDCT"};
const QStringList classi_criteria{"TIMPPARSEL", "TASSPARSEL", "TSELART01", "TSELCLI01", "TSELNOM01", "TSELFRN01",
                                  "TSELTAG01",  "TSELART",    "TSELCEN",   "TSELCLI",   "TSELIND",   "TSELCMS",
                                  "TSELNOM",    "TSELFRN",    "TSELCSP",   "TSELMTR",   "TSELGEN",   "TSELNOMART",
                                  "TSELTTS",    "TSELTVC",    "TSELTAG",   "TSELTAGCA", "TSELTCC",   "TSELTCN",
                                  "TSELTCO",    "TSELTDO",    "TSELTMA",   "TSELTMO",   "TSELTPA",   "TSELTDA",
                                  "TSELTOP",    "TSELTGM",    "TSELVUO",   "TSELDIP",   "TSELTBA",   "TSELOPT"};
const QStringList classi_printing{"TPARSTAMPA", "TSTAMPAORDER", "TSTAMPAWHERE", "TDETEVA",     "TPIVOTQUERY",
                                  "THELPDEVX",  "TMAIL",        "TCONFEMAIL",   "TSTAPREVCLI", "TSTAQUERY",
                                  "TVISESEGUI", "TESEGUI",      "TSTAMPA"};
const QStringList classi_pricing{"TGENLSVSC", "TANAEQU", "TVISEQU", "TULTPRZ", "TVISLSA", "TVISLSV"};
// The screens' empty twins are made by class only.
const QStringList classi_labels{"TSCELAS", "TLETFILE", "TLTTERLAS", "TLTTERLASINH", "TETIARTMO", "TETIART"};
const QStringList classi_stock{"TCARCEM",  "TCARCMM", "TCARLTM",     "TCARLTM01", "TCARLTM99", "TVISLTMDDT",
                               "TCARMIMA", "TCARRTR", "TGESMOV",     "TGESMOV01", "TGESMOV02", "TCRELISF",
                               "TCRELCT",  "TGESDIM", "TVISARTORDA", "TCARUBM",   "TCARCNL",   "TCARCNF",
                               "TSCELTM",  "TARFACQ", "TARCVEN",     "TSPEMOV",   "TCODARTFR", "TSTACAR23"};
// The form of all kinds, one class per sales kind, the transport sheet and the
// attachment choice.
const QStringList classi_salesprint{"TSTAVEN",  "TSTAPREV", "TSTAPREVNOM", "TSTAORDV",    "TSTABOLV",
                                    "TSTADDTV", "TSTADDTF", "TSTACORV",    "TSTAFAAV",    "TSTAFAIV",
                                    "TSTAFADV", "TSTANOCV", "TSTASCHTRS",  "TVISALLEGATI"};
const QStringList classi_production{"TVISOVR01",   "TGESORDP1",   "TGESORDP2",    "TFORMULADSB", "TNTVENACQ",
                                    "TDATCONFAS",  "TGESORDP",    "TCARLTMEVAPP", "TMOVORDP",    "TSTOMOVORDP",
                                    "TSTAORDPETI", "TSTAMOVORDP", "TSTOORDP01",   "TDELORDP",    "TDISORDP",
                                    "TGESORDPEV",  "TDIFFORDP",   "TEVARMA",      "TEVAORDPINT", "TEVAORDP"};
const QStringList classi_phases{"TGESNCA",   "TVISNCA",      "TEVANCA",       "TEVATAC",    "TORDLAVFAS",
                                "TGESORDPC", "TGESORDPCINH", "TGESOPCDATFAS", "TGESDIPMAC", "TGESDIPTEMP",
                                "TDDTCLAV",  "TDDTLAVFAS",   "TEVAFAS",       "TVISOPCFAS", "TVARIAFASI"};

// Every class the program registers by name (here library by library, so the
// order above is the one checked). TMenu, the class library's menu class, is the one
// that is not: the suite registers it only so that its form files can name
// it, and here no form is read from a file and no menu is made by name (a
// program code "MENU" would make no window).
const QStringList classi_del_programma{
    "Tavviso",      "TABOUTBOX",   "TDITESE",     "TPASSWORD",     "TDITPG",      "TCONFEMAIL",   "TMenu",
    "TVISRIF",      "TMAIL",       "TNAVIGA",     "TCAMPPERS",     "TFILTROARC",  "TVISGRIDOC",   "TPARSTAMPA",
    "TIMPFILTR",    "TCARCEM",     "TCARLTM01",   "TVISLTMDDT",    "TLETFILE",    "TSCELAS",      "TLTTERLAS",
    "TCARLTM99",    "TCARCMM",     "TVISGRI",     "TGESFLT",       "TVISARCFI",   "TSCEARC",      "TVISQUERY",
    "TSELTTS",      "TSELTVC",     "TCARUBM",     "TSELART",       "TSELCEN",     "TSELCLI",      "TSELIND",
    "TSELCMS",      "TSELCSP",     "TSELMTR",     "TSELNOM",       "TSELFRN",     "TSELGEN",      "TSELTAG",
    "TSELTAGCA",    "TSELTCC",     "TSELTCN",     "TSELTCO",       "TSELTDO",     "TSELTMA",      "TSELTMO",
    "TSELTPA",      "TSELTDA",     "TSELTOP",     "TCRELISF",      "TCRELCT",     "TCARRTR",      "TANAEQU",
    "TULTPRZ",      "TVISLSA",     "TVISLSV",     "TCARCNL",       "TVISEQU",     "TCARCNF",      "TGESDIM",
    "TCARLTM",      "TSELTGM",     "TSELVUO",     "TVISARTORDA",   "TCARMIMA",    "TSELNOMART",   "TSELOPT",
    "TSELDIP",      "TSELTBA",     "TSELTAG01",   "TSELCLI01",     "TSELNOM01",   "TSELFRN01",    "TSELART01",
    "TVISALLEGATI", "TSTASCHTRS",  "TSTAVEN",     "TEVANCA",       "TEVATAC",     "TVISNCA",      "TGESNCA",
    "TVISOVR01",    "TGESORDP1",   "TGESORDP2",   "TGESMOV01",     "TGESMOV02",   "TSCELTM",      "TSTACAR23",
    "TARFACQ",      "TARCVEN",     "TSPEMOV",     "TCODARTFR",     "TETIARTMO",   "TETIART",      "TGESMOV",
    "TDDTCLAV",     "TFORMULADSB", "TNTVENACQ",   "TGESOPCDATFAS", "TGESORDPC",   "TDISORDP",     "TGESORDPEV",
    "TDIFFORDP",    "TGESDIPMAC",  "TORDLAVFAS",  "TDDTLAVFAS",    "TGESDIPTEMP", "TCARLTMEVAPP", "TEVAFAS",
    "TSTAMOVORDP",  "TMOVORDP",    "TSTAORDPETI", "TGESDAV",       "TSTOORDP01",  "TPIVOTQUERY",  "TSTAQUERY",
    "TDETEVA",      "THELPDEVX",   "TVISESEGUI",  "TDATCONFAS",    "TSTOMOVORDP", "TEVARMA",      "TGESORDP",
    "TEVAORDPINT",  "TEVAORDP",    "TSTAPREVCLI", "TIMPPARSEL",    "TASSPARSEL",  "TGENLSVSC",    "TMENUCOLL",
    "TRICARF",      "TGESHLP",     "TPOSTIT01",   "TPOSTIT",       "TRICBAR",     "TSUCCESSIVO",  "TSUCCESSIVOINH",
    "TASSCNFART",   "TMSGAUT",     "TVISDEL",     "TVISINH",       "TGESDCT",     "TSCONTIPERC",  "trelease"};
const QString classe_non_registrata = QStringLiteral("TMenu");

// In a fresh process, so that no other test initialised a unit before.
TEST(InizializzazioneFiglio, DISABLED_TheProgramsOrder)
{
    // The programs call every library at once; each also runs the ones below.
    inizializza_librerie();
    inizializza_printing();
    inizializza_pricing();
    inizializza_stock();
    inizializza_salesprint();
    inizializza_docgen();
    inizializza_labels();
    inizializza_production();
    inizializza_phases();
    // Configuration first, every library after the ones it stands on, each
    // unit once.
    // Each library's units are the ones its initialiser's table lists.
    using vcl::unit_names;
    EXPECT_EQ(vcl::initialized_units(),
              unit_names(unita_startup()) + unit_names(unita_datamodule()) + unit_names(unita_framework()) +
                  unit_names(unita_lookup()) + unit_names(unita_records()) + unit_names(unita_criteria()) +
                  unit_names(unita_printing()) + unit_names(unita_pricing()) + unit_names(unita_stock()) +
                  unit_names(unita_salesprint()) + unit_names(unita_docgen()) + unit_names(unita_labels()) +
                  unit_names(unita_production()) + unit_names(unita_phases()));
    // The launcher finds the screens by name in the order they registered.
    EXPECT_EQ(vcl::registered_class_names(),
              classi_startup + classi_datamodule + classi_framework + classi_lookup + classi_records + classi_criteria +
                  classi_printing + classi_pricing + classi_stock + classi_salesprint + classi_labels +
                  classi_production + classi_phases);
    // Each class of the program is found by its name in any case, as the
    // launcher asks for "t" + the program code.
    QStringList mancanti;
    for (const QString& classe : classi_del_programma) {
        const vcl::RegisteredClass* trovata = vcl::FindClass(classe.toLower());
        if (classe != classe_non_registrata && (!trovata || trovata->name != classe || !trovata->create))
            mancanti << classe;
    }
    EXPECT_EQ(mancanti, QStringList());
    EXPECT_EQ(classi_del_programma.size(), 147);
    EXPECT_FALSE(vcl::FindClass(classe_non_registrata));
}

TEST(Inizializzazione, EveryLibraryRunsItsUnitsOnceAfterTheLibrariesBelow)
{
    EXPECT_EQ(vx_test::run_child_test(QStringLiteral("InizializzazioneFiglio.DISABLED_TheProgramsOrder"), {}, {}), 0);
}

// Made by name, as the launcher makes them, on a session's databases: each
// name gives a window of its own class. What a screen says on the way (a
// program without its row, say) is answered and left to the screen's tests.
// In a fresh process, as the libraries' registrations stay for the process.
class DbClassiDelProgrammaFiglio : public vx_test::DbModuloCollegato {};

TEST_F(DbClassiDelProgrammaFiglio, DISABLED_EachClassIsMadeByItsName)
{
    inizializza_librerie();
    vx_test::DialogDriver avvisi;
    avvisi.allow_unexpected(true);
    QStringList non_fatte;
    for (const QString& classe : classi_del_programma) {
        if (classe == classe_non_registrata)
            continue;
        const vcl::RegisteredClass* registrata = vcl::FindClass(classe);
        QWidget* fatta = nullptr;
        try {
            fatta = registrata ? registrata->create(nullptr) : nullptr;
        } catch (const std::exception& e) {
            non_fatte << classe + QStringLiteral(": ") + QString::fromUtf8(e.what());
            continue;
        }
        if (!fatta || QLatin1String(fatta->metaObject()->className()) != classe)
            non_fatte << classe;
        if (auto* form = qobject_cast<vcl::TForm*>(fatta))
            vcl::TForm::Free(form);
        else
            delete fatta;
    }
    EXPECT_EQ(non_fatte, QStringList());
}

TEST(DbClassiDelProgramma, EachClassIsMadeByItsNameAfterTheLibrariesStart)
{
    const qint64 figlio = vx_test::start_child_test(
        QStringLiteral("DbClassiDelProgrammaFiglio.DISABLED_EachClassIsMadeByItsName"), {}, {});
    EXPECT_EQ(vx_test::wait_child_test(figlio, 300), 0);
}

} // namespace
