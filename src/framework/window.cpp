#include "framework/window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>

#include "framework/application.h"
#include "framework/light_look.h"
#include "framework/menu.h"
#include "framework/qt_convert.h"
#include "framework/unhandled_exception.h"

namespace framework {
namespace {

// The Qt window: reports closing, activation and unhandled keys to its Window.
class WindowFrame : public QMainWindow {
 public:
  explicit WindowFrame(Window& owner) : owner_(owner) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    owner_.UserClosed();
    event->accept();
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) owner_.WindowActivated();
    QMainWindow::changeEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    const String key = KeyText(*event);
    if (!key.empty() && owner_.RaiseKeyDown(key)) return;
    QMainWindow::keyPressEvent(event);
  }

 private:
  // The key as a one-character text: the character typed, or the control character by
  // which the platform's applications know a navigation key. Empty for a modifier alone.
  static String KeyText(const QKeyEvent& event) {
    if (!event.text().isEmpty()) return FromQt(event.text());
    switch (event.key()) {
      case Qt::Key_Home: return "\x01";
      case Qt::Key_End: return "\x04";
      case Qt::Key_PageUp: return "\x0b";
      case Qt::Key_PageDown: return "\x0c";
      case Qt::Key_Left: return "\x1c";
      case Qt::Key_Right: return "\x1d";
      case Qt::Key_Up: return "\x1e";
      case Qt::Key_Down: return "\x1f";
      case Qt::Key_Delete: return "\x7f";
      default: return {};
    }
  }

  Window& owner_;
};

// The area below the menu bar that holds the controls: reports presses that no control
// took, and resizes, to its Window.
class ContentArea : public QWidget {
 public:
  explicit ContentArea(Window& owner) : owner_(owner) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint position = event->position().toPoint();
    if (!owner_.RaiseMouseDown(position.x(), position.y())) event->ignore();
  }
  void resizeEvent(QResizeEvent* event) override { owner_.ContentResized(event->size().width(), event->size().height()); }

 private:
  Window& owner_;
};

// The open windows in the order of their creation, the order in which they were last
// brought to the front, and the closed ones that wait to be destroyed.
struct WindowList {
  std::vector<std::unique_ptr<Window>> open;
  std::vector<Window*> frontToBack;
  std::vector<std::unique_ptr<Window>> closed;
};

WindowList& Windows() {
  static WindowList windows;
  return windows;
}

void DestroyClosedWindows() { Windows().closed.clear(); }

// Qt widgets must go before the QApplication does: it calls this first thing when it ends.
void DestroyAllWindows() {
  WindowList& windows = Windows();
  windows.frontToBack.clear();
  windows.closed.clear();
  while (!windows.open.empty()) windows.open.pop_back();
}

void BringToFront(Window& window) {
  auto& order = Windows().frontToBack;
  std::erase(order, &window);
  order.insert(order.begin(), &window);
}

// Moves `window` from the open windows to those that wait to be destroyed.
std::unique_ptr<Window> Forget(Window& window) {
  WindowList& windows = Windows();
  std::erase(windows.frontToBack, &window);
  const auto entry = std::ranges::find_if(windows.open, [&](const auto& open) { return open.get() == &window; });
  if (entry == windows.open.end()) return nullptr;
  std::unique_ptr<Window> forgotten = std::move(*entry);
  windows.open.erase(entry);
  return forgotten;
}

