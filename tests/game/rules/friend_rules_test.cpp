/*
 * Checks the social rules for friends: who counts as friend, applicant or blocked, how lists are
 * ordered, how offline time reads, and when gifts and limits reset. The helpers fill the shared
 * DataStorage with rows, the fixture fixes the player and the server clock, and each test then
 * calls the free functions, which read that storage. Rows and clock must therefore be in place
 * before a rule is asked, and the order in which rows are added is part of several cases.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "game/rules/social/friend_rules.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeatureFriend;

// Must equal the id in the character_info reply that the fixture binds, since the rules take the
// player from there.
constexpr int kMe = 1;

DataStorage& Store() { return DataStorage::Instance(); }

// Relationships are directed: owner holds the row about target. An application to the player is
// thus a row with the applicant as owner and kMe as target, and its like time decides its place in
// the application list.
Ref<friends_info> Row(int owner, int target, int relationship, int points = 0, std::string like = "") {
  const auto row = MakeRef<friends_info>();
  row->my_character_id = owner;
  row->target_character_id = target;
  row->relationship = relationship;
  row->relationship_point = points;
  row->like_time = std::move(like);
  return row;
}

// Appends to the player's own list in the order given. Two rows for one target are allowed, and
// some checks depend on which comes first.
void Mine(std::initializer_list<Ref<friends_info>> rows) {
  for (const auto& row : rows) Store().my_friends_info_arr.Add(row);
}

// Files each row under its owner's id, so one call can fill the lists of several characters,
// unlike Mine, which fills the player's flat list.
void Everyones(std::initializer_list<Ref<friends_info>> rows) {
  for (const auto& row : rows)
    RecordList<friends_info>(Store().dict_friends_info_arr.Open(row->my_character_id)).Add(row);
}

// Stores the record that turns an id into a character. Lists of characters leave out ids without
// one, and the last online time may be empty where it plays no part.
void Character(int id, std::string last_online) {
  const auto record = MakeRef<character_info>();
  record->id = id;
  record->last_online = std::move(last_online);
  Store().dict_character_info.Set(id, record);
}

// Keeps the list's order, so a comparison checks the sorting as well as the membership.
template <class Rows>
std::vector<int> Targets(const Rows& rows) {
  std::vector<int> ids;
  for (const auto& row : rows) ids.push_back(row->target_character_id);
  return ids;
}

std::vector<int> Ids(const Characters& characters) {
  std::vector<int> ids;
  for (const auto& record : characters) ids.push_back(record->id);
  return ids;
}

// The fixture is built anew for every test, so each starts as player 1 at noon, well inside a game
// day that began at five. A test may move the clock afterwards.
class FriendRules : public testing::Test {
 protected:
  FriendRules() {
    BindReply({{"character_info", R"({"id": 1})"}});
    TimeManager::SyncServerTime("2030-06-10 12:00:00");
  }
};

TEST_F(FriendRules, RelationshipsAnswerForFriendsApplicantsAndTheBlocked) {
  // Target 4 has two rows on purpose: the block comes first and makes it shielded, while its
  // friendliness of 70 comes from the later friend row. The player's block on itself is left out
  // of the count, which stays at 1.
  Mine({Row(kMe, kMe, kBlocked), Row(kMe, 2, kApplying), Row(kMe, 3, kFriends, 40), Row(kMe, 4, kBlocked),
        Row(kMe, 4, kFriends, 70)});
  EXPECT_FALSE(CheckHaveIsShield(kMe)) << "never the player";
  EXPECT_TRUE(CheckHaveIsShield(4)) << "the first row decides";
  EXPECT_FALSE(CheckHaveIsShield(3));
  EXPECT_EQ(GetHaveShieldedCount(), 1);
  EXPECT_TRUE(CharaIsMyFriend(2)) << "an application pending";
  EXPECT_EQ(GetFriendness(2), 0);
  EXPECT_EQ(GetFriendness(4), 70);
  EXPECT_FALSE(CharaIsMyFriend(5));
  EXPECT_EQ(Targets(GetMyFriendInfoLst()), (std::vector{3, 4}));

  // Of these six rows two are applications to the player. The one from 7 to 8 has another target,
  // 6's second row is a friendship, and 5's block is held against the player, so it isn't one of
  // the player's own.
  Everyones({Row(kMe, 4, kBlocked), Row(7, kMe, kApplying, 0, "2030-06-09 10:00:00"), Row(7, 8, kApplying),
             Row(6, kMe, kApplying, 0, "2030-06-10 10:00:00"), Row(6, kMe, kFriends), Row(5, kMe, kBlocked)});
  EXPECT_EQ(Targets(GetMyShieldFriends()), (std::vector{4})) << "only the player's own blocks";
  const FriendRows applications = GetFriendApplyList();
  ASSERT_EQ(applications.size(), 2u);
  EXPECT_EQ(applications[0]->my_character_id, 6) << "newest first";
  EXPECT_EQ(applications[1]->my_character_id, 7);
}

TEST_F(FriendRules, FriendsGoByFriendlinessThenByWhoWasOnlineLast) {
  Character(2, "2030-06-10 11:00:00");
  Character(3, "2030-06-10 11:59:00");
  Character(4, "2030-06-01 00:00:00");
  // 2 and 3 tie at 80 points, so the later online time, 11:59 against 11:00, puts 3 first. 4
  // follows with 50.
  Mine({Row(kMe, 4, kFriends, 50), Row(kMe, 2, kFriends, 80), Row(kMe, 3, kFriends, 80), Row(kMe, 9, kFriends, 10)});
  EXPECT_EQ(Ids(GetMyFriendCharaInfoLst()), (std::vector{3, 2, 4})) << "9 has no record and is left out";

  // Equal points, one without a record: that comparison leaves them where they are.
  FriendRows tie{Row(kMe, 9, kFriends, 80), Row(kMe, 2, kFriends, 80)};
  EXPECT_EQ(SortFriendLstByFriendnessAndOffLineTime(tie), (std::vector{9, 2}));

  // Friendliness plays no part in this order: the oldest online time leads, so 1 June comes before
  // 11:00 and 11:59 on the 10th.
  Characters toDelete{Store().dict_character_info.Get(3), Store().dict_character_info.Get(4),
                      Store().dict_character_info.Get(2)};
  EXPECT_EQ(Ids(SortFriendLstOffLineTime(toDelete)), (std::vector{4, 2, 3})) << "offline longest first";
}

TEST_F(FriendRules, SearchListsKeepTheServersOrderAndSkipUnknownPlayers) {
  Character(2, "");
  Character(3, "");
  // The first number is the list the row belongs to, 1 for recommendations and 2 for a search. Id
  // 5 has no character record, so it drops out without disturbing 3 and 2.
  for (const auto& [kind, id] : {std::pair{1, 3}, {1, 5}, {1, 2}, {2, 2}}) {
    const auto row = MakeRef<search_result_info>();
    row->id = id;
    RecordList<search_result_info>(Store().dict_search_result_info_arr.Open(kind)).Add(row);
  }
  EXPECT_EQ(Ids(GetRecommendSearchLst()), (std::vector{3, 2}));
  EXPECT_EQ(Ids(GetSearchLst()), (std::vector{2}));
}

TEST_F(FriendRules, OfflineTimeTexts) {
  AddTableRows("message_config", R"([{"id": 4821, "chs": "long"}, {"id": 4822, "chs": "d%num%"},
      {"id": 4823, "chs": "h%num%"}, {"id": 4824, "chs": "m%num%"}, {"id": 4825, "chs": "now"}])");
  // Measured from noon on 10 June. Empty and unreadable times read as the longest absence, as does
  // a gap of 120 days, while 98 days still shows a number. Units are cut down, not rounded:
  // 23:59:59 gives h23, and 3:59 minutes is still now where 4:00 gives m4. A time 2.5 hours ahead
  // gives h2, so the gap counts without its sign.
  const struct {
    std::string_view time, text;
  } cases[] = {{"", "long"},
               {"yesterday", "long"},
               {"2030-02-10 12:00:00", "long"},
               {"2030-03-04 12:00:00", "d98"},
               {"2030-06-09 12:00:01", "h23"},
               {"2030-06-10 11:56:01", "now"},
               {"2030-06-10 11:56:00", "m4"},
               {"2030-06-10 14:30:00", "h2"}};
  for (const auto& test : cases) EXPECT_EQ(ShowOffLineTime(test.time), test.text) << test.time;
}

TEST_F(FriendRules, GiftsCountFromFiveInTheMorningAndTheGiftListPutsEarlierDaysFirst) {
  const auto greeted = [](int target, std::string normal, std::string diamond = "") {
    const Ref<friends_info> row = Row(kMe, target, kFriends);
    row->send_normal_gift_time = std::move(normal);
    row->send_diamond_gift_time = std::move(diamond);
    return row;
  };
  // The clock stands at noon, so the day began at 05:00 on the 10th: 05:30 counts as sent today
  // and 04:30 doesn't. The second row for 4 makes the diamond check look past a first row with no
  // diamond time.
  Mine({greeted(2, "2030-06-10 05:30:00"), greeted(3, "2030-06-10 04:30:00"), greeted(4, "2030-06-10 06:00:00"),
        greeted(4, "", "2030-06-10 07:00:00")});
  EXPECT_TRUE(CheckSendNormalGift(2));
  EXPECT_FALSE(CheckSendNormalGift(3)) << "before the day began";
  EXPECT_FALSE(CheckSendDiamondGift(2));
  EXPECT_TRUE(CheckSendDiamondGift(4)) << "a later row has the time";
  EXPECT_TRUE(GetCanHelloCount()) << "3 was greeted yesterday";
  Mine({greeted(5, "")});
  // 3 has to go, or its old greeting would still make the answer true and the row for 5 would
  // prove nothing.
  Store().my_friends_info_arr.RemoveIf([](const friends_info& row) { return row.target_character_id == 3; });
  EXPECT_TRUE(GetCanHelloCount()) << "5 was never greeted";

  // Senders 6 and 7: 7 is closer, yet 6's gift of yesterday comes first; 6's two gifts stand apart.
  Everyones({Row(6, kMe, kFriends, 10), Row(7, kMe, kFriends, 90), Row(8, kMe, kApplying)});
  // Type 1 is the normal gift and type 2 the diamond one; taken becomes 1 once the player has
  // received it. The receive checks below follow that mark, so 6's normal gift counts though it
  // was sent yesterday.
  const auto gift = [](int sender, int type, std::string sent, int taken = 0) {
    const auto row = MakeRef<friends_gift_log_info>();
    row->my_character_id = sender;
    row->target_character_id = kMe;
    row->type = type;
    row->send_time = std::move(sent);
    row->taken = taken;
    Store().my_friends_gift_log_info_arr.Add(row);
  };
  gift(7, 1, "2030-06-10 09:00:00");
  gift(6, 1, "2030-06-09 20:00:00", 1);
  gift(6, 2, "2030-06-10 08:00:00");
  gift(8, 1, "2030-06-10 08:00:00");
  gift(6, 3, "2030-06-10 08:00:00");
  // The result holds one friend row per gift. Yesterday's gift from 6 leads, then today's go by
  // friendliness, 7 with 90 before 6 with 10.
  const FriendRows gifts = GetMyFriendGiftLst();
  std::vector<std::pair<int, bool>> shown;
  // A filled normal gift time tells a normal gift from a diamond one in the returned rows.
  for (const auto& entry : gifts) shown.emplace_back(entry->my_character_id, !entry->send_normal_gift_time.empty());
  EXPECT_EQ(shown, (std::vector<std::pair<int, bool>>{{6, true}, {7, true}, {6, false}}))
      << "no application's gift, no unknown kind";
  EXPECT_TRUE(CheckReceiveNormalGift(6));
  EXPECT_FALSE(CheckReceiveDiamondGift(6));

  AddTableRows("dailyrefresh_config", R"([{"id": 1, "module": 1004, "is_vip": 0, "num": 5}])");
  // Seven sent against a limit of five leaves 5 - 7 = -2, so a caller must be ready for a negative
  // number.
  BindReply({{"character_daily_info", R"({"id": 1, "normal_gift_send_count": 7})"}});
  EXPECT_EQ(GetLeftSendNormalGiftTime(), -2) << "not clamped";
  EXPECT_EQ(GetSendNormalGiftValidTime(), 5);
  EXPECT_EQ(GetLeftSendDiamondGiftTime(), 0) << "no limit rows";
}

TEST_F(FriendRules, BeforeFiveInTheMorningTheGameDayIsStillYesterdays) {
  // At 03:00 on the 11th the running game day is the one that began at 05:00 on the 10th, so sends
  // at 06:00 that day and at 01:00 after midnight both count. 04:30 on the 10th belongs to the day
  // before.
  TimeManager::SyncServerTime("2030-06-11 03:00:00");
  const auto row = [](int target, std::string sent) {
    const Ref<friends_info> friendRow = Row(kMe, target, kFriends);
    friendRow->id = target;
    // Copied here because the next line moves the string away; the two lines can't change places.
    friendRow->send_normal_gift_time = sent;
    friendRow->buff_time = std::move(sent);
    return friendRow;
  };
  const Ref<friends_info> afterFive = row(2, "2030-06-10 06:00:00"), afterMidnight = row(3, "2030-06-11 01:00:00"),
                          dayBefore = row(4, "2030-06-10 04:30:00");
  Mine({afterFive, afterMidnight, dayBefore});
  EXPECT_TRUE(CheckSendNormalGift(2));
  EXPECT_TRUE(CheckSendNormalGift(3));
  EXPECT_FALSE(CheckSendNormalGift(4));
  EXPECT_TRUE(CheckFriendStrengthUsed(afterFive));
  EXPECT_FALSE(CheckFriendStrengthUsed(dayBefore));
}

TEST_F(FriendRules, TheFriendLimitFollowsItsResearch) {
  // Research 13 replaces the limit from the settings instead of adding to it: 40 becomes 30, cut
  // from 30.9. Research 14 uses delta_effect, not effect, so 3.7 gives 3.
  AddTableRows("tech_level_config", R"([{"id": 1, "tech_id": 13, "level": 2, "effect": 30.9},
      {"id": 2, "tech_id": 14, "level": 1, "effect": 5, "delta_effect": 3.7}])");
  AddTableRows("friend_setting", R"({"friend_max": 40})");
  EXPECT_EQ(GetFriendMaxNum(), 40);
  EXPECT_EQ(GetAddFriendCoinNumByPersonalScience(), 0);
  BindReply({{"tech_info", R"([{"character_id": 1, "tech_id": 13, "level": 2},
      {"character_id": 1, "tech_id": 14, "level": 1}, {"character_id": 1, "tech_id": 15, "level": 4}])"}});
  EXPECT_EQ(GetFriendMaxNum(), 30);
  EXPECT_EQ(GetAddFriendCoinNumByPersonalScience(), 3);
  EXPECT_EQ(GetAddFriendShipNumByPersonalScience(), 0) << "no row for its level";
}

}  // namespace
}  // namespace tavu
