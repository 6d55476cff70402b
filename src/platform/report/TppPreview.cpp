/*
 * Builds the preview's tool bars, page outline and viewer and keeps them in step. The viewer holds
 * the state: buttons, edits, menu and outline call it, its page, zoom and busy signals lead to
 * sync, and sync rewrites the controls from what the viewer then reports. Init hands over the
 * report, and Print does nothing before that. The status bar is optional; texts for it are dropped
 * until one is set.
 */
#include "TppPreview.h"

#include "TppReport.h"
#include "TppViewer.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vcl {

TppPreview::TppPreview(QWidget* form) : QWidget(form)
{
    setObjectName(QStringLiteral("ppPreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The handlers capture `this` and read viewer_ and search_bar_ only when clicked, so both tool
    // bars can be built before the viewer exists.
    build_main_toolbar();
    build_search_toolbar();
    accessory_ = new QToolBar(this);
    accessory_->setObjectName(QStringLiteral("ppAccessoryToolbar"));
    // Starts empty and hidden, and nothing in this class shows it; whoever takes it from control()
    // has to fill and show it.
    accessory_->hide();
    viewer_ = new TppViewer(this);
    outline_book_ = new QTabWidget(this);
    outline_book_->setObjectName(QStringLiteral("ppOutlineNotebook"));
    outline_ = new QListWidget(outline_book_);
    outline_->setObjectName(QStringLiteral("ppOutlineViewer"));
    outline_book_->addTab(outline_, QStringLiteral("Pagine"));
    splitter_ = new QSplitter(this);
    splitter_->setObjectName(QStringLiteral("ppSplitter"));
    splitter_->addWidget(outline_book_);
    splitter_->addWidget(viewer_);
    // Index 1 is the viewer, added second: it takes the extra width when the window grows, while
    // the outline keeps its own.
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({150, 800});
    for (QWidget* w : {static_cast<QWidget*>(main_), static_cast<QWidget*>(search_bar_),
                       static_cast<QWidget*>(accessory_), static_cast<QWidget*>(splitter_)})
        layout->addWidget(w);
    layout->setStretchFactor(splitter_, 1);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("ppPopupMenu"));
    popup_->addAction(QStringLiteral("Pagina intera"), [this] { viewer_->set_ZoomSetting(zsWholePage); });
    popup_->addAction(QStringLiteral("Larghezza pagina"), [this] { viewer_->set_ZoomSetting(zsPageWidth); });
    popup_->addAction(QStringLiteral("100 %"), [this] { viewer_->set_ZoomPercentage(100); });
    popup_->addSeparator();
    popup_->addAction(QStringLiteral("Stampa"), [this] { Print(); });
    viewer_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the viewer's coordinates, the menu wants it in the screen's.
    connect(viewer_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(viewer_->mapToGlobal(at)); });

    connect(viewer_, &TppViewer::PageChanged, this, &TppPreview::sync);
    connect(viewer_, &TppViewer::ZoomChanged, this, &TppPreview::sync);
    connect(viewer_, &TppViewer::BusyChanged, this, &TppPreview::sync);
    // Rows count from 0 and pages from 1, so row 0 is page 1; a row of -1 means that none is
    // current and is passed over.
    connect(outline_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            viewer_->set_CurrentPage(row + 1);
    });
    // The signals were connected only just now, so the controls get their first state by a direct
    // call.
    sync();
}

QToolButton* TppPreview::button(QToolBar* bar, const char* name, const QString& caption, std::function<void()> click,
                                bool checkable)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(caption);
    b->setCheckable(checkable);
    // A click leaves the keyboard focus where it was, for example in the search edit.
    b->setFocusPolicy(Qt::NoFocus);
    // clicked comes from the user, not from setChecked, so sync and Init can set a button's check
    // mark without running its action. With toggled, each sync that changed a zoom button would
    // set the zoom again.
    connect(b, &QToolButton::clicked, this, [click] { click(); });
    bar->addWidget(b);
    return b;
}

