#pragma once
// The class library's list box: its lines (Items), the chosen line
// (ItemIndex, -1 for none), the windowed control's events and look, and
// dragging a line onto a list box of the same window (DragMode automatic:
// the target's OnDragOver accepts, then its OnDragDrop handles the drop).
#include <QListWidget>
#include <functional>

#include "TRzControl.h"
#include "TStrings.h"

namespace vcl {

enum TDragMode { dmManual, dmAutomatic };

class TListBox : public TRzControl<QListWidget> {
    Q_OBJECT
    VCL_LOOK_PROPERTIES
    Q_PROPERTY(bool TabStop READ TabStop WRITE set_TabStop)
    Q_PROPERTY(QString Hint READ Hint WRITE set_Hint)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE set_ItemIndex)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE set_MultiSelect)
public:
    explicit TListBox(QWidget* parent = nullptr);
    ~TListBox() override;

    // Changing the lines changes what the list shows.
    TStrings* Items() { return &items_; }
    int Count() const { return count(); }
    int ItemIndex() const { return currentRow(); }
    void set_ItemIndex(int index) { setCurrentRow(index); }
    bool MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    void set_MultiSelect(bool on);
    bool Selected(int index) const;
    void set_Selected(int index, bool selected);
    void Clear() { items_.Clear(); }

    TDragMode DragMode() const { return drag_mode_; }
    void set_DragMode(TDragMode mode) { drag_mode_ = mode; }
    // The line under `pos` (viewport coordinates); below the last line -1
    // when `existing`, else Count().
    int ItemAtPos(const QPoint& pos, bool existing) const;
    // The height of one line.
    int ItemHeight() const;
    // Whether a line dragged from `source` may be dropped at (x, y).
    std::function<void(QObject* sender, QObject* source, int x, int y, bool& accept)> OnDragOver;
    std::function<void(QObject* sender, QObject* source, int x, int y)> OnDragDrop;

protected:
    // After the rows were made again from Items.
    virtual void rows_rebuilt() {}
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void rebuild();
    // The list box of this window under the global point, and the point in
    // its viewport.
    TListBox* list_box_at(const QPoint& global, QPoint& local) const;
    void drop(const QPoint& global);
    TStrings items_;
    TDragMode drag_mode_ = dmManual;
    bool drag_pending_ = false;
    bool dragging_ = false;
    QPoint drag_start_;
};

} // namespace vcl
