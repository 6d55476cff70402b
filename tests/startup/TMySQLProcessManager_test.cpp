/*
 * Drives TMySQLProcessManager against a real MariaDB server in a temporary layout, and against a
 * fake server program for the failures. A test builds a manager from the fixture's info, starts it
 * directly, under the wait form or through AStart, then checks port, connection and process before
 * shutting down. Managers of one layout share its option file, so the port written by one start is
 * what the next manager reads. A DialogDriver answers the questions and must exist before the call
 * that asks. Destroying a manager also tries to stop its server, so the order in which managers,
 * clients and drivers go matters.
 */
#include "TMySQLProcessManager.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <mutex>

#include "DialogDriver.h"
#include "ErrorOf.h"
#include "ModalResult.h"
#include "PortableLayout.h"
#include "SystemUtils.h"
#include "TIniFile.h"
#include "TMyConnection.h"
#include "TQuery.h"
#include "TcpListener.h"
#include "WindowMessages.h"
#include "esegui_con_attesa.h"

using vx_test::port_answers;
using vx_test::PortableLayout;
using vx_test::stops_answering;

namespace {

// This text and the next are handed to the manager, which must use them as its error and its
// question.
const QString kStartFailed = QStringLiteral("MySQL non si è avviato.");
const QString kForceShutdown = QStringLiteral(
    "Altri programmi sono collegati al database, forzare la chiusura di quest'ultimo?.");
// Not handed over by the tests: it has to match the program's own wording letter for letter,
// spelling included.
const QString kWaitQuestion = QStringLiteral("Apparentely MySQL takes long time to start, would you wait?.");

// A file that cannot be read gives the line "<missing>", so a comparison fails with a telling text
// instead of looking like an empty record. Empty parts are skipped, so the final newline adds no
// entry.
QStringList lines_of(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Qt's messages while it lives, for what a destructor can only log.
class LogCapture {
public:
    // Qt takes a plain function as handler, which is why handler() and the list it fills are
    // static. The lines therefore outlive the object, and a second capture in the same run would
    // still see those of the first.
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::handler); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    QStringList lines() const
    {
        // Qt may call the handler from whichever thread logs, so reading and appending share one
        // lock; the caller gets a copy taken under it.
        std::lock_guard lock(mutex());
        return captured();
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static QStringList& captured()
    {
        static QStringList c;
        return c;
    }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        std::lock_guard lock(mutex());
        captured() << text;
    }
    QtMessageHandler previous_ = nullptr;
};

// A client of the local server besides the manager.
std::unique_ptr<TMyConnection> other_client(const PortableLayout& layout, int port)
{
    // Logs in as root like the manager does, so the server's process list cannot tell the two
    // apart by user name. The client comes back connected and the caller owns it.
    auto c = std::make_unique<TMyConnection>();
    c->set_Server(QStringLiteral("127.0.0.1"));
    c->set_Port(port);
    c->set_Username(QStringLiteral("root"));
    c->set_Password(layout.password());
    c->Connect();
    return c;
}

// Connections the server lists, seen through the manager's own.
int connections(TMySQLProcessManager& m)
{
    // The count includes the manager's own connection, so a server without other clients gives 1.
    // The manager must be connected, since the query runs on its connection.
    const std::unique_ptr<TQuery> q(newQuery(
        m.connection.get(), QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = 'root'")));
    q->Open();
    return q->Fields(0)->AsInteger();
}

// Every test works in its own portable layout, from its "exe" folder, and
// ends every server of it whatever happened.
class DbMySQLProcessManager : public ::testing::Test {
protected:
    PortableLayout layout;
    TMySQLInfo info; // as the installer describes it (this writes port 3309 once)

    void SetUp() override
    {
        layout.enter();
        info = layout.info();
    }
    // Runs even when an assertion ended the test early, after the managers local to the test body
    // are gone. The log is printed before the servers are killed.
    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "server log of the layout:\n" << layout.error_log_tail().toStdString() << '\n';
        layout.kill_servers();
    }

    // A new manager for the layout, not started yet. The waiting times are set on its process here
    // because start() is what uses them.
    std::unique_ptr<TMySQLProcessManager> manager(bool allPersonalConnectionsAreClosed = true)
    {
        auto m = std::make_unique<TMySQLProcessManager>(info, 3, allPersonalConnectionsAreClosed, kStartFailed,
                                                        kForceShutdown);
        // A try every 0.1 s, the question after half a minute as in production.
        m->mySQLProcess->startWait = TMySQLStartWait{100, 300};
        return m;
    }
    // start(true) may move the server to another port, so callers read m.port() afterwards instead
    // of assuming 3309.
    static bool started(TMySQLProcessManager& m)
    {
        m.start(true);
        return m.mySQLProcess->isStarted();
    }
};

} // namespace

TEST_F(DbMySQLProcessManager, StartsOnTheFirstFreePortFrom3309UnderTheWaitForm)
{
    // 3309 is taken (by the test, or by anybody else already).
    vx_test::TcpListener taken(firstFreePort(3309, QStringLiteral("127.0.0.1")));
    ASSERT_NE(taken.port(), 0);
    // If 3309 was free the listener now holds it and the search goes on from 3310; if it was
    // taken, the listener sits higher and the expected port moves up with it.
    const int expected = firstFreePort(taken.port() + 1, QStringLiteral("127.0.0.1"));

    auto m = manager();
    esegui_con_attesa(QStringLiteral("Il programma si sta avviando"), nullptr, [&] { m->start(true); });
    EXPECT_TRUE(m->autoGetFirstPortAvaliable);
    EXPECT_EQ(m->port(), expected);
    // The file is read back because the server takes its port from [mysqld] and client programs
    // take theirs from [client]; the two must agree.
    vcl::TIniFile ini(layout.my_ini());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("mysqld"), QStringLiteral("port"), 0), expected);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("client"), QStringLiteral("port"), 0), expected);
    EXPECT_TRUE(m->mySQLProcess->isStarted());
    ASSERT_TRUE(m->connection->Connected());
    EXPECT_EQ(m->connection->Port(), expected);
    // A statement that really runs proves more than the Connected flag; DO returns no rows and
    // affects none, hence 0.
    EXPECT_EQ(m->connection->ExecSQL(QStringLiteral("DO 1")), 0);
    EXPECT_EQ(layout.servers().size(), 1);

    // Started already: nothing is launched again, by this manager or another.
    layout.replace_program(QStringLiteral("mysqld"), QStringLiteral("touch \"$0.launched\""));
    // The replaced program does nothing but create a marker next to itself, so a second launch
    // would leave mysqld.launched for the check below.
    m->start(true);
    auto second = manager();
    second->start(true);
    EXPECT_FALSE(QFileInfo::exists(layout.path(QStringLiteral("MySQL80/bin/mysqld.launched"))));
    // A manager that finds the server already running opens no connection of its own, but still
    // learns the port from the shared option file.
    EXPECT_FALSE(second->connection->Connected());
    EXPECT_EQ(second->port(), expected);

    // Freeing the second asks (the first manager's connection is another
    // client); Cancel leaves the server to the first, which then stops it.
    {
        // reset() asks its question from inside the destructor, so the driver must be ready before
        // it and live until it returns.
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrCancel, kForceShutdown);
        second.reset();
    }
    EXPECT_TRUE(port_answers(expected));
    // No driver is needed: the second manager is gone and the test opened no other client, so
    // nothing may be asked.
    m->shutdown(false);
    EXPECT_TRUE(stops_answering(expected));
    // The tool returns when the server has let go of its files; the process ends just after.
    EXPECT_TRUE(QTest::qWaitFor([&] { return layout.servers().isEmpty(); }, 10000));
}

