#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace tavu {

/// Thrown by `->` and `*` on an empty Ref or Handle. The frame loop catches it, logs it and carries on.
class EmptyAccess : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// `where` is the accessor's signature, which names the type.
[[noreturn]] void ThrowEmptyAccess(const char* where);

/// Shared ownership that throws instead of dereferencing null. `T` may be incomplete.
template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(std::shared_ptr<T> pointer) : pointer_(std::move(pointer)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : pointer_(other.Shared()) {}

  T* Get() const { return pointer_.get(); }
  const std::shared_ptr<T>& Shared() const { return pointer_; }
  void Reset() { pointer_.reset(); }

  T* operator->() const {
    if (!pointer_) ThrowEmptyAccess(__PRETTY_FUNCTION__);
    return pointer_.get();
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return pointer_ != nullptr; }

  /// Empty unless the object is a `U`.
  template <class U>
  Ref<U> As() const {
    return std::dynamic_pointer_cast<U>(pointer_);
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(std::nullptr_t) const { return !pointer_; }

 private:
  std::shared_ptr<T> pointer_;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

/// A new Ref to an object that derives from `std::enable_shared_from_this` and is already held by one.
template <class T>
Ref<T> RefTo(T* object) {
  if (!object) return nullptr;
  return std::shared_ptr<T>(object->shared_from_this(), object);
}

}  // namespace tavu

template <class T>
struct std::hash<tavu::Ref<T>> {
  std::size_t operator()(const tavu::Ref<T>& ref) const { return std::hash<T*>{}(ref.Get()); }
};
