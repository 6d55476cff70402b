/*
 * Turns a report's text, rich text and check box components into draw items measured in points.
 * For the plain texts TppTextComponent::layout does the work: it asks the subclass for
 * display_text, breaks the result with text_lines and stacks one item per line, so a subclass
 * supplies little more than its text and whether it wraps. Rich text becomes a single item holding
 * the HTML, a check box a single square. Components bound to data look up their field at each
 * layout. Each properties override visits its base class first, then its own values, by reference,
 * so a visitor may change them.
 */
#include "TextComponents.h"

#include "FormatFloat.h"
#include "ReportProperties.h"
#include "ReportText.h"
#include "TField.h"

#include <QDateTime>

namespace vcl {

namespace {

// Bool is left out, so format_display shows it as text and puts no number mask on it.
bool is_number(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// "dd/mm/yyyy hh:nn:ss" as the class library writes dates, in Qt's letters.
QString qt_date_format(QString mask)
{
    // The order matters: months must become "MM" before "nn" becomes "mm", or the minutes would be
    // turned into months too. "dd/mm/yyyy hh:nn" ends as "dd/MM/yyyy hh:mm".
    mask.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    mask.replace(QStringLiteral("nn"), QStringLiteral("mm"));
    return mask;
}

QString field_text(TField* f, const QString& format)
{
    // A null field prints as nothing, not as a formatted zero.
    if (!f || f->IsNull())
        return QString();
    return format.isEmpty() ? f->AsString() : format_display(f->Value(), format);
}

} // namespace

QString format_display(const QVariant& value, const QString& format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (is_number(value))
        return format.isEmpty() ? FloatToStr(value.toDouble()) : FormatFloat(format, value.toDouble());
    // Only the default masks are in Qt's letters already; a mask passed in has to go through
    // qt_date_format first.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(format.isEmpty() ? QStringLiteral("dd/MM/yyyy") : qt_date_format(format));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(format.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss")
                                                            : qt_date_format(format));
    return value.toString();
}

void TppTextComponent::properties(TppPropertyVisitor& v)
{
    TppComponent::properties(v);
    v.font(font_);
    v.choice_of(QStringLiteral("alignment"), alignment_, alignment_names());
    v.flag(QStringLiteral("transparent"), transparent_);
    v.color(QStringLiteral("color"), color_);
    v.flag(QStringLiteral("stretch"), stretch_);
    v.flag(QStringLiteral("wordwrap"), word_wrap_);
    v.text(QStringLiteral("displayformat"), display_format_);
}

TppComponentLayout TppTextComponent::layout(const TppLayoutContext& ctx)
{
    const double width = width_points(ctx);
    const double box = height_points(ctx);
    const double lh = line_height(font_);
    // Even an empty text comes back as one empty line, so a stretching component is at least one
    // line high.
    QStringList lines = text_lines(font_, display_text(ctx), width, wraps());
    if (!stretch_) {
        // The first line is kept even in a box lower than it. The 0.01 absorbs rounding: 35.9
        // points at 12 a line give 2.99 and still hold 3 lines.
        const int fit = std::max(1, int(box / lh + 0.01));
        if (lines.size() > fit)
            lines = lines.mid(0, fit);
    }
    TppComponentLayout out;
    double y = 0;
    for (const QString& line : lines) {
        TppDrawItem item;
        item.kind = TppDrawItem::Text;
        item.rect = QRectF(0, y, width, lh);
        item.text = line;
        item.font = font_;
        item.alignment = alignment_;
        out.items.push_back(std::move(item));
        y += lh;
    }
    // A stretching box grows but never shrinks: three lines of 12 points turn a box of 20 into 36.
    // The background follows because it needs this final height.
    out.height = stretch_ ? std::max(box, y) : box;
    add_background(out, width, out.height);
    return out;
}

void TppLabel::properties(TppPropertyVisitor& v)
{
    TppTextComponent::properties(v);
    v.content(caption_);
}

void TppDBText::properties(TppPropertyVisitor& v)
{
    TppTextComponent::properties(v);
    data_properties(v);
}

QString TppDBText::display_text(const TppLayoutContext& ctx) { return field_text(data_field(ctx), display_format_); }

void TppMemo::properties(TppPropertyVisitor& v)
{
    TppTextComponent::properties(v);
    // The visitor works on a joined copy, so the lines are split again afterwards, whether it
    // changed them or not.
    QString text = lines_.join(u'\n');
    v.content(text);
    // Splitting an empty text would give one empty line, so an empty memo is restored as an empty
    // list.
    lines_ = text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TppDBMemo::properties(TppPropertyVisitor& v)
{
    TppTextComponent::properties(v);
    data_properties(v);
}

// The empty format makes field_text return the field's AsString, whatever display_format_ holds.
QString TppDBMemo::display_text(const TppLayoutContext& ctx) { return field_text(data_field(ctx), QString()); }

void TppSystemVariable::properties(TppPropertyVisitor& v)
{
    TppTextComponent::properties(v);
    v.choice_of(QStringLiteral("vartype"), var_type_, var_type_names());
}

QString TppSystemVariable::display_text(const TppLayoutContext& ctx)
{
    const QString no = QString::number(ctx.page_no);
    const QString count = QString::number(ctx.page_count);
    switch (var_type_) {
    case vtPageNo: return no;
    case vtPageNoDesc: return QStringLiteral("Pagina ") + no;
    case vtPageCount: return count;
    case vtPageSet: return no + u'/' + count;
    // Page 3 of 12 prints as "3/12" here and as "Pagina 3 di 12" in the next case.
    case vtPageSetDesc: return QStringLiteral("Pagina %1 di %2").arg(no, count);
    case vtDate: return format_display(ctx.printed_at.date(), display_format_);
    case vtTime:
        // format_display has no branch for a bare time, so the mask is applied here.
        return ctx.printed_at.time().toString(display_format_.isEmpty() ? QStringLiteral("hh:mm:ss")
                                                                        : qt_date_format(display_format_));
    case vtDateTime: return format_display(ctx.printed_at, display_format_);
    }
    // Reached only when var_type_ holds a number outside the enum.
    return QString();
}

QString TppVariable::display_text(const TppLayoutContext&)
{
    // The handler changes value_ itself, which stays for the next call: a running total can build
    // on it, and every extra call of display_text counts again.
    if (OnCalc)
        OnCalc(this, value_);
    return format_display(value_, display_format_);
}

void TppRichText::properties(TppPropertyVisitor& v)
{
    TppComponent::properties(v);
    v.font(font_);
    v.flag(QStringLiteral("stretch"), stretch_);
    v.flag(QStringLiteral("transparent"), transparent_);
    v.color(QStringLiteral("color"), color_);
    v.content(html_);
}

TppComponentLayout TppRichText::layout(const TppLayoutContext& ctx)
{
    const double width = width_points(ctx);
    TppComponentLayout out;
    TppDrawItem item;
    item.kind = TppDrawItem::RichText;
    item.text = html(ctx);
    item.font = font_;
    // Measured at the component's own width, since the height depends on where the lines break;
    // the result counts only when stretching.
    const double needed = rich_text_height(item.text, font_, width);
    out.height = stretch_ ? std::max(height_points(ctx), needed) : height_points(ctx);
    item.rect = QRectF(0, 0, width, out.height);
    out.items.push_back(std::move(item));
    add_background(out, width, out.height);
    return out;
}

void TppDBRichText::properties(TppPropertyVisitor& v)
{
    TppRichText::properties(v);
    data_properties(v);
}

QString TppDBRichText::html(const TppLayoutContext& ctx)
{
    TField* f = data_field(ctx);
    return f ? f->AsString() : QString();
}

void TppCheckBox::properties(TppPropertyVisitor& v)
{
    TppComponent::properties(v);
    v.flag(QStringLiteral("checked"), checked_);
    v.color(QStringLiteral("fontcolor"), font_.Color);
}

TppComponentLayout TppCheckBox::layout(const TppLayoutContext& ctx)
{
    TppComponentLayout out;
    out.height = height_points(ctx);
    // The smaller dimension keeps the box square at the top left: 20 by 12 points give a side of
    // 12.
    const double side = std::min(width_points(ctx), out.height);
    TppDrawItem box;
    box.kind = TppDrawItem::Check;
    box.rect = QRectF(0, 0, side, side);
    box.pen = font_.Color;
    box.checked = is_checked(ctx);
    out.items.push_back(std::move(box));
    return out;
}

void TppDBCheckBox::properties(TppPropertyVisitor& v)
{
    TppCheckBox::properties(v);
    data_properties(v);
}

bool TppDBCheckBox::is_checked(const TppLayoutContext& ctx)
{
    TField* f = data_field(ctx);
    if (!f || f->IsNull())
        return false;
    const QVariant value = f->Value();
    // A text counts as checked only when it reads "si", ignoring case and outer spaces; "1" held
    // as text does not.
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().compare(QStringLiteral("si"), Qt::CaseInsensitive) == 0;
    // A bool converts to 1 or 0 here, and a value that cannot be converted gives 0, hence
    // unchecked.
    return value.toDouble() != 0;
}

} // namespace vcl
