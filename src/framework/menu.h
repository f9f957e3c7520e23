#pragma once

#include <memory>
#include <vector>

#include "framework/types.h"

class QAction;
class QKeySequence;

namespace framework {

// One entry of a menu bar: a menu, or an item of a menu. Entries are found by Name;
// Value is the caption that the user sees. The caption "-" makes a separator, a line
// without text, and an entry without a caption is not shown.
//
// Every window shows the application's menu bar as a Qt menu bar over the same shared
// QActions, so an item's enabled state shows in every window at once. Choosing an item
// runs the menu handler that the front window bound to the item's name; when there is
// none, or it returns false, the item's own Action runs.
class MenuItem {
 public:
  MenuItem();
  virtual ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const String& Name() const { return name_; }
  void SetName(const String& name) { name_ = name; }
  // The caption.
  const String& Value() const { return value_; }
  void SetValue(const String& caption);
  // The key combination, written like "Cmd+Q"; Cmd is the platform's command key.
  const String& Shortcut() const { return shortcut_; }
  void SetShortcut(const String& shortcut);
  // An automatically enabled item is enabled whenever the menus are brought up to date;
  // the others are disabled then, for the front window's EnableMenuItems to enable.
  bool AutoEnabled() const { return autoEnabled_; }
  void SetAutoEnabled(bool autoEnabled) { autoEnabled_ = autoEnabled; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Appends `item` as the last child.
  void AddMenu(std::unique_ptr<MenuItem> item);
  Integer Count() const { return static_cast<Integer>(children_.size()); }
  // The child at `index` (from 0); throws OutOfBoundsException outside 0..Count()-1.
  MenuItem& Item(Integer index) const;
  // The direct child named `name`, or nullptr.
  MenuItem* Child(const String& name) const;
  // The entry named `name` at any depth below this one, or nullptr.
  MenuItem* Lookup(const String& name) const;

  // What choosing the item does when no window handles it: nothing for a plain item.
  virtual void Action() {}

  // The action that shows this entry in every window's Qt menu bar, made on first use.
  QAction* QtAction();

 protected:
  // How the platform files the item away (Qt's menu role), set on the action once made.
  virtual void SetUpAction(QAction& action) const;

 private:
  void UpdateAction();
  // Deletes the actions of all items: Qt objects must go before the QApplication does.
  static void ReleaseActions();

  String name_;
  String value_;
  String shortcut_;
  bool autoEnabled_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  std::vector<std::unique_ptr<MenuItem>> children_;
  QAction* action_ = nullptr;
};

// A menu bar: its children are the top-level menus.
class MenuBar : public MenuItem {};

// The item that quits the application when chosen (and no window handles it).
class QuitMenuItem : public MenuItem {
 public:
  void Action() override;

 protected:
  void SetUpAction(QAction& action) const override;
};

// An item that the platform may place in its application menu (the Apple menu on macOS).
class AppleMenuItem : public MenuItem {
 protected:
  void SetUpAction(QAction& action) const override;
};

// The key sequence of a shortcut text such as "Cmd+Q" or "Cmd+Shift+Z" in Qt's terms:
// Cmd becomes Ctrl, which Qt shows and reads as the command key on macOS; Option becomes
// Alt. An empty or unreadable text gives an empty sequence.
QKeySequence ShortcutKeys(const String& shortcut);

}  // namespace framework
