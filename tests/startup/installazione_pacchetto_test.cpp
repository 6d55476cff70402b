/*
 * Runs installa_pacchetto on real temporary folders and compares the bytes left on disk: first
 * installation, update with a dated backup, executable in use, damaged archive, and an entry name
 * that leads outside the folder. The tests that install in this process build an
 * InstallazionePacchetto, which enters its own exe folder and supplies the paths to check. The
 * last two tests form a pair: one starts the other as a child process that kills itself at a named
 * step, then inspects the same folder and updates over what is left there.
 */
#include "installazione_pacchetto.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include "ChildTest.h"
#include "Exception.h"
#include "Resources.h"
#include "TempFolder.h"

using vx_test::file_bytes;
using vx_test::TempFolder;

namespace {

// An installation folder "inst" whose exe folder is the current one.
struct InstallazionePacchetto {
    TempFolder t;
    QString cartella; // suite path text, ending with "\"
    // Read once, so the date given to the installer and the one in copia() agree even if midnight
    // passes during a test.
    QDate oggi = QDate::currentDate();
    // The default argument is a null array, which leaves exe without a program, as before a first
    // installation. An empty but non-null array would still create a zero-byte executable.
    explicit InstallazionePacchetto(const QByteArray& eseguibile = QByteArray())
    {
        t.enter(QStringLiteral("inst/exe"));
        cartella = t.path(QStringLiteral("inst")) + u'\\';
        if (!eseguibile.isNull())
            t.write_bytes(QStringLiteral("inst/exe/VX_DUVARIVADEVE.exe"), eseguibile);
    }
    QString file(const QString& relativo) const { return t.path(QStringLiteral("inst/") + relativo); }
    // Builds the backup's path without calling copia_di_sicurezza, so a change in the installer's
    // naming shows up as a missing file. The name has no extension.
    QString copia() const
    {
        return file(QStringLiteral("exe/VX_DUVARIVADEVE12_01_00_") + oggi.toString(QStringLiteral("yyyyMMdd")));
    }
    // The executable in the source tree, expected on disk when installa_pacchetto is called
    // without archive bytes.
    QByteArray pacchetto_exe() const
    {
        return file_bytes(QStringLiteral(VX_SOURCE_DIR "/payload/exe/VX_DUVARIVADEVE.exe"));
    }
    // What interrupted runs leave: side files and the temporary archive.
    QStringList avanzi() const
    {
        QStringList trovati;
        // An empty relative path gives the root of "inst", so leftovers in report count as well as
        // those in exe.
        QDirIterator it(file(QString()), {QStringLiteral("*.vxpart"), QStringLiteral("temporany_vx.zip")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            trovati << it.next();
        return trovati;
    }
};

// Bytes of a program of `dimensione` bytes, different for every `seme`
// and at every position, so a part or a mix of two is never taken for one.
QByteArray programma(quint32 seme, int dimensione)
{
    // The bytes may start uninitialised because the loop below assigns each one.
    QByteArray dati(dimensione, Qt::Uninitialized);
    for (char& c : dati) {
        // Unsigned arithmetic wraps at 32 bits, so a seed gives the same bytes on every run. The
        // high byte is kept because the low bits of such a generator repeat after short periods.
        // With seed 1 the first state is 0x41C67EA6 and the first byte 0x41; with seed 2 the first
        // byte is 0x83.
        seme = seme * 1103515245u + 12345u;
        c = char(seme >> 24);
    }
    return dati;
}

// An archive laid out as the package: `voci` are (name, content), a name
// ending with "/" being a folder.
QByteArray archivio(TempFolder& t, const QList<QPair<QByteArray, QByteArray>>& voci)
{
    // libzip writes to a path, so the archive passes through a file in t that is removed once its
    // bytes are read back.
    const QString file = t.path(QStringLiteral("archivio.zip"));
    int codice = 0;
    zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
    EXPECT_NE(z, nullptr);
    // zip_source_buffer neither copies the content nor, with a last argument of 0, frees it. The
    // data is read at zip_close, so `voci` must stay alive until then; iterating by reference
    // keeps the pointers on the caller's arrays.
    for (const auto& [nome, contenuto] : voci) {
        // libzip adds the final slash of a folder itself, so "exe/" is passed as "exe".
        if (nome.endsWith('/'))
            EXPECT_GE(zip_dir_add(z, nome.chopped(1).constData(), ZIP_FL_ENC_UTF_8), 0);
        else
            EXPECT_GE(zip_file_add(z, nome.constData(),
                                   zip_source_buffer(z, contenuto.constData(), zip_uint64_t(contenuto.size()), 0),
                                   ZIP_FL_ENC_UTF_8),
                      0);
    }
    // Nothing is complete on disk before the close, so it has to come before the file is read.
    EXPECT_EQ(zip_close(z), 0);
    const QByteArray dati = file_bytes(file);
    QFile::remove(file);
    return dati;
}

// The executable precedes the report, an order the interruption cases rely on: when the report's
// entry is reached, the new program is already in place.
QByteArray archivio_pacchetto(TempFolder& t, const QByteArray& eseguibile, const QByteArray& modello)
{
    return archivio(t,
                    {{"exe/", {}},
                     {"exe/VX_DUVARIVADEVE.exe", eseguibile},
                     {"report/", {}},
                     {"report/RAROZE_STANDARD.RTM", modello}});
}

} // namespace

// A one-digit month and day show the zero padding: 7 March 2026 gives 20260307.
TEST(InstallazionePacchetto, NomiDelleCopie)
{
    EXPECT_EQ(copia_di_sicurezza(QStringLiteral("c:\\vx\\"), QDate(2026, 3, 7)),
              QStringLiteral("c:\\vx\\exe\\VX_DUVARIVADEVE12_01_00_20260307"));
    EXPECT_EQ(eseguibile_installato(QStringLiteral("c:\\vx\\")), QStringLiteral("c:\\vx\\exe\\VX_DUVARIVADEVE.exe"));
}

TEST(InstallazionePacchetto, PrimaInstallazione)
{
    InstallazionePacchetto i;
    EXPECT_EQ(installa_pacchetto(i.cartella, false, i.oggi), esito_installazione::installazione_eseguita);
    EXPECT_EQ(file_bytes(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))), i.pacchetto_exe());
    EXPECT_TRUE(QFile::exists(i.file(QStringLiteral("report/RAROZE_STANDARD.RTM"))));
    // With no earlier program there is nothing to back up, so no dated copy may appear.
    EXPECT_FALSE(QFile::exists(i.copia()));
    EXPECT_FALSE(QFile::exists(i.file(QStringLiteral("exe/temporany_vx.zip"))));
}

