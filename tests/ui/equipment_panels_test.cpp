/*
 * Works the equipment panels through a running UI with a player already entered. A case arranges
 * the player's goods or slot level, opens a panel, clicks events by number, then reads labels,
 * visibility and tips. An open panel learns of a change from a broadcast, and a few stepped frames
 * let it redraw before it is read. Listeners on server events count the answered requests, so a
 * refusal shows both as a tip or warning and as a count that stays put.
 */
#include <gmock/gmock.h>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "engine/gui/sprite_source.h"
#include "engine/gui/text.h"
#include "game/events.h"
#include "game/player/equipment/equipment_slot.h"
#include "game/player/items/item_manager.h"
#include "game/rules/equipment/slots.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Object numbers within the level-up panel's view, passed to GetObj through Shown and TextOf. They
// must match the panel's template.
enum LevelUpSlot {
  Text_equip_SlotlevelUp = 7,
  Text_equip_SlotlevelUp_next = 8,
  Text_equip_SlotlevelUp_max = 9,
  Text_equip_Attribute_next = 12,
  Text_equip_Attribute_max = 13,
  Txt_LevelupToTopCost = 15,
  Txt_LevelupMax = 16,
  Img_Frame1 = 21,
  Txt_CostPer1 = 23,
  Img_Frame2 = 24,
  Txt_CostPer2 = 26,
  Txt_LevelArrow = 29
};
// Event numbers are counted apart from object numbers and mean something only with their own
// panel: 4 opens a detail here, but activates a step in the star array.
enum LevelUpEvent { ClickEquipLvUp = 2, ClickEquipLvUpToTop = 3, ShowDetail1_EquipLvUp = 4 };
enum StarArrayEvent { ClickActive_StarArray = 4, ClickDouble_StarArray = 5 };

class EquipmentPanels : public testing::Test {
 protected:
  // The member game_ is built before this body runs, so the player has already entered when the UI
  // starts.
  EquipmentPanels() {
    StartUi();
    UIHudText_ValsChangeTip::Instance().isEnable = true;
    game_.Arrange([](server::Player me) {
      me.SetLevel(20);
      // Item 1 is the gold, written as an (id,amount) pair. It is plentiful, so a case that needs
      // a shortage has to pay it away.
      me.Give("(1,100000)");
    });
    // Slot 1 is also the equip_type whose level the cases set through FindOrAdd. It has to be
    // chosen before a panel opens.
    TD::val.Set("EquipmentDetail_slotType", 1);
  }

  /// The one-line tips on screen.
  static std::string Tips() {
    std::string text;
    for (const auto& tip : UIHub::GetHolders(UIPanelType::Tip_StrsChange)) {
      // The bar after each label keeps a searched phrase from matching across two neighbouring
      // labels.
      for (const auto& label : tip->Object().GetComponentsInChildren<gui::Text>()) text += label->PlainText() + "|";
    }
    return text;
  }
  // Reads the object's own flag, whatever the state of its parents.
  static bool Shown(UIHolder& view, int slot) { return view.GetObj(slot)->ActiveSelf(); }

  EnteredPlayer game_;
};

