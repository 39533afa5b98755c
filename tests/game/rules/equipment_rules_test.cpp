/*
 * Checks the equipment rules for slot levels, better pieces, stars and suits. Some slots are built
 * by hand, while the others come from bound replies, so that caps, grades and stars are derived
 * from the tables. The suit cases share a fixture with two suits, and its Hold replaces the
 * player's items. The suit functions then work out worn tiers, owned suits and labels from those
 * items.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "game/character/entity_level.h"
#include "game/player/equipment/equipment_slot.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/equipment/suits.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using UIFeatureSuit::TextLines;
using Line = std::pair<std::string, std::string>;

// The kind tells how far the slot can rise: 2 is more than one level, 1 is exactly one, 0 is
// stopped by the section, -1 is stopped without a section to raise, and 3 is the highest level
// there is.
TEST(EquipmentRules, LevelUpKindWeighsTheSectionCapAgainstTheCharacter) {
  const Ref<Player> me = InstallLocalPlayer();
  me->Level().LevelMax = 80;
  const struct {
    int player, cap, level, kind;
    UIEnum_EquipLvState state;
  } cases[] = {
      {30, 40, 29, 1, UIEnum_EquipLvState::Up},     {30, 40, 30, -1, UIEnum_EquipLvState::Up},
      {30, 40, 10, 2, UIEnum_EquipLvState::Up},     {50, 40, 40, 0, UIEnum_EquipLvState::SectionUp},
      {50, 40, 38, 2, UIEnum_EquipLvState::Up},     {50, 40, 39, 1, UIEnum_EquipLvState::Up},
      {80, 90, 80, 3, UIEnum_EquipLvState::Topest}, {80, 0, 0, -1, UIEnum_EquipLvState::Up},
  };
  for (const auto& test : cases) {
    me->Level().SetLevel(test.player);
    EquipmentSlot slot(EquipmentSlotType::Weapon);
    slot.SetLevelMax(test.cap);
    slot.SetLevel(test.level);
    // The nearer of section cap and character level is the limit. Character 30 with cap 40 leaves
    // one level at 29 and none at 30. With character 50, level 40 meets the cap itself, so the
    // section has to go up first. Level 80 equals LevelMax, which outranks the higher cap of 90.
    EXPECT_EQ(UIFeatureChara_Equip::GetEquipLvUpTpye(slot), test.kind)
        << test.player << " " << test.cap << " " << test.level;
    // The state has no value of its own for a slot held back by the character: both cases of kind
    // -1 still report Up.
    EXPECT_EQ(UIFeatureChara_Equip::GetEquipLvState(slot), test.state) << test.level;
  }
}

TEST(EquipmentRules, AWornSlotsCapIsItsSectionsLimitNotTheCharactersLevel) {
  const Ref<Player> me = InstallLocalPlayer();
  me->Level().LevelMax = 100;
  // Sections of ten levels: the first lets the slot reach 10, the second 20.
  const struct {
    int player, grade, level, kind;
  } cases[] = {{5, 0, 5, -1}, {5, 0, 3, 2}, {20, 0, 9, 1}, {20, 0, 10, 0}, {20, 1, 10, 2}, {15, 1, 15, -1}};
  for (const auto& test : cases) {
    me->Level().SetLevel(test.player);
    // Here the slot comes from a stored record, so its cap follows from the grade and isn't set by
    // hand.
    BindReply({{"equipslot_info", fmt::format(R"([{{"character_id": 1, "equip_type": 1, "item_id": 7, "level": {},
                                                   "grade": {}}}])",
                                              test.level, test.grade)}});
    const Ref<EquipmentSlot> slot = me->equipmentSlots().GetSlot(EquipmentSlotType::Weapon);
    ASSERT_TRUE(slot);
    // Grades count from 0, so grade 0 allows level 10 and grade 1 allows 20. At level 10 the same
    // character 20 therefore gets kind 0 in the first section and 2 in the second.
    EXPECT_EQ(UIFeatureChara_Equip::GetSectionCap(*slot), (test.grade + 1) * 10);
    EXPECT_EQ(UIFeatureChara_Equip::GetEquipLvUpTpye(*slot), test.kind)
        << test.player << " " << test.grade << " " << test.level;
  }
}

TEST(EquipmentRules, APieceIsOfferedOverTheWornOneOnlyWithAStrictlyHigherScoreAndSlotBySlot) {
  InstallLocalPlayer();
  // The weapon wears a fine sword (3); the head is bare.
  BindReply({{"character_statistic_info", R"({"id": 1, "bagslot_num": 50})"},
             {"item_info", R"([{"id": 1, "character_id": 1, "item_id": 111103, "amount": 1, "bag": 1, "part": 1},
               {"id": 2, "character_id": 1, "item_id": 111105, "amount": 1, "bag": 1},
               {"id": 3, "character_id": 1, "item_id": 111101, "amount": 1, "bag": 1},
               {"id": 4, "character_id": 1, "item_id": 111103, "amount": 1, "bag": 1},
               {"id": 5, "character_id": 1, "item_id": 112101, "amount": 1, "bag": 1},
               {"id": 6, "character_id": 1, "item_id": 111104, "amount": 1, "bag": 1}])"},
             {"equipslot_info", R"([{"character_id": 1, "equip_type": 1, "item_id": 1}])"}});
  std::vector<Ref<Equipment>> candidates;
  // The head piece, 5, is put first on purpose: it has to come out last, because results are
  // grouped by slot. Against the worn 111103, pieces 2 and 6 are better, 4 is the same item and 3
  // is lower.
  for (const int uid : {5, 2, 3, 4, 6}) {
    const Ref<item_info> row = DataStorage::Instance().my_item_info_arr.Find(&item_info::id, uid);
    candidates.push_back(ItemManager::GetItemByStorage(*row).As<Equipment>());
    // A null piece would be dereferenced further down, so a failed lookup or cast ends the test
    // here with its id.
    ASSERT_TRUE(candidates.back()) << uid;
  }
  std::vector<int> offered;
  for (const Ref<Equipment>& piece : UIFeatureChara_Equip::GetCurHigherEquips(candidates))
    offered.push_back(piece->UId);
  EXPECT_EQ(offered, (std::vector{2, 6, 5})) << "the weapon's in list order, then the bare head's; no equal or lower";
  EXPECT_TRUE(UIFeatureChara_Equip::GetCurHigherEquips({}).empty());
}

TEST(EquipmentRules, StarsAreCountedFromTheStarTable) {
  InstallLocalPlayer();
  BindReply({{"equipslot_info", R"([{"character_id": 1, "equip_type": 1, "star": 7, "grade": 2}])"}});
  EXPECT_EQ(UIFeatureChara_Equip::GetEquipInnerStar(EquipmentSlotType::Weapon), 7);
  EXPECT_EQ(UIFeatureChara_Equip::GetEquipInnerStar(EquipmentSlotType::Head), 0);
  // The division rounds up: 7 / 5 gives 2. Negative stars give 0.
  EXPECT_EQ(UIFeatureChara_Equip::GetEquipBigStarByInnerStar(7), 2) << "five steps to a big star: the 7th is the 2nd's";
  EXPECT_EQ(UIFeatureChara_Equip::GetEquipBigStarByInnerStar(-3), 0);
  EXPECT_EQ(UIFeatureChara_Equip::GetBigStar(), 5);
  // The progress reads steps of the big star: each must have them all, the first and the last too.
  for (int big = 1; big <= 5; ++big) EXPECT_EQ(UIFeatureChara_Equip::GetEquipSlotStarProgressByBigStar(big), 5) << big;
  EXPECT_EQ(UIFeatureChara_Equip::GetEquipSlotStarProgressByBigStar(0), 0);
  // Slot id 0 is the weapon, which the record stores as equip_type 1, so the two numberings differ
  // by one. Id 1 has no record and gives 0.
  EXPECT_EQ(UIFeatureChara_Equip::getGradeByEquipSlotId(0), 2) << "ids count slots from 0";
  EXPECT_EQ(UIFeatureChara_Equip::getGradeByEquipSlotId(1), 0);
}

// Provides two suits, Ash (3) and Tide (5). An item belongs to a suit through the enchant column:
// 9501 leads to Ash Helm. Item 777 has no such row and so belongs to no suit.
class WornSuits : public testing::Test {
 protected:
  WornSuits() {
    InstallLocalPlayer();
    AddTableRows("suit_config", R"rows([
      {"id": 3, "suit_id": 3, "name": "Ash", "level": 1, "maxnum": 7, "rare": 4,
       "effect1": "(7,10)", "effect2": "(7,20)", "effect3": "(7,30)"},
      {"id": 5, "suit_id": 5, "name": "Tide", "level": 1, "maxnum": 7, "rare": 5,
       "effect1": "(1,-5)", "effect2": "(1,50)"}])rows");
    AddTableRows("enchant_config", R"([
      {"id": 9001, "name": "Ash Helm", "suitid": 3, "enchant": 9501, "part": 2},
      {"id": 9002, "name": "Ash Boots", "suitid": 3, "enchant": 9502, "part": 5},
      {"id": 9003, "name": "Tide Ring", "suitid": 5, "enchant": 9503, "part": 6}])");
    AddTableRows("item_config", R"([{"id": 9501, "item_type": 11}, {"id": 9502, "item_type": 11},
                                    {"id": 9503, "item_type": 11}, {"id": 777, "item_type": 11}])");
  }
  /// Item ids and the parts they are worn on.
  static void Hold(std::initializer_list<std::pair<int, int>> pieces) {
    // Uids count up from 1, so the same item can be held twice. Takes at least one piece, because
    // the opening bracket is written together with the first.
    std::string json;
    int uid = 0;
    for (const auto& [item, part] : pieces) {
      json += fmt::format(R"({}{{"character_id": 1, "id": {}, "item_id": {}, "bag": 11, "amount": 1, "part": {}}})",
                          json.empty() ? "[" : ",", ++uid, item, part);
    }
    BindReply({{"item_info", json + "]"}});
  }
};

TEST_F(WornSuits, EachSuitListsTheTiersItsWornPiecesReachHighestSuitFirst) {
  EXPECT_TRUE(UIFeatureSuit::GetEquipedSuitEffect(1, true, "", "").empty());
  // A piece of no suit, and an unworn one, change nothing.
  Hold({{9501, 2}, {777, 3}, {9503, 6}, {9502, 5}, {9502, 0}});
  EXPECT_EQ(UIFeatureSuit::GetEquipedSuitEffect(1, true, "", ""),
            (TextLines{Line{"(Tide)", "1\u00A0pcs:\u00A0Health-5"}, Line{"(Ash)", "1\u00A0pcs:\u00A0Attack+10"},
                       Line{"(Ash)", "2\u00A0pcs:\u00A0Attack+20"}}));
  // Without names, the tier moves into the first text and the bonus stands alone in the second.
  // The last argument colours the amount but not the attribute's name.
  EXPECT_EQ(UIFeatureSuit::GetEquipedSuitEffect(1, false, "", "4babdd"),
            (TextLines{Line{"1\u00A0pcs:\u00A0", "Health<color=#4babdd>-5</color>"},
                       Line{"1\u00A0pcs:\u00A0", "Attack<color=#4babdd>+10</color>"},
                       Line{"2\u00A0pcs:\u00A0", "Attack<color=#4babdd>+20</color>"}}));
  EXPECT_EQ(UIFeatureSuit::GetEquipedSuitEffect(1, true, "AF64E8FF", "").front().first,
            "<color=#AF64E8FF>(Tide)</color>");
  // A line's first text is its suit's name where names were asked for, coloured or not, and its tier's otherwise.
  for (const std::string colour : {"", "AF64E8FF"}) {
    for (const Line& line : UIFeatureSuit::GetEquipedSuitEffect(1, true, colour, "")) {
      EXPECT_TRUE(UIFeatureSuit::IsSuitLabel(line.first)) << line.first;
    }
    for (const Line& line : UIFeatureSuit::GetEquipedSuitEffect(1, false, colour, "")) {
      EXPECT_FALSE(UIFeatureSuit::IsSuitLabel(line.first)) << line.first;
    }
  }
  EXPECT_TRUE(UIFeatureSuit::GetEquipedSuitEffect(2, true, "", "").empty()) << "neither suit has a second level here";

  // This list holds the tiers not yet reached as well. With two Ash pieces worn, the second tier
  // is coloured and the third stays plain.
  const TextLines ash = UIFeatureSuit::GetSuitsEffectsBySuitIdAndLevel(3, 1);
  ASSERT_EQ(ash.size(), 3u);
  EXPECT_EQ(ash[1], (Line{"<color=#ee7427ff>2\u00A0pcs:\u00A0</color>", "<color=#ee7427ff>Attack+20</color>"}));
  EXPECT_EQ(ash[2], (Line{"3\u00A0pcs:\u00A0", "Attack+30"}));
  EXPECT_FALSE(UIFeatureSuit::IsSuitLabel(ash[1].first)) << "a tier in a colour";
  // Owned suits come in ascending order, the reverse of the effect lines above.
  EXPECT_EQ(UIFeatureSuit::GetOwnedSuitsId(), (std::vector<int>{3, 5}));
  // 9502 is listed because one copy lies unworn in the bag. 9501 and 9503 are held just as worn
  // pieces.
  EXPECT_EQ(UIFeatureSuit::GetSuitPartItemIdsInBagSuitMenu(), std::vector<int>{9502});
  EXPECT_EQ(UIFeatureSuit::GetOwnedSuitsStatusBySuitId(3),
            (UIFeatureSuit::PieceLines{{true, "Ash Helm"}, {true, "Ash Boots"}}));
}

TEST_F(WornSuits, LevelsFallBackToOneAndRaritiesToGray) {
  EXPECT_EQ(UIFeatureSuit::GetSuitLevel(), 1) << "no suit record";
  // A level without a row gives 1 for both grade and star, not 0.
  EXPECT_EQ(UIFeatureSuit::GetSuitGradeByLevel(999), 1);
  EXPECT_EQ(UIFeatureSuit::GetSuitStarByLevel(999), 1);
  EXPECT_EQ(UIFeatureSuit::GetSuitMaxLevel(), 1) << "the levels of the suit of the table's last row";
  EXPECT_TRUE(UIFeatureSuit::GetSuitLevelUpCost(27).empty()) << "the content's highest level";
  EXPECT_FALSE(UIFeatureSuit::GetSuitLevelUpCost(1).empty());
  const std::vector<int> suits = UIFeatureSuit::GetAllSuitIds();
  // Suit 0 stands for the overall level and comes first in the list.
  EXPECT_EQ(suits.front(), 0);
  EXPECT_EQ(std::ranges::count(suits, 0), 1) << "the overall level's own rows list it no second time";
  // Rarities below and above the known range share the gray frame, so a bad value still gives a
  // name that can be shown.
  for (const int rare : {0, 6, -1}) EXPECT_EQ(UIFeatureSuit::GetSuitFrameByRare(rare), "UI_Icon_Suit_Frame_Gray");
  EXPECT_EQ(UIFeatureSuit::GetSuitFrameByRare(4), "UI_Icon_Suit_Frame_purple");
}

}  // namespace
}  // namespace tavu
