/*
 * Shows how many kills the current stage still needs before its buff, or the buff itself once the
 * goal is reached. UpdateUI picks between the two, and runs at the start, at each kill update and
 * when the server reports the stage buff active. The count can reach zero before stage_buff holds
 * an id with a config row, so ShowBuff may give up and be tried again at the next of these events.
 */
#include <algorithm>

#include "data/conditions/message_ids.h"
#include "game/events.h"
#include "game/modes/game_mode_singleplay.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/battle/battle_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/battle/battle_hud.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kIntroduction{10150};
constexpr MessageId kKillsLeft{10151};
constexpr MessageId kReset{10149};
constexpr MessageId kDetailTitle{13016};

class UIBinderStageBuffDetail : public ClosableBinder {
  enum Slot {
    Txt_Introduction = 1,
    Obj_Progress = 2,
    Txt_KillsLeft = 3,
    Obj_Buff = 4,
    Img_Buff = 5,
    Txt_Buff = 6,
    Btn_Confirm = 7,
    Btn_Reset = 8,
    Txt_Title = 9
  };

 public:
  enum Event {
    Close1_StageBuffDetail = 1,
    Close2_StageBuffDetail = 2,
    Reset_StageBuffDetail = 3,
    ShowRule_StageBuffDetail = 4
  };

  void OnStart() override {
    onUpdateTxt(Txt_Introduction, kIntroduction);
    onUpdateName(Btn_Confirm, Messages::kOk);
    onUpdateName(Btn_Reset, kReset);
    onUpdateTxt(Txt_Title, kDetailTitle);
    onUpdateState_ShowOrHide(Obj_Buff, false);
    onUpdateState_ShowOrHide(Obj_Progress, false);
    // Taken before UpdateUI, which may go straight to ShowBuff: that reads it to choose whether
    // the buff plays Action1. It isn't changed later, so a panel opened at the goal shows the buff
    // plainly.
    revealsBuff_ = KillsLeft() > 0;
    UpdateUI();
  }

  void UpdateUI() {
    const int left = KillsLeft();
    // Written at the goal too: while the blessing is awaited or refused, a count left open must not keep its last
    // "1 more".
    onUpdateTxt(Txt_KillsLeft, Replace(DataParserHelper::getMessage(kKillsLeft), "%num%", ToText(std::max(left, 0))));
    if (left <= 0) return ShowBuff();
    onUpdateState_ShowOrHide(Obj_Progress, true);
    onUpdateState_ShowOrHide(Obj_Buff, false);
  }

  void DoReset() {
    Protocol_character::StageBuffReset();
    Close();
  }

  static void ShowRule() { UIHub::LoadUI(UIPanelType::StageRandBuffInfo); }

 private:
  static int KillsLeft() {
    // With 30 to kill and 28 killed this gives 2. Kills past the goal make it negative, and no
    // stage counts as a goal of 0; both lead to ShowBuff.
    const Ref<Stage>& stage = PlayerManager::Instance()->StageMgr().CurrentStage();
    return (stage ? stage->MonstersToKill : 0) - GameModeSingleplay::Instance().KilledMonster();
  }

  void ShowBuff() {
    const int buffId = DataStorage::Instance().my_character_info->stage_buff;
    LogInfo("BuffId In StageBuffDetail:{}", buffId);
    const Handle<SceneObject> group = GetObj(Obj_Buff);
    const Ref<buff_config> row = UIFeatureBattle::GetBuffConfigByBuffId(buffId);
    // A group already active means the buff is up, so later events don't fill it or play its
    // action again. In each of these cases the progress group is left as it is.
    if (!group || group->ActiveSelf() || !row) return;
    onUpdateImg(Img_Buff, row->icon);
    onUpdateTxt(Txt_Buff, row->descripition);
    onUpdateState_ShowOrHide(Obj_Buff, true);
    if (revealsBuff_) onUpdateState(Obj_Buff, UIStateType::Action1);
    onUpdateState_ShowOrHide(Obj_Progress, false);
  }

  /// The player saw the count-down, so the buff arrives with a flourish.
  bool revealsBuff_ = false;
};

}  // namespace

void RegisterStageBuffDetail(UIHandler& handlers) {
  using Detail = UIBinderStageBuffDetail;
  handlers.Panel<Detail>(UIPanelType::StageBuffDetail)
      .OnClose(Detail::Close1_StageBuffDetail)
      .OnClose(Detail::Close2_StageBuffDetail)
      .On(Detail::Reset_StageBuffDetail, &Detail::DoReset)
      .On(Detail::ShowRule_StageBuffDetail, &Detail::ShowRule)
      .Listen(Events::GameUpdateKillMonster, [](Detail& panel, int) { panel.UpdateUI(); })
      .OnSuccess(Events::ServerStageBuffActive, &Detail::UpdateUI);
}

}  // namespace tavu
