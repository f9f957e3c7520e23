/*
 * Tests the picture accessors and CachedPicture, which fills a caller's PicturePtr from a file in
 * the resources folder. Each accessor gives a picture of known size and the same pointer on later
 * calls. A missing file gives null and is read again on the next call, and a file that holds no
 * picture gives null. ResourceFile puts a file into the resources folder and deletes it when the
 * test ends.
 */
#include "shell/pictures.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "framework/app_resources.h"

namespace {

using framework::PicturePtr;

TEST(Pictures, EachAccessorLoadsItsPictureOnceAndKeepsIt) {
  const struct {
    PicturePtr (*accessor)();
    const char* name;
    framework::Integer width;
    framework::Integer height;
  } pictures[] = {
      {Halvern21, "Halvern21", 309, 229}, {Ques, "Ques", 42, 23},          {One, "One", 32, 32},
      {Two, "Two", 32, 32},               {Verimtitle, "Verimtitle", 555, 59},
  };
  for (const auto& p : pictures) {
    PicturePtr picture = p.accessor();
    ASSERT_NE(picture, nullptr) << p.name;
    EXPECT_EQ(picture->Width(), p.width) << p.name;
    EXPECT_EQ(picture->Height(), p.height) << p.name;
    EXPECT_EQ(p.accessor(), picture) << p.name;
  }
}

// A picture file of the resources folder that a test puts there and takes away again.
class ResourceFile {
 public:
  // Only builds the path; nothing is written until CopyFrom.
  explicit ResourceFile(const std::string& name)
      : path_(std::filesystem::path(framework::AppResourcesFolder()) / name) {}
  ~ResourceFile() { Remove(); }
  void CopyFrom(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(framework::AppResourcesFolder()) / name, path_,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // std::filesystem::remove returns false instead of throwing when no file is there, so the
  // destructor may run after Remove.
  void Remove() { std::filesystem::remove(path_); }

 private:
  std::filesystem::path path_;
};

TEST(Pictures, MissingFileGivesNoPictureAndIsTriedAgainUntilItLoads) {
  ResourceFile file("RetryProbe.png");
  PicturePtr cache;
  EXPECT_EQ(CachedPicture(cache, "RetryProbe.png"), nullptr);
  EXPECT_EQ(CachedPicture(cache, "RetryProbe.png"), nullptr);

  file.CopyFrom("One.png");
  const PicturePtr loaded = CachedPicture(cache, "RetryProbe.png");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 32);

  // Once loaded, the picture is not read from the file again.
  file.Remove();
  // The file is gone by now, so a non-null result can only come from the cache.
  EXPECT_EQ(CachedPicture(cache, "RetryProbe.png"), loaded);
}

TEST(Pictures, FileThatIsNoPictureGivesNone) {
  ResourceFile file("NotAPicture.png");
  // Writes plain text under a .png name: the file exists but holds no picture.
  std::ofstream(std::filesystem::path(framework::AppResourcesFolder()) / "NotAPicture.png") << "not a PNG";
  PicturePtr cache;
  EXPECT_EQ(CachedPicture(cache, "NotAPicture.png"), nullptr);
}

}  // namespace
