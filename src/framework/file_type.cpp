/*
 * Keeps a process-wide list of FileType pointers. A type adds itself when converted to its name,
 * and it is removed whenever a setter runs or it is destroyed. Lookup by name is a linear search,
 * and registration refuses a name already present.
 */
#include "framework/file_type.h"

#include <algorithm>
#include <vector>

#include "framework/exceptions.h"

namespace framework {
namespace {

// Never destroyed: a file type held by a static is unregistered at the very end.
std::vector<const FileType*>& Registry() {
  static auto* registry = new std::vector<const FileType*>;
  return *registry;
}

}  // namespace

FileType::~FileType() { Unregister(); }

void FileType::SetName(const String& value) {
  // Renaming to a name another type holds is not refused here; the clash appears only at the next
  // conversion.
  Unregister();
  name_ = value;
}

void FileType::SetExtensions(const String& value) {
  Unregister();
  extensions_ = value;
}

void FileType::SetMacType(const String& value) {
  Unregister();
  macType_ = value;
}

void FileType::SetMacCreator(const String& value) {
  Unregister();
  macCreator_ = value;
}

void FileType::SetMimeType(const String& value) {
  Unregister();
  mimeType_ = value;
}

void FileType::SetImported(bool value) {
  Unregister();
  imported_ = value;
}

void FileType::SetConformsTo(const String& value) {
  Unregister();
  conformsTo_ = value;
}

void FileType::SetUTI(const String& value) {
  Unregister();
  uti_ = value;
}

String FileType::Operator_Convert() {
  // Returning early for a registered type keeps a second conversion from adding a duplicate entry
  // or clashing with itself.
  if (IsRegistered()) return name_;
  if (RegisteredFileType(name_) != nullptr) {
    throw RuntimeException("Another file type is registered as \"" + name_ + "\" already.");
  }
  Registry().push_back(this);
  return name_;
}

bool FileType::IsRegistered() const {
  const std::vector<const FileType*>& registry = Registry();
  return std::find(registry.begin(), registry.end(), this) != registry.end();
}

// Removes every occurrence, and does nothing for a type that is not registered.
void FileType::Unregister() { std::erase(Registry(), this); }

const FileType* RegisteredFileType(const String& name) {
  const std::vector<const FileType*>& registry = Registry();
  const auto found =
      std::find_if(registry.begin(), registry.end(), [&](const FileType* type) { return type->Name() == name; });
  return found == registry.end() ? nullptr : *found;
}

}  // namespace framework
