#pragma once

#include <bit>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value_type.h"

/// Reflection for records, components and authored nodes (docs/reflection.md).
///
///   class Spinner : public Component {      // spinner.h, which includes only reflected.h
///     TAVU_REFLECTED(Spinner);
///     float speed = 90;
///    private:
///     Handle<Transform> pivot_;
///   };
///
///   TAVU_REFLECT(Spinner, Component, speed, pivot_);   // spinner.cpp
///   RegisterTypes<Spinner, Blinker>();                 // the area's Register function
namespace tavu {

class JsonValue;
class JsonWriter;

/// Authored data that doesn't fit its type. The text names the field; loaders add the file.
class ReflectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The address and type of one value: a field, a list element or a whole object.
struct ValueRef {
  const ValueType* type = nullptr;
  void* address = nullptr;

  explicit operator bool() const { return address != nullptr; }
  /// Null when the value is of another type.
  template <class T>
  T* As() const {
    return type == &ValueTypeOf<T>() ? static_cast<T*>(address) : nullptr;
  }
};

template <class T>
ValueRef ValueOf(T& value) {
  return {&ValueTypeOf<T>(), &value};
}

struct FieldInfo {
  /// The name in content and on the wire.
  std::string_view name;
  const ValueType* type;
  std::ptrdiff_t offset;
};

/// The table of one reflected type.
class TypeInfo {
 public:
  std::string_view Name() const { return name_; }
  const TypeInfo* Base() const { return base_; }
  bool IsA(const TypeInfo& other) const;

  /// In declaration order, inherited fields first.
  const std::vector<FieldInfo>& Fields() const { return fields_; }
  const FieldInfo* FindField(std::string_view name) const;
  /// For hand-written content: failing the exact name, ignores case, '-' and '_'.
  const FieldInfo* FindFieldLoosely(std::string_view name) const;

  /// Null for a plain struct and for a class that is abstract or has no default constructor.
  Ref<Reflected> Create() const { return create_ ? create_() : nullptr; }

 private:
  template <class T>
  friend class TypeBuilder;
  friend class ObjectRef;

  explicit TypeInfo(std::string_view name);
  void Inherit(const TypeInfo& base, std::ptrdiff_t offset);
  void AddField(std::string_view name, const ValueType& type, std::ptrdiff_t offset);
  /// Takes the first name off a comma-separated list of members.
  static std::string_view NextMemberName(std::string_view& names);

  std::string_view name_;
  const TypeInfo* base_ = nullptr;
  std::vector<FieldInfo> fields_;
  Ref<Reflected> (*create_)() = nullptr;
  std::ptrdiff_t root_offset_ = -1;  // Of the `Reflected` base; negative for a plain struct.
};

/// A reflected object with its table. Any `Reflected` or reflected struct converts to it.
class ObjectRef {
 public:
  ObjectRef(const TypeInfo& type, void* address) : type_(&type), address_(address) {}
  ObjectRef(const Reflected& object);
  template <class T>
    requires(!std::derived_from<T, Reflected> && requires { T::StaticType(); })
  ObjectRef(const T& object) : ObjectRef(T::StaticType(), const_cast<T*>(&object)) {}

  const TypeInfo& Type() const { return *type_; }
  ValueRef Field(const FieldInfo& field) const { return {field.type, static_cast<char*>(address_) + field.offset}; }
  /// Empty when there is no field of (loosely) that name.
  ValueRef Field(std::string_view name) const;
  /// Null for a plain struct.
  Reflected* AsReflected() const;

