#include "TppScreenDevice.h"

#include "ClassRegistry.h"
#include "MessageBox.h"
#include "TppReport.h"
#include "TppViewer.h"

#include <QDialog>
#include <QVBoxLayout>

namespace vcl {

void TppScreenDevice::finish()
{
    QWidget* owner = qobject_cast<QWidget*>(report_->parent());
    const FormFactory& make = Previewer();
    QWidget* form = make ? make(owner) : new QDialog(owner);
    auto* viewer = new TppViewer(std::move(pages_), form);
    if (!form->layout())
        new QVBoxLayout(form);
    form->layout()->addWidget(viewer);
    report_->preview_form_ = form;
    if (report_->OnPreviewFormCreate)
        report_->OnPreviewFormCreate(report_);
    if (report_->ModalPreview()) {
        run_modal(form);
        delete form;
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    }
}

} // namespace vcl
