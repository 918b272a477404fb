#pragma once

#include <stdexcept>
#include <string>

namespace tallymere {

// Errors the layer raises. An error that escapes an event handler is shown by
// the application's default error report with its message.
class Exception : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A value outside the range a property accepts.
class ERangeError : public Exception {
  public:
    ERangeError() : Exception("Range check error") {}
};

// A sender or component of another class than the one a handler expects.
class EInvalidCast : public Exception {
  public:
    EInvalidCast() : Exception("Invalid class typecast") {}
};

// Converts with a type test, raising EInvalidCast when the object is not a T.
template <class T, class From>
T& checkedCast(From* object) {
    T* result = dynamic_cast<T*>(object);
    if (result == nullptr) throw EInvalidCast();
    return *result;
}

}  // namespace tallymere
