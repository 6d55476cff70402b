#pragma once
// A laid-out page: what to draw, in points from the page's top-left corner,
// kept apart from any device so each device renders the same page.
#include "ReportTypes.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace vcl {

struct TppDrawItem {
    enum Kind { Text, Line, Rect, RoundRect, Ellipse, Image, RichText, Check };
    Kind kind = Text;
    QRectF rect;
    QString text; // a text's line, the HTML of rich text
    TppFont font;
    TppTextAlignment alignment = taLeftJustify;
    QColor pen = Qt::black;  // lines and outlines
    QColor brush;            // fill; invalid: none
    double pen_width = 0.75; // points
    QImage image;
    bool checked = false;
};

// What a program adds to a page while it prints (at the end of a page):
// a line from (Left, Top) over Width and Height, or a text in that box.
// Measures are in the report's units, from the page's top-left corner.
struct TppDrawCommand {
    enum Kind { dcLine, dcText };
    Kind kind = dcLine;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    double Weight = 0.75; // line width in points
    QColor Color = Qt::black;
    QString Text;
    TppFont Font;
    TppTextAlignment Alignment = taLeftJustify;
};

class TppPage {
public:
    TppPage(QSizeF size, TppUnitType units) : size_(size), units_(units) {}

    QSizeF size() const { return size_; }
    const std::vector<TppDrawItem>& items() const { return items_; }
    void add_item(TppDrawItem item) { items_.push_back(std::move(item)); }
    void AddDrawCommand(const TppDrawCommand& command);

    // Page number within its numbering (a group may restart it) and the
    // page's place in the whole run, both from 1.
    int PageNo = 0;
    int AbsolutePageNo = 0;

private:
    QSizeF size_;
    TppUnitType units_;
    std::vector<TppDrawItem> items_;
};

} // namespace vcl
