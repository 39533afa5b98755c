/*
 * Exercises the lookups, award lists and attribute totals of the tower against an empty table, the
 * sample tower and a first floor rewritten by the tests. The fixture loads the sample content,
 * then adds its own items and messages; a test rewrites layers through SetLayer before it asks for
 * merged loot or a total. A row whose id is already in the table takes the place of the old one,
 * which lets a test set the same layer twice.
 */
#include <gtest/gtest.h>

#include "data/databases/database_manager.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/rules/campaign/sky_tower_rules.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/characters.h"

namespace tavu {
namespace {

using namespace UIFeatureSkyTower;

// Reduces items to pairs so that a whole list compares in one assertion, order included.
std::vector<std::pair<int, int>> IdsAndStacks(const std::vector<Ref<Item>>& items) {
  std::vector<std::pair<int, int>> pairs;
  for (const Ref<Item>& item : items) pairs.emplace_back(item->Id, item->Stack);
  return pairs;
}

TEST(SkyTowerRules, AnEmptyTowerHasNothing) {
  EXPECT_EQ(GetMaxFloor(), 0);
  EXPECT_TRUE(GetSkyConfigInEachFloor(1).empty());
  EXPECT_EQ(GetFloorLayerCount(1), 0);
  EXPECT_EQ(GetSkyTownerConfigByFloorAndLayer(1, 1), nullptr);
  EXPECT_EQ(GetSkyTownerConfigByStageId(400001), nullptr);
  EXPECT_EQ(GetSkyTownerFloorUnLockStage(1), 0);
  EXPECT_TRUE(GetAwardListByStageId(400001).empty());
  EXPECT_TRUE(GetAwardListByFloor(1).empty());
  EXPECT_TRUE(GetSkyTowerAttrAwardLstConfigLst().empty());
}

/// The sample tower's first floor, its loot and descriptions replaced.
class SkyTowerFloor : public testing::Test {
 protected:
  void SetUp() override {
    LoadGameContent();
    AddTableRows("item_config", R"([{"id": 900001, "name": "Rope", "item_type": 3},
        {"id": 900002, "name": "Lamp", "item_type": 3}, {"id": 310073, "name": "Fire-2", "item_type": 3},
        {"id": 310124, "name": "Ice-3", "item_type": 3}])");
    // The item rows above were added after the content was loaded, so the databases are brought up
    // to date from the prototypes before items are made.
    for (const Ref<ScriptableDatabase>& database : DatabaseManager::Instance().Databases()) {
      if (database) database->UpdateByPrototype();
    }
    AddTableRows("message_config", R"json([{"id": 10042, "chs": "(any)"}, {"id": 3301, "chs": "F1"},
        {"id": 9254, "chs": "%num1%:"}])json");
  }

  // Replaces the row of one layer of floor 1, so loot and text have to be given together.
  static void SetLayer(int layer, std::string_view loot, std::string_view desc) {
    AddTableRows("sky_tower_config", FormatText(R"([{{"id": {0}, "tower_level": 1, "sub_level": {1}, "loot": "{2}",
        "desc": "{3}", "unlock_stage": 4}}])",
                                                400000 + layer, layer, loot, desc));
  }
};

TEST_F(SkyTowerFloor, FindsFloorsAndLayersInTableOrder) {
  EXPECT_EQ(GetMaxFloor(), 4);
  EXPECT_EQ(GetFloorLayerCount(2), 5);
  // With five layers a floor, floor 2 begins at 400006 and its third layer is 400008.
  EXPECT_EQ(GetSkyTownerConfigByFloorAndLayer(2, 3)->id, 400008);
  EXPECT_EQ(GetSkyTownerConfigByStageId(400020)->tower_level, 4);
  EXPECT_EQ(GetSkyConfigInEachFloor(3).front()->sub_level, 1);
  EXPECT_EQ(GetSkyTownerConfigByFloorAndLayer(5, 1), nullptr);
}

TEST_F(SkyTowerFloor, MergesAFloorsAwardsByKind) {
  SetLayer(1, "(900001,3)&(999999,1)", "");
  SetLayer(2, "(310073,1)&(900002,1)", "");
  SetLayer(3, "(900001,9)", "");
  SetLayer(4, "(310124,2)", "");
  SetLayer(5, "", "");
  // An item without a row is skipped.
  EXPECT_EQ(IdsAndStacks(GetAwardListByStageId(400001)), (std::vector<std::pair<int, int>>{{900001, 3}}));
  const std::vector<Ref<Item>> merged = GetAwardListByFloor(1);
  // Stacks are not added; the second rune block is the same kind as the first.
  EXPECT_EQ(IdsAndStacks(merged), (std::vector<std::pair<int, int>>{{900001, 3}, {310073, 1}, {900002, 1}}));
  // The name keeps what stands before the dash in "Fire-2" and ends with message 10042, as the
  // block stands for its kind.
  EXPECT_EQ(merged[1]->Name, "Fire(any)");
}

TEST_F(SkyTowerFloor, SumsTheAttributeAwards) {
  // Takes away the sample's own texts, so that only those set below can count.
  for (int layer = 1; layer <= 5; ++layer) SetLayer(layer, "", "");
  EXPECT_EQ(GetCrossLayerInfoByLayer(1), "F1:\n<color=#EE7427FF>0</color>");
  SetLayer(1, "", "Attack+20");
  SetLayer(2, "", "Attack+5+5");  // Neither of these counts.
  SetLayer(3, "", "Attack");
  SetLayer(5, "", "Health+30");
  // The 20 and the 30 are added although they belong to different attributes, and the name of the
  // last one, Health, stands before the sum.
  EXPECT_EQ(GetCrossLayerInfoByLayer(1), "F1:\nHealth<color=#EE7427FF>50</color>");
  // Every row with a text counts here, well formed or not, beside the other floors' three each.
  EXPECT_EQ(GetSkyTowerAttrAwardLstConfigLst().size(), 4 + 3 * 3u);
}

}  // namespace
}  // namespace tavu
