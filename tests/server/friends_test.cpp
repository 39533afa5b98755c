/*
 * The tests send requests through the client's own protocol functions to a live server, wait for
 * the reply code with AwaitReplies, and then check what the client's DataStorage holds. Where the
 * client's view isn't enough, Arrange sets up or reads the server's rows of the character entered.
 * A character has to be entered before a request or an Arrange is made for it, because both act
 * for the one currently in play. Applied builds the usual scene, a host with three applications
 * waiting, and TwoKindsLent the scene for lending pets. The list of the test's own character ids
 * is shared by the helpers, which use it to leave out the friends and applicants the game supplies
 * by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/conditions/enum_short.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "server/core/request.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

// Reply codes come back as plain ints, with 0 for success, so the error codes are cast once here.
constexpr int kRefused = static_cast<int>(ErrorCode::NotAllowed);
constexpr int kBadRequest = static_cast<int>(ErrorCode::BadRequest);
constexpr int kFriendsOpen = 8;

// Enter comes first because Arrange works on the character in play; in the other order the level
// would go to the character entered before.
void EnterOpen(LiveServer& server, int character) {
  server.Enter(character);
  server.Arrange([](server::Player me) { me.SetLevel(kFriendsOpen); });
}

// Values of friends_info::relationship. An application is a row the applicant owns, pointing at
// the one asked; a friendship is a pair of rows, one owned by each side.
constexpr int kApplied = 1, kFriends = 2;

/// The characters the test made, not those the server plays.
std::vector<int> ours;
// New characters start with a friend and applicants supplied by the game, so lists compared
// without this filter would hold ids the test can't predict.
bool Ours(int id) { return std::ranges::find(ours, id) != ours.end(); }

/// What the client holds of the applications to the player from the test's characters, as the friend rules read them.
std::vector<Ref<friends_info>> Applications() {
  // The dictionary is keyed by the owner of the rows, so applications to the player lie spread
  // under the applicants' ids and the lists of all owners are walked.
  std::vector<Ref<friends_info>> rows;
  const auto& lists = DataStorage::Instance().dict_friends_info_arr;
  for (const int owner : lists.Keys()) {
    for (const Ref<friends_info>& row : lists.Get(owner)) {
      // The target must be the player and the owner one of the test's characters. The player's own
      // rows are stored in the same dictionary, and the test on the target keeps them out.
      if (row->target_character_id == DataManager::my_character_id() && row->relationship == kApplied &&
          Ours(row->my_character_id)) {
        rows.push_back(row);
      }
    }
  }
  return rows;
}

// Gives the id of the application row, which FriendAccept takes, not the applicant's id. With no
// such application it gives 0, and FriendAccept reads 0 as all applications, so a caller passing
// the result on must know that the application exists.
int ApplicationFrom(int applicant) {
  for (const Ref<friends_info>& row : Applications()) {
    if (row->my_character_id == applicant) return row->id;
  }
  return 0;
}

/// The player's friends among the test's characters whose card the client holds.
std::vector<int> FriendIds() {
  std::vector<int> ids;
  for (const Ref<friends_info>& row : DataStorage::Instance().my_friends_info_arr) {
    // A row whose character card hasn't arrived is left out, so a friend list sent without its
    // cards fails the comparisons too.
    if (row->relationship == kFriends && Ours(row->target_character_id) &&
        DataStorage::Instance().dict_character_info.Get(row->target_character_id)) {
      ids.push_back(row->target_character_id);
    }
  }
  // Sorting makes the result independent of the order of the rows. Expected lists are therefore
  // written in rising order of id, which for the test's characters is the order they were created
  // in.
  std::ranges::sort(ids);
  return ids;
}

/// The player's row toward that character, as the client holds it.
Ref<friends_info> RowOfMine(int target) {
  // Gives null when the player has no row toward the target. The row may be a friendship, an
  // application or a block, so callers check relationship where that matters.
  return DataStorage::Instance().my_friends_info_arr.Find(&friends_info::target_character_id, target);
}

// Leaves the host with applications from Bee, Cee and Dee. Dee is the character in play afterwards
// and the host's level hasn't been raised yet, so a test begins by entering the character it
// needs.
struct Applied {
  explicit Applied(server::ServerOptions options = {}) : server(std::move(options)) {
    // The list outlives a single test, so it is replaced rather than added to; ids left from an
    // earlier server could match characters of this one.
    ours = {host, bee, cee, dee};
    for (const int applicant : {bee, cee, dee}) {
      // The first application goes out at the starting level and the second after the level is
      // raised. With nothing else changed between them, the level alone explains the refusal. A
      // refused application must also leave nothing behind that blocks the second.
      server.Enter(applicant);
      Protocol_utility::FriendApply(host);
      EXPECT_EQ(AwaitReplies(), kRefused) << "friends open at level 8";
      EnterOpen(server, applicant);
      Protocol_utility::FriendApply(host);
      EXPECT_EQ(AwaitReplies(), 0);
    }
  }

  // Members are initialized in the order they are declared, and the ids below come from calls on
  // the server, so it has to stay first. The constructor's body runs after them all and can use
  // the ids.
  LiveServer server;
  int host = server.EnterNewCharacter("Host");
  int bee = server.CreateCharacter("Bee");
  int cee = server.CreateCharacter("Cee");
  int dee = server.CreateCharacter("Dee");
};

TEST(FriendServer, ApplicationsAreAgreedToOnceOrRefusedAndOnlyTheAddresseeAnswersThem) {
  Applied world;
  // A plain Enter, not EnterOpen, because the host must still be below level 8 for this refusal.
  world.server.Enter(world.host);
  Protocol_utility::FriendGetApplyList();
  EXPECT_EQ(AwaitReplies(), kRefused) << "friends open at level 8";

  EnterOpen(world.server, world.cee);
  Protocol_utility::FriendGetApplyList();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(Applications().empty()) << "Cee applied, nobody asked Cee";
  // Keys are owners of rows, so two keys mean two applicants, both the game's since none of the
  // test's characters asked Cee.
  EXPECT_EQ(DataStorage::Instance().dict_friends_info_arr.Keys().size(), 2u) << "but the game's own applicants";
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  // Counted straight from the client's rows, because FriendIds would filter out the very friend
  // looked for here.
  EXPECT_EQ(std::ranges::count(DataStorage::Instance().my_friends_info_arr, kFriends,
                               [](const Ref<friends_info>& row) { return row->relationship; }),
            1)
      << "and the game's own friend";

  EnterOpen(world.server, world.host);
  Protocol_utility::FriendGetApplyList();
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_EQ(Applications().size(), 3u);
  // Both row ids are kept now. Cee uses Bee's next, and later both are sent again after they have
  // been answered, when the client no longer lists them as waiting.
  const int fromBee = ApplicationFrom(world.bee);
  const int fromCee = ApplicationFrom(world.cee);
  ASSERT_GT(fromBee, 0);
  EXPECT_NE(DataStorage::Instance().dict_character_info.Get(world.bee), nullptr) << "the applicant's card";

  // Cee names an application that really exists, so the refusal comes from whom it is addressed to
  // and not from an unknown id.
  EnterOpen(world.server, world.cee);
  Protocol_utility::FriendAccept(fromBee, 1);
  EXPECT_EQ(AwaitReplies(), kRefused) << "not addressed to Cee";

  EnterOpen(world.server, world.host);
  // The second argument is the answer: 1 agrees, 0 refuses and 2 is no answer. The malformed
  // request must leave the application waiting, since the next line agrees to it.
  Protocol_utility::FriendAccept(fromBee, 2);
  EXPECT_EQ(AwaitReplies(), kBadRequest);
  Protocol_utility::FriendAccept(fromBee, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  // Read without asking for the friend list, so the reply to the agreement must itself have
  // brought the new row and Bee's card.
  EXPECT_EQ(FriendIds(), std::vector<int>{world.bee});
  EXPECT_EQ(ApplicationFrom(world.bee), 0) << "agreed to, no longer asking";
  Protocol_utility::FriendAccept(fromBee, 1);
  EXPECT_EQ(AwaitReplies(), kRefused) << "agreed to already";

  Protocol_utility::FriendAccept(fromCee, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_utility::FriendAccept(fromCee, 1);
  EXPECT_EQ(AwaitReplies(), kRefused) << "refused already";
  // An id of 0 answers all the applications still waiting. Bee's and Cee's are settled by now,
  // which leaves Dee's of the test's three. Once these are refused, agreeing to all has nothing to
  // act on and is refused rather than passing as an empty success.
  Protocol_utility::FriendAccept(0, 0);
  ASSERT_EQ(AwaitReplies(), 0) << "Dee's";
  Protocol_utility::FriendAccept(0, 1);
  EXPECT_EQ(AwaitReplies(), kRefused) << "nothing left to agree to";
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(FriendIds(), std::vector<int>{world.bee});

  // The agreement was made from the host's client, so Bee's row could only have been turned into a
  // friendship on the server.
  EnterOpen(world.server, world.bee);
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(FriendIds(), std::vector<int>{world.host}) << "both sides";
  EXPECT_FALSE(DataStorage::Instance().dict_friends_info_arr.Get(world.bee).empty()) << "the blocked list reads these";
}

TEST(FriendServer, AgreeingToAllAndDeletingEndFriendshipsOnBothSidesOnlyForWhatIsAFriend) {
  Applied world;
  EnterOpen(world.server, world.host);
  // Agrees to the three applications in one request; the reply is a single code for all of them.
  Protocol_utility::FriendAccept(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(FriendIds(), (std::vector<int>{world.bee, world.cee, world.dee}));

  const std::string bee = std::to_string(world.bee), cee = std::to_string(world.cee);
  constexpr int kNobody = 999999;
  // The ids go as text separated by commas. Empty text, a word and a trailing comma are malformed
  // and give BadRequest. Well formed ids that aren't friends give NotAllowed, even when a real
  // friend stands before them, as in the fourth case.
  for (const auto& [ids, code] :
       std::vector<std::pair<std::string, int>>{{"", kBadRequest},
                                                {"x", kBadRequest},
                                                {bee + ",", kBadRequest},
                                                {bee + "," + std::to_string(kNobody), kRefused},
                                                {std::to_string(world.host), kRefused}}) {
    Protocol_utility::FriendDelete(ids);
    EXPECT_EQ(AwaitReplies(), code) << '"' << ids << '"';
  }
  // The fourth case named Bee before the unknown id. Still finding three friends shows that the
  // whole list is checked before any friendship is ended.
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(FriendIds().size(), 3u) << "a refused list deletes nobody";

  // The ids are given out of order on purpose, so the server can't rely on a sorted list. The
  // check after it reads the client's rows as this reply left them.
  Protocol_utility::FriendDelete(cee + "," + bee);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(FriendIds(), std::vector<int>{world.dee});
  Protocol_utility::FriendDelete(bee);
  EXPECT_EQ(AwaitReplies(), kRefused) << "no longer a friend";

  EnterOpen(world.server, world.bee);
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(FriendIds().empty()) << "gone on Bee's side too";
}

TEST(FriendServer, AFriendIsNotAskedAgainAndResearchRaisesTheFriendLimit) {
  Applied world;
  EnterOpen(world.server, world.host);
  Protocol_utility::FriendGetApplyList();
  ASSERT_EQ(AwaitReplies(), 0);
  // The row ids are read while all three applications wait, because they are used later, after the
  // friend list has been filled.
  const int fromCee = ApplicationFrom(world.cee), fromDee = ApplicationFrom(world.dee);
  Protocol_utility::FriendAccept(ApplicationFrom(world.bee), 1);
  ASSERT_EQ(AwaitReplies(), 0);
  // The host now asks Bee, the other way round from the first application, so the refusal has to
  // come from the friendship and not from an application already sent.
  Protocol_utility::FriendApply(world.bee);
  EXPECT_EQ(AwaitReplies(), kRefused);
  EXPECT_EQ(DataManager::getLastError()->desc, "You are friends already.");

  constexpr int kStrangers = 900000;
  world.server.Arrange([](server::Player me) {
    // Counts the friendships already there, Bee's and the game's own friend's, so the loop adds
    // rows for n from 2 to 49 and stops at exactly fifty. The made-up ids from 900000 up stay
    // clear of the test's characters.
    const int friends = static_cast<int>(me.Rows<friends_info>().FindAll(&friends_info::relationship, kFriends).size());
    for (int n = friends; n < 50; ++n) {
      friends_info& row = me.Add<friends_info>();
      row.target_character_id = kStrangers + n;
      row.relationship = kFriends;
    }
  });
  Protocol_utility::FriendAccept(fromCee, 1);
  EXPECT_EQ(AwaitReplies(), kRefused) << "fifty friends";
  // Research allows two more; with one of them taken, agreeing to all takes one and leaves the others waiting.
  world.server.Arrange([](server::Player me) {
    // Tech 13 at level 1 lifts the limit from 50 to 52. The stranger added below makes 51 friends,
    // which leaves one place for the two applications of Cee and Dee and the game's applicants.
    me.FindOrAdd(&tech_info::tech_id, 13).level = 1;
    friends_info& row = me.Add<friends_info>();
    row.target_character_id = kStrangers + 50;
    row.relationship = kFriends;
  });
  // Counts on the server, as the strangers' rows were written there directly and the client need
  // not hold them.
  const auto friends = [&] {
    int count = 0;
    world.server.Arrange([&](server::Player me) {
      count = static_cast<int>(me.Rows<friends_info>().FindAll(&friends_info::relationship, kFriends).size());
    });
    return count;
  };
  // Agreeing to all succeeds if at least one fits: 51 friends become 52 and the reply is 0. With
  // no place left, the same request below is refused.
  Protocol_utility::FriendAccept(0, 1);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(friends(), 52);
  Protocol_utility::FriendAccept(0, 1);
  EXPECT_EQ(AwaitReplies(), kRefused) << "the list is full";
  // The test doesn't depend on which application took the last place. If it was Dee's, it is no
  // longer waiting; if not, the list is full. Either way it is refused and the count stays at 52.
  Protocol_utility::FriendAccept(fromDee, 1);
  EXPECT_EQ(AwaitReplies(), kRefused);
  EXPECT_EQ(friends(), 52);
}

TEST(FriendServer, GiftsGoOnceADayToFriendsCostDiamondsAndAreTakenOnceBringingCoinsOnlyWithinTheDaysLimit) {
  Applied world;
  EnterOpen(world.server, world.host);
  Protocol_utility::FriendAccept(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  // Looks the record up anew at each call, so it follows whichever character is in play, first the
  // host and later Bee.
  const auto coins = [] { return DataStorage::Instance().my_character_info->friend_money; };

  // A gift takes a receiver and a kind: 1 is a hello, 2 a diamond gift, and 3 is no kind. A
  // receiver of 0 means all friends, which the hello allows and the diamond gift doesn't. An id
  // that is no friend is refused.
  for (const auto& [to, kind, code] :
       {std::tuple{world.bee, 3, kBadRequest}, {0, 2, kBadRequest}, {999999, 1, kRefused}}) {
    Protocol_utility::FriendSendGift(to, kind);
    EXPECT_EQ(AwaitReplies(), code) << to << " " << kind;
  }
  const int before = coins();
  Protocol_utility::FriendSendGift(world.bee, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(coins(), before + 10);
  Protocol_utility::FriendSendGift(world.bee, 1);
  EXPECT_EQ(AwaitReplies(), kRefused) << "once a day";
  // Item 2 is the diamonds. Paying away whatever the host has makes the balance exactly 0,
  // whatever a new character starts with.
  world.server.Arrange([](server::Player me) { me.Pay(2, me.Amount(2)); });
  Protocol_utility::FriendSendGift(world.bee, 2);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "no diamonds";
  // Exactly one gift's price. The balance of 0 checked afterwards shows that the gift costs 50,
  // and that the failed try before it took nothing.
  world.server.Arrange([](server::Player me) { me.Give(2, 50); });
  Protocol_utility::FriendSendGift(world.bee, 2);
  ASSERT_EQ(AwaitReplies(), 0);
  world.server.Arrange([](server::Player me) { EXPECT_EQ(me.Amount(2), 0) << "the diamonds paid"; });
  // Bee has been greeted today, yet greeting all succeeds, because friends already greeted are
  // passed over while others remain. It is refused when nobody remains, as the next request shows.
  Protocol_utility::FriendSendGift(0, 1);
  ASSERT_EQ(AwaitReplies(), 0) << "Cee and Dee, and the game's own friend";
  Protocol_utility::FriendSendGift(0, 1);
  EXPECT_EQ(AwaitReplies(), kRefused) << "every friend greeted";

  // Bee takes the host's hello, then everything else, the game's friend's hello and diamond gift among it; past the
  // day's limit a gift brings friendliness only.
  EnterOpen(world.server, world.bee);
  Protocol_utility::FriendReceiveGift(world.cee, 1);
  EXPECT_EQ(AwaitReplies(), kRefused) << "Cee sent nothing";
  Protocol_utility::FriendReceiveGift(world.host, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_utility::FriendReceiveGift(world.host, 1);
  EXPECT_EQ(AwaitReplies(), kRefused) << "taken already";
  // Five is the day's limit of diamond gifts that pay coins. Setting the counter to it avoids
  // taking five real gifts first.
  world.server.Arrange([](server::Player me) { me.One<character_daily_info>().diamond_gift_receive_count = 5; });
  const int taken = coins();
  // Sender 0 and kind 0 take all the waiting gifts of both kinds. For Bee that is one hello, from
  // the game's friend, and two diamond gifts, from the host and the game's friend.
  Protocol_utility::FriendReceiveGift(0, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<friend_gift_result_info>& result = DataStorage::Instance().my_friend_gift_result_info;
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->normal_gift, 1);
  EXPECT_EQ(result->giamond_gift, 2);
  EXPECT_EQ(result->friend_money, 10) << "the day's diamond gifts were taken";
  // The hello brings 10 points and the two diamond gifts 50 each, 110 in all. The limit holds back
  // coins alone, so the coins rise by just the hello's 10.
  EXPECT_EQ(result->friend_relation, 10 + 50 + 50);
  EXPECT_EQ(coins(), taken + 10);
  // One log entry for each gift taken: the host's hello from before and the three taken now.
  EXPECT_EQ(DataStorage::Instance().my_friends_gift_log_info_arr.Count(), 4);
  Protocol_utility::FriendReceiveGift(0, 0);
  EXPECT_EQ(AwaitReplies(), kRefused) << "nothing left";
}

/// A VIP's gift brings its amounts raised by the setting's rate, in whole coins and points, and the reply says what was
/// paid: 5 coins at 1.5 pay 7, not 7.5, and 3 points pay 4.
TEST(FriendServer, AVipTakingAGiftIsPaidTheRaisedAmountsInWholeNumbersAndTheReplySaysSo) {
  server::ServerOptions options;
  // The options carry table settings as JSON text keyed by table name, and they have to be filled
  // before the server is made from them. The amounts are odd so that a rate of 1.5 gives
  // fractions, which is where rounding shows.
  options.tables.emplace("friend_setting", R"json({"vip_gift_rate": 1.5})json");
  options.tables.emplace("friend_gift_setting",
                         R"json({"normal_gift_friend_money": 5, "normal_gift_relationship_point": 3})json");
  Applied world(std::move(options));
  EnterOpen(world.server, world.host);
  Protocol_utility::FriendAccept(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  // Two senders give two separate gifts of equal worth, one to take without VIP and one with it.
  for (const int sender : {world.bee, world.cee}) {
    EnterOpen(world.server, sender);
    Protocol_utility::FriendSendGift(world.host, 1);
    ASSERT_EQ(AwaitReplies(), 0);
  }
  EnterOpen(world.server, world.host);
  // References to the storage's own fields, not copies of them, so they show whatever record the
  // latest reply put there. The result may be null until the first gift is taken, hence the check
  // inside the loop.
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  const Ref<friend_gift_result_info>& result = DataStorage::Instance().my_friend_gift_result_info;
  struct Case {
    int sender, vip, coins, points;
  };
  // The first case is the base without VIP, 5 coins and 3 points. In the second, 5 times 1.5 is
  // 7.5 and pays 7, and 3 times 1.5 is 4.5 and pays 4: the fraction is dropped, not rounded.
  for (const Case c : {Case{world.bee, 0, 5, 3}, Case{world.cee, 1, 7, 4}}) {
    SCOPED_TRACE(c.vip);
    world.server.Arrange([&](server::Player player) { player.Info().is_vip = c.vip; });
    const int before = me->friend_money;
    const int friendliness = RowOfMine(c.sender)->relationship_point;
    Protocol_utility::FriendReceiveGift(c.sender, 1);
    ASSERT_EQ(AwaitReplies(), 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->friend_money, c.coins);
    EXPECT_EQ(result->friend_relation, c.points);
    // Compares the balance with the amount in the reply, so a reply that reports one sum while the
    // server pays another fails here.
    EXPECT_EQ(me->friend_money, before + c.coins) << "what the reply says was paid";
    EXPECT_EQ(RowOfMine(c.sender)->relationship_point, friendliness + c.points);
  }
}

/// A block ends the friendship on both sides, up to fifty blocked; past them, and of oneself or of nobody, it is
/// refused and ends nothing. Blocking one blocked already lifts the block, which makes room again.
TEST(FriendServer, ABlockEndsTheFriendshipOnlyWithinTheLimitOfFiftyBlocked) {
  constexpr int kMostBlocked = 50, kBlocked = 9;
  Applied world;
  EnterOpen(world.server, world.host);
  Protocol_utility::FriendAccept(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  world.server.Arrange([&](server::Player me) {
    // The friendship row to Dee goes first, so that the blocked row added below is the host's one
    // row toward Dee. Dee takes the first of the fifty places and invented ids, 900002 to 900050,
    // the rest.
    me.Rows<friends_info>().RemoveIf([&](const friends_info& row) { return row.target_character_id == world.dee; });
    for (int n = 1; n <= kMostBlocked; ++n) {
      friends_info& row = me.Add<friends_info>();
      row.target_character_id = n == 1 ? world.dee : 900000 + n;
      row.relationship = kBlocked;
    }
  });
  // With fifty blocked, Bee is refused by the limit. The host's own id and an id of nobody are bad
  // requests, whatever room there is.
  for (const auto& [target, code] :
       {std::pair{world.bee, kRefused}, {world.host, kBadRequest}, {999999, kBadRequest}}) {
    Protocol_utility::BlockCharacter(target);
    EXPECT_EQ(AwaitReplies(), code) << target;
  }
  ASSERT_NE(RowOfMine(world.bee), nullptr);
  EXPECT_EQ(RowOfMine(world.bee)->relationship, kFriends) << "nothing ended";

  // The same request toggles: Dee is blocked, so it unblocks and brings the count from 50 to 49.
  // That makes the place which lets Bee be blocked next.
  Protocol_utility::BlockCharacter(world.dee);
  ASSERT_EQ(AwaitReplies(), 0) << "a block lifted";
  Protocol_utility::BlockCharacter(world.bee);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(RowOfMine(world.bee)->relationship, kBlocked);
  // Arrange reaches the character in play, so Edit is used to look at Bee's rows while the host
  // stays entered. Bee's row is gone altogether, not marked blocked: the block belongs to the
  // host's side.
  world.server->Edit([&](server::Request& request) {
    EXPECT_FALSE(request.Character(world.bee).Rows<friends_info>().Find(&friends_info::target_character_id, world.host))
        << "the friendship ended on the other side too";
  });
}

TEST(FriendServer, AGiftGoesOnceADayToAFriendEvenWhenTheFriendshipIsEndedAndMadeAgain) {
  Applied world;
  EnterOpen(world.server, world.host);
  Protocol_utility::FriendAccept(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  // Enough for two diamond gifts at 50. The first goes to Bee today; the other 50 stay, so the
  // later refusals can't come from lack of diamonds, and they pay for the gift on the new day.
  world.server.Arrange([](server::Player me) { me.Give(2, 100); });
  Protocol_utility::FriendSendGift(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_utility::FriendSendGift(world.bee, 2);
  ASSERT_EQ(AwaitReplies(), 0);
  // The code and text of a repeated gift are taken from a plain case, with no friendship ended.
  // The later refusals are compared with these and so must look the same to the player.
  Protocol_utility::FriendSendGift(world.cee, 1);
  const int second = AwaitReplies();
  ASSERT_NE(second, 0) << "a second gift the same day";
  const std::string refusal = DataManager::getLastError()->desc;
  const Ref<friends_info> sent = RowOfMine(world.bee);
  ASSERT_NE(sent, nullptr);
  ASSERT_FALSE(sent->send_normal_gift_time.empty());
  ASSERT_FALSE(sent->send_diamond_gift_time.empty());
  // Bee greets the host too, so there are times of sending on both sides for the friendship made
  // again to bring back.
  EnterOpen(world.server, world.bee);
  Protocol_utility::FriendSendGift(world.host, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  const std::string beeGreeted = RowOfMine(world.host)->send_normal_gift_time;

  EnterOpen(world.server, world.host);
  // Ending the friendship and making it again takes three steps and three changes of character:
  // the host deletes, Bee applies, the host agrees. All of it happens within the server's same
  // day.
  Protocol_utility::FriendDelete(std::to_string(world.bee));
  ASSERT_EQ(AwaitReplies(), 0);
  EnterOpen(world.server, world.bee);
  Protocol_utility::FriendApply(world.host);
  ASSERT_EQ(AwaitReplies(), 0);
  EnterOpen(world.server, world.host);
  Protocol_utility::FriendAccept(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  // The rows made again show what went today, so that the list marks it sent and offers no button.
  const Ref<friends_info> again = RowOfMine(world.bee);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->send_normal_gift_time, sent->send_normal_gift_time);
  EXPECT_EQ(again->send_diamond_gift_time, sent->send_diamond_gift_time);
  // Run on the server's row right after the friendship is made again, and once more after the
  // refused gifts, so that a gift which is refused but still adds points is caught.
  const auto toBee = [&](server::Player me) {
    const Ref<friends_info> row = me.Rows<friends_info>().Find(&friends_info::target_character_id, world.bee);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->relationship_point, 0) << "the friendship made again has grown no friendliness";
  };
  world.server.Arrange(toBee);

  // Bee is refused for both kinds. Greeting everyone is refused with its own text, since Cee, Dee
  // and the game's friend were greeted earlier and Bee's greeting is remembered across the ended
  // friendship.
  for (const auto& [to, kind, text] : {std::tuple{world.bee, 1, refusal},
                                       {world.bee, 2, refusal},
                                       {0, 1, std::string("You have greeted every friend today.")}}) {
    Protocol_utility::FriendSendGift(to, kind);
    EXPECT_EQ(AwaitReplies(), second) << to << " " << kind;
    EXPECT_EQ(DataManager::getLastError()->desc, text) << to << " " << kind;
  }
  world.server.Arrange(toBee);
  EnterOpen(world.server, world.bee);
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_NE(RowOfMine(world.host), nullptr);
  EXPECT_EQ(RowOfMine(world.host)->send_normal_gift_time, beeGreeted) << "the applicant's row too";
  // Bee sent a hello and no diamond gift, so only the first time comes back; the second must not
  // be filled from the host's side.
  EXPECT_EQ(RowOfMine(world.host)->send_diamond_gift_time, "");

  // A day of the host's that a moved clock began sends no gift again before the server's day turns.
  EnterOpen(world.server, world.host);
  // Moves the clock of the character in play on by 24 * 60 minutes, one day, while the server's
  // date stays where it was.
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_NE(RowOfMine(world.bee)->send_normal_gift_time, "") << "the list still marks it sent";
  for (const int kind : {1, 2}) {
    Protocol_utility::FriendSendGift(world.bee, kind);
    EXPECT_EQ(AwaitReplies(), second) << "the server's day, kind " << kind;
  }
  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  // Steps the server's own date by 86,400,000 milliseconds, one day. This, unlike the player's
  // moved clock, frees the gifts again.
  Time::StepDateFrom(Time::UnixMilliseconds() + kDay, Time::UtcOffsetSeconds());
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(RowOfMine(world.bee)->send_normal_gift_time, "") << "the server's new day shows the gifts unsent";
  for (const int kind : {1, 2}) {
    Protocol_utility::FriendSendGift(world.bee, kind);
    EXPECT_EQ(AwaitReplies(), 0) << "a new day, kind " << kind << ": " << DataManager::getLastError()->desc;
  }
}

/// A gift passes to another player on the server's day, and so do the day's limits past which gifts sent and taken
/// bring no friend coins: a day of the player's that a moved clock began doesn't pay more of them.
TEST(FriendServer, AMovedDayPaysNoMoreGiftsCoinsThanTheServersDayAllows) {
  Applied world;
  EnterOpen(world.server, world.host);
  Protocol_utility::FriendAccept(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  // Gives the host two hellos to take later, while each sender is still on the same day as the
  // server.
  for (const int sender : {world.bee, world.cee}) {
    EnterOpen(world.server, sender);
    Protocol_utility::FriendSendGift(world.host, 1);
    ASSERT_EQ(AwaitReplies(), 0);
  }
  EnterOpen(world.server, world.host);
  world.server.Arrange([](server::Player me) {
    auto& daily = me.One<character_daily_info>();
    // Twenty hellos and five diamond gifts are the day's limits for coins, in each direction. The
    // counters are set to them directly, so the next gift of either kind is past the limit.
    daily.normal_gift_send_count = daily.normal_gift_receive_count = 20;
    daily.diamond_gift_send_count = daily.diamond_gift_receive_count = 5;
  });
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<character_daily_info>& daily = DataStorage::Instance().my_character_daily_info;
  EXPECT_EQ(daily->normal_gift_send_count, 20) << "the panel shows the server's day's";
  EXPECT_EQ(daily->normal_gift_receive_count, 20) << "the panel shows the server's day's";
  EXPECT_EQ(daily->diamond_gift_receive_count, 5) << "the panel shows the server's day's";
  const Ref<friend_gift_result_info>& result = DataStorage::Instance().my_friend_gift_result_info;
  // Dee hasn't been greeted yet, so the gift itself goes through. What the limit stops is the
  // coins, which the reply gives as 0.
  Protocol_utility::FriendSendGift(world.dee, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(result->friend_money, 0) << "past the server's day's limit of gifts sent";
  Protocol_utility::FriendReceiveGift(0, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  // At least two, since Bee's and Cee's hellos are certain; the bound leaves room for what the
  // game's own friend sent.
  EXPECT_GE(result->normal_gift, 2) << "Bee's, Cee's and the game's own friend's";
  EXPECT_GE(result->giamond_gift, 1) << "the game's own friend's";
  EXPECT_EQ(result->friend_money, 0) << "past the server's day's limits of gifts taken";

  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  // Now the server's day turns, and the counters start over. One hello sent makes the sent count 1
  // and pays the full 10 coins again, while nothing has been taken yet.
  Time::StepDateFrom(Time::UnixMilliseconds() + kDay, Time::UtcOffsetSeconds());
  Protocol_utility::FriendSendGift(world.dee, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(result->friend_money, 10) << "the server's next day";
  EXPECT_EQ(daily->normal_gift_send_count, 1);
  EXPECT_EQ(daily->normal_gift_receive_count, 0);
}

TEST(FriendServer, AFriendshipOfALevelGrantsItsBonusOnceADayAndALendingLevelTheBonusBelowIt) {
  Applied world;
  EnterOpen(world.server, world.host);
  Protocol_utility::FriendAccept(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  // Friends of a minute ago have too few points for a level, so there is no bonus to take. The
  // unknown id below gets the same code.
  Protocol_utility::FriendReceiveBuff(world.bee);
  EXPECT_EQ(AwaitReplies(), kRefused) << "a new friendship has no level";
  Protocol_utility::FriendReceiveBuff(999999);
  EXPECT_EQ(AwaitReplies(), kRefused);
  // Lists the ids of all the bonuses the player has, so the comparison also fails if the bonus
  // comes twice or beside another.
  const auto bonuses = [](server::Player me) {
    std::vector<int> ids;
    for (const Ref<buff_info>& buff : me.Rows<buff_info>()) ids.push_back(buff->buff_id);
    return ids;
  };
  // Gifts raise the friendliness past the third level, which lends pets: its bonus is the second level's.
  world.server.Arrange([&](server::Player me) {
    friends_info& row = *me.Rows<friends_info>().Find(&friends_info::target_character_id, world.bee);
    // Ten points short of 6000. The hello brings 10, and the level is then worked out by the
    // gift's own handling, not written by the test.
    row.relationship_point = 5990;
  });
  Protocol_utility::FriendSendGift(world.bee, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<friends_info> row =
      DataStorage::Instance().my_friends_info_arr.Find(&friends_info::target_character_id, world.bee);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->friend_help_level, 3);
  Protocol_utility::FriendReceiveBuff(world.bee);
  ASSERT_EQ(AwaitReplies(), 0);
  // Exactly one bonus, the one of the level below, because the third level's own benefit is the
  // lending.
  world.server.Arrange([&](server::Player me) { EXPECT_EQ(bonuses(me), std::vector<int>{1912}); });
  Protocol_utility::FriendReceiveBuff(world.bee);
  EXPECT_EQ(AwaitReplies(), kRefused) << "once a day";
}

TEST(FriendServer, ALenderLendsOnePetAtATimeOfAKindThePlayerHasNoneOfInASlot) {
  // No Applied here: with no other friends made, the one row in the friend list must be the game's
  // own friend, who acts as the lender.
  LiveServer server;
  server.EnterNewCharacter("Borrower");
  server.Arrange([](server::Player me) { me.SetLevel(kFriendsOpen); });
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  DataStorage& store = DataStorage::Instance();
  ASSERT_EQ(store.my_friends_info_arr.Count(), 1);
  const int lender = store.my_friends_info_arr.First()->target_character_id;
  Protocol_utility::FriendGetPetsInfo(lender);
  EXPECT_EQ(AwaitReplies(), kRefused) << "friends' pets open at level 16";
  server.Arrange([](server::Player me) { me.SetLevel(16); });
  Protocol_utility::FriendGetPetsInfo(999999);
  EXPECT_EQ(AwaitReplies(), kRefused) << "no friend";
  Protocol_utility::FriendGetPetsInfo(lender);
  ASSERT_EQ(AwaitReplies(), 0);
  const RecordList<pet_info> lent = store.dict_pet_info_arr.Get(lender);
  ASSERT_EQ(lent.Count(), 2);
  const Ref<pet_info> inSlot = store.my_pet_info_arr.Find([](const pet_info& pet) { return pet.slot != 0; });
  ASSERT_NE(inSlot, nullptr);
  // The lender's two pets serve as the two cases: one of a kind the player has in a slot, the
  // other of a different kind.
  const Ref<pet_info> same = lent.Find(&pet_info::pet_id, inSlot->pet_id);
  const Ref<pet_info> other = lent.Find([&](const pet_info& pet) { return pet.pet_id != inSlot->pet_id; });
  ASSERT_NE(same, nullptr);
  ASSERT_NE(other, nullptr);
  // A borrowed pet is kept among the player's own, marked with the lender's id in friend_id. One
  // marked with somebody else's id is listed as -1, so it can't pass for the expected kind.
  const auto borrowed = [&] {
    std::vector<int> kinds;
    for (const Ref<pet_info>& pet : store.my_pet_info_arr) {
      if (pet->friend_id != 0) kinds.push_back(pet->friend_id == lender ? pet->pet_id : -1);
    }
    return kinds;
  };

  Protocol_utility::FriendPetToSlot(same->id);
  EXPECT_EQ(AwaitReplies(), kRefused) << "a kind in the player's slot";
  // The request wants the id of one of the lender's pets. The player's own is a bad request, not a
  // refusal.
  Protocol_utility::FriendPetToSlot(inSlot->id);
  EXPECT_EQ(AwaitReplies(), kBadRequest) << "the player's own pet";
  Protocol_utility::FriendPetToSlot(other->id);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(borrowed(), std::vector<int>{other->pet_id});
  Protocol_utility::FriendPetToSlot(other->id);
  EXPECT_EQ(AwaitReplies(), kRefused) << "borrowed already";
  // Taking the slotted kind off lets it be borrowed, in place of the first.
  server.Arrange([&](server::Player me) {
    // The slot is emptied on the server directly, so that the borrowing rule is tested without
    // relying on the request for moving pets.
    me.Rows<pet_info>().Find([&](const pet_info& pet) { return pet.id == inSlot->id; })->slot = 0;
  });
  Protocol_utility::FriendPetToSlot(same->id);
  ASSERT_EQ(AwaitReplies(), 0);
  // One kind in the list, not two: the new loan has taken the place of the earlier one.
  EXPECT_EQ(borrowed(), std::vector<int>{same->pet_id});
  // Nor, while it is borrowed, may the player's own pet of that kind go back into a slot; it may come out.
  Protocol_character::PetToSlot(inSlot->pet_id, 1);
  EXPECT_EQ(AwaitReplies(), kRefused) << "a kind borrowed from a friend";
  EXPECT_EQ(store.my_pet_info_arr.Find(&pet_info::id, inSlot->id)->slot, 0);
  Protocol_character::PetToSlot(inSlot->pet_id, 0);
  EXPECT_EQ(AwaitReplies(), 0);

  // A friendship below the lending level lends nothing.
  server.Arrange([&](server::Player me) {
    // Lowering the points alone is enough to stop the lending, both the list of pets and the
    // borrowing of one seen before.
    me.Rows<friends_info>().Find(&friends_info::target_character_id, lender)->relationship_point = 10;
  });
  Protocol_utility::FriendGetPetsInfo(lender);
  EXPECT_EQ(AwaitReplies(), kRefused);
  Protocol_utility::FriendPetToSlot(other->id);
  EXPECT_EQ(AwaitReplies(), kRefused);
}

/// Friends of the lending level both ways, as gifts would have made them.
void BefriendClosely(server::Player me, int other) {
  // Writes one side only, that of the character given, so it is called once for each of the two.
  // FindOrAdd reuses a row already there instead of making a second one for the same target.
  friends_info& row = me.FindOrAdd(&friends_info::target_character_id, other);
  row.relationship = kFriends;
  row.relationship_point = 6000;
  row.friend_help_level = 3;
}

/// The lender has pets of those kinds and the borrower, who is entered then, is a friend of the lending level.
void MakeLenderAndBorrower(LiveServer& server, int lender, int borrower, const std::vector<int>& kinds) {
  // The lender must be the character in play when this is called, since the first Arrange writes
  // to whoever is entered. Both sides get level 16, where friends' pets open.
  server.Arrange([&](server::Player me) {
    me.SetLevel(16);
    BefriendClosely(me, borrower);
    for (const int kind : kinds) me.Add<pet_info>().pet_id = kind;
  });
  server.Enter(borrower);
  server.Arrange([&](server::Player me) {
    me.SetLevel(16);
    BefriendClosely(me, lender);
  });
}

TEST(FriendServer, LendingAPetEarnsTheLenderIncomeCollectedOnceAndResearchRaisesWhatGiftsBring) {
  LiveServer server;
  const int host = server.EnterNewCharacter("Host");
  const int bee = server.CreateCharacter("Bee");
  int secondKind = 0;
  // Takes the second kind of the table. The first is passed over because a new character has it in
  // a slot, and a kind in a slot can't be borrowed.
  for (const Ref<pet_config>& kind : PrototypeStorage::Instance().dict_pet_config) {
    if (kind != PrototypeStorage::Instance().dict_pet_config.First()) {
      secondKind = kind->id;
      break;
    }
  }
  ASSERT_NE(secondKind, 0);
  MakeLenderAndBorrower(server, host, bee, {secondKind});
  DataStorage& store = DataStorage::Instance();
  Protocol_utility::FriendGetPetsInfo(host);
  ASSERT_EQ(AwaitReplies(), 0);
  // The lender's pet is looked up by kind to get its row id, which borrowing asks for.
  const Ref<pet_info> lent = store.dict_pet_info_arr.Get(host).Find(&pet_info::pet_id, secondKind);
  ASSERT_NE(lent, nullptr);
  Protocol_utility::FriendPetToSlot(lent->id);
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<pet_info> borrowed = store.my_pet_info_arr.Find(&pet_info::friend_id, host);
  ASSERT_NE(borrowed, nullptr);
  EXPECT_EQ(borrowed->slot, 6) << "beside the player's own pets, in no slot of theirs";

  server.Enter(host);
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<friends_help_info> earned =
      store.my_friends_help_info_arr.Find(&friends_help_info::target_character_id, bee);
  ASSERT_NE(earned, nullptr);
  // Status 0 is income waiting to be collected, and 1 below is income collected; the row stays
  // after collecting.
  EXPECT_EQ(earned->status, 0);
  EXPECT_EQ(store.my_friends_help_info_arr.Count(), 2) << "and the game's own friend's, from the start";
  const auto coins = [&] { return store.my_character_info->friend_money; };
  const int before = coins();
  Protocol_utility::FriendReceiveAssistIncome(earned->id);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(coins(), before + 10);
  EXPECT_EQ(store.my_temp_bag_info_arr.Last()->source, EnumShort::ReadId("frriend_help_receive_income"));
  EXPECT_EQ(store.my_friends_help_info_arr.Find(&friends_help_info::target_character_id, bee)->status, 1);
  // Collecting the same income again and collecting one that doesn't exist are refused alike.
  for (const int id : {earned->id, 999999}) {
    Protocol_utility::FriendReceiveAssistIncome(id);
    EXPECT_EQ(AwaitReplies(), kRefused) << id;
  }
  // An id of 0 collects all that waits. That is the game's friend's help alone, another 10, which
  // makes 20 above the start.
  Protocol_utility::FriendReceiveAssistIncome(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(coins(), before + 20);
  Protocol_utility::FriendReceiveAssistIncome(0);
  EXPECT_EQ(AwaitReplies(), kRefused) << "all collected";

  // Research into gifts: 10% more coins and 20% more friendliness.
  server.Arrange([](server::Player me) {
    // A hello's base is 10 coins and 10 points. Tech 14 at level 1 adds 10%, giving 11 coins, and
    // tech 15 at level 2 adds 20%, giving 12 points.
    me.FindOrAdd(&tech_info::tech_id, 14).level = 1;
    me.FindOrAdd(&tech_info::tech_id, 15).level = 2;
  });
  Protocol_utility::FriendSendGift(bee, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<friend_gift_result_info>& result = store.my_friend_gift_result_info;
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->friend_money, 11);
  EXPECT_EQ(result->friend_relation, 12);
}

/// Two kinds that the borrower has in no slot, so that borrowing them in turn lends a pet each time.
std::vector<int> TwoKindsOutOfTheSlots() {
  std::vector<int> kinds;
  for (const Ref<pet_config>& kind : PrototypeStorage::Instance().dict_pet_config) {
    // Skips the first kind and stops adding at two. A table of fewer than three kinds gives a
    // shorter list, so the tests check the size before they index it.
    if (kind != PrototypeStorage::Instance().dict_pet_config.First() && kinds.size() < 2) kinds.push_back(kind->id);
  }
  return kinds;
}

/// A lender with pets of those two kinds, and the borrower entered.
struct TwoKindsLent {
  // The order of declaration is the order of setup: server, characters and kinds, then the
  // constructor's body. The host has just the one Enter behind it and is still in play when the
  // pets are added; Bee is in play at the end.
  LiveServer server;
  int host = server.EnterNewCharacter("Host");
  int bee = server.CreateCharacter("Bee");
  std::vector<int> kinds = TwoKindsOutOfTheSlots();
  TwoKindsLent() { MakeLenderAndBorrower(server, host, bee, kinds); }
};

TEST(FriendServer, ALendersHelpIncomeHoldsItsDailyLimitWhenTheirDayTurnsAfterTheBorrowersDid) {
  TwoKindsLent world;
  // Bound by reference, so the names stand for the members of world and the server isn't copied.
  auto& [server, host, bee, kinds] = world;
  ASSERT_EQ(kinds.size(), 2u);
  DataStorage& store = DataStorage::Instance();
  // Borrowing the two kinds in turn makes each borrow a new loan, as a kind already borrowed is
  // refused. Six is one more than the five helps a day that earn the lender income.
  const auto borrowSixTimes = [&] {
    Protocol_utility::FriendGetPetsInfo(host);
    ASSERT_EQ(AwaitReplies(), 0);
    for (int borrowed = 0; borrowed < 6; ++borrowed) {
      const Ref<pet_info> lent = store.dict_pet_info_arr.Get(host).Find(&pet_info::pet_id, kinds[borrowed % 2]);
      ASSERT_NE(lent, nullptr);
      Protocol_utility::FriendPetToSlot(lent->id);
      ASSERT_EQ(AwaitReplies(), 0) << DataManager::getLastError()->desc;
    }
  };
  // The server's day turns; the borrower comes in first, the lender on the same new day afterwards.
  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  // The order matters here: Bee's six borrows fall on the new day before the lender has come in.
  // Then the lender's entry turns their own day, and that must not clear what was counted already,
  // or six more borrows would earn five more.
  Time::StepDateFrom(Time::UnixMilliseconds() + kDay, Time::UtcOffsetSeconds());
  borrowSixTimes();
  server.Enter(host);
  server.Enter(bee);
  borrowSixTimes();

  server.Enter(host);
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  // Twelve borrows leave five rows from Bee. The game's friend's help was on the day before, so it
  // takes none of these five places.
  EXPECT_EQ(store.my_friends_help_info_arr.FindAll(&friends_help_info::target_character_id, bee).size(), 5u)
      << "twelve borrows on one day earn the day's five";
}

// A borrower's clock a day ahead of the lender's, as a time jump leaves it, judges no day of the lender's: the borrow
// counts on the lender's own day.
TEST(FriendServer, ABorrowAheadOfTheLendersDayLeavesTheHelpsTheLenderCollectedThatDay) {
  TwoKindsLent world;
  auto& [server, host, bee, kinds] = world;
  ASSERT_EQ(kinds.size(), 2u);
  DataStorage& store = DataStorage::Instance();
  const auto borrow = [&](int kind) {
    Protocol_utility::FriendGetPetsInfo(host);
    ASSERT_EQ(AwaitReplies(), 0);
    Protocol_utility::FriendPetToSlot(store.dict_pet_info_arr.Get(host).Find(&pet_info::pet_id, kind)->id);
    ASSERT_EQ(AwaitReplies(), 0) << DataManager::getLastError()->desc;
  };
  const auto collected = [&] {
    return std::ranges::count(store.my_friends_help_info_arr, 1, [](const auto& help) { return help->status; });
  };
  borrow(kinds[0]);
  server.Enter(host);
  // Collects both waiting incomes, so two rows have status 1. If the lender's day were wrongly
  // taken as turned later, these rows would not stay as they are.
  Protocol_utility::FriendReceiveAssistIncome(0);
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_EQ(collected(), 2) << "the game's friend's and Bee's";
  ASSERT_EQ(store.my_character_daily_info->daily_normal_friend_be_helped, 2);

  server.Enter(bee);
  // Bee alone moves a day ahead; the lender and the server stay on the old day.
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  // The other kind, as the first is still on loan to Bee.
  borrow(kinds[1]);

  server.Enter(host);
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(collected(), 2) << "the lender's day has not turned";
  // The two helps of before and this one: the count goes on from 2 and doesn't start at 1 again.
  EXPECT_EQ(store.my_character_daily_info->daily_normal_friend_be_helped, 3);
}

// A borrower whose clock moves on a day at a time earns the lender no more than the lender's own day allows: each of
// the borrower's days is no new day of the lender's to count afresh.
TEST(FriendServer, ABorrowerMovingTheirClockOnADayAtATimeEarnsTheLenderOnlyTheLendersDaysFive) {
  TwoKindsLent world;
  auto& [server, host, bee, kinds] = world;
  ASSERT_EQ(kinds.size(), 2u);
  DataStorage& store = DataStorage::Instance();
  for (int day = 0; day < 3; ++day) {
    // Three rounds of a day each with six borrows, 18 in all, without the server's date or the
    // lender's moving.
    Protocol_gm::GMTimeForward(24 * 60, 0);
    ASSERT_EQ(AwaitReplies(), 0);
    Protocol_utility::FriendGetPetsInfo(host);
    ASSERT_EQ(AwaitReplies(), 0);
    for (int borrowed = 0; borrowed < 6; ++borrowed) {
      Protocol_utility::FriendPetToSlot(
          store.dict_pet_info_arr.Get(host).Find(&pet_info::pet_id, kinds[borrowed % 2])->id);
      ASSERT_EQ(AwaitReplies(), 0) << DataManager::getLastError()->desc;
    }
  }
  server.Enter(host);
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(AwaitReplies(), 0);
  // The game's friend's help came first on the lender's day and holds one of the five places, so
  // Bee's borrows fill the other four.
  EXPECT_EQ(store.my_friends_help_info_arr.FindAll(&friends_help_info::target_character_id, bee).size(), 4u)
      << "the five of the lender's day, the game's friend's first";
  // The counter runs on past the limit, 1 + 18 = 19; the limit stops the income rows, not the
  // counting.
  EXPECT_EQ(store.my_character_daily_info->daily_normal_friend_be_helped, 1 + 3 * 6) << "each on the lender's day";
}

// A friend's borrow changes the lender's records from the friend's request, whose reply the lender never sees.
TEST(FriendServer, ALendersOpenClientIsSentTheDaysHelpCountWithTheFriendListLaterThatDayOrTheNextMorning) {
  // Sets the server's date to one second past the given hour of a January day, turning the seconds
  // of DateTime into milliseconds.
  const auto setClock = [](int day, int hour) {
    Time::StepDateFrom(DateTime(2030, 1, day, hour, 0, 1).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  };
  struct Case {
    const char* name;
    int entered_on, borrowed_on, borrowed_at;
    const char* lenders_day;
    int helps;
  };
  // The game's friend has borrowed once as the lender's character was made.
  for (const Case& each :
       {Case{"later the same day", 2, 2, 18, "2030-01-02", 2}, Case{"the next morning", 4, 5, 6, "2030-01-05", 1}}) {
    SCOPED_TRACE(each.name);
    // The clock is set before the server is made, so the characters and the game's friend's first
    // help belong to this day.
    setClock(each.entered_on, 12);
    LiveServer server;
    const int host = server.EnterNewCharacter("Host");
    const int bee = server.CreateCharacter("Bee");
    const auto& kinds = PrototypeStorage::Instance().dict_pet_config;
    const int kind = kinds.Find([&](const pet_config& row) { return row.id != kinds.First()->id; })->id;
    MakeLenderAndBorrower(server, host, bee, {kind});
    DataStorage& store = DataStorage::Instance();
    Protocol_utility::FriendGetPetsInfo(host);
    ASSERT_EQ(AwaitReplies(), 0);
    const int lent = store.dict_pet_info_arr.Get(host).Find(&pet_info::pet_id, kind)->id;
    // A copy of Bee's record, taken while Bee is in play, because entering the host replaces the
    // client's own record.
    const auto bees = MakeRef<character_info>(*store.my_character_info);

    server.Enter(host);
    ASSERT_EQ(store.my_character_daily_info->daily_normal_friend_be_helped, 1);
    // Before the lender's client sends anything, the friend borrows from another client.
    setClock(each.borrowed_on, each.borrowed_at);
    const Ref<character_info> hosts = store.my_character_info;
    // For one request Bee's record stands in for the host's, so the borrow is sent as Bee's
    // without entering Bee. The rest of the client's storage stays the host's, with the old count,
    // and the host's record is put back before the next request.
    store.my_character_info = bees;
    EXPECT_EQ(server.SendAtOnce(1, "FriendPetToSlot", {ToText(lent)}), 1);
    store.my_character_info = hosts;
    // The first request of the lender's client since the borrow. Its reply has to bring the day's
    // record along with the list, as the client has no other word of the change.
    Protocol_utility::FriendGetMyFriends();
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_TRUE(store.my_character_daily_info->last_refersh_time.starts_with(each.lenders_day))
        << store.my_character_daily_info->last_refersh_time;
    EXPECT_EQ(store.my_friends_help_info_arr.FindAll(&friends_help_info::target_character_id, bee).size(), 1u);
    EXPECT_EQ(store.my_character_daily_info->daily_normal_friend_be_helped, each.helps);
  }
}

TEST(FriendServer, ASearchFindsByNameOrNumberAndThePagesLeaveOutThoseAskedAlready) {
  Applied world;
  EnterOpen(world.server, world.bee);
  // Results are kept by kind: 2 for a search by text and 1 for the pages listed without one. Each
  // row found must also come with the player's card.
  const auto found = [](int kind) {
    std::vector<int> ids;
    for (const Ref<search_result_info>& row : DataStorage::Instance().dict_search_result_info_arr.Get(kind)) {
      EXPECT_NE(DataStorage::Instance().dict_character_info.Get(row->id), nullptr) << "with the player's card";
      ids.push_back(row->id);
    }
    return ids;
  };
  // The letters' case is changed on purpose, so the name has to match without regard to it.
  Protocol_utility::FriendSearch("cEE", 1, 10);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(found(2), std::vector<int>{world.cee});
  Protocol_utility::FriendSearch(std::to_string(world.dee), 1, 10);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(found(2), std::vector<int>{world.dee});
  // An empty text asks for a page of players, here the first with up to 50. Bee, who is asking,
  // and the host, whom Bee has asked already, are left out, while Cee is still offered.
  Protocol_utility::FriendSearch("", 1, 50);
  ASSERT_EQ(AwaitReplies(), 0);
  const std::vector<int> page = found(1);
  EXPECT_EQ(std::ranges::count(page, world.host), 0) << "Bee asked the host already";
  EXPECT_EQ(std::ranges::count(page, world.bee), 0);
  EXPECT_EQ(std::ranges::count(page, world.cee), 1);
  // One value out of range in each case: a text of 33 characters, a start of 0 where pages count
  // from 1, and a count of 51 just past the 50 accepted above. No particular code is required,
  // just a failure.
  for (const auto& [text, start, count] : {std::tuple{std::string(33, 'x'), 1, 10}, {"", 0, 10}, {"", 1, 51}}) {
    Protocol_utility::FriendSearch(text, start, count);
    EXPECT_NE(AwaitReplies(), 0) << text.size() << " " << start << " " << count;
  }
}

}  // namespace
}  // namespace tavu
