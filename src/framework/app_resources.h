#pragma once

#include "framework/picture.h"
#include "framework/types.h"

namespace framework {

// The folder that holds the application's own pictures: "resources" beside the
// executable, where the build puts them.
String AppResourcesFolder();

// The picture in the file `fileName` of the application's resources folder, or none when
// the file is missing or is not a picture that can be read.
PicturePtr OpenFromApp(const String& fileName);

}  // namespace framework
