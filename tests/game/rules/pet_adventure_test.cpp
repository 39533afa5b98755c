/*
 * Checks the rules of pet missions: the chances, duration and experience of a team, the choice of
 * the best pets, award lists, time left, prices and names. Most tests call Bind, which fills the
 * configuration tables and then binds a character, three missions and the test's pets; the rules
 * look up missions and pets by id in those shared stores. GetPetAdventureEffect is the centre: it
 * takes a mission and up to three pets and returns the score with everything derived from it.
 * Rules that take a mission record get a copy, so that a test can change fields without touching
 * the store.
 */
#include <gtest/gtest.h>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/rules/pet/adventure.h"
#include "game/rules/pet/pet_rules.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeaturePet;

// Stage 1: monster 11 (race 2) demands types 4, 5, 6 and monster 12 (race 3) demands 4; 200 is a full chance.
// Stage 2 has three monsters; stage 3 a score of 0.
void Tables() {
  // treasure_rate is the score of a full chance and base_success_rate the score before any pet, so
  // stage 1 starts at 100 of 200, which is 50 percent.
  AddTableRows("pet_adventure_stage_config",
               R"j([{"id": 1, "name": "Cave", "monster_id": "(11,12,99)", "stage_map": 3, "treasure_rate": 200,
                    "base_success_rate": 100},
                   {"id": 2, "monster_id": "(11,12,13)", "treasure_rate": 100, "base_success_rate": 0,
                    "rare_condition": "(3,5)"},
                   {"id": 3, "monster_id": "", "treasure_rate": 0, "base_success_rate": 10}])j");
  AddTableRows("monster_config", R"j([{"id": 11, "race": 2, "pet_adventure_attrib": "(4,5,6)"},
      {"id": 12, "race": 3, "pet_adventure_attrib": "(4)"}, {"id": 13, "race": 3, "pet_adventure_attrib": "(7)"}])j");
  // Pets carry the row's id and monsters demand its type: a pet with 41 answers a demand for 4 and
  // adds 30 to the score.
  AddTableRows("pet_adventure_attrib_config", R"j([{"id": 41, "type": 4, "value": 30},
      {"id": 51, "type": 5, "value": 20}, {"id": 71, "type": 7, "value": 100}])j");
  // Pets name a skill by its id, while its type decides the effect, so the two must not be mixed
  // up: skill 3 is of type 9.
  AddTableRows("pet_adventure_skill_config", R"j([{"id": 1, "type": 3, "value": 10}, {"id": 2, "type": 4, "value": 10},
      {"id": 3, "type": 9, "value": 7}, {"id": 4, "type": 16, "value": 5}, {"id": 5, "type": 22, "value": 2},
      {"id": 6, "type": 23, "value": 50}, {"id": 7, "type": 24, "value": 10}, {"id": 8, "type": 25, "value": 20},
      {"id": 9, "type": 26, "value": 50}, {"id": 10, "type": 20, "value": 5}])j");
  AddTableRows("pet_adventure_exp_setting", R"j({"exp_per_hour_2": 100, "exp_per_hour_3": 520, "exp_vip_extra": 15})j");
  // Only levels 1 and 2 have rows; a higher VIP level takes exp_vip_extra, 15, from the setting
  // above.
  AddTableRows("vip_config", R"j([{"id": 1, "pet_adventure_exp": 20}, {"id": 2, "pet_adventure_exp": 10}])j");
}

// Missions 7, 8 and 9 are on stages 1, 2 and 3. Only 7 has loot and takes the refresh flag.
std::string Missions(int refreshed = 0) {
  return R"j([{"id": 7, "character_id": 1, "rare": 6, "adventure_stage": 1, "duration": 300, "is_diamond_refresh": )j" +
         std::to_string(refreshed) +
         R"j(, "loot": "(391003,3),(2,50)", "loot_additional": "(5,1)"},
      {"id": 8, "character_id": 1, "rare": 3, "adventure_stage": 2, "duration": 60},
      {"id": 9, "character_id": 1, "rare": 3, "adventure_stage": 3, "duration": 60}])j";
}

// A test may bind again to start from another state: the new pets replace the old ones, as the
// case with two pets after five relies on.
void Bind(std::string_view pets, int refreshed = 0, int vip = 0) {
  Tables();
  const std::string character = R"j({"id": 1, "is_vip": )j" + std::to_string(vip) + "}";
  const std::string missions = Missions(refreshed);
  BindReply({{"character_info", character}, {"pet_adventure_info", missions}, {"pet_info", pets}});
}

