#include "framework/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "framework/exceptions.h"
#include "framework/text.h"

namespace framework {
namespace {

String SystemReason() { return std::strerror(errno); }

// Whether `line` is well-formed UTF-8: no stray continuation byte, no overlong form,
// no surrogate and nothing beyond U+10FFFF.
bool IsUtf8(const String& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x80) continue;
    // The number of continuation bytes, and the range the first of them must lie in.
    int extra = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    for (int k = 0; k < extra; ++k) {
      if (++i >= line.size()) return false;
      const auto next = static_cast<unsigned char>(line[i]);
      if (next < (k == 0 ? low : 0x80) || next > (k == 0 ? high : 0xBF)) return false;
    }
  }
  return true;
}

String Latin1ToUtf8(const String& line) {
  String out;
  for (char c : line) out += Chr(static_cast<unsigned char>(c));
  return out;
}

}  // namespace

TextInputStream::TextInputStream(const String& path) : path_(path), file_(std::fopen(path.c_str(), "rb")) {
  if (file_ == nullptr) throw IOException(SystemReason());
  static const char kByteOrderMark[] = "\xEF\xBB\xBF";
  char head[3] = {};
  const std::size_t got = std::fread(head, 1, 3, file_);
  // A directory opens but cannot be read; the destructor does not run for a constructor
  // that throws, so the file is closed here.
  if (std::ferror(file_)) {
    const String reason = SystemReason();
    Close();
    throw IOException(reason);
  }
  if (got != 3 || std::memcmp(head, kByteOrderMark, 3) != 0) std::rewind(file_);
}

TextInputStream::~TextInputStream() { Close(); }

int TextInputStream::Next() {
  const int c = getc_unlocked(file_);
  if (c == EOF && std::ferror(file_)) throw IOException(SystemReason());
  return c;
}

int TextInputStream::Peek() {
  const int c = Next();
  if (c != EOF) ungetc(c, file_);
  return c;
}

String TextInputStream::ReadLine() {
  if (file_ == nullptr) throw IOException("The file " + path_ + " is closed.");
  String line;
  for (int c = Next();; c = Next()) {
    if (c == EOF) {
      atEnd_ = true;
      break;
    }
    if (c == '\n' || c == '\r') {
      if (c == '\r' && Peek() == '\n') Next();
      atEnd_ = Peek() == EOF;
      break;
    }
    line += static_cast<char>(c);
  }
  return IsUtf8(line) ? line : Latin1ToUtf8(line);
}

bool TextInputStream::Eof() const { return atEnd_; }

void TextInputStream::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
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
