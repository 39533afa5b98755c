/*
 * Exercises the GM requests that move a character's clock, change level and rebirth, and add or
 * take items. Each test sends a request, takes its outcome from AwaitReplies, and compares either
 * the client's copy in Store() or the server's rows, reached through Edit. Tests that depend on
 * the calendar set Time before they create the LiveServer, and refused requests are followed by a
 * look at the state they must leave alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "data/data_storage.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "server/core/refusal.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

DataStorage& Store() { return DataStorage::Instance(); }

TEST(GmTimeForward, StartsANewGameDayOnResetOrWhenTheDayTurnsAndSendsTheCharacterWhole) {
  // Noon, so that ten minutes on stay within the game day, which turns at five.
  Time::StepDateFrom(DateTime(2030, 1, 2, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server;
  const int id = server.EnterNewCharacter();
  // pet_wish_count stands for the whole daily record: it is set to a nonzero number on the server,
  // so a later 0 shows that a new day began.
  const auto set_wishes = [&](int count) {
    server->Edit(
        [&](server::Request& request) { request.Character(id).One<character_daily_info>().pet_wish_count = count; });
  };
  const auto wishes = [&] {
    int count = 0;
    server->Edit(
        [&](server::Request& request) { count = request.Character(id).One<character_daily_info>().pet_wish_count; });
    return count;
  };

  set_wishes(3);
  // This spoils just the client's copy. The server still holds the real amount, so a value of 0 or
  // more afterwards can only have come with the reply.
  Store().my_character_info->gold = -1;
  Protocol_gm::GMTimeForward(10, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(wishes(), 3) << "ten minutes on the same day";
  EXPECT_GE(Store().my_character_info->gold, 0) << "the reply carries the character";

  // No minutes pass here. The second argument alone asks for the new day, so the wishes set to 3
  // drop to 0 with the clock where it was.
  Protocol_gm::GMTimeForward(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(wishes(), 0);

  set_wishes(2);
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(wishes(), 0) << "a whole day has turned";

  // A negative number of minutes refuses the whole request. The reset asked for beside it isn't
  // carried out either, so the 2 wishes stay.
  set_wishes(2);
  Protocol_gm::GMTimeForward(-5, 1);
  EXPECT_EQ(static_cast<server::ErrorCode>(AwaitReplies()), server::ErrorCode::BadRequest);
  EXPECT_EQ(wishes(), 2);
}

TEST(GmTimeForward, MovesTheRequestersClockForGoodWhichTheMazeMovesAndTheClientOnEnteringFollow) {
  const DateTime noon(2030, 1, 2, 12, 0);
  Time::StepDateFrom(noon.UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server;
  const int id = server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(20); });
  Protocol_character::MazeGetInfo();
  ASSERT_EQ(AwaitReplies(), 0);
  // Emptied after the first request, so that the moves found later come from the clock alone: 80
  // minutes at one move in eight minutes make exactly 10.
  server.Arrange([](server::Player me) { me.One<character_maze_info>().maze_move = 0; });

  Protocol_gm::GMTimeForward(80, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::MazeGetInfo();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Store().my_character_maze_info->maze_move, 10) << "a move comes back every eight minutes";

  // Entering again brings the account's time afresh. With noon as the start and 80 minutes added,
  // it must read 13:20 or later.
  server.Enter(id);
  // The client sets its clock by the account's time.
  EXPECT_GE(DateTime::Parse(Store().my_account_info->last_online), noon.AddMinutes(80));
}

TEST(GmSetReborn, MovesToARebirthThatHasLevelsAndKeepsTheLevelWhereItCan) {
  LiveServer server;
  server.EnterNewCharacter();
  Protocol_gm::GMSetLevel(3);
  Protocol_gm::GMSetReborn(1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Store().my_character_info->reborn, 1);
  EXPECT_EQ(Store().my_character_info->level, 3);
  const int raw_level = Store().my_character_info->raw_level;
  // raw_level is above 3 although the character's level in the second life is 3, so the two fields
  // aren't interchangeable after a rebirth.
  EXPECT_GT(raw_level, 3);

  // One value below the range of rebirths and one far past it: both are refused, and neither
  // reborn nor raw_level changes.
  for (const int reborn : {-1, 99}) {
    Protocol_gm::GMSetReborn(reborn);
    EXPECT_NE(AwaitReplies(), 0) << reborn;
    EXPECT_EQ(Store().my_character_info->reborn, 1) << reborn;
    EXPECT_EQ(Store().my_character_info->raw_level, raw_level) << reborn;
  }
}

TEST(GmSetReborn, StartsTheNewLifesCampaignWhoseFightsAreThenTaken) {
  constexpr int kFirstStage = 101001;
  constexpr int kRebornFirstStage = 201001;
  LiveServer server;
  server.EnterNewCharacter();
  // Puts the first life partway through its campaign, at stage 101012, so that the start at 201001
  // is a real move and not a default.
  Protocol_gm::GMJumpStage(kFirstStage + 11);
  Protocol_gm::GMSetReborn(1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Store().my_character_info->stage, kRebornFirstStage);
  EXPECT_EQ(Store().my_character_info->progress, 1);

  // Stage 201005 is the fifth of the new campaign when 201001 is the first, and winning it takes
  // progress from 1 to 6, the one after it.
  Protocol_character::EndBattle(kRebornFirstStage + 4, 1, 0, "", "isBoss");
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Store().my_character_info->progress, 6);

  // Back to the first life: its campaign starts over too.
  Protocol_gm::GMSetReborn(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Store().my_character_info->stage, kFirstStage);
}

TEST(GmSetReborn, BeginsTheNewLifeAsARealRebirthDoesWithTheFirstProfessionAndThePetsOutOfClosedSlots) {
  // Slot 1 opens at level 4, slot 2 at level 10.
  constexpr int kBear = 302, kTurtle = 303;
  LiveServer server;
  const int id = server.EnterNewCharacter();
  int career = 0;
  server.Arrange([&](server::Player me) {
    // Level 5 lies between the two slots' opening levels, so slot 1 is open and slot 2 closed once
    // the new life begins.
    me.SetLevel(5);
    me.Info().exp = 50;
    career = me.Info().career;
    // A profession is the career times 100 plus a step: career 1 would give 104 here, and 101
    // after the rebirth.
    me.Info().profession = career * 100 + 4;
    for (const auto [pet_id, slot] : {std::pair{kBear, 1}, std::pair{kTurtle, 2}}) {
      pet_info& pet = me.Add<pet_info>();
      pet.pet_id = pet_id;
      pet.slot = slot;
    }
  });
  Protocol_gm::GMSetReborn(1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Store().my_character_info->level, 5);
  EXPECT_EQ(Store().my_character_info->exp, 0);
  EXPECT_EQ(Store().my_character_info->profession, career * 100 + 1);
  // Asks the server's rows, not the client's copy, for the slot. Slot 0 is the storage, so the -1
  // it starts from can't be taken for a slot.
  const auto slot_of = [&](int pet_id) {
    int slot = -1;
    server->Edit([&](server::Request& request) {
      slot = request.Character(id).Rows<pet_info>().Find(&pet_info::pet_id, pet_id)->slot;
    });
    return slot;
  };
  EXPECT_EQ(slot_of(kBear), 1) << "its slot is open at level 5";
  EXPECT_EQ(slot_of(kTurtle), 0) << "to the storage";
}

TEST(GmAddItem, TakesAwayForANegativeAmountAndRefusesTakingMoreThanIsHeld) {
  constexpr int kTicket = 390001;
  LiveServer server;
  const int id = server.EnterNewCharacter();
  const auto ore = [&] {
    int amount = 0;
    server->Edit([&](server::Request& request) { amount = request.Character(id).Amount(kTicket); });
    return amount;
  };
  Protocol_gm::GMAddItem(kTicket, 5);
  Protocol_gm::GMAddItem(kTicket, -2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(ore(), 3);
  // With 3 held, -4 asks for one too many. INT_MIN has no positive counterpart in an int, so a
  // plain negation of it would overflow; it has to end in the same NotEnough.
  for (const int num : {-4, INT_MIN}) {
    Protocol_gm::GMAddItem(kTicket, num);
    EXPECT_EQ(static_cast<server::ErrorCode>(AwaitReplies()), server::ErrorCode::NotEnough) << num;
    EXPECT_EQ(ore(), 3) << num;
  }
}

}  // namespace
}  // namespace tavu
