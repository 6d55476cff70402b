/*
 * Keeps a row of panels and a plain label in one layout and shows either the panels or the label.
 * Every change to the panel list or to the simple mode ends in show_mode, which decides afresh
 * what is visible. The bar creates and deletes its panels itself.
 */
#include "TRzStatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "Exception.h"
#include "TStatusPanel.h"

namespace vcl {

TRzStatusBar::TRzStatusBar(QWidget* parent)
    : QFrame(parent), TWinControl(this), layout_(new QHBoxLayout(this)), simple_(new QLabel(this))
{
    layout_->setContentsMargins(1, 1, 1, 1);
    layout_->setSpacing(2);
    simple_->setTextFormat(Qt::PlainText);
    layout_->addWidget(simple_, 1);
    // Six pixels around the text, but at least 19: a font height of 16 gives 22, one of 12 gives
    // 19.
    resize(width(), std::max(19, fontMetrics().height() + 6));
    set_align(this, alBottom);
    show_mode();
}

TRzStatusBar::~TRzStatusBar() = default;

TStatusPanel* TRzStatusBar::Panels(int index) const
{
    if (index < 0 || index >= PanelCount())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    return panels_[size_t(index)];
}

TStatusPanel* TRzStatusBar::AddPanel()
{
    // The former last panel gives up its stretch, so only the new one grows.
    if (!panels_.empty())
        layout_->setStretchFactor(panels_.back(), 0);
    auto* panel = new TStatusPanel(this);
    panels_.push_back(panel);
    layout_->addWidget(panel, 1); // the last panel takes the rest
    show_mode();
    return panel;
}

void TRzStatusBar::ClearPanels()
{
    // Deleting a panel also takes it out of the layout; pointers handed out by AddPanel or Panels
    // are dangling afterwards.
    for (TStatusPanel* p : panels_)
        delete p;
    panels_.clear();
    show_mode();
}

QString TRzStatusBar::SimpleText() const { return simple_->text(); }

void TRzStatusBar::set_SimpleText(const QString& text) { simple_->setText(text); }

void TRzStatusBar::set_SimplePanel(bool on)
{
    simple_panel_ = on;
    show_mode();
}

void TRzStatusBar::show_mode()
{
    const bool simple = simple_panel_ || panels_.empty();
    simple_->setVisible(simple);
    for (TStatusPanel* p : panels_)
        p->setVisible(!simple);
}

void TRzStatusBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    QFrame::mouseDoubleClickEvent(event);
    fire(OnDblClick);
}

} // namespace vcl
