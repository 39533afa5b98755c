#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/ref.h"

namespace tavu {

/// Names one life of one tracked object. Main thread only.
struct Lifetime {
  std::uint32_t slot = 0;  // Slot 0 is never alive.
  std::uint32_t generation = 0;

  bool IsAlive() const { return slot != 0 && generations[slot] == generation; }
  bool operator==(const Lifetime&) const = default;

 private:
  friend class Tracked;
  static const std::uint32_t* generations;
};

/// Base of whatever a Handle can name or a Signal can call. A copy is another object, with handles of its own.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) {}
  Tracked& operator=(const Tracked&) { return *this; }

  /// Dead if the object is retired.
  Lifetime CurrentLifetime() const;
  bool IsRetired() const { return retired_; }

 protected:
  virtual ~Tracked() { ExpireHandles(); }  // Virtual so that reflection can cast to a handle's class.

  /// Empties the handles made so far and drops the object's listeners; later ones work. For pooled objects.
  void ExpireHandles();
  /// The same for good, for an object that is gone while its memory lasts until the end of the frame.
  void Retire();

 private:
  mutable Lifetime lifetime_;  // Taken on first use: most objects never get a handle.
  bool retired_ = false;
};

/// A weak name for a Tracked object: it reads as empty once the object is gone. `T` may be incomplete.
template <class T>
class Handle {
 public:
  using element_type = T;

  Handle() = default;
  Handle(std::nullptr_t) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(U* object) : Handle(object, object ? object->CurrentLifetime() : Lifetime{}) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(const Handle<U>& other) : Handle(other.Get(), other.GetLifetime()) {}
  /// For an interface or a member that lives as long as some tracked object.
  Handle(T* object, Lifetime lifetime) : object_(object), lifetime_(lifetime) {}

  T* Get() const { return lifetime_.IsAlive() ? object_ : nullptr; }
  Lifetime GetLifetime() const { return lifetime_; }
  void Reset() { *this = {}; }

  T* operator->() const {
    if (!*this) ThrowEmptyAccess(__PRETTY_FUNCTION__);
    return object_;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  /// Empty unless the object is a `U`.
  template <class U>
  Handle<U> As() const {
    return {dynamic_cast<U*>(Get()), lifetime_};
  }

  /// All empty handles are equal, so key a map by the object's id rather than by its handle.
  template <class U>
  bool operator==(const Handle<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* object) const { return Get() == object; }

 private:
  T* object_ = nullptr;
  Lifetime lifetime_;
};

template <class T>
Handle(T*) -> Handle<T>;

}  // namespace tavu
