/*
 * Drives a QTimer: each timeout goes to Fire, which raises Action. SetPeriod and SetRunMode store
 * their value and call Restart, which stops the wait and starts it again only in single or
 * multiple mode.
 */
#include "framework/timer.h"

#include <algorithm>

#include <QTimer>

namespace framework {

Timer::Timer() : timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Fire(); });
}

Timer::~Timer() = default;

void Timer::SetPeriod(Integer milliseconds) {
  period_ = milliseconds;
  Restart();
}

void Timer::SetRunMode(Integer mode) {
  runMode_ = mode;
  Restart();
}

void Timer::SetProperty(const String& key, const PropertyValue& value) {
  if (key == "Period") {
    SetPeriod(std::get<Integer>(value));
  } else if (key == "RunMode") {
    SetRunMode(std::get<Integer>(value));
  } else {
    Control::SetProperty(key, value);
  }
}

String Timer::EventSignature(const String& eventName) const {
  return eventName == "Action" ? SignatureText<ActionEvent>::Get() : String();
}

void Timer::Restart() {
  timer_->stop();
  if (runMode_ != kSingle && runMode_ != kMultiple) return;
  timer_->setSingleShot(runMode_ == kSingle);
  // QTimer takes an int, so the period is clamped: -5 becomes 0, fires at once.
  timer_->start(static_cast<int>(std::clamp<Integer>(period_, 0, INT32_MAX)));
}

void Timer::Fire() {
  // Cleared before raising, so the handler sees RunMode 0.
  if (runMode_ == kSingle) runMode_ = kOff;
  RaiseEvent("Action", *this);
}

void Timer::WindowClosed() { timer_->stop(); }

}  // namespace framework
