/*
 * Asks for the name to save under with Qt's own dialog, run through run_modal(), and completes the
 * extension; FileName changes only once a name was accepted.
 */
#include "TSaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "FormKit.h"
#include "MessageBox.h"
#include "ModalResult.h"

namespace vcl {

QStringList TSaveDialog::name_filters(const QString& filter)
{
    // Parts are taken in pairs: "Text|*.txt;*.csv" gives "Text (*.txt *.csv)", and a last part
    // without a partner is dropped.
    QStringList filters;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        const QString& description = parts[i];
        // A description that already holds the patterns in brackets stays as it is, so they do not
        // appear twice.
        filters << (description.contains(u'(' + patterns + u')')
                        ? description
                        : description + QStringLiteral(" (") + patterns + u')');
    }
    return filters;
}

bool TSaveDialog::Execute()
{
    QFileDialog dialog(modal_owner());
    dialog.setObjectName(objectName());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(name_filters(Filter));
    dialog.setDefaultSuffix(DefaultExt);
    if (!InitialDir.isEmpty())
        dialog.setDirectory(InitialDir);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (run_modal(&dialog) != mrOk)
        return false;
    QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return false;
    // With DefaultExt "txt", "report" becomes "report.txt" while "report.csv" stays.
    if (!DefaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += u'.' + DefaultExt;
    FileName = chosen;
    return true;
}

} // namespace vcl