TEST(InstallazionePacchetto, AggiornamentoConCopiaDatataSostituitaInGiornata)
{
    InstallazionePacchetto i("vecchio");
    EXPECT_EQ(installa_pacchetto(i.cartella, true, i.oggi), esito_installazione::aggiornamento_installato);
    EXPECT_EQ(file_bytes(i.copia()), QByteArray("vecchio"));
    EXPECT_EQ(file_bytes(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))), i.pacchetto_exe());

    // The second update of the day finds the dated name already taken. The copy must be replaced,
    // so it now holds the program installed by the first update and no longer "vecchio".
    EXPECT_EQ(installa_pacchetto(i.cartella, true, i.oggi), esito_installazione::aggiornamento_installato);
    EXPECT_EQ(file_bytes(i.copia()), i.pacchetto_exe());
    EXPECT_FALSE(QFile::exists(i.file(QStringLiteral("exe/temporany_vx.zip"))));
}

TEST(InstallazionePacchetto, EseguibileInUsoProtetto)
{
    InstallazionePacchetto i;
    // A real program is needed, because the file must belong to a running process while the
    // installer works; Linux refuses to open such a file for writing.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))));
    const QByteArray prima = file_bytes(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe")));
    QProcess in_uso;
    in_uso.start(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe")), {QStringLiteral("30")});
    ASSERT_TRUE(in_uso.waitForStarted());

    EXPECT_EQ(installa_pacchetto(i.cartella, true, i.oggi), esito_installazione::eseguibile_protetto);
    EXPECT_EQ(file_bytes(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))), prima);
    // The backup exists although the update was refused, while the report was not extracted: the
    // refusal falls between these two steps.
    EXPECT_EQ(file_bytes(i.copia()), prima);
    EXPECT_FALSE(QFile::exists(i.file(QStringLiteral("report/RAROZE_STANDARD.RTM"))));
    // Ends the 30 second sleep at once, and waits so that the process is gone before its folder is
    // given up.
    in_uso.kill();
    in_uso.waitForFinished();
}

TEST(InstallazionePacchetto, ArchivioDanneggiatoRimetteIlProgrammaPrecedente)
{
    InstallazionePacchetto i("vecchio");
    const sys::EmbeddedResource* r = sys::find_resource(QStringLiteral("VX_DUVARIVADEVE"), QStringLiteral("ZIP"));
    ASSERT_NE(r, nullptr);
    QByteArray danneggiato(r->data, r->size);
    // A zip keeps its directory of entries at the end, so the first half alone has lost it.
    danneggiato.truncate(danneggiato.size() / 2);
    EXPECT_THROW(installa_pacchetto(i.cartella, true, i.oggi, danneggiato.constData(), danneggiato.size()),
                 vcl::Exception);
    EXPECT_EQ(file_bytes(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))), QByteArray("vecchio"));
    EXPECT_FALSE(QFile::exists(i.file(QStringLiteral("exe/temporany_vx.zip"))));
    EXPECT_EQ(QDir(i.file(QStringLiteral("exe"))).entryList(QDir::Files).filter(QStringLiteral(".vxpart")),
              QStringList());
}

