#pragma once
// The class library's image list: pictures of one size addressed by index,
// which tool buttons and menus name by ImageIndex.
#include <QObject>
#include <QPixmap>
#include <vector>

namespace vcl {

class TImageList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE set_Width)
    Q_PROPERTY(int Height READ Height WRITE set_Height)
public:
    explicit TImageList(QObject* owner = nullptr, int width = 16, int height = 16);
    ~TImageList() override;

    int Width() const { return width_; }
    void set_Width(int width) { width_ = width; }
    int Height() const { return height_; }
    void set_Height(int height) { height_ = height; }
    int Count() const { return int(images_.size()); }
    // Index of the added picture, scaled to the list's size.
    int Add(const QPixmap& image);
    // An empty picture out of range.
    QPixmap Image(int index) const;

private:
    int width_;
    int height_;
    std::vector<QPixmap> images_;
};

} // namespace vcl
