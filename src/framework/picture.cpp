/*
 * Holds its own QImage copy of the given image and reports its size in pixels.
 */
#include "framework/picture.h"

#include <QImage>

namespace framework {

Picture::Picture(const QImage& image) : image_(std::make_unique<QImage>(image)) {}

Picture::~Picture() = default;

Integer Picture::Width() const { return image_->width(); }

Integer Picture::Height() const { return image_->height(); }

}  // namespace framework
