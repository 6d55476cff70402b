#pragma once
// The report library's default preview, built on its previewer form: the
// main tool bar (pages, zoom, print, close), the text-search bar, the
// outline of the pages beside the viewer and the status bar the form gives.
// Print asks the print dialog and prints the report again to the printer.
#include "TppCustomPreviewer.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;
class QMenu;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace vcl {

class TppReport;
class TppViewer;

class TppPreview : public QWidget {
    Q_OBJECT
public:
    explicit TppPreview(QWidget* form);

    void Init(TppReport& report);
    TppViewer* Viewer() const { return viewer_; }
    void set_StatusBar(QStatusBar* bar) { status_bar_ = bar; }
    QStatusBar* StatusBar() const { return status_bar_; }
    // The control of the kind; nothing for those this preview lacks.
    QWidget* control(TppPreviewControl kind) const;
    void LanguageChanged();

    // What the buttons do.
    void Print();
    // The searched text's next match; "testo non trovato" when none.
    void SearchText();
    // The zoom edit's "n%" read and applied.
    void apply_zoom_edit();
    // The buttons, edits and status bar brought in line with the viewer.
    void sync();

    // The close button (and Esc of a form that wants it).
    std::function<void()> OnClose;

private:
    QToolButton* button(QToolBar* bar, const char* name, const QString& caption, std::function<void()> click,
                        bool checkable = false);
    void build_main_toolbar();
    void build_search_toolbar();
    void status(const QString& text);
    void fill_outline();

    TppReport* report_ = nullptr;
    TppViewer* viewer_ = nullptr;
    QStatusBar* status_bar_ = nullptr;
    QToolBar* main_ = nullptr;
    QToolBar* accessory_ = nullptr;
    QToolBar* search_bar_ = nullptr;
    QToolButton* search_toggle_ = nullptr;
    QToolButton* search_button_ = nullptr;
    QToolButton* auto_search_ = nullptr;
    QLineEdit* search_edit_ = nullptr;
    QToolButton *first_ = nullptr, *prior_ = nullptr, *next_ = nullptr, *last_ = nullptr;
    QToolButton *print_ = nullptr, *cancel_ = nullptr;
    QToolButton *whole_ = nullptr, *width_ = nullptr, *full_ = nullptr;
    QLineEdit* page_no_ = nullptr;
    QLineEdit* zoom_edit_ = nullptr;
    QTabWidget* outline_book_ = nullptr;
    QListWidget* outline_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QMenu* popup_ = nullptr;
};

} // namespace vcl
