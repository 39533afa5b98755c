/*
 * Checks the pet rules for sorting, storage lists, work status, attribute values, fight specials
 * and big star costs. AddTableRows supplies config rows and BindReply fills the DataStorage
 * singleton that the rules read for themselves, so the data has to be in place before a rule is
 * called. Kinds gives the pet kinds that three of the tests share. The Ids helpers reduce returned
 * lists to kind numbers, so one comparison fixes both the members and their order.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/rules/pet/attributes.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "game/rules/pet/stars.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeaturePet;

std::vector<int> Ids(const std::vector<Ref<pet_info>>& pets) {
  std::vector<int> ids;
  for (const Ref<pet_info>& pet : pets) ids.push_back(pet->pet_id);
  return ids;
}

std::vector<int> Ids(const std::vector<Ref<pet_config>>& kinds) {
  std::vector<int> ids;
  for (const Ref<pet_config>& kind : kinds) ids.push_back(kind->id);
  return ids;
}

// Kinds 1 to 5: 4 shows only from level 30, 5 has no piece row worth combining.
void Kinds() {
  // A special id of 0 ends a kind's list, so kind 1 has one special, kind 2 two and kind 3 three.
  AddTableRows("pet_config", R"([{"id": 1, "rare": 3, "attrib_id": 2, "special_id": 61, "special_2_id": 0},
      {"id": 2, "rare": 3, "attrib_id": 2, "special_id": 61, "special_2_id": 62, "special_3_id": 0},
      {"id": 3, "rare": 2, "attrib_id": 3, "special_id": 61, "special_2_id": 62, "special_3_id": 63},
      {"id": 4, "rare": 5, "unlock_level": 30}, {"id": 5, "rare": 4, "special_id": 69, "special_2_id": 0},
      {"id": 6, "rare": 4}])");
  AddTableRows("pet_piece_config", R"([{"id": 500001, "pet_id": 1, "piece_count": 10},
      {"id": 500002, "pet_id": 2, "piece_count": 10}, {"id": 500004, "pet_id": 4, "piece_count": 10},
      {"id": 500005, "pet_id": 5, "piece_count": 1}, {"id": 500006, "pet_id": 6, "piece_count": 10}])");
  AddTableRows("item_config", R"([{"id": 500001}, {"id": 500002}])");
}

TEST(PetRules, SortsFixTheOrderOfEqualPetsAndSortTheCombinedListWhole) {
  BindReply({{"character_info", R"({"id": 1, "level": 40})"},
             {"pet_info", R"([{"character_id": 1, "pet_id": 1, "level": 5, "rare": 3},
                 {"character_id": 1, "pet_id": 2, "level": 5, "rare": 3},
                 {"character_id": 1, "pet_id": 3, "level": 6, "rare": 2},
                 {"character_id": 1, "pet_id": 4, "level": 8, "slot": 2},
                 {"character_id": 1, "pet_id": 5, "level": 10},
                 {"character_id": 1, "pet_id": 6, "level": 99, "slot": 3},
                 {"character_id": 1, "pet_id": 7, "level": 50, "friend_id": 9}])"}});
  std::vector<Ref<pet_info>> three = DataStorage::Instance().my_pet_info_arr.ToVector();
  three.resize(3);
  // Pets 1 and 2 are level 5 and pet 3 is level 6, so a single swap of 1 with 3 gives 3, 2, 1. A
  // stable sort would give 3, 1, 2 and fail here.
  EXPECT_EQ(Ids(SortPetLstByLevel(three)), (std::vector{3, 2, 1}));
  // The swaps carry 1 past 2 on the way: equal pets keep the order that the procedure leaves them in.
  EXPECT_EQ(Ids(GetAllMyPetsNotInSlots()), (std::vector{5, 3, 1, 2}));
  // Slot 3 is the fight slot, so pet 6 is left out despite level 99. Pet 4 in slot 2 stays in and
  // lands by its level 8 between levels 10 and 6.
  EXPECT_EQ(Ids(GetAllMyPetsNotInFightSlot()), (std::vector{5, 4, 3, 1, 2})) << "one list, sorted whole";
  EXPECT_EQ(Ids(GetAllMyPetsInSlots()), (std::vector{4, 6})) << "store order, and no borrowed pet";
  EXPECT_EQ(CheckSlotHavePet(3)->pet_id, 6);
  EXPECT_FALSE(CheckHaveThisPet(7)) << "borrowed";
}

TEST(PetRules, StorageListsSplitKindsByPiecesAndLeaveTheStoreInItsOrder) {
  Kinds();
  BindReply(
      {{"character_info", R"({"id": 1, "level": 20})"},
       {"item_info",
        R"([{"id": 1, "character_id": 1, "item_id": 500002, "amount": 4}, {"id": 2, "character_id": 1, "item_id": 500001,
                 "amount": 12}])"},
       {"pet_info", R"([{"character_id": 1, "pet_id": 3, "level": 2},
                 {"character_id": 1, "pet_id": 6, "level": 9}, {"character_id": 1, "pet_id": 4, "level": 5},
                 {"character_id": 1, "pet_id": 2, "friend_id": 8, "level": 70}])"}});
  // 1 and 5 can be made (5 needs no pieces); 2 is short, whoever lends one; 4 is owned though its level is far off.
  EXPECT_EQ(Ids(GetAllGetPetList()), (std::vector{5, 1, 6, 4, 3}));
  EXPECT_EQ(Ids(GetAllNotGetPetList()), (std::vector{2}));
  // The kinds that can be made stand in table order here, 1 before 5, while GetAllGetPetList puts
  // 5 of rarity 4 before 1 of rarity 3.
  EXPECT_EQ(Ids(GetAllPetList()), (std::vector{1, 5, 6, 4, 3, 2}));
  // Read after the list calls, so that a sort working on the store itself would show.
  const std::vector<Ref<pet_info>> store = DataStorage::Instance().my_pet_info_arr.ToVector();
  EXPECT_EQ(Ids(store), (std::vector{3, 6, 4, 2})) << "the store keeps the server's order";
  EXPECT_EQ(GetAllMyPetsStar(), 3) << "one big star each, borrowed one aside";
}

TEST(PetRules, WorkStatusTakesTheFirstRuleThatApplies) {
  AddTableRows("message_config", R"([{"id": 9273, "chs": "Fighting"}, {"id": 9274, "chs": "Carried"},
      {"id": 9275, "chs": "Guarding"}, {"id": 9276, "chs": "Mazing"}])");
  BindReply({{"character_info", R"({"id": 1})"}, {"character_setting_info", R"({"id": 1, "maze_unit_2": "x,,12"})"}});
  const struct {
    int slot, elite, pet;
    std::string status;
  } cases[] = {
      {2, 0, 1, "Carried"}, {3, 7, 1, "Fighting"}, {0, 7, 12, "Guarding"}, {0, 0, 12, "Mazing"}, {0, 0, 1, ""}};
  // The slot decides first, then the elite stage, then the maze units: slot 3 with stage 7 is
  // Fighting, and pet 12 with stage 7 is Guarding although maze unit 2 holds it too.
  for (const auto& test : cases) {
    pet_info pet;
    pet.slot = test.slot;
    pet.elite_stage_id = test.elite;
    pet.pet_id = test.pet;
    EXPECT_EQ(GetPetCurrentWorkStatus(pet), test.status) << test.slot << " " << test.elite << " " << test.pet;
  }
  EXPECT_EQ(GetPetNameWithColor("", 0), "<color=#000000> </color>");
}

TEST(PetRules, AttributeValuesRoundHalfToEvenAndSumPerStat) {
  AddTableRows("pet_attrib_rate_setting", R"({"pet_attrib_rate_1": 1.5, "pet_attrib_rate_2": 2,
      "pet_attrib_rate_3": 3, "pet_attrib_rate_4": 4})");
  pet_attrib_config half;
  half.attrib_const = 0.5f;
  const struct {
    int level;
    float rate;
    int rare;
    float star;
    float value;
  } cases[] = {{0, 1, 1, 0, 2} /* 2.5 */, {2, 1, 1, 0, 4} /* 3.5 */, {1, 1, 2, 0, 4} /* 4.5 */,
               {3, 2, 3, 1, 15},          {4, 0.5f, 5, 0, 14},       {1, 1, 6, 0, 3}};
  // The value is const * (level^rate + 5 + star) * rarity rate, rounded with ties to even. Level 3
  // at rate 2, rarity 3 and star 1 gives 0.5 * (9 + 5 + 1) * 2 = 15. Rarities 2 to 5 take
  // pet_attrib_rate_1 to pet_attrib_rate_4, while 1 and 6 multiply by 1.
  for (const auto& test : cases) {
    EXPECT_EQ(GetPetAttrValue(half, test.level, test.rate, test.rare, test.star), test.value)
        << test.level << " " << test.rate << " " << test.rare;
  }

  Kinds();
  // A kind's attrib_id is matched with attrib_type, not with the row id: kinds 1 and 2 ask for 2
  // and get constant 1, kind 3 asks for 3 and gets constant 2.
  AddTableRows("pet_attrib_config", R"([{"id": 1, "attrib_type": 2, "attrib_const": 1},
      {"id": 2, "attrib_type": 3, "attrib_const": 2}])");
  AddTableRows("pet_star_upgrade_config", R"([{"id": 1, "attrib_rate": 1, "attrib_value": 0},
      {"id": 2, "attrib_rate": 1, "attrib_value": 1}])");
  BindReply({{"character_info", R"({"id": 1})"},
             {"pet_info", R"([{"character_id": 1, "pet_id": 1, "level": 3, "rare": 3, "star": 1, "slot": 1},
                 {"character_id": 1, "pet_id": 3, "level": 1, "rare": 1, "star": 2, "slot": 3},
                 {"character_id": 1, "pet_id": 2, "level": 5, "rare": 1, "star": 9, "slot": 2},
                 {"character_id": 1, "pet_id": 5, "level": 9, "slot": 0},
                 {"character_id": 1, "pet_id": 1, "level": 90, "slot": 4, "friend_id": 3}])"}});
  // The pet in slot 0 and the borrowed one add nothing. Pet 2's star 9 has no step row, so its
  // rate is 0 and level 5 counts as 5^0 = 1, which gives the 6 in 16 + 6 = 22.
  const std::vector<std::string> sums = GetAllMyPetsFightAttr();
  ASSERT_EQ(sums.size(), 2u);
  // (3+5) at rarity 3's rate 2, and (1+5) for a star without a step; then (1+5+1) at a constant of 2.
  EXPECT_TRUE(sums[0].ends_with("+22")) << sums[0];
  EXPECT_TRUE(sums[1].ends_with("+14")) << sums[1];
}

