#include "shell/file_types.h"

#include <memory>

namespace FileTypes {
namespace {

std::unique_ptr<framework::FileType> pText;

}  // namespace

void InitializeData() { pText.reset(); }

void Initialize() {
  pText = std::make_unique<framework::FileType>();
  pText->SetName("text");
  pText->SetExtensions("");
  pText->SetMacType("TEXT");
  pText->SetMacCreator("R*ch");
  pText->SetMimeType("");
  pText->SetImported(true);
  pText->SetConformsTo("");
  // Converting the type to its name registers it, once all of its fields are set.
  pText->Operator_Convert();
}

framework::FileType* Text() { return pText.get(); }

}  // namespace FileTypes
