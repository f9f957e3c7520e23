#pragma once

#include <cstdio>
#include <memory>

#include "framework/types.h"

namespace framework {

// Reads a text file line by line. LF, CRLF and CR each end a line; a line end at the very
// end of the file starts no further line, and a UTF-8 byte-order mark is skipped. Text that
// is not valid UTF-8 is read as Latin-1.
class TextInputStream {
 public:
  // Opens the file; throws IOException with the system's reason when it cannot.
  explicit TextInputStream(const String& path);
  ~TextInputStream();
  TextInputStream(const TextInputStream&) = delete;
  TextInputStream& operator=(const TextInputStream&) = delete;

  // The next line without its line end; throws IOException when the file cannot be read.
  String ReadLine();
  // True once the last line has been read. (Not named EOF: that name is a C library macro.)
  bool Eof() const;
  void Close();

 private:
  int Peek();
  int Next();

  String path_;
  std::FILE* file_ = nullptr;
  bool atEnd_ = false;
};

// A file in the file system.
class FolderItem {
 public:
  explicit FolderItem(String path);

  // The file's name without its folder.
  String Name() const;
  String NativePath() const { return path_; }
  bool Exists() const;
  std::unique_ptr<TextInputStream> OpenAsTextFile() const;

 private:
  String path_;
};

}  // namespace framework
