#include <fmt/format.h>
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/rules/equipment/wings.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

namespace Equip = UIFeatureChara_Equip;

std::vector<int> Ids(const std::vector<Ref<wing_config>>& rows) {
  std::vector<int> ids;
  for (const Ref<wing_config>& row : rows) ids.push_back(row->id);
  return ids;
}

// Type 4: row 0 with a look of its own, steps 1-2 one look, 3 another, 4 the first again. Buff levels 0,0,1,1,2.
// Type 5 (a neighbour) shares the looks so that a walk that leaks across types shows.
constexpr const char* kWings = R"([
  {"id": 4000, "type": 4, "inner_level": 0, "editor_model_id": 9, "buff_level": 0},
  {"id": 4001, "type": 4, "inner_level": 1, "level": 1, "editor_model_id": 501, "buff_level": 0},
  {"id": 4002, "type": 4, "inner_level": 2, "level": 1, "editor_model_id": 501, "buff_level": 1},
  {"id": 4003, "type": 4, "inner_level": 3, "level": 2, "editor_model_id": 502, "buff_level": 1},
  {"id": 4004, "type": 4, "inner_level": 4, "level": 2, "editor_model_id": 501, "buff_level": 2},
  {"id": 5001, "type": 5, "inner_level": 1, "editor_model_id": 503, "buff_level": 2}
])";

void Own(int innerLevel, int slot) {
  BindReply({{"character_info", R"({"id": 1})"},
             {"wing_info", fmt::format(R"([{{"character_id": 1, "wing_type": 4, "inner_level": {}, "slot": {}}}])",
                                       innerLevel, slot)}});
}

TEST(WingRules, LooksAreTheFirstStepOfEachRunAndBuffRowsTheCurrentAndNextLevel) {
  AddTableRows("wing_config", kWings);
  EXPECT_EQ(Ids(Equip::GetWingModelChangeConfig(4)), (std::vector<int>{4001, 4003, 4004})) << "row 0 is no look";
  EXPECT_TRUE(Equip::GetWingModelChangeConfig(6).empty());

  // Not owned: the current row is row 0, buff level 0, so the first row at 0 and the first at 1.
  EXPECT_EQ(Ids(Equip::GetWingBuffChangeConfig(4)), (std::vector<int>{4000, 4002}));
  EXPECT_FALSE(Equip::IsWingGot(4));
  EXPECT_EQ(Equip::GetWingConfigByLevel(4, true)->id, 4001);
  EXPECT_EQ(Equip::GetWingConfigPrototype(4)->id, 4000);

  Own(3, 0);
  EXPECT_EQ(Ids(Equip::GetWingBuffChangeConfig(4)), (std::vector<int>{4002, 4004}));
  EXPECT_EQ(Equip::GetEquippedWingType(), 0);
  Own(4, 8);
  EXPECT_EQ(Ids(Equip::GetWingBuffChangeConfig(4)), (std::vector<int>{4004})) << "at the highest buff level";
  EXPECT_FALSE(Equip::GetWingConfigByLevel(4, true)) << "at the highest step";
  EXPECT_EQ(Equip::GetEquippedWingType(), 4);
}

}  // namespace
}  // namespace tavu
