/*
 * Converts records to and from JSON by their reflected type, and finds integer fields by name.
 * Both readers build each row through `ReadRow`.
 */
#include "data/records/record.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"

namespace tavu {
namespace {

Ref<Record> ReadRow(JsonValue json, const TypeInfo& type) {
  // The cast is unchecked, so `type` must describe a `Record`.
  Ref<Record> row = std::static_pointer_cast<Record>(type.Create().Shared());
  ReadJson(*row, json, {.lenient = true});
  return row;
}

}  // namespace

const int* FindIntField(const Record& row, std::string_view name) {
  const FieldInfo* field = row.ReflectedType().FindField(name);
  return field ? ObjectRef(row).Field(*field).As<int>() : nullptr;
}

// Looks at the two end characters alone: "[1]" passes, but not with a space before it.
bool IsArrayText(std::string_view text) { return text.starts_with('[') && text.ends_with(']'); }

Ref<Record> RecordFromJson(std::string_view text, const TypeInfo& type) {
  const JsonDocument document(text);
  return ReadRow(document.Root(), type);
}

std::vector<Ref<Record>> RecordsFromJson(std::string_view text, const TypeInfo& type) {
  const JsonDocument document(text);
  // A lone value that is no array is read as a list of one row.
  if (!document.Root().IsArray()) return {ReadRow(document.Root(), type)};

  const std::vector<JsonValue> items = document.Root().Items();
  std::vector<Ref<Record>> rows;
  rows.reserve(items.size());
  for (const JsonValue item : items) rows.push_back(ReadRow(item, type));
  return rows;
}

std::string RecordToJson(const Record& row) { return ToJson(row); }

}  // namespace tavu
