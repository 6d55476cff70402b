/*
 * Sends small files with net::ftp_upload to an FtpServer started by each test, then looks at the
 * server's folder on disk or at the text of the failure. opzioni_ftp supplies working options that
 * a test then spoils one at a time, and errore_upload turns the exception into a string, so an
 * empty string means success. Each test asserts that the server is running before it uses it.
 */
#include "FtpUpload.h"

#include <QFile>
#include <gtest/gtest.h>

#include "Exception.h"
#include "FtpServer.h"
#include "TempFolder.h"

using vx_test::FtpServer;
using vx_test::TempFolder;

namespace {

net::FtpUploadOptions opzioni_ftp(const FtpServer& server, bool passiva, const QString& cartella)
{
    net::FtpUploadOptions o;
    o.host = QStringLiteral("127.0.0.1:%1").arg(server.port());
    o.user = QStringLiteral("anonymous");
    // Kept recognisable, because the failure test searches the error texts for its first part.
    o.password = QStringLiteral("segreto-ftp-77");
    o.passive = passiva;
    o.folder = cartella;
    o.connect_timeout_ms = 3000;
    o.timeout_ms = 10000;
    return o;
}

// The text of the failure of an upload; empty when it went.
QString errore_upload(const net::FtpUploadOptions& o, const QString& file)
{
    try {
        net::ftp_upload(o, file);
    } catch (const vcl::Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(FtpUpload, StoresTheFileUnderItsNameInTheFolder)
{
    FtpServer server;
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    TempFolder locale;
    locale.write_bytes(QStringLiteral("fattura 15.pdf"), QByteArray("%PDF-1.4 quindici"));
    struct Caso {
        bool passiva;
        // cartella is the folder given to the upload, su_disco the same place relative to the
        // server's root. They differ when the folder is absolute.
        QString cartella, su_disco;
    };
    const Caso casi[] = {
        {true, QStringLiteral("upload"), QStringLiteral("upload")},
        {false, QStringLiteral("upload"), QStringLiteral("upload")},
        {true, QStringLiteral("upload/sotto"), QStringLiteral("upload/sotto")},
        // The server runs unconfined: an absolute folder is the real path.
        {false, server.root(QStringLiteral("upload/sotto")) + u'/', QStringLiteral("upload/sotto")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cartella.toStdString() + (c.passiva ? " passive" : " active"));
        const QString arrivo = server.root(c.su_disco + QStringLiteral("/fattura 15.pdf"));
        // Cases share a destination, for example the first two both write to upload. Without the
        // removal, a file left by the passive case would let the active one pass.
        QFile::remove(arrivo);
        EXPECT_EQ(
            errore_upload(opzioni_ftp(server, c.passiva, c.cartella), locale.path(QStringLiteral("fattura 15.pdf"))),
            QString());
        EXPECT_EQ(vx_test::file_bytes(arrivo), QByteArray("%PDF-1.4 quindici"));
    }
}

TEST(FtpUpload, FailuresRaiseCurlsTextWithoutThePassword)
{
    FtpServer server;
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    TempFolder locale;
    locale.write_bytes(QStringLiteral("a.pdf"), QByteArray("%PDF"));
    net::FtpUploadOptions rifiutato = opzioni_ftp(server, true, QStringLiteral("upload"));
    // Only the user changes, so the failure comes from the login.
    rifiutato.user = QStringLiteral("mario");
    net::FtpUploadOptions nessuno = opzioni_ftp(server, true, QStringLiteral("upload"));
    // Nothing is expected to listen on port 1, so this one fails while connecting.
    nessuno.host = QStringLiteral("127.0.0.1:1");
    // The login is good here, but the folder does not exist on the server, and the upload must not
    // pass over that.
    net::FtpUploadOptions cartella = opzioni_ftp(server, true, QStringLiteral("manca"));
    for (const net::FtpUploadOptions& o : {rifiutato, nessuno, cartella}) {
        SCOPED_TRACE(o.host.toStdString() + " " + o.user.toStdString() + " " + o.folder.toStdString());
        const QString e = errore_upload(o, locale.path(QStringLiteral("a.pdf")));
        EXPECT_FALSE(e.isEmpty());
        // Only the first part of the password is searched for, so a text that quotes it cut short
        // is caught too.
        EXPECT_FALSE(e.contains(QStringLiteral("segreto"))) << e.toStdString();
    }
    // The first two attempts named the existing folder upload, so a file here would mean that a
    // failed upload had still stored something.
    EXPECT_FALSE(QFile::exists(server.root(QStringLiteral("upload/a.pdf"))));
}
