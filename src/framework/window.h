#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/check_cast.h"
#include "framework/controls.h"
#include "framework/delegate.h"
#include "framework/layout_record.h"
#include "framework/types.h"

class QMainWindow;
class QWidget;

namespace framework {

class MenuItem;
class Window;

// The window events, bound by a window class to its own member functions. A window class
// names the members it implements; an event left out is not implemented by the class.
template <class W>
struct WindowEvents {
  void (W::*Layout)() = nullptr;
  void (W::*CreateControls)() = nullptr;
  void (W::*AddMenuHandlers)(Window& window) = nullptr;
  void (W::*Open)() = nullptr;
  void (W::*Close)() = nullptr;
  void (W::*Activate)() = nullptr;
  void (W::*EnableMenuItems)() = nullptr;
  bool (W::*KeyDown)(const String& key) = nullptr;
  bool (W::*MouseDown)(Integer x, Integer y) = nullptr;
};

// What the framework knows of a window class: its full name (unit and class joined by a
// point, "AboutWnd.AboutWnd") and the members that serve its events.
class WindowClass {
 public:
  template <class W>
  WindowClass(String fullName, const WindowEvents<W>& events);

  const String& FullName() const { return fullName_; }
  // Whether the class implements the event of this name ("Open", "KeyDown", ...).
  bool Implements(const String& eventName) const;

 private:
  friend class Window;

  String fullName_;
  std::function<void(Window&)> layout_, createControls_, open_, close_, activate_, enableMenuItems_;
  std::function<void(Window&, Window&)> addMenuHandlers_;
  std::function<bool(Window&, const String&)> keyDown_;
  std::function<bool(Window&, Integer, Integer)> mouseDown_;
};

// A top-level window with a menu bar, built from stored layout records. A window class
// derives from Window, hands its WindowClass to this constructor, and is reached through
// ImplicitWindow<W>(), which finds the open window of the class or builds a new one.
//
// Building raises, in this order, Layout (the class applies its own record with
// SetProperties), CreateControls (the class creates, registers and sets up its controls),
// AddMenuHandlers (the class binds menu item names to its handlers) and Open; then the
// window is shown when its record made it visible. An exception from any of them ends the
// building and passes to the caller of ImplicitWindow, and the half-built window is gone.
//
// A window is open, shown or hidden, until it is closed; a closed window is no longer
// found, raises no more events and is destroyed once control returns to the event loop.
class Window {
 public:
  static constexpr const char* kClassName = "Window";

  explicit Window(const WindowClass& windowClass);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The full class name, as its WindowClass gives it.
  const String& ClassName() const;
  bool IsEventImplemented(const String& eventName) const;

  // Shows the window and brings it to the front.
  void Show();
  // Hides the window; it stays open with all its controls.
  void Hide();
  // Closes the window: raises its Close event, hides it and forgets it.
  void Close();
  bool Visible() const;
  bool IsClosed() const { return closed_; }

  String Title() const;
  // The size of the window's content area, below its menu bar.
  Integer Width() const;
  Integer Height() const;

  // Registers `control` under `name` and places it on the window, above the controls
  // registered before it. Throws RuntimeException when the name is taken.
  void AddControl(const String& name, std::unique_ptr<Control> control);
  // The control registered under `name`, or nullptr.
  Control* ControlByName(const String& name) const;
  // The control registered under `name` as a C: NilObjectException when there is none,
  // TypeMismatchException when it is of another class.
  template <class C>
  C& ControlAs(const String& name) const {
    Control* control = ControlByName(name);
    if (control == nullptr) throw NilObjectException("The window has no control named " + name + ".");
    return RuntimeCheckCast<C>(control);
  }
  // The controls in the order they were registered.
  std::vector<Control*> Controls() const;

  // Binds the menu item named `itemName` to `handler`, which must take no arguments and
  // return a Boolean ("(  ) as Boolean"); TypeMismatchException otherwise.
  void AddMenuHandler(const String& itemName, Delegate handler);
  // Runs the handler bound to `itemName`: its result, or false when there is none.
  bool RunMenuHandler(const String& itemName);

  // Sets one property read from the window's layout record (SetProperties).
  void SetProperty(const String& key, const PropertyValue& value);

