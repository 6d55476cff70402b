#pragma once
// The bar above a table view's titles: the captions of the grouped columns
// in their order, or a hint when there are none. A title dragged up from the
// titles and let go over it groups by that column (the view decides). The
// hint is the localizer's.
#include <QLabel>

namespace vcl {

class GridGroupBar : public QLabel {
public:
    explicit GridGroupBar(QWidget* parent);
    void set_groups(const QStringList& captions);
    // Whether a global position lies on the bar.
    bool holds(const QPoint& global) const;

private:
    QStringList captions_;
};

} // namespace vcl
