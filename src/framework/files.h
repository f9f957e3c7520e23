#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "framework/types.h"

namespace framework {

// Reads a regular text file line by line. LF, CRLF and CR each end a line; a line end at
// the very end of the file starts no further line, and a UTF-8 byte-order mark is skipped.
// A file that starts with a UTF-16 byte-order mark, little- or big-endian, is read as
// UTF-16 (what cannot be decoded becomes U+FFFD); any other text that is not valid UTF-8
// is read as Latin-1, line by line. Lines are given in UTF-8.
class TextInputStream {
 public:
  // Opens the file without ever waiting on it. Throws NotAFileException for a folder, a
  // named pipe, a device or a socket, FileTooLargeException for a file of more than
  // `largestFile` bytes, NotTextException for a file whose first line holds a NUL character,
  // and IOException with the system's reason when the file cannot be opened. The size is
  // that of the file opened, looked at before anything is read; then the whole first line
  // is read, however long, to look for a NUL. Reading never goes more than a block past
  // `largestFile` bytes: a file that grows beyond them is refused with FileTooLargeException
  // when the reading gets there.
  explicit TextInputStream(const String& path,
                           std::size_t largestFile = std::numeric_limits<std::size_t>::max());
  ~TextInputStream();
  TextInputStream(const TextInputStream&) = delete;
  TextInputStream& operator=(const TextInputStream&) = delete;

  // The next line without its line end. Throws IOException when the file cannot be read,
  // and LineTooLongException, before reading on, when the line holds more than
  // `maximumBytes` bytes: as the file holds them, or for a file read as UTF-16, as its text
  // takes them in UTF-8.
  String ReadLine(std::size_t maximumBytes = std::numeric_limits<std::size_t>::max());
  // Whether the file is read as UTF-16, after a UTF-16 byte-order mark.
  bool IsUtf16() const { return utf16_; }
  // True once the last line has been read. (Not named EOF: that name is a C library macro.)
  bool Eof() const;
  void Close();

 private:
  // Reads the first block and, after a byte-order mark, starts reading it as UTF-8 or UTF-16.
  void Start();
  // Whether the first line holds a NUL, in the file's encoding. Reads on past the first
  // block only when the line does, and then starts the file over.
  bool FirstLineHoldsNul();
  void StartOver();
  // The next byte, or -1 at the end of the file.
  int Next();
  int Peek();
  // Refills the buffer; false at the end of the file.
  bool Fill();
  // Reads up to `size` bytes of the file into `into`; the number read, 0 at the end.
  std::size_t Read(char* into, std::size_t size);
  // Starts reading the file as UTF-16 after its byte-order mark, with the bytes the buffer
  // holds after the mark as the first to decode.
  void StartUtf16(bool bigEndian);
  // Decodes the bytes that raw_ holds into the buffer as UTF-8, keeping a cut character's
  // first bytes for the next block unless `atEndOfFile`.
  void DecodeUtf16(bool atEndOfFile);

  String path_;
  std::size_t largestFile_;
  int descriptor_ = -1;
  std::size_t bytesRead_ = 0;  // from the start of the file
  // The file's bytes, or for a UTF-16 file its text decoded to UTF-8.
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool atEnd_ = false;
  // For a UTF-16 file: its byte order, and its bytes read but not yet decoded.
  bool utf16_ = false;
  bool bigEndian_ = false;
  std::vector<char> raw_;
  std::size_t rawHeld_ = 0;
};

// A file in the file system.
class FolderItem {
 public:
  explicit FolderItem(String path);

  // The file's name without its folder.
  String Name() const;
  String NativePath() const { return path_; }
  bool Exists() const;
  // Opens the file as TextInputStream does, refusing one of more than `largestFile` bytes.
  std::unique_ptr<TextInputStream> OpenAsTextFile(
      std::size_t largestFile = std::numeric_limits<std::size_t>::max()) const;

 private:
  String path_;
};

}  // namespace framework
