/*
 * Checks which files are run as programs and which are handed to the desktop opener, and what the
 * user sees when a file is missing. Shell scripts in a temporary folder take the place of the
 * programs, and ApritoreFinto that of the opener. Both write what they were given to a text file,
 * which the tests then read. The last line "fine" shows that the text is complete, since a started
 * program runs on its own while the test goes on.
 */
#include "ProgrammiDiProva.h"
#include "esegui_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "VariabileAmbiente.h"
#include "chiama_skype.h"

using vx_test::attendi_testo;
using vx_test::scrivi_script;

namespace {

using vx_test::ApritoreFinto;

class EseguiFile : public ::testing::Test {
protected:
    vx_test::ModuloDiProva prova;
    // Another name for the folder inside prova, declared after it because it refers to one of its
    // members.
    vx_test::TempFolder& t = prova.cartella;
};

} // namespace

// The text depends on what is missing: the folder documenti does not exist, so the path is not
// found, while manca.exe would lie directly in the mapped folder and only the file is missing. The
// arguments contain a password and must not be shown.
TEST_F(EseguiFile, AMissingFileShowsTheSystemTextAndTheFileButNotTheArguments)
{
    t.map_drive(u'X', QStringLiteral("x"));
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrOk).answer_message(vcl::mrOk);
    esegui_file(QStringLiteral("x:\\documenti\\manca.pdf"));
    esegui_file_parametri(QStringLiteral("x:\\manca.exe"), QStringLiteral("<password>segreto</password>"), QString());
    EXPECT_EQ(driver.messages(),
              (QStringList{QStringLiteral("The specified path was not found.\r\nfile: x:\\documenti\\manca.pdf"),
                           QStringLiteral("The specified file was not found\r\nfile: x:\\manca.exe")}));
}

TEST_F(EseguiFile, AProgramGetsItsArgumentsWithoutAShell)
{
    // The script writes relative to its working folder: from lavoro, "../uscita.txt" is the file
    // in the test folder that is read below.
    scrivi_script(t, QStringLiteral("bin/programma"),
                  QStringLiteral("{ pwd; for a; do echo \"[$a]\"; done; echo fine; } > ../uscita.txt"));
    t.make_dir(QStringLiteral("lavoro"));
    // The text is split at blanks and nothing else in it has a meaning, so "$(touch y)" arrives as
    // the two words "$(touch" and "y)".
    esegui_file_parametri(t.path(QStringLiteral("bin/programma")), QStringLiteral("ciao; touch x $(touch y)"),
                          t.path(QStringLiteral("lavoro")));
    EXPECT_EQ(attendi_testo(t.path(QStringLiteral("uscita.txt"))),
              t.path(QStringLiteral("lavoro")) + QStringLiteral("\n[ciao;]\n[touch]\n[x]\n[$(touch]\n[y)]\nfine\n"));
    // A shell would have run the touch commands and left x or y behind in one of these folders.
    for (const char* toccato : {"x", "y", "lavoro/x", "lavoro/y", "exe/x", "bin/x"})
        EXPECT_FALSE(QFile::exists(t.path(QString::fromLatin1(toccato)))) << toccato;
}

