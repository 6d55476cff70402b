/*
 * Lays out one band by gathering its visible components, having each lay itself out from its own
 * corner and moving the resulting items to their place on the band. Components are taken from the
 * top down, because the shift of each one depends on the growth recorded for those already done.
 * The same pass yields the band's height.
 */
#include "TppBand.h"

#include "ReportProperties.h"
#include "TppRegion.h"
#include "TppReport.h"

namespace vcl {

namespace {

// Slack in points, so that a component starting exactly where another ends counts as below it
// despite rounding in the unit conversion.
constexpr double band_eps = 0.01;

struct HiddenSpan {
    double bottom;
    double height;
};

// The visible components of a container in their order from the top, and
// the spans of its hidden regions.
void collect(const QObject* container, std::vector<TppComponent*>& shown, std::vector<HiddenSpan>& hidden,
             TppUnitType units)
{
    for (QObject* child : container->children()) {
        auto* c = qobject_cast<TppComponent*>(child);
        if (!c)
            continue;
        // A hidden region is not entered, so its children do not print whatever their own Visible
        // says. Other hidden components leave their gap on the band.
        if (!c->Visible()) {
            if (c->Kind() == ckRegion)
                hidden.push_back({to_points(c->Top() + c->Height(), units), to_points(c->Height(), units)});
            continue;
        }
        shown.push_back(c);
        // The children's Top and Left are used as they stand, with no region offset added.
        if (c->Kind() == ckRegion)
            collect(c, shown, hidden, units);
    }
}

} // namespace

// The lowest byte is red: 0x0000FF gives red and 0xFF0000 gives blue. Bits above the third byte
// are ignored.
QColor tcolor(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

TppBand::TppBand(TppBandKind kind, QObject* parent) : QObject(parent), kind_(kind) {}

QList<TppComponent*> TppBand::Components() const { return findChildren<TppComponent*>(); }

TppReport* TppBand::Report() const
{
    for (QObject* p = parent(); p; p = p->parent())
        if (auto* report = qobject_cast<TppReport*>(p))
            return report;
    return nullptr;
}

void TppBand::properties(TppPropertyVisitor& v)
{
    QString name = objectName();
    v.text(QStringLiteral("name"), name);
    setObjectName(name);
    v.number(QStringLiteral("height"), height_);
    v.flag(QStringLiteral("visible"), visible_);
    v.choice_of(QStringLiteral("printheight"), print_height_, print_height_names());
    v.flag(QStringLiteral("newpage"), new_page_);
    v.color(QStringLiteral("backgroundcolor1"), background1_);
    v.color(QStringLiteral("backgroundcolor2"), background2_);
}

TppBandLayout TppBand::layout(const TppLayoutContext& ctx, int row, bool run_before_print)
{
    // The handler must run before the components are collected, so that what it changes in
    // Visible, Top or Height counts in this layout.
    if (run_before_print && BeforePrint)
        BeforePrint(this);
    std::vector<TppComponent*> shown;
    std::vector<HiddenSpan> hidden;
    collect(this, shown, hidden, ctx.units);
    // Stable, so components with the same Top keep their child order, and a region stays ahead of
    // its children.
    std::stable_sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->Top() < b->Top(); });

    TppBandLayout out;
    struct Grown {
        double bottom, grow;
    };
    std::vector<Grown> grown;
    double given_back = 0;
    for (const HiddenSpan& h : hidden)
        given_back += h.height;
    double lowest = 0;
    for (TppComponent* c : shown) {
        const double top = to_points(c->Top(), ctx.units);
        double shift = 0;
        // Edges are compared at their designed positions. With top 50, a component above that
        // ended at 40 and grew by 12, and a hidden region 20 high ending at 45, the shift is 12 -
        // 20 = -8.
        for (const Grown& g : grown)
            if (g.bottom <= top + band_eps)
                shift += g.grow;
        for (const HiddenSpan& h : hidden)
            if (h.bottom <= top + band_eps)
                shift -= h.height;
        TppComponentLayout laid = c->layout(ctx);
        const double left = to_points(c->Left(), ctx.units);
        for (TppDrawItem& item : laid.items) {
            item.rect.translate(left, top + shift);
            out.items.push_back(std::move(item));
        }
        const double nominal = to_points(c->Height(), ctx.units);
        if (laid.height > nominal + band_eps) {
            grown.push_back({top + nominal, laid.height - nominal});
            out.stretched = true;
        }
        lowest = std::max(lowest, top + shift + laid.height);
    }
    const double own = to_points(height_, ctx.units);
    // With own height 100, 20 given back and lowest 70, a dynamic band takes 80. A static band
    // that nothing stretched keeps 100.
    out.height = print_height_ == phDynamic || out.stretched ? std::max(own - given_back, lowest) : own;
    if (kind_ == bkDetail)
        out.background = row % 2 == 0 ? background1_ : background2_;
    return out;
}

} // namespace vcl
