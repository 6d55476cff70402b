#pragma once
// The columns of a data grid. A grid whose columns were never defined has
// default columns: one per visible field, rebuilt whenever the dataset
// opens; while the dataset is closed there are none. Adding a column makes
// the collection customised and drops the default ones.
#include <memory>
#include <vector>

#include "TColumn.h"

namespace vcl {

class TRzDBGrid;

enum TDBGridColumnsState { csDefault, csCustomized };

class TDBGridColumns {
public:
    explicit TDBGridColumns(TRzDBGrid* grid) : grid_(grid) {}
    ~TDBGridColumns();

    int Count() const { return int(items_.size()); }
    TColumn* Items(int i) const; // raises vcl::Exception out of range
    TColumn* operator[](int i) const { return Items(i); }
    TColumn* Add();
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

    // For the grid and the columns.
    void dataset_opened_or_closed();
    void column_changed(TColumn* column, TColumn::Change what);

private:
    TRzDBGrid* grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
    TDBGridColumnsState state_ = csDefault;
    bool rebuilding_ = false;
};

} // namespace vcl