  // The Qt window and the widget that holds the controls, for the framework's controls.
  QMainWindow& QtWindow() const;
  QWidget& ContentWidget() const;

  // Builds the window (see the class comment). ImplicitWindow calls it once.
  void Constructor();

  // Event entry points for the Qt side of the window.
  void WindowActivated();
  void UserClosed();
  bool RaiseKeyDown(const String& key);
  bool RaiseMouseDown(Integer x, Integer y);
  void RaiseEnableMenuItems();
  void ContentResized(Integer width, Integer height);

 private:
  void ApplySize();
  void ApplyWindowFlags();
  void ApplyBackground();
  void BuildMenuBar();
  void SetTabOrder();

  const WindowClass& class_;
  std::unique_ptr<QMainWindow> frame_;
  QWidget* content_ = nullptr;  // owned by frame_
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<String, Delegate> menuHandlers_;
  bool closing_ = false;
  bool closed_ = false;
  bool constructed_ = false;
  bool visibleWhenBuilt_ = false;

  // Values from the window's record.
  Integer width_ = 300;
  Integer height_ = 300;
  Integer minimumWidth_ = 0;
  Integer minimumHeight_ = 0;
  Integer maximumWidth_ = 16777215;  // Qt's largest widget size
  Integer maximumHeight_ = 16777215;
  bool resizeable_ = true;
  bool hasCloseButton_ = true;
  bool hasMaximizeButton_ = true;
  bool hasMinimizeButton_ = true;
  bool fullScreen_ = false;
  bool menuBarVisible_ = true;
  bool hasBackgroundColor_ = false;
  Color backgroundColor_{255, 255, 255, 0};
  // The content size that the controls' positions refer to, for their edge locks.
  Integer laidOutWidth_ = 300;
  Integer laidOutHeight_ = 300;
};

// The open window (shown or hidden) whose class has this full name, or nullptr.
Window* GetImplicitWindow(const String& fullClassName);

// The implicit instance of the window class W: the open window of the class, or else a
// new one, built and (when its record says so) shown. W has a static Class() that gives
// its WindowClass and a constructor without arguments.
template <class W>
W& ImplicitWindow();

// Registers a new window as open and builds it; on an exception the window is forgotten
// and destroyed, and the exception passes on.
Window& OpenNewWindow(std::unique_ptr<Window> window);

// The frontmost open, visible window: the one last shown or activated; nullptr when none.
Window* FrontWindow();

// Brings the menus up to date for the front window: every automatically enabled item is
// enabled, every other item below the menus themselves is disabled, and then the front
// window's EnableMenuItems event runs.
void UpdateMenus();

// Runs a chosen menu item: the handler that the front window bound to the item's name;
// when there is none, or it returns false, the item's own Action.
void ChooseMenuItem(MenuItem& item);

// Closes every open window, front to back (used by Quit).
void CloseAllWindows();

template <class W>
WindowClass::WindowClass(String fullName, const WindowEvents<W>& events) : fullName_(std::move(fullName)) {
  auto bind = [](auto member) {
    return [member](Window& window, auto&&... args) {
      return (static_cast<W&>(window).*member)(std::forward<decltype(args)>(args)...);
    };
  };
  if (events.Layout) layout_ = bind(events.Layout);
  if (events.CreateControls) createControls_ = bind(events.CreateControls);
  if (events.AddMenuHandlers) addMenuHandlers_ = bind(events.AddMenuHandlers);
  if (events.Open) open_ = bind(events.Open);
  if (events.Close) close_ = bind(events.Close);
  if (events.Activate) activate_ = bind(events.Activate);
  if (events.EnableMenuItems) enableMenuItems_ = bind(events.EnableMenuItems);
  if (events.KeyDown) keyDown_ = bind(events.KeyDown);
  if (events.MouseDown) mouseDown_ = bind(events.MouseDown);
}

template <class W>
W& ImplicitWindow() {
  if (Window* open = GetImplicitWindow(W::Class().FullName())) return RuntimeCheckCast<W>(open);
  return static_cast<W&>(OpenNewWindow(std::make_unique<W>()));
}

}  // namespace framework
