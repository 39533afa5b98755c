/*
 * Plays pet hunts against a live test server and checks both its answers and the records the
 * client ends up with. A test sets up server rows with Arrange, sends a request through
 * Protocol_character or Protocol_gm, and then calls AwaitReplies, which gives 0 when the request
 * was accepted. Only after that do the helpers read the result from DataStorage. Steps within a
 * test build on one another: diamonds, missions and the clock carry over, so moving one step
 * changes the numbers expected later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/adventure_rules.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/rules/pet/adventure.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

constexpr int kFox = 301, kDiamond = 2, kTutorialLoot = 391003;

// Looks the record up again at each call, so it shows the state after the latest reply. Values
// needed for a later comparison have to be copied out first.
Ref<pet_info> Fox() { return DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, kFox); }
RecordList<pet_adventure_info>& Missions() { return DataStorage::Instance().my_pet_adventure_info_arr; }
Ref<pet_adventure_info> Mission(int id) { return Missions().Find(&pet_adventure_info::id, id); }

// An item without a record counts as 0, so a test can ask for loot that was never received.
int Held(int itemId) {
  const Ref<item_info> item = DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, itemId);
  return item ? item->amount : 0;
}

/// The hunts open at any level; every other system is closed.
server::ServerOptions HuntsOpen() { return {.tables = {{"system_unlock_config", R"([{"id": 24, "condition": ""}])"}}}; }

// Writes the mission straight into the server's rows, past the checks of a normal start. A started
// one gets a start time years back, so its 60 minutes are long over and it can be collected
// without paying.
void AddMission(LiveServer& server, int id, int stage, int started = 0) {
  server.Arrange([=](server::Player me) {
    pet_adventure_info& mission = me.Add<pet_adventure_info>();
    mission.id = id;
    mission.character_id = me.Id();
    mission.adventure_stage = stage;
    mission.duration = 60;
    mission.started = started;
    mission.start_time = started ? "2020-01-01 00:00:00" : "";
  });
}

TEST(PetAdventureServer, ClosedHuntsRefuseAndANewPlayerHasTheTutorialsMission) {
  LiveServer server;
  server.EnterNewCharacter();
  // One level below the one that opens the hunts, so this refusal rests on the level alone.
  server.Arrange([](server::Player me) { me.SetLevel(15); });
  Protocol_character::PetAdventureRefresh(0);
  EXPECT_NE(AwaitReplies(), 0) << "hunts open at level 16";
  Protocol_character::PetAdventureStart(1, kFox, 0, 0, 0, 0);
  EXPECT_NE(AwaitReplies(), 0);
  // Stops the test here if the list is empty, since the next lines index into it.
  ASSERT_EQ(Missions().Count(), 1);
  EXPECT_EQ(Missions()[0]->adventure_stage, 1);
  EXPECT_EQ(Missions()[0]->started, 0);
}

TEST(PetAdventureServer, ATeamStartsAtTheFixedRateIsCollectedAndTheListRefills) {
  LiveServer server(HuntsOpen());
  server.EnterNewCharacter();
  Protocol_character::PetAdventureRefresh(0);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Missions().Count(), 1) << "only the tutorial's mission until it has started";

  // The first two cases name a pet that can't go. The third names a good pet but asks for the
  // bought rate, the last argument, with no diamonds to pay for it.
  for (const auto& [first, why] : {std::pair{0, "no pet"}, {999, "no such pet"}, {kFox, "the bought rate unpaid"}}) {
    Protocol_character::PetAdventureStart(1, first, 0, 0, 0, 1);
    EXPECT_NE(AwaitReplies(), 0) << why;
  }
  EXPECT_EQ(Mission(1)->started, 0) << "a refused start changes nothing";
  EXPECT_EQ(Fox()->adventure, 0);

  // Exactly enough for what follows: 100 for the bought rate and 30 for ending the hunt early. The
  // balance of 0 checked after the commit proves both prices.
  server.Arrange([](server::Player me) { me.Give(kDiamond, 130); });
  Protocol_character::PetAdventureStart(1, kFox, 0, 0, 0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mission(1)->started, 1);
  EXPECT_EQ(Mission(1)->success_rate, 200) << "the bought rate fills both chances";
  EXPECT_EQ(Mission(1)->final_duration, 60);
  EXPECT_EQ(Fox()->adventure, 1);
  Protocol_character::PetAdventureStart(1, kFox, 0, 0, 0, 0);
  EXPECT_NE(AwaitReplies(), 0) << "already started";

  // With 0 as the last argument the hunt must have run its time. With 1 the rest is paid off, at
  // 30 for each started hour.
  Protocol_character::PetAdventureCommit(1, 0);
  EXPECT_NE(AwaitReplies(), 0) << "not over yet";
  // Copied before the commit, because Fox() shows the new values afterwards.
  const int exp = Fox()->exp, level = Fox()->level;
  Protocol_character::PetAdventureCommit(1, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_character_info->diamond, 0) << "one started hour at 30";
  EXPECT_FALSE(Mission(1));
  EXPECT_EQ(Fox()->adventure, 0);
  // Pairs compare the level first and the experience second, so a level gained counts as growth
  // even if the experience starts again lower.
  EXPECT_GT(std::pair(Fox()->level, Fox()->exp), std::pair(level, exp));
  EXPECT_EQ(Held(kTutorialLoot), 3);

  Protocol_character::PetAdventureRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  // Once the tutorial's mission has been played, a refresh brings the full offer of 11.
  EXPECT_EQ(Missions().Count(), 11);
  for (const Ref<pet_adventure_info>& mission : Missions()) {
    EXPECT_EQ(mission->started, 0);
    EXPECT_NE(mission->adventure_stage, 1) << "the tutorial's stage isn't drawn";
    EXPECT_GT(mission->duration, 0);
    EXPECT_FALSE(mission->loot.empty());
  }
  // The balance is 0 at this point, so the bought refresh is refused. With 20 diamonds it adds a
  // twelfth mission at the end of the list.
  Protocol_character::PetAdventureRefresh(1);
  EXPECT_NE(AwaitReplies(), 0) << "20 diamonds";
  server.Arrange([](server::Player me) { me.Give(kDiamond, 20); });
  Protocol_character::PetAdventureRefresh(1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Missions().Count(), 12);
  EXPECT_EQ(Missions().Last()->is_diamond_refresh, 1);

  server.Arrange([](server::Player me) {
    // The id is copied before rows are removed. Everything up to the second row's id goes, which
    // takes two missions and leaves 12 - 2 = 10.
    const int second = me.Rows<pet_adventure_info>()[1]->id;
    me.Rows<pet_adventure_info>().RemoveIf([&](const pet_adventure_info& mission) { return mission.id <= second; });
  });
  Protocol_character::PetAdventureRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Missions().Count(), 10) << "missions taken aren't made up for until the offer is due";
  // Nor when every mission of the offer is taken.
  server.Arrange([](server::Player me) {
    me.Rows<pet_adventure_info>().RemoveIf([](const pet_adventure_info&) { return true; });
  });
  Protocol_character::PetAdventureRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Missions().Count(), 0) << "an offer taken whole isn't made again until it is due";
  // The clock moves in minutes, so 24 * 60 is one day, enough for the offer to fall due.
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::PetAdventureRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Missions().Count(), 11);

  // Once due, the offer's missions not taken are replaced.
  server.Arrange([](server::Player me) { me.Give(kDiamond, 20); });
  // Leaves a bought mission in the list when the day turns. The new offer must replace that one
  // too, so the count is 11 and not 12.
  Protocol_character::PetAdventureRefresh(1);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::PetAdventureRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Missions().Count(), 11);
  for (const Ref<pet_adventure_info>& mission : Missions()) EXPECT_EQ(mission->is_diamond_refresh, 0) << "replaced";

  // A mission bought on a new day before its offer was fetched (the list left open over the turn) neither holds the
  // offer back nor takes the place of one of its missions.
  std::vector<int> yesterdays;
  // Collected before the clock moves, since the list will hold other missions after the refresh.
  for (const Ref<pet_adventure_info>& mission : Missions()) yesterdays.push_back(mission->id);
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  server.Arrange([](server::Player me) { me.Give(kDiamond, 20); });
  // The purchase comes before the fetch of the day's offer on purpose. Swapping the two requests
  // would test the ordinary case again.
  Protocol_character::PetAdventureRefresh(1);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::PetAdventureRefresh(0);
  ASSERT_EQ(AwaitReplies(), 0);
  int offered = 0, bought = 0;
  for (const Ref<pet_adventure_info>& mission : Missions()) {
    // Fresh missions need ids that were not in yesterday's list, otherwise this check can't tell a
    // replaced mission from one that was kept.
    EXPECT_FALSE(std::ranges::count(yesterdays, mission->id)) << "yesterday's offer is replaced";
    (mission->is_diamond_refresh == 1 ? bought : offered) += 1;
  }
  EXPECT_EQ(offered, 11);
  EXPECT_EQ(bought, 1);
}

TEST(PetAdventureServer, TeamsTooSmallOrTooManyMissionsAreRefusedAndTheGmFinishesMissions) {
  LiveServer server(HuntsOpen());
  server.EnterNewCharacter();
  // Stage 3 has two monsters and so needs two different pets. Naming the fox twice fills both
  // places but is refused as well.
  AddMission(server, 50, 3);
  Protocol_character::PetAdventureStart(50, kFox, 0, 0, 0, 0);
  EXPECT_NE(AwaitReplies(), 0) << "two monsters, one pet";
  Protocol_character::PetAdventureStart(50, kFox, kFox, 0, 0, 0);
  EXPECT_NE(AwaitReplies(), 0) << "one pet in two places";

  AddMission(server, 51, 2);
  // Ids 60 to 67 make eight running missions, the number at which another start is refused.
  for (int id = 60; id < 68; ++id) AddMission(server, id, 2, 1);
  Protocol_character::PetAdventureStart(51, kFox, 0, 0, 0, 0);
  EXPECT_NE(AwaitReplies(), 0) << "eight are under way";
  // Clears only the running ones. The same request for mission 51 then succeeds, which shows that
  // the count was the only thing in its way.
  server.Arrange([](server::Player me) {
    me.Rows<pet_adventure_info>().RemoveIf([](const pet_adventure_info& mission) { return mission.id >= 60; });
  });
  Protocol_character::PetAdventureStart(51, kFox, 0, 0, 0, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  // Finishes and collects in one step: no commit is sent, yet the mission is gone and the fox is
  // free again.
  Protocol_gm::GMFinishAdventure(1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_FALSE(Mission(51)) << "collected";
  EXPECT_EQ(Fox()->adventure, 0);
}

TEST(PetAdventureServer, DoubleIncomeDoublesTheExperienceAndThePopUpTellsWhatEveryPetLearnt) {
  for (const auto& [isDouble, favoured, why] :
       {std::tuple{0, false, "plain"}, {1, false, "doubled"}, {1, true, "a slot of its own skill"}}) {
    // Each case gets its own server and character, so all three start from the same state.
    LiveServer server(HuntsOpen());
    server.EnterNewCharacter();
    AddMission(server, 70, 2, 1);
    // A team skill raised every slot by a tenth at the start; a skill of its own raised the first one more.
    server.Arrange([isDouble, favoured](server::Player me) {
      pet_adventure_info& mission = *me.Rows<pet_adventure_info>().Find(&pet_adventure_info::id, 70);
      mission.rare = 2;
      mission.pet_1 = kFox;
      mission.pet_2 = 302;
      mission.exp_rate_1 = favoured ? 130 : 110;
      mission.exp_rate_2 = 110;
      mission.final_duration = 60;
      mission.is_double = isDouble;
      pet_info& fox = *me.Rows<pet_info>().Find(&pet_info::pet_id, kFox);
      // A pet's adventure field holds the id of the mission it is out on, here 70, and 0 when it
      // is at home.
      fox.adventure = 70;
      pet_info& bear = me.Add<pet_info>();
      bear.pet_id = 302;
      bear.character_id = me.Id();
      bear.adventure = 70;
    });
    // Needs no payment, because AddMission dated the start far enough back.
    Protocol_character::PetAdventureCommit(70, 0);
    ASSERT_EQ(AwaitReplies(), 0) << why;
    const int base = AdventureRules::ExpByDuration(PrototypeStorage::Instance(), 60, 2, 0);
    const Ref<temp_bag_info> told = DataStorage::Instance().my_temp_bag_info_arr.Find(&temp_bag_info::item_id, 3201);
    ASSERT_TRUE(told) << why;
    // The division drops the fraction before the doubling: a base of 55 would give 60 and then
    // 120, not 121. The favoured case expects the same amount as the doubled one, so the first
    // slot's 130 must not show in the pop-up.
    EXPECT_EQ(told->amount, base * 110 / 100 * (isDouble ? 2 : 1)) << why;
  }
}

TEST(PetAdventureServer, TheHuntTechAddsTheShareTheRunningHuntShowsAsLearntAtTheStart) {
  for (const int techLevel : {0, 2}) {
    LiveServer server(HuntsOpen());
    server.EnterNewCharacter();
    // Returns a step for Arrange that sets the tech to a level. The old row is removed first, so
    // there is never a second one for the same tech, and level 0 leaves none at all.
    const auto learn = [](int level) {
      return [level](server::Player me) {
        me.Rows<tech_info>().RemoveIf([](const tech_info& tech) { return tech.tech_id == 12; });
        if (level == 0) return;
        tech_info& tech = me.Add<tech_info>();
        tech.character_id = me.Id();
        tech.tech_id = 12;
        tech.level = level;
      };
    };
    server.Arrange(learn(techLevel));
    Protocol_character::PetAdventureStart(1, kFox, 0, 0, 0, 0);
    ASSERT_EQ(AwaitReplies(), 0);
    // Copied now, because the mission's record is gone once the hunt is collected.
    const float rate = Mission(1)->tech_add_rate;
    EXPECT_FLOAT_EQ(rate, techLevel == 2 ? 0.10f : 0.0f) << "level 2 of the tech gives 10%";
    // What the running cell shows: the team's estimate and the bonus recorded at the start.
    const int shown = UIFeaturePet::GetPetAdventureEffect(1, kFox, 0, 0, false).display_pet_exp;
    // The cast drops the fraction, so 10% of 155 would be 15. The sum expected at the end relies
    // on the server rounding the same way.
    const int bonus = static_cast<int>(rate * static_cast<float>(shown));
    // Guards the test itself: if the share rounded down to 0, the runs with and without the tech
    // would look alike.
    EXPECT_EQ(bonus > 0, techLevel > 0);

    server.Arrange([&](server::Player me) {
      learn(3)(me);  // learnt while the pets are out: this hunt keeps its own rate
      me.Give(kDiamond, 30);
    });
    Protocol_character::PetAdventureCommit(1, 1);
    ASSERT_EQ(AwaitReplies(), 0);
    const Ref<temp_bag_info> told = DataStorage::Instance().my_temp_bag_info_arr.Find(&temp_bag_info::item_id, 3201);
    ASSERT_TRUE(told);
    // Level 3 was learnt during the hunt in both runs. The run that began without the tech must
    // therefore still pay no bonus, and the other one only its 10%.
    EXPECT_EQ(told->amount, shown + bonus) << "tech level " << techLevel;
  }
}

}  // namespace
}  // namespace tavu
