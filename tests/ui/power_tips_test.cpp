#include <gmock/gmock.h>

#include "engine/gui/text.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr int kWeapon = 1;

// In the town, with gold and whetstones for a few levels of the weapon's slot.
class PowerTips : public testing::Test {
 protected:
  PowerTips() {
    StartUi();
    game_.Arrange([](server::Player me) {
      me.SetLevel(20);
      me.Give("(1,100000),(310001,20)");
    });
    UIScene_Lobby::Instance().OnEnter();
  }
  ~PowerTips() override { UIScene_Lobby::Instance().OnExit(); }

  static std::vector<int> Boxes() { return UIHub::GetHolderInsIDs(UIPanelType::Tip_ValsChange); }
  static std::string Told() {
    std::string text;
    for (const auto& box : UIHub::GetHolders(UIPanelType::Tip_ValsChange)) {
      for (const auto& label : box->Object().GetComponentsInChildren<gui::Text>()) text += label->PlainText() + "|";
    }
    return text;
  }
  static int Power() { return EnteredPlayer::Me()->Power(); }

  EnteredPlayer game_;
};

// An update that no panel asked for, as the first after entering, tells what it changed: not the whole power.
TEST_F(PowerTips, AnUpdateAfterEnteringTellsItsOwnGainNotTheWholePower) {
  const int before = Power();
  Protocol_character::EquipSlotLevelup(kWeapon, 3, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  const int gain = Power() - before;
  ASSERT_GT(gain, 0);
  EXPECT_THAT(Told(), testing::HasSubstr("|+" + std::to_string(gain) + "|"));
  EXPECT_THAT(Told(), testing::Not(testing::HasSubstr("+" + std::to_string(Power()))));
}

// The reply to a panel's request updates the slots, and the panel tells the change, in its own time; telling it
// again, or a later update, shows nothing that was told already.
TEST_F(PowerTips, APanelsChangeIsToldOnceByThePanel) {
  const int before = Power();
  bool toldByTheUpdate = true;
  std::vector<int> first, second;
  UIFeatureCommon::SaveCharacterAttribute();
  Protocol_character::EquipSlotLevelup(kWeapon, 3, 0);
  ProtocolManager::SetHttpCallback([&] {
    toldByTheUpdate = !Boxes().empty();
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    first = Boxes();
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    second = Boxes();
  });
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_FALSE(toldByTheUpdate);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(second, first);
  EXPECT_THAT(Told(), testing::HasSubstr("|+" + std::to_string(Power() - before) + "|"));

  // A later update is told from the figures that the panel told.
  const int told = Power();
  Protocol_character::EquipSlotLevelup(kWeapon, 5, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_THAT(Told(), testing::HasSubstr("|+" + std::to_string(Power() - told) + "|"));
}

// A panel may take its snapshot and then send nothing (refused for want of gold, say) or send its request first: the
// update of whatever request comes next is still told, as no panel waits to tell it.
TEST_F(PowerTips, AnUpdateIsToldWhenThePanelThatTookTheSnapshotSentNothingForIt) {
  UIFeatureCommon::SaveCharacterAttribute();
  StepFrames(1);
  const int before = Power();
  Protocol_character::EquipSlotLevelup(kWeapon, 3, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_GT(Power(), before);
  EXPECT_THAT(Told(), testing::HasSubstr("|+" + std::to_string(Power() - before) + "|"));
}

}  // namespace
}  // namespace tavu
