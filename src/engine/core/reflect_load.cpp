/*
 * Turns text and JSON into the values of reflected fields. `SetFromText` decides whether a text is
 * JSON, and `SetFromJson` hands strings and most other scalars back to `SetPlainText`, so both
 * forms share one set of parsing rules. Lists and objects recurse through `FillList` and
 * `ReadJson`, with `OpenObject` making the nodes to be filled. Bad input goes to `Refuse`, which
 * throws on a strict load and returns on a lenient one.
 */
#include <fmt/format.h>

#include <typeindex>
#include <unordered_map>

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/core/reflect_detail.h"
#include "engine/core/text.h"

namespace tavu {
namespace {

using reflect_detail::AssetLoader;
using reflect_detail::ElementOf;

// Built on first use, so a loader can be registered from another source file's static initializer.
std::unordered_map<std::type_index, AssetLoader>& AssetLoaders() {
  static std::unordered_map<std::type_index, AssetLoader> loaders;
  return loaders;
}

// Dereferences `pointee`, so the type must have one. The result stays valid as more loaders are
// added, since an `unordered_map` doesn't move its entries.
const AssetLoader* AssetLoaderOf(const ValueType& type) {
  const auto entry = AssetLoaders().find(*type.pointee);
  return entry == AssetLoaders().end() ? nullptr : &entry->second;
}

/// Runs `load`, putting `place` in front of the text of its error.
template <class Load>
void Within(const auto& place, Load load) {
  try {
    load();
  } catch (const ReflectError& error) {
    // Nested calls build a path from the outside in: a bad second item of `sizes` reads "sizes:
    // item 2: 'x' is not an integer". Other exception types pass through unchanged.
    throw ReflectError(fmt::format("{}: {}", place, error.what()));
  }
}

// Returns normally on a lenient load, so code after a call must cope with a value that wasn't set.
void Refuse(const LoadOptions& options, std::string_view text, std::string_view expected) {
  if (!options.lenient) throw ReflectError(fmt::format("'{}' is not {}", text, expected));
}

ReflectError NoSuchField(ObjectRef object, std::string_view name) {
  return ReflectError(fmt::format("{} has no field '{}'", object.Type().Name(), name));
}

// A failed parse leaves the old value in place, which is what a lenient load then keeps.
template <class T>
bool Store(ValueRef value, const std::optional<T>& parsed) {
  if (parsed) *value.As<T>() = *parsed;
  return parsed.has_value();
}

std::optional<bool> ParseFlag(std::string_view text) {
  if (text == "0" || text == "1") return text == "1";
  return TryParseBool(text);
}

void SetEnum(ValueRef value, std::string_view text, const LoadOptions& options) {
  const EnumTable& table = value.type->names();
  if (const auto number = table.Parse(Trim(text))) {
    value.type->set_enum_value(value.address, *number);
    return;
  }
  std::vector<std::string> names;
  for (const EnumTable::Entry& entry : table.Entries()) names.push_back(entry.name);
  Refuse(options, text, "one of " + Join(names, ", "));
}

/// Replaces a list's elements with `count` new ones, each passed to `set` with its index.
template <class Set>
void FillList(ValueRef list, std::size_t count, Set set) {
  // Emptying first gives fresh elements; otherwise a struct item whose JSON omits a field could
  // keep the previous item's value there.
  list.type->resize(list.address, 0);
  list.type->resize(list.address, count);
  for (std::size_t i = 0; i < count; ++i) {
    Within(fmt::format("item {}", i + 1), [&] {
      // `std::vector<bool>` packs its bits and has no `bool` to point at, so the item is set in a
      // local and copied back. A refused item on a lenient load becomes false.
      if (auto* flags = list.As<std::vector<bool>>()) {
        bool flag = false;
        set(ValueOf(flag), i);
        (*flags)[i] = flag;
      } else {
        set(ElementOf(list, i), i);
      }
    });
  }
}

void SetListFromText(ValueRef list, std::string_view text, const LoadOptions& options) {
  const ValueKind kind = list.type->element->kind;
  // Items of these kinds are split at spaces and commas too, and empty pieces are dropped: "1,
  // 2;3" gives 1, 2 and 3. Items of other kinds may contain those characters, so only a semicolon
  // parts them.
  const bool words =
      kind == ValueKind::Bool || kind == ValueKind::Int || kind == ValueKind::Float || kind == ValueKind::Enum;
  std::vector<std::string> items;
  if (words) {
    // Empty text clears the list, whatever `Split` would make of it.
    items = SplitAny(text, ";, \t\r\n", EmptyPieces::Drop);
  } else if (!text.empty()) {
    items = Split(text, ';');
  }
  FillList(list, items.size(), [&](ValueRef item, std::size_t i) { SetFromText(item, Trim(items[i]), options); });
}

void SetSharedFromText(ValueRef value, std::string_view text, const LoadOptions& options) {
  // The asset loader comes first, and also receives empty text. Without one, the text is the name
  // of a type to create.
  if (const AssetLoader* load = AssetLoaderOf(*value.type)) {
    if (!(*load)(value.address, text)) Refuse(options, text, "an asset that exists");
  } else if (!value.type->set_node) {
    Refuse(options, text, "loadable: its asset type is not registered");
  } else if (text.empty()) {
    value.type->set_node(value.address, nullptr);
  } else {
    // No `ReadJson` follows for a node made from its name alone, so `OnAfterLoad` has to be called
    // here.
    OpenObject(value, text).AsReflected()->OnAfterLoad();
  }
}

void SetPlainText(ValueRef value, std::string_view text, const LoadOptions& options) {
  switch (value.type->kind) {
    case ValueKind::Bool:
      if (!Store(value, ParseFlag(text))) Refuse(options, text, "true or false");
      break;
    case ValueKind::Int:
      if (!Store(value, TryParseInt(text))) Refuse(options, text, "an integer");
      break;
    case ValueKind::Float:
      if (!Store(value, TryParseFloat(text))) Refuse(options, text, "a number");
      break;
    case ValueKind::Text:
      *value.As<std::string>() = text;
      break;
    case ValueKind::Enum:
      SetEnum(value, text, options);
      break;
    case ValueKind::Parsed:
      if (!value.type->parse(text, value.address)) Refuse(options, text, "a valid value");
      break;
    case ValueKind::List:
      SetListFromText(value, text, options);
      break;
    case ValueKind::Struct:
      Refuse(options, text, "a JSON object");
      break;
    case ValueKind::Shared:
      SetSharedFromText(value, text, options);
      break;
    case ValueKind::Link:
      // Only the caller knows what a link can point to, so without `on_link` the text is refused.
      options.on_link ? options.on_link(value, text) : Refuse(options, text, "reachable from here");
      break;
  }
}

void SetFromArray(ValueRef value, JsonValue json, const LoadOptions& options) {
  const std::vector<JsonValue> items = json.Items();
  if (value.type->kind == ValueKind::List) {
    FillList(value, items.size(), [&](ValueRef item, std::size_t i) { SetFromJson(item, items[i], options); });
  } else if (value.type->kind == ValueKind::Parsed) {
    // Lets a parsed type be written as an array: [1, 2, 3] reaches its parser as "1 2 3".
    std::vector<std::string> parts;
    for (const JsonValue item : items) parts.push_back(item.AsText());
    SetPlainText(value, Join(parts, " "), options);
  } else {
    Refuse(options, json.Dump(), "a single value");
  }
}

}  // namespace

// A second loader for the same type replaces the first.
void reflect_detail::RegisterAssetLoader(const std::type_info& type, AssetLoader loader) {
  AssetLoaders()[type] = std::move(loader);
}

Reflected* reflect_detail::NodeOf(ValueRef value) {
  // The order matters: `AssetLoaderOf` dereferences `pointee`, so values without `node` are turned
  // away before it.
  if (!value.type->node || AssetLoaderOf(*value.type)) return nullptr;
  return value.type->node(value.address);
}

Ref<Reflected> CreateKindOf(const TypeInfo& base, std::string_view name) {
  // An empty name, or the base's own, skips the lookup. Any other must be registered and derive
  // from `base`, so a field can't receive an unrelated type.
  const TypeInfo* type = name.empty() || name == base.Name() ? &base : FindType(name);
  if (!type || !type->IsA(base)) throw ReflectError(fmt::format("'{}' is no registered kind of {}", name, base.Name()));
  Ref<Reflected> object = type->Create();
  if (!object) throw ReflectError(fmt::format("{} cannot be created", type->Name()));
  return object;
}

void SetFromText(ValueRef value, std::string_view text, const LoadOptions& options) {
  // Only lists and object fields are tried as JSON, and only if the bracket is the very first
  // character. A string field keeps "[x]" as it is.
  const bool is_json = (value.type->element && text.starts_with('[')) || (value.type->type && text.starts_with('{'));
  if (!is_json) return SetPlainText(value, text, options);
  try {
    const JsonDocument document(text);
    SetFromJson(value, document.Root(), options);
  } catch (const JsonError&) {
    Refuse(options, text, "valid JSON");
  }
}

void SetField(ObjectRef object, std::string_view name, std::string_view text, const LoadOptions& options) {
  // For "body.mass" the head is "body", and the recursion sets "mass" inside it. Without a dot,
  // `head` is the whole name.
  const std::string_view head = name.substr(0, name.find('.'));
  const ValueRef value = object.Field(head);
  if (!value) {
    if (options.lenient) return;
    throw NoSuchField(object, head);
  }
  Within(head, [&] {
    if (head == name) return SetFromText(value, text, options);
    // An existing node is edited in place, keeping its type and other fields. `OpenObject` would
    // replace it, so it serves only structs and empty references.
    const Reflected* node = reflect_detail::NodeOf(value);
    SetField(node ? ObjectRef(*node) : OpenObject(value), name.substr(head.size() + 1), text, options);
  });
}

void SetFromJson(ValueRef value, JsonValue json, const LoadOptions& options) {
  const ValueKind kind = value.type->kind;
  if (json.IsString()) {
    // Not `SetFromText`: a JSON string that starts with a bracket is not parsed as JSON a second
    // time.
    SetPlainText(value, json.AsString(), options);
  } else if (json.IsNumber() && kind == ValueKind::Int) {
    const int number = json.AsInt();
    // 2.5 differs from its integer form and throws here; a lenient load stores what `AsInt` gives.
    if (!options.lenient && number != json.AsDouble()) Refuse(options, json.Dump(), "an integer");
    *static_cast<int*>(value.address) = number;
  } else if (json.IsNumber() && kind == ValueKind::Float) {
    *static_cast<float*>(value.address) = json.AsFloat();
  } else if (json.IsArray()) {
    SetFromArray(value, json, options);
  } else if (json.IsObject()) {
    if (!value.type->type) return Refuse(options, json.Dump(), "what this field holds");
    // A reference gets a new node each time, while a struct is filled in place and keeps the
    // fields that the JSON omits.
    ReadJson(OpenObject(value, json[kTypeMember].AsString()), json, options);
  } else if (!json.IsNull()) {
    SetPlainText(value, json.Dump(), options);
  }
}

void ReadJson(ObjectRef object, JsonValue json, const LoadOptions& options) {
  if (!json.IsObject()) {
    throw ReflectError(fmt::format("a {} must be a JSON object", object.Type().Name()));
  }
  const std::vector<FieldInfo>& fields = object.Type().Fields();
  std::size_t next = 0;
  for (const JsonMember& member : json.Members()) {
    // Members mostly come in declaration order, which spares the search.
    const FieldInfo* field = next < fields.size() ? &fields[next] : nullptr;
    if (!field || field->name != member.name) {
      field = options.lenient ? object.Type().FindField(member.name) : object.Type().FindFieldLoosely(member.name);
    }
    if (field) {
      // Needs `FindField` and `FindFieldLoosely` to return pointers into `fields`. With fields a,
      // b, c and members a, c, the search finds c at index 2 and `next` becomes 3.
      next = field - fields.data() + 1;
      Within(member.name, [&] { SetFromJson(object.Field(*field), member.value, options); });
    } else if (!options.lenient && member.name != kTypeMember) {
      throw NoSuchField(object, member.name);
    }
  }
  // Runs after the members, so nested objects have had their own call first. If a member throws,
  // it is not reached.
  if (Reflected* root = object.AsReflected()) root->OnAfterLoad();
}

// Malformed text throws `JsonError` from here, even on a lenient load, unlike in `SetFromText`.
void ReadJsonText(ObjectRef object, std::string_view text, const LoadOptions& options) {
  const JsonDocument document(text);
  ReadJson(object, document.Root(), options);
}

// The result points into the list's storage, so use it before the list grows again.
ValueRef AppendElement(ValueRef list) {
  if (!list.type->at) throw ReflectError("the field is not a list");
  const std::size_t size = list.type->size(list.address);
  list.type->resize(list.address, size + 1);
  return ElementOf(list, size);
}

// Takes no `LoadOptions`, so a wrong kind throws on a lenient load too. A struct ignores
// `type_name`.
ObjectRef OpenObject(ValueRef value, std::string_view type_name) {
  if (!value.type->type) throw ReflectError("the field holds no object");
  const TypeInfo& declared = value.type->type();
  if (value.type->kind == ValueKind::Struct) return {declared, value.address};

  // Creation comes before `set_node`, so if it throws, the value still has its old node.
  const Ref<Reflected> node = CreateKindOf(declared, type_name);
  value.type->set_node(value.address, node);
  return *node;
}

}  // namespace tavu
