#include "game/actors/audio/audio_manager.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_root.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item.h"
#include "shell/time_manager.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/features/battle/battle_panels.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/ui_list.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

enum Slot {
  Obj_Small = 1,
  Lst_Small,
  Btn_Confirm,
  Obj_Large = 22,
  Lst_Large,
  Txt_More,
  Btn_LargeConfirm,
  Txt_Countdown,
  Txt_LargeCountdown
};
enum Event { MakeSure = 3, SkipAnim = 4, MoreMakeSure = 6, MoreSkipAnim = 7 };

constexpr MessageId kConfirm{4015};
constexpr MessageId kClosesIn{9400};
constexpr MessageId kMoreItems{10100};
constexpr int kSmallLayoutItems = 5;
constexpr int kLargeLayoutItems = 10;
constexpr int kCoolDownSeconds = 5;
constexpr int kAwardSound = 700301;

/// Shows what a fight has brought. A boss's award holds the campaign until it closes.
class UIBinderAwardBattle : public UIBinder {
 public:
  void OnStart() override {
    onUpdateName(Btn_Confirm, kConfirm);
    onUpdateName(Btn_LargeConfirm, kConfirm);
    if (const auto bag = TD::obj.Take<Inventory>("TempBag_INCOME_FightSuccess_Boss")) {
      pausedMode_ = GameRoot::CurrentGameMode();
      if (pausedMode_) pausedMode_->GamePause();
      ShowRewards(*bag);
      AutoClose();
    } else if (const auto bag = TD::obj.Take<Inventory>("TempBag_INCOME_FightSuccess")) {
      ShowRewards(*bag);
      AutoClose();
    } else if (const auto bag = TD::obj.Take<Inventory>("TempBag_INCOME_FightSuccess1")) {
      ShowRewards(*bag);
    } else if (const auto bag = TD::obj.Take<Inventory>("TempBag_INCOME_FightFailed")) {
      if (ShowRewards(*bag) > kSmallLayoutItems) AutoClose();
    }
    // The victory music has just begun, and is fanfare enough.
    if (!TD::val.Take<bool>("Play_BGM_Level_Complete")) AudioManager::Instance().PlayUISE(kAwardSound);
  }

  void OnUpdate() override {
    if (!closeTime_) return;
    const int seconds = std::max((*closeTime_ - TimeManager::Now()).Seconds(), 0);
    const std::string text = Replace(DataParserHelper::getMessage(kClosesIn), "%num%", ToText(seconds));
    onUpdateTxt(Txt_Countdown, text);
    onUpdateTxt(Txt_LargeCountdown, text);
  }

  void OnBtnClose() override {
    if (const auto list = GetComponent<UIList>(Lst_Small)) list->UpdateAnimationInterval();
    Close();
  }

  void OnBtnSkip() {
    if (const auto animator = Holder()->GetComponent<UIStateAnimator>()) animator->Skip(UIStateType::Open);
    if (const auto list = GetComponent<UIList>(Lst_Small)) list->SkipItemsAnimation(UIStateType::Open);
  }

  void OnEnd() override {
    const Handle<GameModeBase> mode = std::exchange(pausedMode_, {});
    if (!mode) return;
    mode->GameResume();
    mode->TriggerOnBossAwardEnd();
  }

 private:
  /// Gives the number of entries.
  int ShowRewards(const Inventory& bag) {
    std::vector<Ref<Item>> items = UIFeatureCommon::GetTempBagItemList(bag);
    const int count = static_cast<int>(items.size());
    const bool small = count <= kSmallLayoutItems;
    onUpdateState_ShowOrHide(Obj_Small, small);
    onUpdateState_ShowOrHide(Obj_Large, !small);
    if (count > kLargeLayoutItems) {
      items.resize(kLargeLayoutItems);
      onUpdateTxt(Txt_More, Replace(DataParserHelper::getMessage(kMoreItems), "%num%", ToText(count)));
    }
    onUpdateLst(small ? Lst_Small : Lst_Large, items);
    return count;
  }

  void AutoClose() {
    closeTime_ = TimeManager::Now().AddSeconds(kCoolDownSeconds);
    TimeWatcher::Instance().AddWatcher("AutoCloseAwardBattle" + ToText(insID), kCoolDownSeconds * 1000, false,
                                       WhileAlive(this, &UIBinderAwardBattle::OnBtnClose), true);
  }

  Handle<GameModeBase> pausedMode_;
  std::optional<DateTime> closeTime_;
};

}  // namespace

void RegisterAwardBattle(UIHandler& handlers) {
  handlers.Panel<UIBinderAwardBattle>(UIPanelType::AwardBattle)
      .OnClose(MakeSure)
      .OnClose(MoreMakeSure)
      .On(SkipAnim, &UIBinderAwardBattle::OnBtnSkip)
      .On(MoreSkipAnim, &UIBinderAwardBattle::OnBtnSkip);
}

}  // namespace tavu
