#pragma once
// The column chooser of a table view: a check list of the columns' captions,
// a check mark for each shown column; unchecking hides it, checking shows it.
// A small window beside the view, not modal.
#include <QDialog>

class QListWidget;

namespace vcl {

class TDBTableView;

class TColumnChooser : public QDialog {
    Q_OBJECT
public:
    explicit TColumnChooser(TDBTableView* view);
    QListWidget* list() const { return list_; }
    // The marks again from the view.
    void refresh();

private:
    TDBTableView* view_;
    QListWidget* list_;
};

} // namespace vcl
