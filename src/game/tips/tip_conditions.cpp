/*
 * Joins the condition tables of the six families into one map and supplies small questions asked
 * of the player's records, such as whether a cost can be met or a guide lesson stands in the way.
 * A condition holds when none of its gates is locked and its own test, if it has one, agrees. Only
 * the merged map is kept, built at the first call; the other functions work out their answer anew
 * each time.
 */
#include "game/tips/tip_conditions.h"

#include <algorithm>

#include "game/player/items/cost.h"
#include "game/player/items/item_types.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/common/costs.h"
#include "game/rules/guide_state.h"
#include "game/rules/guild/guild_rules.h"

namespace tavu::tips {

bool Condition::Holds(const Tip& tip) const {
  // The gates go first, so a test runs only once its features are open. An empty `test` must not
  // be called, since an empty `std::function` throws.
  return std::ranges::none_of(gates, SystemUnlockManager::IsLocked) && (!test || test(tip));
}

const Conditions& AllConditions() {
  static const Conditions all = [] {
    Conditions merged;
    for (const auto family : {GeneralConditions, ActivityConditions, GrowthConditions, EquipmentConditions,
                              PetConditions, SocialConditions}) {
      // `merge` doesn't overwrite: were a type in two families, the one listed earlier would win.
      merged.merge(family());
    }
    return merged;
  }();
  return all;
}

int DayOf(const activity_config& activity) {
  const int day = activity.catalog - kDayCatalogBase;
  // Catalogue `kDayCatalogBase + 3` gives 3; the base itself, and whatever lies beyond the last
  // day, gives 0.
  return day >= 1 && day <= kEventDays ? day : 0;
}

bool CanPay(std::string_view cost) {
  return std::ranges::all_of(DataParserHelper::getIdAndNumsFromString(cost),
                             [](const id_and_num& part) { return Value(part.id) >= part.num; });
}

bool CanPayButForGold(std::string_view cost) {
  return std::ranges::all_of(DataParserHelper::getIdAndNumsFromString(cost), [](const id_and_num& part) {
    return part.id == ENUM_COST_GOLD || Value(part.id) >= part.num;
  });
}

bool WaitsForLesson(int group) {
  return !GuideState::LessonsOver() && !GuideState::HasCompleted(group) &&
         Any(Tables().dict_guide_config, &guide_config::group, group);
}

bool IsPastGuide(int group) { return !GuideState::IsRunning(group) && !WaitsForLesson(group); }

bool IsInEquipmentBag(const item_info& item) {
  return item.bag == ENUM_ITEM_TYPE_EQUIP && item.part == 0 && item.amount > 0;
}

bool IsFriendRequest(const friends_info& row, int from) {
  constexpr int kRequested = 1;
  return row.my_character_id == from && row.target_character_id == DataManager::my_character_id() &&
         row.relationship == kRequested;
}

bool CanChallengeInGuildBattle() {
  constexpr int kDailyGuildBattles = 1077;
  // Outside the battle's hours the temples refuse every challenge, so one left waits for them.
  return DataManager::my_guild_id() != 0 && UIFeatureGuild::IsGuildBattleFoughtNow() &&
         UIFeatureSysCost::GetLeftCanUseTime(kDailyGuildBattles) > 0;
}

}  // namespace tavu::tips
