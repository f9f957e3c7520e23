#include "framework/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "framework/exceptions.h"
#include "framework/text.h"
#include "framework/utf8.h"

namespace framework {
namespace {

// How much of the file is read at a time.
constexpr std::size_t kBlockSize = 65536;

String SystemReason() { return std::strerror(errno); }

constexpr auto IsLineEnd = [](char c) { return c == '\n' || c == '\r'; };

// Whether `line` is well-formed UTF-8: no stray continuation byte, no overlong form,
// no surrogate and nothing beyond U+10FFFF.
bool IsUtf8(const String& line) {
  for (std::size_t i = 0; i < line.size();) {
    if (static_cast<unsigned char>(line[i]) < 0x80) {
      ++i;
    } else if (utf8::Decode(line, i) < 0) {
      return false;
    }
  }
  return true;
}

// Throws NotAFileException, saying what it is, for anything but a regular file.
void RefuseAllButARegularFile(const struct stat& status) {
  const mode_t type = status.st_mode & S_IFMT;
  if (type == S_IFREG) return;
  if (type == S_IFDIR) throw NotAFileException("a folder");
  if (type == S_IFIFO) throw NotAFileException("a named pipe");
  if (type == S_IFCHR || type == S_IFBLK) throw NotAFileException("a device");
  if (type == S_IFSOCK) throw NotAFileException("a socket");
  throw NotAFileException("not a regular file");
}

String Latin1ToUtf8(const String& line) {
  String out;
  for (char c : line) utf8::Append(out, static_cast<unsigned char>(c));
  return out;
}

}  // namespace

TextInputStream::TextInputStream(const String& path, std::size_t largestFile)
    : path_(path), largestFile_(largestFile), buffer_(kBlockSize) {
  // The path is looked at before it is opened, so that a named pipe is never opened at all;
  // the file that was opened is looked at again, in case the path changed in between.
  struct stat status{};
  if (::stat(path.c_str(), &status) == 0) RefuseAllButARegularFile(status);
  // Opening without waiting: a named pipe put in the file's place cannot hold the open up.
  descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor_ < 0) throw IOException(SystemReason());
  try {
    if (::fstat(descriptor_, &status) != 0) throw IOException(SystemReason());
    RefuseAllButARegularFile(status);
    // The size of the file opened, before any of it is read.
    if (static_cast<std::uintmax_t>(status.st_size) > largestFile_) {
      throw FileTooLargeException(Str(static_cast<Integer>(largestFile_)));
    }
    Start();
    // Text has no NUL; the files of spreadsheets and word processors have them from the start.
    if (FirstLineHoldsNul()) throw NotTextException("its first line holds a NUL");
  } catch (const IOException&) {
    // The destructor does not run for a constructor that throws.
    Close();
    throw;
  }
}

TextInputStream::~TextInputStream() { Close(); }

void TextInputStream::Start() {
  if (!Fill()) return;
  const std::string_view start(buffer_.data(), std::min<std::size_t>(filled_, 3));
  if (start == "\xEF\xBB\xBF") {
    position_ = 3;
  } else if (start.starts_with("\xFF\xFE")) {
    StartUtf16(false);
  } else if (start.starts_with("\xFE\xFF")) {
    StartUtf16(true);
  }
}

bool TextInputStream::FirstLineHoldsNul() {
  bool readOn = false;
  while (true) {
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(position_);
    const auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(filled_);
    const auto lineEnd = std::find_if(begin, end, IsLineEnd);
    if (std::find(begin, lineEnd, '\0') != lineEnd) return true;
    if (lineEnd != end) break;
    // The line goes on in the next block, if there is one; reading it gives up this one.
    readOn = true;
    if (!Fill()) break;
  }
  if (readOn) StartOver();
  return false;
}

void TextInputStream::StartOver() {
  if (::lseek(descriptor_, 0, SEEK_SET) != 0) throw IOException(SystemReason());
  bytesRead_ = 0;
  utf16_ = false;
  rawHeld_ = 0;
  buffer_.resize(kBlockSize);
  position_ = 0;
  filled_ = 0;
  Start();
}

