/*
 * Works out how many guild prayers the player has left today, free and by ticket, and lists the
 * progress chests. Both kinds share one daily counter, in which a free prayer adds 1 and a ticket
 * prayer 100, so the free part has to stay below 100.
 */
#include "game/rules/guild/guild_pray_rules.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/wire/daily_buy.h"
#include "data/wire/task_type.h"
#include "game/rules/common/costs.h"
#include "game/rules/guild/guild_raid_rules.h"
#include "game/rules/guild/guild_rules.h"

namespace tavu::UIFeatureGuild {
namespace {

constexpr int kPrayNames[] = {4830, 4831, 4832};
constexpr int kTicketPrayStep = 100;

}  // namespace

std::string GetPrayType(int type) {
  // Types start at 1, so type 2 reads the second name, 4831; a type outside 1 to 3 gives an empty
  // text.
  if (type < 1 || type > static_cast<int>(std::size(kPrayNames))) return {};
  return DataParserHelper::getMessage(kPrayNames[type - 1]);
}

PrayCounts GetPrayCounts() {
  const Ref<character_daily_info>& daily = DataStorage::Instance().my_character_daily_info;
  const int count = daily ? daily->guild_pray_count : 0;
  PrayCounts counts;
  const auto free = UIFeatureCommon::GetMyRefreshListByVipLv(ENUM_CONDITION_DAILY_PRAY);
  counts.dailyMax = (free.empty() ? 0 : free.front()->num) + GetMyGuildTech(GUILD_TECH_PRAY_COUNT);
  const auto prices = UIFeatureCommon::GetMyCostListByVipLv(ENUM_DAILY_BUY_DAILY_BUY_PRAY);
  // The last price row is taken to carry the highest number of purchases, so the list has to be in
  // ascending order.
  counts.ticketMax = prices.empty() ? 0 : prices.back()->times;
  // A counter of 203 means 3 free and 2 ticket prayers: with maxima of 5 and 4, 2 of each are
  // left.
  counts.dailyLeft = counts.dailyMax - count % kTicketPrayStep;
  counts.ticketLeft = counts.ticketMax - count / kTicketPrayStep;
  if (!prices.empty()) {
    const auto& cost = DataParserHelper::getIdAndNumsFromString(prices.front()->cost);
    if (!cost.empty()) counts.ticket = cost.front().id;
  }
  return counts;
}

bool CheckCanUseTicketPray() {
  const PrayCounts counts = GetPrayCounts();
  const Ref<character_daily_info>& daily = DataStorage::Instance().my_character_daily_info;
  const int used = daily ? daily->guild_pray_count % kTicketPrayStep : 0;
  // Free prayers are tried first; after them it takes a known ticket item and at least one in
  // hand.
  return used < counts.dailyMax || (counts.ticket != 0 && DataGetHelper::GetConditionValue(counts.ticket) > 0);
}

std::vector<Ref<task_config>> GetPrayChests() {
  std::vector<Ref<task_config>> chests = GetTaskList(ENUM_TASK_TYPE_GUILD_PRAY_PROGRESS);
  // The stable sort keeps chests with equal conditions in the order of the task list.
  std::stable_sort(chests.begin(), chests.end(), [](const Ref<task_config>& a, const Ref<task_config>& b) {
    return a->condition_num < b->condition_num;
  });
  return chests;
}

}  // namespace tavu::UIFeatureGuild
