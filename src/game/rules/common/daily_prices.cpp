/*
 * Fetches the purchase prices that apply to the local player's VIP level from the shared daily
 * rules, taking level 0 without a character record.
 */
#include "game/rules/common/daily_prices.h"

#include "data/daily_rules.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"

namespace tavu::UIFeatureCommon {

std::vector<Ref<dailycost_config>> GetMyCostListByVipLv(int module) {
  const Ref<character_info> me = DataStorage::Instance().my_character_info;
  return DailyRules::PriceList(PrototypeStorage::Instance(), module, me ? me->is_vip : 0);
}

}  // namespace tavu::UIFeatureCommon
