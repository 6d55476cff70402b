#include "RegoleLotti.h"

#include "TestDatabase.h"

namespace vx_test {

namespace {

const char* const kTrigger[] = {"T_LTM_LOTTI_AI", "T_LTM_LOTTI_AU", "T_LTM_LOTTI_AD"};

QString script(const char* nome)
{
    return QStringLiteral(VX_SOURCE_DIR "/sql/trigger_arcdit_mysql/%1.sql").arg(QLatin1String(nome));
}

} // namespace

RegoleLotti::RegoleLotti(AdminSession& admin, const QString& database) : admin_(admin), database_(database)
{
    for (const char* nome : kTrigger)
        admin_.exec_file(script(nome), database_, u'#');
}

RegoleLotti::~RegoleLotti()
{
    // Gone again, so that the lane keeps the database it built.
    try {
        for (const char* nome : kTrigger)
            admin_.exec(QStringLiteral("DROP TRIGGER IF EXISTS `%1`.`%2`").arg(database_, QLatin1String(nome)));
    } catch (const std::exception&) {
        // The lane finds the changed structure and builds the database anew.
    }
}

} // namespace vx_test