// Sets each item below the top-level menus to its automatic state: enabled when it is
// automatically enabled, else disabled.
void ResetEnabledStates(MenuItem& menu) {
  for (Integer i = 0; i < menu.Count(); ++i) {
    MenuItem& item = menu.Item(i);
    item.SetEnabled(item.AutoEnabled());
    ResetEnabledStates(item);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// WindowClass

bool WindowClass::Implements(const String& eventName) const {
  if (eventName == "Layout") return static_cast<bool>(layout_);
  if (eventName == "CreateControls") return static_cast<bool>(createControls_);
  if (eventName == "AddMenuHandlers") return static_cast<bool>(addMenuHandlers_);
  if (eventName == "Open") return static_cast<bool>(open_);
  if (eventName == "Close") return static_cast<bool>(close_);
  if (eventName == "Activate") return static_cast<bool>(activate_);
  if (eventName == "EnableMenuItems") return static_cast<bool>(enableMenuItems_);
  if (eventName == "KeyDown") return static_cast<bool>(keyDown_);
  if (eventName == "MouseDown") return static_cast<bool>(mouseDown_);
  return false;
}

// ---------------------------------------------------------------------------------------
// Window

Window::Window(const WindowClass& windowClass) : class_(windowClass), frame_(std::make_unique<WindowFrame>(*this)) {
  content_ = new ContentArea(*this);
  frame_->setCentralWidget(content_);
  BuildMenuBar();
  // The window and everything in it keep their light look under a dark desktop theme:
  // the controls take the colours their records do not give from the window.
  UseLightLook(*frame_);
  ApplyWindowFlags();
  ApplySize();
}

Window::~Window() {
  // A control inside another is registered after it, so the inner one goes first.
  while (!controls_.empty()) controls_.pop_back();
  frame_.reset();
}

const String& Window::ClassName() const { return class_.FullName(); }

bool Window::IsEventImplemented(const String& eventName) const { return class_.Implements(eventName); }

void Window::Show() {
  if (closed_) return;
  if (fullScreen_) {
    frame_->showFullScreen();
  } else {
    frame_->show();
  }
  frame_->raise();
  frame_->activateWindow();
  BringToFront(*this);
}

void Window::Hide() { frame_->hide(); }

void Window::Close() {
  if (closing_) return;
  closing_ = true;
  std::exception_ptr failure;
  try {
    if (class_.close_) class_.close_(*this);
  } catch (...) {
    failure = std::current_exception();
  }
  closed_ = true;
  for (const auto& control : controls_) control->WindowClosed();
  frame_->hide();
  std::unique_ptr<Window> self = Forget(*this);
  if (self) {
    Windows().closed.push_back(std::move(self));
    // This window may be running one of its own handlers: destroy it once back in the event loop.
    QMetaObject::invokeMethod(qApp, &DestroyClosedWindows, Qt::QueuedConnection);
  }
  if (failure) std::rethrow_exception(failure);
}

bool Window::Visible() const { return frame_->isVisible(); }

String Window::Title() const { return FromQt(frame_->windowTitle()); }

Integer Window::Width() const { return laidOutWidth_; }

Integer Window::Height() const { return laidOutHeight_; }

void Window::AddControl(const String& name, std::unique_ptr<Control> control) {
  if (ControlByName(name) != nullptr) throw RuntimeException("The window has a control named " + name + " already.");
  controls_.push_back(std::move(control));
  controls_.back()->PlaceOn(*this, name);
}

Control* Window::ControlByName(const String& name) const {
  const auto control = std::ranges::find_if(controls_, [&](const auto& each) { return each->Name() == name; });
  return control == controls_.end() ? nullptr : control->get();
}

std::vector<Control*> Window::Controls() const {
  std::vector<Control*> controls;
  for (const auto& control : controls_) controls.push_back(control.get());
  return controls;
}

void Window::AddMenuHandler(const String& itemName, Delegate handler) {
  CheckSignature(handler, SignatureText<bool()>::Get(), "the menu item " + itemName);
  if (menuHandlers_.contains(itemName)) {
    throw RuntimeException("The menu item " + itemName + " has a handler on this window already.");
  }
  menuHandlers_.emplace(itemName, std::move(handler));
}

bool Window::RunMenuHandler(const String& itemName) {
  const auto handler = menuHandlers_.find(itemName);
  if (closed_ || handler == menuHandlers_.end()) return false;
  return (*handler->second.Function<bool()>())();
}

void Window::SetProperty(const String& key, const PropertyValue& value) {
  const auto* integer = std::get_if<Integer>(&value);
  const auto* boolean = std::get_if<bool>(&value);
  if (key == "Width" || key == "Height") {
    (key == "Width" ? width_ : height_) = *integer;
    // The controls' positions refer to the size that the record gives before they exist.
    if (controls_.empty()) {
      laidOutWidth_ = width_;
      laidOutHeight_ = height_;
    }
    ApplySize();
  } else if (key == "MinimumWidth") {
    minimumWidth_ = *integer;
    ApplySize();
  } else if (key == "MinimumHeight") {
    minimumHeight_ = *integer;
    ApplySize();
  } else if (key == "MaximumWidth") {
    maximumWidth_ = *integer;
    ApplySize();
  } else if (key == "MaximumHeight") {
    maximumHeight_ = *integer;
    ApplySize();
  } else if (key == "Resizeable") {
    resizeable_ = *boolean;
    ApplyWindowFlags();
    ApplySize();
  } else if (key == "Title") {
    frame_->setWindowTitle(ToQt(std::get<String>(value)));
  } else if (key == "HasCloseButton") {
    hasCloseButton_ = *boolean;
    ApplyWindowFlags();
  } else if (key == "HasMaximizeButton") {
    hasMaximizeButton_ = *boolean;
    ApplyWindowFlags();
  } else if (key == "HasMinimizeButton") {
    hasMinimizeButton_ = *boolean;
    ApplyWindowFlags();
  } else if (key == "FullScreen") {
    fullScreen_ = *boolean;
  } else if (key == "Visible") {
    if (!constructed_) {
      visibleWhenBuilt_ = *boolean;
    } else if (*boolean) {
      Show();
    } else {
      Hide();
    }
  } else if (key == "HasBackgroundColor") {
    hasBackgroundColor_ = *boolean;
    ApplyBackground();
  } else if (key == "BackgroundColor") {
    backgroundColor_ = std::get<Color>(value);
    ApplyBackground();
  } else if (key == "MenuBarVisible") {
    menuBarVisible_ = *boolean;
    if (QWidget* bar = frame_->menuWidget()) bar->setVisible(menuBarVisible_);
    ApplySize();
  }
  // Type, Composite, MacProcID, DefaultLocation, HasFullScreenButton and LiveResize have
  // no meaning here: every window is an ordinary one, placed by the window manager.
}

QMainWindow& Window::QtWindow() const { return *frame_; }

QWidget& Window::ContentWidget() const { return *content_; }

void Window::Constructor() {
  if (class_.layout_) class_.layout_(*this);
  if (class_.createControls_) class_.createControls_(*this);
  SetTabOrder();
  if (class_.addMenuHandlers_) class_.addMenuHandlers_(*this, *this);
  if (class_.open_) class_.open_(*this);
  constructed_ = true;
  if (visibleWhenBuilt_) Show();
}

void Window::WindowActivated() {
  if (closed_) return;
  BringToFront(*this);
  if (class_.activate_) RunEventHandler([this] { class_.activate_(*this); });
  UpdateMenus();
}

void Window::UserClosed() {
  RunEventHandler([this] { Close(); });
}

bool Window::RaiseKeyDown(const String& key) {
  if (closed_ || !class_.keyDown_) return false;
  return RunEventHandler([&] { return class_.keyDown_(*this, key); }, true);
}

bool Window::RaiseMouseDown(Integer x, Integer y) {
  if (closed_ || !class_.mouseDown_) return false;
  RunEventHandler([&] { return class_.mouseDown_(*this, x, y); }, true);
  return true;
}

void Window::RaiseEnableMenuItems() {
  if (closed_ || !class_.enableMenuItems_) return;
  class_.enableMenuItems_(*this);
}

void Window::ContentResized(Integer width, Integer height) {
  const Integer dx = width - laidOutWidth_;
  const Integer dy = height - laidOutHeight_;
  laidOutWidth_ = width;
  laidOutHeight_ = height;
  if (dx == 0 && dy == 0) return;
  std::vector<RectControl*> visual;
  for (const auto& control : controls_) {
    if (auto* rect = dynamic_cast<RectControl*>(control.get())) visual.push_back(rect);
  }
  // Every control moves before any is placed, since a control inside another is placed
  // relative to its parent's new position.
  for (RectControl* control : visual) control->FollowWindowResize(dx, dy);
  for (RectControl* control : visual) control->UpdateGeometry();
}

// The Qt window is as much taller than the content as its menu bar is high, where the
// menu bar is part of the window (not on macOS).
void Window::ApplySize() {
  const QWidget* bar = frame_->menuWidget();
  const bool barInWindow = bar != nullptr && menuBarVisible_ && !frame_->menuBar()->isNativeMenuBar() &&
                           !frame_->menuBar()->actions().isEmpty();
  const int barHeight = barInWindow ? bar->sizeHint().height() : 0;
  auto clamp = [](Integer value) { return static_cast<int>(std::clamp<Integer>(value, 0, QWIDGETSIZE_MAX)); };
  if (resizeable_) {
    frame_->setMinimumSize(clamp(minimumWidth_), clamp(minimumHeight_ + barHeight));
    frame_->setMaximumSize(clamp(maximumWidth_), clamp(maximumHeight_ + barHeight));
  } else {
    frame_->setFixedSize(clamp(width_), clamp(height_ + barHeight));
  }
  frame_->resize(clamp(width_), clamp(height_ + barHeight));
}

void Window::ApplyWindowFlags() {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
  if (hasCloseButton_) flags |= Qt::WindowCloseButtonHint;
  if (hasMinimizeButton_) flags |= Qt::WindowMinimizeButtonHint;
  if (hasMaximizeButton_ && resizeable_) flags |= Qt::WindowMaximizeButtonHint;
  if (frame_->windowFlags() == flags) return;
  // Changing the flags hides a shown window.
  const bool shown = frame_->isVisible();
  frame_->setWindowFlags(flags);
  if (shown) frame_->show();
}

void Window::ApplyBackground() {
  content_->setAutoFillBackground(hasBackgroundColor_);
  QPalette palette = content_->palette();
  if (hasBackgroundColor_) palette.setColor(QPalette::Window, ToQt(backgroundColor_));
  content_->setPalette(palette);
}

// Every window shows the application's menu bar over the items' shared actions. Entries
// without a caption, and hidden top-level menus, are left out.
void Window::BuildMenuBar() {
  Application* app = GetAppObject();
  if (app == nullptr || !app->MenuBar()) return;
  QMenuBar* bar = frame_->menuBar();
  const framework::MenuBar& menus = *app->MenuBar();
  for (Integer i = 0; i < menus.Count(); ++i) {
    MenuItem& top = menus.Item(i);
    if (top.Value().empty() || !top.Visible()) continue;
    QMenu* menu = bar->addMenu(MenuText(top.Value()));
    // A menu opens as a window of its own, which takes no colours from this one.
    UseLightLook(*menu);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] {
      BringToFront(*this);
      UpdateMenus();
    });
    for (Integer j = 0; j < top.Count(); ++j) {
      MenuItem& item = top.Item(j);
      if (!item.Value().empty()) menu->addAction(item.QtAction());
    }
  }
}

