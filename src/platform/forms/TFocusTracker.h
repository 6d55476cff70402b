#pragma once
// The class library's focus bookkeeping on top of Qt's focus changes. Within
// one window, a move of the focus runs DoExit() of the control losing it and
// of its containers up to (not including) the one that also holds the new
// control, then DoEnter() of the new containers from the outermost down and
// of the new control, then the form's ActiveControlChange(). An exit that
// raises keeps the focus where it was and no enter runs; an exit that moves
// the focus itself sends it there (the enters are those of that control), and
// that move runs no exits of its own.
//
// Each window remembers the control that last had its focus, so leaving the
// window (another window, a popup, a message box) and coming back is no move
// at all: the first move after the return starts from that control.
#include <QHash>
#include <QList>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <exception>

class QWidget;

namespace vcl {

class TFocusTracker : public QObject {
    Q_OBJECT
public:
    // Installs the application's one tracker (again: nothing) and marks the
    // application with the property "vx_focus_tracker" = true.
    static void install();
    static TFocusTracker* instance();

private:
    explicit TFocusTracker(QObject* parent);
    void focus_changed(QWidget* old, QWidget* now);
    // The error that stopped the exits (the move is refused) or the enters.
    std::exception_ptr run_exits(const QList<QWidget*>& chain, QWidget* common);
    std::exception_ptr run_enters(QWidget* now, QWidget* common);
    void put_focus_back(QWidget* window, QWidget* control);
    void remember(QWidget* window, QWidget* control);
    QWidget* last_alive(QWidget* window);

    // Per window: the control that had the focus and its parents, so a
    // container still gets its exit when that control was deleted meanwhile.
    QHash<QWidget*, QList<QPointer<QWidget>>> last_;
    bool reverting_ = false;
    // Windows whose exit steps are running.
    QSet<QWidget*> exiting_;
};

} // namespace vcl
