/*
 * Stores pictures scaled on entry and hands them out by index.
 */
#include "TImageList.h"

namespace vcl {

TImageList::TImageList(QObject* owner, int width, int height) : QObject(owner), width_(width), height_(height) {}

TImageList::~TImageList() = default;

int TImageList::Add(const QPixmap& image)
{
    // A null picture still takes an index; later size changes leave stored pictures alone.
    images_.push_back(image.isNull() ? image : image.scaled(width_, height_));
    return Count() - 1;
}

QPixmap TImageList::Image(int index) const
{
    return index >= 0 && index < Count() ? images_[size_t(index)] : QPixmap();
}

} // namespace vcl