// Keeps the order of the list, so a comparison also checks where an entry stands. In a monster's
// list the id is the demanded type, such as 4; in a pet's list it is the row's id, such as 41.
std::vector<std::pair<int, bool>> Flags(const std::vector<AdventureAttrib_result>& list) {
  std::vector<std::pair<int, bool>> flags;
  for (const auto& entry : list) flags.emplace_back(entry.id, entry.enable);
  return flags;
}

TEST(PetAdventure, TheStageAloneAndAPaidRefreshSetTheChances) {
  Bind("[]");
  // A pet id of 0 is an empty slot. The last argument set to true lifts both chances to 100
  // without a change of team, as checked below.
  PetAdventure_effect effect = GetPetAdventureEffect(7, 0, 0, 0, false);
  EXPECT_EQ(effect.total_score, 100);
  EXPECT_EQ(effect.base_loot_rate, 50);
  EXPECT_EQ(effect.addtional_loot_rate, 0);
  EXPECT_EQ(effect.nopet_Base_loot_rate, 50);
  EXPECT_EQ(effect.monster_attribs.size(), 2u) << "monster 99 has no row";
  EXPECT_EQ(effect.display_pet_exp, 500) << "rarity 6 earns at the rarity-2 rate: 300 minutes at 100 an hour";
  EXPECT_EQ(GetPetAdventureEffect(7, 0, 0, 0, true).base_loot_rate, 100);
  EXPECT_EQ(GetPetAdventureEffect(7, 0, 0, 0, true).addtional_loot_rate, 100);

  Bind("[]", 1);
  effect = GetPetAdventureEffect(7, 0, 0, 0, false);
  // The paid refresh adds 40 to the score, so 140 of 200 gives 70 percent.
  EXPECT_EQ(effect.total_score, 140);
  EXPECT_EQ(effect.base_loot_rate, 70);
  EXPECT_EQ(effect.nopet_Base_loot_rate, 50) << "the refresh bonus isn't the stage's own";

  // An unknown mission gives zeros even with the last argument true, but the experience rates keep
  // their neutral 100.
  for (const int missing : {0, 42}) {
    effect = GetPetAdventureEffect(missing, 0, 0, 0, true);
    EXPECT_EQ(effect.total_score, 0);
    EXPECT_EQ(effect.base_loot_rate, 0);
    EXPECT_EQ(effect.pet_2_exp_rate, 100);
    EXPECT_TRUE(effect.monster_attribs.empty());
  }
  effect = GetPetAdventureEffect(9, 0, 0, 0, false);
  // Stage 3 has a base of 10 but a full score of 0, so the chance can't come from a division and
  // is set to 0.
  EXPECT_EQ(effect.base_loot_rate, 0) << "a stage worth 0 gives no chance";
  EXPECT_EQ(effect.nopet_Base_loot_rate, 0);
}

TEST(PetAdventure, EachDemandIsAnsweredOnceEarlierSlotsFirstAndMovesToTheEnd) {
  Bind(R"j([{"character_id": 1, "pet_id": 1, "adventure_attrib_1": 41, "adventure_attrib_2": 51},
      {"character_id": 1, "pet_id": 2, "adventure_attrib_1": 41},
      {"character_id": 1, "pet_id": 3, "adventure_attrib_1": 41},
      {"character_id": 1, "pet_id": 4, "adventure_attrib_1": 41, "adventure": 8},
      {"character_id": 1, "pet_id": 5, "adventure_attrib_1": 41, "friend_id": 9}])j");
  const PetAdventure_effect effect = GetPetAdventureEffect(7, 1, 2, 3, false);
  // Pet 1 answers 4 and 5 of monster 11 for 30 + 20, and pet 2 answers the 4 of monster 12 for 30:
  // 100 + 80 = 180. Pet 3 finds no demand for 4 left, so its attribute adds nothing and shows as
  // false.
  EXPECT_EQ(effect.total_score, 180);
  EXPECT_EQ(effect.base_loot_rate, 90);
  ASSERT_EQ(effect.monster_attribs.size(), 2u);
  EXPECT_EQ(Flags(effect.monster_attribs[0].second),
            (std::vector<std::pair<int, bool>>{{6, false}, {4, true}, {5, true}}));
  EXPECT_EQ(Flags(effect.monster_attribs[1].second), (std::vector<std::pair<int, bool>>{{4, true}}));
  ASSERT_EQ(effect.pet_attribs.size(), 3u);
  EXPECT_EQ(Flags(effect.pet_attribs[0].second), (std::vector<std::pair<int, bool>>{{41, true}, {51, true}}));
  EXPECT_EQ(Flags(effect.pet_attribs[2].second), (std::vector<std::pair<int, bool>>{{41, false}}));

  const PetAdventure_effect busy = GetPetAdventureEffect(7, 4, 5, 0, false);
  EXPECT_TRUE(busy.pet_attribs.empty()) << "a pet on a mission and a borrowed one add nothing";
  EXPECT_EQ(busy.total_score, 100);
  EXPECT_TRUE(GetPetAdventureEffect(7, 1, 1, 0, false).pet_attribs.size() == 1) << "one pet named twice goes once";

  const std::string dump = effect.GetDebugInfo();
  // The dump is compared as text, so the order of its lines, the marks around names and the
  // capital in True and False are part of what is checked.
  EXPECT_TRUE(dump.starts_with("total_score:180\nstage_score:200\nbase_loot_rate:90\n")) << dump;
  EXPECT_NE(dump.find("==monster_attribs==\n====mon_id[11]====:\n======attrib[6]:False\n======attrib[4]:True\n"),
            std::string::npos);
  // A pet without an active skill still gets its heading, directly followed by the next pet's.
  EXPECT_NE(dump.find("==active_skills==\n====pet_id[1]====:\n====pet_id[2]"), std::string::npos);
}

