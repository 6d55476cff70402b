/*
 * Holds what the component kinds share: finding the band, report and pipeline, reading and writing
 * the stored properties, and the background box. The pipeline is resolved at each call, from the
 * direct pointer, then the name, then the report's own, so a template can name a pipeline before
 * it can be found.
 */
#include "TppComponent.h"

#include "ReportProperties.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppReport.h"

namespace vcl {

// KindName indexes this list by Kind(), so a new kind needs its entry at the same position as in
// the enum: ckRegion is 16 and finds "region".
const QStringList& component_element_names()
{
    static const QStringList n{
        QStringLiteral("label"),          QStringLiteral("dbtext"),     QStringLiteral("memo"),
        QStringLiteral("dbmemo"),         QStringLiteral("richtext"),   QStringLiteral("dbrichtext"),
        QStringLiteral("systemvariable"), QStringLiteral("variable"),   QStringLiteral("shape"),
        QStringLiteral("line"),           QStringLiteral("image"),      QStringLiteral("dbimage"),
        QStringLiteral("checkbox"),       QStringLiteral("dbcheckbox"), QStringLiteral("barcode"),
        QStringLiteral("dbbarcode"),      QStringLiteral("region"),     QStringLiteral("subreport"),
        QStringLiteral("autocolumns")};
    return n;
}

TppComponent::TppComponent(QObject* parent) : QObject(parent) {}

TppBand* TppComponent::Band() const
{
    // Climbs past any regions in between, so nested components find their band too.
    for (QObject* p = parent(); p; p = p->parent())
        if (auto* band = qobject_cast<TppBand*>(p))
            return band;
    return nullptr;
}

TppReport* TppComponent::Report() const
{
    TppBand* band = Band();
    return band ? band->Report() : nullptr;
}

TppDBPipeline* TppComponent::DataPipeline() const
{
    if (pipeline_)
        return pipeline_;
    TppReport* report = Report();
    if (!report)
        return nullptr;
    // A name that is set decides alone: the lookup's result is returned as it is, without falling
    // back to the report's own pipeline.
    if (!pipeline_name_.isEmpty())
        return report->find_pipeline(pipeline_name_);
    return report->DataPipeline();
}

void TppComponent::set_DataPipeline(TppDBPipeline* pipeline)
{
    pipeline_ = pipeline;
    // Keeping the name lets the lookup go on by name once the pipeline is destroyed and the
    // QPointer is null. Passing nullptr clears both, which selects the report's own pipeline.
    pipeline_name_ = pipeline ? pipeline->Name() : QString();
}

QString TppComponent::DataPipelineName() const { return pipeline_ ? pipeline_->Name() : pipeline_name_; }

void TppComponent::properties(TppPropertyVisitor& v)
{
    QString name = objectName();
    v.text(QStringLiteral("name"), name);
    setObjectName(name);
    v.number(QStringLiteral("left"), left_);
    v.number(QStringLiteral("top"), top_);
    v.number(QStringLiteral("width"), width_);
    v.number(QStringLiteral("height"), height_);
    v.flag(QStringLiteral("visible"), visible_);
}

void TppComponent::pipeline_property(TppPropertyVisitor& v)
{
    QString pipeline = DataPipelineName();
    v.text(QStringLiteral("datapipeline"), pipeline);
    // Only a changed name drops the direct pointer, so a visitor that merely reads the properties
    // leaves a pipeline given in code attached.
    if (pipeline != DataPipelineName()) {
        pipeline_ = nullptr;
        pipeline_name_ = pipeline;
    }
}

void TppComponent::data_properties(TppPropertyVisitor& v)
{
    pipeline_property(v);
    v.text(QStringLiteral("datafield"), data_field_);
}

TField* TppComponent::data_field(const TppLayoutContext&) const
{
    TppDBPipeline* p = DataPipeline();
    return p && !data_field_.isEmpty() ? p->field(data_field_) : nullptr;
}

void TppComponent::add_background(TppComponentLayout& out, double width, double height) const
{
    if (transparent_ || !color_.isValid())
        return;
    TppDrawItem bg;
    bg.kind = TppDrawItem::Rect;
    bg.rect = QRectF(0, 0, width, height);
    bg.brush = color_;
    bg.pen = QColor();
    // Goes in front of the items already there, so a kind may call this after its content is laid
    // out and its height known.
    out.items.insert(out.items.begin(), std::move(bg));
}

} // namespace vcl
