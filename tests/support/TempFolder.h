#pragma once
// A temporary folder for one test, with helpers to map drive letters into it
// (VX_DRIVE_<X>), write files and make it the current folder. Everything is
// restored when it goes.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>

namespace vx_test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();

    // Absolute Linux path of the folder, or of `relative` inside it.
    QString path(const QString& relative = QString()) const;
    // Maps drive `letter` to `relative` inside the folder (made if missing).
    void map_drive(QChar letter, const QString& relative);
    // Writes a file (folders made as needed); text is stored as Windows-1252
    // with CR LF line ends unless `raw` bytes are given.
    void write_text(const QString& relative, const QString& text);
    void write_bytes(const QString& relative, const QByteArray& bytes);
    void make_dir(const QString& relative);
    // Makes `relative` the current folder until the TempFolder goes.
    void enter(const QString& relative = QString());

private:
    QTemporaryDir dir_;
    QString previous_cwd_;
    std::map<QString, std::pair<bool, QByteArray>> saved_env_;
};

// Windows-1252 bytes of a text (what the suite's files hold).
QByteArray to_cp1252(const QString& text);

// The bytes of a file; empty when it cannot be read.
QByteArray file_bytes(const QString& file);

} // namespace vx_test