// The first half prices level 2 with whetstones and then without, while one panel stays open. The
// second half opens a new panel when the price is already gold alone.
TEST_F(EquipmentPanels, ALevelPricedInGoldAloneKeepsTheMaterialOfTheLastPriceThatNamedOne) {
  int sent = 0;
  NotifyMgr::AddListener(Events::ServerEquipSlotLevelup, [&](int) { ++sent; });
  const auto priceLevelTwoInGoldAlone = [this] {
    AddTableRows("equipslot_levelup_config", R"rows([{"id": 1002, "level": 2, "career": 1, "levelup_cost": "(1,50)",
                                                 "effect1": "3"}])rows");
    // Entering again rebuilds the slots from the tables.
    game_.Arrange([](server::Player) {});
  };

  // Opened on the content's price, which takes whetstones, then the next level comes to cost gold alone.
  game_.Arrange([](server::Player me) { me.Give(310001, 2); });
  // The label reads held/needed: two whetstones in the bag, one asked.
  UIHolder& seen = OpenPanel(UIPanelType::EquipLvUp);
  EXPECT_EQ(TextOf(seen, Txt_CostPer2), "2/1");
  priceLevelTwoInGoldAlone();
  // The broadcast makes the open panel read the new price.
  NotifyMgr::Broadcast(Events::StorageMyItemInfoArr);
  StepFrames(2);
  for (const int slot : {Img_Frame1, Txt_CostPer1, Img_Frame2, Txt_CostPer2}) EXPECT_TRUE(Shown(seen, slot)) << slot;
  EXPECT_EQ(TextOf(seen, Txt_CostPer2), "2/1") << "the material row keeps what the last price wrote";
  Click(seen, ShowDetail1_EquipLvUp);
  StepFrames(2);
  EXPECT_FALSE(UIHub::GetHolders(UIPanelType::EquipLevelupMeterial).empty()) << "the kept material's detail";
  // The kept need is only shown: with the whetstones gone, the gold-only level still goes.
  game_.Arrange([](server::Player me) { me.Pay(310001, 2); });
  NotifyMgr::Broadcast(Events::StorageMyItemInfoArr);
  StepFrames(2);
  Click(seen, ClickEquipLvUp);
  AwaitReplies();
  EXPECT_EQ(sent, 1) << "sent: no whetstone is asked for a level priced in gold alone";
  EXPECT_THAT(Tips(), testing::Not(testing::HasSubstr("materials")));
  // Everything opened so far is closed, so that the second half doesn't read the panel that has
  // already seen a material.
  for (const auto& holder : UIHub::GetHolders(UIPanelType::EquipLevelupMeterial)) holder->GetBinder()->Close();
  seen.GetBinder()->Close();

  // A panel that has seen no material shows none, and asks for none.
  game_.Arrange([](server::Player me) { me.FindOrAdd(&equipslot_info::equip_type, 1).level = 1; });
  priceLevelTwoInGoldAlone();
  UIHolder& fresh = OpenPanel(UIPanelType::EquipLvUp);
  for (const int slot : {Img_Frame1, Txt_CostPer1, Img_Frame2, Txt_CostPer2}) EXPECT_FALSE(Shown(fresh, slot)) << slot;
  Click(fresh, ClickEquipLvUp);
  AwaitReplies();
  // The count runs on from the first half: one level there and one here.
  EXPECT_EQ(sent, 2);
  EXPECT_THAT(Tips(), testing::Not(testing::HasSubstr("materials")));
}

TEST_F(EquipmentPanels, TheStarPanelNamesThePieceInItsQualitysColourWithoutShowingTheMarkup) {
  TD::obj.Set(kToStarUpKey, EquipmentScreens::ChosenSlot());
  UIHolder& panel = OpenPanel(UIPanelType::EquipStarUp);
  const std::string shown = panel.GetObj(5)->GetComponent<gui::Text>()->PlainText();
  // MatchesRegex has to match the whole text, so a leftover tag anywhere fails it. "+0Plain
  // Recruit Sword" would pass.
  EXPECT_THAT(shown, testing::MatchesRegex(R"(\+[0-9]+Plain Recruit Sword)"));
}

TEST_F(EquipmentPanels, ToTheTopWithTooFewMaterialsIsRefusedAndSendsNothing) {
  UIHolder& panel = OpenPanel(UIPanelType::EquipLvUp);
  Click(panel, ClickEquipLvUpToTop);
  // The tip may take some frames to appear, so the wait ends at the first text found.
  ASSERT_TRUE(StepUntil([] { return !Tips().empty(); }, 3));
  EXPECT_THAT(Tips(), testing::HasSubstr("You don't have enough materials."));
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(TextOf(panel, 7), "1") << "nothing was raised";
}