TEST_F(DbMySQLProcessManager, ShutdownFollowsTheNumberOfOtherConnections)
{
    // The rule the rows spell out: with no other client the server stops at once, with one or two
    // the user is asked, with three it is left running without a question, and force skips the
    // count. Rows with false count the connections of the server user instead, the manager's own
    // included, so two others make "three of ours".
    const struct {
        const char* name;
        bool allPersonalConnectionsAreClosed;
        int others;
        // These connect along with the others and must not influence the answer, although the
        // server may still list them for a moment.
        int leftJustBefore; // clients that close their connection right before the shutdown
        bool force;
        int answer; // 0: no question
        bool stopped;
    } cases[] = {
        {"no other connection", true, 0, 0, false, 0, true},
        {"others that have just left do not count", true, 0, 5, false, 0, true},
        {"one other, Yes", true, 1, 0, false, vcl::mrYes, true},
        {"one other, Cancel", true, 1, 0, false, vcl::mrCancel, false},
        {"two others, Cancel", true, 2, 0, false, vcl::mrCancel, false},
        {"two others, Yes", true, 2, 0, false, vcl::mrYes, true},
        {"three others", true, 3, 0, false, 0, false},
        {"three others, forced", true, 3, 0, true, 0, true},
        // By the server user's own connections (the others log in as root too).
        {"by user: none besides ours", false, 0, 0, false, 0, true},
        {"by user: three of ours, Cancel", false, 2, 0, false, vcl::mrCancel, false},
        {"by user: three of ours, Yes", false, 2, 0, false, vcl::mrYes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a server of its own in the same layout, which works only because the
        // previous case has ended its server.
        auto m = manager(c.allPersonalConnectionsAreClosed);
        ASSERT_TRUE(started(*m));
        const int port = m->port();
        std::vector<std::unique_ptr<TMyConnection>> others;
        // The clients that stay come first and those about to leave follow: with 0 and 5, all five
        // are closed just before the shutdown; with 2 and 0, none is.
        for (int i = 0; i < c.others + c.leftJustBefore; ++i)
            others.push_back(other_client(layout, port));
        // The checks of the start are gone from the process list before we count.
        ASSERT_TRUE(QTest::qWaitFor([&] { return connections(*m) == 1 + c.others + c.leftJustBefore; }, 10000));
        {
            vx_test::DialogDriver driver;
            if (c.answer)
                driver.answer_message(c.answer, kForceShutdown);
            // Closed without waiting for the process list to follow, so a shutdown that trusted
            // its first count would see clients that no longer exist.
            for (int i = 0; i < c.leftJustBefore; ++i)
                others[size_t(c.others + i)]->Disconnect();
            m->shutdown(c.force);
            // A case without an answer must show no message at all, and one with an answer exactly
            // one.
            EXPECT_EQ(driver.messages().size(), c.answer ? 1 : 0);
        }
        if (c.stopped)
            EXPECT_TRUE(stops_answering(port));
        else
            EXPECT_TRUE(port_answers(port));
        others.clear();
        // After a refusal the server still runs. Left alone, the next manager would find it
        // started and open no connection, and connections() could not query through it.
        if (!c.stopped) {
            m->shutdown(true);
            EXPECT_TRUE(stops_answering(port));
        }
    }
}

TEST_F(DbMySQLProcessManager, ServerAndToolGetThePasswordOnlyThroughAnOwnerOnlyFile)
{
    // A common prefix: the two replaced programs write their findings to record.mysqld,
    // record.mysqladmin, record.mode and record.options.
    const QString record = layout.path(QStringLiteral("record"));
    // Notes its arguments one per line, then becomes the real server through exec, so the manager
    // deals with a working server.
    layout.replace_program(
        QStringLiteral("mysqld"),
        QStringLiteral("printf '%s\\n' \"$@\" > \"%1.mysqld\"\nexec /usr/sbin/mariadbd \"$@\"").arg(record));
    // Takes the file name out of the first argument and notes the file's mode and its [client]
    // options before the real tool runs, because the file no longer exists once the shutdown is
    // over.
    layout.replace_program(QStringLiteral("mysqladmin"),
                           QStringLiteral("printf '%s\\n' \"$@\" > \"%1.mysqladmin\"\n"
                                          "f=${1#--defaults-extra-file=}\n"
                                          "stat -c %a \"$f\" > \"%1.mode\"\n"
                                          "my_print_defaults --defaults-file=\"$f\" client > \"%1.options\"\n"
                                          "exec /usr/bin/mariadb-admin \"$@\"")
                               .arg(record));
    auto m = manager();
    ASSERT_TRUE(started(*m));
    const int port = m->port();
    m->shutdown(false);
    EXPECT_TRUE(stops_answering(port));

    // Neither program of ours may be given the password in its arguments.
    for (const char* program : {".mysqld", ".mysqladmin"})
        for (const QString& argument : lines_of(record + QLatin1String(program)))
            EXPECT_FALSE(argument.contains(layout.password())) << program << ": " << argument.toStdString();
    // The server gets the option file and nothing else, so port and data folder must come from
    // there. The path is canonical, with links and relative parts resolved.
    EXPECT_EQ(lines_of(record + QStringLiteral(".mysqld")),
              QStringList{QStringLiteral("--defaults-file=") + QFileInfo(layout.my_ini()).canonicalFilePath()});
    const QStringList tool = lines_of(record + QStringLiteral(".mysqladmin"));
    // Stops the test here on a wrong count, since both entries are read by index below.
    ASSERT_EQ(tool.size(), 2);
    EXPECT_TRUE(tool[0].startsWith(QStringLiteral("--defaults-extra-file="))) << tool[0].toStdString();
    EXPECT_EQ(tool[1], QStringLiteral("shutdown"));
    // Mode 600 gives read and write to the owner and nothing to group or others.
    EXPECT_EQ(lines_of(record + QStringLiteral(".mode")), QStringList{QStringLiteral("600")});
    // my_print_defaults prints one --name=value line per option in file order, so this fixes the
    // order of the entries as well as their values.
    EXPECT_EQ(lines_of(record + QStringLiteral(".options")),
              (QStringList{QStringLiteral("--user=root"), QStringLiteral("--password=") + layout.password(),
                           QStringLiteral("--host=127.0.0.1"), QStringLiteral("--port=") + QString::number(port)}));
    // The file with the password must not outlive the tool. Cutting off the option name leaves the
    // path that was passed.
    EXPECT_FALSE(QFileInfo::exists(tool[0].mid(int(qstrlen("--defaults-extra-file=")))));
}

TEST_F(DbMySQLProcessManager, FreedWhileTheStopFailsItLogsTheError)
{
    auto m = manager();
    ASSERT_TRUE(started(*m));
    const int port = m->port();
    // On disk the tool is called mysqladmin, while the error expected below names mysqladmin.exe,
    // the Windows name the program works with.
    QFile::remove(layout.path(QStringLiteral("MySQL80/bin/mysqladmin")));
    // Installed before the destructor runs, which has no caller to report to: an exception leaving
    // it would end the program, so the log is where the failure must appear.
    LogCapture log;
    EXPECT_NO_THROW(m.reset());
    const QString missing = QFileInfo(layout.path(QStringLiteral("MySQL80/bin"))).canonicalFilePath() +
        QStringLiteral("/mysqladmin.exe\" : File doesn't exists.");
    EXPECT_TRUE(log.lines().join(u'\n').contains(missing)) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(port_answers(port)); // the fixture ends it
}

namespace {

// A server program that never starts a server, on a port where a listener
// of the test counts every try to connect.
class DbMySQLProcessManagerNoServer : public DbMySQLProcessManager {
protected:
    std::unique_ptr<vx_test::TcpListener> listener;

    void SetUp() override
    {
        // The base part comes first: it enters the layout and fills info, which quick_manager()
        // later changes.
        DbMySQLProcessManager::SetUp();
        layout.replace_program(QStringLiteral("mysqld"), QStringLiteral("exit 0"));
        // The listener accepts connections but speaks no MySQL, so each try reaches it and can be
        // counted, yet no try finds a server.
        listener = std::make_unique<vx_test::TcpListener>(firstFreePort(3309, QStringLiteral("127.0.0.1")));
        ASSERT_NE(listener->port(), 0);
    }
    std::unique_ptr<TMySQLProcessManager> quick_manager(int triesBeforeQuestion = 11)
    {
        // Points the option file at the listener. A start that keeps this port will knock there;
        // one that looks for a free port will pass it by.
        info.set_port(listener->port());
        auto m = std::make_unique<TMySQLProcessManager>(info, 3, true, kStartFailed, kForceShutdown);
        m->mySQLProcess->startWait = TMySQLStartWait{1, triesBeforeQuestion};
        return m;
    }
};

// Receives the messages of a start that reports to a window.
class ReplyWindow : public QObject {
public:
    // Zero means that no message has arrived, which is what the waiting test looks at.
    int msg = 0;
    QString text;
    // Qt handles events in the thread the object belongs to, here the test's while it waits, so
    // these fields need no lock. Events of other types go on to QObject.
    bool event(QEvent* e) override
    {
        if (e->type() != sys::WindowMessage::event_type())
            return QObject::event(e);
        const auto* m = static_cast<sys::WindowMessage*>(e);
        msg = m->msg;
        text = m->text;
        return true;
    }
};

} // namespace

TEST_F(DbMySQLProcessManagerNoServer, TheWaitQuestionIsAskedByTheMainThread)
{
    // start(false) below keeps the listener's port; with true the start would move to a free one
    // and the listener would count nothing.
    auto m = quick_manager();
    vx_test::DialogDriver driver;
    // The answers are used in order: Yes buys another full round of 11 tries, and Cancel still
    // allows one last try before giving up.
    driver.answer_message(vcl::mrYes, kWaitQuestion).answer_message(vcl::mrCancel, kWaitQuestion);
    // The error is caught outside esegui_con_attesa, so a failure of the work under the wait form
    // has to reach its caller unchanged.
    EXPECT_EQ(vx_test::error_of([&] {
                  esegui_con_attesa(QStringLiteral("Il programma si sta avviando"), nullptr, [&] { m->start(false); });
              }),
              kStartFailed);
    EXPECT_EQ(driver.messages(), QStringList({kWaitQuestion, kWaitQuestion}));
    // The manager's check, the process's, 11 + 11 + 1 tries and the last check.
    EXPECT_EQ(listener->accepted(), 1 + 1 + 11 + 11 + 1 + 1);
    EXPECT_FALSE(m->connection->Connected());
    m.reset(); // no server: nothing to stop, nothing asked
}

TEST_F(DbMySQLProcessManagerNoServer, AStartFormsReportTheFailure)
{
    // Collects what the callbacks report. They may run in another thread than the test, so access
    // while waiting goes through the lock.
    struct Outcome {
        std::mutex lock;
        QString resolved, rejected;
        bool done = false;
        // Text and flag change under one lock, so once finished() returns true the text is
        // complete and the test may read it directly.
        void set(QString& which, const QString& text)
        {
            std::lock_guard guard(lock);
            which = text;
            done = true;
        }
        bool finished()
        {
            std::lock_guard guard(lock);
            return done;
        }
    };
    // The three ways to ask AStart for a reply. All must report the same failure, so one set of
    // checks serves them; in the window form the second number is the one that announces an error.
    const struct {
        const char* name;
        std::function<void(TMySQLProcessManager&, Outcome&, ReplyWindow&)> start;
    } cases[] = {
        {"reply to a window",
         [](TMySQLProcessManager& m, Outcome&, ReplyWindow& w) {
             m.AStart(TAsyncifyMethodReply{sys::window_handle(&w), 2025, 2026}, true);
         }},
        {"callbacks",
         [](TMySQLProcessManager& m, Outcome& o, ReplyWindow&) {
             m.AStart(TCallBacks{[&o](const QString& t) { o.set(o.resolved, t); },
                                 [&o](const QString& t) { o.set(o.rejected, t); }},
                      true);
         }},
        {"then and catch",
         [](TMySQLProcessManager& m, Outcome& o, ReplyWindow&) {
             m.AStart([&o](const QString& t) { o.set(o.resolved, t); },
                      [&o](const QString& t) { o.set(o.rejected, t); }, true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a single try before the question, the dialog comes up almost at once and Cancel
        // ends the start.
        auto m = quick_manager(1);
        Outcome outcome;
        ReplyWindow window;
        // Must stay alive during the wait below, because AStart returns before the question is
        // asked.
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrCancel, kWaitQuestion);
        c.start(*m, outcome, window);
        EXPECT_TRUE(m->autoGetFirstPortAvaliable);
        // Waiting this way keeps the event loop running, which both the dialog and the message to
        // the window need.
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.finished() || window.msg != 0; }, 30000));
        if (window.msg != 0) {
            EXPECT_EQ(window.msg, 2026);
            EXPECT_EQ(window.text, kStartFailed);
        } else {
            EXPECT_TRUE(outcome.resolved.isEmpty());
            EXPECT_EQ(outcome.rejected, kStartFailed);
        }
        // The port the listener holds was skipped.
        EXPECT_NE(m->port(), listener->port());
    }
}

TEST_F(DbMySQLProcessManager, AStartThenGetsMySQLStarted)
{
    auto m = manager();
    // Guards the two strings, which the callbacks may fill from another thread while the test
    // polls them.
    std::mutex lock;
    QString resolved, rejected;
    m->AStart(
        [&](const QString& t) {
            std::lock_guard g(lock);
            resolved = t;
        },
        [&](const QString& t) {
            std::lock_guard g(lock);
            rejected = t;
        },
        true);
    // Ends on either outcome, so a failed start shows its text at once instead of using up the two
    // minutes.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::lock_guard g(lock);
            return !resolved.isEmpty() || !rejected.isEmpty();
        },
        120000));
    EXPECT_EQ(resolved, QStringLiteral("MySQL started."));
    EXPECT_TRUE(rejected.isEmpty());
    // The asynchronous start must leave the manager as connected as the direct one does.
    EXPECT_TRUE(m->connection->Connected());
    m->shutdown(false);
    EXPECT_TRUE(stops_answering(m->port()));
}
