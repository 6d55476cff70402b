#pragma once
// The base of every report component: a child of its band (or region) named
// as the component, placed in the report's units from the band's top-left
// corner. Each kind lays itself out into draw items; the band places them.
#include "ReportTypes.h"
#include "TppPage.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>

class TField;

namespace vcl {

class TppBand;
class TppDBPipeline;
class TppPropertyVisitor;
class TppReport;

using TppNotifyEvent = std::function<void(QObject* sender)>;

enum TppComponentKind {
    ckLabel,
    ckDBText,
    ckMemo,
    ckDBMemo,
    ckRichText,
    ckDBRichText,
    ckSystemVariable,
    ckVariable,
    ckShape,
    ckLine,
    ckImage,
    ckDBImage,
    ckCheckBox,
    ckDBCheckBox,
    ckBarCode,
    ckDBBarCode,
    ckRegion,
    ckSubReport,
    ckAutoColumns
};
// The template element of each kind, in enum order ("label", "dbtext", ...).
const QStringList& component_element_names();

// What a component needs to know while it is laid out.
struct TppLayoutContext {
    TppReport* report = nullptr;
    TppUnitType units = utInches;
    int page_no = 0;
    int page_count = 0;
    QDateTime printed_at;
};

// A component's draw items relative to its own top-left corner, and the
// height it took (more than its own when it stretches).
struct TppComponentLayout {
    std::vector<TppDrawItem> items;
    double height = 0; // points
};

class TppComponent : public QObject {
    Q_OBJECT
public:
    // `parent`: the band or region the component stands on.
    explicit TppComponent(QObject* parent = nullptr);

    virtual TppComponentKind Kind() const = 0;
    QString KindName() const { return component_element_names().at(Kind()); }

    QString Name() const { return objectName(); }
    void set_Name(const QString& name) { setObjectName(name); }
    double Left() const { return left_; }
    void set_Left(double v) { left_ = v; }
    double Top() const { return top_; }
    void set_Top(double v) { top_ = v; }
    double Width() const { return width_; }
    void set_Width(double v) { width_ = v; }
    double Height() const { return height_; }
    void set_Height(double v) { height_ = v; }
    bool Visible() const { return visible_; }
    void set_Visible(bool v) { visible_ = v; }
    bool Stretch() const { return stretch_; }
    void set_Stretch(bool v) { stretch_ = v; }
    bool Transparent() const { return transparent_; }
    void set_Transparent(bool v) { transparent_ = v; }
    QColor Color() const { return color_; }
    void set_Color(const QColor& c) { color_ = c; }
    TppFont& Font() { return font_; }
    const TppFont& Font() const { return font_; }
    void set_Font(const TppFont& f) { font_ = f; }
    TppTextAlignment Alignment() const { return alignment_; }
    void set_Alignment(TppTextAlignment a) { alignment_ = a; }

    // Data-aware kinds: the pipeline (given in code, or by name from the
    // template, else the report's own) and the field.
    TppDBPipeline* DataPipeline() const;
    void set_DataPipeline(TppDBPipeline* pipeline);
    QString DataPipelineName() const;
    QString DataField() const { return data_field_; }
    void set_DataField(const QString& f) { data_field_ = f; }

    // The band the component prints on (through its region), or nullptr.
    TppBand* Band() const;
    TppReport* Report() const;
    // Moves the component onto another band (or region).
    void set_Band(QObject* band) { setParent(band); }

    // Every stored property, for templates.
    virtual void properties(TppPropertyVisitor& v);
    // The component's items and height; `ctx` gives page and report state.
    virtual TppComponentLayout layout(const TppLayoutContext& ctx) = 0;

protected:
    void pipeline_property(TppPropertyVisitor& v);
    void data_properties(TppPropertyVisitor& v);
    // The field this component reads, on its pipeline's current record.
    TField* data_field(const TppLayoutContext& ctx) const;
    // The background of the component's box when it is not transparent.
    void add_background(TppComponentLayout& out, double width, double height) const;
    // The component's box in points.
    double width_points(const TppLayoutContext& ctx) const { return to_points(width_, ctx.units); }
    double height_points(const TppLayoutContext& ctx) const { return to_points(height_, ctx.units); }

    double left_ = 0, top_ = 0, width_ = 1, height_ = 0.2;
    bool visible_ = true;
    bool stretch_ = false;
    bool transparent_ = true;
    QColor color_ = Qt::white;
    TppFont font_;
    TppTextAlignment alignment_ = taLeftJustify;
    QString pipeline_name_;
    QPointer<TppDBPipeline> pipeline_;
    QString data_field_;
};

} // namespace vcl
