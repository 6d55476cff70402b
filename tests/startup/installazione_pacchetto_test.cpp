#include "installazione_pacchetto.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "Exception.h"
#include "Resources.h"
#include "TempFolder.h"

using vx_test::TempFolder;

namespace {

QByteArray leggi(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An installation folder "inst" whose exe folder is the current one.
struct InstallazionePacchetto {
    TempFolder t;
    QString cartella; // suite path text, ending with "\"
    QDate oggi = QDate::currentDate();
    explicit InstallazionePacchetto(const QByteArray& eseguibile = QByteArray())
    {
        t.enter(QStringLiteral("inst/exe"));
        cartella = t.path(QStringLiteral("inst")) + u'\\';
        if (!eseguibile.isNull())
            t.write_bytes(QStringLiteral("inst/exe/VX_DUVARIVADEVE.exe"), eseguibile);
    }
    QString file(const QString& relativo) const { return t.path(QStringLiteral("inst/") + relativo); }
    QString copia() const
    {
        return file(QStringLiteral("exe/VX_DUVARIVADEVE12_01_00_") + oggi.toString(QStringLiteral("yyyyMMdd")));
    }
    QByteArray pacchetto_exe() const
    {
        return leggi(QStringLiteral(VX_SOURCE_DIR "/payload/exe/VX_DUVARIVADEVE.exe"));
    }
};

} // namespace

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
    EXPECT_EQ(leggi(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))), i.pacchetto_exe());
    EXPECT_TRUE(QFile::exists(i.file(QStringLiteral("report/RAROZE_STANDARD.RTM"))));
    EXPECT_FALSE(QFile::exists(i.copia()));
    EXPECT_FALSE(QFile::exists(i.file(QStringLiteral("exe/temporany_vx.zip"))));
}

TEST(InstallazionePacchetto, AggiornamentoConCopiaDatataSostituitaInGiornata)
{
    InstallazionePacchetto i("vecchio");
    EXPECT_EQ(installa_pacchetto(i.cartella, true, i.oggi), esito_installazione::aggiornamento_installato);
    EXPECT_EQ(leggi(i.copia()), QByteArray("vecchio"));
    EXPECT_EQ(leggi(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))), i.pacchetto_exe());

    EXPECT_EQ(installa_pacchetto(i.cartella, true, i.oggi), esito_installazione::aggiornamento_installato);
    EXPECT_EQ(leggi(i.copia()), i.pacchetto_exe());
    EXPECT_FALSE(QFile::exists(i.file(QStringLiteral("exe/temporany_vx.zip"))));
}

TEST(InstallazionePacchetto, EseguibileInUsoProtetto)
{
    InstallazionePacchetto i;
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))));
    const QByteArray prima = leggi(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe")));
    QProcess in_uso;
    in_uso.start(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe")), {QStringLiteral("30")});
    ASSERT_TRUE(in_uso.waitForStarted());

    EXPECT_EQ(installa_pacchetto(i.cartella, true, i.oggi), esito_installazione::eseguibile_protetto);
    EXPECT_EQ(leggi(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))), prima);
    EXPECT_EQ(leggi(i.copia()), prima);
    EXPECT_FALSE(QFile::exists(i.file(QStringLiteral("report/RAROZE_STANDARD.RTM"))));
    in_uso.kill();
    in_uso.waitForFinished();
}

TEST(InstallazionePacchetto, ArchivioDanneggiatoRimetteIlProgrammaPrecedente)
{
    InstallazionePacchetto i("vecchio");
    const sys::EmbeddedResource* r = sys::find_resource(QStringLiteral("VX_DUVARIVADEVE"), QStringLiteral("ZIP"));
    ASSERT_NE(r, nullptr);
    QByteArray danneggiato(r->data, r->size);
    danneggiato.truncate(danneggiato.size() / 2);
    EXPECT_THROW(installa_pacchetto(i.cartella, true, i.oggi, danneggiato.constData(), danneggiato.size()),
                 vcl::Exception);
    EXPECT_EQ(leggi(i.file(QStringLiteral("exe/VX_DUVARIVADEVE.exe"))), QByteArray("vecchio"));
    EXPECT_FALSE(QFile::exists(i.file(QStringLiteral("exe/temporany_vx.zip"))));
    EXPECT_EQ(QDir(i.file(QStringLiteral("exe"))).entryList(QDir::Files).filter(QStringLiteral(".vxpart")),
              QStringList());
}
