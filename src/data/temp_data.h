#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/ref.h"

/// The blackboard on which a panel leaves parameters for the one it opens; the reader usually takes them off.
/// Main thread only.
///
///     TD::val.Set("SlotType_InEquipDetail", slot);    slot = TD::val.Take<SlotType>("SlotType_InEquipDetail");
///     TD::obj.Set("InventoryPropsItem", item);        item = TD::Object<Item>("InventoryPropsItem");
namespace tavu::TD {

template <class T>
concept Plain = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// Numbers, flags and enumerators. An absent key reads as the fallback.
class ValueTable {
 public:
  void Set(std::string_view key, Plain auto value) const { Store(key, static_cast<double>(value)); }
  bool Contains(std::string_view key) const { return Find(key).has_value(); }
  void Remove(std::string_view key) const;

  template <Plain T = int>
  T Get(std::string_view key, T fallback = {}) const {
    const std::optional<double> value = Find(key);
    return value ? static_cast<T>(*value) : fallback;
  }
  /// Reads and removes.
  template <Plain T = int>
  T Take(std::string_view key, T fallback = {}) const {
    const T value = Get(key, fallback);
    Remove(key);
    return value;
  }

 private:
  static void Store(std::string_view key, double value);
  static std::optional<double> Find(std::string_view key);
};

/// Objects. One reads back as its own class or any of its bases, and as empty for an absent key or another class.
class ObjectTable {
 public:
  template <class T>
  void Set(std::string_view key, const Ref<T>& object) const {
    T* const pointer = object.Get();
    if constexpr (std::is_polymorphic_v<T>) {
      if (pointer) return Store(key, {object.Shared(), dynamic_cast<void*>(pointer)}, typeid(*pointer));
    }
    Store(key, object.Shared(), typeid(T));
  }
  /// Keeps a copy of a text, list, handle or other value.
  template <class T>
  void Set(std::string_view key, T value) const {
    using Stored = std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, T>;
    Set(key, MakeRef<Stored>(std::move(value)));
  }
  bool Contains(std::string_view key) const;
  void Remove(std::string_view key) const;

  template <class T>
  Ref<T> Get(std::string_view key) const {
    return std::static_pointer_cast<T>(Find(key, typeid(T)));
  }
  /// Reads and removes.
  template <class T>
  Ref<T> Take(std::string_view key) const {
    Ref<T> object = Get<T>(key);
    Remove(key);
    return object;
  }
  /// A copy of a stored value, or a default one.
  template <class T>
  T Value(std::string_view key) const {
    const Ref<T> object = Get<T>(key);
    return object ? *object : T();
  }

 private:
  static void Store(std::string_view key, std::shared_ptr<void> object, const std::type_info& type);
  static std::shared_ptr<void> Find(std::string_view key, const std::type_info& wanted);
};

inline constexpr ValueTable val;
inline constexpr ObjectTable obj;

template <class T>
Ref<T> Object(std::string_view key) {
  return obj.Get<T>(key);
}

/// Empties both tables.
void Clear();

}  // namespace tavu::TD
