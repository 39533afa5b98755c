/*
 * Sets up the battle screen in one call: widget types go to reflection, the handler table is
 * passed to the registration function of each battle cell, and the shared BattleHUDManager is tied
 * to the signals that drive it. After that, control comes from outside. The player manager's hooks
 * start and release the HUD manager, the mode views switch it on and off, and UILogic holds the
 * skill tip's update function.
 */
#include "ui/features/battle/battle_hud.h"

#include "engine/core/reflect.h"
#include "game/modes/mode_views.h"
#include "game/player/player_manager.h"
#include "ui/features/battle/controls/auto_cast_button.h"
#include "ui/features/battle/controls/banners.h"
#include "ui/features/battle/controls/buff_icons.h"
#include "ui/features/battle/controls/skill_button.h"
#include "ui/features/battle/hud/battle_hud_manager.h"
#include "ui/features/battle/hud/cast_bars.h"
#include "ui/features/battle/hud/counters.h"
#include "ui/features/battle/hud/float_number.h"
#include "ui/features/battle/hud/health_bars.h"
#include "ui/features/battle/hud/skill_tips.h"
#include "ui/features/common/root/ui_logic.h"

namespace tavu {

void RegisterBattleHud(UIHandler& handlers) {
  RegisterTypes<UIFloatNumber, UIHealthBarMulti, UIHealthBarNew, UIHealthBar, UISkillSingBarNew, SequenceSkillBar>();
  RegisterTypes<UIGold, UICurrency, UICombo, UIBattle, UICountDown, StageFlagNew, StageFlag, BossFlag>();
  RegisterTypes<SkillButton, AutoCastButton, BuffIcon, SpecialBuffIcon, BuffPanel, MazeBuffPanel>();
  RegisterItemSkillBattle(handlers);
  RegisterItemSequenceSkill(handlers);
  RegisterItemBuffDetailBtn(handlers);
  RegisterItemBuffDes(handlers);
  RegisterStageBuffDetail(handlers);
  RegisterStageRandBuffInfo(handlers);
  RegisterItemCharaInfoInBattle(handlers);

  hasOverheadBars = true;
  BattleHUDManager* hud = &BattleHUDManager::Instance();
  // Init and Release hang on the player manager's hooks as a pair, while Active and Deactive
  // follow the mode views, so one initialised manager can be shown and hidden repeatedly.
  PlayerManager::Hooks().onInit.Add(hud, &BattleHUDManager::Init);
  PlayerManager::Hooks().beforeRelease.Add(hud, &BattleHUDManager::Release);
  ModeViews::Instance().OnActivateHud.Add(hud, &BattleHUDManager::Active);
  ModeViews::Instance().OnDeactivateHud.Add(hud, &BattleHUDManager::Deactive);
  UILogic::Instance().SetFrameWork("SkillTips", UIFeatureSkillTip::OnUpdate);
}

}  // namespace tavu
