#pragma once
// What the benches against the mariadb client share: the best of five
// timings of a step, and the client timed running one text on a database
// (its output thrown away; a failure stops the bench).
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench_tempi {

constexpr int kRounds = 5;

inline double best_ms(const std::function<void()>& step)
{
    double best = 1e300;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

inline double client_ms(const QString& opzioni, const QString& database, const QString& sql)
{
    return best_ms([&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("mariadb"),
                {QStringLiteral("--defaults-extra-file=") + opzioni, QStringLiteral("--default-character-set=utf8mb4"),
                 QStringLiteral("-B"), database, QStringLiteral("-e"), sql});
        p.waitForFinished(-1);
        if (p.exitCode() != 0) {
            std::fprintf(stderr, "mariadb failed: %s\n", p.readAllStandardError().constData());
            std::exit(1);
        }
    });
}

} // namespace bench_tempi
