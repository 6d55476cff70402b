/*
 * Ties each page to the tab widget it was made for. Pages find their tab by looking up their index
 * at every call, so moved or removed tabs need no bookkeeping.
 */
#include "TRzPageControl.h"

#include <QTabBar>

namespace vcl {

TRzTabSheet::TRzTabSheet(TRzPageControl* page_control)
    : QWidget(nullptr), TWinControl(this), page_control_(page_control)
{
    // The page starts without a parent; addTab appends it and makes it a child of the tab widget.
    page_control_->addTab(this, QString());
}

TRzTabSheet::~TRzTabSheet() = default;

void TRzTabSheet::set_Caption(const QString& caption)
{
    caption_ = caption;
    const int i = PageIndex();
    // Without a tab (index -1) only caption_ changes.
    if (i >= 0)
        page_control_->setTabText(i, caption);
}

int TRzTabSheet::PageIndex() const { return page_control_->indexOf(const_cast<TRzTabSheet*>(this)); }

bool TRzTabSheet::TabVisible() const
{
    const int i = PageIndex();
    return i >= 0 && page_control_->isTabVisible(i);
}

void TRzTabSheet::set_TabVisible(bool visible)
{
    const int i = PageIndex();
    if (i >= 0)
        page_control_->setTabVisible(i, visible);
}

TRzPageControl::TRzPageControl(QWidget* parent) : QTabWidget(parent), TWinControl(this)
{
    // Fires for page changes made by code as well as by the user.
    connect(this, &QTabWidget::currentChanged, this, [this](int) { fire(OnChange); });
}

TRzPageControl::~TRzPageControl() = default;

// Also nullptr for a tab whose widget is not a TRzTabSheet.
TRzTabSheet* TRzPageControl::Pages(int index) const { return qobject_cast<TRzTabSheet*>(widget(index)); }

TRzTabSheet* TRzPageControl::ActivePage() const { return qobject_cast<TRzTabSheet*>(currentWidget()); }

void TRzPageControl::set_ActivePage(TRzTabSheet* page)
{
    if (page && page->PageControl() == this)
        setCurrentWidget(page);
}

} // namespace vcl
