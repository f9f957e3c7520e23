#include "framework/files.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "support/temp_dir.h"
#include "support/utf16_file.h"

namespace {

using framework::FolderItem;
using framework::IOException;
using framework::FileTooLargeException;
using framework::LineTooLongException;
using framework::NotAFileException;
using framework::NotTextException;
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
                    // The start of a mark, and no more, is text of the first line.
                    LinesCase{"PartOfAByteOrderMarkKept", "\xEF\xBB", {"\xC3\xAF\xC2\xBB"}},
                    LinesCase{"ByteOrderMarkOnlyAtTheStart", "1\xEF\xBB\xBF\n", {"1\xEF\xBB\xBF"}},
                    LinesCase{"Utf8Kept", "caf\xC3\xA9\n", {"caf\xC3\xA9"}},
                    LinesCase{"Latin1Converted", "caf\xE9\n", {"caf\xC3\xA9"}},
                    // Malformed UTF-8 (an overlong form, a surrogate) is read as Latin-1.
                    LinesCase{"OverlongAsLatin1", "\xC0\xAF", {"\xC3\x80\xC2\xAF"}},
                    LinesCase{"SurrogateAsLatin1", "\xED\xA0\x80", {"\xC3\xAD\xC2\xA0\xC2\x80"}},
                    // Each line is judged alone.
                    LinesCase{"PerLine", "\xE9\n\xC3\xA9\n", {"\xC3\xA9", "\xC3\xA9"}},
                    // After a UTF-16 byte-order mark the file is UTF-16, in the mark's byte order.
                    LinesCase{"Utf16LittleEndian",
                              testsupport::Utf16File(u"1\t2\r\ncaf\u00e9 \U0001F600\rx\n", false),
                              {"1\t2", "caf\u00e9 \U0001F600", "x"}},
                    LinesCase{"Utf16BigEndian", testsupport::Utf16File(u"1\t2\n\u65e5\U0001F600\n", true),
                              {"1\t2", "\u65e5\U0001F600"}},
                    LinesCase{"Utf16ByteOrderMarkOnly", "\xFF\xFE", {""}},
                    // Lone halves of a pair and an odd last byte cannot be decoded.
                    LinesCase{"Utf16Undecodable",
                              testsupport::Utf16File(u"a\xDC00" "b\xD800" "c\n", false) + "d",
                              {"a\uFFFD" "b\uFFFD" "c", "\uFFFD"}},
                    LinesCase{"Utf16EndsInHalfAPair", testsupport::Utf16File(u"a\xD83D", true), {"a\uFFFD"}}),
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

// Makes a listening Unix socket at `path` and gives its descriptor.
int ListeningSocket(const std::filesystem::path& path) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  return socket;
}

// Only regular files are read: the others are refused at once, saying what they are, and
// nothing waits on a named pipe that no one writes to.
TEST(TextInputStreamTest, RefusesWhatIsNotARegularFileAndLeavesNothingOpen) {
  testsupport::TempDir dir;
  const std::filesystem::path pipe = dir.Path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int socket = ListeningSocket(dir.Path() / "socket");
  const struct {
    std::string path;
    const char* what;
  } cases[] = {
      {dir.Path().string(), "a folder"},
      {pipe.string(), "a named pipe"},
      {"/dev/zero", "a device"},
      {(dir.Path() / "socket").string(), "a socket"},
  };
  const std::ptrdiff_t before = OpenDescriptors();
  for (const auto& c : cases) {
    try {
      TextInputStream stream(c.path);
      ADD_FAILURE() << c.path << " was opened";
    } catch (const NotAFileException& error) {
      EXPECT_EQ(error.Message(), c.what);
    }
  }
  EXPECT_EQ(OpenDescriptors(), before);
  ::close(socket);
}

// Lines are found across the stream's buffer, and a CRLF split between two reads of it
// is one line end.
TEST(TextInputStreamTest, ReadsLinesAcrossItsBuffer) {
  testsupport::TempDir dir;
  std::vector<String> lines;
  String bytes;
  for (int i = 0; bytes.size() < 300000; ++i) {
    lines.push_back(String(static_cast<std::size_t>(i % 97), 'a' + i % 26));
    bytes += lines.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  }
  EXPECT_EQ(AllLines(dir.Write("data.txt", bytes)), lines);
}

// A UTF-16 file is decoded block by block; a pair of surrogates that two blocks share
// (the file's first block ends inside the 16384th of these characters) is decoded whole.
TEST(TextInputStreamTest, ReadsUtf16AcrossItsBuffer) {
  testsupport::TempDir dir;
  std::u16string text;
  String line;
  for (int i = 0; i < 20000; ++i) {
    text += u"\U0001F600";
    line += "\U0001F600";
  }
  for (const bool bigEndian : {false, true}) {
    EXPECT_EQ(AllLines(dir.Write("data.txt", testsupport::Utf16File(text + u"\r\nx", bigEndian))),
              (std::vector<String>{line, "x"}));
  }
}

