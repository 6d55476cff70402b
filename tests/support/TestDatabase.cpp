#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <mysql.h>
#include <stdexcept>

namespace vx_test {

namespace {

QString env(const char* name)
{
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty() && qstrcmp(name, "VX_TEST_DB_PASSWORD") != 0)
        throw std::runtime_error(std::string(name) + " is not set: start the server with scripts/test-db-up");
    return v;
}

QString schema_file(const QString& name)
{
    return QStringLiteral(VX_SOURCE_DIR "/sql/schema/") + name + QStringLiteral(".sql");
}

} // namespace

ServerAddress test_server()
{
    return ServerAddress{env("VX_TEST_DB_HOST"), env("VX_TEST_DB_PORT").toUInt(), env("VX_TEST_DB_USER"),
                         qEnvironmentVariable("VX_TEST_DB_PASSWORD")};
}

AdminSession::AdminSession()
{
    const ServerAddress s = test_server();
    mysql_ = mysql_init(nullptr);
    mysql_options(mysql_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(mysql_, s.host.toUtf8().constData(), s.user.toUtf8().constData(),
                            s.password.toUtf8().constData(), nullptr, s.port, nullptr,
                            CLIENT_MULTI_STATEMENTS)) {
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

TestDatabases::TestDatabases(const DatabaseNames& names) : names_(names)
{
    const std::pair<QString, QString> dbs[] = {
        {names_.arc, QStringLiteral("arc")},
        {names_.ditta, QStringLiteral("ditta")},
        {names_.ordinamento, QStringLiteral("arc_ordinamento")},
    };
    for (const auto& [db, schema] : dbs) {
        admin_.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        admin_.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(db));
        if (QFile::exists(schema_file(schema)))
            admin_.exec_file(schema_file(schema), db);
    }
    install_routines(QStringLiteral("stored_procedure_arc_mysql"), names_.arc);
    install_routines(QStringLiteral("function_arcdit_mysql"), names_.ditta);
}

void TestDatabases::install_routines(const QString& folder, const QString& database)
{
    const QDir dir(QStringLiteral(VX_SOURCE_DIR "/sql/") + folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        admin_.exec_file(dir.filePath(file), database, u'#');
}

TestDatabases::~TestDatabases()
{
    for (const QString& db : {names_.arc, names_.ditta, names_.ordinamento}) {
        try {
            admin_.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

void DbTest::SetUp() { databases_ = std::make_unique<TestDatabases>(); }

void DbTest::TearDown() { databases_.reset(); }

} // namespace vx_test
