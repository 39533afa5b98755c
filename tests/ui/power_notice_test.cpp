/*
 * Drives two battle-power panels in the running UI for a player whose state each test arranges.
 * The first test asks for the advice after a lost battle, switches it off with the panel's own
 * clicks, then looks for the result in the stored condition and in a second asking. The other
 * opens the guide at level 20 and judges each row by the sprites it shows.
 */
#include <gmock/gmock.h>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "engine/gui/image.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// After a lost battle a young character is advised; switched off, the advice stays away for the day.
TEST(PowerNotice, ALostBattleAdvisesUntilTheAdviceIsSwitchedOffForTheDay) {
  StartUi();
  EnteredPlayer game;
  // One past the setting, so the progress stays beyond the first hard level whatever the data
  // says.
  const int past = PrototypeStorage::Instance().s_battle_setting->first_hard_level + 1;
  game.Arrange([&](server::Player me) { me.Info().progress = past; });
  // Each call asks afresh and waits three and a half seconds before looking. The second call's
  // false also needs the clicks to have closed the first notice, as one left open would count.
  const auto advised = [] {
    UIFeatureCommon::LoadBattlePowerUpPanel();
    StepSeconds(3.5f);
    return UIHub::IsOpen(UIPanelType::FightPowerLevelUpNotify);
  };
  ASSERT_TRUE(advised());
  UIHolder& notice = *UIHub::GetHolders(UIPanelType::FightPowerLevelUpNotify).front();
  EXPECT_EQ(UIHub::GetHolders(UIPanelType::ItemBattlePowerUp).size(), 8u) << "the sample's three groups";
  Click(notice, 2);
  Click(notice, 1);
  StepFrames(2);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataGetHelper::GetConditionValue(ENUM_CONDITION_DAILY_BATTLE_POWER_UP_PANEL_OFF), 1);
  EXPECT_FALSE(advised());
}

// Each rated area's bar is filled in its rating's colour; the level, which has no rating of its own, shows no bar that
// would stay empty.
TEST(PowerUpGuide, EachRatingFillsItsBarInItsColourAndTheLevelShowsNoBar) {
  StartUi();
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(20); });
  OpenPanel(UIPanelType::UpPower);
  StepFrames(2);
  const auto rows = UIHub::GetHolders(UIPanelType::ItemUpPower1);
  ASSERT_EQ(rows.size(), 5u) << "level, equipment, jewels, constellations and pets";
  // An object with no image, or an image with no sprite, gives an empty name, so a missing picture
  // fails the prefix check below.
  const auto sprite = [](const SceneObject& object) {
    const Handle<gui::Image> image = object.GetComponent<gui::Image>();
    return image && image->ShownSprite() ? image->ShownSprite()->name : std::string();
  };
  for (const auto& row : rows) {
    const std::string area = sprite(*row->GetObj(1));
    const SceneObject &bar = *row->GetObj(3), &fill = *row->GetObj(6), &grade = *row->GetObj(7);
    if (area == "Icon_Module_1") {
      EXPECT_FALSE(bar.ActiveSelf() || grade.ActiveSelf()) << "the level";
      continue;
    }
    EXPECT_TRUE(bar.ActiveSelf() && grade.ActiveSelf()) << area;
    EXPECT_TRUE(fill.IsChildOf(bar)) << area << ": the rating's picture is the bar's own fill";
    EXPECT_THAT(sprite(fill), testing::StartsWith("UI_Progress_006_")) << area;
  }
}

}  // namespace
}  // namespace tavu
