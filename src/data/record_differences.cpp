/*
 * Compares records field by field through reflection, and lists by first pairing their rows on a
 * key. The result maps the path of each change to its text.
 */
#include "data/record_differences.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/data_manager.h"
#include "engine/core/reflect.h"

namespace tavu::DataManager {

Differences CompareObject(const Ref<Record>& before, const Ref<Record>& after) {
  Differences differences;
  if (!before || !after) return differences;
  for (const FieldInfo& field : after->ReflectedType().Fields()) {
    const ValueRef from = ObjectRef(*before).Field(field.name);
    const ValueRef to = ObjectRef(*after).Field(field);
    // A field that the earlier record lacks is passed over.
    if (from && !ValuesEqual(from, to)) differences.emplace(field.name, ValueText(from) + "=>" + ValueText(to));
  }
  return differences;
}

Differences CompareListObject(const AnyRecordList& before, const AnyRecordList& after, std::string_view key_field) {
  if (key_field.empty()) key_field = "id";
  const auto key_of = [&](const Ref<Record>& row) { return getKeyValueFromData(*row, key_field); };

  Differences differences;
  const auto add = [&](const Ref<Record>& row, const std::string& suffix, const std::string& change) {
    const std::string head = fmt::format("[{}={}]", key_field, key_of(row));
    std::string path = head + suffix;
    // The number goes between the key and the field: a second change to `level` under id 7 becomes
    // "[id=7]_1.level".
    for (int n = 1; differences.count(path) > 0; ++n) path = fmt::format("{}_{}{}", head, n, suffix);
    differences.emplace(path, change);
  };

  // A copy, so that striking out paired rows leaves the caller's list whole. Each row is used
  // once: with id 7 twice before and once after, the first pairs up and the second ends as
  // "Removed".
  std::vector<Ref<Record>> unpaired = before.Rows();
  for (const Ref<Record>& row : after.Rows()) {
    const auto partner = std::ranges::find(unpaired, key_of(row), key_of);
    if (partner == unpaired.end()) {
      add(row, "", "Added");
      continue;
    }
    for (const auto& [field, change] : CompareObject(*partner, row)) add(row, "." + field, change);
    unpaired.erase(partner);
  }
  for (const Ref<Record>& row : unpaired) add(row, "", "Removed");
  return differences;
}

}  // namespace tavu::DataManager
