/*
 * Fights, ends and sweeps vaults to check how a day's three uses are spent and when a run counts.
 * Start, End and Sweep each send one request and wait for its result, where ErrorCode{} is
 * success. The daily count and the cleared vault are then read from the client's storage. A run
 * needs a start and then an end, and a sweep needs an earlier win.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/wire/income_source.h"
#include "engine/core/text.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kSlimeVault = 1101001;
constexpr int kBoneVault = 1101002;  // Opens at stage 20.
constexpr int kVaultLevel = 25;

DataStorage& Mine() { return DataStorage::Instance(); }

ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }
ErrorCode Start(int vault) {
  Protocol_character::StartBattle(vault, 0, "");
  return Outcome();
}
ErrorCode End(int vault, bool won) {
  Protocol_character::EndBattle(vault, won ? 1 : 0, 0, "", "");
  return Outcome();
}
ErrorCode Sweep(int vault) {
  Protocol_character::FarmBoss(vault, 1);
  return Outcome();
}
int RunsMade() { return Mine().my_character_daily_info->melting_stage_count; }
// Holds the id of a vault rather than a number of them, and 0 before the first win.
int Cleared() { return Mine().my_character_statistic_info->melting_stage_progress; }

TEST(Vaults, EachRunTakesOneOfTheDaysUsesAWinClearsTheVaultAndAClearedVaultIsSwept) {
  LiveServer server;
  server.EnterNewCharacter();
  EXPECT_EQ(Start(kSlimeVault), ErrorCode::NotAllowed);  // The vaults are closed below their level.
  server.Arrange([](Player me) { me.SetLevel(kVaultLevel); });
  server.Synchronise();
  EXPECT_EQ(Start(kBoneVault), ErrorCode::NotAllowed);   // Its own condition.
  EXPECT_EQ(Sweep(kSlimeVault), ErrorCode::NotAllowed);  // Not cleared yet.
  EXPECT_EQ(RunsMade(), 0);

  ASSERT_EQ(Start(kSlimeVault), ErrorCode{});
  ASSERT_EQ(End(kSlimeVault, false), ErrorCode{});
  // A lost run uses up one of the day's three as well, but clears nothing.
  EXPECT_EQ(RunsMade(), 1);
  EXPECT_EQ(Cleared(), 0);
  ASSERT_EQ(Start(kSlimeVault), ErrorCode{});
  ASSERT_EQ(End(kSlimeVault, true), ErrorCode{});
  EXPECT_EQ(RunsMade(), 2);
  EXPECT_EQ(Cleared(), kSlimeVault);
  ASSERT_FALSE(Mine().my_temp_bag_info_arr.empty());
  EXPECT_EQ(Mine().my_temp_bag_info_arr.First()->source, ENUM_INCOME_SOURCE_MELTING_STAGE_INCOME);

  // The third use: one loss, one win and this sweep. Fights and sweeps draw on the same count.
  ASSERT_EQ(Sweep(kSlimeVault), ErrorCode{});
  EXPECT_EQ(RunsMade(), 3);
  EXPECT_EQ(Sweep(kSlimeVault), ErrorCode::NotAllowed);  // The day's three are gone,
  EXPECT_EQ(Start(kSlimeVault), ErrorCode::NotAllowed);  // for fights too.
  EXPECT_EQ(RunsMade(), 3);
}

TEST(Vaults, ARunIsPaidOnlyForItsOwnStartAndOnce) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](Player me) { me.SetLevel(kVaultLevel); });
  EXPECT_EQ(End(kSlimeVault, true), ErrorCode::NotAllowed);  // Never started.
  // Another mode's start is no vault's.
  Protocol_character::StartBattle(401001, 0, "ArenaStart,1");
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(End(kSlimeVault, true), ErrorCode::NotAllowed);
  EXPECT_EQ(RunsMade(), 0);

  ASSERT_EQ(Start(kSlimeVault), ErrorCode{});
  // Sends twenty copies of the won ending that End would send, and exactly one may be accepted: a
  // start is used up by its first end, even when others arrive alongside it.
  EXPECT_EQ(server.SendAtOnce(20, "EndBattle", {ToText(kSlimeVault), "1", "0", "", ""}), 1);
  server.Arrange([](Player) {});
  EXPECT_EQ(RunsMade(), 1);
  EXPECT_EQ(Cleared(), kSlimeVault);
}

}  // namespace
}  // namespace tavu
