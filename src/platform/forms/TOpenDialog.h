#pragma once
// The open dialog: an existing file chosen with a filter and a starting
// folder. It runs as a modal form, so the tests' dialog driver answers it
// (the dialog it hands over is a QFileDialog named as this component: the
// driver chooses a file with selectFile and returns mrOk).
#include <QObject>
#include <QString>

namespace vcl {

class TOpenDialog : public QObject {
    Q_OBJECT
public:
    explicit TOpenDialog(QObject* owner = nullptr) : QObject(owner) {}

    // "description|pattern|description|pattern...", patterns split by ";".
    QString Filter;
    QString InitialDir; // a Linux folder
    QString FileName;   // proposed before Execute, chosen after it
    // False: a name not yet on disk may be chosen too (a file about to be
    // written).
    bool FileMustExist = true;

    // True when a file was chosen (FileName holds it); false when
    // cancelled, FileName unchanged.
    bool Execute();
};

} // namespace vcl
