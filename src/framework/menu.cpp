/*
 * Keeps a tree of MenuItem objects and makes each item's QAction on first use, keeping it in step
 * with the item's caption, shortcut, visibility and enabled state. Every item that has made an
 * action is listed in a static registry. At QApplication teardown, a post routine deletes all
 * those actions and nulls them. An item destroyed earlier removes itself from the list and deletes
 * its own action. Subclasses pick the Qt menu role through SetUpAction, which runs once when the
 * action is made.
 */
#include "framework/menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QStringList>

#include <utility>
#include <vector>

#include "framework/application.h"
#include "framework/exceptions.h"
#include "framework/qt_convert.h"
#include "framework/unhandled_exception.h"
#include "framework/window.h"

namespace framework {
namespace {

// The items that have made their action.
std::vector<MenuItem*>& ItemsWithActions() {
  // Being a function-local static, the list exists from its first use on.
  static std::vector<MenuItem*> items;
  return items;
}

}  // namespace

MenuItem::MenuItem() = default;

MenuItem::~MenuItem() {
  // An item whose action was never made, or was already released, is not in the list.
  if (action_ == nullptr) return;
  std::erase(ItemsWithActions(), this);
  delete action_;
}

void MenuItem::ReleaseActions() {
  // The list is emptied before the deletes. Item destructors that run later find a null action_
  // and do nothing.
  for (MenuItem* item : std::exchange(ItemsWithActions(), {})) {
    delete item->action_;
    item->action_ = nullptr;
  }
}

// Each setter stores the value and then calls UpdateAction, which does nothing until QtAction has
// made the action. QtAction copies the stored state when it makes it.
void MenuItem::SetValue(const String& caption) {
  value_ = caption;
  UpdateAction();
}

void MenuItem::SetShortcut(const String& shortcut) {
  shortcut_ = shortcut;
  UpdateAction();
}

void MenuItem::SetVisible(bool visible) {
  visible_ = visible;
  UpdateAction();
}

void MenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  UpdateAction();
}

void MenuItem::AddMenu(std::unique_ptr<MenuItem> item) {
  if (!item) throw NilObjectException("There is no menu item to add to " + name_ + ".");
  children_.push_back(std::move(item));
}

MenuItem& MenuItem::Item(Integer index) const {
  if (index < 0 || index >= Count()) {
    throw OutOfBoundsException("Menu " + name_ + " has no item " + std::to_string(index) + ".");
  }
  return *children_[static_cast<std::size_t>(index)];
}

MenuItem* MenuItem::Child(const String& name) const {
  for (const auto& child : children_) {
    if (child->Name() == name) return child.get();
  }
  return nullptr;
}

// The search is depth first: a child is tested before its own descendants, and the first match
// wins.
MenuItem* MenuItem::Lookup(const String& name) const {
  for (const auto& child : children_) {
    if (child->Name() == name) return child.get();
    if (MenuItem* found = child->Lookup(name)) return found;
  }
  return nullptr;
}

QAction* MenuItem::QtAction() {
  if (action_ == nullptr) {
    action_ = new QAction();
    // NoRole replaces Qt's default text heuristic, so the platform moves only the items whose
    // subclass sets a role in SetUpAction.
    action_->setMenuRole(QAction::NoRole);
    SetUpAction(*action_);
    // The handler runs inside RunEventHandler. ChooseMenuItem then decides between the front
    // window's handler and the item's Action.
    QObject::connect(action_, &QAction::triggered, [this] { RunEventHandler([this] { ChooseMenuItem(*this); }); });
    UpdateAction();
    // This initialiser runs once per process, so the post routine is registered once however many
    // actions are made.
    static const bool cleanupRegistered = [] {
      qAddPostRoutine(&ReleaseActions);
      return true;
    }();
    (void)cleanupRegistered;
    ItemsWithActions().push_back(this);
  }
  return action_;
}

void MenuItem::SetUpAction(QAction&) const {}

void MenuItem::UpdateAction() {
  if (action_ == nullptr) return;
  // The caption "-" only marks a separator: the separator shows its line and no text.
  const bool separator = value_ == "-";
  action_->setSeparator(separator);
  action_->setText(separator ? QString() : MenuText(value_));
  action_->setShortcut(ShortcutKeys(shortcut_));
  action_->setVisible(visible_);
  action_->setEnabled(enabled_);
}

void QuitMenuItem::Action() { Quit(0); }

void QuitMenuItem::SetUpAction(QAction& action) const { action.setMenuRole(QAction::QuitRole); }

void AppleMenuItem::SetUpAction(QAction& action) const { action.setMenuRole(QAction::ApplicationSpecificRole); }

QKeySequence ShortcutKeys(const String& shortcut) {
  QStringList keys;
  // Empty pieces from a doubled or trailing '+' are dropped. "Cmd+Shift+Z" becomes the pieces Cmd,
  // Shift and Z, which join as "Ctrl+Shift+Z".
  for (const QString& part : ToQt(shortcut).split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
    const QString key = part.trimmed();
    if (key.compare(QLatin1String("Cmd"), Qt::CaseInsensitive) == 0 ||
        key.compare(QLatin1String("Command"), Qt::CaseInsensitive) == 0) {
      keys << QStringLiteral("Ctrl");
    } else if (key.compare(QLatin1String("Option"), Qt::CaseInsensitive) == 0 ||
               key.compare(QLatin1String("Opt"), Qt::CaseInsensitive) == 0) {
      keys << QStringLiteral("Alt");
    } else {
      keys << key;
    }
  }
  const QKeySequence sequence = QKeySequence::fromString(keys.join(QLatin1Char('+')), QKeySequence::PortableText);
  // An unreadable text gives no shortcut rather than a half-read one.
  return sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown ? sequence : QKeySequence();
}

}  // namespace framework
