#pragma once
// A named cell look of the grids: background, text colour and font. The data
// module keeps the suite's styles; a grid gives one to a column, or paints a
// cell with it from its draw step (the text colour only shows there).
#include <QColor>
#include <QFont>
#include <QObject>
#include <Qt>

class QPainter;
class QRect;

namespace vcl {

class TColumn;

class TcxStyle : public QObject {
    Q_OBJECT
public:
    TcxStyle(QObject* owner, const QString& name, const QColor& color, const QColor& text_color = Qt::black,
             const QFont& font = QFont());

    QColor Color() const { return color_; }
    QColor TextColor() const { return text_color_; }
    QFont Font() const { return font_; }

    // The column's cells take the style's background and font.
    void apply_to(TColumn* column) const;
    // One cell filled with the background and its text written in the style.
    void draw(QPainter& canvas, const QRect& rect, const QString& text, Qt::Alignment alignment) const;

private:
    QColor color_;
    QColor text_color_;
    QFont font_;
};

} // namespace vcl
