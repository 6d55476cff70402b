/*
 * Writes a report run as a workbook with one sheet. finish() takes the cells from rows(), writes
 * each by its value's type into a side file and then renames that to the target. One device
 * gathers a row of field values at each record() call, following the detail band's data components
 * from left to right; the other builds its rows from the texts placed on the pages, with columns
 * found from their left edges. Both leave out the kinds that ExportComponents does not select.
 */
#include "TppXlsDevices.h"

#include "Exception.h"
#include "TDataSet.h"
#include "TField.h"
#include "TppAutoColumns.h"
#include "TppBand.h"
#include "TppComponent.h"
#include "TppReport.h"
#include "XlsxWriter.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <map>

namespace vcl {

namespace {

void write_cell(XlsxWriter& xlsx, int row, int column, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: xlsx.write_number(0, row, column, v.toDouble()); break;
    case QMetaType::QDate: xlsx.write_date(0, row, column, v.toDate()); break;
    case QMetaType::QDateTime: xlsx.write_date_time(0, row, column, v.toDateTime()); break;
    default:
        // record() passes a null field as an invalid QVariant, which ends here and leaves its cell
        // unwritten.
        if (!v.isNull())
            xlsx.write_text(0, row, column, v.toString());
    }
}

// The export kind (XLSSettings().ExportComponents) a component belongs to.
int export_kind(TppComponentKind kind)
{
    // Each result is a bit to be tested against ExportComponents with &, so one setting can select
    // several kinds.
    switch (kind) {
    case ckLabel:
    case ckDBText:
    case ckMemo:
    case ckDBMemo:
    case ckSystemVariable:
    case ckVariable:
    case ckAutoColumns: return ecText;
    case ckRichText:
    case ckDBRichText: return ecRichText;
    case ckShape: return ecShape;
    case ckLine: return ecLine;
    case ckImage:
    case ckDBImage: return ecImage;
    case ckBarCode:
    case ckDBBarCode: return ecBarCode;
    default: return ecOther;
    }
}

// A placed text's export kind: only texts reach a spreadsheet's cells.
int export_kind(const TppDrawItem& item) { return item.kind == TppDrawItem::RichText ? ecRichText : ecText; }

// The values part of auto-columns: a cell per field it prints.
TppAutoColumns* auto_data(TppComponent* c)
{
    // static_cast checks nothing at run time, so Kind() must match before it.
    auto* a = c->Kind() == ckAutoColumns ? static_cast<TppAutoColumns*>(c) : nullptr;
    return a && a->Part() == apData ? a : nullptr;
}

// The data components of the detail band of a kind the settings export,
// from the left.
std::vector<TppComponent*> data_columns(TppReport& report)
{
    std::vector<TppComponent*> columns;
    const int exported = report.XLSSettings().ExportComponents;
    // findChildren() also descends into nested children, so components inside containers on the
    // band count too. Without a detail band the list stays empty.
    if (TppBand* detail = report.find_band(bkDetail))
        for (TppComponent* c : detail->findChildren<TppComponent*>())
            if ((!c->DataField().isEmpty() || auto_data(c)) && (export_kind(c->Kind()) & exported))
                columns.push_back(c);
    // Stable, so components with equal left edges keep the order in which they were found.
    std::stable_sort(columns.begin(), columns.end(),
                     [](TppComponent* a, TppComponent* b) { return a->Left() < b->Left(); });
    return columns;
}

} // namespace

void TppXlsDevice::finish()
{
    // Written beside the name and renamed over it, so a failure leaves
    // nothing under the name.
    const QString side = target_ + QStringLiteral(".vxpart");
    try {
        XlsxWriter xlsx(side);
        xlsx.set_properties(report_->XLSSettings().Author, report_->XLSSettings().Title,
                            report_->XLSSettings().Subject);
        xlsx.add_sheet();
        const std::vector<QVariantList> cells = rows();
        for (size_t r = 0; r < cells.size(); ++r)
            for (int c = 0; c < cells[r].size(); ++c)
                write_cell(xlsx, int(r), c, cells[r][c]);
        xlsx.save();
    } catch (const Exception& e) {
        QFile::remove(side);
        throw Exception(QStringLiteral("Impossibile scrivere %1: %2").arg(target_, e.Message()));
    }
    // QFile::rename() does not overwrite an existing file, so the target has to go first. An
    // Exception while writing leaves the function before this point.
    QFile::remove(target_);
    if (!QFile::rename(side, target_)) {
        QFile::remove(side);
        throw Exception(QStringLiteral("Impossibile scrivere %1").arg(target_));
    }
}

void TppXlsDataDevice::record(TDataSet& dataset)
{
    QVariantList row;
    const auto value = [&](const QString& field) {
        // A missing field or a null value still adds an empty entry, so the values after it keep
        // their columns.
        TField* f = dataset.FindField(field);
        row << (f && !f->IsNull() ? f->Value() : QVariant());
    };
    for (TppComponent* c : data_columns(*report_)) {
        if (TppAutoColumns* a = auto_data(c)) {
            // Auto-columns take one cell per field: with three fields between two plain
            // components, the row has five cells.
            for (const QString& field : a->field_names())
                value(field);
        } else {
            value(c->DataField());
        }
    }
    records_.push_back(row);
}

std::vector<QVariantList> TppXlsReportDevice::rows()
{
    // A column per distinct left edge (to the point) over the whole run.
    const int exported = report_->XLSSettings().ExportComponents;
    const auto taken = [exported](const TppDrawItem* t) { return (export_kind(*t) & exported) != 0; };
    // The first pass only collects the edges; the map keeps them sorted, so numbering them in
    // order gives columns from left to right. Edges at 200, 36 and 36.3 points become the keys 36
    // and 200, columns 0 and 1.
    std::map<long, int> columns;
    for (const TppPage& page : pages_)
        for (const TppTextLine& line : page_text_lines(page))
            for (const TppDrawItem* t : line.texts)
                if (taken(t))
                    columns.emplace(std::lround(t->rect.left()), 0);
    int n = 0;
    for (auto& [left, index] : columns)
        index = n++;
    std::vector<QVariantList> out;
    for (const TppPage& page : pages_)
        for (const TppTextLine& line : page_text_lines(page)) {
            QVariantList row;
            for (const TppDrawItem* t : line.texts) {
                // This must be the same filter as in the first pass, so that the lookup below
                // finds an existing key instead of inserting a new one with column 0.
                if (!taken(t))
                    continue;
                const int c = columns[std::lround(t->rect.left())];
                // The row grows only to its rightmost text; the gaps stay invalid and are not
                // written as cells.
                while (row.size() <= c)
                    row << QVariant();
                row[c] = item_text(*t);
            }
            // A line without exported texts adds no row, so the rows below move up.
            if (!row.isEmpty())
                out.push_back(row);
        }
    return out;
}

} // namespace vcl
