/*
 * Checks the order in which the libraries' initialisers run their units and register their
 * classes. For each library two lists hold the expected names, and the sums of these lists, from
 * startup up to pricing, are compared with what the unit and class registries report. The
 * registries keep what earlier calls left in them, so the comparison sits in a disabled test that
 * the enabled one launches in a child process. A unit added to an initialiser, or moved in it,
 * needs the same change in its list here.
 */
#include "inizializza_printing.h"

#include <gtest/gtest.h>

#include "ChildTest.h"
#include "ClassRegistry.h"
#include "UnitInitialization.h"
#include "inizializza_librerie.h"
#include "inizializza_pricing.h"

namespace {

// Each library's units in the order its initialiser lists them.
const QStringList unita_startup{"ZZCONFIGURAZIONE", "QVRELEASE"};
const QStringList unita_datamodule{"DMARC", "QVLOGIN", "ZZCLASMS"};
// Twenty units but eighteen classes further down: QVCONTACTUS and QVMESSAGGIO are initialised
// without registering a class, so the two lists cannot be matched by position.
const QStringList unita_framework{"QVPASSWORD", "QVAVVISO",     "QVCONTACTUS",     "QVMESSAGGIO", "QVRICBAR",
                                  "QVRICARF",   "QVSUCCESSIVO", "QVSUCCESSIVOINH", "QVDITESE",    "QVABOUTBOX",
                                  "QVDITPG",    "QVVISRIF",     "QVGESHLP",        "QVPOSTIT",    "QVPOSTIT01",
                                  "QVMSGAUT",   "QVSCONTIPERC", "QVASSCNFART",     "QVPREFERITI", "QVMENUCOLL"};
const QStringList unita_lookup{"QVVISINH", "QVVIS20INH", "QVVISDEL", "QVVISARCFI", "QVSCEARC", "QVVISQUERY"};
const QStringList unita_records{"QVNAVIGA", "QVCAMPPERS", "QVFILTROARC", "QVVISGRIDOC", "QVIMPFILTR",
                                "QVVISGRI", "QVGESFLT",   "QVGESDAV",    "QVGESDCT"};
// The entry applicazione_selezione is a unit without a class, which is why this list has 37 names
// and classi_criteria 36. Its place between QVSELTAG01 and QVSELART is part of the expected order.
const QStringList unita_criteria{"QVIMPPARSEL", "QVASSPARSEL", "QVSELART01",  "QVSELCLI01",
                                 "QVSELNOM01",  "QVSELFRN01",  "QVSELTAG01",  "applicazione_selezione",
                                 "QVSELART",    "QVSELCEN",    "QVSELCLI",    "QVSELIND",
                                 "QVSELCMS",    "QVSELNOM",    "QVSELFRN",    "QVSELCSP",
                                 "QVSELMTR",    "QVSELGEN",    "QVSELNOMART", "QVSELTTS",
                                 "QVSELTVC",    "QVSELTAG",    "QVSELTAGCA",  "QVSELTCC",
                                 "QVSELTCN",    "QVSELTCO",    "QVSELTDO",    "QVSELTMA",
                                 "QVSELTMO",    "QVSELTPA",    "QVSELTDA",    "QVSELTOP",
                                 "QVSELTGM",    "QVSELVUO",    "QVSELDIP",    "QVSELTBA",
                                 "QVSELOPT"};
const QStringList unita_printing{"QVSTAMPA", "ppPrvDlg2"};
const QStringList unita_pricing{"QVGENLSVSC"};

// The classes each library registers, in registration order.
const QStringList classi_startup{"trelease"};
const QStringList classi_datamodule{}; // the login windows are made directly
// Names are compared with their case, so the mixed spelling of Tavviso has to stay as it is
// registered.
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
// Neither printing unit registers a class by name. The empty list keeps the sum below in step with
// the one for the units.
const QStringList classi_printing{};
const QStringList classi_pricing{"TGENLSVSC"};

// In a fresh process, so that no other test initialised a unit before.
TEST(InizializzazioneFiglio, DISABLED_TheProgramsOrder)
{
    // The programs call every library at once; each also runs the ones below.
    inizializza_librerie();
    // These later calls reach libraries that have run already. The expected sums hold each name
    // once, so a second entry for a unit or class would make the comparison fail, just as a
    // missing or swapped one would.
    inizializza_printing();
    inizializza_pricing();
    // Configuration first, every library after the ones it stands on, each
    // unit once.
    EXPECT_EQ(vcl::initialized_units(),
              unita_startup + unita_datamodule + unita_framework + unita_lookup + unita_records + unita_criteria +
                  unita_printing + unita_pricing);
    // The launcher finds the screens by name in the order they registered.
    EXPECT_EQ(vcl::registered_class_names(),
              classi_startup + classi_datamodule + classi_framework + classi_lookup + classi_records + classi_criteria +
                  classi_printing + classi_pricing);
}

TEST(Inizializzazione, EveryLibraryRunsItsUnitsOnceAfterTheLibrariesBelow)
{
    // GoogleTest skips a DISABLED_ test in a normal run, so it is asked for here by its full name.
    // A failed expectation in the child comes back only as a nonzero exit code. The string must
    // follow any renaming of the suite or test, since the compiler does not tie them together.
    EXPECT_EQ(vx_test::run_child_test(QStringLiteral("InizializzazioneFiglio.DISABLED_TheProgramsOrder"), {}, {}), 0);
}

} // namespace
