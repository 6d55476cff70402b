#pragma once
// The pages of a run shown in a window: one page at a time, at a zoom mode
// (whole page, page width or a percentage of the page's own size). Pages
// arrive while the engine lays them out; meanwhile the viewer is Busy. A
// searched text marks its matches and visits them in reading order.
#include "TppPage.h"

#include <QScrollArea>
#include <vector>

namespace vcl {

enum TppZoomSettingType { zsWholePage, zsPageWidth, zsPercentage };

class TppViewer : public QScrollArea {
    Q_OBJECT
public:
    explicit TppViewer(QWidget* parent = nullptr);
    TppViewer(std::vector<TppPage> pages, QWidget* parent = nullptr);

    void add_page(const TppPage& page);
    int PageCount() const { return int(pages_.size()); }
    int CurrentPage() const { return current_; } // from 1
    void set_CurrentPage(int page);
    void FirstPage() { set_CurrentPage(1); }
    void PriorPage() { set_CurrentPage(current_ - 1); }
    void NextPage() { set_CurrentPage(current_ + 1); }
    void LastPage() { set_CurrentPage(PageCount()); }
    const TppPage& page(int index) const { return pages_.at(index); }

    TppZoomSettingType ZoomSetting() const { return zoom_setting_; }
    void set_ZoomSetting(TppZoomSettingType z);
    // The percentage of the page's own size it is drawn at, whatever the
    // mode; setting it turns the mode to zsPercentage.
    int ZoomPercentage() const;
    void set_ZoomPercentage(int z);
    // The page's size on screen at the current zoom.
    QSize page_pixels() const;

    // While the engine is laying out pages.
    bool Busy() const { return busy_; }
    void set_Busy(bool busy);

    // Goes to the next match of `text` (any case) after the one shown, from
    // the current page on, and marks every match of its page; false when
    // the pages hold none.
    bool FindText(const QString& text);
    // Page (from 1) and item of the match shown; {0, -1} when none.
    std::pair<int, int> current_match() const;
    QList<QRectF> marks_of_page(int page) const; // in points

signals:
    void PageChanged();
    void ZoomChanged();
    void BusyChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TppPageSurface;
    void layout_page();
    QSizeF page_points() const;
    std::vector<TppPage> pages_;
    int current_ = 1;
    int zoom_ = 100;
    TppZoomSettingType zoom_setting_ = zsPercentage;
    bool busy_ = false;
    QString search_;
    std::vector<std::pair<int, int>> matches_; // (page index, item index)
    int match_ = -1;
    QWidget* surface_ = nullptr;
};

} // namespace vcl
