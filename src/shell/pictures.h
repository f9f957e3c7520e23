#pragma once

#include "framework/picture.h"
#include "framework/types.h"

// The program's pictures, each loaded from the application's resources on first use and
// kept for the rest of the run. While a file cannot be loaded the accessor returns none
// and tries again at the next call.
framework::PicturePtr Halvern21();   // the About window's splash picture
framework::PicturePtr Ques();        // the main window's help button
framework::PicturePtr One();         // icon of the first bevel button
framework::PicturePtr Two();         // icon of the second bevel button
framework::PicturePtr Verimtitle();  // the main window's title banner

// What every accessor does with its own cache: loads `fileName` while the cache is
// empty, and returns what the cache holds.
framework::PicturePtr CachedPicture(framework::PicturePtr& cache, const framework::String& fileName);
