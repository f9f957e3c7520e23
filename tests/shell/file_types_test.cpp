/*
 * Tests the plain-text file type's life cycle: InitializeData leaves no type, Initialize registers
 * one under "text" that FileTypes::Text returns, and a later InitializeData unregisters it.
 */
#include "shell/file_types.h"

#include <gtest/gtest.h>

namespace {

TEST(FileTypes, NoTypeBeforeInitialize) {
  // Resets first, so the result does not hang on the order the tests run in.
  FileTypes::InitializeData();
  EXPECT_EQ(FileTypes::Text(), nullptr);
  EXPECT_EQ(framework::RegisteredFileType("text"), nullptr);
}

TEST(FileTypes, InitializeRegistersThePlainTextType) {
  FileTypes::InitializeData();
  FileTypes::Initialize();
  const framework::FileType* text = framework::RegisteredFileType("text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text, FileTypes::Text());
  EXPECT_EQ(text->Name(), "text");
  EXPECT_EQ(text->Extensions(), "");
  EXPECT_EQ(text->MacType(), "TEXT");
  EXPECT_EQ(text->MacCreator(), "R*ch");
  EXPECT_EQ(text->MimeType(), "");
  EXPECT_TRUE(text->Imported());
  EXPECT_EQ(text->ConformsTo(), "");
  EXPECT_EQ(text->UTI(), "");
  FileTypes::InitializeData();
  EXPECT_EQ(framework::RegisteredFileType("text"), nullptr);
}

}  // namespace