TEST(PetAdventure, SeekSkillsTakeEffectByTheirType) {
  // Each case gives one pet one skill and states the score, the minutes and the experience rates
  // of slots 1 to 3 that must result.
  struct Case {
    const char* name;
    int skill;
    int teammateRace;  // 0: alone
    bool active;
    int score;
    int duration;
    std::array<int, 3> rates;
  };
  // Without an effect the values are 100, 300 and 100 each. Two hours off make 300 - 120 = 180
  // minutes, half off makes 150, and the share of the stage is 50 percent of its full 200, so 100
  // + 100 = 200.
  const Case cases[] = {
      {"the stage's map", 1, 0, true, 110, 300, {100, 100, 100}},
      {"another map", 2, 0, false, 100, 300, {100, 100, 100}},
      {"a teammate's race", 3, 2, true, 107, 300, {100, 100, 100}},
      {"no teammate of the race", 3, 3, false, 100, 300, {100, 100, 100}},
      {"alone: its own race doesn't count", 3, 0, false, 100, 300, {100, 100, 100}},
      {"a monster's race", 4, 0, true, 105, 300, {100, 100, 100}},
      {"no monster of the race", 10, 0, false, 100, 300, {100, 100, 100}},
      {"hours off", 5, 0, true, 100, 180, {100, 100, 100}},
      {"a share off", 6, 0, true, 100, 150, {100, 100, 100}},
      {"every slot's experience", 7, 0, true, 100, 300, {110, 110, 110}},
      {"its own slot's experience", 8, 0, true, 100, 300, {100, 120, 100}},
      {"a share of the stage", 9, 0, true, 200, 300, {100, 100, 100}},
  };
  for (const Case& c : cases) {
    const std::string pets = R"j([{"character_id": 1, "pet_id": 1, "race": 2, "adventure_skill_1": )j" +
                             std::to_string(c.skill) + R"j(}, {"character_id": 1, "pet_id": 2, "race": )j" +
                             std::to_string(c.teammateRace) + "}]";
    Bind(pets);
    // The pet with the skill sits in slot 2, so an effect on its own slot shows as the middle rate
    // and can't be confused with the first. The teammate joins in slot 3 only when the case names
    // a race.
    const PetAdventure_effect effect = GetPetAdventureEffect(7, 0, 1, c.teammateRace ? 2 : 0, false);
    EXPECT_EQ(effect.total_score, c.score) << c.name;
    EXPECT_EQ(effect.final_duration, c.duration) << c.name;
    EXPECT_EQ((std::array{effect.pet_1_exp_rate, effect.pet_2_exp_rate, effect.pet_3_exp_rate}), c.rates) << c.name;
    ASSERT_FALSE(effect.pet_skills.empty()) << c.name;
    // pet_skills lists a skill even when it doesn't work, with enable false; active_skills keeps
    // the pet's entry but leaves its list empty.
    EXPECT_EQ(effect.pet_skills[0].second.at(0).enable, c.active) << c.name;
    EXPECT_EQ(effect.active_skills[0].second.size(), c.active ? 1u : 0u) << c.name;
  }
  // The larger reduction of the team holds, not the sum; two experience skills each add a share of the base.
  Bind(R"j([{"character_id": 1, "pet_id": 1, "adventure_skill_1": 5, "adventure_skill_2": 7},
      {"character_id": 1, "pet_id": 2, "adventure_skill_1": 6, "adventure_skill_2": 7}])j");
  const PetAdventure_effect effect = GetPetAdventureEffect(7, 1, 2, 0, false);
  // Pet 1 takes off 120 minutes and pet 2 half of 300, so 150; together they would leave only 30.
  EXPECT_EQ(effect.final_duration, 150);
  // Two tenths of the base 500 make 600; applied one after the other they would make 605. The
  // experience still counts the full 300 minutes, not the shortened 150.
  EXPECT_EQ(effect.display_pet_exp, 600);
  // The rate rises for slot 3 too, although no pet is in it.
  EXPECT_EQ(effect.pet_3_exp_rate, 120);
}

