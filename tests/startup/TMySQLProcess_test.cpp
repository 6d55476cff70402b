/*
 * Tests TMySQLProcess without the manager: what its constructor demands, how a start launches the
 * program and waits, and how a stop reports failure. FilesOfAServer provides just enough files for
 * the constructor to accept them, with a script in place of the server. The waiting test uses a
 * port held by a counting listener, so the number of connections shows how often the process
 * tried. The last test runs a real server and breaks the administration tool once it is up.
 */
#include "TMySQLProcess.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ErrorOf.h"
#include "ModalResult.h"
#include "PortableLayout.h"
#include "ProgrammiDiProva.h"
#include "SystemUtils.h"
#include "TcpListener.h"
#include "TempFolder.h"

using vx_test::TempFolder;

namespace {

// The files a process needs to be created, without a real server; the
// option file in `iniFolder`.
struct FilesOfAServer {
    TempFolder t;
    TMySQLInfo info;
    // The option file's folder can be chosen so that a test can give it an awkward name; the
    // server program stays in MySQL80.
    explicit FilesOfAServer(const QString& iniFolder = QStringLiteral("MySQL80"))
    {
        t.write_bytes(iniFolder + QStringLiteral("/my.ini"),
                      "[client]\nport=3309\n[mysqld]\nport=3309\ndatadir=" +
                          t.path(QStringLiteral("Files/data")).toUtf8() + "\n");
        t.write_bytes(QStringLiteral("MySQL80/bin/mysqld"), "#!/bin/sh\n");
        t.make_dir(QStringLiteral("Files/data"));
        // Three levels deep, which is why the relative paths below climb three times to reach the
        // root of the tree.
        t.enter(QStringLiteral("Files/Programma_VX/exe"));
        TMySQLCredentials c;
        c.credentials.username = QStringLiteral("root");
        c.credentials.password = QStringLiteral("pw");
        // A remote server and a database name that creating the process must discard. No port is
        // given here, as the option file supplies it.
        c.server = QStringLiteral("db01");
        c.database = QStringLiteral("arc");
        info.set_credentials(c);
        info.set_path_bin(QStringLiteral("..\\..\\..\\MySQL80\\bin"));
        info.set_path_ini(QStringLiteral("..\\..\\..\\") + iniFolder + QStringLiteral("\\my.ini"));
        // Without this the version stays at its initial value, which the constructor refuses.
        info.version = TMySQLVersion::v_8;
    }
    // Cleaned in the same way as the paths quoted in the error messages, so the texts can be
    // compared directly.
    QString file(const char* relative) const { return QDir::cleanPath(t.path(QString::fromLatin1(relative))); }
};

} // namespace

