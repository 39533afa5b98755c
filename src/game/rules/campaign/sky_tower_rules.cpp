/*
 * Answers questions about the sky tower from its config table: which rows make up a floor, what
 * they award, and whether the player may enter. Most calls filter the table by floor or stage id
 * on each use and cache nothing. Floor awards are built from the stage awards and then reduced to
 * one item of each kind. Progress, sweeps and access come from the player's conditions and
 * character data instead.
 */
#include "game/rules/campaign/sky_tower_rules.h"

#include <algorithm>
#include <array>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/costs.h"

namespace tavu::UIFeatureSkyTower {
namespace {

// One below the first floor's condition, so that adding a floor number counted from 1 gives that
// floor's condition.
constexpr int kFloorProgressConditions = ENUM_CONDITION_SKY_PROGRESS_1 - 1;
constexpr MessageId kMergedAwardSuffix{10042};
constexpr MessageId kCrossLayerSummary{9254};

/// Each block's first id; a block is seven ids long.
constexpr std::array kMergedBlocks{310072, 310082, 310092, 310102, 310112, 310122, 310132, 310142};
constexpr int kMergedBlockLength = 7;

bool InMergedBlock(int itemId) {
  // The end is exclusive: the block that starts at 310072 runs to 310078, and 310079 lies outside.
  return std::ranges::any_of(kMergedBlocks,
                             [=](int first) { return itemId >= first && itemId < first + kMergedBlockLength; });
}

const RecordMap<sky_tower_config>& Tower() { return PrototypeStorage::Instance().dict_sky_tower_config; }

/// Two pieces, or none.
std::vector<std::string> SplitAward(std::string_view desc) {
  std::vector<std::string> parts = Split(desc, '+');
  // A text such as "a+5" gives a label and a number. Any other count of pieces gives an empty
  // list, so callers test just for that before reading both.
  if (parts.size() != 2) parts.clear();
  return parts;
}

}  // namespace

std::vector<Ref<sky_tower_config>> GetSkyConfigInEachFloor(int floor) {
  return Tower().FindAll(&sky_tower_config::tower_level, floor);
}

int GetMaxFloor() {
  int highest = 0;
  // Looks at all rows and not just the last, so the result doesn't depend on the table's order.
  for (const Ref<sky_tower_config>& row : Tower()) highest = std::max(highest, row->tower_level);
  return highest;
}

int GetFloorLayerCount(int floor) { return static_cast<int>(GetSkyConfigInEachFloor(floor).size()); }

Ref<sky_tower_config> GetSkyTownerConfigByFloorAndLayer(int floor, int layer) {
  // Null when the floor has no such layer, so callers have to check before reading the row.
  return Tower().Find([=](const sky_tower_config& row) { return row.tower_level == floor && row.sub_level == layer; });
}

Ref<sky_tower_config> GetSkyTownerConfigByStageId(int stageId) { return Tower().Find(&sky_tower_config::id, stageId); }

int GetSkyTownerFloorUnLockStage(int floor) {
  const Ref<sky_tower_config> first = Tower().Find(&sky_tower_config::tower_level, floor);
  return first ? first->unlock_stage : 0;
}

Ref<boss_config> GetBossInfoByBossId(int bossId) { return PrototypeStorage::Instance().dict_boss_config.Get(bossId); }

std::vector<Ref<Item>> GetAwardListByStageId(int stageId) {
  const Ref<sky_tower_config> found = GetSkyTownerConfigByStageId(stageId);
  // An unknown stage takes the loot text of a default record, so the parsing below needs no
  // separate path for it.
  const std::string loot = found ? found->loot : sky_tower_config{}.loot;
  std::vector<Ref<Item>> items;
  for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(loot)) {
    Ref<Item> item = ItemManager::CreateItem(entry.id);
    if (!item) continue;
    item->Stack = entry.num;
    items.push_back(std::move(item));
  }
  return items;
}

// Walks the layers in table order and keeps the first item of each kind. The block flag spans the
// whole floor: if one layer gives 310072 and a later one 310085, the second is dropped although
// its id differs.
std::vector<Ref<Item>> GetAwardListByFloor(int floor) {
  std::vector<Ref<Item>> merged;
  bool hasBlock = false;
  for (const Ref<sky_tower_config>& row : GetSkyConfigInEachFloor(floor)) {
    const Ref<Stage> stage = StageManager::CreateStage(row->id);
    // A row for which no stage can be created adds no awards.
    if (!stage) continue;
    for (Ref<Item>& item : GetAwardListByStageId(stage->Id)) {
      if (InMergedBlock(item->Id)) {
        if (hasBlock) continue;
        hasBlock = true;
        // The name is cut at its first '-' and gets a common suffix, because this item now stands
        // for all the blocks. Without a '-', find returns npos and substr keeps the whole name.
        item->Name = item->Name.substr(0, item->Name.find('-')) + DataParserHelper::getMessage(kMergedAwardSuffix);
      } else if (std::ranges::any_of(merged, [&](const Ref<Item>& held) { return held->Id == item->Id; })) {
        // Stacks aren't added up: 5 of an item on one layer and 8 on the next show as 5.
        continue;
      }
      merged.push_back(std::move(item));
    }
  }
  return merged;
}

std::string GetStarNameBySkyTowerConfig(const sky_tower_config& row) {
  // The join runs over the formation's level, which is compared with the row's id and not with its
  // floor.
  const Ref<formation_config> formation =
      PrototypeStorage::Instance().dict_formation_config.Find(&formation_config::level, row.id);
  return formation ? formation->name : std::string();
}

std::string GetCrossLayerInfoByLayer(int floor) {
  int total = 0;
  std::string label;
  for (const Ref<sky_tower_config>& row : GetSkyConfigInEachFloor(floor)) {
    const std::vector<std::string> parts = SplitAward(row->desc);
    if (parts.empty()) continue;
    // Overwritten by each row that parses, while the numbers add up: 5 and 7 give 12. The sum
    // makes sense only if the floor's layers all award the same stat.
    label = parts[0];
    total += ParseInt(parts[1]);
  }
  const std::string title = DataParserHelper::getMessage(kFloorTitles + floor);
  return Replace(DataParserHelper::getMessage(kCrossLayerSummary), "%num1%", title) + "\n" + label +
         "<color=#EE7427FF>" + FormatText("{0}", total) + "</color>";
}

std::vector<Ref<sky_tower_config>> GetSkyTowerAttrAwardLstConfigLst() {
  // Takes rows with any text at all, including those that SplitAward would reject.
  return Tower().FindAll([](const sky_tower_config& row) { return !row.desc.empty(); });
}

int GetFloorProgress(int floor) { return EnumConditionHelper::getValueFromEnum(kFloorProgressConditions + floor); }

int GetSweepsAvailable() {
  return UIFeatureSysCost::GetLeftCanUseTime(ENUM_CONDITION_DAILY_SKYTOWER_FARM) +
         DataGetHelper::GetConditionValue(ENUM_CONDITION_SKY_TOWER_FARM_TICKET_COUNT);
}

bool IsFloorOpen(int floor) {
  const auto& info = DataStorage::Instance().my_character_info;
  // The comparison is strict: an unlock stage of 50 needs progress 51. Without character info
  // progress is 0, which keeps a floor with unlock stage 0 shut too.
  return GetSkyTownerFloorUnLockStage(floor) < (info ? info->progress : 0);
}

}  // namespace tavu::UIFeatureSkyTower
