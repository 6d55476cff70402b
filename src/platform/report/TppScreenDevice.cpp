#include "TppScreenDevice.h"

#include "ClassRegistry.h"
#include "MessageBox.h"
#include "TppCustomPreviewer.h"
#include "TppReport.h"
#include "TppViewer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QVBoxLayout>

namespace vcl {

TppScreenDevice::~TppScreenDevice()
{
    // A run that raised: the half-made preview goes with it.
    if (viewer_ && viewer_->Busy())
        delete form_.data();
}

void TppScreenDevice::start(TppReport& report)
{
    report_ = &report;
    QWidget* owner = qobject_cast<QWidget*>(report.parent());
    const FormFactory& make = Previewer();
    form_ = make ? make(owner) : new QDialog(owner);
    if (auto* previewer = qobject_cast<TppCustomPreviewer*>(form_.data())) {
        previewer->Init(report);
        viewer_ = previewer->Viewer();
    }
    if (!viewer_) {
        viewer_ = new TppViewer(form_);
        if (!form_->layout())
            new QVBoxLayout(form_);
        form_->layout()->addWidget(viewer_);
    }
    viewer_->set_Busy(true);
    report.preview_form_ = form_.data();
    if (report.OnPreviewFormCreate)
        report.OnPreviewFormCreate(&report);
    form_->show();
}

void TppScreenDevice::page(const TppPage& page)
{
    if (!viewer_)
        return;
    viewer_->add_page(page);
    // The pages so far are drawn and the window answers its system (a
    // close is refused while busy); the user's input waits for the end,
    // so nothing else starts in the middle of the run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TppScreenDevice::finish()
{
    if (viewer_)
        viewer_->set_Busy(false);
}

void TppScreenDevice::present()
{
    if (!form_)
        return;
    if (!report_->ModalPreview()) {
        form_->setAttribute(Qt::WA_DeleteOnClose);
        return;
    }
    // Shown while the pages came; a window becomes modal only when shown
    // again.
    form_->hide();
    if (auto* form = qobject_cast<TForm*>(form_.data()))
        form->ShowModal();
    else
        run_modal(form_);
    delete form_.data();
}

} // namespace vcl