TEST(InstallazionePacchetto, NomeFuoriDallaCartellaRifiutatoPrimaDiScrivere)
{
    InstallazionePacchetto i("vecchio");
    // The executable comes first and is refused with the archive.
    const QByteArray dati = archivio(i.t, {{"exe/", {}}, {"exe/VX_DUVARIVADEVE.exe", "nuovo"}, {"../fuori.txt", "x"}});
    EXPECT_THROW(installa_pacchetto(i.cartella, true, i.oggi, dati.constData(), dati.size()), vcl::Exception);
    EXPECT_EQ(file_bytes(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))), QByteArray("vecchio"));
    // From "inst", "../fuori.txt" leads to the root of the temporary folder, where the file would
    // have appeared.
    EXPECT_FALSE(QFile::exists(i.t.path(QStringLiteral("fuori.txt"))));
    EXPECT_EQ(i.avanzi(), QStringList());
}

// ---------------------------------------------------------------------------
// An update stopped dead (power cut, killed session) at each of its steps.

// The child side, run only by run_child_test in the installation's exe
// folder: updates with the archive VX_ARCHIVIO and kills itself at the step
// VX_PASSO.
TEST(InstallazioneInterrotta, DISABLED_FermataAlPasso)
{
    // The DISABLED_ prefix keeps googletest from running this in a normal run, where neither
    // variable would be set.
    const QString fatale = qEnvironmentVariable("VX_PASSO");
    const QByteArray dati = file_bytes(qEnvironmentVariable("VX_ARCHIVIO"));
    QDir installazione = QDir::current();
    installazione.cdUp();
    opzioni_installazione opzioni;
    // SIGKILL cannot be caught, so no destructor or cleanup code runs after the chosen step.
    opzioni.passo = [&](const QString& passo) {
        if (passo == fatale)
            ::kill(::getpid(), SIGKILL);
    };
    installa_pacchetto(installazione.absolutePath() + u'\\', true, QDate::currentDate(), dati.constData(), dati.size(),
                       opzioni);
    // Reached only if no step had the requested name; the child then ends normally and the
    // parent's check of the exit code fails too.
    FAIL() << "step not reached: " << fatale.toStdString();
}

TEST(InstallazioneInterrotta, OgniPassoLasciaIlProgrammaVecchioONuovoIntero)
{
    const QByteArray vecchio = programma(1, 2500000); // both more than one buffer long
    const QByteArray nuovo = programma(2, 3500000);
    const QByteArray modello = programma(3, 5000);
    // For each step: which complete executable must be found after the kill, and whether side
    // files or the temporary archive remain. The rename is the turning point: up to "rename" the
    // old program stands, from "renamed" the new one.
    struct Caso {
        const char* passo;
        bool nuovo_atteso;
        bool avanzi_attesi;
    } casi[] = {
        {"copia di sicurezza", false, true}, // in the middle of the backup copy
        {"copia eseguita", false, false},
        {"block exe/VX_DUVARIVADEVE.exe", false, true}, // in the middle of writing it
        {"rename exe/VX_DUVARIVADEVE.exe", false, true},
        {"renamed exe/VX_DUVARIVADEVE.exe", true, true},
        {"entry report/RAROZE_STANDARD.RTM", true, true},
        {"fine", true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.passo);
        // A new installation for each case, so leftovers of one stop cannot affect the next.
        InstallazionePacchetto i(vecchio);
        const QByteArray pacchetto = archivio_pacchetto(i.t, nuovo, modello);
        // Stored beside "inst" and not inside it, so avanzi() does not search there.
        i.t.write_bytes(QStringLiteral("pacchetto.zip"), pacchetto);
        const int codice = vx_test::run_child_test(
            QStringLiteral("InstallazioneInterrotta.DISABLED_FermataAlPasso"), {},
            {{"VX_PASSO", c.passo}, {"VX_ARCHIVIO", QFile::encodeName(i.t.path(QStringLiteral("pacchetto.zip")))}},
            i.file(QStringLiteral("exe")));
        // 128 plus the signal number, 137 here, proves that the child died at the step and did not
        // finish or fail earlier.
        EXPECT_EQ(codice, 128 + SIGKILL);
        EXPECT_EQ(file_bytes(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))), c.nuovo_atteso ? nuovo : vecchio);
        EXPECT_EQ(i.avanzi().isEmpty(), !c.avanzi_attesi) << i.avanzi().join(u' ').toStdString();

        // The next update cleans up after the stopped one.
        EXPECT_EQ(installa_pacchetto(i.cartella, true, i.oggi, pacchetto.constData(), pacchetto.size()),
                  esito_installazione::aggiornamento_installato);
        EXPECT_EQ(file_bytes(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))), nuovo);
        EXPECT_EQ(file_bytes(i.file(QStringLiteral("report/RAROZE_STANDARD.RTM"))), modello);
        // The backup holds whatever program the stopped run left: after a stop at "block" it is
        // the old one, after a stop at "renamed" already the new one.
        EXPECT_EQ(file_bytes(i.copia()), c.nuovo_atteso ? nuovo : vecchio);
        EXPECT_EQ(i.avanzi(), QStringList());
    }
}
