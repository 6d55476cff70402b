// Opens and walks 200,000 rows of 8 columns three ways, one way per process
// so each peak memory is its own: the bare Connector/C loop, Qt's QSqlQuery
// on the QMYSQL driver (forward only), and our TMyQuery.
//   vx_bench_db prepare|c|qt|vx   (connection from VX_TEST_DB_*)
//   vx_bench_db riapri: 20,000 reopens of a one-row statement by key, the
//   cost of a reopen (not part of the ratio)
// Prints "<way> seconds=<s> peak_kb=<kb> checksum=<n>".
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cstdio>
#include <cstring>
#include <string>
#include <mysql.h>
#include <sys/resource.h>

#include "TMyConnection.h"
#include "TMyQuery.h"

namespace {

// Each full walk sends this one SELECT over a connection it opens itself, and adds what it reads
// to a checksum that main prints, so the values are really used. The table is named with its
// database, so no connection has to choose one, and the prepare way must have filled it first.
// main notes the resident memory and starts the clock before calling the way, so connecting is
// part of the time. The C loop also adds each value's first byte, so its checksum is on another
// scale than those summing text lengths.
const char* kSelect = "SELECT id, nome, importo, giorno, momento, note, quantita, codice FROM arc_bench.righe";

// The values are read from the environment when the object is built, and the byte arrays own the
// text that connect_c passes on as plain pointers. A port that is unset or not a number becomes 0,
// which the client library takes as its default port.
struct Server {
    QByteArray host = qgetenv("VX_TEST_DB_HOST");
    unsigned port = qEnvironmentVariable("VX_TEST_DB_PORT").toUInt();
    QByteArray user = qgetenv("VX_TEST_DB_USER");
    QByteArray password = qgetenv("VX_TEST_DB_PASSWORD");
};

// The second field of statm is the resident size in pages. With 4096-byte pages the factor is 4,
// so 2500 pages give 10000 kB. If the file can't be read the result is 0, and main then prints the
// whole peak.
long rss_kb()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark: it doesn't fall when memory is
// freed, so a second way in the same process would inherit the peak of the first.
long peak_kb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

MYSQL* connect_c(const Server& s)
{
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, s.host, s.user, s.password, nullptr, s.port, nullptr, CLIENT_MULTI_STATEMENTS)) {
        std::fprintf(stderr, "connect: %s\n", mysql_error(m));
        std::exit(1);
    }
    return m;
}

void run_c_sql(MYSQL* m, const char* sql)
{
    if (mysql_query(m, sql) != 0) {
        std::fprintf(stderr, "%s: %s\n", sql, mysql_error(m));
        std::exit(1);
    }
    // The results are taken to the end, since the connection refuses a new query while one is
    // pending.
    do {
        if (MYSQL_RES* r = mysql_store_result(m))
            mysql_free_result(r);
    } while (mysql_next_result(m) == 0);
}

void prepare(const Server& s)
{
    MYSQL* m = connect_c(s);
    run_c_sql(m, "DROP DATABASE IF EXISTS arc_bench");
    run_c_sql(m, "CREATE DATABASE arc_bench CHARACTER SET utf8mb4");
    run_c_sql(m,
              "CREATE TABLE arc_bench.righe (id INT PRIMARY KEY, nome VARCHAR(40), importo DECIMAL(18,6), "
              "giorno DATE, momento DATETIME, note TEXT, quantita DOUBLE, codice VARCHAR(20))");
    // Rows in batches of 1000, the same text for MySQL and MariaDB.
    std::string sql;
    // The batches start at 1, 1001 and so on up to 199001: 200 INSERT statements instead of
    // 200,000, each a single round trip.
    for (int first = 1; first <= 200000; first += 1000) {
        sql = "INSERT INTO arc_bench.righe VALUES ";
        char row[320];
        for (int i = first; i < first + 1000; ++i) {
            // Only the first row of a batch goes without a leading comma. Row 2001 gets importo
            // 2001.25, giorno 2020-01-02 (2001 % 2000 = 1 day), momento 2020-01-02 17:21, quantita
            // 667 and codice C00002001.
            std::snprintf(row, sizeof row,
                          "%s(%d,'articolo numero %d',%d.25,DATE_ADD('2020-01-01',INTERVAL %d DAY),"
                          "DATE_ADD('2020-01-01 08:00:00',INTERVAL %d MINUTE),"
                          "'nota della riga %d con un testo di media lunghezza',%d/3,'C%08d')",
                          i == first ? "" : ",", i, i, i, i % 2000, i, i, i, i);
            sql += row;
        }
        run_c_sql(m, sql.c_str());
    }
    mysql_close(m);
}