 private:
  const TypeInfo* type_;
  void* address_;
};

// Types by name

void RegisterType(const TypeInfo& type);
template <class... Types>
void RegisterTypes() {
  (RegisterType(Types::StaticType()), ...);
}
const TypeInfo* FindType(std::string_view name);

/// Null unless the name is that of a registered, creatable `T`.
template <class T = Reflected>
Ref<T> CreateByName(std::string_view name) {
  const TypeInfo* type = FindType(name);
  return type ? type->Create().As<T>() : nullptr;
}

/// The JSON member that names a node's class.
inline constexpr std::string_view kTypeMember = "$type";
/// A new object of the named class, which must be `base` (also for an empty name) or derive from it.
/// Throws `ReflectError`.
Ref<Reflected> CreateKindOf(const TypeInfo& base, std::string_view name = {});

/// Lets `Ref<T>` fields be authored as a path. `load` gives null for an asset that is missing.
template <class T>
void RegisterAssetType(std::function<Ref<T>(std::string_view path)> load);

// Loading. These throw `ReflectError`.

struct LoadOptions {
  /// Skips unknown members and unfit values, and matches names exactly, as suits a peer's data.
  /// Otherwise they are errors.
  bool lenient = false;
  /// Gets each `Handle` field with its authored text, to resolve with `SetLink` once the targets
  /// exist. Without it such a field is an error.
  std::function<void(ValueRef link, std::string_view target)> on_link;
};

/// Sets a value from attribute text. List items are parted by ';', or by spaces or commas when
/// they are numbers, flags or enumerators. Lists, structs and nodes may also be given as JSON.
void SetFromText(ValueRef value, std::string_view text, const LoadOptions& options = {});
/// The same for a named field; "shadow.color" reaches into a nested struct.
void SetField(ObjectRef object, std::string_view name, std::string_view text, const LoadOptions& options = {});

/// A node is an object whose "$type" member names its class (by default the field's own).
void SetFromJson(ValueRef value, JsonValue json, const LoadOptions& options = {});
/// Sets the fields that the JSON object names, then calls `OnAfterLoad`.
void ReadJson(ObjectRef object, JsonValue json, const LoadOptions& options = {});
/// The same from text; throws `JsonError` when that is not JSON.
void ReadJsonText(ObjectRef object, std::string_view text, const LoadOptions& options = {});

/// Adds a default element to a list (not of bools), for loaders that read child elements.
ValueRef AppendElement(ValueRef list);
/// The object in a struct or node value. A node is first created, as the class `type_name`.
ObjectRef OpenObject(ValueRef value, std::string_view type_name = {});

// Reading and writing

/// The display text of a number, flag, text, enumerator or parsed value; JSON for the rest.
std::string ValueText(ValueRef value);
/// Compares by content; assets and links are not compared.
bool ValuesEqual(ValueRef a, ValueRef b);

/// Every field in declaration order, enumerators as numbers, assets and links as null.
void WriteJson(JsonWriter& writer, ObjectRef object);
void WriteJson(JsonWriter& writer, ValueRef value);
std::string ToJson(ObjectRef object);

// Copying

/// Copies the fields that both types have from a common class. Nodes are duplicated; assets and
/// links are shared.
void CopyFields(ObjectRef from, ObjectRef to);
/// A new object of the same class with copied fields, after its `OnAfterLoad`.
Ref<Reflected> CloneReflected(const Reflected& object);

/// Points a `Handle` field at a target; false when the target is not of the handle's class.
inline bool SetLink(ValueRef link, Tracked* target) { return link.type->set_target(link.address, target); }
/// Passes the target of each live `Handle` field, however deeply nested, through `map`.
void RemapLinks(ObjectRef object, const std::function<Tracked*(Tracked*)>& map);

/// Fills a type's table; it is the `type` inside `TAVU_DESCRIBE`.
template <class T>
class TypeBuilder {
 public:
  static TypeInfo Build(std::string_view name) {
    TypeBuilder builder(name);
    if constexpr (std::derived_from<T, Reflected>) {
      builder.info_.root_offset_ = OffsetOfBase<Reflected>();
      if constexpr (std::is_default_constructible_v<T>) {
        builder.info_.create_ = []() -> Ref<Reflected> { return MakeRef<T>(); };
      }
    }
    T::DescribeType(builder);
    return std::move(builder.info_);
  }