TEST(PetRules, SpecialsFollowTheOwnPetsBigStar) {
  Kinds();
  AddTableRows("pet_setting", R"({"pet_unlock_special_2": 3, "pet_unlock_special_3": 5})");
  AddTableRows("pet_special_config", R"([{"id": 1, "skill_id": 61, "skill_level": 2},
      {"id": 2, "skill_id": 62, "skill_level": 2}, {"id": 3, "skill_id": 63, "skill_level": 2}])");
  const auto track = [](int pet, int bigStar) {
    BindReply(
        {{"character_info", R"({"id": 1})"},
         {"pet_info", bigStar < 0 ? "[]"
                                  : R"([{"character_id": 1, "slot": 1, "battle_special_level": 2, "pet_id": )" +
                                        std::to_string(pet) + R"(, "big_star": )" + std::to_string(bigStar) + "}]"}});
    // A dash stands for a special without a config row, an asterisk marks the current one.
    std::string marks;
    for (const pet_special_config_result& row : GetPetFightSpecialsByPetIdAndSpecialLevel(pet, 2)) {
      marks += (row.cf ? std::to_string(row.cf->skill_id) : "-") + (row.IsCurrent ? "* " : " ");
    }
    return marks;
  };
  EXPECT_EQ(track(3, -1), "61* 62 63 ") << "a kind not owned shows its first";
  EXPECT_EQ(track(3, 2), "61* 62 63 ");
  EXPECT_EQ(track(3, 3), "61 62* 63 ");
  EXPECT_EQ(track(3, 5), "61 62 63* ");
  // Relies on the pet bound by the track call just before, kind 3 at big star 5, so the two must
  // stay together.
  EXPECT_EQ(GetMyAllPetsFightSpecials().front()->skill_id, 63);
  EXPECT_EQ(track(2, 3), "61 62* ");
  EXPECT_EQ(track(1, 9), "61* ");
  EXPECT_EQ(track(5, 1), "-* ") << "one special is listed even without its row";
}

TEST(PetRules, BigStarNeedsSumTheStepsLeftUpToTheNextBigStar) {
  // A row's segment_need is the price of reaching that row, so the row of the star already held is
  // not counted again, while the row that opens the next big star is.
  AddTableRows("pet_star_upgrade_config", R"([{"id": 1, "big_star": 1, "small_star": 1, "segment_need": 2},
      {"id": 2, "big_star": 1, "small_star": 2, "segment_need": 3}, {"id": 3, "big_star": 2, "small_star": 0,
      "segment_need": 5}, {"id": 4, "big_star": 2, "small_star": 1, "segment_need": 7}])");
  EXPECT_EQ(GetUpBigStarNeed(1, 1), 3 + 5);
  EXPECT_EQ(GetUpBigStarNeed(1, 0), 2 + 3 + 5);
  EXPECT_EQ(GetUpBigStarNeed(2, 1), 0) << "no step opens a third big star";
  EXPECT_EQ(GetBigStarsSmallStarCount(1), 2);
  EXPECT_EQ(GetBigStarsSmallStarCount(2), 1) << "the step that opens a big star is not one of its own";
  EXPECT_EQ(GetMaxBigStar(), 2);
}

}  // namespace
}  // namespace tavu
