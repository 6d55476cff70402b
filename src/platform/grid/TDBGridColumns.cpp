/*
 * Owns a grid's columns and tells the model and the grid about their changes. In the default state
 * the columns are derived from the visible fields of the open dataset and replaced on each
 * rebuild; adding one by hand switches to the customised state. Changes are announced through
 * column_changed(), which stays silent during a rebuild.
 */
#include "TDBGridColumns.h"

#include "Exception.h"
#include "TColumnTitle.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TDBGridModel.h"
#include "TDataSetModel.h"
#include "TRzDBGrid.h"

namespace vcl {

TDBGridColumns::~TDBGridColumns()
{
    // Columns must not call back into a grid that is going away.
    grid_ = nullptr;
    // With both pointers null, column_changed() has nobody left to call while the columns are
    // destroyed.
    model_ = nullptr;
    items_.clear();
}

TColumn* TDBGridColumns::Items(int i) const
{
    if (i < 0 || i >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(i));
    return items_[size_t(i)].get();
}

TColumn* TDBGridColumns::Add()
{
    // The first added column destroys the default ones, so pointers to those end here.
    if (state_ == csDefault && !rebuilding_) {
        items_.clear();
        state_ = csCustomized;
    }
    items_.push_back(std::make_unique<TColumn>(this));
    TColumn* c = items_.back().get();
    column_changed(c, TColumn::Change::Layout);
    return c;
}

TColumn* TDBGridColumns::Add(const QString& field, const QString& caption, int width)
{
    TColumn* c = Add();
    c->set_FieldName(field);
    if (!caption.isEmpty())
        c->Title()->set_Caption(caption);
    if (width != 0)
        c->set_Width(width);
    return c;
}

void TDBGridColumns::Add(std::span<const definizione_colonna> colonne)
{
    // A null title becomes an empty string, which leaves the caption unset. A row with just a
    // field name therefore takes nothing but that name.
    for (const definizione_colonna& d : colonne) {
        TColumn* c = Add(QLatin1String(d.campo), d.titolo ? QString::fromUtf8(d.titolo) : QString(), d.larghezza);
        if (!d.maschera.isEmpty())
            c->set_DisplayFormat(d.maschera.toString());
    }
}

void TDBGridColumns::Delete(int i)
{
    // Called for its range check, which raises before the erase can go wrong.
    Items(i);
    items_.erase(items_.begin() + i);
    column_changed(nullptr, TColumn::Change::Layout);
}

void TDBGridColumns::Clear()
{
    items_.clear();
    column_changed(nullptr, TColumn::Change::Layout);
}

int TDBGridColumns::IndexOf(const TColumn* column) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == column)
            return int(i);
    return -1;
}

void TDBGridColumns::Move(int from, int to)
{
    Items(from);
    // The target is clamped and is the final position. With A B C D, Move(0, 2) erases A and
    // inserts it at 2, giving B C A D; Move(0, 99) puts it last.
    to = qBound(0, to, Count() - 1);
    if (from == to)
        return;
    auto column = std::move(items_[size_t(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(column));
    column_changed(nullptr, TColumn::Change::Layout);
}

void TDBGridColumns::set_State(TDBGridColumnsState state)
{
    if (state == state_)
        return;
    state_ = state;
    if (state_ == csDefault)
        RebuildColumns();
}

void TDBGridColumns::RebuildColumns()
{
    // Holds back what the new columns report while they are set up; one layout change follows at
    // the end.
    rebuilding_ = true;
    items_.clear();
    if (const TDataSet* ds = DataSet())
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->Visible()) {
                items_.push_back(std::make_unique<TColumn>(this));
                items_.back()->set_FieldName(ds->Fields(i)->FieldName());
            }
    rebuilding_ = false;
    column_changed(nullptr, TColumn::Change::Layout);
}

void TDBGridColumns::dataset_opened_or_closed()
{
    if (state_ == csDefault)
        RebuildColumns();
}

TDataSet* TDBGridColumns::DataSet() const
{
    // The dataset is reached through the model, so without an attached model there is none.
    TDataSet* ds = model_ ? model_->source()->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

void TDBGridColumns::set_caption_rule(CaptionRule rule)
{
    caption_rule_ = std::move(rule);
    // Only captions set by hand are stored and need converting; the others meet the new rule when
    // next read.
    for (const auto& c : items_)
        c->Title()->apply_caption_rule();
    column_changed(nullptr, TColumn::Change::Layout);
}

void TDBGridColumns::column_changed(TColumn* column, TColumn::Change what)
{
    // A null column stands for a change of the whole collection.
    if (rebuilding_)
        return;
    // The model first: the view lays its columns out on what it shows.
    if (model_)
        model_->column_changed(column, what);
    if (grid_)
        grid_->column_changed(column, what);
}

} // namespace vcl
