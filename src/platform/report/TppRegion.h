#pragma once
// A region groups the components inside it (its children, placed from the
// band's top like any other). Hidden, it hides them and gives its height
// back to what lies below it on the band.
#include "TppComponent.h"

namespace vcl {

class TppRegion : public TppComponent {
public:
    using TppComponent::TppComponent;
    TppComponentKind Kind() const override { return ckRegion; }
    QColor PenColor() const { return pen_; }
    void set_PenColor(const QColor& c) { pen_ = c; }
    void properties(TppPropertyVisitor& v) override;
    // The region's frame and fill; its components are laid out by the band.
    TppComponentLayout layout(const TppLayoutContext& ctx) override;

private:
    QColor pen_; // none
};

} // namespace vcl
