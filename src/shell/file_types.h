#pragma once

#include "framework/file_type.h"

// The kinds of document that the program opens: one, the plain-text data file named
// "text", which the data loader's open dialog asks for by that name.
namespace FileTypes {

// The module's data initialiser: no file type yet.
void InitializeData();

// Creates the file type "text" and registers it. Start-up calls it once.
void Initialize();

// The file type "text", or nullptr before Initialize.
framework::FileType* Text();

}  // namespace FileTypes
