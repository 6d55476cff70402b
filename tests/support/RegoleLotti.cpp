/*
 * Installs database triggers by running their script files and drops them when the object is
 * destroyed. The base class does the work, and the derived ones choose the list of triggers.
 */
#include "RegoleLotti.h"

#include "TestDatabase.h"

namespace vx_test {

namespace {

const QStringList trigger_lotti{"T_LTM_LOTTI_AI", "T_LTM_LOTTI_AU", "T_LTM_LOTTI_AD"};
const QStringList trigger_magazzino{"T_MMR_GIACENZE_AI",   "T_MMR_GIACENZE_AU",   "T_MMR_GIACENZE_AD",
                                    "T_UBM_UBICAZIONI_AI", "T_UBM_UBICAZIONI_AU", "T_UBM_UBICAZIONI_AD"};

// The folder is fixed at compile time, so the scripts are read from the source tree.
QString script(const QString& nome)
{
    return QStringLiteral(VX_SOURCE_DIR "/sql/trigger_arcdit_mysql/%1.sql").arg(nome);
}

} // namespace

RegoleDitta::RegoleDitta(AdminSession& admin, const QString& database, const QStringList& trigger)
    : admin_(admin), database_(database)
{
    for (const QString& nome : trigger) {
        admin_.exec_file(script(nome), database_, u'#');
        // Recorded after its script has run, so the destructor drops what was really installed.
        trigger_ << nome;
    }
}

RegoleDitta::~RegoleDitta()
{
    // Gone again, so that the lane keeps the database it built.
    try {
        for (const QString& nome : trigger_)
            admin_.exec(QStringLiteral("DROP TRIGGER IF EXISTS `%1`.`%2`").arg(database_, nome));
    } catch (const std::exception&) {
        // The lane finds the changed structure and builds the database anew.
    }
}

RegoleLotti::RegoleLotti(AdminSession& admin, const QString& database) : RegoleDitta(admin, database, trigger_lotti) {}

// The three lot triggers go in first, then the six stock and location ones.
RegoleMagazzino::RegoleMagazzino(AdminSession& admin, const QString& database)
    : RegoleDitta(admin, database, trigger_lotti + trigger_magazzino)
{
}

} // namespace vx_test
