/*
 * Takes the game's long-lived managers back to their starting state between tests, as a reset
 * registered with ProgramState. Nothing here is called by name: the registration at the end does
 * the work.
 */
#include "game/account/account_manager.h"
#include "game/actors/actor_manager.h"
#include "game/modes/battle_manager.h"
#include "game/modes/mode_views.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/skills/skill_calculator.h"
#include "tests/support/engine/program_state.h"

namespace tavu {
namespace {

// As signing out does, while the listeners it takes off are still on the bus.
void ResetGame() {
  PlayerManager::SetInstance(nullptr);
  AccountManager::Instance().UnRegisterServerEvents();
  SystemUnlockManager::UnRegisterServerEvents();
  SystemUnlockManager::Clear();
  // Without a manager there are no actors to release.
  if (const Handle<ActorManager> actors = ActorManager::instance()) {
    actors->Release();
    actors->RecycleDeleted();
  }
  BattleManager::Instance().Reset();
  SkillCalculator& calculator = SkillCalculator::Instance();
  ModeViews& views = ModeViews::Instance();
  for (SignalBase* signal : std::initializer_list<SignalBase*>{
           &calculator.OnBeforeApplyDamage, &calculator.OnResult, &calculator.OnApplyResult, &views.OnActivateHud,
           &views.OnDeactivateHud, &views.OnShowMazeChallengeMode, &views.OnSpeak, &views.OnHideBattleChat,
           &views.OnStartCutscene, &views.OnStartScenario}) {
    // These signals outlive a test, so a lambda left on one would run in a later test, with
    // captures that may be gone.
    signal->RemoveLambdas();
  }
  calculator.SourceBehaviour = {};
  calculator.DamageRate = 1;
}

// The comma expression registers the reset while this constant is initialised.
const bool kAdded = (ProgramState::AddReset("game", ProgramState::kGame, ResetGame), true);

}  // namespace
}  // namespace tavu
