/*
 * Plays guild training from the client's side against a live server: starting and finishing a
 * training, and collecting the award it leaves to the partner. A test sends a request, waits for
 * its reply through Outcome() and then reads the client's copy of the data through Mine(), which
 * is out of date until that wait is over. SetUp() gives the tests a guild with one member fit to
 * be a partner and one who isn't. What the client can't do or see, such as a computer member's
 * awards, is written or read in the server's own store with Edit().
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/wire/income_source.h"
#include "engine/core/text.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kVoucher = 350098;
// A training finished right after its start has its whole hour left: six lots of ten minutes at 6
// diamonds, 36 in all.
constexpr int kQuickFinishOfAnHour = 36;  // Six diamonds for each ten minutes begun.

DataStorage& Mine() { return DataStorage::Instance(); }
// Must follow each request before its effects are looked at. The zero code means success; for
// another code the server's reason is printed, so that a failed test tells why it was refused.
ErrorCode Outcome() {
  const auto code = static_cast<ErrorCode>(AwaitReplies());
  if (code != ErrorCode{}) std::printf("refused: %s\n", DataManager::getLastError()->desc.c_str());
  return code;
}
int Diamonds() { return Mine().my_character_info->diamond; }

/// A leader of level 30 whose guild has taken in ten computer members of levels 10 to 37.
class GuildTraining : public testing::Test {
 protected:
  void SetUp() override {
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      me.SetLevel(30);
      me.Give(ENUM_CONDITION_DIAMOND, 2000);
    });
    Protocol_guild::GuildCreate("Lamplighters", "");
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_gm::GMAskGuildApplication(10);
    ASSERT_EQ(Outcome(), ErrorCode{});
    // Gathers the ids into one list with commas between them, such as "7,8,9", so that a single
    // request accepts all the applicants.
    std::string all;
    for (const Ref<guild_received_application_info>& row : Mine().my_guild_received_application_info_arr) {
      all += (all.empty() ? "" : ",") + ToText(row->id);
    }
    Protocol_guild::GuildApplicationAccept(all);
    ASSERT_EQ(Outcome(), ErrorCode{});
    // Sorts the members by the last three digits of raw_level: a remainder of 30 or more makes a
    // partner, less a novice. A later member replaces an earlier one of the same sort. The player
    // is passed over, as they are level 30 too and nobody may train with themselves.
    for (const Ref<guild_member_info>& member : Mine().my_guild_member_info_arr) {
      if (member->character_id == Mine().my_character_info->id) continue;
      (member->raw_level % 1000 >= 30 ? partner_ : novice_) = member->character_id;
    }
    // Both ids start at 0, so these fail if the computer members didn't include one of each sort.
    ASSERT_GT(partner_, 0);
    ASSERT_GT(novice_, 0);
  }

  /// Another member's training ends with the player as partner, in a request the player's client never sees.
  void LeaveAnAward() {
    // The row is kept with the player, who was the partner, while its character_id names the
    // member who trained. Only the server's store changes, so Mine() shows nothing of it until a
    // later reply brings it.
    const int me = Mine().my_character_info->id, guild = Mine().my_character_info->guild_id;
    server_->Edit([&](server::Request& request) {
      guild_train_award_info& award = request.Character(me).Add<guild_train_award_info>();
      award.guild_id = guild;
      award.character_id = partner_;
      award.train_id = 1;
      award.start_time = request.now.AddMinutes(-60).ToString();
      award.end_time = request.now.ToString();
      award.friend_loot = "(3103,1)";
    });
  }

  LiveServer server_;
  int partner_ = 0, novice_ = 0;
};

TEST_F(GuildTraining, AMemberTrainsWithAPartnerOfLevelThirtyAndFinishesAtOnceForDiamonds) {
  Protocol_guild::GuildTrainGetResultList();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_TRUE(Mine().my_guild_train_info_arr.empty());
  Protocol_guild::GuildTrainStart(1, novice_);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Below level 30.
  Protocol_guild::GuildTrainStart(1, Mine().my_character_info->id);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  Protocol_guild::GuildTrainStart(9, partner_);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);

  // Read before the start, so that both charges are measured from it: 20 for starting and 36 for
  // finishing at once, 56 together.
  const int diamonds = Diamonds();
  Protocol_guild::GuildTrainStart(1, partner_);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Diamonds(), diamonds - 20);
  ASSERT_EQ(Mine().my_guild_train_info_arr.Count(), 1);
  EXPECT_EQ(Mine().my_guild_train_info_arr.First()->friend_id, partner_);
  // Another kind and no partner, so it is the open training that stands in the way and not a
  // repeat of the same request.
  Protocol_guild::GuildTrainStart(2, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // One at a time.
  Protocol_guild::GuildTrainCommit(1, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // It hasn't run its hour.
  Protocol_guild::GuildTrainCommit(2, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Not that kind.

  const int exp = Mine().my_character_info->exp;
  // The second argument asks to finish now for diamonds; with 0, as above, the hour must have run.
  Protocol_guild::GuildTrainCommit(1, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Diamonds(), diamonds - 20 - kQuickFinishOfAnHour);
  EXPECT_EQ(Mine().my_temp_bag_info_arr.Last()->source, ENUM_INCOME_SOURCE_GUILD_TRAIN_INCOME);
  EXPECT_TRUE(Mine().my_guild_train_info_arr.empty());
  EXPECT_NE(Mine().my_character_info->exp, exp);
  const Ref<guild_member_info> mine =
      Mine().my_guild_member_info_arr.Find(&guild_member_info::character_id, Mine().my_character_info->id);
  // What one finished training brings: 20 to the member's contribution and 10 to the guild's
  // funds.
  EXPECT_EQ(mine->contribution_money, 20);
  EXPECT_EQ(Mine().my_guild_info->money, 10);

  // Three a day.
  for (int i = 0; i < 2; ++i) {
    // With the one above these make three. Each is finished before the next begins, since only one
    // may be open.
    Protocol_guild::GuildTrainStart(1, 0);
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_guild::GuildTrainCommit(1, 1);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  Protocol_guild::GuildTrainStart(1, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);

  // Below level 30 nobody trains.
  server_.Arrange([](Player me) { me.SetLevel(29); });
  Protocol_guild::GuildTrainStart(1, 0);
  // The day's three are spent as well, which alone would give NotEnough, so this code shows that
  // the level is checked first.
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
}

TEST_F(GuildTraining, ATrainingBegunInAnotherGuildPaysItsTraineeButNotTheNewGuildAndItsPartnerKeepsTheAward) {
  // Both ids are kept now, because Mine() shows the trainee's data once the trainee has entered.
  const int leader = Mine().my_character_info->id;
  const int guild = Mine().my_character_info->guild_id;
  const int trainee = server_.CreateCharacter("Mover");
  server_.Enter(trainee);
  server_.Arrange([](Player me) {
    me.SetLevel(30);
    me.Give(ENUM_CONDITION_DIAMOND, 2000);
  });
  Protocol_guild::GuildJoin(guild);
  ASSERT_EQ(Outcome(), ErrorCode{});
  server_.Enter(leader);
  Protocol_guild::GuildApplicationGet(0, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // SetUp() has already accepted the computer members' applications, so the one waiting is the
  // trainee's.
  Protocol_guild::GuildApplicationAccept(ToText(Mine().my_guild_received_application_info_arr.First()->id));
  ASSERT_EQ(Outcome(), ErrorCode{});
  server_.Enter(trainee);
  Protocol_guild::GuildTrainStart(1, partner_);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // Leaves with the training still open, then founds a guild of their own, so the finish below
  // happens under a different guild id.
  Protocol_guild::GuildQuit();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildCreate("Elsewhere", "");
  ASSERT_EQ(Outcome(), ErrorCode{});

  const int exp = Mine().my_character_info->exp;
  Protocol_guild::GuildTrainCommit(1, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_TRUE(Mine().my_guild_train_info_arr.empty());
  EXPECT_GT(Mine().my_character_info->exp, exp);
  // Finished in the guild it began in, a training brings 10 funds and 20 contribution; here the
  // new guild and its member get neither.
  EXPECT_EQ(Mine().my_guild_info->money, 0);
  EXPECT_EQ(Mine().my_guild_info->activity, 0);
  EXPECT_EQ(Mine().my_guild_member_info_arr.First()->contribution_money, 0);
  // The partner is a computer member, so its award is looked up on the server. A failed ASSERT
  // leaves only this lambda, but that is enough to keep First() from being reached on an empty
  // list.
  server_->Edit([&](server::Request& request) {
    const auto awards = request.Character(partner_).Rows<guild_train_award_info>();
    ASSERT_EQ(awards.Count(), 1) << "the partner trained in the guild it began in";
    EXPECT_EQ(awards.First()->guild_id, guild);
  });
}

TEST_F(GuildTraining, APartnerChoosesOneWaitingAwardOrTwoWithAVoucherAndTheOthersGo) {
  struct Case {
    const char* name;
    bool voucher;
  };
  // Both cases share one guild. The second can count three awards again only because collecting in
  // the first cleared the rest.
  for (const Case& each : {Case{"one", false}, Case{"two with a voucher", true}}) {
    SCOPED_TRACE(each.name);
    for (int i = 0; i < 3; ++i) {
      Protocol_gm::GMAskGuildTrainingAward(1 + i % 3);
      ASSERT_EQ(Outcome(), ErrorCode{});
    }
    ASSERT_EQ(Mine().my_guild_train_award_info_arr.Count(), 3);
    // The ids are copied out because the list is emptied once an award is collected, and they are
    // still needed after that.
    const int a = Mine().my_guild_train_award_info_arr[0]->id, b = Mine().my_guild_train_award_info_arr[1]->id,
              c = Mine().my_guild_train_award_info_arr[2]->id;
    Protocol_guild::GuildTrainGetAward(a, b);
    EXPECT_EQ(Outcome(), ErrorCode::NotEnough);  // No voucher.
    Protocol_guild::GuildTrainGetAward(a, a);
    EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
    // An id that none of the three has: ids 1, 2 and 3 would give 1004.
    Protocol_guild::GuildTrainGetAward(a + c + 1000, 0);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
    EXPECT_EQ(Mine().my_guild_train_award_info_arr.Count(), 3);

    // Given only now, as the refusal for want of a voucher above needs the player to hold none, in
    // this case too.
    if (each.voucher) server_.Arrange([](Player me) { me.Give(kVoucher, 1); });
    const int gold = Mine().my_character_info->gold;
    Protocol_guild::GuildTrainGetAward(a, each.voucher ? b : 0);
    ASSERT_EQ(Outcome(), ErrorCode{});
    EXPECT_GT(Mine().my_character_info->gold, gold);
    EXPECT_EQ(Mine().my_temp_bag_info_arr.Last()->source, ENUM_INCOME_SOURCE_GUILD_TRAIN_FRIEND_INCOME);
    EXPECT_TRUE(Mine().my_guild_train_award_info_arr.empty()) << "the awards not chosen go";
    // Chosen in neither case, so it is refused for having gone with the others, while the next
    // request repeats one already collected.
    Protocol_guild::GuildTrainGetAward(c, 0);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
    Protocol_guild::GuildTrainGetAward(a, 0);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Once.
  }
}

TEST_F(GuildTraining, AnAwardThatAnotherMembersTrainingLeavesComesWithThePartnersNextReply) {
  Protocol_guild::GuildTrainGetResultList();
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_TRUE(Mine().my_guild_train_award_info_arr.empty());
  LeaveAnAward();
  // Looking at the mail has nothing to do with training, which shows that the award comes along
  // with whatever reply is next.
  Protocol_utility::GetAllEmail(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_train_award_info_arr.Count(), 1);
  EXPECT_EQ(Mine().my_guild_train_award_info_arr.First()->character_id, partner_);
  // Collected, it is not told again.
  Protocol_guild::GuildTrainGetAward(Mine().my_guild_train_award_info_arr.First()->id, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_utility::GetAllEmail(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_TRUE(Mine().my_guild_train_award_info_arr.empty());
}

TEST_F(GuildTraining, AnAwardWhoseFirstReplyIsLostComesWithTheNextOne) {
  Protocol_guild::GuildTrainGetResultList();
  ASSERT_EQ(Outcome(), ErrorCode{});
  LeaveAnAward();
  // Carried out, but its reply never reaches the client: a look at the mail is not sent again.
  ASSERT_EQ(server_.SendAtOnce(1, "GetAllEmail", {"0", "20"}), 1);
  // Makes sure that the client has heard nothing yet; otherwise the count at the end could come
  // from the first reply.
  ASSERT_TRUE(Mine().my_guild_train_award_info_arr.empty());
  Protocol_utility::GetAllEmail(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_train_award_info_arr.Count(), 1);
}

/// The replies of background requests, which the client never sends again, may all be lost: they bring the award but
/// don't count as its two, and the next requests that the client would send again bring it still.
TEST_F(GuildTraining, AnAwardLostInBackgroundRepliesComesWithTheNextRequestsThatAreSentAgain) {
  Protocol_guild::GuildTrainGetResultList();
  ASSERT_EQ(Outcome(), ErrorCode{});
  LeaveAnAward();
  // Three background replies are more than the two that an award is sent with, so it would be used
  // up here if they counted. The mail request after them is the first that counts and is lost; the
  // client's own below is the second, and brings the award.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(server_.SendAtOnce(1, "TipsGetList", {}), 1);
  ASSERT_EQ(server_.SendAtOnce(1, "GetAllEmail", {"0", "20"}), 1);
  ASSERT_TRUE(Mine().my_guild_train_award_info_arr.empty());
  Protocol_utility::GetAllEmail(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_train_award_info_arr.Count(), 1);
}

}  // namespace
}  // namespace tavu
