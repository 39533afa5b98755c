/*
 * Checks on a live server how pets come to a character and grow: made from pieces, hatched from
 * eggs, moved between slots, raised by a star and fed. Requests go out through Protocol_character,
 * and after AwaitReplies the tests read the client's DataStorage, largely through small lookup
 * helpers. Several tests count items after a refusal too, so a request that took its payment and
 * then failed would show. Lent pets share the same table as owned ones, and friend_id tells them
 * apart.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "server/core/refusal.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

constexpr int kFox = 301, kBear = 302, kBearShard = 500302;

// Returns -1 for a pet that isn't there, which keeps it apart from slot 0, a pet that is there but
// idle.
int SlotOf(int petId) {
  const Ref<pet_info> pet = DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, petId);
  return pet ? pet->slot : -1;
}

// The Bear takes 20 shards, so 25 leave 5, and it starts idle in slot 0. In this test slots 1 and
// 2 are for carried pets and slot 3 for the fighter.
TEST(PetServer, PiecesMakeAPetOnceAndSlotsOpenWithTheCharactersLevel) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(3);
    me.Give("(500302,25)");
  });
  Protocol_character::PetCombine(kBearShard);
  EXPECT_NE(AwaitReplies(), 0) << "pets open at level 4";
  server.Arrange([](server::Player me) { me.SetLevel(4); });
  Protocol_character::PetCombine(kBearShard + 1);
  EXPECT_NE(AwaitReplies(), 0) << "no such piece";
  Protocol_character::PetCombine(kBearShard);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(SlotOf(kBear), 0);
  EXPECT_EQ(DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, kBearShard)->amount, 5);
  Protocol_character::PetCombine(kBearShard);
  EXPECT_NE(AwaitReplies(), 0) << "already had";

  Protocol_character::PetToSlot(kBear, 2);
  EXPECT_NE(AwaitReplies(), 0) << "the second carry slot opens at level 10";
  EXPECT_EQ(SlotOf(kBear), 0);
  Protocol_character::PetToSlot(kBear, 1);
  EXPECT_EQ(AwaitReplies(), 0);
  // Moving into a taken slot swaps the two pets: the Bear goes from 1 to 3 and the Fox from 3 to
  // 1, so neither drops to slot 0.
  Protocol_character::PetToSlot(kBear, 3);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(std::pair(SlotOf(kBear), SlotOf(kFox)), std::pair(3, 1)) << "the fighter swaps with the carried pet";
  // Slot 2 is still closed at level 4. A request can't move a pet to 6 or -1 either; the next test
  // puts a lent pet in slot 6.
  for (const int slot : {2, 6, -1}) {
    Protocol_character::PetToSlot(kFox, slot);
    EXPECT_NE(AwaitReplies(), 0) << slot;
  }
  EXPECT_EQ(SlotOf(kFox), 1);
}

int Held(int itemId) {
  const Ref<item_info> item = DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, itemId);
  return item ? item->amount : 0;
}

// SlotOf and Pets go by pet_id alone. This one also asks for friend_id 0, so a borrowed pet
// doesn't count as owned.
bool Owns(int petId) {
  return DataStorage::Instance().my_pet_info_arr.Find(
             [&](const pet_info& pet) { return pet.pet_id == petId && pet.friend_id == 0; }) != nullptr;
}

// A card is a pet's one piece: the egg gives it, and the pet is made of it like any other.
TEST(PetServer, APetIsMadeOnlyOfPiecesHeldAndTakesThemAWholeCardIncluded) {
  // Piece ids are built from the pet id: 500000 plus it is the shard, 510000 plus it the card. The
  // Bear, 302, has 500302 and 510302.
  constexpr int kPhoenix = 306, kPhoenixCard = 510306, kBearCard = 510302;
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(4); });
  Protocol_character::PetCombine(kPhoenixCard);
  // Expects NotEnough and not just any refusal, so a closed system or an unknown item would fail
  // the check.
  EXPECT_EQ(AwaitReplies(), static_cast<int>(server::ErrorCode::NotEnough)) << "no card is held";
  EXPECT_FALSE(Owns(kPhoenix));
  server.Arrange([](server::Player me) {
    // Nine shards are 11 short of the Bear's price, and the card must not make up the difference.
    // The card is a whole price by itself, so the second request succeeds with the shards
    // untouched.
    me.Give("(510302,1),(500302,9)");
    // A friend's Bear fights beside the player, and is still the friend's.
    pet_info& lent = me.Add<pet_info>();
    lent.pet_id = kBear;
    lent.friend_id = me.Id() + 1;
    lent.slot = 6;
  });
  Protocol_character::PetCombine(kBearShard);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(server::ErrorCode::NotEnough))
      << "nine shards of twenty, and the card is no shard";
  EXPECT_EQ(std::pair(Held(kBearCard), Held(kBearShard)), std::pair(1, 9)) << "a refusal takes nothing";
  Protocol_character::PetCombine(kBearCard);
  EXPECT_EQ(AwaitReplies(), 0) << "a borrowed Bear is none of the player's";
  EXPECT_TRUE(Owns(kBear));
  EXPECT_EQ(std::pair(Held(kBearCard), Held(kBearShard)), std::pair(0, 9)) << "the card is the pet now";
}

// Counts rows instead of looking one up, since a lookup would not show that a pet had been made
// twice.
int Pets(int petId) {
  return static_cast<int>(std::ranges::count(DataStorage::Instance().my_pet_info_arr, petId,
                                             [](const Ref<pet_info>& pet) { return pet->pet_id; }));
}

// Keeps the stored order, and callers compare the whole list, so an extra or misplaced entry
// fails. The list covers the latest use only: after the Fox egg the Bear's entries are gone.
std::vector<std::pair<int, int>> Listed() {
  std::vector<std::pair<int, int>> listed;
  for (const Ref<temp_bag_info>& entry : DataStorage::Instance().my_temp_bag_info_arr) {
    EXPECT_EQ(entry->source, 80) << entry->item_id << " is an egg's loot";
    listed.emplace_back(entry->item_id, entry->amount);
  }
  return listed;
}

// An egg hatches its card into a pet the character lacks, using the card up once; the loot still names the card, which
// the client celebrates as the new pet. A card of a kind already there comes as the shards that would make the pet.
TEST(PetServer, AnEggsCardHatchesIntoAPetNotYetThereAndIsTheKindsShardsOtherwise) {
  constexpr int kBearEgg = 700001, kFoxEgg = 700002, kBrokenEgg = 700003;
  constexpr int kFoxCard = 510301, kBearCard = 510302, kFoxShard = 500301;
  server::ServerOptions options;
  // Replaces the chest table so that each egg has a fixed loot and no result hangs on chance. The
  // third egg pairs a real card with an item that doesn't exist, so that its loot can't be given
  // in full.
  options.tables.emplace("chest_config", R"json([{"id": 700001, "loot": "(510302)", "special": 1},
    {"id": 700002, "loot": "(510301)", "special": 1}, {"id": 700003, "loot": "(510301),(510399)", "special": 1}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.Give("(700001,2),(700002,2),(700003,1)"); });
  // Asking for three with two held is refused outright; the request is not cut down to the two
  // that are there.
  Protocol_character::UseItem(kBearEgg, 3, "", 0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(server::ErrorCode::NotEnough)) << "two eggs are held";
  EXPECT_EQ(std::pair(Pets(kBear), Held(kBearEgg)), std::pair(0, 2)) << "a refusal hatches nothing";

  // Both eggs are opened by one request, so whether the Bear is there has to be looked at for each
  // egg. Looking once at the start would give two Bears.
  Protocol_character::UseItem(kBearEgg, 2, "", 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(std::tuple(Pets(kBear), Held(kBearCard), Held(kBearShard), Held(kBearEgg)), std::tuple(1, 0, 20, 0))
      << "the first card is the Bear; the second finds it there and is the Bear's twenty shards";
  EXPECT_EQ(Listed(), (std::vector<std::pair<int, int>>{{kBearCard, 1}, {kBearShard, 20}}));

  // The exchange goes by the kind: a Fox card is worth 10 shards, a Bear card 20.
  Protocol_character::UseItem(kFoxEgg, 1, "", 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(std::tuple(Pets(kFox), Held(kFoxCard), Held(kFoxShard)), std::tuple(1, 0, 10))
      << "the Fox was the character's first pet";
  EXPECT_EQ(Listed(), (std::vector<std::pair<int, int>>{{kFoxShard, 10}})) << "the award is the shards alone";

  // A card kept from before goes with the next egg's of its kind.
  server.Arrange([](server::Player me) { me.Give("(510301,1)"); });
  // The card held and the egg's card both turn into shards, 2 times 10. With the 10 from before
  // that makes 30, while the loot lists just the 20 added now.
  Protocol_character::UseItem(kFoxEgg, 1, "", 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(std::tuple(Pets(kFox), Held(kFoxCard), Held(kFoxShard)), std::tuple(1, 0, 30));
  EXPECT_EQ(Listed(), (std::vector<std::pair<int, int>>{{kFoxShard, 20}}));

  // The Fox card stands first in this loot and would be worth 10 shards. The count staying at 30
  // shows that the unknown item stops the whole use, not just its own part.
  Protocol_character::UseItem(kBrokenEgg, 1, "", 0);
  EXPECT_NE(AwaitReplies(), 0) << "there is no item 510399";
  EXPECT_EQ(std::tuple(Held(kBrokenEgg), Held(kFoxCard), Held(kFoxShard)), std::tuple(1, 0, 30))
      << "a refusal gives no shards and keeps the egg";
}

TEST(PetServer, AStarStepTakesTheKindsPiecesFirstThenUniversalOnesAndGold) {
  constexpr int kFoxShard = 500301, kFineWildShard = 391002;
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(4);
    me.Give("(500301,3),(391002,4)");
    // One gold short of the 2000 the step costs. The pieces are enough, 3 and 4 against five, so
    // gold is what the refusal is about.
    me.Info().gold = 1999;
  });
  const Ref<pet_info> first = DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, kFox);
  EXPECT_EQ(std::tuple(first->star, first->big_star, first->small_star), std::tuple(1, 1, 0))
      << "a new pet stands on the step that opens its first big star";
  Protocol_character::PetAddStar(kFox, 0);
  EXPECT_NE(AwaitReplies(), 0) << "the second step costs 2000 gold";
  EXPECT_EQ(std::pair(Held(kFoxShard), Held(kFineWildShard)), std::pair(3, 4)) << "a refusal takes nothing";
  // Set to 4000 so that the rest tells whether the step was charged: 2000 if it was, 4000 if it
  // had been waived.
  server.Arrange([](server::Player me) { me.Info().gold = 4000; });
  Protocol_character::PetAddStar(kFox, 1);
  EXPECT_EQ(AwaitReplies(), 0);
  // Looked up again instead of reusing first, so the check reads the row as it stands after the
  // reply.
  const Ref<pet_info> fox = DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, kFox);
  EXPECT_EQ(std::tuple(fox->star, fox->big_star, fox->small_star), std::tuple(2, 1, 1));
  EXPECT_EQ(std::pair(Held(kFoxShard), Held(kFineWildShard)), std::pair(0, 2)) << "five pieces, its own first";
  EXPECT_EQ(DataStorage::Instance().my_character_info->gold, 2000)
      << "the sample has no star-up tutorial, so its mark waives nothing";
  Protocol_character::PetAddStar(kFox, 0);
  EXPECT_NE(AwaitReplies(), 0) << "two pieces are short of five";
}

// A pet stops at the character's level, 4 here, with its exp bar full at 200. That full bar is the
// state in which more food is refused, and the refused biscuit stays in the bag.
TEST(PetServer, FoodRaisesAPetNoFurtherThanTheCharactersLevel) {
  constexpr int kBiscuit = 600001, kFeast = 600003;
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(4);
    me.Give("(600001,2),(600003,1)");
  });
  Protocol_character::PetFeed(kFox, kBiscuit, 3, 0);
  EXPECT_NE(AwaitReplies(), 0) << "only two biscuits";
  // A pet id sent as an item id, so it names nothing that can be eaten.
  Protocol_character::PetFeed(kFox, kBear, 1, 0);
  EXPECT_NE(AwaitReplies(), 0) << "no food";
  Protocol_character::PetFeed(kFox, kBiscuit, 1, 0);
  EXPECT_EQ(AwaitReplies(), 0);
  // A lambda, so that each check finds the row anew after a feeding.
  const auto fox = [] { return DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, kFox); };
  EXPECT_EQ(std::pair(fox()->level, fox()->exp), std::pair(2, 0)) << "50 passes level 1";
  Protocol_character::PetFeed(kFox, kFeast, 1, 0);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(std::pair(fox()->level, fox()->exp), std::pair(4, 200)) << "1200 stops at level 4 with its bar full";
  // Holds what was really eaten, one biscuit and one feast. The refused requests for three
  // biscuits and for item 302 left no entry.
  EXPECT_EQ(fox()->food_arr, "(600001,1),(600003,1)");
  Protocol_character::PetFeed(kFox, kBiscuit, 1, 0);
  EXPECT_NE(AwaitReplies(), 0) << "full at the character's level";
  EXPECT_EQ(Held(kBiscuit), 1);
}

}  // namespace
}  // namespace tavu