std::size_t TextInputStream::Read(char* into, std::size_t size) {
  ssize_t got = 0;
  do {
    got = ::read(descriptor_, into, size);
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw IOException(SystemReason());
  bytesRead_ += static_cast<std::size_t>(got);
  // A file that grew after it was opened.
  if (bytesRead_ > largestFile_) throw FileTooLargeException(Str(static_cast<Integer>(largestFile_)));
  return static_cast<std::size_t>(got);
}

bool TextInputStream::Fill() {
  if (!utf16_) {
    position_ = 0;
    filled_ = Read(buffer_.data(), buffer_.size());
    return filled_ > 0;
  }
  // A block read may end inside a character, and then give no text: read on.
  std::size_t got = 0;
  do {
    got = Read(raw_.data() + rawHeld_, raw_.size() - rawHeld_);
    rawHeld_ += got;
    DecodeUtf16(got == 0);
  } while (filled_ == 0 && got > 0);
  return filled_ > 0;
}

void TextInputStream::StartUtf16(bool bigEndian) {
  utf16_ = true;
  bigEndian_ = bigEndian;
  raw_.assign(buffer_.begin() + 2, buffer_.begin() + static_cast<std::ptrdiff_t>(filled_));
  rawHeld_ = raw_.size();
  raw_.resize(kBlockSize);
  DecodeUtf16(false);
}

void TextInputStream::DecodeUtf16(bool atEndOfFile) {
  const auto unitAt = [this](std::size_t i) {
    const unsigned first = static_cast<unsigned char>(raw_[i]);
    const unsigned second = static_cast<unsigned char>(raw_[i + 1]);
    return static_cast<char32_t>(bigEndian_ ? first << 8 | second : second << 8 | first);
  };
  const auto isHighSurrogate = [](char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  const auto isLowSurrogate = [](char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  String text;
  std::size_t i = 0;
  while (i + 2 <= rawHeld_) {
    const char32_t unit = unitAt(i);
    if (isHighSurrogate(unit)) {
      if (i + 4 > rawHeld_) break;  // the pair's second half is in the next block, if anywhere
      if (isLowSurrogate(unitAt(i + 2))) {
        utf8::Append(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
        i += 4;
        continue;
      }
    }
    utf8::Append(text, isHighSurrogate(unit) || isLowSurrogate(unit) ? utf8::kReplacementCharacter : unit);
    i += 2;
  }
  // What the file ends in without making a character: an odd byte or half a pair.
  if (atEndOfFile && i < rawHeld_) {
    utf8::Append(text, utf8::kReplacementCharacter);
    i = rawHeld_;
  }
  std::copy(raw_.begin() + static_cast<std::ptrdiff_t>(i), raw_.begin() + static_cast<std::ptrdiff_t>(rawHeld_),
            raw_.begin());
  rawHeld_ -= i;
  buffer_.assign(text.begin(), text.end());
  position_ = 0;
  filled_ = buffer_.size();
}

int TextInputStream::Next() {
  if (position_ == filled_ && !Fill()) return -1;
  return static_cast<unsigned char>(buffer_[position_++]);
}

int TextInputStream::Peek() {
  if (position_ == filled_ && !Fill()) return -1;
  return static_cast<unsigned char>(buffer_[position_]);
}

String TextInputStream::ReadLine(std::size_t maximumBytes) {
  if (descriptor_ < 0) throw IOException("The file " + path_ + " is closed.");
  String line;
  while (true) {
    if (position_ == filled_ && !Fill()) {
      atEnd_ = true;
      break;
    }
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(position_);
    const auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(filled_);
    const auto lineEnd = std::find_if(begin, end, IsLineEnd);
    if (line.size() + static_cast<std::size_t>(lineEnd - begin) > maximumBytes) {
      throw LineTooLongException(Str(static_cast<Integer>(maximumBytes)));
    }
    line.append(begin, lineEnd);
    position_ += static_cast<std::size_t>(lineEnd - begin);
    if (lineEnd != end) {
      if (Next() == '\r' && Peek() == '\n') Next();
      atEnd_ = Peek() == -1;
      break;
    }
  }
  if (!IsUtf8(line)) return Latin1ToUtf8(line);
  return line;
}

bool TextInputStream::Eof() const { return atEnd_; }

void TextInputStream::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

FolderItem::FolderItem(String path) : path_(std::move(path)) {}

String FolderItem::Name() const { return std::filesystem::path(path_).filename().string(); }

bool FolderItem::Exists() const {
  std::error_code error;
  return std::filesystem::exists(path_, error);
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile(std::size_t largestFile) const {
  return std::make_unique<TextInputStream>(path_, largestFile);
}

}  // namespace framework
