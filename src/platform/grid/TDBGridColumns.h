#pragma once
// The columns of a data grid. A grid whose columns were never defined has
// default columns: one per visible field, rebuilt whenever the dataset
// opens; while the dataset is closed there are none. Adding a column makes
// the collection customised and drops the default ones.
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "TColumn.h"

class TDataSet;

namespace vcl {

class TDBGridModel;
class TRzDBGrid;

// One row of a screen's table of columns: the field (ASCII), the title
// (UTF-8; none keeps the field's), the width (0 keeps the field's) and the
// display mask (none keeps the field's).
struct definizione_colonna {
    const char* campo;
    const char* titolo = nullptr;
    int larghezza = 0;
    QStringView maschera = {};
};

enum TDBGridColumnsState { csDefault, csCustomized };

class TDBGridColumns {
public:
    explicit TDBGridColumns(TRzDBGrid* grid) : grid_(grid) {}
    ~TDBGridColumns();

    int Count() const { return int(items_.size()); }
    TColumn* Items(int i) const; // raises vcl::Exception out of range
    TColumn* operator[](int i) const { return Items(i); }
    TColumn* Add();
    // A column on `field`; the title says `caption` when one is given, the
    // width counts when it is not 0.
    TColumn* Add(const QString& field, const QString& caption = {}, int width = 0);
    // The table's columns, in its order.
    void Add(std::span<const definizione_colonna> colonne);
    void Delete(int i);
    void Clear();
    int IndexOf(const TColumn* column) const;
    void Move(int from, int to);

    TDBGridColumnsState State() const { return state_; }
    // Back to csDefault rebuilds the columns from the dataset's fields.
    void set_State(TDBGridColumnsState state);
    // One column per visible field of the dataset, in field order.
    void RebuildColumns();

    TRzDBGrid* Grid() const { return grid_; }
    // The open dataset the columns show; nullptr while it is closed.
    TDataSet* DataSet() const;

    // What every title caption becomes, set or taken from the field (a grid
    // that shows its titles in lower case says so here, once).
    using CaptionRule = std::function<QString(const QString&)>;
    void set_caption_rule(CaptionRule rule);
    QString caption_by_rule(const QString& caption) const { return caption_rule_ ? caption_rule_(caption) : caption; }

    // For the grid, its model and the columns.
    void attach_model(TDBGridModel* model) { model_ = model; }
    void dataset_opened_or_closed();
    void column_changed(TColumn* column, TColumn::Change what);

private:
    TRzDBGrid* grid_;
    TDBGridModel* model_ = nullptr;
    CaptionRule caption_rule_;
    std::vector<std::unique_ptr<TColumn>> items_;
    TDBGridColumnsState state_ = csDefault;
    bool rebuilding_ = false;
};

} // namespace vcl
