#pragma once
// What the benches' bare Connector/C ways share: a connection to a database
// of the bench server (VX_BENCH_DB_HOST/PORT/USER/PASSWORD, multiple
// statements allowed), which ends the program when it fails, and a
// statement's text from a printf format.
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mysql.h>
#include <string>

inline MYSQL* collega(const QString& database)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(c, qgetenv("VX_BENCH_DB_HOST"), qgetenv("VX_BENCH_DB_USER"),
                            qgetenv("VX_BENCH_DB_PASSWORD"), database.toUtf8().constData(),
                            qEnvironmentVariable("VX_BENCH_DB_PORT").toUInt(), nullptr, CLIENT_MULTI_STATEMENTS)) {
        std::fprintf(stderr, "connect: %s\n", mysql_error(c));
        std::exit(1);
    }
    return c;
}

inline std::string testo(const char* formato, auto... valori)
{
    char buffer[2048];
    std::snprintf(buffer, sizeof buffer, formato, valori...);
    return buffer;
}
