#include "inizializza_lookup.h"

#include <gtest/gtest.h>

#include "ChildTest.h"
#include "ClassRegistry.h"
#include "UnitInitialization.h"
#include "inizializza_datamodule.h"
#include "inizializza_framework.h"
#include "inizializza_startup.h"

namespace {

// In a fresh process, so that no other test initialised a unit before.
TEST(InizializzazioneFiglio, DISABLED_TheProgramsOrder)
{
    // The program entry calls every library; each also runs the ones below.
    inizializza_startup();
    inizializza_datamodule();
    inizializza_framework();
    inizializza_lookup();
    inizializza_lookup();
    // Configuration first, every library after the ones it stands on, each
    // unit once.
    EXPECT_EQ(vcl::initialized_units(),
              (QStringList{"ZZCONFIGURAZIONE", "QVRELEASE", "DMARC", "QVLOGIN", "ZZCLASMS", "QVPASSWORD", "QVAVVISO", "QVCONTACTUS", "QVMESSAGGIO", "QVRICBAR", "QVRICARF", "QVSUCCESSIVO",
                           "QVSUCCESSIVOINH", "QVDITESE", "QVABOUTBOX", "QVDITPG", "QVVISRIF", "QVGESHLP", "QVPOSTIT", "QVPOSTIT01", "QVMSGAUT", "QVSCONTIPERC", "QVASSCNFART", "QVPREFERITI", "QVMENUCOLL", "QVVISINH", "QVVIS20INH"}));
    // The launcher finds the screens by name in the order they registered.
    EXPECT_EQ(vcl::registered_class_names(),
              (QStringList{"trelease", "TLOGIN", "TLOGIN01", "TPASSWORD", "Tavviso", "TRICBAR", "TRICARF", "TSUCCESSIVO", "TSUCCESSIVOINH", "TDITESE", "TABOUTBOX", "TDITPG", "TVISRIF", "TGESHLP", "TPOSTIT", "TPOSTIT01", "TMSGAUT", "TSCONTIPERC", "TASSCNFART", "TPREFERITI", "TMENUCOLL", "TVISINH", "TVIS20INH"}));
}

TEST(Inizializzazione, EveryLibraryRunsItsUnitsOnceAfterTheLibrariesBelow)
{
    EXPECT_EQ(vx_test::run_child_test(QStringLiteral("InizializzazioneFiglio.DISABLED_TheProgramsOrder"), {}, {}), 0);
}

} // namespace
