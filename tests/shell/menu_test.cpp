/*
 * Checks the bar that Menu builds against kBar, its five top-level menus and their items, and that
 * every call gives the one shared bar. The item accessors are tested in three cases. With an App
 * registered that holds the bar, they return the bar's own items. Without an App, or with an App
 * that has no bar, they throw NilObjectException.
 */
#include "shell/menu.h"

#include <gtest/gtest.h>

#include "framework/application.h"
#include "framework/exceptions.h"
#include "shell/app.h"

namespace {

using framework::MenuItem;

// The item classes that KindOf tells apart.
enum class Kind { Plain, Quit, Apple };

// One expected item: its Name, its class, its Value (the caption), its Shortcut text and whether
// it is auto-enabled.
struct Entry {
  const char* name;
  Kind kind;
  const char* caption;
  const char* shortcut;
  bool autoEnabled;
};

// One expected top-level menu with its items in order; an empty list stands for a menu with no
// items.
struct TopLevelMenu {
  const char* name;
  const char* caption;
  std::vector<Entry> items;
};

// The whole bar, in order.
const std::vector<TopLevelMenu> kBar = {
    {"UntitledMenu3", "", {}},
    {"UntitledMenu2",
     "File",
     {{"FilePrint", Kind::Plain, "Print", "", false},
      {"FileQuit", Kind::Quit, "Quit", "Cmd+Q", true},
      {"UntitledMenu8", Kind::Plain, "", "", false}}},
    {"UntitledMenu0",
     "Edit",
     {{"EditUndo", Kind::Plain, "Undo", "Cmd+Z", false},
      {"UntitledMenu1", Kind::Plain, "-", "", false},
      {"EditCut", Kind::Plain, "Cut", "Cmd+X", false},
      {"EditCopy", Kind::Plain, "Copy", "Cmd+C", false},
      {"EditPaste", Kind::Plain, "Paste", "Cmd+V", false},
      {"EditClear", Kind::Plain, "", "", false},
      {"UntitledMenu7", Kind::Plain, "", "", false}}},
    {"WindowMenu",
     "Window",
     {{"ControlMenuItem", Kind::Plain, "Control", "", false},
      {"DescriptionMenuItem", Kind::Plain, "Description", "", false},
      {"AboutMenuItem", Kind::Plain, "About Verimond", "", false},
      {"UntitledMenu6", Kind::Plain, "", "", false},
      {"UntitledMenu5", Kind::Apple, "", "", false}}},
    {"UntitledMenu4", "", {}},
};

// A QuitMenuItem counts as Quit and an AppleMenuItem as Apple; an item that neither cast matches
// counts as Plain.
Kind KindOf(MenuItem& item) {
  if (dynamic_cast<framework::QuitMenuItem*>(&item) != nullptr) return Kind::Quit;
  if (dynamic_cast<framework::AppleMenuItem*>(&item) != nullptr) return Kind::Apple;
  return Kind::Plain;
}

// No top-level menu has a shortcut, is auto-enabled or is of a special class, and no item has a
// submenu of its own.
TEST(Menu, HoldsExactlyTheProgramsBar) {
  std::shared_ptr<class Menu> bar = Menu();
  // The counts are ASSERTs so that Item is never asked for an index the bar lacks.
  ASSERT_EQ(bar->Count(), static_cast<framework::Integer>(kBar.size()));
  for (std::size_t m = 0; m < kBar.size(); ++m) {
    MenuItem& menu = bar->Item(static_cast<framework::Integer>(m));
    SCOPED_TRACE(kBar[m].name);
    EXPECT_EQ(menu.Name(), kBar[m].name);
    EXPECT_EQ(menu.Value(), kBar[m].caption);
    EXPECT_EQ(menu.Shortcut(), "");
    EXPECT_FALSE(menu.AutoEnabled());
    EXPECT_TRUE(menu.Visible());
    EXPECT_EQ(KindOf(menu), Kind::Plain);
    ASSERT_EQ(menu.Count(), static_cast<framework::Integer>(kBar[m].items.size()));
    for (std::size_t i = 0; i < kBar[m].items.size(); ++i) {
      const Entry& expected = kBar[m].items[i];
      MenuItem& item = menu.Item(static_cast<framework::Integer>(i));
      SCOPED_TRACE(expected.name);
      EXPECT_EQ(item.Name(), expected.name);
      EXPECT_EQ(KindOf(item), expected.kind);
      EXPECT_EQ(item.Value(), expected.caption);
      EXPECT_EQ(item.Shortcut(), expected.shortcut);
      EXPECT_EQ(item.AutoEnabled(), expected.autoEnabled);
      EXPECT_TRUE(item.Visible());
      EXPECT_EQ(item.Count(), 0);
    }
  }
}

// Both calls must give the same shared pointer, so a change made through one holder reaches every
// other.
TEST(Menu, IsBuiltOnceAndTheSameBarEveryCall) {
  std::shared_ptr<class Menu> first = Menu();
  EXPECT_EQ(Menu(), first);
  EXPECT_EQ(first->Count(), 5);
}

// The item accessors search the menu bar installed on the registered App.
class InstalledMenuBar : public testing::Test {
 protected:
  // Registers an App that holds the shared bar; the destructor registers nullptr, so the next test
  // starts with no application object.
  InstalledMenuBar() {
    auto app = std::make_unique<class App>();
    app->SetMenuBar(Menu());
    framework::RuntimeRegisterAppObject(std::move(app));
  }
  ~InstalledMenuBar() override { framework::RuntimeRegisterAppObject(nullptr); }
};

TEST_F(InstalledMenuBar, ItemAccessorsFindTheLiveItemsBelowTheTopLevel) {
  const struct {
    MenuItem* (*accessor)();
    const char* menu;
    const char* caption;
  } accessors[] = {
      {AboutMenuItem, "WindowMenu", "About Verimond"},
      {DescriptionMenuItem, "WindowMenu", "Description"},
      {ControlMenuItem, "WindowMenu", "Control"},
      {FilePrint, "UntitledMenu2", "Print"},
  };
  // Each accessor must return the very item that a lookup of its Name in the named top-level menu
  // finds, and the same item again on a second call.
  for (const auto& a : accessors) {
    MenuItem* item = a.accessor();
    ASSERT_NE(item, nullptr) << a.caption;
    EXPECT_EQ(item->Value(), a.caption);
    EXPECT_EQ(Menu()->Child(a.menu)->Lookup(item->Name()), item) << a.caption;
    EXPECT_EQ(a.accessor(), item) << a.caption;
  }
}

// The state is set through the accessor and read back by name from Menu's bar, which shows that
// both reach one object.
TEST_F(InstalledMenuBar, EnablingThroughAnAccessorChangesTheBarsItem) {
  FilePrint()->SetEnabled(false);
  EXPECT_FALSE(Menu()->Lookup("FilePrint")->Enabled());
  FilePrint()->SetEnabled(true);
  EXPECT_TRUE(Menu()->Lookup("FilePrint")->Enabled());
}

// Clears any App first, since one left registered by another test would hide the error.
TEST(MenuItemAccessors, WithoutAnApplicationObjectAreANilObjectError) {
  framework::RuntimeRegisterAppObject(nullptr);
  EXPECT_THROW(FilePrint(), framework::NilObjectException);
}

// The App has no SetMenuBar call, so the accessor finds no bar to search; with no fixture here,
// the App is unregistered by hand.
TEST(MenuItemAccessors, WithoutAMenuBarAreANilObjectError) {
  framework::RuntimeRegisterAppObject(std::make_unique<class App>());
  EXPECT_THROW(AboutMenuItem(), framework::NilObjectException);
  framework::RuntimeRegisterAppObject(nullptr);
}

}  // namespace
