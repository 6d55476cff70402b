/*
 * Decides by digests whether a test database can be reused or must be rebuilt. prepare() hashes
 * the SQL source files and looks up the source and structure digests last stored under the
 * database's name. If both still match, only the written tables are emptied; otherwise build()
 * drops and recreates the database and remember() stores the new pair. The ledger lives in a
 * database of its own, so dropping a lane's database does not lose it.
 */
#include "LaneDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

#include "TestDatabase.h"

namespace vx_test {

namespace {

// Where a lane keeps what each of its databases was built from.
const QString kLedger = QStringLiteral("vx_test_corsia");

QString sql_folder() { return QStringLiteral(VX_SOURCE_DIR "/sql/"); }

// Names reach SQL text only as checked identifiers.
QString identifier(const QString& name)
{
    // Letters, digits and underscores need no escaping inside backticks or quotes. An empty name
    // is refused too, and so is a table name with a character such as "-" or "$".
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!valid.match(name).hasMatch())
        throw std::runtime_error("not a plain database identifier: " + name.toStdString());
    return u'`' + name + u'`';
}

// The same checked name, or a digest, as a string literal.
QString literal(const QString& name) { return u'\'' + identifier(name).mid(1).chopped(1) + u'\''; }

// The routine folders the upgrade tool installs into a database of `kind`,
// functions before procedures, the standard folder before the customer's.
QStringList routine_folders(const QString& kind)
{
    const QString suffix = kind == QStringLiteral("arc") ? QStringLiteral("_arc_mysql")
                                                         : QStringLiteral("_arcdit_mysql");
    // Another kind has no routine folders, so its database comes from the schema file alone.
    if (kind != QStringLiteral("arc") && kind != QStringLiteral("ditta"))
        return {};
    // For "ditta" the result is function_arcdit_mysql, function_arcdit_mysql_personalizzate,
    // stored_procedure_arcdit_mysql, stored_procedure_arcdit_mysql_personalizzate, in this order.
    QStringList folders;
    for (const char* object : {"function", "stored_procedure"})
        for (const char* variant : {"", "_personalizzate"})
            folders << QLatin1String(object) + suffix + QLatin1String(variant);
    return folders;
}

// A folder's scripts in name order; a "+" file is a new version the upgrade
// tool has not promoted yet.
QStringList routine_files(const QString& folder)
{
    // A folder that does not exist lists no entries and so adds no files.
    const QDir dir(sql_folder() + folder);
    QStringList files;
    for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (!file.startsWith(u'+'))
            files << dir.filePath(file);
    return files;
}

} // namespace

LaneDatabase::LaneDatabase(AdminSession& admin, const QString& name, const QString& kind)
    : admin_(admin), name_(name), kind_(kind)
{
    // Called for its check alone: a bad name throws here, before any SQL is built from it.
    identifier(name_);
}

QStringList LaneDatabase::source_files() const
{
    QStringList files;
    // The schema comes first because build() runs the files in this order, and source_digest()
    // hashes them in the same one.
    const QString schema = sql_folder() + QStringLiteral("schema/") + kind_ + QStringLiteral(".sql");
    if (QFile::exists(schema))
        files << schema;
    for (const QString& folder : routine_folders(kind_))
        files << routine_files(folder);
    return files;
}

QString LaneDatabase::source_digest() const
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QString& path : source_files()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        // The path is hashed along with the content, so a renamed file or another source folder
        // also leads to a rebuild.
        hash.addData(path.toUtf8());
        hash.addData(f.readAll());
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString LaneDatabase::structure_digest()
{
    // One line per column, index, table, routine, trigger and view; the
    // creation times stay out, since emptying a table may renew them.
    const QString db = literal(name_);
    // concat_ws() skips NULL, so a database without triggers or views still gets a digest. Where a
    // NULL column matters, ifnull() writes "~" in its place, which keeps NULL apart from an empty
    // text. The ORDER BY in each list makes equal structures give equal text.
    const QString sql =
        QStringLiteral(
            "SELECT md5(concat_ws('|',"
            " (SELECT default_collation_name FROM information_schema.schemata WHERE schema_name = %1),"
            " (SELECT group_concat(concat_ws(',', table_name, table_type, engine, table_collation, create_options,"
            "   table_comment) ORDER BY table_name SEPARATOR ';') FROM information_schema.tables WHERE table_schema = "
            "%1),"
            " (SELECT group_concat(concat_ws(',', table_name, column_name, ordinal_position, column_type,"
            "   ifnull(column_default, '~'), is_nullable, ifnull(collation_name, '~'), extra, column_comment)"
            "   ORDER BY table_name, ordinal_position SEPARATOR ';') FROM information_schema.columns WHERE "
            "table_schema = %1),"
            " (SELECT group_concat(concat_ws(',', table_name, index_name, seq_in_index, column_name, non_unique,"
            "   ifnull(sub_part, '~'), index_type) ORDER BY table_name, index_name, seq_in_index SEPARATOR ';')"
            "   FROM information_schema.statistics WHERE table_schema = %1),"
            " (SELECT group_concat(concat_ws(',', constraint_name, table_name, constraint_type)"
            "   ORDER BY table_name, constraint_name SEPARATOR ';')"
            "   FROM information_schema.table_constraints WHERE constraint_schema = %1),"
            " (SELECT group_concat(concat_ws(',', routine_name, routine_type, md5(routine_definition), sql_mode,"
            "   security_type, definer, routine_comment) ORDER BY routine_type, routine_name SEPARATOR ';')"
            "   FROM information_schema.routines WHERE routine_schema = %1),"
            " (SELECT group_concat(concat_ws(',', p.specific_name, p.ordinal_position, ifnull(p.parameter_name, '~'),"
            "   ifnull(p.parameter_mode, '~'), p.dtd_identifier) ORDER BY p.specific_name, p.ordinal_position "
            "SEPARATOR ';')"
            "   FROM information_schema.parameters p WHERE p.specific_schema = %1),"
            " (SELECT group_concat(concat_ws(',', trigger_name, event_manipulation, event_object_table, action_timing,"
            "   md5(action_statement), sql_mode, definer) ORDER BY trigger_name SEPARATOR ';')"
            "   FROM information_schema.triggers WHERE trigger_schema = %1),"
            " (SELECT group_concat(concat_ws(',', table_name, md5(view_definition)) ORDER BY table_name SEPARATOR ';')"
            "   FROM information_schema.views WHERE table_schema = %1)))")
            .arg(db);
    // group_concat() cuts its result at this limit, and a change beyond the cut would go
    // unnoticed; 67108864 bytes are 64 MiB. The setting belongs to the session, so the query must
    // run on the same one.
    admin_.exec(QStringLiteral("SET SESSION group_concat_max_len = 67108864"));
    return admin_.scalar(sql);
}