TEST(MySQLProcess, CreationTalksToTheLocalServerWithoutDatabase)
{
    FilesOfAServer f;
    TMySQLProcess p(f.info);
    const TMySQLCredentials c = p.mySQLCredentials();
    EXPECT_EQ(c.server, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(c.database.isEmpty());
    EXPECT_EQ(c.credentials.username, QStringLiteral("root"));
    EXPECT_EQ(c.credentials.password, QStringLiteral("pw"));
    EXPECT_EQ(c.port, 3309);
    EXPECT_EQ(p.info.credentials().server, QStringLiteral("127.0.0.1"));

    // The port lives in the option file; new credentials keep server and port.
    p.set_port(3312);
    EXPECT_EQ(TMySQLProcess(p.info).port(), 3312);
    // TCredentials carries a user and a password only, so the port 3312 set above and the local
    // server must survive the change.
    p.set_credentials(TCredentials{QStringLiteral("admin"), QStringLiteral("altra")});
    EXPECT_EQ(p.credentials().username, QStringLiteral("admin"));
    EXPECT_EQ(p.mySQLCredentials().port, 3312);
    EXPECT_EQ(p.mySQLCredentials().server, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(p.mySQLCredentials().credentials.password, QStringLiteral("altra"));
}

TEST(MySQLProcess, CreationChecks)
{
    const struct {
        const char* name;
        // Breaks one requirement of a layout that is otherwise valid, so the error can only come
        // from that one.
        std::function<void(FilesOfAServer&)> spoil;
        // A function rather than a text, because most messages contain the path of a temporary
        // folder that exists only once the case runs.
        std::function<QString(const FilesOfAServer&)> error;
    } cases[] = {
        {"option file missing", [](FilesOfAServer& f) { QFile::remove(f.file("MySQL80/my.ini")); },
         [](const FilesOfAServer& f) {
             return u'"' + f.file("MySQL80/my.ini") + QStringLiteral("\" : File doesn't exists.");
         }},
        {"server program missing", [](FilesOfAServer& f) { QFile::remove(f.file("MySQL80/bin/mysqld")); },
         [](const FilesOfAServer& f) {
             return u'"' + f.file("MySQL80/bin/mysqld.exe") + QStringLiteral("\" : File doesn't exists.");
         }},
        {"data folder missing", [](FilesOfAServer& f) { QDir(f.file("Files/data")).removeRecursively(); },
         [](const FilesOfAServer& f) {
             return u'"' + f.file("Files/data") + QStringLiteral("\" : Directory doesn't exists.");
         }},
        {"version not given", [](FilesOfAServer& f) { f.info.version = TMySQLVersion::v5_5; },
         [](const FilesOfAServer&) { return QStringLiteral("MySQL version were not being specified."); }},
        {"no port in the option file",
         [](FilesOfAServer& f) {
             f.t.write_bytes(QStringLiteral("MySQL80/my.ini"),
                             "[mysqld]\ndatadir=" + f.file("Files/data").toUtf8() + "\n");
         },
         [](const FilesOfAServer&) { return QStringLiteral("MySQL credentials were not fully specified."); }},
    };
    for (const auto& c : cases) {
        // A fresh layout for each case, so the damage done by one does not reach the next.
        FilesOfAServer f;
        c.spoil(f);
        EXPECT_EQ(vx_test::error_of([&] { TMySQLProcess p(f.info); }), c.error(f)) << c.name;
    }
    FilesOfAServer v57;
    v57.info.version = TMySQLVersion::v5_7;
    // An empty text means that nothing was thrown: 5.7 is accepted just as version 8 is in the
    // other tests.
    EXPECT_EQ(vx_test::error_of([&] { TMySQLProcess p(v57.info); }), QString());
}

TEST(MySQLProcess, StoppingAServerThatDoesNotAnswerDoesNothing)
{
    FilesOfAServer f;
    TMySQLProcess p(f.info);
    // A port that was free a moment ago, so nothing should answer there and stop() has nothing to
    // do.
    p.set_port(firstFreePort(41000, QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(p.isStarted());
    // No administration tool is there, and none is needed.
    EXPECT_EQ(vx_test::error_of([&] { p.stop(); }), QString());
}

TEST(MySQLProcess, TheServerGetsItsOptionFileAsOneWholeArgument)
{
    // An apostrophe, double quotes and spaces in the folder name: a path pasted into a command
    // line without proper quoting would be split or altered.
    FilesOfAServer f(QStringLiteral("l'opzione \"prova\" x"));
    const QString record = f.t.path(QStringLiteral("argv.txt"));
    // Prints each argument in brackets on its own line and "fine" after the last. One bracketed
    // line before "fine" therefore proves that the path arrived in one piece.
    vx_test::scrivi_script(f.t, QStringLiteral("MySQL80/bin/mysqld"),
                           QStringLiteral("{ for a; do echo \"[$a]\"; done; echo fine; } > \"") + record + u'"');
    TMySQLProcess p(f.info);
    p.set_port(firstFreePort(41000, QStringLiteral("127.0.0.1")));
    // One try after a millisecond and then the question, answered with Cancel, because the script
    // never becomes a server.
    p.startWait = TMySQLStartWait{1, 1};
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrCancel);
    EXPECT_EQ(vx_test::error_of([&] { p.start(false); }), QStringLiteral("MySQL not started."));
    EXPECT_EQ(vx_test::attendi_testo(record),
              QStringLiteral("[--defaults-file=") + f.file("l'opzione \"prova\" x/my.ini") +
                  QStringLiteral("]\nfine\n"));
}

namespace {

// A layout whose server program never starts a server, on a port where a
// listener of the test counts every try to connect.
class DbMySQLProcessWait : public ::testing::Test {
protected:
    vx_test::PortableLayout layout;
    std::unique_ptr<vx_test::TcpListener> listener;

    void SetUp() override
    {
        // The program ends at once without an error, so the start has to notice the missing server
        // by trying to connect, not by an exit code.
        layout.replace_program(QStringLiteral("mysqld"), QStringLiteral("exit 0"));
        layout.enter();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "server log of the layout:\n" << layout.error_log_tail().toStdString() << '\n';
        layout.kill_servers();
    }

    // Describes the layout on a port the counting listener holds.
    TMySQLInfo counted_info()
    {
        // Taken before the port is set, since describing the layout writes 3309 to its option file
        // and would undo the listener's port.
        TMySQLInfo info = layout.info();
        listener = std::make_unique<vx_test::TcpListener>(firstFreePort(3309, QStringLiteral("127.0.0.1")));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_NE(listener->port(), 0);
        info.set_port(listener->port());
        return info;
    }
};

} // namespace

TEST_F(DbMySQLProcessWait, AsksAfterElevenFailedTriesAndOnceMoreAfterCancel)
{
    TMySQLProcess p(counted_info());
    // Only the interval is shortened. The number of tries keeps its default, which the counts
    // below show to be 11.
    p.startWait.retryIntervalMs = 1;
    vx_test::DialogDriver driver;
    const QString question = QStringLiteral("Apparentely MySQL takes long time to start, would you wait?.");
    driver.answer_message(vcl::mrYes, question).answer_message(vcl::mrCancel, question);
    // Started on its own, the process fails with its own text; the wording passed to a manager
    // plays no part here.
    EXPECT_EQ(vx_test::error_of([&] { p.start(false); }), QStringLiteral("MySQL not started."));
    EXPECT_EQ(driver.messages(), QStringList({question, question}));
    // The check before the launch, 11 tries, 11 more after Yes, the last one
    // after Cancel, and the check at the end.
    EXPECT_EQ(listener->accepted(), 1 + 11 + 11 + 1 + 1);
    // start(false) must not have moved to another port, or the tries would have gone past the
    // listener.
    EXPECT_EQ(p.port(), listener->port());
}

TEST(DbMySQLProcess, StopReportsAToolThatFails)
{
    vx_test::PortableLayout layout;
    layout.enter();
    TMySQLProcess p(layout.info());
    p.startWait = TMySQLStartWait{100, 300};
    p.start(true);
    ASSERT_TRUE(p.isStarted());
    // Replaced once the server is up. The script exits with 3 without contacting the server, and
    // stop() must turn that code into an error naming the tool.
    layout.replace_program(QStringLiteral("mysqladmin"), QStringLiteral("exit 3"));
    EXPECT_EQ(vx_test::error_of([&] { p.stop(); }), p.info.path_mysqladmin() + QStringLiteral(" exit code: 3"));
    EXPECT_TRUE(p.isStarted()); // the layout ends it
}
