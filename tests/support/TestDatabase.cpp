#include "TestDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <mysql.h>
#include <stdexcept>
#include <vector>

#include "LaneDatabase.h"

namespace vx_test {

namespace {

QString env(const char* name)
{
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty() && qstrcmp(name, "VX_TEST_DB_PASSWORD") != 0)
        throw std::runtime_error(std::string(name) + " is not set: start the server with scripts/test-db-up");
    return v;
}

} // namespace

int test_lane()
{
    // CTest writes "id:<lane>,slots:1" for the one group of one slot a
    // database test asks for.
    if (qEnvironmentVariableIntValue("CTEST_RESOURCE_GROUP_COUNT") < 1)
        return 0;
    static const QRegularExpression id(QStringLiteral("(?:^|,)id:([0-9]+)(?:,|$)"));
    const QRegularExpressionMatch m = id.match(qEnvironmentVariable("CTEST_RESOURCE_GROUP_0_MYSQL"));
    if (!m.hasMatch())
        throw std::runtime_error("CTEST_RESOURCE_GROUP_0_MYSQL names no lane of the test servers");
    return m.captured(1).toInt();
}

ServerAddress test_server()
{
    // A test CTest runs without a lane would share lane 0 with the shard
    // holding it and could drop its databases under it.
    if (qEnvironmentVariableIsSet("VX_TEST_SENZA_CORSIA"))
        throw std::runtime_error("this test holds no lane of the test servers: name its suite Db...");
    const int lane = test_lane();
    const QString port = qEnvironmentVariableIntValue("CTEST_RESOURCE_GROUP_COUNT") > 0
        ? env(("VX_TEST_DB_PORT_" + std::to_string(lane)).c_str())
        : env("VX_TEST_DB_PORT");
    return ServerAddress{env("VX_TEST_DB_HOST"), port.toUInt(), env("VX_TEST_DB_USER"),
                         qEnvironmentVariable("VX_TEST_DB_PASSWORD")};
}

AdminSession::AdminSession()
{
    const ServerAddress s = test_server();
    mysql_ = mysql_init(nullptr);
    mysql_options(mysql_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(mysql_, s.host.toUtf8().constData(), s.user.toUtf8().constData(),
                            s.password.toUtf8().constData(), nullptr, s.port, nullptr, CLIENT_MULTI_STATEMENTS)) {
        const std::string err = mysql_error(mysql_);
        mysql_close(mysql_);
        throw std::runtime_error("test server: " + err);
    }
}

AdminSession::~AdminSession() { mysql_close(mysql_); }

void AdminSession::exec(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(mysql_, text.constData(), text.size()) != 0)
        throw std::runtime_error("test server: " + std::string(mysql_error(mysql_)) + " in: " + text.toStdString());
    // Drain every result of a multi-statement text.
    do {
        if (MYSQL_RES* r = mysql_store_result(mysql_))
            mysql_free_result(r);
    } while (mysql_next_result(mysql_) == 0);
    if (mysql_errno(mysql_) != 0)
        throw std::runtime_error("test server: " + std::string(mysql_error(mysql_)) + " in: " + text.toStdString());
}

namespace {

// The text a value is bound as; the server converts it to the column's type.
QByteArray bound_text(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    case QMetaType::Double:
    case QMetaType::Float: return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::Bool: return v.toBool() ? "1" : "0";
    default: return v.toString().toUtf8();
    }
}

struct Statement {
    MYSQL_STMT* stmt;
    ~Statement() { mysql_stmt_close(stmt); }
    [[noreturn]] void fail(const QString& sql) const
    {
        throw std::runtime_error("test server: " + std::string(mysql_stmt_error(stmt)) + " in: " + sql.toStdString());
    }
};

} // namespace

