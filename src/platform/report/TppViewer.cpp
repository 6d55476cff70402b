#include "TppViewer.h"

#include "PageRenderer.h"

#include <QPainter>

namespace vcl {

TppViewer::TppViewer(std::vector<TppPage> pages, QWidget* parent) : QWidget(parent), pages_(std::move(pages))
{
    setObjectName(QStringLiteral("ppViewer"));
}

void TppViewer::set_CurrentPage(int page)
{
    current_ = std::clamp(page, 1, std::max(1, PageCount()));
    update();
}

void TppViewer::set_ZoomPercentage(int z)
{
    zoom_ = std::max(10, z);
    updateGeometry();
    update();
}

QSize TppViewer::sizeHint() const
{
    if (pages_.empty())
        return QWidget::sizeHint();
    const QSizeF s = pages_.front().size() * (logicalDpiX() / 72.0) * (zoom_ / 100.0);
    return s.toSize();
}

void TppViewer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (pages_.empty())
        return;
    const double dpi = logicalDpiX() * zoom_ / 100.0;
    p.drawImage(0, 0, page_image(pages_.at(current_ - 1), dpi));
}

} // namespace vcl
