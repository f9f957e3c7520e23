#pragma once

#include "framework/types.h"

namespace framework {

// A kind of document that the application opens. The open dialog finds a type by the
// Name under which it is registered. Changing a field withdraws the type's registration,
// so that the registry never holds a type whose fields changed after it was registered;
// a type is registered by converting it to its name.
class FileType {
 public:
  FileType() = default;
  ~FileType();
  FileType(const FileType&) = delete;
  FileType& operator=(const FileType&) = delete;

  const String& Name() const { return name_; }
  const String& Extensions() const { return extensions_; }
  const String& MacType() const { return macType_; }
  const String& MacCreator() const { return macCreator_; }
  const String& MimeType() const { return mimeType_; }
  bool Imported() const { return imported_; }
  const String& ConformsTo() const { return conformsTo_; }
  const String& UTI() const { return uti_; }

  void SetName(const String& value);
  void SetExtensions(const String& value);
  void SetMacType(const String& value);
  void SetMacCreator(const String& value);
  void SetMimeType(const String& value);
  void SetImported(bool value);
  void SetConformsTo(const String& value);
  void SetUTI(const String& value);

  // Registers the type, if it is not registered yet, and returns its Name. Throws
  // RuntimeException when another type is registered under the same name: the open
  // dialog could not tell which one it is to show.
  String Operator_Convert();
  bool IsRegistered() const;

 private:
  void Unregister();

  String name_;
  String extensions_;
  String macType_;
  String macCreator_;
  String mimeType_;
  bool imported_ = false;
  String conformsTo_;
  String uti_;
};

// The registered file type of that name, or none.
const FileType* RegisteredFileType(const String& name);

}  // namespace framework
