/*
 * Keeps a grid's selection as a list of bookmarks, each paired with the row it had when selected.
 * Edits go through the grid's active dataset, and a change to the list ends in a call that tells
 * the grid. Without an active dataset, nothing counts as selected and selecting or deleting does
 * nothing.
 */
#include "TBookmarkList.h"

#include "Exception.h"
#include "TDataSource.h"
#include "TRzDBGrid.h"

namespace vcl {

TDataSet* TBookmarkList::dataset() const
{
    TDataSource* source = grid_->DataSource();
    TDataSet* ds = source ? source->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

TBookmark TBookmarkList::Items(int i) const
{
    if (i < 0 || i >= Count())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(i));
    return items_[size_t(i)].bookmark;
}

bool TBookmarkList::Find(const TBookmark& bookmark, int& index) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].bookmark == bookmark) {
            index = int(i);
            return true;
        }
    index = -1;
    return false;
}

bool TBookmarkList::CurrentRowSelected() const
{
    const TDataSet* ds = dataset();
    int index;
    return ds && !ds->IsEmpty() && Find(ds->GetBookmark(), index);
}

void TBookmarkList::set_CurrentRowSelected(bool selected)
{
    const TDataSet* ds = dataset();
    if (!ds || ds->IsEmpty())
        return;
    const TBookmark b = ds->GetBookmark();
    int index;
    const bool found = Find(b, index);
    // Leaving when the state already matches keeps a record from being listed twice and spares the
    // grid a notice.
    if (selected == found)
        return;
    if (selected)
        items_.push_back({b, ds->RecNo() - 1});
    else
        items_.erase(items_.begin() + index);
    changed();
}

void TBookmarkList::Clear()
{
    if (items_.empty())
        return;
    items_.clear();
    changed();
}

void TBookmarkList::Delete()
{
    TDataSet* ds = dataset();
    if (!ds)
        return;
    // The loop below walks this local list, so it doesn't depend on items_, which is emptied and
    // announced before any record goes.
    const std::vector<Entry> doomed = std::move(items_);
    items_.clear();
    changed();
    // A bookmark that is no longer valid is skipped; the others are made current first, because
    // Delete acts on the current record.
    for (const Entry& e : doomed)
        if (ds->BookmarkValid(e.bookmark)) {
            ds->GotoBookmark(e.bookmark);
            ds->Delete();
        }
}

std::vector<int> TBookmarkList::rows() const
{
    std::vector<int> r;
    for (const Entry& e : items_)
        r.push_back(e.row);
    return r;
}

void TBookmarkList::changed() { grid_->selected_rows_changed(); }

} // namespace vcl
