#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

/// A value or a shared object of any type, read back with a check. Copies share what they hold.
class AnyValue {
  template <class T>
  static constexpr bool kIsRef = requires(T value) { []<class U>(const Ref<U>&) {}(value); };
  template <class T>
  static constexpr bool kIsWhole = std::is_enum_v<T> || std::is_same_v<T, int>;

 public:
  AnyValue() = default;
  AnyValue(std::nullptr_t) {}
  template <class T>
  AnyValue(const Ref<T>& object) : object_(object.Shared()), type_(&typeid(T)) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (T* const pointer = object.Get()) {
        object_ = {object.Shared(), dynamic_cast<void*>(pointer)};
        type_ = &typeid(*pointer);
      }
    }
  }
  /// Keeps a copy; any text is kept as a `std::string`.
  template <class T>
    requires(!std::same_as<T, AnyValue> && !kIsRef<T>)
  AnyValue(T value)
      : AnyValue(
            MakeRef<std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, T>>(std::move(value))) {
    if constexpr (kIsWhole<T>) whole_ = static_cast<int>(value);
  }

  /// False for nothing and for an empty `Ref`.
  bool HasValue() const { return object_ != nullptr; }

  /// What it holds, as its own class or any of its bases; empty for another class.
  template <class T>
  Ref<T> Object() const {
    return std::static_pointer_cast<T>(Find(typeid(T)));
  }
  template <class T>
  bool Is() const {
    return Find(typeid(T)) != nullptr;
  }

  /// `As<Ref<Item>>()` is `Object<Item>()`. Any other `T` is a copy, and throws `std::invalid_argument` unless a `T`
  /// is held; enumerators and ints read as each other.
  template <class T>
  T As() const {
    if constexpr (std::same_as<T, AnyValue>) {
      return *this;
    } else if constexpr (kIsRef<T>) {
      return Object<typename T::element_type>();
    } else {
      if constexpr (kIsWhole<T>) {
        if (whole_) return static_cast<T>(*whole_);
      }
      const Ref<T> held = Object<T>();
      if (!held) ThrowNotA(typeid(T));
      return *held;
    }
  }

 private:
  std::shared_ptr<void> Find(const std::type_info& wanted) const;
  [[noreturn]] void ThrowNotA(const std::type_info& wanted) const;

  std::shared_ptr<void> object_;  // Points at the most derived class, which `type_` names.
  const std::type_info* type_ = &typeid(void);
  std::optional<int> whole_;
};

using AnyList = std::vector<AnyValue>;

template <class Range>
AnyList ToAnyList(const Range& values) {
  AnyList list;
  for (const auto& value : values) list.emplace_back(value);
  return list;
}

}  // namespace tavu
