#pragma once

// Qt events as a user makes them, for tests and benchmarks on the offscreen platform.

#include <functional>
#include <optional>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace testsupport {

// Presses and releases the left mouse button at `position` in `widget`, as Qt delivers a
// click: a press that no widget takes goes on to the widget's parents.
inline void Click(QWidget& widget, QPoint position) {
  const QPointF local(position);
  const QPointF global(widget.mapToGlobal(position));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

inline void PressKey(QWidget& widget, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &press);
}

// Presses and releases a key in `widget`, as a user types it.
inline void TypeKey(QWidget& widget, int key, const QString& text) {
  PressKey(widget, key, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &release);
}

// Presses and releases Tab, or Shift+Tab, in the widget that has the focus, as the keyboard
// sends them: Qt moves the focus on with the reason TabFocusReason or BacktabFocusReason.
inline void TypeTab(bool backtab) {
  const int key = backtab ? Qt::Key_Backtab : Qt::Key_Tab;
  const Qt::KeyboardModifiers modifiers = backtab ? Qt::ShiftModifier : Qt::NoModifier;
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key, modifiers, QStringLiteral("\t"));
    QApplication::sendEvent(QApplication::focusWidget(), &event);
  }
}

// Records the reason of the last focus-in event of the widget it watches.
class FocusReasonSpy : public QObject {
 public:
  explicit FocusReasonSpy(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
  ~FocusReasonSpy() override { widget_.removeEventFilter(this); }
  FocusReasonSpy(const FocusReasonSpy&) = delete;
  FocusReasonSpy& operator=(const FocusReasonSpy&) = delete;

  std::optional<Qt::FocusReason> reason;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) reason = static_cast<QFocusEvent*>(event)->reason();
    return false;
  }

 private:
  QWidget& widget_;
};

// Runs the event loop for `milliseconds`.
inline void RunEventLoopFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until `done()` holds or `timeoutMilliseconds` have passed, and says
// whether it holds. Tests wait on what they expect rather than on a fixed time, so a busy
// machine makes them slower, never wrong.
inline bool RunEventLoopUntil(const std::function<bool()>& done, int timeoutMilliseconds = 10000) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() >= timeoutMilliseconds) return false;
    RunEventLoopFor(5);
  }
  return true;
}

// Delivers what is waiting, among it the destruction of closed windows.
inline void ProcessEvents() { QCoreApplication::processEvents(); }

}  // namespace testsupport
