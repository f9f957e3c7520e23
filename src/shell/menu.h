#pragma once

#include <memory>
#include <optional>

#include "framework/menu.h"
#include "framework/types.h"

// The application's one menu bar, in this order: an untitled menu without items; File
// ("Print", "Quit"); Edit ("Undo", a separator, "Cut", "Copy", "Paste"); Window
// ("Control", "Description", "About Verimond"); an untitled menu without items. File,
// Edit and Window each end with untitled items, and Edit's "Clear" is untitled too.
// Only "Quit" is enabled automatically; the windows enable and disable "Print", "Control",
// "Description" and "About Verimond" themselves, and no other item.
class Menu : public framework::MenuBar {
 public:
  // Builds the whole bar: Untitled0 to Untitled4, in order.
  Menu();

  // Each appends one top-level menu with its items.
  void Untitled0();
  void Untitled1();
  void Untitled2();
  void Untitled3();
  void Untitled4();

 private:
  void AddTopLevelMenu(const framework::String& name, const framework::String& caption);
  // Sets up `item` and appends it to the top-level menu named `menuName`. The
  // separator's shortcut is left alone (no shortcut given).
  void AddItem(const framework::String& menuName, std::unique_ptr<framework::MenuItem> item,
               const framework::String& name, bool autoEnabled, const framework::String& caption,
               const std::optional<framework::String>& shortcut);
};

// The menu bar, built on the first call; every call returns the same one.
std::shared_ptr<class Menu> Menu();

// The live items of the application's installed menu bar, looked up by name at every
// call (nullptr when the bar has no such item). Throws NilObjectException when there is
// no application object or it has no menu bar.
framework::MenuItem* AboutMenuItem();
framework::MenuItem* DescriptionMenuItem();
framework::MenuItem* ControlMenuItem();
framework::MenuItem* FilePrint();

// Sets the enabled state of an item that one of the accessors above found. A missing item
// raises NilObjectException, which ends the calling event handler.
void SetItemEnabled(framework::MenuItem* item, bool enabled);
