#pragma once

// Qt events as a user makes them, for tests and benchmarks on the offscreen platform.

#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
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
