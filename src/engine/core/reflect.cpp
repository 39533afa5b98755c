/*
 * Walks reflected objects through their type tables to compare, copy, relink and write them as
 * JSON. A table lists fields by offset; ObjectRef adds an offset to the object's address to give a
 * ValueRef, whose type then decides how the value is handled. ForEachChild carries the recursion
 * into lists, structs and nodes. Copying and cloning call each other, so a nested node is cloned
 * by the same path as the outer object.
 */
#include "engine/core/reflect.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/json.h"
#include "engine/core/reflect_detail.h"
#include "engine/core/text.h"

namespace tavu {
namespace {

using reflect_detail::ElementOf;
using reflect_detail::NodeOf;

// The keys are views, not copies, so the text of a registered name must outlive the map.
std::unordered_map<std::string_view, const TypeInfo*>& TypesByName() {
  static std::unordered_map<std::string_view, const TypeInfo*> types;
  return types;
}

/// Visits the values that a list, struct or node holds directly.
void ForEachChild(ValueRef value, const std::function<void(ValueRef)>& visit) {
  const auto visit_fields = [&](ObjectRef object) {
    for (const FieldInfo& field : object.Type().Fields()) visit(object.Field(field));
  };
  if (value.type->at) {
    for (std::size_t i = 0; i < value.type->size(value.address); ++i) visit(ElementOf(value, i));
  } else if (value.type->kind == ValueKind::Struct) {
    visit_fields(ObjectRef(value.type->type(), value.address));
  } else if (const Reflected* node = NodeOf(value)) {
    // Where NodeOf gives null nothing is visited, which ends the recursion at plain values.
    visit_fields(*node);
  }
}

/// Gives a fresh copy nodes of its own.
void DuplicateNodes(ValueRef value) {
  if (const Reflected* node = NodeOf(value)) {
    // After a plain assignment the copy still shares the source's node. CloneReflected duplicates
    // the nodes further down, so this branch needs no recursion of its own.
    value.type->set_node(value.address, CloneReflected(*node));
  } else {
    ForEachChild(value, DuplicateNodes);
  }
}

void RemapLinksIn(ValueRef value, const std::function<Tracked*(Tracked*)>& map) {
  // A link is remapped but not entered, so the walk stays inside the object and can't run round a
  // cycle of links. Empty links are skipped, so `map` gets no null.
  if (value.type->kind != ValueKind::Link) {
    ForEachChild(value, [&](ValueRef child) { RemapLinksIn(child, map); });
  } else if (Tracked* target = value.type->target(value.address)) {
    SetLink(value, map(target));
  }
}

void WriteList(JsonWriter& writer, ValueRef list) {
  writer.BeginArray();
  // std::vector<bool> packs its flags, so they have no address for a ValueRef and are written
  // here. ForEachChild must find no elements in such a list, or they would appear twice.
  if (const auto* flags = list.As<std::vector<bool>>()) {
    for (const bool flag : *flags) writer.Value(flag);
  }
  ForEachChild(list, [&](ValueRef element) { WriteJson(writer, element); });
  writer.EndArray();
}

void WriteObject(JsonWriter& writer, ObjectRef object, bool with_type) {
  writer.BeginObject();
  if (with_type) writer.Member(kTypeMember, object.Type().Name());
  for (const FieldInfo& field : object.Type().Fields()) {
    WriteJson(writer.Key(field.name), object.Field(field));
  }
  writer.EndObject();
}

}  // namespace

// Drops any namespace: in "tavu::Door" the last ':' is at 5, so the name starts at 6. Without a
// ':' npos + 1 wraps to 0 and keeps the whole name.
TypeInfo::TypeInfo(std::string_view name) : name_(name.substr(name.rfind(':') + 1)) {}

bool TypeInfo::IsA(const TypeInfo& other) const { return this == &other || (base_ && base_->IsA(other)); }

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  const auto field = std::ranges::find(fields_, name, &FieldInfo::name);
  return field == fields_.end() ? nullptr : &*field;
}

const FieldInfo* TypeInfo::FindFieldLoosely(std::string_view name) const {
  // The exact name goes first, so that fields differing only in case or underscores can still be
  // told apart. Failing that, the first loose match in table order wins.
  if (const FieldInfo* exact = FindField(name)) return exact;
  for (const FieldInfo& field : fields_) {
    if (LooselyEqual(field.name, name)) return &field;
  }
  return nullptr;
}

// Must run before the type adds fields of its own, because CopyFields relies on inherited ones
// having the base's indices. Offsets are shifted to count from the derived object: a field at 8 in
// a base that lies at 16 is stored as 24.
void TypeInfo::Inherit(const TypeInfo& base, std::ptrdiff_t offset) {
  base_ = &base;
  for (const FieldInfo& field : base.fields_) AddField(field.name, *field.type, field.offset + offset);
}

void TypeInfo::AddField(std::string_view name, const ValueType& type, std::ptrdiff_t offset) {
  fields_.push_back({name, &type, offset});
}

std::string_view TypeInfo::NextMemberName(std::string_view& names) {
  // From "speed, pivot_" the first call returns "speed" and leaves ", pivot_"; the second skips
  // the comma and space and returns "pivot". At least one name must be left.
  names.remove_prefix(names.find_first_not_of(", _"));
  const std::string_view member = names.substr(0, names.find(','));
  names.remove_prefix(member.size());
  return member.substr(0, member.find_last_not_of(" _") + 1);
}

