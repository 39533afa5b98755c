/*
 * Reads the player's stored value for a condition id by way of reflection. The condition table
 * names a record and a field for each id; on first use these names are resolved into store slots
 * and field descriptors, which are kept for the rest of the run. After that a read costs one map
 * lookup and one field access. The same table answers which record and field an id belongs to, and
 * a second table gives the events for each tips type.
 */
#include "data/conditions/enum_condition_helper.h"

#include <string>
#include <unordered_map>

#include "data/data_storage.h"
#include "engine/core/reflect.h"

namespace tavu::EnumConditionHelper {
namespace {

// The views refer to text in static storage, so copies of a row may be kept for the whole run.
struct ConditionRow {
  int id;
  std::string_view record;
  std::string_view field;
};

constexpr ConditionRow kConditions[] = {
#define CONDITION(id, name, record, field, key) {id, record, field},
#include "data/conditions/conditions.def"
};

/// A row with its names resolved, since values are read far too often to look them up each time.
struct Source : ConditionRow {
  // Null if the store has no slot of that name. The field below is looked up through the slot, so
  // a non-null field implies a non-null slot.
  const StoreSlot* slot = nullptr;
  const FieldInfo* value = nullptr;
};

std::unordered_map<int, Source> ResolveSources() {
  std::unordered_map<int, Source> sources;
  for (const ConditionRow& row : kConditions) {
    // The store's slots carry this prefix: a record named "x_info" is looked up as "my_x_info".
    const StoreSlot* slot = DataStorage::Instance().FindSlot("my_" + std::string(row.record));
    // If an id appears twice, emplace keeps the first row.
    sources.emplace(row.id, Source{row, slot, slot ? slot->RowType().FindField(row.field) : nullptr});
  }
  return sources;
}

// Names are resolved once, at the first call. A slot that cannot be found at that moment stays
// null for good.
const Source& SourceOf(int condition) {
  static const std::unordered_map<int, Source> sources = ResolveSources();
  // Stands for unknown ids, with empty names and null pointers, so callers need no check of their
  // own for them.
  static constexpr Source kNone{};
  const auto found = sources.find(condition);
  return found == sources.end() ? kNone : found->second;
}

}  // namespace

std::string_view RecordOf(int condition) { return SourceOf(condition).record; }
std::string_view FieldOf(int condition) { return SourceOf(condition).field; }

const std::map<ENUM_TIPS_TYPE, std::string_view>& TipsEvents() {
  static const std::map<ENUM_TIPS_TYPE, std::string_view> m_tips_table_dict = {
#define TIPS_TYPE(id, name, events) {ENUM_TIPS_TYPE::name, events},
#include "data/conditions/tips_types.def"
  };
  return m_tips_table_dict;
}

int getValueFromEnum(int condition_enum) {
  const Source& source = SourceOf(condition_enum);
  // Covers an unknown id, a missing slot and a missing field at once, and guarantees that the slot
  // used next is not null.
  if (!source.value) return -1;
  // Held in a local for as long as the pointer into the record is in use.
  const Ref<Record> record = source.slot->Single();
  const int* value = record ? ObjectRef(*record).Field(*source.value).As<int>() : nullptr;
  return value ? *value : 0;
}

}  // namespace tavu::EnumConditionHelper
