#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/prototype_storage.h"
#include "data/wire/item_type.h"
#include "data/wire/market_type.h"
#include "data/wire/pet_items.h"
#include "data/wire/stage_kind.h"
#include "data/wire/task_type.h"
#include "data/wire/ui_panel.h"
#include "server/features/common/equipment.h"
#include "server/features/common/wish_box.h"
#include "tests/support/data/stores.h"

// Each place is checked by the table and the constants that the practice server grants from.
namespace tavu {
namespace {

using server::kDiamondWishLoot;
using server::kGoldWishLoot;
using server::kOrange;
using server::kPurple;

// An equipment loot row draws a rarity, then the player's best piece of that rarity: a piece comes from it when its
// rarity can be drawn.
bool DrawsRarity(std::string_view rolls, int rare) {
  for (const id_and_float& weight : DataParserHelper::getIdAndFloatsFromString(rolls)) {
    if (weight.id == rare && weight.value > 0) return true;
  }
  return false;
}

bool EquipLootGives(int lootId, const item_config& item) {
  const Ref<equip_loot_config> loot = PrototypeStorage::Instance().dict_equip_loot_config.Get(lootId);
  return loot && DrawsRarity(loot->rare_roll, item.rare);
}

bool Rolls(std::string_view loot, int itemId) {
  for (const auto [id, num] :
       DataParserHelper::getIdAndNumsFromRollString(loot, DataParserHelper::RollResult::Possible)) {
    if (id == itemId && num > 0) return true;
  }
  return false;
}

// Stages drop equipment from their loot rows, and their bosses give what their loot names and, as often as their rate
// says, a piece from their own equipment loot.
bool StagesGive(const item_config& item, int fromStage) {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  const bool isEquipment = item.item_type == ENUM_ITEM_TYPE_EQUIP && tables.dict_equip_config.Get(item.id);
  for (const Ref<stage_config>& stage : tables.dict_stage_config) {
    if (stage->type_enum != static_cast<int>(StageKind::Singleplay) || stage->progress < fromStage) continue;
    if (isEquipment && EquipLootGives(stage->equip_loot, item)) return true;
    const Ref<boss_config> boss = tables.dict_boss_config.Get(stage->bossid);
    if (!boss) continue;
    if (isEquipment && boss->equip_loot_rate > 0 && EquipLootGives(boss->equip_loot, item)) return true;
    if (Rolls(boss->loot, item.id)) return true;
  }
  return false;
}

// A stretch of fighting on a stage, in the campaign or at once by a quick battle, pays the stage's gold a minute.
bool FightingPays(const item_config& item) {
  if (item.id != ENUM_CONDITION_GOLD) return false;
  for (const Ref<stage_config>& stage : PrototypeStorage::Instance().dict_stage_config) {
    if (stage->type_enum == static_cast<int>(StageKind::Singleplay) && stage->gold > 0) return true;
  }
  return false;
}

// The melting shop stocks the best purple or orange piece a player of the band's level can wear.
bool MeltingShopGives(const item_config& item) {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  if (!tables.dict_equip_config.Get(item.id) || item.rare < kPurple || item.rare > kOrange) return false;
  for (const Ref<melting_shop_roll_config>& band : tables.dict_melting_shop_roll_config) {
    if (item.level <= band->maxlevel && DrawsRarity(band->rare_roll, item.rare)) return true;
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

// A task of that type pays its award once: achievements, and the guild prayer bar's chests.
bool TasksGive(int type, int itemId) {
  for (const Ref<task_config>& task : PrototypeStorage::Instance().dict_task_config) {
    if (task->type == type && Pays(task->award, itemId)) return true;
  }
  return false;
}

// A raid fight gives its stage's loot, a clear its mail; a cleared chapter and the day's tiers pay their tasks.
bool GuildStagesGive(int itemId) {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  for (const Ref<guild_stage_config>& stage : tables.dict_guild_stage_config) {
    const Ref<mail_config> mail = tables.dict_mail_config.Get(stage->mail);
    if (Pays(stage->loot, itemId) || (mail && Pays(mail->attachment, itemId))) return true;
  }
  return TasksGive(ENUM_TASK_TYPE_GUILD_STAGE_CHAPTER, itemId) || TasksGive(ENUM_TASK_TYPE_GUILD_STAGE_TASK, itemId);
}

// A wish rolls its chest and opens a box of wish goods; a full bar buys wild shards or a pet's shards.
bool WishesGive(int itemId) {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  for (const int chest : {kGoldWishLoot, kDiamondWishLoot}) {
    const Ref<chest_config> loot = tables.dict_chest_config.Get(chest);
    if (loot && Rolls(loot->loot, itemId)) return true;
  }
  for (const Ref<market_config>& good : tables.dict_market_config) {
    if (good->market_type == ENUM_MARKET_TYPE_MARKET_PETWISH && good->weight > 0 && good->item_id == itemId)
      return true;
  }
  return itemId == kWildShards || tables.dict_pet_config.Get(itemId - kPieceItemBase) != nullptr;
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
          gives = StagesGive(*item, value) || FightingPays(*item);
          break;
        case ENUM_UI_PANEL_UI_BATTLE:
          gives = FightingPays(*item);
          break;
        case ENUM_UI_PANEL_UI_SKY_TOWER:
          gives = FloorsGive(item->id, value);
          break;
        case ENUM_UI_PANEL_UI_MARKET:
          gives = false;
          for (const Ref<market_config>& good : tables.dict_market_config) {
            gives = gives || (good->market_type == ENUM_MARKET_TYPE_MARKET_NORMAL && good->item_id == item->id);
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
          gives = TasksGive(ENUM_TASK_TYPE_ACHIEVEMENT, item->id);
          break;
        case ENUM_UI_PANEL_UI_MELTING_SHOP:
          gives = MeltingShopGives(*item);
          break;
        case ENUM_UI_PANEL_UI_GUILD_STAGE:
          gives = GuildStagesGive(item->id);
          break;
        case ENUM_UI_PANEL_UI_GUILD_PRAY:
          gives = TasksGive(ENUM_TASK_TYPE_GUILD_PRAY_PROGRESS, item->id);
          break;
        case ENUM_UI_PANEL_UI_PET_WISH:
          gives = WishesGive(item->id);
          break;
        default:
          ADD_FAILURE() << item->name << " (" << item->id << ") names source kind " << kind << ", which no check knows";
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

// Each profession can come by a piece of every quality that its equipment has, from a place that the piece names.
TEST(ItemSourceContent, EveryProfessionCanComeByEachQualityOfEquipment) {
  LoadContentTables();
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  std::set<std::pair<int, int>> qualities, found;
  for (const Ref<equip_config>& piece : tables.dict_equip_config) {
    const Ref<item_config> item = tables.dict_item_config.Get(piece->id);
    if (!item || item->item_type != ENUM_ITEM_TYPE_EQUIP) continue;
    qualities.emplace(piece->career, item->rare);
    if (!item->source.empty()) found.emplace(piece->career, item->rare);
  }
  EXPECT_FALSE(qualities.empty());
  for (const auto& [career, rare] : qualities) {
    EXPECT_TRUE(found.contains({career, rare}))
        << "no piece of quality " << rare << " for profession " << career << " names a place that gives it";
  }
}

}  // namespace
}  // namespace tavu
