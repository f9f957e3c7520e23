#pragma once

#include <utility>

namespace framework {

// The unhandled-exception report for the exception being handled (call it in a catch
// block): a modal message naming the exception's class and its message, also written to
// standard error. The message goes through the installed dialog provider; with none
// installed (early in start-up) standard error alone carries it.
void ReportCurrentException();

// Runs an event handler on behalf of Qt's event loop. An exception must not cross the
// loop, so one that leaves the handler is reported here and the application goes on;
// the caller then gets `fallback`.
template <class Result, class Handler>
Result RunEventHandler(Handler&& handler, Result fallback) {
  try {
    return std::forward<Handler>(handler)();
  } catch (...) {
    ReportCurrentException();
  }
  return fallback;
}

template <class Handler>
void RunEventHandler(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    ReportCurrentException();
  }
}

}  // namespace framework