// Controls with TabStop take the focus in the order of their TabIndex.
void Window::SetTabOrder() {
  std::vector<RectControl*> order;
  for (const auto& control : controls_) {
    auto* rect = dynamic_cast<RectControl*>(control.get());
    if (rect != nullptr && rect->TabStop()) order.push_back(rect);
  }
  std::ranges::stable_sort(order, {}, &RectControl::TabIndex);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(&order[i - 1]->Widget(), &order[i]->Widget());
}

// ---------------------------------------------------------------------------------------
// The open windows

Window* GetImplicitWindow(const String& fullClassName) {
  for (const auto& window : Windows().open) {
    if (window->ClassName() == fullClassName) return window.get();
  }
  return nullptr;
}

Window& OpenNewWindow(std::unique_ptr<Window> window) {
  static const bool cleanupRegistered = [] {
    qAddPostRoutine(&DestroyAllWindows);
    return true;
  }();
  (void)cleanupRegistered;
  Window& opened = *window;
  Windows().open.push_back(std::move(window));
  Windows().frontToBack.push_back(&opened);
  try {
    opened.Constructor();
  } catch (...) {
    Forget(opened);  // and so destroy it
    throw;
  }
  return opened;
}

Window* FrontWindow() {
  for (Window* window : Windows().frontToBack) {
    if (!window->IsClosed() && window->Visible()) return window;
  }
  return nullptr;
}

void UpdateMenus() {
  Application* app = GetAppObject();
  if (app == nullptr || !app->MenuBar()) return;
  const framework::MenuBar& menus = *app->MenuBar();
  for (Integer i = 0; i < menus.Count(); ++i) ResetEnabledStates(menus.Item(i));
  if (Window* front = FrontWindow()) RunEventHandler([front] { front->RaiseEnableMenuItems(); });
}

void ChooseMenuItem(MenuItem& item) {
  Window* front = FrontWindow();
  if (front == nullptr || !front->RunMenuHandler(item.Name())) item.Action();
}

void CloseAllWindows() {
  const std::vector<Window*> windows = Windows().frontToBack;
  for (Window* window : windows) RunEventHandler([window] { window->Close(); });
}

}  // namespace framework
