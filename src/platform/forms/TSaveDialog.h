#pragma once
// The save dialog: a file name asked with a filter, a default extension and
// a starting folder. It runs as a modal form, so the tests' dialog driver
// answers it (the dialog it hands over is a QFileDialog named as this
// component: the driver chooses a file with selectFile and returns mrOk).
#include <QObject>
#include <QString>

namespace vcl {

class TSaveDialog : public QObject {
    Q_OBJECT
public:
    explicit TSaveDialog(QObject* owner = nullptr) : QObject(owner) {}

    // "description|pattern|description|pattern...", patterns split by ";".
    QString Filter;
    QString DefaultExt; // without the dot
    QString InitialDir; // a Linux folder
    QString FileName;   // proposed before Execute, chosen after it

    // True when a file was chosen (FileName holds it, with DefaultExt added
    // when it has no extension); false when cancelled, FileName unchanged.
    bool Execute();

    // The filter as Qt's name filters: "description (patterns)".
    static QStringList name_filters(const QString& filter);
};

} // namespace vcl
