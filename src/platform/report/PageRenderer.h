#pragma once
// Draws a laid-out page with any painter: the PDF writer, the preview's
// pictures of pages, later the printer.
class QPainter;
class QImage;

namespace vcl {

class TppPage;

// Draws `page` with `painter`, whose device is at its own resolution; the
// painter's state is kept.
void render_page(QPainter& painter, const TppPage& page);
// The page as a picture at `dpi` dots per inch.
QImage page_image(const TppPage& page, double dpi);

} // namespace vcl
