#pragma once
// One database of a test lane kept between tests: built from its SQL files
// the first time, then only emptied where the last test wrote, so a test's
// set-up costs a few queries instead of some hundred statements. A test that
// changed the database's structure (tables, columns, indexes, routines,
// triggers, views) or a change of the SQL files makes it built anew.
#include <QString>
#include <QStringList>

namespace vx_test {

class AdminSession;

class LaneDatabase {
public:
    // `kind` names the schema file (sql/schema/<kind>.sql) and the routine
    // folders: "arc" the system database's, "ditta" a company's.
    LaneDatabase(AdminSession& admin, const QString& name, const QString& kind);

    // Leaves the database as its SQL files make it, with no row in any table.
    void prepare();

    // Digest of everything but the rows: equal digests, equal structure.
    QString structure_digest();

private:
    QString source_digest() const;
    QStringList source_files() const;
    void build();
    QStringList written_tables();
    void empty_written_tables();
    void remember(const QString& source, const QString& structure);

    AdminSession& admin_;
    QString name_;
    QString kind_;
};

} // namespace vx_test
