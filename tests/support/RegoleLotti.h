#pragma once
// The stock rules of the company database that keep the lot master and the
// lot stock from the lot movements, installed for the length of a test from
// the upgrade tool's trigger scripts. Tests that do not ask see no trigger.
#include <QString>

namespace vx_test {

class AdminSession;

class RegoleLotti {
public:
    RegoleLotti(AdminSession& admin, const QString& database);
    ~RegoleLotti();
    RegoleLotti(const RegoleLotti&) = delete;
    RegoleLotti& operator=(const RegoleLotti&) = delete;

private:
    AdminSession& admin_;
    QString database_;
};

} // namespace vx_test
