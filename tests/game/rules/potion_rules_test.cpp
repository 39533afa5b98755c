/*
 * Checks how permanent potions are listed and how the effects of used ones add up. The use counts
 * come from the character's quick_json and the held amounts from item_info, both bound by Drink,
 * while the potions themselves come from the data that InstallLocalPlayer sets up.
 */
#include <gtest/gtest.h>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "game/rules/character/potions.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using namespace UIFeatureCommon;

// The sample's potions, by rarity: might 2, vigour 3, sage 3, duellist 4, giant 5.
constexpr int kMight = 791001, kVigour = 791002, kSage = 791003, kDuellist = 791004, kGiant = 791005;

// quick_json is a JSON string that itself holds JSON, so callers pass a quoted and escaped
// literal; a bare object would be another type of value.
void Drink(std::string_view quickJson, std::string_view items = "[]") {
  BindReply({{"character_info", fmt::format(R"({{"id": 1, "quick_json": {}}})", quickJson)}, {"item_info", items}});
}

TEST(PotionRules, ListDrinkableThenUnheldThenExhaustedEachRarestFirstAndAddUpTheirFirstTwoEffects) {
  InstallLocalPlayer();
  // Might is drunk to its limit of 10 though one is held; the sage's tonic was drunk twice and none is left.
  Drink(R"("{\"potion_id_and_num\": \"(791001,10)(791003,2)\"}")",
        R"([{"id": 1, "character_id": 1, "item_id": 791001, "amount": 1},
            {"id": 2, "character_id": 1, "item_id": 791002, "amount": 1}])");
  EXPECT_EQ(GetPotionIdsByType(kPermanentPotion), (std::vector<int>{kVigour, kGiant, kDuellist, kSage, kMight}));
  // Only the two potions with recorded uses add to the totals; holding one unused, as with vigour,
  // adds nothing.
  const std::vector<id_and_float> totals = GetMyPotionAttribInfo();
  ASSERT_EQ(totals.size(), 3u);
  EXPECT_EQ(std::pair(totals[0].id, totals[0].value), std::pair(3, 200.0f)) << "strength";
  EXPECT_EQ(std::pair(totals[1].id, totals[1].value), std::pair(6, 40.0f)) << "intelligence";
  EXPECT_EQ(std::pair(totals[2].id, totals[2].value), std::pair(4, 40.0f)) << "agility";
  EXPECT_TRUE(CheckPotionIdHaveNew(kVigour));
  EXPECT_FALSE(CheckPotionIdHaveNew(kSage)) << "none held";
}

TEST(PotionRules, AUseRecordThatIsNoObjectCountsAsNoUses) {
  InstallLocalPlayer();
  // The reply itself stays valid in these cases; only the inner text is plain words, an array, a
  // cut-off object or empty. The potion list must still come out whole.
  for (const std::string_view broken : {R"("not json")", R"("[1, 2]")", R"("{\"potion_id_and_num\": ")", R"("")"}) {
    Drink(broken);
    EXPECT_TRUE(GetMyPotionType2id_and_num().empty()) << broken;
    EXPECT_TRUE(GetMyPotionAttribInfo().empty()) << broken;
    EXPECT_EQ(GetPotionIdsByType(kPermanentPotion).size(), 5u) << broken;
  }
}

}  // namespace
}  // namespace tavu
