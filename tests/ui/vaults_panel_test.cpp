#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "engine/platform/input.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/modes.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/ui_button.h"

namespace tavu {
namespace {

constexpr int kVaultLevel = 25;
constexpr int kSlimeVault = 1101001;
enum Slot { Lst_Stages = 2, Txt_StageName = 4, Btn_Challenge = 8 };
enum Event { ToLeft = 2, ToRight = 3, DoChallenge = 4 };

/// The vaults' panel of a character who may enter them, against the practice server.
class VaultsPanelTest : public ModeTest {
 protected:
  void SetUp() override {
    StartUi();
    UIHudText_ValsChangeTip::Instance().isEnable = true;
  }

  /// At the vaults' level, with so many of the day's runs made.
  void Enter(int runsMade = 0) {
    Play([=](server::Player me) {
      me.SetLevel(kVaultLevel);
      me.One<character_daily_info>().melting_stage_count = runsMade;
    });
  }

  static std::string LastChallengeKey() {
    return "MelthingCopy_LastChallengeStageId" + ToText(DataStorage::Instance().my_character_info->id);
  }
};

TEST_F(VaultsPanelTest, TheFirstOpeningChoosesTheFirstVaultAndRemembersIt) {
  Enter();
  LD::Remove(LastChallengeKey());
  UIHolder& view = OpenPanel(UIPanelType::MelthingCopy);
  EXPECT_EQ(LD::GetInt(LastChallengeKey()), kSlimeVault);
  EXPECT_EQ(TextOf(view, Txt_StageName), "Slime Vault");
  UIHub::CloseUI(UIPanelType::MelthingCopy);
  StepFrames(2);
  EXPECT_FALSE(TD::val.Contains("MelthingCopySelectedStageId"));  // The selection ends with the panel.
}

TEST_F(VaultsPanelTest, TheStripStepsACellAtATimeWithinItsWindow) {
  Enter();
  UIHolder& view = OpenPanel(UIPanelType::MelthingCopy);
  const Handle<gui::RectTransform> strip = view.GetObj(Lst_Stages)->GetComponent<gui::RectTransform>();
  ASSERT_TRUE(strip);
  struct Case {
    float width, x;
    int event;
    float then;
  };
  for (const Case& c : std::initializer_list<Case>{
           {1100, -450, ToRight, -520},  // No further than the last cell at the right edge.
           {1100, -100, ToRight, -230},
           {1100, -100, ToLeft, 0},  // No further than the first at the left.
           {1100, -300, ToLeft, -170},
           {500, 0, ToRight, 0},  // A strip that fits stays.
       }) {
    strip->SetWidth(c.width);
    strip->SetAnchoredPosition({c.x, strip->AnchoredPosition().y});
    Click(view, c.event);
    EXPECT_EQ(strip->AnchoredPosition().x, c.then) << c.width << " " << c.x << " " << c.event;
  }
}

TEST_F(VaultsPanelTest, WithNoRunLeftTheButtonIsGreyAndAPressSaysSo) {
  Enter(3);
  UIHolder& view = OpenPanel(UIPanelType::MelthingCopy);
  EXPECT_FALSE(view.GetObj(Btn_Challenge)->GetComponent<UIButton>()->IsEnable());
  // Pressed as the player does: the grey button still answers.
  const Vec2 at = view.GetObj(Btn_Challenge)->GetComponent<gui::RectTransform>()->ScreenCenter();
  input::PressTouch(0, at);
  StepFrames(2);
  input::ReleaseTouch(0, at);
  StepFrames(2);
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
  EXPECT_FALSE(TD::val.Contains("MelthingCopyChallenging"));
}

}  // namespace
}  // namespace tavu