TEST(PetAdventure, ARunningMissionKeepsItsOwnTeamsSkillsButNoPetBusyElsewhere) {
  // Both pets raise every slot's experience by a tenth; the first is out on mission 7, the second on mission 8.
  Bind(R"j([{"character_id": 1, "pet_id": 1, "adventure": 7, "adventure_skill_1": 7},
      {"character_id": 1, "pet_id": 2, "adventure": 8, "adventure_skill_1": 7}])j");
  const PetAdventure_effect effect = GetPetAdventureEffect(7, 1, 2, 0, false);
  EXPECT_EQ(effect.display_pet_exp, 550) << "500 and the own team's tenth, not the other mission's";
  EXPECT_EQ(effect.pet_attribs.size(), 1u);
  // Mission 8 lasts an hour at rarity 3, so 520. Pet 1 is out on mission 7, and its tenth must not
  // be added.
  EXPECT_EQ(GetPetAdventureEffect(8, 1, 0, 0, false).display_pet_exp, 520)
      << "mission 8's own, without mission 7's pet";
}

TEST(PetAdventure, ExperienceTakesTheVipBonusInSinglePrecision) {
  // In single precision 1.2 is a little above its decimal value, so 100 x 1.2 ends just over 120
  // and is rounded up to 121. With 1.1 and 1.15 the products land on 110 and 115. VIP 3 has no row
  // and takes the 15 of the setting.
  for (const auto& [vip, expected] : {std::pair{0, 100}, {1, 121}, {2, 110}, {3, 115}}) {
    Bind("[]", 0, vip);
    EXPECT_EQ(getExpByDuration(60, 2), expected) << "VIP " << vip;
  }
  // The player is still at VIP 3 from the last pass: an hour and a half at 520 is 780.
  EXPECT_EQ(getExpByDuration(90, 3), 897) << "1.15 x 780";
}