// A file whose first line holds a NUL is no text but another program's own file, and is
// refused; a NUL further on is read as part of its line.
TEST(TextInputStreamTest, RefusesAFileWhoseFirstLineHoldsANul) {
  testsupport::TempDir dir;
  const String refused[] = {
      String("PK\x03\x04\x14\x00\x06\x00", 8),
      String("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00\n", 11),
      // UTF-32: every character of a UTF-16 reading is followed by a NUL.
      String("\xFF\xFE\x00\x00" "1\x00\x00\x00\n\x00\x00\x00", 12),
      String("\x00\x00\xFE\xFF\x00\x00\x00" "1", 8),
  };
  for (const String& bytes : refused) {
    EXPECT_THROW(TextInputStream(dir.Write("data", bytes)), NotTextException) << bytes;
  }
  EXPECT_EQ(AllLines(dir.Write("data", String("a\nb\0c", 5))), (std::vector<String>{"a", String("b\0c", 3)}));
}

// The whole first line is looked at, however long, in every encoding; a first line longer
// than a block that holds no NUL is then read from its start.
TEST(TextInputStreamTest, LooksForANulInTheWholeFirstLine) {
  testsupport::TempDir dir;
  const auto utf16 = [](const std::string& text, bool bigEndian) {
    return testsupport::Utf16File(std::u16string(text.begin(), text.end()), bigEndian);
  };
  const std::function<std::string(const std::string&)> encodings[] = {
      [](const std::string& text) { return text; },
      [](const std::string& text) { return "\xEF\xBB\xBF" + text; },
      [&](const std::string& text) { return utf16(text, false); },
      [&](const std::string& text) { return utf16(text, true); },
  };
  for (const std::size_t length : {std::size_t{40000}, std::size_t{65535}, std::size_t{65536}, std::size_t{300000}}) {
    const std::string line(length, 'x');
    for (const auto& encoded : encodings) {
      SCOPED_TRACE(length);
      EXPECT_THROW(TextInputStream(dir.Write("data", encoded(line + std::string("\0\nb\n", 4)))), NotTextException);
      EXPECT_EQ(AllLines(dir.Write("data", encoded(line + std::string("\r\nb\0\n", 5)))),
                (std::vector<String>{line, String("b\0", 2)}));
    }
  }
}

TEST(TextInputStreamTest, ALineLongerThanAllowedIsRefusedBeforeItIsRead) {
  testsupport::TempDir dir;
  TextInputStream stream(dir.Write("data.txt", String(10, 'x') + "\n" + String(100000, 'y') + "\n"));
  EXPECT_EQ(stream.ReadLine(10), String(10, 'x'));
  try {
    stream.ReadLine(10);
    FAIL() << "no exception";
  } catch (const LineTooLongException& error) {
    EXPECT_EQ(error.Message(), "10");
  }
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

// The size looked at is that of the file opened, before any of it is read: a file one byte
// larger than allowed is refused, one of the size allowed is read. (The files are sparse,
// and take no room on the disk.)
TEST(TextInputStreamTest, AFileLargerThanAllowedIsRefusedBeforeItIsRead) {
  constexpr std::size_t kLargest = 64 * 1024 * 1024;
  testsupport::TempDir dir;
  for (const std::size_t size : {kLargest, kLargest + 1}) {
    SCOPED_TRACE(size);
    const String path = dir.Write("data.txt", "1\t2\t3\n");
    std::filesystem::resize_file(path, size);
    if (size > kLargest) {
      try {
        FolderItem(path).OpenAsTextFile(kLargest);
        ADD_FAILURE() << "no exception";
      } catch (const FileTooLargeException& error) {
        EXPECT_EQ(error.Message(), std::to_string(kLargest));
      }
    } else {
      EXPECT_EQ(FolderItem(path).OpenAsTextFile(kLargest)->ReadLine(), "1\t2\t3");
    }
  }
}

// A file that grows beyond the size allowed after it was opened is refused when the reading
// gets past that size, within a block of it.
TEST(TextInputStreamTest, AFileThatGrowsBeyondTheSizeAllowedIsRefusedWhenReadingGetsThere) {
  constexpr std::size_t kLargest = 100000;
  testsupport::TempDir dir;
  const String path = dir.Write("data.txt", "1\t2\t3\n");
  TextInputStream stream(path, kLargest);
  {
    std::ofstream grow(path, std::ios::binary | std::ios::app);
    for (int i = 0; i < 100000; ++i) grow << "1\t2\t3\n";
  }
  std::size_t bytesGiven = 0;
  const auto readToTheEnd = [&] {
    while (!stream.Eof()) bytesGiven += stream.ReadLine().size() + 1;
  };
  EXPECT_THROW(readToTheEnd(), FileTooLargeException);
  EXPECT_GT(bytesGiven, 0u);
  EXPECT_LE(bytesGiven, kLargest);
}

}  // namespace
