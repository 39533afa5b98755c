/*
 * Checks the guild's training rules: who may be a partner, what finishing at once costs, how kinds
 * map to icons and titles, and how awards are chosen with and without the ticket. The partner test
 * binds a server reply into the client's stores and reads the rules' answer from there. The award
 * tests instead work on state that outlives a call, train_award_id and the ticket switch, so their
 * calls build on one another and their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_storage.h"
#include "game/rules/guild/guild_train_rules.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using namespace UIFeatureGuild;

class GuildTrainRules : public testing::Test {
 protected:
  // The chosen awards aren't members of the fixture, so without the reset a choice made in one
  // test would still stand in the next.
  void SetUp() override {
    InstallLocalPlayer();
    ResetTrainingAwards();
  }
};

TEST_F(GuildTrainRules, PartnersAreMembersOfLevelThirtyFriendsFirstEachByLevelAndTheStoreKeepsItsLevels) {
  // Levels 31 (friend), 45 (not), 30 (friend, reborn once), 12 (friend) and the player.
  BindReply({{"character_info", R"({"id": 1, "guild_id": 7})"},
             {"guild_member_info", R"([{"guild_id": 7, "character_id": 11, "raw_level": 31},
      {"guild_id": 7, "character_id": 12, "raw_level": 45}, {"guild_id": 7, "character_id": 13, "raw_level": 1030},
      {"guild_id": 7, "character_id": 14, "raw_level": 12}, {"guild_id": 7, "character_id": 1, "raw_level": 50}])"}});
  // The second argument is the player's own id, which is left out. Member 14 is a friend but only
  // level 12, so 13 (30) and 11 (31) lead as friends and 12 (45) follows despite the highest
  // level.
  const std::vector<Ref<guild_member_info>> partners = GetTrainingPartners({11, 13, 14}, 1);
  std::vector<int> ids, levels;
  for (const Ref<guild_member_info>& member : partners) {
    ids.push_back(member->character_id);
    levels.push_back(member->raw_level);
  }
  EXPECT_EQ(ids, (std::vector<int>{13, 11, 12}));
  // A stored 1030 is one rebirth and level 30. The partners carry 30 while the store keeps 1030,
  // so the rule must not write the short level into the shared record.
  EXPECT_EQ(levels, (std::vector<int>{30, 31, 45}));
  // The member list still sorts by the whole level.
  EXPECT_EQ(DataStorage::Instance().my_guild_member_info_arr.Find(&guild_member_info::character_id, 13)->raw_level,
            1030);
  // With no friends and 12 as the own id, 11, 13 and 1 remain; 14 is still too low.
  EXPECT_EQ(GetTrainingPartners({}, 12).size(), 3u);
}

TEST_F(GuildTrainRules, FinishingAtOnceCostsSixDiamondsForEachTenMinutesBegun) {
  const struct {
    double minutes;
    int price;
  } cases[] = {{95.5, 60}, {90, 54}, {0.01, 6}, {0, 0}, {-3, 0}};
  // 95.5 minutes are ten begun tens, so 10 x 6 = 60, while exactly 90 are nine, so 54. Time
  // already over costs 0 and never a negative price.
  for (const auto& [minutes, price] : cases) EXPECT_EQ(QuickFinishPrice(minutes), price) << minutes;
}

TEST_F(GuildTrainRules, KindsHaveTheirHousesAndTitles) {
  // The icon's number doesn't follow the kind's: 2 has 003 and 3 has 002. Kinds outside the known
  // ones give an empty string.
  EXPECT_EQ(GetTrainTypeIcon(2), "UI_Training_House_003");
  EXPECT_EQ(GetTrainTypeIcon(3), "UI_Training_House_002");
  EXPECT_EQ(GetTrainTypeIcon(0), "");
  EXPECT_EQ(GetTrainType(4), "");
  EXPECT_NE(GetTrainType(1).find(GetTrainKindName(1)), std::string::npos);
}

TEST_F(GuildTrainRules, WithoutTheTicketOneAwardIsChosenAndWithItTwo) {
  // Off: the last chosen is the one.
  EXPECT_TRUE(ChooseTrainingAward(7, true));
  EXPECT_TRUE(ChooseTrainingAward(8, true));
  EXPECT_EQ(train_award_id, (std::array<int, 2>{8, 0}));
  EXPECT_TRUE(ChooseTrainingAward(7, false));  // Not the chosen one: nothing changes.
  EXPECT_EQ(train_award_id[0], 8);

  // On: two, and a third is refused.
  ResetTrainingAwards();
  // The result tells whether choices were dropped, not whether the ticket is now on; it is true
  // only for the switch-off with two chosen.
  EXPECT_FALSE(ToggleTrainingTicket());
  EXPECT_TRUE(ChooseTrainingAward(1, true));
  EXPECT_TRUE(ChooseTrainingAward(2, true));
  EXPECT_FALSE(ChooseTrainingAward(3, true));
  EXPECT_EQ(train_award_id, (std::array<int, 2>{1, 2}));
  // With the ticket on, removing an award that isn't chosen is refused; with it off, the same call
  // above returned true.
  EXPECT_FALSE(ChooseTrainingAward(3, false));
  EXPECT_TRUE(ChooseTrainingAward(1, false));
  // A removed award leaves a 0 in its place; the second doesn't move up, and the next choice fills
  // the gap.
  EXPECT_EQ(train_award_id, (std::array<int, 2>{0, 2}));

  // Switched off with two chosen, both go; with one, it stays.
  EXPECT_TRUE(ChooseTrainingAward(1, true));
  EXPECT_TRUE(ToggleTrainingTicket());
  EXPECT_EQ(train_award_id, (std::array<int, 2>{0, 0}));
  EXPECT_FALSE(ToggleTrainingTicket());
  EXPECT_TRUE(ChooseTrainingAward(5, true));
  EXPECT_FALSE(ToggleTrainingTicket());
  EXPECT_EQ(train_award_id, (std::array<int, 2>{5, 0}));
}

}  // namespace
}  // namespace tavu