void TppPreview::build_main_toolbar()
{
    main_ = new QToolBar(this);
    main_->setObjectName(QStringLiteral("ppMainToolbar"));
    print_ = button(main_, "ppPrintButton", QStringLiteral("Stampa"), [this] { Print(); });
    main_->addSeparator();
    whole_ = button(
        main_, "ppWholePageButton", QStringLiteral("Pagina intera"), [this] { viewer_->set_ZoomSetting(zsWholePage); },
        true);
    width_ = button(
        main_, "ppPageWidthButton", QStringLiteral("Larghezza pagina"),
        [this] { viewer_->set_ZoomSetting(zsPageWidth); }, true);
    full_ = button(
        main_, "pp100PercentButton", QStringLiteral("100 %"), [this] { viewer_->set_ZoomPercentage(100); }, true);
    zoom_edit_ = new QLineEdit(main_);
    zoom_edit_->setObjectName(QStringLiteral("ppZoomPercentageEdit"));
    zoom_edit_->setMaximumWidth(60);
    connect(zoom_edit_, &QLineEdit::returnPressed, this, &TppPreview::apply_zoom_edit);
    main_->addWidget(zoom_edit_);
    main_->addSeparator();
    first_ = button(main_, "ppFirstPageButton", QStringLiteral("Prima pagina"), [this] { viewer_->FirstPage(); });
    prior_ = button(main_, "ppPriorPageButton", QStringLiteral("Pagina precedente"), [this] { viewer_->PriorPage(); });
    page_no_ = new QLineEdit(main_);
    page_no_->setObjectName(QStringLiteral("ppPageNoEdit"));
    page_no_->setMaximumWidth(50);
    // Text that is no number becomes 0, and the number goes to the viewer without a range check
    // here.
    connect(page_no_, &QLineEdit::returnPressed, this, [this] { viewer_->set_CurrentPage(page_no_->text().toInt()); });
    main_->addWidget(page_no_);
    next_ = button(main_, "ppNextPageButton", QStringLiteral("Pagina successiva"), [this] { viewer_->NextPage(); });
    last_ = button(main_, "ppLastPageButton", QStringLiteral("Ultima pagina"), [this] { viewer_->LastPage(); });
    main_->addSeparator();
    // The check mark has already changed when clicked arrives, so isChecked gives the new state.
    search_toggle_ = button(
        main_, "ppTextSearchButton", QStringLiteral("Cerca testo"),
        [this] { search_bar_->setVisible(search_toggle_->isChecked()); }, true);
    // OnClose is looked up at the click, so it may be set after construction or left empty.
    cancel_ = button(main_, "ppCancelButton", QStringLiteral("Chiudi"), [this] {
        if (OnClose)
            OnClose();
    });
}

void TppPreview::build_search_toolbar()
{
    search_bar_ = new QToolBar(this);
    search_bar_->setObjectName(QStringLiteral("ppTextSearchToolbar"));
    search_edit_ = new QLineEdit(search_bar_);
    search_edit_->setObjectName(QStringLiteral("ppTextSearchEdit"));
    connect(search_edit_, &QLineEdit::returnPressed, this, &TppPreview::SearchText);
    // textEdited is sent for typing but not for setText, so the default text put in by Init starts
    // no search.
    connect(search_edit_, &QLineEdit::textEdited, this, [this] {
        if (auto_search_->isChecked())
            SearchText();
    });
    search_bar_->addWidget(search_edit_);
    search_button_ = button(search_bar_, "ppTextSearchFindButton", QStringLiteral("Trova"), [this] { SearchText(); });
    // The handler is empty because the check mark itself is the setting; the search edit reads it
    // at each change of its text.
    auto_search_ = button(
        search_bar_, "ppAutoSearchButton", QStringLiteral("Ricerca automatica"), [] {}, true);
    search_bar_->hide();
}

void TppPreview::Init(TppReport& report)
{
    // Only the address is kept: the report must stay alive for as long as Print can be called.
    report_ = &report;
    const TppTextSearchSettings& s = report.TextSearchSettings();
    search_edit_->setText(s.DefaultString);
    search_bar_->setVisible(s.Visible);
    // setChecked does not run the button's click handler, so the bar is shown or hidden separately
    // and both start out agreeing.
    search_toggle_->setChecked(s.Visible);
}

