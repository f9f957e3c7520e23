#include "framework/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "framework/exceptions.h"
#include "framework/text.h"

namespace framework {
namespace {

String SystemReason() { return std::strerror(errno); }

// Whether `line` is well-formed UTF-8.
bool IsUtf8(const String& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    const int extra = c < 0x80 ? 0 : c >= 0xC2 && c < 0xE0 ? 1 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xF0 && c < 0xF5 ? 3 : -1;
    if (extra < 0) return false;
    for (int k = 0; k < extra; ++k) {
      if (++i >= line.size() || (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) return false;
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
  if (std::ferror(file_)) throw IOException(SystemReason());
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
