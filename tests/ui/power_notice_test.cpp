#include <gtest/gtest.h>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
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
  const int past = PrototypeStorage::Instance().s_battle_setting->first_hard_level + 1;
  game.Arrange([&](server::Player me) { me.Info().progress = past; });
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

}  // namespace
}  // namespace tavu
