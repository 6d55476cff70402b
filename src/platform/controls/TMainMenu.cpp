#include "TMainMenu.h"

#include <QLayout>
#include <QMenuBar>

#include "AlignControls.h"
#include "TMenuItem.h"

namespace vcl {

TMainMenu::TMainMenu(QWidget* form) : QObject(form), bar_(new QMenuBar(form)), items_(new TMenuItem(this))
{
    // Items of a main menu stay in the form's window, not in a global bar.
    bar_->setNativeMenuBar(false);
    items_->set_container(bar_);
    if (QLayout* layout = form->layout()) {
        layout->setMenuBar(bar_);
    } else {
        bar_->resize(form->width(), std::max(bar_->sizeHint().height(), bar_->fontMetrics().height() + 8));
        set_align_first(bar_);
        set_align(bar_, alTop);
    }
}

TMainMenu::~TMainMenu() { delete items_; }

} // namespace vcl
