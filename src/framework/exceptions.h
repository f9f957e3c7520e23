#pragma once

#include <exception>

#include "framework/types.h"

namespace framework {

// Base of the framework's exceptions. An exception that leaves an event handler
// is shown in the unhandled-exception report under its ClassName and Message.
class RuntimeException : public std::exception {
 public:
  explicit RuntimeException(String message = {}) : message_(std::move(message)) {}
  virtual String ClassName() const { return "RuntimeException"; }
  const String& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  String message_;
};

#define FRAMEWORK_EXCEPTION(Name)                                 \
  class Name : public RuntimeException {                          \
   public:                                                        \
    using RuntimeException::RuntimeException;                     \
    String ClassName() const override { return #Name; }           \
  }

// An array index outside the array's bounds.
FRAMEWORK_EXCEPTION(OutOfBoundsException);
// A missing object: no window, control, menu item or application object where one is needed.
FRAMEWORK_EXCEPTION(NilObjectException);
// A file that cannot be opened or read.
FRAMEWORK_EXCEPTION(IOException);
// An object converted to a class it does not belong to, or a handler whose signature
// does not match its event.
FRAMEWORK_EXCEPTION(TypeMismatchException);
// Stored data (a layout record) that cannot be read.
FRAMEWORK_EXCEPTION(UnsupportedFormatException);

#undef FRAMEWORK_EXCEPTION

// A path that names something other than a regular file (a folder, a named pipe, a device,
// a socket), which is never read as a text file. The message says what it is: "a folder".
class NotAFileException : public IOException {
 public:
  using IOException::IOException;
  String ClassName() const override { return "NotAFileException"; }
};

// A file that is not text: its first line holds a NUL character, as the files that
// spreadsheets, word processors and other programs keep in their own form do.
class NotTextException : public IOException {
 public:
  using IOException::IOException;
  String ClassName() const override { return "NotTextException"; }
};

// A file larger than the reader was told to accept; the message gives the limit in bytes.
class FileTooLargeException : public IOException {
 public:
  using IOException::IOException;
  String ClassName() const override { return "FileTooLargeException"; }
};

// A line longer than the reader was told to accept; the message gives the limit in bytes.
class LineTooLongException : public IOException {
 public:
  using IOException::IOException;
  String ClassName() const override { return "LineTooLongException"; }
};

}  // namespace framework