quint64 AdminSession::exec(const QString& sql, const QVariantList& values)
{
    const Statement s{mysql_stmt_init(mysql_)};
    const QByteArray text = sql.toUtf8();
    if (mysql_stmt_prepare(s.stmt, text.constData(), text.size()) != 0)
        s.fail(sql);
    if (mysql_stmt_param_count(s.stmt) != unsigned(values.size()))
        throw std::runtime_error("test server: " + std::to_string(values.size()) + " values for the markers of " +
                                 sql.toStdString());
    std::vector<QByteArray> texts;
    texts.reserve(std::size_t(values.size()));
    std::vector<MYSQL_BIND> binds(std::size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        MYSQL_BIND& b = binds[std::size_t(i)];
        b = MYSQL_BIND{};
        if (values[i].isNull()) {
            b.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        texts.push_back(bound_text(values[i]));
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = texts.back().data();
        b.buffer_length = static_cast<unsigned long>(texts.back().size());
    }
    if ((!binds.empty() && mysql_stmt_bind_param(s.stmt, binds.data()) != 0) || mysql_stmt_execute(s.stmt) != 0)
        s.fail(sql);
    return mysql_stmt_affected_rows(s.stmt);
}

QString AdminSession::scalar(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(mysql_, text.constData(), text.size()) != 0)
        throw std::runtime_error("test server: " + std::string(mysql_error(mysql_)));
    MYSQL_RES* r = mysql_store_result(mysql_);
    QString value;
    if (r) {
        if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
            value = QString::fromUtf8(row[0]);
        mysql_free_result(r);
    }
    return value;
}

QStringList AdminSession::column(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(mysql_, text.constData(), text.size()) != 0)
        throw std::runtime_error("test server: " + std::string(mysql_error(mysql_)) + " in: " + text.toStdString());
    QStringList values;
    if (MYSQL_RES* r = mysql_store_result(mysql_)) {
        while (MYSQL_ROW row = mysql_fetch_row(r))
            values << (row[0] ? QString::fromUtf8(row[0]) : QString());
        mysql_free_result(r);
    }
    return values;
}

void AdminSession::exec_file(const QString& path, const QString& database, QChar delimiter)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    exec(QStringLiteral("USE `%1`").arg(database));
    // Whole-line comments go first, so a delimiter inside them splits nothing.
    QStringList lines;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!line.trimmed().startsWith(QStringLiteral("--")))
            lines << line;
    for (const QString& statement : lines.join(u'\n').split(delimiter)) {
        const QString s = statement.trimmed();
        if (!s.isEmpty())
            exec(s);
    }
}

namespace {

// The lane's lock, held by a test's administrative session while the test
// uses the lane's databases.
const QString kLaneLock = QStringLiteral("'vx_test_corsia'");

// CTest hands a lane to one process at a time; the lock keeps it so when two
// processes meet on a lane all the same (two runs in one build folder, a test
// started by hand, the last statement of a killed test that the server still
// runs): the second waits until the first test ends, where it would empty or
// rebuild the databases under it ("Unknown database").
void hold_lane(AdminSession& admin)
{
    if (admin.scalar(QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(kLaneLock)) == QStringLiteral("1"))
        return;
    const QString holder = admin.scalar(QStringLiteral("SELECT IS_USED_LOCK(%1)").arg(kLaneLock));
    std::fprintf(stderr, "lane %d is in use by another test (server connection %s): waiting for it to end\n",
                 test_lane(), qPrintable(holder));
    if (admin.scalar(QStringLiteral("SELECT GET_LOCK(%1, 900)").arg(kLaneLock)) != QStringLiteral("1"))
        throw std::runtime_error("lane " + std::to_string(test_lane()) +
                                 " stayed in use by another test (server connection " + holder.toStdString() + ")");
}

} // namespace

TestDatabases::TestDatabases(const DatabaseNames& names) : names_(names)
{
    hold_lane(admin_);
    LaneDatabase(admin_, names_.arc, QStringLiteral("arc")).prepare();
    LaneDatabase(admin_, names_.ditta, QStringLiteral("ditta")).prepare();
    LaneDatabase(admin_, names_.ordinamento, QStringLiteral("arc_ordinamento")).prepare();
    // The session's current database is the system one, as tests expect.
    admin_.exec(QStringLiteral("USE `%1`").arg(names_.arc));
}

void TestDatabases::aggiungi_seconda_ditta()
{
    LaneDatabase(admin_, names_.ditta_t2, QStringLiteral("ditta")).prepare();
    admin_.exec(QStringLiteral("USE `%1`").arg(names_.arc));
}

// The databases stay for the next test of the lane, which empties what this
// one wrote; closing the session lets the lane go.
TestDatabases::~TestDatabases() = default;

void DbTest::SetUp() { databases_ = std::make_unique<TestDatabases>(); }

void DbTest::TearDown() { databases_.reset(); }

} // namespace vx_test
