#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "data/wire/ui_panel.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

constexpr int kCampaignStage = 1;
constexpr int kEquipmentType = 1;
constexpr int kMarket = 1;
constexpr int kAchievement = 2;

// Stages drop equipment from their loot rows, and their bosses give what their loot names.
bool StagesGive(const item_config& item, int fromStage) {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  for (const Ref<stage_config>& stage : tables.dict_stage_config) {
    if (stage->type_enum != kCampaignStage || stage->progress < fromStage) continue;
    if (item.item_type == kEquipmentType && stage->equip_loot > 0) return true;
    const Ref<boss_config> boss = tables.dict_boss_config.Get(stage->bossid);
    if (!boss) continue;
    for (const auto [id, num] :
         DataParserHelper::getIdAndNumsFromRollString(boss->loot, DataParserHelper::RollResult::Possible)) {
      if (id == item.id && num > 0) return true;
    }
  }
  return false;
}

// A fixed award: it gives what it names, with no draw.
bool Pays(std::string_view award, int itemId) {
  for (const auto [id, num] : DataParserHelper::getIdAndNumsFromString(award)) {
    if (id == itemId && num > 0) return true;
  }
  return false;
}

// The tower's floors from floor N on (every floor for 0) give their layers' loot as it stands.
bool FloorsGive(int itemId, int fromFloor) {
  for (const Ref<sky_tower_config>& layer : PrototypeStorage::Instance().dict_sky_tower_config) {
    if (layer->tower_level >= fromFloor && Pays(layer->loot, itemId)) return true;
  }
  return false;
}

// An achievement pays its award once.
bool AchievementsGive(int itemId) {
  for (const Ref<task_config>& task : PrototypeStorage::Instance().dict_task_config) {
    if (task->type == kAchievement && Pays(task->award, itemId)) return true;
  }
  return false;
}

template <typename Row>
bool Holds(const RecordMap<Row>& goods, int itemId) {
  for (const Ref<Row>& good : goods) {
    if (good->item_id == itemId) return true;
  }
  return false;
}

// "Where to Find -> Go" leads to the place a source names: that place must give the item.
TEST(ItemSourceContent, EveryPlaceAnItemNamesGivesIt) {
  LoadContentTables();
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  int checked = 0;
  for (const Ref<item_config>& item : tables.dict_item_config) {
    for (const auto [kind, value] : DataParserHelper::getIdAndNumsFromString(item->source)) {
      bool gives = true;
      switch (kind) {
        case ENUM_UI_PANEL_UI_STAGE:
          gives = StagesGive(*item, value);
          break;
        case ENUM_UI_PANEL_UI_SKY_TOWER:
          gives = FloorsGive(item->id, value);
          break;
        case ENUM_UI_PANEL_UI_MARKET:
          gives = false;
          for (const Ref<market_config>& good : tables.dict_market_config) {
            gives = gives || (good->market_type == kMarket && good->item_id == item->id);
          }
          break;
        case ENUM_UI_PANEL_UI_ARENA:
        case ENUM_UI_PANEL_UI_ARENA_SHOP_RUNE:
        case ENUM_UI_PANEL_UI_ARENA_SHOP_SUIT:
          gives =
              Holds(tables.dict_ladder_shop_config, item->id) || Holds(tables.dict_ladder_suit_shop_config, item->id);
          break;
        case ENUM_UI_PANEL_UI_GUILD_SHOP:
          gives = Holds(tables.dict_guild_shop_config, item->id);
          break;
        case ENUM_UI_PANEL_UI_TASK:
          gives = AchievementsGive(item->id);
          break;
        default:
          continue;
      }
      ++checked;
      EXPECT_TRUE(gives) << item->name << " (" << item->id << ") names source " << kind << "," << value
                         << ", which never gives it";
    }
  }
  EXPECT_GT(checked, 0);
}

// The Power Up page asks the player to set the jewels found: each line's first cut names a place that gives it, which
// the test above holds to.
TEST(ItemSourceContent, EveryJewelLinesFirstCutCanBeFound) {
  LoadContentTables();
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  std::set<int> lines, found;
  for (const Ref<jewel_config>& jewel : tables.dict_jewel_config) {
    lines.insert(jewel->type);
    const Ref<item_config> item = tables.dict_item_config.Get(jewel->id);
    if (jewel->level == 1 && item && !item->source.empty()) found.insert(jewel->type);
  }
  EXPECT_FALSE(lines.empty());
  EXPECT_EQ(found, lines) << "a jewel line whose first cut names no source";
}

}  // namespace
}  // namespace tavu
