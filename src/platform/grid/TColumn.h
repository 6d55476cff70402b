#pragma once
// A column of a data grid: the field it shows (by name), its title and its
// look. A column whose look was never set follows the field and the grid.
#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>
#include <memory>
#include <optional>

class TField;

namespace vcl {

class TColumnTitle;
class TDBGridColumns;
class TRzDBGrid;

class TColumn {
public:
    explicit TColumn(TDBGridColumns* collection);
    ~TColumn();
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;

    QString FieldName() const { return field_name_; }
    void set_FieldName(const QString& name);
    // The field of the grid's dataset with that name; nullptr when the dataset
    // is closed or has no such field.
    TField* Field() const;
    TColumnTitle* Title() const { return title_.get(); }

    int Width() const;
    void set_Width(int width);
    bool Visible() const { return visible_; }
    void set_Visible(bool visible);
    bool ReadOnly() const { return read_only_; }
    void set_ReadOnly(bool read_only) { read_only_ = read_only; }
    QColor Color() const;
    void set_Color(const QColor& color);
    Qt::Alignment Alignment() const;
    void set_Alignment(Qt::Alignment alignment);
    QFont Font() const;
    void set_Font(const QFont& font);
    // The number mask of a numeric field's cells ("#,##0.00"); empty: the
    // field's own text.
    QString DisplayFormat() const { return display_format_; }
    void set_DisplayFormat(const QString& format);
    // The look set on the column itself; unset, the grid's own look shows.
    const std::optional<QColor>& own_color() const { return color_; }
    const std::optional<QFont>& own_font() const { return font_; }

    // Position in the collection; setting it moves the column.
    int Index() const;
    void set_Index(int index);

    TDBGridColumns* Collection() const { return collection_; }
    TRzDBGrid* Grid() const;

    enum class Change { Layout, Look, Title, Width, Visible };
    void changed(Change what);
    // The width the user dragged, stored without telling the grid back.
    void store_width(int width) { width_ = width; }

private:
    int default_width() const;

    TDBGridColumns* collection_;
    std::unique_ptr<TColumnTitle> title_;
    QString field_name_;
    std::optional<int> width_;
    bool visible_ = true;
    bool read_only_ = false;
    std::optional<QColor> color_;
    std::optional<Qt::Alignment> alignment_;
    std::optional<QFont> font_;
    QString display_format_;
};

} // namespace vcl
