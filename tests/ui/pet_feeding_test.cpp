/*
 * Drives the feeding panel's food button through a stray release and then a hold whose end arrives
 * as two events, and checks that the bag's loss matches what the pet's record says it ate. Both
 * sides are read from DataStorage, after the replies are in.
 */
#include <gmock/gmock.h>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "protocol/requests.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kFox = 301, kBiscuit = 600001;

// Zero when the bag has no such entry, so the count holds even once the last biscuit is eaten.
int Biscuits() {
  const Ref<item_info> item = DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, kBiscuit);
  return item ? item->amount : 0;
}

Ref<pet_info> Fox() { return DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, kFox); }

// A hold's end may be reported twice, as the finger leaves the button and as it lifts: the food is sent once.
TEST(PetFeeding, AHoldSendsWhatItAteOnceHoweverItsEndIsReported) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) {
    me.SetLevel(10);
    me.Give("(600001,3)");
  });
  StartUi();
  TD::obj.Set("FeedPet_InPetDetail", Fox());
  OpenPanel(UIPanelType::FeedPet);
  // The cells may take some frames to appear, and front() needs a list that isn't empty.
  ASSERT_TRUE(StepUntil([] { return !UIHub::GetHolders(UIPanelType::ItemFeedItem).empty(); }, 5));
  const Handle<UIHolder> food = UIHub::GetHolders(UIPanelType::ItemFeedItem).front();

  // A release with no hold running sends nothing.
  food->CallEvent(1, {.kind = Btn_EvtTyp::LongPress_MouseUp});
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Biscuits(), 3);

  food->CallEvent(1, {.kind = Btn_EvtTyp::LongPress_MouseDown});
  ASSERT_TRUE(StepUntil([&] { return TD::val.Get("FeedPetFood_FeedExp") >= 100; }, 5));
  food->CallEvent(1, {.kind = Btn_EvtTyp::LongPress_MouseOutside});
  food->CallEvent(1, {.kind = Btn_EvtTyp::LongPress_MouseUp});
  EXPECT_EQ(AwaitReplies(), 0);
  // With one biscuit left this is 2, and the pet's record must then read "(600001,2)".
  const int eaten = 3 - Biscuits();
  EXPECT_GE(eaten, 2);
  EXPECT_EQ(Fox()->food_arr, "(600001," + std::to_string(eaten) + ")") << "one request";
  // The hold's running total must not outlast the hold.
  EXPECT_FALSE(TD::val.Contains("FeedPetFood_FeedExp"));
}

}  // namespace
}  // namespace tavu
