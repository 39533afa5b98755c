/*
 * Connects the states of the animator graphs to the game modes: entering a state runs one step of
 * a mode, such as its setup, its spawning or its battle. The common states go through
 * ModeStepState to whichever mode is current, while several campaign states address
 * GameModeSingleplay or the stage manager directly. The hooks keep no data of their own; what they
 * share lies in the mode, the managers and the animator's parameters. RegisterFlowStates has to
 * run before a graph can find them through reflection.
 */
#include "game/modes/flow_states.h"

#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "game/actors/actor_manager.h"
#include "game/ai/ai_base.h"
#include "game/character/player.h"
#include "game/modes/game_mode_singleplay.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage_manager.h"
#include "shell/game_debug.h"

namespace tavu {

// The mode is looked up at each entry, so one hook serves every mode. With no current mode the
// step is skipped.
void ModeStepState::OnStateEnter(Animator& /*animator*/, const StateInfo& /*state*/) {
  if (const Handle<GameModeBase> mode = GameRoot::CurrentGameMode()) Enter(*mode);
}

namespace {

/// In the root's graph: starts the game.
class LoadUISceneBehaviour final : public StateHook {
  TAVU_REFLECTED(LoadUISceneBehaviour);
  void OnStateEnter(Animator&, const StateInfo&) override { GameRoot::Instance().LoadUIScene(); }
};

// The states of any mode

class CommonStateGameInit : public ModeStepState {
  TAVU_REFLECTED(CommonStateGameInit);
  void Enter(GameModeBase& mode) override { mode.GameInit(); }
};

class CommonStateInitLevel : public ModeStepState {
  TAVU_REFLECTED(CommonStateInitLevel);
  void Enter(GameModeBase& mode) override { mode.InitLevel(); }
};

class CommonStateInitPlayer final : public ModeStepState {
  TAVU_REFLECTED(CommonStateInitPlayer);
  void Enter(GameModeBase& mode) override { mode.InitPlayer(); }
};

class CommonStateSpawnMonster final : public ModeStepState {
  TAVU_REFLECTED(CommonStateSpawnMonster);
  void Enter(GameModeBase& mode) override { mode.SpawnMonsters(); }
};

// The flag given to BeginBattle is what tells this state from CommonStateFightBoss: false for
// ordinary monsters, true for a boss.
class CommonStateFightMonster : public ModeStepState {
  TAVU_REFLECTED(CommonStateFightMonster);
  void Enter(GameModeBase& mode) override { mode.BeginBattle(false); }
};

class CommonStateFightBoss final : public ModeStepState {
  TAVU_REFLECTED(CommonStateFightBoss);
  void Enter(GameModeBase& mode) override { mode.BeginBattle(true); }
  // The base class acts only on entry, so the update finds the current mode again for itself, and
  // skips the frame if there is none.
  void OnStateUpdate(Animator&, const StateInfo&) override {
    if (const Handle<GameModeBase> mode = GameRoot::CurrentGameMode()) mode->UpdateFightBoss();
  }
};

class CommonStateGameOver final : public ModeStepState {
  TAVU_REFLECTED(CommonStateGameOver);
  void Enter(GameModeBase& mode) override { mode.GameEnd(); }
};

/// Calls the boss without being asked.
class SBSkyTowerBossShow final : public ModeStepState {
  TAVU_REFLECTED(SBSkyTowerBossShow);
  void Enter(GameModeBase& mode) override { mode.FightBoss(); }
};

// The campaign's states

class SBGameInit final : public CommonStateGameInit {
  TAVU_REFLECTED(SBGameInit);
  // A GameStart still set when the state is left would otherwise be waiting at the next visit and
  // could end it at once. SBInitLevel and SBToNextLevel clear their own triggers for the same
  // reason.
  void OnStateExit(Animator& animator, const StateInfo&) override { animator.ResetTrigger("GameStart"); }
};

class SBInitLevel final : public CommonStateInitLevel {
  TAVU_REFLECTED(SBInitLevel);
  void OnStateExit(Animator& animator, const StateInfo&) override { animator.ResetTrigger("LevelStart"); }
};

/// Brings on the next wave once the field is clear.
class SBSpawnMonsters final : public StateHook {
  TAVU_REFLECTED(SBSpawnMonsters);
  void OnStateUpdate(Animator& animator, const StateInfo&) override {
    StageManager& stages = StageManager::Instance();
    const GameModeSingleplay& mode = GameModeSingleplay::Instance();
    // MonsterCount can still be 0 while an asynchronous spawn is under way. Without the
    // IsSpawnning test, each frame until the first monster is counted could order another wave.
    if (stages.IsSpawnning() || animator.GetInteger("MonsterCount") != 0) return;
    // Both the mode's own switch and the debug switch must allow spawning; either one holds back
    // the wave, and the test is made again on the next update.
    if (!mode.SpawnMonster() || !GameDebug::IsSpawnEnenmy) return;
    stages.SpawnMonstersAsync(MonsterSpawnerManager::Instance().GetSpawnerNearPlayer());
  }
};

/// The player recovers after each fight.
class SBFightMonsters final : public CommonStateFightMonster {
  TAVU_REFLECTED(SBFightMonsters);
  void OnStateExit(Animator&, const StateInfo&) override {
    constexpr float kRecoverSeconds = 1;
    const Ref<Player> player = ActorManager::Instance().player();
    // A player who died in the fight, or who is no longer there, gets no recovery.
    if (player && !player->IsDead()) player->Recover(kRecoverSeconds);
  }
};

// The step is taken on entry, and the trigger is cleared only on exit, so one raised while
// GotoNextLevel runs is cleared as well.
class SBToNextLevel final : public StateHook {
  TAVU_REFLECTED(SBToNextLevel);
  void OnStateEnter(Animator&, const StateInfo&) override { GameModeSingleplay::Instance().GotoNextLevel(); }
  void OnStateExit(Animator& animator, const StateInfo&) override { animator.ResetTrigger("ToNextLevel"); }
};

// Only halts the player's AI. Unlike CommonStateGameOver, it doesn't call the mode's GameEnd.
class SBGameOver final : public StateHook {
  TAVU_REFLECTED(SBGameOver);
  void OnStateEnter(Animator&, const StateInfo&) override {
    const Ref<Player> player = ActorManager::Instance().player();
    if (player && player->AI()) player->AI()->Stop();
  }
};

TAVU_REFLECT(LoadUISceneBehaviour, void);
TAVU_REFLECT(CommonStateGameInit, void);
TAVU_REFLECT(CommonStateInitLevel, void);
TAVU_REFLECT(CommonStateInitPlayer, void);
TAVU_REFLECT(CommonStateSpawnMonster, void);
TAVU_REFLECT(CommonStateFightMonster, void);
TAVU_REFLECT(CommonStateFightBoss, void);
TAVU_REFLECT(CommonStateGameOver, void);
TAVU_REFLECT(SBSkyTowerBossShow, void);
TAVU_REFLECT(SBGameInit, void);
TAVU_REFLECT(SBInitLevel, void);
TAVU_REFLECT(SBSpawnMonsters, void);
TAVU_REFLECT(SBFightMonsters, void);
TAVU_REFLECT(SBToNextLevel, void);
TAVU_REFLECT(SBGameOver, void);

}  // namespace

// A new hook needs three things: TAVU_REFLECTED in its class, a TAVU_REFLECT line above, and a
// place in this list.
void RegisterFlowStates() {
  RegisterTypes<LoadUISceneBehaviour, CommonStateGameInit, CommonStateInitLevel, CommonStateInitPlayer,
                CommonStateSpawnMonster, CommonStateFightMonster, CommonStateFightBoss, CommonStateGameOver,
                SBSkyTowerBossShow, SBGameInit, SBInitLevel, SBSpawnMonsters, SBFightMonsters, SBToNextLevel,
                SBGameOver>();
}

}  // namespace tavu
