#pragma once

#include <memory>

#include "framework/controls.h"

class QTimer;

namespace framework {

// A timer that raises its Action event after Period milliseconds. RunMode 0 stops it,
// 1 fires once (RunMode then returns to 0), 2 fires every Period. Setting either
// property starts the wait anew. A timer on a window stops when the window closes.
class Timer : public Control {
 public:
  static constexpr const char* kClassName = "Timer";
  using ActionEvent = void(Timer&);
  enum Mode : Integer { kOff = 0, kSingle = 1, kMultiple = 2 };

  Timer();
  ~Timer() override;

  String ClassName() const override { return kClassName; }
  Integer Period() const { return period_; }
  void SetPeriod(Integer milliseconds);
  Integer RunMode() const { return runMode_; }
  void SetRunMode(Integer mode);
  void SetProperty(const String& key, const PropertyValue& value) override;
  void WindowClosed() override;

 protected:
  String EventSignature(const String& eventName) const override;

 private:
  void Restart();
  void Fire();

  std::unique_ptr<QTimer> timer_;
  Integer period_ = 1000;
  Integer runMode_ = kOff;
};

}  // namespace framework
