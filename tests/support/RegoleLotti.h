#pragma once
// The stock rules of the company database, installed for the length of a
// test from the upgrade tool's trigger scripts: the lot rules (ltm keeps
// lot and ltp) and the stock rules (mmr keeps mag and the header totals,
// ubm keeps ubi). Tests that do not ask see no trigger, so a test may still
// write those tables by hand.
#include <QString>
#include <QStringList>

namespace vx_test {

class AdminSession;

// The triggers of `trigger_arcdit_mysql` named, dropped again at the end.
class RegoleDitta {
public:
    RegoleDitta(AdminSession& admin, const QString& database, const QStringList& trigger);
    ~RegoleDitta();
    RegoleDitta(const RegoleDitta&) = delete;
    RegoleDitta& operator=(const RegoleDitta&) = delete;

private:
    AdminSession& admin_;
    QString database_;
    QStringList trigger_;
};

class RegoleLotti : public RegoleDitta {
public:
    RegoleLotti(AdminSession& admin, const QString& database);
};

// The lot rules with the stock and location rules.
class RegoleMagazzino : public RegoleDitta {
public:
    RegoleMagazzino(AdminSession& admin, const QString& database);
};

} // namespace vx_test
