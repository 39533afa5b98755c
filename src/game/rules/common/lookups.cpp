/*
 * Turns ids and leaderboard entries into names and icon names by way of the prototype tables, the
 * item factory and the message texts. The ladder group is the one result that is worked out row by
 * row, from score thresholds read out of the rows' condition strings. The two unlock checks at the
 * end just negate the lock state of their system.
 */
#include "game/rules/common/lookups.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/prototype_storage.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/system_unlock_manager.h"

namespace tavu::UIFeatureCommon {
namespace {

constexpr int kCareerCount = 3;
constexpr int kFirstCareerName = 4818;
constexpr int kAwakenedStarOffset = 10;
constexpr int kCharacterIdsPerServer = 100000;
/// The top ladder group goes by rank, not by score.
constexpr int kByRank = -1;
constexpr int kTopGroupRanks = 3;

// The member pointer picks the text to copy, so the icon and the name share one null check.
std::string ItemText(int itemid, std::string Item::* text) {
  const Ref<Item> item = ItemManager::CreateItem(itemid);
  return item ? (*item).*text : "";
}

// A row without a score condition, or with a score of 0, starts at 0 if its id is 1 and goes by
// rank otherwise.
int LadderThreshold(const ladder_level_config& row) {
  const auto& needs = DataParserHelper::getIdAndNumsFromString(row.condition);
  const auto score = std::ranges::find(needs, ENUM_CONDITION_ARENA_LADDER_SCORE, &id_and_num::id);
  if (score != needs.end() && score->num != 0) return score->num;
  return row.id == 1 ? 0 : kByRank;
}

}  // namespace

std::string GetItemIcon(int itemid) { return ItemText(itemid, &Item::IconName); }

std::string GetItemName(int itemid) { return ItemText(itemid, &Item::Name); }

// "Fury*2" gives "Fury", while "*2" and a name without a star come back whole.
std::string GetReallBufName(std::string_view name) {
  return std::string(name.starts_with('*') ? name : name.substr(0, name.find('*')));
}

std::string GetCareer(int career) {
  return career >= 1 && career <= kCareerCount ? DataParserHelper::getMessage(kFirstCareerName + career - 1) : "";
}

std::string GetReBornIcon(int idx) {
  const auto row = PrototypeStorage::Instance().dict_reborn_config.Find(&reborn_config::reborn, idx);
  return row ? row->icon : "";
}

std::string GetStarIcon(int star) { return "Icon_Card_star_" + ToText(star); }

// Awakened stars use the icons numbered from 11, so star 3 gives "Icon_Card_star_13".
std::string GetWakeUpStarIcon(int star) { return GetStarIcon(star + kAwakenedStarOffset); }

Ref<monster_config> GetMonsterByMonstreId(int monsterId) {
  return PrototypeStorage::Instance().dict_monster_config.Get(monsterId);
}

// Relies on rows in ascending order of threshold, with the row by rank last. With thresholds 0,
// 1000 and 2000, a score of 1500 passes two rows and stops at the third, which gives the second
// row's name.
std::string GetLevelGroup(const today_leader_board_info& info) {
  std::string group;
  for (const Ref<ladder_level_config>& row : PrototypeStorage::Instance().dict_ladder_level_config) {
    const int threshold = LadderThreshold(*row);
    // Reached once the score has passed the rows before it; a rank outside 1 to 3 keeps the last
    // group passed.
    if (threshold == kByRank)
      return info.ladder_rank >= 1 && info.ladder_rank <= kTopGroupRanks ? row->level_nanme : group;
    if (info.ladder_score < threshold) break;
    group = row->level_nanme;
  }
  return group;
}

std::string GetServerNameByServerId(int ServerId) {
  const auto server = PrototypeStorage::Instance().dict_server_config.Get(ServerId);
  return server ? server->name : "";
}

// Character 300001 is on server 2: 300001 / 100000 is 3, less 1.
std::string GetServerNameByCharacterId(int Id) { return GetServerNameByServerId(Id / kCharacterIdsPerServer - 1); }

bool CheckInterServerIsUnLocked() {
  return !SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_INTERSERIVE_LEADBOARD);
}

bool CheckMoBaiIsUnLocked() {
  return !SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_INTERSERIVE_ADMIRE);
}

}  // namespace tavu::UIFeatureCommon
