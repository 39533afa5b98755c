#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/any_value.h"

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
  /// Shares a `Ref`; keeps a copy of a text, list, handle or other value.
  void Set(std::string_view key, AnyValue value) const;
  bool Contains(std::string_view key) const;
  void Remove(std::string_view key) const;

  template <class T>
  Ref<T> Get(std::string_view key) const {
    return Find(key).Object<T>();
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
  /// Whatever is there.
  AnyValue Find(std::string_view key) const;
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
