/*
 * Opens a received gift's cell and a friend's cell in turn, clicks each one's gift button and
 * cancels the cost question that appears. Around each click it compares the confirm sound's play
 * count with the count taken just before, and at the end it checks that the diamonds are
 * untouched. Both cases share one player and one running UI, so each closes its cell before the
 * next begins.
 */
#include <gtest/gtest.h>

#include "data/records/records.h"
#include "engine/audio/audio.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/currency_manager.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr int kDiamonds = 2, kHeld = 1000, kFriend = 900001;
constexpr int kSendGift = 1, kReturnGift = 3, kCancel = 2;

// A running total, so callers compare it with an earlier reading and not with a fixed number.
int Plays(int sound) { return Audio::PlayCount(AudioManager::EventOfSound(sound).value()); }
int Diamonds() { return CurrencyManager::Instance().GetCurrency(CurrencyType::Diamond)->Stack; }

// The friend list's Send Gift sounds as its cost question opens; a received diamond gift's return asks silently. Either
// question's Cancel sounds once and sends nothing.
TEST(FriendGifts, OnlyTheFriendListsSendGiftSoundsAsItsQuestionOpens) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.Give(kDiamonds, kHeld); });
  StartUi();
  bool loaded = false;
  AudioManager::Instance().LoadAudio([&] { loaded = true; });
  // The sounds must be loaded before any are counted, and loading finishes only as frames are
  // stepped.
  ASSERT_TRUE(StepUntil([&] { return loaded; }));

  // The friend is the record's own character and the player its target, which makes this a gift
  // the player received.
  auto received = MakeRef<friends_info>();
  received->my_character_id = kFriend;
  received->target_character_id = EnteredPlayer::Me()->PlayerUID();
  received->send_diamond_gift_time = "2027-01-01 00:00:00";
  auto friendCard = MakeRef<character_info>();
  friendCard->id = kFriend;
  friendCard->avatar = "Icon_Avatar_1_3";
  struct Case {
    const char* cell;
    UIPanelType type;
    const char* prefab;
    AnyValue entry;
    int event;
    // Plays expected between the click and the open question; the Cancel adds one more in either
    // case.
    int soundsOnAsking;
  };
  for (const Case& c :
       {Case{"received gift", UIPanelType::ItemReceivedGift, "UI_ItemReceiveGift", AnyValue(received), kReturnGift, 0},
        Case{"friend", UIPanelType::ItemFriend, "UI_ItemFriend", AnyValue(friendCard), kSendGift, 1}}) {
    SCOPED_TRACE(c.cell);
    const Ref<UIBinder> cell = UIHub::LoadUI<UIBinder>(c.type, c.prefab);
    StepFrames(2);
    cell->OnStart(c.entry);
    // Read after the cell has started, so sounds made by loading it don't count.
    const int before = Plays(UISound::kConfirm);
    Click(*cell->Holder(), c.event);
    StepFrames(2);
    // Stops the test if no question opened, since the Cancel below takes the first holder from the
    // list.
    ASSERT_TRUE(UIHub::IsOpen(UIPanelType::CheckCostDialog));
    EXPECT_EQ(Plays(UISound::kConfirm), before + c.soundsOnAsking);
    Click(*UIHub::GetHolders(UIPanelType::CheckCostDialog).front(), kCancel);
    StepFrames(2);
    EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CheckCostDialog));
    // One more than before for the received gift (0 + 1), two more for the friend (1 + 1).
    EXPECT_EQ(Plays(UISound::kConfirm), before + c.soundsOnAsking + 1);
    // Waits for replies first, so that a gift sent by mistake would have reached the diamonds by
    // the next check.
    EXPECT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(Diamonds(), kHeld) << "nothing was sent";
    UIHub::CloseUI(cell->insID);
    StepFrames(2);
  }
}

}  // namespace
}  // namespace tavu
