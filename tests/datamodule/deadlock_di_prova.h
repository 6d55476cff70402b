#pragma once
// Two sessions set up to deadlock on table dl of the company database. The
// other session has changed more rows, so the server picks ours as the victim
// once ours, holding row 1, asks for something the other holds.
#include <QString>
#include <chrono>
#include <thread>

#include "TestDatabase.h"

namespace vx_test {

class deadlock_di_prova {
public:
    deadlock_di_prova(AdminSession& admin, const QString& ditta) : ditta_(ditta)
    {
        admin.exec(QStringLiteral("create table `%1`.dl (id int primary key, v int)").arg(ditta_));
        admin.exec(QStringLiteral("insert into `%1`.dl select seq, 0 from seq_1_to_20").arg(ditta_));
        altro.exec(QStringLiteral("start transaction"));
        altro.exec(QStringLiteral("update `%1`.dl set v = 1 where id >= 2").arg(ditta_));
    }
    ~deadlock_di_prova() { fine(); }
    deadlock_di_prova(const deadlock_di_prova&) = delete;
    deadlock_di_prova& operator=(const deadlock_di_prova&) = delete;

    // After ours took row 1: the other session waits for it, then commits.
    void attendi_riga_1()
    {
        attesa_ = std::thread([this] {
            altro.exec(QStringLiteral("update `%1`.dl set v = 1 where id = 1").arg(ditta_));
            altro.exec(QStringLiteral("commit"));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    void fine()
    {
        if (attesa_.joinable())
            attesa_.join();
    }

    AdminSession altro;

private:
    QString ditta_;
    std::thread attesa_;
};

} // namespace vx_test
