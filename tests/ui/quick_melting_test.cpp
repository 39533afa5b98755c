/*
 * Runs quick melting on one entered player's bag and checks what ends up worn, what is gone and
 * that money came in. The player is arranged before the UI starts, and the checks read the local
 * data store, where a row's part tells worn (non-zero) from unworn (zero).
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/bag/bag_requests.h"

namespace tavu {
namespace {

// Seven of the plainest sword, the one a new character wears, and a helmet for the empty head.
constexpr int kPlainSword = 111101, kHelmet = 112102;

int Unworn() {
  int count = 0;
  for (const auto& row : DataStorage::Instance().my_item_info_arr) count += row->bag == 1 && row->part == 0;
  return count;
}

bool Worn(int itemId) {
  const Ref<item_info> row = DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, itemId);
  return row && row->part != 0;
}

TEST(QuickMelting, WearsWhatFillsAnEmptySlotFirstThenMeltsSixAtATimeUntilTheBagIsEmpty) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) {
    me.SetLevel(20);
    me.Give("(111101,7)&(112102,1)");
  });
  StartUi();
  // Seven swords and one helmet make 8. The sword already worn has a non-zero part, so it is not
  // counted.
  ASSERT_EQ(Unworn(), 8);
  int ended = 0;
  UIFeatureBag::QuickMelting([&] { ++ended; });
  ASSERT_TRUE(StepUntil([&] { return ended > 0; }, 30));
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(Worn(kHelmet)) << "worn before the melting, which would have taken it";
  // One sword row is left out of eight: the seven in the bag are gone.
  EXPECT_EQ(DataStorage::Instance().my_item_info_arr.FindAll(&item_info::item_id, kPlainSword).size(), 1u)
      << "the worn one is left";
  EXPECT_EQ(Unworn(), 0);
  EXPECT_GT(DataStorage::Instance().my_character_info->melting_money, 0);
}

}  // namespace
}  // namespace tavu
