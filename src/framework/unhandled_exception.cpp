#include "framework/unhandled_exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <typeinfo>

#include "framework/dialogs.h"
#include "framework/exceptions.h"
#include "framework/types.h"

namespace framework {
namespace {

// The readable name of the dynamic class of `error`: the framework's own name for its
// exceptions, the demangled C++ name for any other.
String ClassNameOf(const std::exception& error) {
  if (const auto* runtimeError = dynamic_cast<const RuntimeException*>(&error)) return runtimeError->ClassName();
  const char* mangled = typeid(error).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                        &std::free);
  return status == 0 && demangled ? String(demangled.get()) : String(mangled);
}

void Report(const String& text) {
  std::cerr << text << std::endl;
  try {
    MsgBox(text);
  } catch (const std::exception&) {
    // No dialog provider yet, or the dialog failed: standard error has the report.
  }
}

}  // namespace

void ReportCurrentException() {
  try {
    throw;
  } catch (const std::exception& error) {
    Report("An exception of class " + ClassNameOf(error) + " was not handled.\nMessage: " + error.what());
  } catch (...) {
    Report("An exception of an unknown class was not handled.");
  }
}

}  // namespace framework
