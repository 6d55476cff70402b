/*
 * Reads text files in chunks and hands them out as decoded lines, and encodes text on its way to a
 * file. In the reader, the bytes of buffer_ from pos_ on are those not yet handed out, and both
 * Eof and ReadLn call fill when they run short. Since ReadLn gives "" for an empty line as well as
 * at the end, a loop has to ask Eof before each call, as read_text_lines does.
 */
#include "TextFile.h"

#include <QStringList>

#include "Cp1252.h"
#include "Exception.h"
#include "paths.h"

namespace vcl {

namespace {

constexpr qint64 kChunk = 64 * 1024;

[[noreturn]] void raise_io(const QString& what, const QString& name, const QFile& file)
{
    throw Exception(QStringLiteral("%1 \"%2\": %3").arg(what, name, file.errorString()));
}

} // namespace

TextFileReader::TextFileReader(const QString& file_name) : name_(file_name), file_(paths::native(file_name))
{
    // buffer_ already does the buffering, so QFile's own is turned off.
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        raise_io(QStringLiteral("Impossibile aprire il file"), name_, file_);
}

bool TextFileReader::fill()
{
    if (!file_.isOpen())
        return false;
    const QByteArray chunk = file_.read(kChunk);
    // An empty chunk means either the end or a failure; the error state tells them apart.
    if (chunk.isEmpty() && file_.error() != QFileDevice::NoError)
        raise_io(QStringLiteral("Errore di lettura del file"), name_, file_);
    // Drops the bytes already handed out: with pos_ 10 of 12, the last 2 stay in front of the new
    // chunk. Positions taken before this call are no longer valid.
    buffer_ = buffer_.mid(pos_) + chunk;
    pos_ = 0;
    return !chunk.isEmpty();
}

bool TextFileReader::Eof() { return pos_ >= buffer_.size() && !fill(); }

QString TextFileReader::ReadLn()
{
    qsizetype lf = buffer_.indexOf('\n', pos_);
    // The search starts over from pos_, which fill has reset to 0, so a line longer than a chunk
    // grows over several fills.
    while (lf < 0 && fill())
        lf = buffer_.indexOf('\n', pos_);
    const qsizetype end = lf < 0 ? buffer_.size() : lf;
    qsizetype text_end = end;
    // The buffer holds the whole line by now, so a CR LF split between two chunks is still
    // recognized. A CR elsewhere stays in the text.
    if (lf >= 0 && text_end > pos_ && buffer_[text_end - 1] == '\r')
        --text_end;
    const QString line = from_cp1252(QByteArrayView(buffer_).sliced(pos_, text_end - pos_));
    pos_ = lf < 0 ? end : end + 1;
    return line;
}

void TextFileReader::Close()
{
    file_.close();
    // With the buffer empty and the file closed, Eof gives true and ReadLn "".
    buffer_.clear();
    pos_ = 0;
}

TextFileWriter::TextFileWriter(const QString& file_name, bool append)
    : name_(file_name), file_(paths::native(file_name))
{
    const QIODevice::OpenMode mode = append ? QIODevice::WriteOnly | QIODevice::Append
                                            : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!file_.open(mode))
        raise_io(QStringLiteral("Impossibile creare il file"), name_, file_);
}

TextFileWriter::~TextFileWriter()
{
    // A destructor must not throw: callers that need to know call Close().
    file_.close();
}

void TextFileWriter::put(const QByteArray& bytes)
{
    // QFile buffers the bytes, so a full disk may show up as late as Flush or Close.
    if (!file_.isOpen() || file_.write(bytes) != bytes.size())
        raise_io(QStringLiteral("Errore di scrittura del file"), name_, file_);
}

void TextFileWriter::Write(const QString& text) { put(to_cp1252(text)); }

void TextFileWriter::WriteLn(const QString& text) { put(to_cp1252(text) + "\r\n"); }

void TextFileWriter::Flush()
{
    if (!file_.isOpen() || !file_.flush())
        raise_io(QStringLiteral("Errore di scrittura del file"), name_, file_);
}

void TextFileWriter::Close()
{
    // A second Close does nothing.
    if (!file_.isOpen())
        return;
    // QFile::close ignores errors of its own flush, so flushing first is what lets a failure
    // raise.
    Flush();
    file_.close();
}

QStringList read_text_lines(const QString& file_name)
{
    TextFileReader reader(file_name);
    QStringList lines;
    // "a\r\nb\r\n" gives two lines, and an empty file gives an empty list.
    while (!reader.Eof())
        lines << reader.ReadLn();
    reader.Close();
    return lines;
}

} // namespace vcl
