/*
 * Asks for a file to open with Qt's own dialog, run through run_modal(). The component's fields
 * fill the dialog, and FileName is overwritten only after an accepted, non-empty choice.
 */
#include "TOpenDialog.h"

#include <QFileDialog>

#include "FormKit.h"
#include "MessageBox.h"
#include "ModalResult.h"
#include "TSaveDialog.h"

namespace vcl {

bool TOpenDialog::Execute()
{
    QFileDialog dialog(modal_owner());
    dialog.setObjectName(objectName());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(TSaveDialog::name_filters(Filter));
    if (!InitialDir.isEmpty())
        dialog.setDirectory(InitialDir);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (run_modal(&dialog) != mrOk)
        return false;
    // value(0) yields an empty string for an empty selection, which then counts as a cancel.
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}

} // namespace vcl
