// CommonLeft, the bar of shortcuts at the left, with the background that it lays under menus, CommonMenuBg.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "game/actors/audio/audio_manager.h"
#include "game/events.h"
#include "game/modes/mode_types.h"
#include "game/player/system_unlock_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/bars/bars.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/main_menu.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

enum Slot {
  Unlock_QuickFight_Con = 1,
  Unlock_QuickFight_Desc = 2,
  Con_Notify_QuickFight = 3,
  Txt_Notify_QuickFight = 4,
  Efx_Notify_QuickFight = 5,
  Unlock_Maze_Con = 6,
  Unlock_Maze_Desc = 7,
  Img_MazeNew = 8,
  Btn_PVE = 9,
  Btn_QuickBattle = 10,
  Txt_QuickBattle1 = 11,
  Btn_Maza = 12,
  Unlock_PVE_Con = 13,
  Unlock_PVE_Desc = 14,
  Btn_bianqiang = 15,
  Unlock_bianqiang_Con = 16,
  Unlock_bianqiang_Desc = 17,
};
enum Event { PVE_CommonLeft = 1, QuickFight_CommonLeft = 2, EnterMaze_CommonLeft = 3, bianqiang_CommonLeft = 4 };
enum BackgroundSlot { Img_Bg_Major = 1, Img_Bg_Common = 2 };

constexpr MessageId kTryQuickBattle{10004};
constexpr MessageId kPowerUp{10834};
constexpr MessageId kMaze{13177};
constexpr MessageId kStageMap{13178};
constexpr MessageId kQuickBattle{13179};
// One number serves two purposes: as text it is the key of the marker on Img_MazeNew, and
// EnterMaze sends it as the tip that was read. Both must go on using the same value.
constexpr int kMazeTip = 69;

// Two flags drive the quick battle notice: wantsNotice_ says whether it is due, showsNotice_ what
// is on screen. Unlock events change only the first, and OnUpdate brings the screen into line.
class UIBinderCommonLeft final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateName(Btn_Maza, kMaze);
    onUpdateName(Btn_PVE, kStageMap);
    onUpdateName(Btn_QuickBattle, kQuickBattle);
    onUpdateName(Btn_bianqiang, kPowerUp);
    onUpdateTxt(Txt_QuickBattle1, kQuickBattle);
    onUpdateTxt(Txt_Notify_QuickFight, kTryQuickBattle);
    UIFeatureNew::Instance().Add(std::to_string(kMazeTip), insID, Img_MazeNew);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_QUICK_BATTLE, insID, Unlock_QuickFight_Con,
                                   Unlock_QuickFight_Desc);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE, insID, Unlock_Maze_Con, Unlock_Maze_Desc);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAGE_SELECT, insID, Unlock_PVE_Con,
                                   Unlock_PVE_Desc);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STRONGER, insID, Unlock_bianqiang_Con,
                                   Unlock_bianqiang_Desc);
    // Comes after the four covers are added, so that it has the last word on the state of their
    // buttons.
    EnableLockedButtons();

    // Sets showsNotice_ along with the widgets, so that the first comparison in OnUpdate starts
    // from what is really shown.
    ShowNotify_QuickFight(false);
    // A condition value of 0 on an open quick battle makes the notice due; from 1 on it stays off.
    wantsNotice_ = !SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_QUICK_BATTLE) &&
                   DataGetHelper::GetConditionValue(ENUM_CONDITION_QUICK_BATTLE) < 1;
  }

  // Polls the topmost panel and the level progress, but touches the widgets only when the answer
  // changes. Once wantsNotice_ is false nothing here hides the notice, so whoever clears the flag
  // must do that too.
  void OnUpdate() override {
    if (!wantsNotice_) return;
    const bool show = UIHub::GetHolderToppest() == UIPanelType::BattleMain && UIFeatureCommon::IsPastFirstHardLevel();
    if (show != showsNotice_) ShowNotify_QuickFight(show);
  }

  // The key, panel and slot must be the same three that OnStart passed to Add.
  void OnEnd() override { UIFeatureNew::Instance().Remove(std::to_string(kMazeTip), insID, Img_MazeNew); }

  // Runs for any system that unlocks. The |= keeps an earlier true: if the maze opens after quick
  // battle, the notice stays due.
  void UnlockQuickFight(int key, int /*subKey*/) {
    wantsNotice_ |= key == ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_QUICK_BATTLE;
  }

  /// A cover disables its button whenever its lock changes; the button stays tappable, so that a tap can say what
  /// opens it.
  void EnableLockedButtons() {
    // A button that gets a cover in OnStart belongs in this list too, or it goes dead while
    // locked.
    for (const int button : {Btn_PVE, Btn_QuickBattle, Btn_Maza, Btn_bianqiang})
      onUpdateState(button, UIStateType::Enable);
  }

  void SuccQuickFight() {
    wantsNotice_ = false;
    ShowNotify_QuickFight(false);
  }

 private:
  // Showing or hiding the notice elsewhere would leave showsNotice_ stale, and OnUpdate would then
  // miss a change.
  void ShowNotify_QuickFight(bool show) {
    showsNotice_ = show;
    onUpdateState_ShowOrHide(Con_Notify_QuickFight, show);
    onUpdateState_ShowOrHide(Efx_Notify_QuickFight, show);
  }

  /// Quick battle is open and hasn't been tried.
  bool wantsNotice_ = false;
  bool showsNotice_ = false;
};

