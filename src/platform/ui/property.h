// A property of a control: reads and assigns like a plain value, and tells its owner when the
// value changes, so that the window is repainted and events such as Change fire.
//
// Reading in an expression converts to the value (`Tou(0).Left + Tou(0).Width`); where a
// template function needs the value itself (string concatenation, say) use get().
#pragma once

#include <utility>

namespace platform {

// What a property tells when it changes.
class PropertyOwner {
 public:
  virtual void PropertyChanged(const void* property) = 0;

 protected:
  ~PropertyOwner() = default;
};

template <class T>
class Property {
 public:
  Property(PropertyOwner* owner, T initial) : value_(std::move(initial)), owner_(owner) {}
  Property(const Property&) = delete;

  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

  Property& operator=(const T& v) {
    if (!(value_ == v)) {
      value_ = v;
      if (owner_ != nullptr) owner_->PropertyChanged(this);
    }
    return *this;
  }
  Property& operator=(const Property& other) { return *this = other.value_; }
  template <class U>
  Property& operator+=(const U& d) { return *this = static_cast<T>(value_ + d); }
  template <class U>
  Property& operator-=(const U& d) { return *this = static_cast<T>(value_ - d); }

  bool operator==(const T& v) const { return value_ == v; }

  // Sets the value without telling the owner (used by the owner itself).
  void SetQuietly(T v) { value_ = std::move(v); }

 private:
  T value_;
  PropertyOwner* owner_;
};

}  // namespace platform
