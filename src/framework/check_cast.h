#pragma once

#include "framework/exceptions.h"

namespace framework {

// The class name of T for messages: a window class's full name, else its kClassName.
template <class T>
String ClassNameOf() {
  if constexpr (requires { T::Class(); }) {
    return T::Class().FullName();
  } else {
    return T::kClassName;
  }
}

// `object` as a T: NilObjectException when there is no object, TypeMismatchException when
// it is not a T. The object's class must have a ClassName() for the message.
template <class T, class Object>
T& RuntimeCheckCast(Object* object) {
  if (object == nullptr) throw NilObjectException("There is no object to convert to " + ClassNameOf<T>() + ".");
  T* converted = dynamic_cast<T*>(object);
  if (converted == nullptr) {
    throw TypeMismatchException("An object of class " + object->ClassName() + " is not a " + ClassNameOf<T>() + ".");
  }
  return *converted;
}

}  // namespace framework