// The button is enabled even while its system is locked, so this check is what keeps the panel
// shut.
void OpenStageMap() {
  if (UIFeatureCommon::CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAGE_SELECT))
    UIFeatureCommon::OpenFeature(UIPanelType::PVEMain);
}

void ClickQuickBattle() {
  if (UIFeatureCommon::CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_QUICK_BATTLE))
    UIFeatureCommon::OpenFeature(UIPanelType::QuickBattle);
}

void EnterMaze() {
  // Stands before the checks, so a tap that is refused hides the guide as well.
  if (const auto guide = Module_Guide::Instance(); guide && guide->isPlaying()) guide->HideAllGuideUI();
  if (!UIFeatureCommon::CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE)) return;
  if (!UIFeatureCommon::CheckCanEnterMaze({GameModeType::EliteFight, GameModeType::WorldBoss})) return;
  UIFeatureCommon::RequestMaze();
  // Reached only after both checks pass, so a refused tap doesn't report the tip as read.
  Protocol_character::TipsRead(kMazeTip, "");
  AudioManager::Instance().PlaySE("event:/ui/ui_fight_boss");
}

void OpenPowerUp() {
  if (!UIFeatureCommon::CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STRONGER)) return;
  // Only the presence of the key counts; even a stored 0 keeps the panel from opening.
  if (!TD::val.Contains(kUpPowerShownKey)) UIFeatureCommon::OpenFeature(UIPanelType::UpPower);
}

class UIBinderCommonMenuBg final : public UIBinder {
 public:
  // Both images stay hidden until a tab change is announced, and SetMenuType then switches only
  // the major one.
  void OnStart() override {
    onUpdateState(Img_Bg_Major, UIStateType::Hide);
    onUpdateState(Img_Bg_Common, UIStateType::Hide);
  }

  void SetMenuType(UIEnum_MainMenu type) {
    // Battle is the one tab without this image; every other value, None included, shows it.
    onUpdateState(Img_Bg_Major, type == UIEnum_MainMenu::Battle ? UIStateType::Hide : UIStateType::Show);
  }
};

}  // namespace

void RegisterCommonLeft(UIHandler& handlers) {
  handlers.Panel<UIBinderCommonLeft>(UIPanelType::CommonLeft)
      .On(PVE_CommonLeft, OpenStageMap)
      .On(QuickFight_CommonLeft, ClickQuickBattle)
      .On(EnterMaze_CommonLeft, EnterMaze)
      .On(bianqiang_CommonLeft, OpenPowerUp)
      .Listen(Events::ShowSystemUnlock, &UIBinderCommonLeft::UnlockQuickFight)
      .Listen(Events::SystemUnlockUpdate, &UIBinderCommonLeft::EnableLockedButtons)
      .OnSuccess(Events::ServerQuickBattle, &UIBinderCommonLeft::SuccQuickFight);
  handlers.Panel<UIBinderCommonMenuBg>(UIPanelType::CommonMenuBg)
      .Listen(Events::U2uChangeMainMenu, &UIBinderCommonMenuBg::SetMenuType);
}

}  // namespace tavu
