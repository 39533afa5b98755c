/*
 * Plays a client that forges suit pieces, wears them and raises the suit level, against a live
 * server started for each test. Arrange changes the character's rows on the server, a
 * Protocol_character call sends one request, and AwaitReplies gives its result, which is 0 on
 * success. The expectations then read DataStorage, the client's own copy, so they cover both the
 * server's decision and the data it sends back. The steps within a test build on each other:
 * counts, pieces and levels carry over from one request to the next.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "server/features/common/equipment.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

// The warrior's weapon recipes of the two suits; the second asks for the first's sword.
constexpr int kEmberRecipe = 411011, kTideRecipe = 411012;
constexpr int kEmberSword = 421011, kTideSword = 421012, kTideHelm = 421022;
constexpr int kThread = 320001, kEssence = 320002;

// One instance serves the whole process, so it is read only after a test's own server has entered
// a character.
DataStorage& Mine() { return DataStorage::Instance(); }
// Counts the bag alone: a worn item has a nonzero part and is left out, so a sword put on drops
// from Held while its row remains. Amounts are summed because one id may lie in several rows.
int Held(int id) {
  int held = 0;
  for (const auto& row : Mine().my_item_info_arr) {
    if (row->item_id == id && row->part == 0) held += row->amount;
  }
  return held;
}
// The row with suit_id 0 holds the level that all suits share. Its pointer is followed unchecked,
// so a character must have entered first.
int SuitLevel() { return Mine().my_suit_info_arr.Find(&suit_info::suit_id, 0)->level; }
ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }

// GoogleTest builds a new fixture object for each TEST_F, so no test inherits another's server or
// character.
class SuitOperations : public testing::Test {
 protected:
  // The character must exist before Arrange can change it. Level 25 is where suits open, so
  // refusals in these tests come from something other than the lock unless a test lowers the level
  // itself.
  void SetUp() override {
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) { me.SetLevel(25); });
  }
  LiveServer server_;
};

TEST_F(SuitOperations, APieceIsForgedOnceFromAKeptRecipeForItsMaterialsAndOverTheEarlierPiece) {
  Protocol_character::SuitCreateEnchant(kEmberRecipe, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "no recipe";
  server_.Arrange([](Player me) { me.Give("(411011,1)&(411012,1)&(320001,4)&(320002,5)"); });
  Protocol_character::SuitCreateEnchant(kEmberRecipe, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "five threads needed, four held";
  EXPECT_EQ(Held(kEmberSword), 0);
  Protocol_character::SuitCreateEnchant(kTideRecipe, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "the tide sword is forged over an ember sword";

  // Four threads and twenty make 24. The ember sword takes 5 threads and 1 essence, which leaves
  // the 19 and 4 expected below.
  server_.Arrange([](Player me) { me.Give(kThread, 20); });
  Protocol_character::SuitCreateEnchant(kEmberRecipe, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kEmberSword), 1);
  EXPECT_EQ(Held(kEmberRecipe), 1) << "the recipe is kept";
  EXPECT_EQ(Held(kThread), 19);
  EXPECT_EQ(Held(kEssence), 4);
  Protocol_character::SuitCreateEnchant(kEmberRecipe, 0);
  EXPECT_NE(AwaitReplies(), 0) << "the piece is held already";
  // The last argument 1 claims that a guide is under way. The claim must not get round the rule
  // that a held piece isn't forged again.
  Protocol_character::SuitCreateEnchant(kEmberRecipe, 1);
  EXPECT_NE(AwaitReplies(), 0) << "nor made again for a guide";

  // A worn earlier piece counts too, and stays.
  Protocol_character::EquipSlotUseEnchant(1, kEmberSword, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::SuitCreateEnchant(kTideRecipe, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  // The tide sword costs 7 threads and 2 essences: 19 becomes 12 and 4 becomes 2.
  EXPECT_EQ(Held(kTideSword), 1);
  EXPECT_EQ(Held(kThread), 12);
  EXPECT_EQ(Held(kEssence), 2);
  // Looked up by id without regard to part, since the worn sword no longer shows in Held.
  EXPECT_TRUE(Mine().my_item_info_arr.Find(&item_info::item_id, kEmberSword)) << "the ember sword is kept";

  Protocol_character::SuitCreateEnchant(999999, 0);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
}

TEST_F(SuitOperations, AWornPieceNamesItsSuitOnItsSlot) {
  const auto suitOfWeaponSlot = [] { return Mine().my_equipslot_info_arr.Find(&equipslot_info::equip_type, 1)->suit; };
  EXPECT_EQ(suitOfWeaponSlot(), 0);
  server_.Arrange([](Player me) { me.Give("(421011,1)&(421012,1)"); });
  // The tide sword goes on over the ember sword with no request to take that off, so the slot's
  // suit has to follow the change from 101 to 102.
  for (const auto [piece, suit] : {std::pair{kEmberSword, 101}, std::pair{kTideSword, 102}}) {
    Protocol_character::EquipSlotUseEnchant(1, piece, 0);
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(suitOfWeaponSlot(), suit);
  }
  Protocol_character::EquipSlotUseEnchant(2, kEmberSword, 0);
  EXPECT_NE(AwaitReplies(), 0) << "a sword isn't worn on the head";
  EXPECT_EQ(suitOfWeaponSlot(), 102);
}

TEST(SuitSaves, APieceWornOnAnOlderSaveNamesItsSuitOnItsSlotWhenTheCharacterEnters) {
  LiveServer server;
  const int id = server.EnterNewCharacter();
  // Saved before slots named their suit: an ember sword and a tide helm are worn, and their slots say 0.
  server.Arrange([](Player me) {
    // Setting part on the rows that Give returns skips the equip request, which would have named
    // the suit on the slot. That leaves the slots as an older save has them.
    for (const auto& item : me.Give(kEmberSword, 1)) item->part = 1;
    for (const auto& item : me.Give(kTideHelm, 1)) item->part = 2;
    // A value unlike a new slot's, to show that entering fills in the suit without rebuilding the
    // slot.
    server::SlotOf(me, 1).level = 7;
  });
  server.Enter(id);
  const auto slot = [](int part) { return Mine().my_equipslot_info_arr.Find(&equipslot_info::equip_type, part); };
  EXPECT_EQ(slot(1)->suit, 101);
  EXPECT_EQ(slot(1)->level, 7) << "the rest of the slot stays";
  EXPECT_EQ(slot(2)->suit, 102);
  EXPECT_EQ(slot(3)->suit, 0) << "nothing worn";
  EXPECT_EQ(Mine().my_item_info_arr.Find(&item_info::item_id, kEmberSword)->part, 1);
}

// With the default tables the claim of a guide is worth nothing, so both requests are priced as
// usual and fail for want of goods.
TEST_F(SuitOperations, AGuideThatTheGameLacksGivesNothingFree) {
  Protocol_character::SuitCreateEnchant(kEmberRecipe, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "no recipe";
  Protocol_character::SuitLevelUp(0, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  EXPECT_EQ(SuitLevel(), 1);
}

TEST(SuitGuides, AGuideForgesItsPieceAndRaisesTheFirstLevelFreeOnceOnlyWhenReachedWhateverTheClientSaysLater) {
  server::ServerOptions options;
  // The level's guide follows the making's.
  options.tables.emplace("guide_config", R"json([{"id": 3501, "group": 35, "index": 1},
                                                 {"id": 5601, "group": 56, "index": 1, "pre_guide": 35}])json");
  // The tables are handed over at construction, so they must be filled in before this line.
  LiveServer server(options);
  server.EnterNewCharacter();
  server.Arrange([](Player me) { me.SetLevel(25); });
  Protocol_character::SuitLevelUp(0, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "the making's guide isn't done";
  EXPECT_EQ(SuitLevel(), 1);

  Protocol_character::SuitCreateEnchant(kEmberRecipe, 1);
  ASSERT_EQ(AwaitReplies(), 0) << "free, and without the recipe";
  EXPECT_EQ(Held(kEmberSword), 1);
  // Melted, say: the guide still hasn't been reported done, but its piece has been given.
  server.Arrange([](Player me) {
    // With the sword gone, the next refusal can't be put down to holding the piece already; only
    // the guide's gift having been used explains it.
    me.Rows<item_info>().RemoveIf([](const item_info& item) { return item.item_id == kEmberSword; });
  });
  Protocol_character::SuitCreateEnchant(kEmberRecipe, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  EXPECT_EQ(Held(kEmberSword), 0);

  Protocol_character::GuideComplete(3501);
  ASSERT_EQ(AwaitReplies(), 0);
  // No gold or thread was given in this test, so rising from level 1 to 2 proves that the guide
  // paid.
  Protocol_character::SuitLevelUp(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(SuitLevel(), 2);
}

TEST_F(SuitOperations, TheSharedLevelRisesForEachLevelsPriceOnlyWhileSuitsAreOpen) {
  Protocol_character::SuitLevelUp(0, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "1600 gold and 4 threads";
  server_.Arrange([](Player me) { me.Give("(1,4000)&(320001,4)"); });
  // The price is in hand by now, so BadRequest is about the suit named: the level is raised for
  // suit 0 only.
  Protocol_character::SuitLevelUp(101, 0);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest) << "one suit alone";
  Protocol_character::SuitLevelUp(0, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(SuitLevel(), 2);
  EXPECT_EQ(Held(kThread), 0);
  Protocol_character::SuitLevelUp(0, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough) << "a guide's free level is the first only";
  EXPECT_EQ(SuitLevel(), 2);

  server_.Arrange([](Player me) { me.SetLevel(20); });
  Protocol_character::SuitLevelUp(0, 0);
  EXPECT_NE(AwaitReplies(), 0) << "suits open at level 25";
  // The guide's claim doesn't open suits below their level either.
  Protocol_character::SuitCreateEnchant(kEmberRecipe, 1);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(SuitLevel(), 2);
  EXPECT_EQ(Held(kEmberSword), 0);
}

}  // namespace
}  // namespace tavu
