#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "framework/types.h"

namespace framework {

// Reads a regular text file line by line. LF, CRLF and CR each end a line; a line end at
// the very end of the file starts no further line, and a UTF-8 byte-order mark is skipped.
// Text that is not valid UTF-8 is read as Latin-1.
class TextInputStream {
 public:
  // Opens the file without ever waiting on it. Throws NotAFileException for a folder, a
  // named pipe, a device or a socket, and IOException with the system's reason when the
  // file cannot be opened.
  explicit TextInputStream(const String& path);
  ~TextInputStream();
  TextInputStream(const TextInputStream&) = delete;
  TextInputStream& operator=(const TextInputStream&) = delete;

  // The next line without its line end. Throws IOException when the file cannot be read,
  // and LineTooLongException, before reading on, when the line holds more than
  // `maximumBytes` bytes.
  String ReadLine(std::size_t maximumBytes = std::numeric_limits<std::size_t>::max());
  // True once the last line has been read. (Not named EOF: that name is a C library macro.)
  bool Eof() const;
  void Close();

 private:
  // The next byte, or -1 at the end of the file.
  int Next();
  int Peek();
  // Refills the buffer; false at the end of the file.
  bool Fill();

  String path_;
  int descriptor_ = -1;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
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
