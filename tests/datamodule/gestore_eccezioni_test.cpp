/*
 * Checks a crash handler that decides whether an error is reported and in which file. It is tried
 * in three ways: called directly with made-up errors, registered and reached through
 * sys::report_exception, and in a child process that really crashes, since the crash ends the
 * process it happens in. Handlers pass on a flag saying that the error is already dealt with, and
 * the session's settings and user name decide the name of the file.
 */
#include "gestore_eccezioni.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

#include "ChildTest.h"
#include "CrashReporter.h"
#include "Exception.h"
#include "ModuloDiProva.h"
#include "UnitInitialization.h"
#include "inizializza_DMARC.h"

namespace {

// The child has this password both in its session and in its argument, and the report must contain
// it from neither.
const QString kPasswordSegnalata = QStringLiteral("segreto-42");

void gia_gestito(const sys::CrashInfo&, bool& gestita) { gestita = true; }

// A file that cannot be opened gives an empty text, on which the check for the error line fails.
QString leggi_rapporto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The handler clears the flag for the exact name EAccessViolation, case included, and otherwise
// leaves it as it came: a false is never turned into true.
TEST(GestoreEccezioni, OnlyTheAccessViolationClassIsAlwaysReported)
{
    struct Caso {
        const char* classe;
        bool prima;
        bool dopo;
    } casi[] = {
        {"EAccessViolation", true, false},
        {"EAccessViolation", false, false},
        {"EDatabaseError", true, true},
        {"EDatabaseError", false, false},
        // A class of its own, even one derived from it, is compared by name.
        {"EMiaAccessViolation", true, true},
        {"eaccessviolation", true, true},
    };
    for (const Caso& c : casi) {
        sys::CrashInfo errore;
        errore.class_name = c.classe;
        bool gestita = c.prima;
        gestore_eccezioni(errore, gestita);
        EXPECT_EQ(gestita, c.dopo) << c.classe << " " << c.prima;
    }
}

class ReportPerUtente : public ::testing::Test {
protected:
    void SetUp() override { sys::add_crash_handler(gestore_eccezioni); }
    void TearDown() override
    {
        // The registered handlers belong to the whole process, so one left behind would also act
        // in later tests.
        sys::remove_crash_handler(gestore_eccezioni);
        prova.modulo->sessione.bugreport_per_utente.clear();
    }
    vx_test::ModuloDiProva prova; // current folder: its exe folder
};

// Only "si" in lower case selects the user's file. Each slash in the user name becomes an
// underscore, so "../../ANNA" gives bugreport_.._.._ANNA.txt and the file stays in the exe folder.
TEST_F(ReportPerUtente, TheUsersFileOnlyWhenTheSettingIsExactlySi)
{
    const auto errore = std::make_exception_ptr(vcl::Exception(QStringLiteral("transazione non completata")));
    struct Caso {
        const char* impostazione;
        const char* utente;
        const char* file;
    } casi[] = {
        {"si", "MARIO", "bugreport_MARIO.txt"},
        {"SI", "MARIO", "bugreport.txt"},
        {"", "MARIO", "bugreport.txt"},
        {"si", "../../ANNA", "bugreport_.._.._ANNA.txt"},
    };
    for (const Caso& c : casi) {
        prova.modulo->sessione.bugreport_per_utente = QString::fromLatin1(c.impostazione);
        prova.modulo->sessione.utente_attivo = QString::fromLatin1(c.utente);
        EXPECT_EQ(sys::report_exception(errore),
                  prova.cartella.path(QStringLiteral("exe/")) + QString::fromLatin1(c.file))
            << c.impostazione << " " << c.utente;
    }
}

// ---------------------------------------------------------------------------
// A real crash, in a process of its own: the unit's initialisation installs
// the reporter with the handler, after another one that marks every error
// handled.

TEST(GestoreEccezioniFiglio, DISABLED_AccessViolation)
{
    vx_test::ModuloDiProva prova;
    // This has to follow the creation of prova, which makes its own exe folder the current one.
    // The report goes to the current folder, and the parent looks for it in the one it passed.
    QDir::setCurrent(QString::fromLocal8Bit(qgetenv("VX_CARTELLA_REPORT")));
    prova.modulo->sessione.password_utente = kPasswordSegnalata;
    prova.modulo->sessione.bugreport_per_utente = QStringLiteral("si");
    // Registered before the unit's own handler, so that one finds the flag already true and must
    // clear it for a report to be written.
    sys::add_crash_handler(gia_gestito);
    vcl::initialize_unit(QStringLiteral("DMARC"), inizializza_DMARC);
    int* volatile nessuno = nullptr; // not provably null: a real access
    *nessuno = 1;
    FAIL() << "still running";
}

TEST(GestoreEccezioni, AnAccessViolationIsReportedInTheUsersFile)
{
    vx_test::TempFolder t;
    // The disabled test is run by its full name in a new process. The user name MARIO is given
    // only in the argument, so finding it in the file name shows that it was taken from there.
    const int codice = vx_test::run_child_test(
        QStringLiteral("GestoreEccezioniFiglio.DISABLED_AccessViolation"),
        {QStringLiteral("<utente>MARIO</utente><password>") + kPasswordSegnalata + QStringLiteral("</password>")},
        {{"VX_CARTELLA_REPORT", t.path().toLocal8Bit()}});
    // A process ended by a signal is given as 128 plus the signal's number, as shells do: with
    // SIGSEGV as 11 that makes 139.
    EXPECT_EQ(codice, 128 + SIGSEGV);
    // The list must match exactly, so a second report under the common name bugreport.txt would
    // fail here.
    EXPECT_EQ(QDir(t.path()).entryList(QDir::Files), QStringList{QStringLiteral("bugreport_MARIO.txt")});
    const QString report = leggi_rapporto(t.path(QStringLiteral("bugreport_MARIO.txt")));
    EXPECT_TRUE(report.contains(QStringLiteral("error: EAccessViolation\n"))) << report.toStdString();
    EXPECT_FALSE(report.contains(kPasswordSegnalata)) << report.toStdString();
}