// Bare loop: every value read as the client library gives it.
void walk_c(const Server& s, long& checksum)
{
    MYSQL* m = connect_c(s);
    if (mysql_query(m, kSelect) != 0)
        std::exit(1);
    // The whole result is copied into client memory here, so it counts in the peak; the fetches
    // below only step through it.
    MYSQL_RES* r = mysql_store_result(m);
    const unsigned n = mysql_num_fields(r);
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        // The lengths belong to the row just fetched and have to be asked for again after each
        // fetch. A value "abc" adds 3 + 97 = 100, and a NULL, which comes as a null pointer, adds
        // 0.
        unsigned long* lengths = mysql_fetch_lengths(r);
        for (unsigned i = 0; i < n; ++i)
            checksum += row[i] ? long(lengths[i]) + row[i][0] : 0;
    }
    mysql_free_result(r);
    mysql_close(m);
}

void walk_qt(const Server& s, long& checksum)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench"));
    db.setHostName(QString::fromUtf8(s.host));
    db.setPort(int(s.port));
    db.setUserName(QString::fromUtf8(s.user));
    db.setPassword(QString::fromUtf8(s.password));
    if (!db.open()) {
        std::fprintf(stderr, "QMYSQL: cannot connect\n");
        std::exit(1);
    }
    QSqlQuery q(db);
    // Has to be set before exec; it tells the driver that rows already passed need not be kept.
    q.setForwardOnly(true);
    q.exec(QString::fromUtf8(kSelect));
    const int n = q.record().count();
    // After exec the query stands before the first row, so the first next() moves onto it. A NULL
    // becomes an empty string and adds 0.
    while (q.next())
        for (int i = 0; i < n; ++i)
            checksum += q.value(i).toString().size();
}

void walk_vx(const Server& s, long& checksum)
{
    TMyConnection c;
    c.set_Server(QString::fromUtf8(s.host));
    c.set_Port(int(s.port));
    c.set_Username(QString::fromUtf8(s.user));
    c.set_Password(QString::fromUtf8(s.password));
    c.Connect();
    // Declared after the connection it points to, so it is destroyed before it.
    TMyQuery q;
    q.set_Connection(&c);
    q.SQL().set_Text(QString::fromUtf8(kSelect));
    q.Open();
    const int n = q.FieldCount();
    for (q.First(); !q.Eof(); q.Next())
        for (int i = 0; i < n; ++i)
            checksum += q.Fields(i)->AsString().size();
    q.Close();
}

// An engine's pattern: one small statement reopened with a new parameter
// again and again (a row by key), every field read as text.
void reopen_vx(const Server& s, long& checksum)
{
    TMyConnection c;
    c.set_Server(QString::fromUtf8(s.host));
    c.set_Port(int(s.port));
    c.set_Username(QString::fromUtf8(s.user));
    c.set_Password(QString::fromUtf8(s.password));
    c.Connect();
    TMyQuery q;
    q.set_Connection(&c);
    q.SQL().set_Text(QString::fromUtf8(kSelect) + QStringLiteral(" WHERE id = :id"));
    // Ids 1 to 20000 are all in the table that prepare fills, so each reopen finds exactly one
    // row.
    for (int id = 1; id <= 20000; ++id) {
        q.Close();
        q.ParamByName(QStringLiteral("id"))->set_AsInteger(id);
        q.Open();
        for (int i = 0; i < q.FieldCount(); ++i)
            checksum += q.Fields(i)->AsString().size();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Server s;
    const char* way = argc > 1 ? argv[1] : "";
    if (std::strcmp(way, "prepare") == 0) {
        prepare(s);
        return 0;
    }
    // Taken before the way connects or loads anything, so that what Qt and the program already
    // occupy can be subtracted from the peak.
    const long base = rss_kb();
    long checksum = 0;
    QElapsedTimer t;
    t.start();
    if (std::strcmp(way, "c") == 0)
        walk_c(s, checksum);
    else if (std::strcmp(way, "qt") == 0)
        walk_qt(s, checksum);
    else if (std::strcmp(way, "vx") == 0)
        walk_vx(s, checksum);
    else if (std::strcmp(way, "riapri") == 0)
        reopen_vx(s, checksum);
    else {
        std::fprintf(stderr, "usage: vx_bench_db prepare|c|qt|vx|riapri\n");
        return 2;
    }
    // The way's own objects are already freed, but the peak remembers them: a base of 20000 and a
    // peak of 65000 print 45000.
    std::printf("%s seconds=%.3f peak_kb=%ld checksum=%ld\n", way, t.nsecsElapsed() / 1e9, peak_kb() - base, checksum);
    return 0;
}
