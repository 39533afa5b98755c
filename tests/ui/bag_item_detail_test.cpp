/*
 * Drives a rename from the bag's item detail panel through to the stored name, judging each press
 * by the sounds played and by that name. The test gives the player a card, waits for the audio to
 * load and hands the card to the panel through the temporary store, then tries three names that
 * are refused and one that is taken.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/audio/audio.h"
#include "engine/gui/input_field.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/inventory_manager.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/common/cells/item_common_item.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kRenameCard = 800001;
constexpr int kNameInput = 23, kRename = 6;

int Plays(int sound) { return Audio::PlayCount(AudioManager::EventOfSound(sound).value()); }

TEST(BagItemDetail, ARefusedNameSoundsTheRefusalAndSendsNothingAndATakenOneSoundsTheConfirmation) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.Give(kRenameCard, 1); });
  StartUi();
  bool loaded = false;
  AudioManager::Instance().LoadAudio([&] { loaded = true; });
  ASSERT_TRUE(StepUntil([&] { return loaded; }));
  const std::vector<Ref<Item>> cards = InventoryManager::Instance().GetItemById(kRenameCard);
  ASSERT_FALSE(cards.empty());
  TD::obj.Set(kPropsItemKey, cards.front());
  UIHolder& view = OpenPanel(UIPanelType::DetailProp_Bag);
  gui::InputField& input = *view.GetObj(kNameInput)->GetComponentInChildren<gui::InputField>();
  // A copy, so that the later comparison is with the old name and not with the live field.
  const std::string name = DataStorage::Instance().my_character_info->name;

  for (const char* refused : {"12345", "a b", ""}) {
    // Play counts add up over the test, so each pass measures from its own start.
    const int before = Plays(UISound::kRefuse);
    input.Focus();
    input.SetText(refused);
    input.EndEdit();
    Click(view, kRename);
    StepFrames(2);
    EXPECT_EQ(Plays(UISound::kRefuse), before + 1) << '"' << refused << '"';
  }
  // Confirmations are counted from zero, none after the three refusals and one after the accepted
  // name, so nothing earlier in the test may play that sound.
  EXPECT_EQ(Plays(UISound::kConfirm), 0);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_character_info->name, name) << "nothing was sent";

  input.Focus();
  input.SetText("Rowan");
  input.EndEdit();
  Click(view, kRename);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Plays(UISound::kConfirm), 1);
  EXPECT_EQ(DataStorage::Instance().my_character_info->name, "Rowan");
}

}  // namespace
}  // namespace tavu
