/*
 * Shows the battle panel's stage card and boss texts, the kills still needed for the stage's buff,
 * and the detail box of a buff's icon. KillTarget governs the kill part: outside a campaign stage
 * it is 0, which hides the progress and holds back the announcement. The announcement's tip is
 * remembered in blessingTip_, so that KeepBlessingUnderPages can close it once a dialog opens. For
 * the detail box, BuffRowOf first picks the row that holds the icon, and the box is then placed by
 * the icon's number in it.
 */
#include <algorithm>

#include "game/buffs/buff.h"
#include "game/modes/game_mode_singleplay.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/battle/battle_rules.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/lookups.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/battle/controls/buff_icons.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/change_tips.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr MessageId kNextStage{4989};
constexpr MessageId kBlessed{10152};
constexpr int kKillBarSide = 52;
constexpr int kBuffTipWidth = 500;
constexpr int kBuff = 1, kDebuff = 2;

Ref<Stage> CurrentStage() {
  const Ref<PlayerManager>& player = PlayerManager::Instance();
  return player ? player->StageMgr().CurrentStage() : nullptr;
}

/// 0 outside the campaign.
int KillTarget() {
  const Ref<Stage> stage = CurrentStage();
  return stage && stage->stageType == StageType::SingleplayStage ? stage->MonstersToKill : 0;
}

// Reads the character's info without a check, so it has to be loaded before any of the callers
// run.
Ref<buff_config> StageBuff() {
  return UIFeatureBattle::GetBuffConfigByBuffId(DataStorage::Instance().my_character_info->stage_buff);
}

/// Beside the n-th icon of the buff's row or column.
Vec2 DetailPosition(int displayType, int n) {
  // Counted from 1. The special buffs form a column with 100 between icons, so the second is at
  // -264 - 200 = -464.
  if (displayType == BuffIconRow::kSpecialDisplayType) return {-46, -264 - 100 * n};
  // The rows run to the left with 53 between icons: the second is at 26 - 106 = -80. The box for a
  // debuff stands 55 lower than for a buff.
  return {26 - 53 * n, displayType == kDebuff ? -218 : -163};
}

}  // namespace

void UIBinderBattleMain::UpdateStageInfo() {
  if (const auto guide = Module_Guide::Instance()) {
    TD::val.Set(UIFeatureModule_Guide::kDueCountKey, guide->GetGuideNoLimitPanelCanGuideCount());
  }
  // The card of the campaign's stage, which names the stage of whatever mode is played.
  const auto row = PrototypeStorage::Instance().dict_stage_config.Get(DataStorage::Instance().my_character_info->stage);
  if (!row) return;
  onUpdateSonItem(Son_StageInfo, row);
  UIScene_Lobby::Instance().CheckGuide4EquipSkill();
  UpdateStageBuff();
}

void UIBinderBattleMain::DescribeBoss() {
  const Ref<Stage> stage = CurrentStage();
  const Ref<boss_config> boss = stage ? PrototypeStorage::Instance().dict_boss_config.Get(stage->BossId) : nullptr;
  if (!boss) return;
  onUpdateTxt(Txt_BossAttributes, boss->attrib_desc);
  onUpdateTxt(Txt_BossSkills, boss->skill_desc);
}

void UIBinderBattleMain::UpdateStageBuff() {
  const int target = KillTarget();
  onUpdateState_ShowOrHide(Obj_KillProgress, target > 0);
  if (target <= 0) return;
  const int kills = GameModeSingleplay::Instance().KilledMonster();
  // Stores the new pair and compares it with the old, so nothing is redrawn until a number
  // changes. The target is part of it, as a new stage may start with the same count of kills.
  if (const std::pair progress{kills, target}; std::exchange(shownKills_, progress) == progress) return;

  onUpdateTxt(Txt_Kills, ToText(kills) + "/" + ToText(target));
  onUpdateState_ShowOrHide(Obj_BuffPending, kills < target);
  if (kills < target) {
    onUpdateState_ShowOrHide(Img_StageBuff, false);
  } else {
    UpdateBuffIcon();
  }
  // The bar shrinks as kills come in: 15 of 20 leave 5 * 52 / 20 = 13. Kills past the target are
  // held at 0, which keeps the size from going negative.
  onUpdateSize(Img_KillsLeft, {kKillBarSide, std::max(target - kills, 0) * kKillBarSide / target});
}

void UIBinderBattleMain::UpdateBuffIcon() {
  const Ref<buff_config> buff = StageBuff();
  if (!buff) return;
  if (!buff->icon.empty()) {
    onUpdateImg(Img_StageBuff, buff->icon);
    onUpdateState_ShowOrHide(Img_StageBuff, true);
  }
  onUpdateState(Img_StageBuff, UIStateType::Action1);
}

void UIBinderBattleMain::AnnounceStageBuff() {
  const Ref<buff_config> buff = StageBuff();
  // Says nothing until the target is reached, nor where there is no target at all.
  if (!buff || KillTarget() <= 0 || GameModeSingleplay::Instance().KilledMonster() < KillTarget()) return;
  const std::vector lines{DataParserHelper::getMessage(kBlessed),
                          UIFeatureColor::Colored(buff->descripition, "#44A9E1FF")};
  // The tip's id is found by comparison: the holder that is there after Show but wasn't before is
  // the new one. The ids must therefore be taken before the tip is shown.
  const std::vector<int> before = UIHub::GetHolderInsIDs(UIPanelType::Tip_ValsChange);
  UIHudText_ValsChangeTip::Instance().Show(lines, kBuffTipWidth, gui::TextAnchor::MiddleCenter);
  // Cleared first, so that if no new holder turns up, an older tip isn't taken for this one.
  blessingTip_ = kNoId;
  for (const int shown : UIHub::GetHolderInsIDs(UIPanelType::Tip_ValsChange)) {
    if (std::ranges::find(before, shown) == before.end()) blessingTip_ = shown;
  }
}

