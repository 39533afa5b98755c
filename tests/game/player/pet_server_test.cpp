#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

constexpr int kFox = 301, kBear = 302, kBearShard = 500302;

int SlotOf(int petId) {
  const Ref<pet_info> pet = DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, petId);
  return pet ? pet->slot : -1;
}

TEST(PetServer, PiecesMakeAPetOnceAndSlotsOpenWithTheCharactersLevel) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.Give("(500302,25)"); });
  Protocol_character::PetCombine(kBearShard + 1);
  EXPECT_NE(AwaitReplies(), 0) << "no such piece";
  Protocol_character::PetCombine(kBearShard);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(SlotOf(kBear), 0);
  EXPECT_EQ(DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, kBearShard)->amount, 5);
  Protocol_character::PetCombine(kBearShard);
  EXPECT_NE(AwaitReplies(), 0) << "already had";

  Protocol_character::PetToSlot(kBear, 1);
  EXPECT_NE(AwaitReplies(), 0) << "the first carry slot opens at level 4";
  EXPECT_EQ(SlotOf(kBear), 0);
  server.Arrange([](server::Player me) { me.SetLevel(4); });
  Protocol_character::PetToSlot(kBear, 1);
  EXPECT_EQ(AwaitReplies(), 0);
  Protocol_character::PetToSlot(kBear, 3);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(std::pair(SlotOf(kBear), SlotOf(kFox)), std::pair(3, 1)) << "the fighter swaps with the carried pet";
  for (const int slot : {2, 6, -1}) {
    Protocol_character::PetToSlot(kFox, slot);
    EXPECT_NE(AwaitReplies(), 0) << slot;
  }
  EXPECT_EQ(SlotOf(kFox), 1);
}

}  // namespace
}  // namespace tavu
