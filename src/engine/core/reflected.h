#pragma once

/// What a header needs to declare a reflected type. The table itself goes in the type's source
/// file; see reflect.h and docs/reflection.md.
namespace tavu {

class TypeInfo;
template <class T>
class TypeBuilder;

/// The root of the types that are created by name or held through a base: components, authored
/// nodes and records.
class Reflected {
 public:
  virtual ~Reflected() = default;

  /// The table of the most derived class that has one.
  virtual const TypeInfo& ReflectedType() const = 0;
  /// Runs once a loader has set the fields.
  virtual void OnAfterLoad() {}
};

}  // namespace tavu

/// First line of a plain struct that is read by reflection. The struct stays an aggregate.
#define TAVU_REFLECTED_STRUCT(Type)            \
 public:                                       \
  using ReflectedSelf = Type;                  \
  static const ::tavu::TypeInfo& StaticType(); \
  static void DescribeType(::tavu::TypeBuilder<Type>& type)

/// First line of a class that derives from `Reflected`. What follows it is public.
#define TAVU_REFLECTED(Type)                                                      \
 public:                                                                          \
  const ::tavu::TypeInfo& ReflectedType() const override { return StaticType(); } \
  TAVU_REFLECTED_STRUCT(Type)