void LaneDatabase::prepare()
{
    admin_.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1").arg(identifier(kLedger)));
    admin_.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.stato (nome VARCHAR(64) PRIMARY KEY,"
                               " sorgente CHAR(32) NOT NULL, struttura CHAR(32) NOT NULL)")
                    .arg(identifier(kLedger)));
    // Taken before the build: a file edited while build() runs then differs from the stored digest
    // and causes another rebuild next time.
    const QString source = source_digest();
    // The two digests come back as one text of 64 characters, the first 32 for the source and the
    // rest for the structure. The EXISTS makes a ledger row count only while its database is still
    // there.
    const QString recorded = admin_.scalar(
        QStringLiteral("SELECT concat(sorgente, struttura) FROM %1.stato WHERE nome = %2 AND EXISTS"
                       " (SELECT 1 FROM information_schema.schemata WHERE schema_name = %2)")
            .arg(identifier(kLedger), literal(name_)));
    // The structure query runs only when the source digest already matches.
    if (!recorded.isEmpty() && recorded.left(32) == source && recorded.mid(32) == structure_digest()) {
        empty_written_tables();
        return;
    }
    // The ledger is written only after build() returns, so a build that throws is not recorded. A
    // stored "0" can never equal a digest of 32 digits, which is what forces the rebuild every
    // time.
    build();
    // Rows the SQL files put in would be emptied by the next test: such a
    // database is built anew for every test instead.
    remember(source, written_tables().isEmpty() ? structure_digest() : QStringLiteral("0"));
}

void LaneDatabase::build()
{
    const QString db = identifier(name_);
    admin_.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db));
    admin_.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(db));
    const QStringList files = source_files();
    // Routine scripts go with "#" rather than ";", since a routine's body can hold semicolons of
    // its own.
    for (const QString& file : files)
        admin_.exec_file(file, name_, file.contains(QStringLiteral("/schema/")) ? u';' : u'#');
}

void LaneDatabase::remember(const QString& source, const QString& structure)
{
    // nome is the primary key, so REPLACE overwrites the database's earlier entry.
    admin_.exec(QStringLiteral("REPLACE INTO %1.stato (nome, sorgente, struttura) VALUES (%2, %3, %4)")
                    .arg(identifier(kLedger), literal(name_), literal(source), literal(structure)));
}

QStringList LaneDatabase::written_tables()
{
    // A table with a row, or whose counter moved, was written.
    const QStringList tables = admin_.column(
        QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = %1"
                       " AND table_type = 'BASE TABLE' ORDER BY table_name")
            .arg(literal(name_)));
    // Without tables the joined probe below would be an empty statement.
    if (tables.isEmpty())
        return {};
    // One query asks about all tables at once. A table cli adds SELECT 'cli' FROM DUAL WHERE
    // EXISTS (...), which yields its name if it has a row and nothing otherwise.
    QStringList probes;
    for (const QString& table : tables)
        probes << QStringLiteral("SELECT %1 FROM DUAL WHERE EXISTS (SELECT 1 FROM %2.%3)")
                      .arg(literal(table), identifier(name_), identifier(table));
    QStringList written = admin_.column(probes.join(QStringLiteral(" UNION ALL ")));
    // Also finds tables whose rows were deleted again but whose counter has moved, so the next
    // test's generated keys start at 1.
    written << admin_.column(QStringLiteral("SELECT table_name FROM information_schema.tables"
                                            " WHERE table_schema = %1 AND auto_increment > 1")
                                 .arg(literal(name_)));
    // A table with rows and a moved counter is in both lists.
    written.removeDuplicates();
    return written;
}

void LaneDatabase::empty_written_tables()
{
    const QStringList written = written_tables();
    if (written.isEmpty())
        return;
    // TRUNCATE is refused on a table that a foreign key of another table references, so the checks
    // are off meanwhile. They go back on at the end because the session is shared with later
    // statements.
    QStringList statements{QStringLiteral("SET foreign_key_checks = 0")};
    for (const QString& table : written)
        statements << QStringLiteral("TRUNCATE TABLE %1.%2").arg(identifier(name_), identifier(table));
    statements << QStringLiteral("SET foreign_key_checks = 1");
    admin_.exec(statements.join(QStringLiteral(";\n")));
}

} // namespace vx_test