void UIBinderBattleMain::KeepBlessingUnderPages() {
  if (blessingTip_ == kNoId) return;
  const Ref<UIBinderTipValsChange> tip = UIHub::GetBinder<UIBinderTipValsChange>(blessingTip_);
  // While the tip is up and no dialog is open there is nothing to do. Past this line the tip is
  // either gone or has to give way, and its id is dropped in both cases.
  if (tip && !DialogOpen()) return;
  // One that another tip has replaced is closing already.
  const Handle<UIHolder> holder = tip ? tip->Holder() : nullptr;
  if (holder && holder->Object().ActiveInHierarchy()) tip->CloseAtOnce();
  blessingTip_ = kNoId;
}

void UIBinderBattleMain::ShowBuffOrDeBuffDetail(const Ref<Buff>& buff) {
  const int type = buff->DisplayType;
  if (const Handle<BuffIconRow> row = BuffRowOf(*buff)) {
    const auto& icons = row->Buffs();
    const auto icon = std::ranges::find_if(icons, [&](const Handle<BuffIcon>& each) { return each->id == buff->Id(); });
    // The place is the icon's position plus 1. An icon that isn't found would count as one past
    // the end, so it is held to the row's size: with 3 icons, 4 becomes 3.
    onUpdatePos(Obj_BuffDetail,
                DetailPosition(type, static_cast<int>(std::min(icon - icons.begin() + 1, std::ssize(icons)))));
  }
  buffDetailShown_ = true;
  onUpdateState_ShowOrHide(Obj_BuffDetail, true);
  // Special buffs carry the same mark as ordinary ones.
  onUpdateState_ShowOrHide(Obj_BuffMark, type == kBuff || type == BuffIconRow::kSpecialDisplayType);
  onUpdateState_ShowOrHide(Obj_DebuffMark, type == kDebuff);
  onUpdateImg(Img_BuffIcon, buff->IconName);
  onUpdateTxt(Txt_BuffName, UIFeatureCommon::GetReallBufName(buff->Name));
  onUpdateTxt(Txt_BuffDescription, buff->Description);
}

Handle<BuffIconRow> UIBinderBattleMain::BuffRowOf(const Buff& buff) const {
  const int displayType = buff.DisplayType;
  if (displayType == BuffIconRow::kSpecialDisplayType) return GetComponent<BuffIconRow>(Obj_SpecialBuffs);
  // Other display types have no row; the detail box then keeps the place it had.
  if (displayType != kBuff && displayType != kDebuff) return nullptr;
  const Handle<BuffIconRow> battle = GetComponent<BuffIconRow>(displayType == kBuff ? Obj_Buffs : Obj_Debuffs);
  // Between the maze's fights its own panels hold the buffs and the traps.
  const Handle<SceneObject> maze = GetObj(Obj_MazeInterface);
  if (!maze || !maze->ActiveSelf()) return battle;
  const Handle<BuffIconRow> own = GetComponent<BuffIconRow>(displayType == kBuff ? Obj_MazeBuffs : Obj_MazeTraps);
  // A blessing the hero wears there hangs in the battle's row: the detail stands at its icon, not past the screen's
  // edge beside an empty row.
  const auto holds = [&](const Handle<BuffIconRow>& row) {
    return row &&
           std::ranges::any_of(row->Buffs(), [&](const Handle<BuffIcon>& icon) { return icon->id == buff.Id(); });
  };
  // The maze's own panel is preferred, also when neither row holds the buff. The battle's row is
  // chosen only if it alone has the icon.
  return holds(own) || !holds(battle) ? own : battle;
}

void UIBinderBattleMain::UpdateStageBuffCalllBackFlag() {
  LogInfo("UpdateStageBuffCalllBackFlag");
  UpdateBuffIcon();
}

void UIBinderBattleMain::ShowStageBuffDetail() { UIHub::LoadUI(UIPanelType::StageBuffDetail); }

void UIBinderBattleMain::HideBuffOrDeBuffDetail() {
  buffDetailShown_ = false;
  onUpdateState_ShowOrHide(Obj_BuffDetail, false);
}

void UIBinderBattleMain::ShowNextStageNotify(GameModeType /*mode*/, int stageId) {
  // The key skips a single notice: it is removed as it is used, so the next stage is announced
  // again.
  if (TD::val.Contains(kSkipStageNoticeKey)) return TD::val.Remove(kSkipStageNoticeKey);
  const Ref<stage_config> row = PrototypeStorage::Instance().dict_stage_config.Get(stageId);
  onUpdateState_ShowOrHide(Obj_NextStage, true);
  // Without a row for the stage, the notice shows its lead text alone.
  onUpdateTxt(Txt_NextStage, DataParserHelper::getMessage(kNextStage) + (row ? row->name : ""));
}

}  // namespace tavu