// The preview keeps ownership of the widget returned, and callers must be ready for null.
QWidget* TppPreview::control(TppPreviewControl kind) const
{
    switch (kind) {
    case pcMainToolbar: return main_;
    case pcAccessoryToolbar: return accessory_;
    case pcTextSearchToolbar: return search_bar_;
    case pcTextSearchButton: return search_toggle_;
    case pcAutoSearchButton: return auto_search_;
    case pcTextSearchEdit: return search_edit_;
    case pcFirstPageButton: return first_;
    case pcPriorPageButton: return prior_;
    case pcNextPageButton: return next_;
    case pcLastPageButton: return last_;
    case pcPrintButton: return print_;
    case pcCancelButton: return cancel_;
    case pcWholePageButton: return whole_;
    case pcPageWidthButton: return width_;
    case pcPercent100Button: return full_;
    case pcPageNoEdit: return page_no_;
    case pcZoomPercentageEdit: return zoom_edit_;
    case pcOutlineNotebook: return outline_book_;
    case pcOutlineViewer: return outline_;
    case pcSplitter: return splitter_;
    case pcPopupMenu: return popup_;
    // Not built: e-mail, export and cloud buttons; and this preview shows
    // single pages only.
    default: return nullptr;
    }
}

void TppPreview::LanguageChanged() { outline_book_->setTabText(0, QStringLiteral("Pagine")); }

void TppPreview::Print()
{
    // sync greys the print button while the viewer is busy, but the popup menu's entry stays
    // enabled and comes here too, so the check is needed.
    if (!report_ || viewer_->Busy())
        return;
    report_->PrintFromPreview();
}

void TppPreview::SearchText()
{
    // The message stays until the next sync writes the page text over it.
    if (!viewer_->FindText(search_edit_->text()))
        status(QStringLiteral("testo non trovato"));
}

void TppPreview::apply_zoom_edit()
{
    const QString text = zoom_edit_->text();
    bool ok = false;
    // Without a '%' indexOf gives -1, and left(-1) is the whole text, so "150", "150%" and "150 %"
    // all give 150. "abc" and "12.5%" fail to convert.
    const int n = text.left(text.indexOf(u'%')).trimmed().toInt(&ok);
    if (ok && n > 0)
        viewer_->set_ZoomPercentage(n);
    // Also run for rejected input, so the edit goes back to the zoom in force.
    sync();
}

void TppPreview::status(const QString& text)
{
    if (!status_bar_)
        return;
    // The first label found inside the status bar takes the text; a bar without one shows it as
    // its own message.
    if (auto* panel = status_bar_->findChild<QLabel*>())
        panel->setText(text);
    else
        status_bar_->showMessage(text);
}

void TppPreview::fill_outline()
{
    // Adding rows and selecting one would otherwise send currentRowChanged, whose handler sets the
    // viewer's page and could lead back into sync.
    const QSignalBlocker quiet(outline_);
    // Only missing rows are added: with 3 rows and 5 pages, "Pagina 4" and "Pagina 5" follow. This
    // suits a count that grows while pages are being made.
    while (outline_->count() < viewer_->PageCount())
        outline_->addItem(QStringLiteral("Pagina %1").arg(outline_->count() + 1));
    // A current page of 0 gives row -1, which selects nothing.
    outline_->setCurrentRow(viewer_->CurrentPage() - 1);
}

void TppPreview::sync()
{
    fill_outline();
    page_no_->setText(QString::number(viewer_->CurrentPage()));
    zoom_edit_->setText(QStringLiteral("%1%").arg(viewer_->ZoomPercentage()));
    const TppZoomSettingType z = viewer_->ZoomSetting();
    whole_->setChecked(z == zsWholePage);
    width_->setChecked(z == zsPageWidth);
    // Needs the percentage mode as well as the value: a whole-page zoom that happens to come to
    // 100 marks only the whole-page button.
    full_->setChecked(z == zsPercentage && viewer_->ZoomPercentage() == 100);
    print_->setEnabled(!viewer_->Busy());
    // While busy the page named is the one after those already there: with 4 pages made it reads
    // "Elaborazione pagina 5".
    status(viewer_->Busy() ? QStringLiteral("Elaborazione pagina %1").arg(viewer_->PageCount() + 1)
                           : QStringLiteral("Pagina %1 di %2").arg(viewer_->CurrentPage()).arg(viewer_->PageCount()));
}

} // namespace vcl
