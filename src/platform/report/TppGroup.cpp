/*
 * Creates a group's header and footer bands as its children and passes its settings to a property
 * visitor under fixed names.
 */
#include "TppGroup.h"

#include "ReportProperties.h"
#include "TppBand.h"

namespace vcl {

TppGroup::TppGroup(QObject* parent)
    : QObject(parent), header_(new TppBand(bkGroupHeader, this)), footer_(new TppBand(bkGroupFooter, this))
{
}

void TppGroup::properties(TppPropertyVisitor& v)
{
    v.text(QStringLiteral("field"), break_name_);
    v.flag(QStringLiteral("newpage"), new_page_);
    v.flag(QStringLiteral("resetpageno"), reset_page_no_);
}

} // namespace vcl
