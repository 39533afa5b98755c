/*
 * Answers two feature questions from the current time and the enchant table; the suit lookup
 * searches by the `enchant` field, not by the row's key.
 */
#include "data/conditions/shared_rules.h"

#include "data/prototype_storage.h"
#include "shell/time_manager.h"

namespace tavu {

bool UIFeatureArena::CheckIsCoolDown() {
  constexpr int kReopeningHour = 5;
  const DateTime now = TimeManager::Now();
  return now.DayOfWeek() == Weekday::Monday && now.Hour() < kReopeningHour;
}

Ref<enchant_config> UIFeatureSuit::GetEnchantConfigByItemId(int itemid) {
  return PrototypeStorage::Instance().dict_enchant_config.Find(&enchant_config::enchant, itemid);
}

}  // namespace tavu