TEST_F(EseguiFile, DocumentsFoldersAndUrlsAreOpenedWhateverTheirExecuteBit)
{
    ApritoreFinto apritore(t);
    // Scripts named like documents, executable as every file of a mounted
    // Windows share: they must reach the opener, never run.
    scrivi_script(t, QStringLiteral("condivisa/fattura.pdf"), QStringLiteral("touch \"$0.eseguito\""));
    scrivi_script(t, QStringLiteral("condivisa/nota.txt"), QStringLiteral("touch \"$0.eseguito\""));
    t.make_dir(QStringLiteral("condivisa/cartella"));
    const QString casi[] = {t.path(QStringLiteral("condivisa/fattura.pdf")),
                            t.path(QStringLiteral("condivisa/nota.txt")), t.path(QStringLiteral("condivisa/cartella")),
                            QStringLiteral("https://example.invalid/pagina?a=1")};
    for (const QString& aperto : casi) {
        SCOPED_TRACE(aperto.toStdString());
        // The text of the previous round must go first, or it could be taken for the answer of
        // this one.
        QFile::remove(t.path(QStringLiteral("apritore.txt")));
        esegui_file_parametri(aperto, QStringLiteral("ignorati"), QString());
        // The opener receives the file alone; "ignorati" must not appear.
        EXPECT_EQ(apritore.aperto(), aperto + QStringLiteral("\nfine\n"));
    }
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("condivisa/fattura.pdf.eseguito"))));
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("condivisa/nota.txt.eseguito"))));
}

TEST_F(EseguiFile, AnExeAndAnExecutableWithoutExtensionAreRun)
{
    ApritoreFinto apritore(t);
    t.map_drive(u'X', QStringLiteral("x"));
    // The output file is named after $0, so each program writes beside itself and also shows the
    // path it was started with.
    const QString corpo = QStringLiteral(
        "{ echo \"[$0]\"; for a; do echo \"[$a]\"; done; echo fine; } > \"$0.uscita\"");
    scrivi_script(t, QStringLiteral("x/Bin/avvio"), corpo);
    scrivi_script(t, QStringLiteral("strumenti/strumento"), corpo);
    const struct {
        QString file;
        QString programma;
    } casi[] = {
        {QStringLiteral("X:\\bin\\AVVIO.exe"), t.path(QStringLiteral("x/Bin/avvio"))},
        {t.path(QStringLiteral("strumenti/strumento")), t.path(QStringLiteral("strumenti/strumento"))},
    };
    // "X:\bin\AVVIO.exe" has to find x/Bin/avvio: the drive is mapped, upper and lower case do not
    // matter and the .exe is dropped.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file.toStdString());
        // Given as a list, "due parole" stays one argument; as a plain text it would be split at
        // the blank.
        esegui_file_parametri(c.file, QStringList{QStringLiteral("due parole")}, QString());
        EXPECT_EQ(attendi_testo(c.programma + QStringLiteral(".uscita")),
                  u'[' + c.programma + QStringLiteral("]\n[due parole]\nfine\n"));
    }
    // No text from the opener means that neither file was taken for a document.
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("apritore.txt"))));
}

TEST_F(EseguiFile, TheCurrentFolderGoesBackToTheProgramsFolder)
{
    t.make_dir(QStringLiteral("programma"));
    prova.modulo->cartelle.cartella_programma = t.path(QStringLiteral("programma"));
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrOk);
    // The file is missing on purpose: the current folder must be set back after a failure too.
    esegui_file(t.path(QStringLiteral("manca.txt")));
    EXPECT_EQ(QDir::currentPath(), t.path(QStringLiteral("programma")));
}

TEST_F(EseguiFile, DocumentsAndSkypeLinksGoToTheDesktopOpener)
{
    ApritoreFinto apritore(t);
    t.write_text(QStringLiteral("nota.txt"), QStringLiteral("testo"));
    esegui_file(t.path(QStringLiteral("nota.txt")));
    EXPECT_EQ(apritore.aperto(), t.path(QStringLiteral("nota.txt")) + QStringLiteral("\nfine\n"));

    QFile::remove(t.path(QStringLiteral("apritore.txt")));
    // The name is wrapped in a skype: address ending in ?call, which takes the same way as a
    // document.
    chiama_skype(QStringLiteral("mario.rossi"));
    EXPECT_EQ(apritore.aperto(), QStringLiteral("skype:mario.rossi?call\nfine\n"));

    vx_test::DialogDriver driver;
    // Without a name the user gets a message.
    driver.answer_message(vcl::mrOk, QStringLiteral("manca il nome dell'utente skype"));
    chiama_skype(QString());
}
