/*
 * Finds the application's resources folder beside the executable and loads pictures from it,
 * giving none when loading fails.
 */
#include "framework/app_resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace framework {

String AppResourcesFolder() {
  return QDir(QCoreApplication::applicationDirPath()).filePath("resources").toStdString();
}

PicturePtr OpenFromApp(const String& fileName) {
  QImage image;
  // QDir joins a relative name to the folder.
  if (!image.load(QDir(QString::fromStdString(AppResourcesFolder())).filePath(QString::fromStdString(fileName)))) {
    return nullptr;
  }
  return std::make_shared<Picture>(image);
}

}  // namespace framework
