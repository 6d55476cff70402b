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
#include "chiama_skype.h"

using vx_test::attendi_testo;
using vx_test::scrivi_script;

namespace {

// A fake desktop opener first on PATH, writing what it is given.
class ApritoreFinto {
public:
    explicit ApritoreFinto(vx_test::TempFolder& t) : registro_(t.path(QStringLiteral("apritore.txt"))), path_(qgetenv("PATH"))
    {
        scrivi_script(t, QStringLiteral("finto/xdg-open"),
                      QStringLiteral("{ echo \"$@\"; echo fine; } > \"") + registro_ + u'"');
        qputenv("PATH", t.path(QStringLiteral("finto")).toUtf8() + ':' + path_);
    }
    ~ApritoreFinto() { qputenv("PATH", path_); }
    QString aperto() const { return attendi_testo(registro_); }

private:
    QString registro_;
    QByteArray path_;
};

class EseguiFile : public ::testing::Test {
protected:
    vx_test::ModuloDiProva prova;
    vx_test::TempFolder& t = prova.cartella;
};

} // namespace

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
    scrivi_script(t, QStringLiteral("bin/programma"),
                  QStringLiteral("{ pwd; for a; do echo \"[$a]\"; done; echo fine; } > ../uscita.txt"));
    t.make_dir(QStringLiteral("lavoro"));
    esegui_file_parametri(t.path(QStringLiteral("bin/programma")), QStringLiteral("ciao; touch x $(touch y)"),
                          t.path(QStringLiteral("lavoro")));
    EXPECT_EQ(attendi_testo(t.path(QStringLiteral("uscita.txt"))),
              t.path(QStringLiteral("lavoro")) + QStringLiteral("\n[ciao;]\n[touch]\n[x]\n[$(touch]\n[y)]\nfine\n"));
    for (const char* toccato : {"x", "y", "lavoro/x", "lavoro/y", "exe/x", "bin/x"})
        EXPECT_FALSE(QFile::exists(t.path(QString::fromLatin1(toccato)))) << toccato;
}

TEST_F(EseguiFile, TheCurrentFolderGoesBackToTheProgramsFolder)
{
    t.make_dir(QStringLiteral("programma"));
    prova.modulo->cartella_programma = t.path(QStringLiteral("programma"));
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrOk);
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
    chiama_skype(QStringLiteral("mario.rossi"));
    EXPECT_EQ(apritore.aperto(), QStringLiteral("skype:mario.rossi?call\nfine\n"));

    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrOk, QStringLiteral("manca il nome dell'utente skype"));
    chiama_skype(QString());
}
