/*
 * Works out which "Storage_" notice to listen to for a record, a field or a condition. The names
 * must match those that the reply binding queues.
 */
#include "data/special_notify.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"

namespace tavu::SpecialNotify {

bool checkSpeicialNofity(std::string_view str) { return std::ranges::count(kSpecialFields, str) > 0; }

std::string NotifyNameOf(std::string_view record, std::string_view field) {
  const DataStorage& store = DataStorage::Instance();
  const std::string own = fmt::format("my_{}", record);
  // A record kept only as a list has one notice, whatever the field.
  if (!store.FindSlot(own)) return store.FindSlot(own + "_arr") ? "Storage_" + own + "_arr" : "";
  if (field.empty() || !checkSpeicialNofity(record)) return "Storage_" + own;
  // For `character_info`, "gold" gives "Storage_my_character_info_gold", and a field that isn't
  // listed gives "Storage_my_character_info_other".
  const bool special = checkSpeicialNofity(fmt::format("{}.{}", record, field));
  return fmt::format("Storage_{}_{}", own, special ? field : "other");
}

std::string getConditionNotifyName(int condition_enum) {
  return NotifyNameOf(EnumConditionHelper::RecordOf(condition_enum), EnumConditionHelper::FieldOf(condition_enum));
}

}  // namespace tavu::SpecialNotify