// The Reflected base need not lie at the start of the object, while field offsets count from that
// start, so the base's offset is taken off. This reads `type_`, which must stay declared before
// `address_`.
ObjectRef::ObjectRef(const Reflected& object)
    : type_(&object.ReflectedType()),
      address_(reinterpret_cast<char*>(const_cast<Reflected*>(&object)) - type_->root_offset_) {}

ValueRef ObjectRef::Field(std::string_view name) const {
  const FieldInfo* field = type_->FindFieldLoosely(name);
  return field ? Field(*field) : ValueRef();
}

Reflected* ObjectRef::AsReflected() const {
  if (type_->root_offset_ < 0) return nullptr;
  return reinterpret_cast<Reflected*>(static_cast<char*>(address_) + type_->root_offset_);
}

void RegisterType(const TypeInfo& type) {
  // Registering the same table again changes nothing. Names have lost their namespaces, so equally
  // named types from two namespaces clash here.
  if (TypesByName().try_emplace(type.Name(), &type).first->second != &type) {
    throw std::logic_error("Two reflected types are named " + std::string(type.Name()));
  }
}

const TypeInfo* FindType(std::string_view name) {
  const auto entry = TypesByName().find(name);
  return entry == TypesByName().end() ? nullptr : entry->second;
}

std::string ValueText(ValueRef value) {
  switch (value.type->kind) {
    case ValueKind::Bool:
      return ToText(*value.As<bool>());
    case ValueKind::Int:
      return ToText(*value.As<int>());
    case ValueKind::Float:
      return ToText(*value.As<float>());
    case ValueKind::Text:
      return *value.As<std::string>();
    case ValueKind::Enum:
      return value.type->names().NameOf(value.type->enum_value(value.address));
    case ValueKind::Parsed:
      return value.type->format(value.address);
    // WriteJson calls back here only for texts and parsed values, which are handled above, so the
    // two can't recurse endlessly.
    default:
      JsonWriter writer;
      WriteJson(writer, value);
      return writer.Text();
  }
}

bool ValuesEqual(ValueRef a, ValueRef b) {
  // Also guarantees that `b` is a float wherever `a` is, which the next line relies on.
  if (a.type != b.type) return false;
  // As numbers, 0 equals -0 and NaN differs from itself; floats inside lists and structs are
  // compared as text instead.
  if (const float* number = a.As<float>()) return *number == *b.As<float>();
  return ValueText(a) == ValueText(b);
}

void WriteJson(JsonWriter& writer, ObjectRef object) { WriteObject(writer, object, false); }

void WriteJson(JsonWriter& writer, ValueRef value) {
  switch (value.type->kind) {
    case ValueKind::Bool:
      writer.Value(*value.As<bool>());
      break;
    case ValueKind::Int:
      writer.Value(*value.As<int>());
      break;
    case ValueKind::Float:
      writer.Value(*value.As<float>());
      break;
    case ValueKind::Enum:
      writer.Value(value.type->enum_value(value.address));
      break;
    case ValueKind::Text:
    case ValueKind::Parsed:
      value.type->is_number ? writer.Raw(ValueText(value)) : writer.Value(ValueText(value));
      break;
    case ValueKind::List:
      WriteList(writer, value);
      break;
    case ValueKind::Struct:
      WriteJson(writer, ObjectRef(value.type->type(), value.address));
      break;
    case ValueKind::Shared:
    case ValueKind::Link:
      if (const Reflected* node = NodeOf(value)) {
        // The class is named only when it differs from the field's own, which a reader assumes by
        // default.
        WriteObject(writer, *node, &node->ReflectedType() != &value.type->type());
      } else {
        writer.Null();
      }
      break;
  }
}

std::string ToJson(ObjectRef object) {
  JsonWriter writer;
  WriteJson(writer, object);
  return writer.Text();
}

void CopyFields(ObjectRef from, ObjectRef to) {
  // Climbs from the source's class to the nearest one that the target also has. Two siblings meet
  // at their shared base; with no common class this ends null and nothing is copied.
  const TypeInfo* common = &from.Type();
  while (common && !to.Type().IsA(*common)) common = common->Base();
  // Inherited fields come first, so the common ones have the same index in both tables.
  for (std::size_t i = 0; common && i < common->Fields().size(); ++i) {
    const ValueRef target = to.Field(to.Type().Fields()[i]);
    target.type->assign(target.address, from.Field(from.Type().Fields()[i]).address);
    DuplicateNodes(target);
  }
}

Ref<Reflected> CloneReflected(const Reflected& object) {
  Ref<Reflected> clone = CreateKindOf(object.ReflectedType());
  CopyFields(object, *clone);
  // Runs once the fields are in place; nested nodes were cloned during CopyFields and have already
  // had their own call.
  clone->OnAfterLoad();
  return clone;
}

// A clone's links still point at the source's targets until they are remapped. `map` must return
// its argument for a link that should stay as it is.
void RemapLinks(ObjectRef object, const std::function<Tracked*(Tracked*)>& map) {
  for (const FieldInfo& field : object.Type().Fields()) RemapLinksIn(object.Field(field), map);
}

}  // namespace tavu
