#include <gtest/gtest.h>

#include <functional>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

DataStorage& Mine() { return DataStorage::Instance(); }
ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }

struct LevelUp {
  const char* name;
  int step;
  std::function<void(int pet, int guided)> send;
  std::function<int(const pet_info&)> level;
};
const LevelUp kGuidedLevelUps[] = {
    {"fight skill", 1476, [](int pet, int guided) { Protocol_character::PetBattleSkillLevelUp(pet, 1, guided); },
     [](const pet_info& pet) { return pet.battle_skill_1_level; }},
    {"special", 1466, [](int pet, int guided) { Protocol_character::PetSpecialLevelUp(pet, guided); },
     [](const pet_info& pet) { return pet.battle_special_level; }},
};

/// A new character at level 10 with that much gold; gives its first pet.
int EnterWithAPet(LiveServer& server, int gold) {
  server.EnterNewCharacter();
  server.Arrange([gold](Player me) {
    me.SetLevel(10);
    me.Info().gold = gold;
  });
  const Ref<pet_info> first = Mine().my_pet_info_arr.First();
  return first ? first->pet_id : 0;
}

// While the tutorial's step plays, the level-up panel counts each cost as held, and the guide reports its step before
// the level-up goes: so the level-up it asks for is free, once, and only after that report.
TEST(PetGuides, TheTutorialsLevelUpOfAFightSkillOrOfTheSpecialIsFreeOnceItsStepIsReported) {
  for (const LevelUp& each : kGuidedLevelUps) {
    SCOPED_TRACE(each.name);
    LiveServer server;
    const int pet = EnterWithAPet(server, 0);
    ASSERT_NE(pet, 0);
    const auto level = [&] { return each.level(*Mine().my_pet_info_arr.Find(&pet_info::pet_id, pet)); };
    const int before = level();

    each.send(pet, 1);
    EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "the guide has reported no step";
    Protocol_character::GuideComplete(each.step);
    ASSERT_EQ(Outcome(), ErrorCode{});
    each.send(pet, 0);
    EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "unguided";
    each.send(pet, 1);
    ASSERT_EQ(Outcome(), ErrorCode{});
    EXPECT_EQ(level(), before + 1);
    EXPECT_EQ(Mine().my_character_info->gold, 0);
    each.send(pet, 1);
    EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "once";
    EXPECT_EQ(level(), before + 1);
  }
}

// Unguided, the panel reports the step itself and sends its level-up as paid, and a done group's guide never plays
// again: so only the first level-up after the report that first reaches the step may be the free one.
TEST(PetGuides, AReportedStepEarnsNoFreeLevelUpOnceALevelUpHasFollowedItsFirstReport) {
  for (const LevelUp& each : kGuidedLevelUps) {
    SCOPED_TRACE(each.name);
    LiveServer server;
    const int pet = EnterWithAPet(server, 100000);
    ASSERT_NE(pet, 0);
    const auto level = [&] { return each.level(*Mine().my_pet_info_arr.Find(&pet_info::pet_id, pet)); };
    const int before = level();
    int gold = Mine().my_character_info->gold;
    const auto paid = [&] {
      const bool less = Mine().my_character_info->gold < gold;
      gold = Mine().my_character_info->gold;
      return less;
    };

    Protocol_character::GuideComplete(each.step);
    ASSERT_EQ(Outcome(), ErrorCode{});
    each.send(pet, 0);
    ASSERT_EQ(Outcome(), ErrorCode{});
    EXPECT_TRUE(paid()) << "unguided";
    each.send(pet, 1);
    ASSERT_EQ(Outcome(), ErrorCode{});
    EXPECT_TRUE(paid()) << "after an unguided level-up";
    Protocol_character::GuideComplete(each.step);
    ASSERT_EQ(Outcome(), ErrorCode{});
    each.send(pet, 1);
    ASSERT_EQ(Outcome(), ErrorCode{});
    EXPECT_TRUE(paid()) << "reported again once done";
    EXPECT_EQ(level(), before + 3);
  }
}

// The star-up's tutorial step counts the step's pieces and gold as held, and the star-up goes before the step is
// reported: it is free, once, while the guide may be at that step, and a rebirth gives back nothing for it.
TEST(PetGuides, TheTutorialsStarUpIsFreeOnceAndARebirthGivesNothingBackForIt) {
  server::ServerOptions options;
  options.tables.emplace("guide_config", R"json([{"id": 1385, "group": 58, "index": 1, "complete": 1}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  server.Arrange([](Player me) {
    me.SetLevel(10);
    me.Info().gold = 0;
  });
  const int pet = Mine().my_pet_info_arr.First()->pet_id;
  const auto star = [&] { return Mine().my_pet_info_arr.Find(&pet_info::pet_id, pet)->star; };
  const int before = star();
  Protocol_character::PetAddStar(pet, 0);
  EXPECT_NE(Outcome(), ErrorCode{}) << "unguided, it costs what the player lacks";
  Protocol_character::PetAddStar(pet, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(star(), before + 1);
  EXPECT_EQ(Mine().my_character_info->gold, 0);
  EXPECT_TRUE(Mine().my_pet_info_arr.Find(&pet_info::pet_id, pet)->piece_arr.empty());
  Protocol_character::GuideComplete(1385);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_character::PetAddStar(pet, 1);
  EXPECT_NE(Outcome(), ErrorCode{}) << "once";
  EXPECT_EQ(star(), before + 1);
}

// The feed's tutorial step shows one more of its own food than the bag holds and sends that one: it is free, once.
TEST(PetGuides, TheTutorialsFeedOfItsOwnFoodIsFreeOnceAndComesBackAtNoRebirth) {
  constexpr int kGuideFood = 600005;
  server::ServerOptions options;
  options.tables.emplace("guide_config", R"json([{"id": 1372, "group": 50, "index": 1},
      {"id": 1373, "group": 50, "index": 2, "complete": 1}])json");
  options.tables.emplace("pet_food_config", R"json([{"id": 600005, "exp": 30}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  server.Arrange([](Player me) { me.SetLevel(10); });
  const int pet = Mine().my_pet_info_arr.First()->pet_id;
  const auto fed = [&] { return *Mine().my_pet_info_arr.Find(&pet_info::pet_id, pet); };
  const int exp = fed().exp, level = fed().level;
  for (const int count : {2, 1}) {
    Protocol_character::PetFeed(pet, kGuideFood, count, count == 2 ? 1 : 0);
    EXPECT_NE(Outcome(), ErrorCode{}) << count << (count == 2 ? ", guided" : ", unguided");
  }
  Protocol_character::PetFeed(pet, kGuideFood, 1, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_TRUE(fed().exp > exp || fed().level > level);
  EXPECT_TRUE(fed().food_arr.empty());
  Protocol_character::PetFeed(pet, kGuideFood, 1, 1);
  EXPECT_NE(Outcome(), ErrorCode{}) << "once";
}

}  // namespace
}  // namespace tavu