TEST_F(EquipmentPanels, ToTheTopAsksForTheGoldOfEveryLevel) {
  int sent = 0;
  NotifyMgr::AddListener(Events::ServerEquipSlotLevelup, [&](int) { ++sent; });
  // Enough for the next level's 68 and its whetstones, not for the 2,388 of the nine levels to the section's limit.
  game_.Arrange([](server::Player me) {
    // Paying all but 100 leaves exactly 100 gold whatever the character started with: above 68,
    // below 2,388. The 30 whetstones leave gold as the one shortage.
    me.Pay(1, me.Amount(1) - 100);
    me.Give(310001, 30);
  });
  UIHolder& panel = OpenPanel(UIPanelType::EquipLvUp);
  // The 2,388 is shown shortened to thousands with one decimal.
  EXPECT_EQ(TextOf(panel, Txt_LevelupToTopCost), "2.4K");
  Click(panel, ClickEquipLvUpToTop);
  StepFrames(3);
  EXPECT_FALSE(UIHub::GetHolders(UIPanelType::CheckDialog_Warning).empty());
  EXPECT_TRUE(UIHub::GetHolders(UIPanelType::EquipLvUp).empty()) << "the level-up gives way to the warning";
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(sent, 0);
}

TEST_F(EquipmentPanels, RefusalsAtTheTopShortOfGoldAndBeforeAFormationOpensSendNothing) {
  int sent = 0;
  // The three replies share one counter, so a single zero at the end covers all the refusals
  // below.
  for (const auto reply :
       {Events::ServerEquipSlotLevelup, Events::ServerFormationUnlock, Events::ServerFormationDouble}) {
    NotifyMgr::AddListener(reply, [&](int) { ++sent; });
  }
  // At its section's limit.
  game_.Arrange([](server::Player me) { me.FindOrAdd(&equipslot_info::equip_type, 1).level = 10; });
  UIHolder& top = OpenPanel(UIPanelType::EquipLvUp);
  // The level stands alone, with no arrow to a level past the top nor that level's gain.
  EXPECT_EQ(TextOf(top, Text_equip_SlotlevelUp), "10");
  EXPECT_EQ(TextOf(top, Text_equip_SlotlevelUp_max), "Up to 10");
  for (const int slot :
       {Txt_LevelArrow, Text_equip_SlotlevelUp_next, Text_equip_Attribute_next, Text_equip_Attribute_max}) {
    EXPECT_FALSE(Shown(top, slot)) << "slot " << slot;
  }
  EXPECT_TRUE(Shown(top, Txt_LevelupMax));
  Click(top, ClickEquipLvUp);
  Click(top, ClickEquipLvUpToTop);
  EXPECT_THAT(Tips(), testing::HasSubstr("This slot is at its highest level."));
  top.GetBinder()->Close();

  // Without the gold of one level: the warning for the missing currency.
  game_.Arrange([](server::Player me) {
    // The level goes back to 1 so that the limit no longer refuses first, and the whetstones make
    // gold the only thing short.
    me.FindOrAdd(&equipslot_info::equip_type, 1).level = 1;
    me.Pay(1, me.Amount(1));
    me.Give(310001, 10);
  });
  UIHolder& poor = OpenPanel(UIPanelType::EquipLvUp);
  Click(poor, ClickEquipLvUp);
  StepFrames(3);
  EXPECT_FALSE(UIHub::GetHolders(UIPanelType::CheckDialog_Warning).empty()) << "and the level-up gives way to it";

  // No formation step is open to a new character.
  UIHolder& stars = OpenPanel(UIPanelType::StarArray);
  Click(stars, ClickActive_StarArray);
  Click(stars, ClickDouble_StarArray);
  EXPECT_THAT(Tips(), testing::HasSubstr("Not yet."));
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(sent, 0);
}

TEST_F(EquipmentPanels, ASetJewelShowsACutStoneAsTheBagDoesNotAColouredDisc) {
  // The emoji of a coloured disc in a socket reads as a notice's red dot, so each stat's stone is drawn.
  for (const int id : {200101, 200201, 200301, 200401}) {
    const Ref<Jewel> jewel = ItemManager::CreateItem(id).As<Jewel>();
    ASSERT_TRUE(jewel) << id;
    // The sprite's file path tells which set of drawings it comes from: the socket's image from
    // one folder, the bag's icon from another.
    EXPECT_THAT(std::string(gui::SpriteAttribute(UIFeatureBag::GetJewelImg_S(*jewel), "file")),
                testing::StartsWith("gems/"))
        << id;
    EXPECT_THAT(std::string(gui::SpriteAttribute(jewel->IconName, "file")), testing::StartsWith("items_drawn/")) << id;
  }
}

}  // namespace
}  // namespace tavu
