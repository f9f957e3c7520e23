#pragma once

#include <exception>
#include <utility>

#include "framework/types.h"

namespace framework {

// The unhandled-exception report: a modal message naming the exception's class and its
// message, also written to standard error. The message goes through the installed dialog
// provider; with none installed (early in start-up) standard error alone carries it.
void UnhandledException(const std::exception& error);
// The same for an exception that is not a std::exception.
void UnhandledUnknownException();

// The text of the report for `error`.
String UnhandledExceptionText(const std::exception& error);

// Runs an event handler on behalf of Qt's event loop. An exception must not cross the
// loop, so one that leaves the handler is reported here and the application goes on;
// the caller then gets `fallback`.
template <class Result, class Handler>
Result RunEventHandler(Handler&& handler, Result fallback) {
  try {
    return std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    UnhandledException(error);
  } catch (...) {
    UnhandledUnknownException();
  }
  return fallback;
}

template <class Handler>
void RunEventHandler(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    UnhandledException(error);
  } catch (...) {
    UnhandledUnknownException();
  }
}

}  // namespace framework