TEST(PetAdventure, BestPetsRankByScoreAndTheLevelListLeavesTheStoreAlone) {
  // Stage 2 asks for level 5 and has three monsters.
  Bind(R"j([{"character_id": 1, "pet_id": 1, "level": 5, "rare": 2, "adventure_attrib_1": 41},
      {"character_id": 1, "pet_id": 2, "level": 9, "adventure_attrib_1": 71},
      {"character_id": 1, "pet_id": 3, "level": 7, "adventure_attrib_1": 41},
      {"character_id": 1, "pet_id": 4, "level": 4, "adventure_attrib_1": 71},
      {"character_id": 1, "pet_id": 5, "level": 8, "adventure": 7}])j");
  const auto ids = [](const auto& entries) {
    std::vector<int> pets;
    for (const auto& entry : entries) pets.push_back(entry.first);
    return pets;
  };
  // Pet 2 answers the 7 of monster 13 for 100, while 1 and 3 bring 30 each. Pet 5 is left out
  // because it is on mission 7.
  EXPECT_EQ(ids(GetBestPetForAdventure(8)), (std::vector{2, 1, 3}))
      << "level 4 is short; equal scores keep store order";
  EXPECT_EQ(GetSuitablePetForAdventure(8), (std::vector{2, 1, 3}));
  // Mission 7 asks for no such level, so pet 4 is listed too. Nobody demands 7 there, so pets 2
  // and 4 add nothing and come last.
  EXPECT_EQ(ids(GetBestPetForAdventure(7)), (std::vector{1, 3, 2, 4}));
  // The result has three slots, but only as many pets as the stage has monsters with a row;
  // monster 99 doesn't count.
  EXPECT_EQ(GetSuitablePetForAdventure(7), (std::vector{1, 3, 0})) << "two monsters, padded";
  EXPECT_EQ(ids(GetPet_Adventure_effect_list_SortByLevel(8)), (std::vector{2, 3, 1}));
  std::vector<int> store;
  for (const Ref<pet_info>& pet : DataStorage::Instance().my_pet_info_arr) store.push_back(pet->pet_id);
  EXPECT_EQ(store, (std::vector{1, 2, 3, 4, 5})) << "the level order is a copy's";
  // The stage's 100 and the pet's 30.
  EXPECT_EQ(GetPetAdventureScore(7, 1), 130);
  EXPECT_EQ(GetPetAdventureScore(42, 1), 0);
  EXPECT_EQ(GetFreePetCountInAdvanter(), 5);

  Bind(R"j([{"character_id": 1, "pet_id": 1, "level": 5}, {"character_id": 1, "pet_id": 2, "level": 5}])j");
  // With too few pets the list is empty rather than partly filled.
  EXPECT_TRUE(GetSuitablePetForAdventure(8).empty()) << "three monsters, two pets";
  const pet_adventure_info mission =
      *DataStorage::Instance().my_pet_adventure_info_arr.Find(&pet_adventure_info::id, 8);
  EXPECT_TRUE(GetAdventureBestAwardLst(mission).empty()) << "mission 8 has no loot";
}

TEST(PetAdventure, AwardListsTakeTheirRatesAndDouble) {
  std::vector<PetAdventure_Award> awards = GetAdventureAwardList("(391003,3),(2,50),(7),(x,1)", 40);
  // An entry needs two numbers, so (7) and (x,1) are dropped without spoiling the others.
  ASSERT_EQ(awards.size(), 2u);
  EXPECT_EQ(awards[1].Awardid, 2);
  EXPECT_EQ(awards[1].AwardRate, 40);
  // A second argument of 1 doubles the counts in the list itself: 3 becomes 6 and 50 becomes 100.
  GetFinalAward(awards, 1);
  EXPECT_EQ(awards[0].AwardCount, 6);
  EXPECT_EQ(awards[1].AwardCount, 100);

  Bind("[]", 1);
  pet_adventure_info mission = *DataStorage::Instance().my_pet_adventure_info_arr.Find(&pet_adventure_info::id, 7);
  // What exceeds 100 goes to the extra award, itself capped at 100: 130 gives 100 and 30, 250
  // gives 100 and 100. At exactly 100 nothing is left over and the extra award isn't listed, which
  // -1 stands for here.
  for (const auto& [rate, basic, extra] : {std::tuple{130, 100, 30}, {250, 100, 100}, {100, 100, -1}}) {
    mission.success_rate = rate;
    awards = GetDoingAdventureAwardLst(mission);
    ASSERT_EQ(awards.size(), extra < 0 ? 2u : 3u) << rate;
    EXPECT_EQ(awards[0].AwardRate, basic) << rate;
    EXPECT_TRUE(awards[0].IsDiamond);
    if (extra >= 0) EXPECT_EQ(awards[2].AwardRate, extra) << rate;
  }
  awards = GetAdventureBestAwardLst(mission);
  ASSERT_EQ(awards.size(), 3u) << "the extra award shows at 0";
  // The mission's success_rate is still 100 from the last pass, but this list takes the stage's
  // chance with the refresh, 140 of 200.
  EXPECT_EQ(awards[0].AwardRate, 70);
  EXPECT_EQ(awards[2].AwardRate, 0);
}

