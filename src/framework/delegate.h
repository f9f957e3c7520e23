#pragma once

#include <any>
#include <functional>
#include <type_traits>

#include "framework/exceptions.h"
#include "framework/types.h"

namespace framework {

// The name under which a parameter or result type appears in a signature text: the
// framework's classes by their kClassName, and Integer, Boolean and String.
template <class T>
struct SignatureTypeName {
  static String Get() { return T::kClassName; }
};
template <>
struct SignatureTypeName<Integer> {
  static String Get() { return "Integer"; }
};
template <>
struct SignatureTypeName<bool> {
  static String Get() { return "Boolean"; }
};
template <>
struct SignatureTypeName<String> {
  static String Get() { return "String"; }
};

template <class Signature>
struct SignatureText;

// The signature text of a handler type, as events and menus state theirs: "( " and the
// parameter types separated by ", ", then " )", then " as " and the result type when
// there is one; with no parameters the parentheses enclose two blanks. For example
// bool(Canvas&, Integer, Integer) is "( Canvas, Integer, Integer ) as Boolean".
template <class Result, class... Params>
struct SignatureText<Result(Params...)> {
  static String Get() {
    String text = "( ";
    [[maybe_unused]] const char* separator = "";
    ((text += separator + SignatureTypeName<std::remove_cvref_t<Params>>::Get(), separator = ", "), ...);
    text += " )";
    if constexpr (!std::is_void_v<Result>) text += " as " + SignatureTypeName<Result>::Get();
    return text;
  }
};

// A handler: a member function bound to its object, with the signature text of its type.
// Events and menus take a handler only when its text is the one they state.
class Delegate {
 public:
  template <class Target, class Result, class... Params>
  Delegate(Target* target, Result (Target::*method)(Params...))
      : signature_(SignatureText<Result(Params...)>::Get()),
        function_(std::function<Result(Params...)>(
            [target, method](Params... params) { return (target->*method)(std::forward<Params>(params)...); })) {}

  const String& Signature() const { return signature_; }

  // The function to call, when `Signature` is the type it was made with; else nullptr.
  template <class Signature>
  const std::function<Signature>* Function() const {
    return std::any_cast<std::function<Signature>>(&function_);
  }

 private:
  String signature_;
  std::any function_;
};

// Makes a handler of `method` bound to `target`.
template <class Target, class Result, class... Params>
Delegate RuntimeCreateDelegate(Target* target, Result (Target::*method)(Params...)) {
  return Delegate(target, method);
}

// Throws TypeMismatchException unless `handler` has the signature text `expected` of
// `what` it is given to.
inline void CheckSignature(const Delegate& handler, const String& expected, const String& what) {
  if (handler.Signature() != expected) {
    throw TypeMismatchException("A handler " + handler.Signature() + " cannot serve " + what + ", which takes " +
                                expected + ".");
  }
}

}  // namespace framework
