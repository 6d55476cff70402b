#pragma once
// The rows a multi-select grid has selected, as bookmarks of their records.
// The grid shows them as selected rows; changing the list changes what the
// grid shows.
#include <vector>

#include "TDataSet.h"

namespace vcl {

class TRzDBGrid;

class TBookmarkList {
public:
    explicit TBookmarkList(TRzDBGrid* grid) : grid_(grid) {}

    int Count() const { return int(items_.size()); }
    TBookmark Items(int i) const;
    TBookmark operator[](int i) const { return Items(i); }
    bool Find(const TBookmark& bookmark, int& index) const;
    // The dataset's current record is in the list.
    bool CurrentRowSelected() const;
    void set_CurrentRowSelected(bool selected);
    void Clear();
    // Deletes the selected records from the dataset and empties the list.
    void Delete();

    // The grid rows of the entries (0-based), for the grid's painting.
    std::vector<int> rows() const;

private:
    struct Entry {
        TBookmark bookmark;
        int row = -1;
    };
    TDataSet* dataset() const;
    void changed();

    TRzDBGrid* grid_;
    std::vector<Entry> items_;
};

} // namespace vcl