  /// Comes before the fields. `void` and `Reflected` stand for no base.
  template <class B>
  TypeBuilder& Base() {
    if constexpr (requires { B::StaticType(); }) {
      info_.Inherit(B::StaticType(), OffsetOfBase<typename B::ReflectedSelf>());
    }
    return *this;
  }

  /// A field whose authored name is not its member's.
  template <class M, class Owner>
  TypeBuilder& Field(std::string_view name, M Owner::* member) {
    M T::* own = member;
    info_.AddField(name, ValueTypeOf<M>(), std::bit_cast<std::ptrdiff_t>(own));
    return *this;
  }

  template <class... Members>
  void Fields([[maybe_unused]] std::string_view names, Members... members) {
    (Field(TypeInfo::NextMemberName(names), members), ...);
  }

 private:
  explicit TypeBuilder(std::string_view name) : info_(name) {}

  // A pointer to a data member is its offset, and converting it adds the base's.
  template <class B>
  static std::ptrdiff_t OffsetOfBase() {
    char T::* start = std::bit_cast<char B::*>(std::ptrdiff_t{0});
    return std::bit_cast<std::ptrdiff_t>(start);
  }

  TypeInfo info_;
};

namespace reflect_detail {
using AssetLoader = std::function<bool(void* ref, std::string_view path)>;
void RegisterAssetLoader(const std::type_info& type, AssetLoader loader);
}  // namespace reflect_detail

template <class T>
void RegisterAssetType(std::function<Ref<T>(std::string_view path)> load) {
  reflect_detail::RegisterAssetLoader(typeid(T), [load](void* ref, std::string_view path) {
    Ref<T>& asset = *static_cast<Ref<T>*>(ref);
    asset = path.empty() ? Ref<T>() : load(path);
    return asset || path.empty();
  });
}

}  // namespace tavu

/// Defines a type's table: its base (`void` for none) and its members. A member's authored name
/// is its own without leading or trailing underscores.
#define TAVU_REFLECT(Type, BaseType, ...) \
  TAVU_DESCRIBE(Type) {                   \
    type.Base<BaseType>();                \
    __VA_OPT__(TAVU_FIELDS(__VA_ARGS__);) \
  }                                       \
  static_assert(true)

/// The long form, for fields with names of their own:
///   TAVU_DESCRIBE(Door) { type.Base<Component>().Field("open", &Door::is_open_); TAVU_FIELDS(key); }
#define TAVU_DESCRIBE(Type)                                                       \
  const ::tavu::TypeInfo& Type::StaticType() {                                    \
    static const ::tavu::TypeInfo info = ::tavu::TypeBuilder<Type>::Build(#Type); \
    return info;                                                                  \
  }                                                                               \
  void Type::DescribeType([[maybe_unused]] ::tavu::TypeBuilder<Type>& type)

/// Adds up to 80 members.
#define TAVU_FIELDS(...) type.Fields(#__VA_ARGS__ TAVU_RESCAN(TAVU_MEMBERS(__VA_ARGS__)))

#define TAVU_MEMBERS(first, ...) , &ReflectedSelf::first __VA_OPT__(TAVU_MEMBERS_AGAIN TAVU_PARENS(__VA_ARGS__))
#define TAVU_MEMBERS_AGAIN() TAVU_MEMBERS
#define TAVU_PARENS ()
#define TAVU_RESCAN(...) TAVU_RESCAN16(TAVU_RESCAN16(TAVU_RESCAN16(TAVU_RESCAN16(__VA_ARGS__))))
#define TAVU_RESCAN16(...) TAVU_RESCAN4(TAVU_RESCAN4(TAVU_RESCAN4(TAVU_RESCAN4(__VA_ARGS__))))
#define TAVU_RESCAN4(...) TAVU_RESCAN1(TAVU_RESCAN1(TAVU_RESCAN1(TAVU_RESCAN1(__VA_ARGS__))))
#define TAVU_RESCAN1(...) __VA_ARGS__
