#include "framework/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "framework/exceptions.h"
#include "framework/text.h"
#include "framework/utf8.h"

namespace framework {
namespace {

String SystemReason() { return std::strerror(errno); }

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

TextInputStream::TextInputStream(const String& path) : path_(path), buffer_(65536) {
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
    static const char kByteOrderMark[] = "\xEF\xBB\xBF";
    if (Fill() && filled_ >= 3 && std::memcmp(buffer_.data(), kByteOrderMark, 3) == 0) position_ = 3;
  } catch (const IOException&) {
    // The destructor does not run for a constructor that throws.
    Close();
    throw;
  }
}

TextInputStream::~TextInputStream() { Close(); }

bool TextInputStream::Fill() {
  ssize_t got = 0;
  do {
    got = ::read(descriptor_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw IOException(SystemReason());
  position_ = 0;
  filled_ = static_cast<std::size_t>(got);
  return got > 0;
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
    const auto lineEnd = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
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

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile() const {
  return std::make_unique<TextInputStream>(path_);
}

}  // namespace framework
