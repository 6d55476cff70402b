#pragma once
// A band of a report: title, page header, detail, summary, page footer, or a
// group's header or footer. Its components are its children; it lays them
// out as one block, stretching components pushing down what lies below
// them and hidden regions giving their height back.
#include "TppComponent.h"

namespace vcl {

// A band laid out: items relative to its top, its height, its background.
struct TppBandLayout {
    std::vector<TppDrawItem> items;
    double height = 0; // points
    QColor background; // invalid: none
    bool stretched = false;
};

class TppBand : public QObject {
    Q_OBJECT
public:
    TppBand(TppBandKind kind, QObject* parent);

    TppBandKind Kind() const { return kind_; }
    QString Name() const { return objectName(); }
    void set_Name(const QString& n) { setObjectName(n); }
    double Height() const { return height_; }
    void set_Height(double h) { height_ = h; }
    bool Visible() const { return visible_; }
    void set_Visible(bool v) { visible_ = v; }
    TppPrintHeight PrintHeight() const { return print_height_; }
    void set_PrintHeight(TppPrintHeight p) { print_height_ = p; }
    // Title band: the page ends after it.
    bool NewPage() const { return new_page_; }
    void set_NewPage(bool v) { new_page_ = v; }
    // Detail band: the backgrounds of odd and even rows; invalid: none.
    QColor BackgroundColor1() const { return background1_; }
    void set_BackgroundColor1(const QColor& c) { background1_ = c; }
    QColor BackgroundColor2() const { return background2_; }
    void set_BackgroundColor2(const QColor& c) { background2_ = c; }

    // Each time the band is laid out, in each pass.
    TppNotifyEvent BeforePrint;
    TppNotifyEvent AfterPrint;

    // The components on the band, those inside regions included.
    QList<TppComponent*> Components() const;
    TppReport* Report() const;

    void properties(TppPropertyVisitor& v);
    // Runs BeforePrint (unless the caller ran it) and lays the band out for
    // the row `row` (0-based; it picks the background). Whoever places the
    // band runs after_print once it stands on the page, so AfterPrint sees
    // the position below it.
    TppBandLayout layout(const TppLayoutContext& ctx, int row, bool run_before_print = true);
    void after_print()
    {
        if (AfterPrint)
            AfterPrint(this);
    }

private:
    TppBandKind kind_;
    double height_ = 0.25;
    bool visible_ = true;
    TppPrintHeight print_height_ = phStatic;
    bool new_page_ = false;
    QColor background1_;
    QColor background2_;
};

// The Windows colour order ($BBGGRR) the suite writes colours in.
QColor tcolor(quint32 bgr);

} // namespace vcl
