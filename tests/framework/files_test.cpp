#include "framework/files.h"

#include <filesystem>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "support/temp_dir.h"

namespace {

using framework::FolderItem;
using framework::IOException;
using framework::String;
using framework::TextInputStream;

// Every line ReadLine returns until Eof, as a caller that tests the end after each line sees them.
std::vector<String> AllLines(const String& path) {
  TextInputStream stream(path);
  std::vector<String> lines;
  do {
    lines.push_back(stream.ReadLine());
  } while (!stream.Eof());
  return lines;
}

struct LinesCase {
  const char* name;
  String bytes;
  std::vector<String> lines;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class TextInputStreamLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(TextInputStreamLinesTest, SplitsTheFileIntoLines) {
  testsupport::TempDir dir;
  EXPECT_EQ(AllLines(dir.Write("data.txt", GetParam().bytes)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, TextInputStreamLinesTest,
    testing::Values(LinesCase{"Empty", "", {""}}, LinesCase{"OnlyALineEnd", "\n", {""}},
                    LinesCase{"NoFinalLineEnd", "a\nb", {"a", "b"}}, LinesCase{"Lf", "a\nb\n", {"a", "b"}},
                    LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, LinesCase{"Cr", "a\rb\r", {"a", "b"}},
                    LinesCase{"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                    LinesCase{"EmptyLineInside", "a\n\nb\n", {"a", "", "b"}},
                    LinesCase{"EmptyLineInsideCrLf", "a\r\n\r\nb", {"a", "", "b"}},
                    LinesCase{"EmptyLastLine", "a\n\n", {"a", ""}},
                    LinesCase{"CrThenCrLf", "a\r\r\n", {"a", ""}},
                    LinesCase{"TabsKept", "1\t99\t100\n", {"1\t99\t100"}}),
    [](const auto& info) { return String(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Encodings, TextInputStreamLinesTest,
    testing::Values(LinesCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF" "1\t2\t3\n", {"1\t2\t3"}},
                    LinesCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", {""}},
                    LinesCase{"Utf8Kept", "caf\xC3\xA9\n", {"caf\xC3\xA9"}},
                    LinesCase{"Latin1Converted", "caf\xE9\n", {"caf\xC3\xA9"}},
                    // Malformed UTF-8 (an overlong form, a surrogate) is read as Latin-1.
                    LinesCase{"OverlongAsLatin1", "\xC0\xAF", {"\xC3\x80\xC2\xAF"}},
                    LinesCase{"SurrogateAsLatin1", "\xED\xA0\x80", {"\xC3\xAD\xC2\xA0\xC2\x80"}},
                    // Each line is judged alone.
                    LinesCase{"PerLine", "\xE9\n\xC3\xA9\n", {"\xC3\xA9", "\xC3\xA9"}}),
    [](const auto& info) { return String(info.param.name); });

TEST(TextInputStreamTest, AFileThatCannotBeOpenedGivesTheSystemsReason) {
  testsupport::TempDir dir;
  try {
    TextInputStream stream((dir.Path() / "missing.txt").string());
    FAIL() << "no exception";
  } catch (const IOException& error) {
    EXPECT_EQ(error.Message(), "No such file or directory");
  }
}

// Counts this process's open file descriptors.
std::ptrdiff_t OpenDescriptors() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
}

TEST(TextInputStreamTest, ADirectoryCannotBeReadAndIsNotLeftOpen) {
  testsupport::TempDir dir;
  const std::ptrdiff_t before = OpenDescriptors();
  try {
    TextInputStream stream(dir.Path().string());
    FAIL() << "no exception";
  } catch (const IOException& error) {
    EXPECT_EQ(error.Message(), "Is a directory");
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(TextInputStreamTest, ReadingAfterCloseThrows) {
  testsupport::TempDir dir;
  TextInputStream stream(dir.Write("data.txt", "a\nb\n"));
  EXPECT_EQ(stream.ReadLine(), "a");
  EXPECT_FALSE(stream.Eof());
  stream.Close();
  EXPECT_THROW(stream.ReadLine(), IOException);
}

TEST(FolderItemTest, NameIsTheFileNameWithoutItsFolder) {
  testsupport::TempDir dir;
  const FolderItem file(dir.Write("cases 1.txt", "1\t2\t3\n"));
  EXPECT_EQ(file.Name(), "cases 1.txt");
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(FolderItem((dir.Path() / "missing.txt").string()).Exists());
  EXPECT_EQ(file.OpenAsTextFile()->ReadLine(), "1\t2\t3");
}

}  // namespace
