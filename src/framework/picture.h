#pragma once

#include <memory>

#include "framework/types.h"

class QImage;

namespace framework {

// A picture, such as a PNG from the application's resources, that canvases show as their
// backdrop and bevel buttons as their icon. The image is kept as a QImage, which needs no
// display; the controls turn it into a pixmap when they show it.
class Picture {
 public:
  explicit Picture(const QImage& image);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  Integer Width() const;
  Integer Height() const;
  const QImage& Image() const { return *image_; }

 private:
  std::unique_ptr<QImage> image_;
};

// Pictures are shared: every control that shows a cached picture holds the same object.
using PicturePtr = std::shared_ptr<Picture>;

}  // namespace framework
