/*
 * Shows one page of a run as an image in a scroll area, with translucent rectangles over the
 * matches of a search. The viewer holds the pages, the current page, the zoom and the matches, and
 * the inner surface reads them when it paints. Changes of page or zoom go through layout_page(),
 * which fits the surface to the zoomed page and asks for a repaint. Page geometry is in points and
 * becomes pixels by dpi / 72.
 */
#include "TppViewer.h"

#include "PageRenderer.h"

#include <QPainter>
#include <QScrollBar>

namespace vcl {

// The drawn page inside the scroll area, sized to the zoom.
class TppPageSurface : public QWidget {
public:
    explicit TppPageSurface(TppViewer* viewer) : QWidget(viewer), viewer_(viewer)
    {
        setObjectName(QStringLiteral("ppPagina"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (viewer_->pages_.empty())
            return;
        // The image and the marks share this dpi and so stay aligned: a 96 dpi screen at 150 %
        // gives 144, and a point becomes 2 pixels.
        const double dpi = logicalDpiX() * viewer_->ZoomPercentage() / 100.0;
        p.drawImage(0, 0, page_image(viewer_->pages_.at(viewer_->current_ - 1), dpi));
        const double scale = dpi / 72.0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 0, 110));
        for (const QRectF& r : viewer_->marks_of_page(viewer_->current_))
            p.drawRect(QRectF(r.topLeft() * scale, r.size() * scale));
    }

private:
    TppViewer* viewer_;
};

TppViewer::TppViewer(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ppViewer"));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    surface_ = new TppPageSurface(this);
    setWidget(surface_);
    setWidgetResizable(false);
    layout_page();
}

TppViewer::TppViewer(std::vector<TppPage> pages, QWidget* parent) : TppViewer(parent)
{
    pages_ = std::move(pages);
    // The delegated constructor laid out an empty viewer, so the size is taken again from the
    // first page.
    layout_page();
}

void TppViewer::add_page(const TppPage& page)
{
    pages_.push_back(page);
    // Later pages do not alter the size of the one shown; only the first replaces the fallback
    // size.
    if (pages_.size() == 1)
        layout_page();
    emit PageChanged();
}

void TppViewer::set_CurrentPage(int page)
{
    const int before = current_;
    // The upper bound stays 1 without pages, so current_ - 1 is a valid index as soon as one
    // arrives.
    current_ = std::clamp(page, 1, std::max(1, PageCount()));
    if (current_ == before)
        return;
    verticalScrollBar()->setValue(0);
    layout_page();
    emit PageChanged();
}

void TppViewer::set_ZoomSetting(TppZoomSettingType z)
{
    zoom_setting_ = z;
    layout_page();
    emit ZoomChanged();
}

void TppViewer::set_ZoomPercentage(int z)
{
    // zoom_ is stored first because set_ZoomSetting() lays out and signals with it.
    zoom_ = std::max(10, z);
    set_ZoomSetting(zsPercentage);
}

QSizeF TppViewer::page_points() const { return pages_.empty() ? QSizeF(595, 842) : pages_.at(current_ - 1).size(); }

int TppViewer::ZoomPercentage() const
{
    if (zoom_setting_ == zsPercentage)
        return zoom_;
    // The view's room in pixels against the page at 100 %.
    const QSizeF full = page_points() * (logicalDpiX() / 72.0);
    // The scroll bar's width is taken off whether or not the bar shows, so its appearance does not
    // change the fitted zoom.
    const QSize room = maximumViewportSize() - QSize(verticalScrollBar()->sizeHint().width(), 0);
    double z = room.width() / full.width();
    if (zoom_setting_ == zsWholePage)
        z = std::min(z, maximumViewportSize().height() / full.height());
    // Truncated so the page does not outgrow the room: 700 pixels for a page of 800 give 87, not
    // 88.
    return std::max(1, int(z * 100));
}

QSize TppViewer::page_pixels() const
{
    return (page_points() * (logicalDpiX() / 72.0) * ZoomPercentage() / 100.0).toSize();
}

void TppViewer::layout_page()
{
    surface_->resize(page_pixels());
    surface_->update();
}

void TppViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (zoom_setting_ != zsPercentage) {
        layout_page();
        emit ZoomChanged();
    }
}

void TppViewer::set_Busy(bool busy)
{
    busy_ = busy;
    emit BusyChanged();
}

bool TppViewer::FindText(const QString& text)
{
    // The same text continues through the stored matches; another text, or an empty result, scans
    // the pages again. An empty text matches nothing.
    if (text.compare(search_, Qt::CaseInsensitive) != 0 || matches_.empty()) {
        search_ = text;
        matches_.clear();
        match_ = -1;
        for (int p = 0; p < PageCount() && !text.isEmpty(); ++p) {
            const auto& items = pages_[p].items();
            for (int i = 0; i < int(items.size()); ++i)
                if (items[i].kind == TppDrawItem::Text && items[i].text.contains(text, Qt::CaseInsensitive))
                    matches_.emplace_back(p, i);
        }
    }
    if (matches_.empty())
        return false;
    // A new search starts at the current page; the next visits the next.
    int next = match_ + 1;
    // Matches lie in page order. With matches on page indexes 0, 2 and 5 and page 2 shown, the
    // second is chosen; if none follows, the end position wraps to the first by the modulo below.
    if (match_ < 0)
        next = int(
            std::find_if(matches_.begin(), matches_.end(), [&](const auto& m) { return m.first >= current_ - 1; }) -
            matches_.begin());
    match_ = next % int(matches_.size());
    const int page = matches_[match_].first + 1;
    if (page != current_)
        set_CurrentPage(page);
    else
        surface_->update();
    const QRectF r = pages_[page - 1].items()[matches_[match_].second].rect;
    ensureVisible(int(r.center().x() * page_pixels().width() / page_points().width()),
                  int(r.center().y() * page_pixels().height() / page_points().height()));
    return true;
}

std::pair<int, int> TppViewer::current_match() const
{
    if (match_ < 0)
        return {0, -1};
    return {matches_[match_].first + 1, matches_[match_].second};
}

QList<QRectF> TppViewer::marks_of_page(int page) const
{
    QList<QRectF> out;
    for (const auto& [p, i] : matches_)
        if (p == page - 1)
            out << pages_[p].items()[i].rect;
    return out;
}

} // namespace vcl
