#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/reflected.h"

/// How reflection reaches a field of each supported C++ type. Loaders go through reflect.h.
namespace tavu {

// Types that are authored as one piece of text. Any type joins them by having both functions in
// its namespace. Vectors are numbers parted by spaces or commas, or one number for every axis;
// a rotation is Euler degrees or "x y z w"; a colour is "#RRGGBB", "#RRGGBBAA" or "r g b [a]"; a rectangle is its two
// corners.
bool ParseValue(std::string_view text, Vec2& value);
bool ParseValue(std::string_view text, Vec3& value);
bool ParseValue(std::string_view text, Vec4& value);
bool ParseValue(std::string_view text, Quat& value);
bool ParseValue(std::string_view text, Color& value);
bool ParseValue(std::string_view text, Rect& value);
bool ParseValue(std::string_view text, std::int64_t& value);
bool ParseValue(std::string_view text, std::uint32_t& value);
bool ParseValue(std::string_view text, double& value);
std::string FormatValue(const Vec2& value);
std::string FormatValue(const Vec3& value);
std::string FormatValue(const Vec4& value);
std::string FormatValue(const Quat& value);
std::string FormatValue(const Color& value);
std::string FormatValue(const Rect& value);
std::string FormatValue(std::int64_t value);
std::string FormatValue(std::uint32_t value);
std::string FormatValue(double value);

enum class ValueKind {
  Bool,
  Int,
  Float,
  Text,
  Enum,
  Parsed,  ///< Has `ParseValue` and `FormatValue`.
  List,    ///< `std::vector`.
  Struct,  ///< A reflected type held by value.
  Shared,  ///< `Ref`: a node written in place, or an asset named by its path.
  Link,    ///< `Handle` to an object or a component.
};

/// The operations on one C++ type. Those that its kind has no use for are null.
struct ValueType {
  ValueKind kind;
  void (*assign)(void* to, const void* from) = nullptr;

  const EnumTable& (*names)() = nullptr;
  int (*enum_value)(const void* value) = nullptr;
  void (*set_enum_value)(void* value, int number) = nullptr;

  bool (*parse)(std::string_view text, void* value) = nullptr;
  std::string (*format)(const void* value) = nullptr;
  bool is_number = false;

  const ValueType* element = nullptr;
  std::size_t (*size)(const void* list) = nullptr;
  void (*resize)(void* list, std::size_t size) = nullptr;
  /// Null for a list of bools, whose elements have no address.
  void* (*at)(void* list, std::size_t index) = nullptr;

  /// The table of a struct, or of a node's declared class.
  const TypeInfo& (*type)() = nullptr;
  const std::type_info* pointee = nullptr;
  Reflected* (*node)(const void* ref) = nullptr;
  void (*set_node)(void* ref, const Ref<Reflected>& node) = nullptr;

  Tracked* (*target)(const void* handle) = nullptr;
  /// False, leaving the handle alone, when the target is not of the handle's class.
  bool (*set_target)(void* handle, Tracked* target) = nullptr;
};

namespace reflect_detail {

template <class T>
struct Describe;

template <class T>
inline constexpr ValueType kValueType = Describe<T>::Make();

template <class T>
constexpr ValueType OfKind(ValueKind kind) {
  return {.kind = kind,
          .assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); }};
}

template <class T>
struct Describe {
  static constexpr ValueType Make() {
    if constexpr (std::same_as<T, bool>) {
      return OfKind<T>(ValueKind::Bool);
    } else if constexpr (std::same_as<T, int>) {
      return OfKind<T>(ValueKind::Int);
    } else if constexpr (std::same_as<T, float>) {
      return OfKind<T>(ValueKind::Float);
    } else if constexpr (std::same_as<T, std::string>) {
      return OfKind<T>(ValueKind::Text);
    } else if constexpr (std::is_enum_v<T>) {
      static_assert(NamedEnum<T>, "declare the enumeration with TAVU_ENUM or TAVU_NESTED_ENUM");
      ValueType type = OfKind<T>(ValueKind::Enum);
      type.names = &EnumTableOf<T>;
      type.enum_value = [](const void* value) { return static_cast<int>(*static_cast<const T*>(value)); };
      type.set_enum_value = [](void* value, int number) { *static_cast<T*>(value) = static_cast<T>(number); };
      return type;
    } else if constexpr (requires(T& value) { ParseValue(std::string_view(), value); }) {
      ValueType type = OfKind<T>(ValueKind::Parsed);
      type.parse = [](std::string_view text, void* value) { return ParseValue(text, *static_cast<T*>(value)); };
      type.format = [](const void* value) { return FormatValue(*static_cast<const T*>(value)); };
      type.is_number = std::is_arithmetic_v<T>;
      return type;
    } else {
      static_assert(requires { T::StaticType(); }, "this type cannot be a reflected field");
      ValueType type = OfKind<T>(ValueKind::Struct);
      type.type = &T::StaticType;
      return type;
    }
  }
};

template <class T>
struct Describe<std::vector<T>> {
  using List = std::vector<T>;
  static constexpr ValueType Make() {
    ValueType type = OfKind<List>(ValueKind::List);
    type.element = &kValueType<T>;
    type.size = [](const void* list) { return static_cast<const List*>(list)->size(); };
    type.resize = [](void* list, std::size_t size) { static_cast<List*>(list)->resize(size); };
    if constexpr (!std::same_as<T, bool>) {
      type.at = [](void* list, std::size_t i) -> void* { return &(*static_cast<List*>(list))[i]; };
    }
    return type;
  }
};

template <class T>
struct Describe<Ref<T>> {
  static constexpr ValueType Make() {
    static_assert(sizeof(T) > 0, "include the header of the class that the field refers to");
    ValueType type = OfKind<Ref<T>>(ValueKind::Shared);
    type.pointee = &typeid(T);
    if constexpr (std::derived_from<T, Reflected> && !std::is_const_v<T>) {
      type.type = &T::StaticType;
      type.node = [](const void* ref) -> Reflected* { return static_cast<const Ref<T>*>(ref)->Get(); };
      type.set_node = [](void* ref, const Ref<Reflected>& node) { *static_cast<Ref<T>*>(ref) = node.As<T>(); };
    }
    return type;
  }
};

template <class T>
struct Describe<Handle<T>> {
  static constexpr ValueType Make() {
    ValueType type = OfKind<Handle<T>>(ValueKind::Link);
    type.pointee = &typeid(T);
    type.target = [](const void* handle) {
      return dynamic_cast<Tracked*>(static_cast<const Handle<T>*>(handle)->Get());
    };
    type.set_target = [](void* handle, Tracked* target) {
      T* typed = dynamic_cast<T*>(target);
      if (target && !typed) return false;
      *static_cast<Handle<T>*>(handle) = Handle<T>(typed, target ? target->CurrentLifetime() : Lifetime());
      return true;
    };
    return type;
  }
};

}  // namespace reflect_detail

template <class T>
constexpr const ValueType& ValueTypeOf() {
  return reflect_detail::kValueType<T>;
}

}  // namespace tavu
