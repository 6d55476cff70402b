#pragma once
// The picture of an image control, loaded from a file (a Windows path text,
// mapped) or from a resource embedded in the program.
#include <QPixmap>
#include <QString>
#include <functional>

namespace vcl {

class TPicture {
public:
    QPixmap Graphic() const { return pixmap_; }
    bool Empty() const { return pixmap_.isNull(); }
    int Width() const { return pixmap_.width(); }
    int Height() const { return pixmap_.height(); }

    // Raises vcl::Exception when the file is missing or not a picture.
    void LoadFromFile(const QString& file_name);
    // Raises vcl::Exception when the program carries no such picture.
    void LoadFromResourceName(const QString& name, const QString& type = QStringLiteral("RCDATA"));
    void Assign(const QPixmap& pixmap);
    void Clear() { Assign(QPixmap()); }

    // The owner's hook: the picture changed.
    std::function<void()> owner_changed;

private:
    QPixmap pixmap_;
};

} // namespace vcl