TEST(PetAdventure, TimesLeftCountStartedHoursAndOrderRunningMissions) {
  // A known time makes the edges below exact. An hour from 11:00:01 has one second left, and an
  // hour from 11:00:00 ends now and counts as finished.
  TimeManager::SyncServerTime("2030-06-10 12:00:00");
  pet_adventure_info mission;
  mission.started = 1;
  mission.final_duration = 60;
  mission.start_time = "2030-06-10 11:00:01";
  EXPECT_FALSE(CheckAdventureHaveFinished(mission));
  EXPECT_EQ(GetLeftTimeString(mission.start_time, 60), "00:00:01");
  mission.start_time = "2030-06-10 11:00:00";
  EXPECT_TRUE(CheckAdventureHaveFinished(mission));
  // The mission lasts two hours. One second in, 1:59:59 is left and is rounded up to 2, and one
  // that ended half an hour ago gives 0, not a negative number.
  for (const auto& [start, hours] : {std::pair{"2030-06-10 12:00:00", 2},
                                     {"2030-06-10 11:59:59", 2},
                                     {"2030-06-10 11:00:00", 1},
                                     {"2030-06-10 10:00:00", 0},
                                     {"2030-06-10 09:30:00", 0}}) {
    EXPECT_EQ(GetLeftAboutHour(start, 120), hours) << start;
  }
  const auto running = [](int id, const char* start, int duration) {
    auto row = MakeRef<pet_adventure_info>();
    row->id = id;
    row->started = 1;
    row->start_time = start;
    row->final_duration = duration;
    return row;
  };
  // 5, 5 and 3 minutes left, then one finished.
  const std::vector lst = {running(1, "2030-06-10 12:00:00", 5), running(2, "2030-06-10 12:00:00", 5),
                           running(3, "2030-06-10 12:00:00", 3), running(4, "2030-06-10 10:00:00", 5)};
  std::vector<int> order;
  for (const auto& row : SortAdventureInfoListByCompleteTime(lst)) order.push_back(row->id);
  // The finished mission comes first, then the one with 3 minutes. Missions 1 and 2 end together
  // and come out in reverse of their order in the list.
  EXPECT_EQ(order, (std::vector{4, 3, 2, 1}));
  // The clock is shared, so the time set above must be given up or later tests would run in it.
  TimeManager::ForgetServerTime();
}

TEST(PetAdventure, ExtraMissionsArePricedByTheDayAndTheVipLevel) {
  AddTableRows("dailycost_config", R"j([{"id": 1, "module": 1221, "times": 1, "cost": "2*20"},
      {"id": 2, "module": 1221, "times": 2, "cost": "2*40"}, {"id": 3, "module": 1221, "times": 3, "cost": "2*80"},
      {"id": 4, "module": 1221, "times": -1, "cost": "2*100", "is_vip": 1}])j");
  // The price belongs to the next purchase: after two it is row 3, so 80. After three there is no
  // row for a fourth and the price is 0, unless the player is a VIP, who gets the row with times
  // -1, so 100.
  for (const auto& [vip, bought, price] : {std::tuple{0, 0, 20}, {0, 2, 80}, {0, 3, 0}, {1, 3, 100}}) {
    const std::string character = R"j({"id": 1, "is_vip": )j" + std::to_string(vip) + "}";
    const std::string daily = R"j({"id": 1, "pet_adventure_count": )j" + std::to_string(bought) + "}";
    BindReply({{"character_info", character}, {"character_daily_buy_info", daily}});
    EXPECT_EQ(GetBuyAdventureCount(), price) << vip << " " << bought;
    // Three rows don't ask for VIP, whatever has been bought already.
    if (vip == 0) EXPECT_EQ(GetNotVipCanBuyAdventureTimes(), 3);
  }
}

TEST(PetAdventure, NamesTakeTheRarityColourAndTheRefreshWord) {
  Bind("[]", 1);
  pet_adventure_info mission = *DataStorage::Instance().my_pet_adventure_info_arr.Find(&pet_adventure_info::id, 7);
  mission.rare = 1;
  const std::string name = GetAdvantureName(mission);
  EXPECT_EQ(name.substr(0, 8), "<color=#");
  // For a refreshed mission a space follows the name inside the colour tag and the refresh word
  // stands after the tag; without a refresh there is neither.
  EXPECT_NE(name.find(">Cave </color>"), std::string::npos) << name;
  EXPECT_TRUE(name.ends_with(DataParserHelper::getMessage(4534))) << name;
  mission.rare = 2;
  mission.is_diamond_refresh = 0;
  EXPECT_TRUE(GetAdvantureName(mission).ends_with(">Cave</color>"));
  mission.rare = 7;
  // A rarity of 7 has no name here: the result is empty, not an uncoloured name.
  EXPECT_EQ(GetAdvantureName(mission), "");
  const auto monsters = GetAdvantureMonsters(*GetAdvanturestage(mission));
  // Monster 99 is named by the stage but has no row, so only 11 and 12 come back, in the stage's
  // order.
  ASSERT_EQ(monsters.size(), 2u);
  EXPECT_EQ(monsters[1]->id, 12);
}

}  // namespace
}  // namespace tavu
