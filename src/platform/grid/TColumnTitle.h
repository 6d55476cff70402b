#pragma once
// The title of a grid column: its caption (by default the field's display
// label), colour, font and alignment.
#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>
#include <optional>

namespace vcl {

class TColumn;

class TColumnTitle {
public:
    explicit TColumnTitle(TColumn* column) : column_(column) {}

    QString Caption() const;
    void set_Caption(const QString& caption);
    QColor Color() const;
    void set_Color(const QColor& color);
    // The title follows the grid's fixed colour again.
    void reset_Color();
    QFont Font() const;
    void set_Font(const QFont& font);
    Qt::Alignment Alignment() const { return alignment_; }
    void set_Alignment(Qt::Alignment alignment);
    TColumn* Column() const { return column_; }
    const std::optional<QColor>& own_color() const { return color_; }
    const std::optional<QFont>& own_font() const { return font_; }
    // The collection's caption rule changed: a set caption follows it.
    void apply_caption_rule();

private:
    QString by_rule(const QString& caption) const;
    void changed();
    TColumn* column_;
    std::optional<QString> caption_;
    std::optional<QColor> color_;
    std::optional<QFont> font_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace vcl
