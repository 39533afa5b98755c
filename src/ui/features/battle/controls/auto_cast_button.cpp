/*
 * Keeps a button in step with the auto-cast state of the player's AI. A click changes only the AI;
 * its change event then leads through Refresh to SetupButton, which stores the setting and swaps
 * the labels. Both the player and its AI can be replaced, so the button listens for each
 * replacement and binds itself again.
 */
#include "ui/features/battle/controls/auto_cast_button.h"

#include "engine/core/reflect.h"
#include "engine/gui/button.h"
#include "game/actors/actor_manager.h"
#include "game/ai/ai_normal.h"
#include "game/character/character.h"
#include "game/modes/game_root.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/common/root/feature_settings.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {

TAVU_REFLECT(AutoCastButton, Component, autoText, cancelText);

void AutoCastButton::OnStarted() {
  GetComponent<gui::Button>()->on_click.Add(this, &AutoCastButton::OnClickAutoCast);
  ActorManager::Instance().OnPlayerInited.Add(this, &AutoCastButton::FollowPlayer);
  GameRoot::Instance().OnCurrentGameModeStart.Add(this, &AutoCastButton::Refresh);
  FollowPlayer();
  // There may be no player or AI yet, so the first labels come from the saved setting rather than
  // from Refresh.
  const bool saved = Feature_Settings::GetSetting_SkillAuto();
  SetShown(cancelText, saved);
  SetShown(autoText, !saved);
}

void AutoCastButton::FollowPlayer() {
  const Ref<Character> player = PlayerInBattle();
  if (!player) return;
  // This runs again for each player that is initialised, so the old binding is removed first and
  // one AI change isn't answered twice.
  player->OnAIChange.RemoveAll(this);
  player->OnAIChange.Add(this, &AutoCastButton::FollowAI);
  FollowAI();
}

void AutoCastButton::FollowAI() {
  const Ref<AI_Normal> ai = NormalAIOf(PlayerInBattle());
  if (!ai) return;
  ai->OnAutoCastSkillChange.RemoveAll(this);
  ai->OnAutoCastSkillChange.Add(this, &AutoCastButton::Refresh);
}

void AutoCastButton::Refresh() {
  if (const Ref<AI_Normal> ai = NormalAIOf(PlayerInBattle())) SetupButton(ai->AutoCastSkill());
}

void AutoCastButton::OnClickAutoCast() {
  AdvanceGuide("BattleMain", "Btn_AutoSkill");
  const Ref<AI_Normal> ai = NormalAIOf(PlayerInBattle());
  if (!ai) return;
  // The change comes back through the AI's event, so that the setting is sent once.
  FollowAI();
  ai->SetAutoCastSkill(!ai->AutoCastSkill());
}

void AutoCastButton::SetupButton(bool autoCast) {
  // Refresh also comes here when a mode starts, so the AI's state is written to the setting then
  // too, not only after a click.
  Feature_Settings::SetSetting_SkillAuto(autoCast);
  SetShown(cancelText, autoCast);
  SetShown(autoText, !autoCast);
  if (const auto stateVisual = GetComponent<UIStateVisual>()) stateVisual->PlayFrameAnimEff(autoCast);
}

}  // namespace tavu
