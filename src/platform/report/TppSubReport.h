#pragma once
// A report inside a band: its own pipeline and bands (title, header, detail,
// summary), printed in place, every record of its pipeline from the first,
// as one stretching block of the band that holds it.
#include "TppComponent.h"

namespace vcl {

class TppSubReport : public TppComponent {
public:
    explicit TppSubReport(QObject* parent = nullptr);
    TppComponentKind Kind() const override { return ckSubReport; }

    // The sub-report's band of a kind (title, header, detail, summary); made
    // on first use.
    TppBand* band(TppBandKind kind);
    TppBand* find_band(TppBandKind kind) const;

    void properties(TppPropertyVisitor& v) override;
    TppComponentLayout layout(const TppLayoutContext& ctx) override;

private:
    void stack(TppBand* band, const TppLayoutContext& ctx, int row, TppComponentLayout& out) const;
};

} // namespace vcl
