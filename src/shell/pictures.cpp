/*
 * Loads each picture from the application's resources through CachedPicture. Each accessor has its
 * own function-local static cache, so a successful load is reused for the rest of the run.
 */
#include "shell/pictures.h"

#include "framework/app_resources.h"

framework::PicturePtr CachedPicture(framework::PicturePtr& cache, const framework::String& fileName) {
  // The check is on the cache alone: once it is filled, a different fileName would still get the
  // stored picture.
  if (!cache) cache = framework::OpenFromApp(fileName);
  return cache;
}

framework::PicturePtr Halvern21() {
  static framework::PicturePtr pic;
  return CachedPicture(pic, "Halvern21.png");
}

framework::PicturePtr Ques() {
  static framework::PicturePtr pic;
  return CachedPicture(pic, "Ques.png");
}

framework::PicturePtr One() {
  static framework::PicturePtr pic;
  return CachedPicture(pic, "One.png");
}

framework::PicturePtr Two() {
  static framework::PicturePtr pic;
  return CachedPicture(pic, "Two.png");
}

framework::PicturePtr Verimtitle() {
  static framework::PicturePtr pic;
  return CachedPicture(pic, "Verimtitle.png");
}
