/*
 * Checks a registry of FileType objects keyed by name, which a type joins only when
 * Operator_Convert is called; that call also returns the name. Changing any field shown here, the
 * name included, withdraws the entry until the next conversion. A second type under a name already
 * taken is refused with RuntimeException, and a destroyed type leaves the registry.
 */
#include "framework/file_type.h"

#include <memory>

#include <gtest/gtest.h>

#include "framework/exceptions.h"

namespace {

using framework::FileType;
using framework::RegisteredFileType;

TEST(FileType, IsFoundByNameOnlyOnceConverted) {
  FileType type;
  type.SetName("text");
  type.SetMacType("TEXT");
  // Setting fields alone registers nothing. This check also relies on each earlier test's type
  // having left the shared registry when it was destroyed.
  EXPECT_EQ(RegisteredFileType("text"), nullptr);

  EXPECT_EQ(type.Operator_Convert(), "text");
  EXPECT_EQ(RegisteredFileType("text"), &type);
  EXPECT_EQ(RegisteredFileType("picture"), nullptr);
  // Converting again registers nothing new.
  EXPECT_EQ(type.Operator_Convert(), "text");
  EXPECT_EQ(RegisteredFileType("text"), &type);
}

TEST(FileType, ChangingAFieldWithdrawsTheRegistration) {
  FileType type;
  type.SetName("text");
  type.Operator_Convert();

  // A setter other than SetName also withdraws the entry, so a lookup does not return a type
  // changed since its last conversion.
  type.SetMacCreator("R*ch");
  EXPECT_FALSE(type.IsRegistered());
  EXPECT_EQ(RegisteredFileType("text"), nullptr);

  type.Operator_Convert();
  ASSERT_EQ(RegisteredFileType("text"), &type);
  EXPECT_EQ(RegisteredFileType("text")->MacCreator(), "R*ch");
}

TEST(FileType, RenamingMovesTheTypeToItsNewName) {
  FileType type;
  type.SetName("text");
  type.Operator_Convert();
  type.SetName("data");
  type.Operator_Convert();
  EXPECT_EQ(RegisteredFileType("text"), nullptr);
  EXPECT_EQ(RegisteredFileType("data"), &type);
}

TEST(FileType, SecondTypeOfTheSameNameIsRefused) {
  FileType first;
  first.SetName("text");
  first.Operator_Convert();
  FileType second;
  second.SetName("text");
  EXPECT_THROW(second.Operator_Convert(), framework::RuntimeException);
  EXPECT_EQ(RegisteredFileType("text"), &first);
}

TEST(FileType, ADestroyedTypeLeavesTheRegistry) {
  auto type = std::make_unique<FileType>();
  type->SetName("text");
  type->Operator_Convert();
  type.reset();
  EXPECT_EQ(RegisteredFileType("text"), nullptr);
}

}  // namespace
