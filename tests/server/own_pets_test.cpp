/*
 * Checks on a live server which of two pets with the same pet_id an elite gathering and a raid
 * use. SetUp builds a character with both pets, and the test then walks a table of operations,
 * sending each request and judging from the client's DataStorage which pet was taken.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kBear = 302, kBearCard = 510302;
// Above the player's own level of 25, so a level in a raid's records tells the two Bears apart.
constexpr int kLentLevel = 30;
constexpr int kFirstBand = 801005;  // Opens after campaign stage 5.
constexpr int kRaidersDen = 8;

DataStorage& Mine() { return DataStorage::Instance(); }
ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }
// A friend_id other than 0 marks a lent pet. The Ref is empty when there is no such Bear; SetUp
// asserts that both exist, so the test can dereference the result.
Ref<pet_info> Bear(bool lent) {
  return Mine().my_pet_info_arr.Find(
      [&](const pet_info& pet) { return pet.pet_id == kBear && (pet.friend_id != 0) == lent; });
}

/// A friend lends a strong Bear, and then the player makes a Bear of their own: every operation on the player's
/// pets takes the player's own, not the lent one first in the list.
class OwnPets : public testing::Test {
 protected:
  void SetUp() override {
    // The clock is set before the character enters, so its first day is the fixed one.
    // StepDateFrom takes milliseconds, hence the factor of 1000.
    Time::StepDateFrom(DateTime(2030, 1, 2, 10, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      me.SetLevel(25);
      me.Give(ENUM_CONDITION_DIAMOND, 1000);
      pet_info& lent = me.Add<pet_info>();
      lent.pet_id = kBear;
      lent.friend_id = me.Id() + 1;
      lent.slot = 6;
      lent.level = kLentLevel;
      me.Give(kBearCard, 1);
    });
    Protocol_gm::GMJumpStage(101010);
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_character::StartBattle(kFirstBand, 1, "");
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_character::EndBattle(kFirstBand, 1, 0, "", "");
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_character::PetCombine(kBearCard);
    ASSERT_EQ(Outcome(), ErrorCode{});
    ASSERT_TRUE(Bear(false));
    ASSERT_TRUE(Bear(true));
  }

  /// The raider of the first floor's den, searched out from the den itself.
  int Raider() {
    Protocol_character::MazeGetInfo();
    // EXPECT, since gtest's fatal assertions can't be used in a function that returns a value.
    EXPECT_EQ(Outcome(), ErrorCode{});
    server_.Arrange([](Player me) {
      me.One<character_maze_info>().pvp_mode = 1;
      me.One<character_maze_info>().current_index = kRaidersDen;
    });
    Protocol_character::RobSearch(kRaidersDen);
    EXPECT_EQ(Outcome(), ErrorCode{});
    const Ref<rob_target_info> target = Mine().my_rob_target_info_arr.Find(&rob_target_info::maze_room_id, kRaidersDen);
    // Without a target the raid is sent with id 0, and the failed EXPECT above doesn't stop it.
    return target ? target->id : 0;
  }

  LiveServer server_;
};

TEST_F(OwnPets, TheOperationsOnAPetTakeThePlayersOwnThoughAFriendLendsOneOfItsKind) {
  struct Operation {
    const char* name;
    std::function<ErrorCode()> send;
    std::function<bool()> tookOwn;
  };
  const Operation operations[] = {
      {"gathers at an elite site",
       [] {
         Protocol_character::EliteStageStart(kFirstBand, ToText(kBear));
         return Outcome();
       },
       [] { return Bear(false)->elite_stage_id == kFirstBand && Bear(true)->elite_stage_id == 0; }},
      {"raids with its own level and star, and rests at them",
       [this] {
         // The squad names its members by id, 0 for the character and 302 for the Bear. The result
         // lists them as (id,level,star), so the character at level 25 comes out as (0,25,1).
         Protocol_character::RobStartBattle(Raider(), 1, "0," + ToText(kBear));
         return Outcome();
       },
       [] {
         const Ref<rob_unit_info> rest = Mine().my_rob_unit_info_arr.Find(&rob_unit_info::unit_id, kBear);
         const Ref<rob_result_info> raid = Mine().my_rob_result_info_arr.First();
         const std::string squad = fmt::format("(0,25,1),({},{},{})", kBear, Bear(false)->level, Bear(false)->star);
         // The check against kLentLevel keeps the comparison meaningful: if both Bears had level
         // 30, equal levels would prove nothing.
         return rest && rest->level == Bear(false)->level && rest->level != kLentLevel && raid &&
                raid->attack_squad_1 == squad;
       }},
  };
  // The operations share one character and run in order, so the Bear is already at the elite site
  // when it raids.
  for (const Operation& operation : operations) {
    EXPECT_EQ(operation.send(), ErrorCode{}) << operation.name;
    EXPECT_TRUE(operation.tookOwn()) << operation.name;
  }
}

}  // namespace
}  // namespace tavu
