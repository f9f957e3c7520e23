/*
 * Builds the application's menu bar and finds its live items by name. The Menu constructor runs
 * the five Untitled builders; each first appends a top-level menu through AddTopLevelMenu and then
 * its items through AddItem. AddItem looks that menu up by name, so a menu has to be added before
 * its items. The Menu() accessor keeps one shared bar for the run. The item accessors reach the
 * bar installed on the App through FindInMenuBar, not the Menu() instance itself.
 */
#include "shell/menu.h"

#include "framework/exceptions.h"
#include "shell/app.h"

using framework::MenuItem;
using framework::String;

namespace {

// Throws when there is no App or it has no bar; a missing item is not an error here and comes back
// as nullptr from Lookup.
MenuItem* FindInMenuBar(const String& name) {
  class App* app = App();
  if (app == nullptr || !app->MenuBar()) throw framework::NilObjectException("There is no menu bar to find \"" + name + "\" in.");
  return app->MenuBar()->Lookup(name);
}

}  // namespace

// The order of these calls is the left-to-right order of the top-level menus on the bar.
Menu::Menu() {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
}

void Menu::Untitled0() { AddTopLevelMenu("UntitledMenu3", ""); }

void Menu::Untitled1() {
  AddTopLevelMenu("UntitledMenu2", "File");
  AddItem("UntitledMenu2", std::make_unique<MenuItem>(), "FilePrint", false, "Print", "");
  AddItem("UntitledMenu2", std::make_unique<framework::QuitMenuItem>(), "FileQuit", true, "Quit", "Cmd+Q");
  AddItem("UntitledMenu2", std::make_unique<MenuItem>(), "UntitledMenu8", false, "", "");
}

void Menu::Untitled2() {
  AddTopLevelMenu("UntitledMenu0", "Edit");
  AddItem("UntitledMenu0", std::make_unique<MenuItem>(), "EditUndo", false, "Undo", "Cmd+Z");
  AddItem("UntitledMenu0", std::make_unique<MenuItem>(), "UntitledMenu1", false, "-", std::nullopt);
  AddItem("UntitledMenu0", std::make_unique<MenuItem>(), "EditCut", false, "Cut", "Cmd+X");
  AddItem("UntitledMenu0", std::make_unique<MenuItem>(), "EditCopy", false, "Copy", "Cmd+C");
  AddItem("UntitledMenu0", std::make_unique<MenuItem>(), "EditPaste", false, "Paste", "Cmd+V");
  AddItem("UntitledMenu0", std::make_unique<MenuItem>(), "EditClear", false, "", "");
  AddItem("UntitledMenu0", std::make_unique<MenuItem>(), "UntitledMenu7", false, "", "");
}

void Menu::Untitled3() {
  AddTopLevelMenu("WindowMenu", "Window");
  AddItem("WindowMenu", std::make_unique<MenuItem>(), "ControlMenuItem", false, "Control", "");
  AddItem("WindowMenu", std::make_unique<MenuItem>(), "DescriptionMenuItem", false, "Description", "");
  AddItem("WindowMenu", std::make_unique<MenuItem>(), "AboutMenuItem", false, "About Verimond", "");
  AddItem("WindowMenu", std::make_unique<MenuItem>(), "UntitledMenu6", false, "", "");
  AddItem("WindowMenu", std::make_unique<framework::AppleMenuItem>(), "UntitledMenu5", false, "", "");
}

void Menu::Untitled4() { AddTopLevelMenu("UntitledMenu4", ""); }

// Top-level menus are never auto-enabled and get an empty shortcut; an empty caption still gives a
// visible menu, as for UntitledMenu3 and UntitledMenu4.
void Menu::AddTopLevelMenu(const String& name, const String& caption) {
  auto menu = std::make_unique<MenuItem>();
  menu->SetName(name);
  menu->SetAutoEnabled(false);
  menu->SetValue(caption);
  menu->SetVisible(true);
  menu->SetShortcut("");
  AddMenu(std::move(menu));
}

void Menu::AddItem(const String& menuName, std::unique_ptr<MenuItem> item, const String& name, bool autoEnabled,
                   const String& caption, const std::optional<String>& shortcut) {
  item->SetName(name);
  item->SetAutoEnabled(autoEnabled);
  item->SetValue(caption);
  item->SetVisible(true);
  // An empty string is still passed to SetShortcut; only std::nullopt skips the call.
  if (shortcut) item->SetShortcut(*shortcut);
  // The menu is found anew for every item, by name among the bar's own menus.
  MenuItem* menu = Child(menuName);
  // Calling AddItem for a menu before its AddTopLevelMenu call ends here.
  if (menu == nullptr) throw framework::NilObjectException("The menu bar has no menu \"" + menuName + "\".");
  menu->AddMenu(std::move(item));
}

// Being a function-local static, the bar is built on the first call, not during static
// initialisation.
std::shared_ptr<class Menu> Menu() {
  // Filled once; a bar whose building failed is not kept.
  static std::shared_ptr<class Menu> implicitInstance;
  if (!implicitInstance) implicitInstance = std::make_shared<class Menu>();
  return implicitInstance;
}

// These names must match the ones given to AddItem in Untitled1 and Untitled3, or Lookup finds
// nothing and the accessor returns nullptr.
MenuItem* AboutMenuItem() { return FindInMenuBar("AboutMenuItem"); }
MenuItem* DescriptionMenuItem() { return FindInMenuBar("DescriptionMenuItem"); }
MenuItem* ControlMenuItem() { return FindInMenuBar("ControlMenuItem"); }
MenuItem* FilePrint() { return FindInMenuBar("FilePrint"); }

// Taking the accessors' result directly, this turns a missing item into an exception before
// SetEnabled is reached.
void SetItemEnabled(framework::MenuItem* item, bool enabled) {
  if (item == nullptr) throw framework::NilObjectException("The menu bar has no such item.");
  item->SetEnabled(enabled);
}
