#pragma once

#include "framework/types.h"

namespace framework {

// A moment in time; a new Date is the current date and time.
class Date {
 public:
  Date();
  // The date and the time in the system locale's short formats.
  String ShortDate() const;
  String ShortTime() const;

 private:
  std::int64_t msecsSinceEpoch_;
};

}  // namespace framework
