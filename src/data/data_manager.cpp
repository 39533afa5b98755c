/*
 * Turns JSON rows into the lists and maps of the player's store and answers who the player is. The
 * filters keep the rows that belong to the player or the player's guild, and the dictionary
 * builders file rows by an int field named at run time. Both read that field through
 * `getKeyValueFromData`, whose -1 for a missing field lies below `kLowestKey`, so such rows are
 * never filed.
 */
#include "data/data_manager.h"

#include <unordered_set>

#include "data/table_bounds.h"
#include "engine/core/text.h"

namespace tavu::DataManager {
namespace {

constexpr int kLowestKey = 1;

template <class T, class Value>
Value FieldOf(const Ref<T>& row, Value T::* field) {
  // Covers the time before login, when the record is still empty: numbers read as 0 and tokens as
  // "".
  return row ? (*row).*field : Value();
}

}  // namespace

int my_character_id() { return FieldOf(DataStorage::Instance().my_character_info, &character_info::id); }
int my_guild_id() { return FieldOf(DataStorage::Instance().my_character_info, &character_info::guild_id); }
int my_stage_id() { return FieldOf(DataStorage::Instance().my_character_info, &character_info::stage); }

std::string my_access_token() {
  return FieldOf(DataStorage::Instance().my_character_info, &character_info::access_token);
}

std::string my_account_token() {
  return FieldOf(DataStorage::Instance().my_account_info, &account_info::account_token);
}

void ClearMyStorageData() {
  for (const StoreSlot& slot : DataStorage::Instance().Slots()) {
    if (slot.Name() == "my_version_info" || slot.Name() == "my_account_info") continue;
    if (slot.IsSingle()) slot.SetSingle(nullptr);
    // Assigns a fresh empty list to the slot, which itself stays in place.
    if (slot.List()) *slot.List() = AnyRecordList();
  }
}

int getKeyValueFromData(const Record& row, std::string_view keyname) {
  const int* key = FindIntField(row, keyname);
  return key ? *key : -1;
}

bool checkKeyValueFromData(const Record& row, std::string_view keyname) {
  // Without a key name there is nothing to compare, so each row counts as the player's.
  if (keyname.empty()) return true;
  // The row's type is checked as well as the key name, because the key of a guild record may be
  // called something without "guild" in it.
  const bool of_guild = Contains(keyname, "guild") || dynamic_cast<const guild_info*>(&row) ||
                        dynamic_cast<const guild_daily_info*>(&row);
  return getKeyValueFromData(row, keyname) == (of_guild ? my_guild_id() : my_character_id());
}

AnyRecordMap getDictFromJson(std::string_view data, const TypeInfo& type, std::string_view keyname) {
  AnyRecordMap map;
  for (Ref<Record>& row : RecordsFromJson(data, type)) {
    const int key = getKeyValueFromData(*row, keyname);
    // The checks must come before the move, which hands the row over to the map.
    if (key >= kLowestKey && !map.Contains(key) && WithinBounds(*row)) map.SetRow(key, std::move(row));
  }
  return map;
}

Ref<Record> FilterFromJson(std::string_view data, const TypeInfo& type, std::string_view keyname) {
  return IsArrayText(data) ? FilterArrayFromJson(data, type, keyname).RowAt(0) : RecordFromJson(data, type);
}

AnyRecordList FilterArrayFromJson(std::string_view data, const TypeInfo& type, std::string_view keyname) {
  std::vector<Ref<Record>> rows = RecordsFromJson(data, type);
  std::erase_if(rows, [&](const Ref<Record>& row) { return !checkKeyValueFromData(*row, keyname); });
  return AnyRecordList(std::move(rows));
}

void AppendToDictFromJson(AnyRecordMap& source, std::string_view data, const TypeInfo& type, std::string_view keyname) {
  for (const Ref<Record>& row : RecordsFromJson(data, type)) {
    // Rows are filed by their character unless the caller names another field.
    const int key = getKeyValueFromData(*row, keyname.empty() ? "character_id" : keyname);
    if (key >= kLowestKey) source.SetRow(key, row);
  }
}

AnyRecordListMap AppendArrayToDictFromJson(const AnyRecordListMap& source, std::string_view data, const TypeInfo& type,
                                           std::string_view keyname) {
  // Works on a copy, so `source` keeps its own set of keys.
  AnyRecordListMap map = source.Copy();
  std::unordered_set<int> emptied;
  for (const Ref<Record>& row : RecordsFromJson(data, type)) {
    const int key = getKeyValueFromData(*row, keyname);
    if (key < kLowestKey) continue;
    AnyRecordList list = map.Open(key);
    // Clears a list only at the first row of its key. For keys 7, 7 and 9, list 7 is emptied once
    // and ends with two rows; clearing each time would leave just the last. Lists of keys that
    // don't appear keep their rows.
    if (emptied.insert(key).second) list.Clear();
    list.AddRow(row);
  }
  return map;
}

}  // namespace tavu::DataManager
