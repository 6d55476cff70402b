#pragma once
// Text files of the suite, line by line, in Windows-1252. File names are the
// suite's path texts ("c:\vx\registro.vx", relative ones too), mapped through
// paths::native. Every failure raises vcl::Exception naming the file.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace vcl {

class TextFileReader {
public:
    // Opens the file for reading; raises when it cannot be opened.
    explicit TextFileReader(const QString& file_name);
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // True when no character is left; a read error raises.
    bool Eof();
    // The next line without its end (CR LF or LF); "" at the end of file.
    QString ReadLn();
    void Close();

private:
    bool fill();
    QString name_;
    QFile file_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
};

// Writes lines ending with CR LF. The file is created (or emptied), or
// extended with `append`.
class TextFileWriter {
public:
    explicit TextFileWriter(const QString& file_name, bool append = false);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void Write(const QString& text);
    void WriteLn(const QString& text = QString());
    // Hands what was written to the system, so a log keeps its lines whatever
    // happens to the program later; raises when it could not be written.
    void Flush();
    // Flushes and closes; raises when the data could not be written.
    void Close();

private:
    void put(const QByteArray& bytes);
    QString name_;
    QFile file_;
};

// Every line of a text file.
QStringList read_text_lines(const QString& file_name);

} // namespace vcl
