#pragma once
// The pages of a run shown in a window: one page at a time, fitted to the
// width at the zoom.
#include "TppPage.h"

#include <QWidget>
#include <vector>

namespace vcl {

class TppViewer : public QWidget {
    Q_OBJECT
public:
    explicit TppViewer(std::vector<TppPage> pages, QWidget* parent = nullptr);

    int PageCount() const { return int(pages_.size()); }
    int CurrentPage() const { return current_; } // from 1
    void set_CurrentPage(int page);
    const TppPage& page(int index) const { return pages_.at(index); }
    // Percentage of the page's own size.
    int ZoomPercentage() const { return zoom_; }
    void set_ZoomPercentage(int z);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    std::vector<TppPage> pages_;
    int current_ = 1;
    int zoom_ = 100;
};

} // namespace vcl
