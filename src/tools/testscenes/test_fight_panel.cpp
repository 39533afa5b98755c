/*
 * Runs a series of bouts as a routine that steps a state number: 0 sets up, 1 fields the fighters,
 * 2 waits for a deciding death, 3 clears the field and counts down, 4 tears down. The step from 2
 * to 3 comes from the kill callback, the others from the routine. InitFight and EndFight are a
 * pair, adding and removing the listener and the speed.
 */
#include "tools/testscenes/test_fight_panel.h"

#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/character/character_events.h"
#include "game/character/character_states.h"
#include "game/character/player.h"
#include "game/modes/battle_manager.h"
#include "shell/game_manager.h"
#include "shell/job.h"

namespace tavu {

void TestFightPanel::Fight(int count) {
  p1Win->inputText = p2Win->inputText = "0";
  fightCount = count;
  p1WinCount = p2WinCount = 0;
  // The old job goes first, so it can't step the state again while its series is torn down here.
  Job::Kill(fightJob);
  if (fightState != 0) {
    EndFight();
    fightState = 0;
  }
  fightJob = Job::Make(FightJob());
}

void TestFightPanel::StopSeries() {
  Job::Kill(fightJob);
  if (fightState != 0 && fightState != 4) EndFight();
  fightState = 0;
}

Routine TestFightPanel::FightJob() {
  for (;;) {
    switch (fightState) {
      case 0:
        InitFight();
        fightState = 1;
        break;
      case 1:
        fightState = StartBout() ? 2 : 4;
        break;
      case 3: {
        --fightCount;
        ActorManager& actors = ActorManager::Instance();
        actors.RemovePlayer();
        actors.RemoveAllOtherPlayers();
        // A count of 2 drops to 1 and returns to state 1, then drops to 0 and ends.
        fightState = fightCount < 1 ? 4 : 1;
        break;
      }
      case 4:
        EndFight();
        // Clearing the handle is what makes IsFighting false.
        fightJob = {};
        co_return;
      // State 2 lands here and just waits for the callback.
      default:
        break;
    }
    co_await NextFrame();
  }
}

void TestFightPanel::InitFight() {
  ActorManager::Instance().OnCharacterKilled.Add(this, &TestFightPanel::OnCharacterKilledCallback);
  fightSpeed = testpanel::ParseNumber(speedBtn->TextValue());
  speed_.Set(static_cast<float>(fightSpeed) / 100);
}

void TestFightPanel::EndFight() {
  ActorManager& actors = ActorManager::Instance();
  actors.RemovePlayer();
  actors.RemoveAllOtherPlayers();
  actors.OnCharacterKilled.Remove(this, &TestFightPanel::OnCharacterKilledCallback);
  // Lifting the series' speed gives the game's back.
  speed_.Lift();
}

void TestFightPanel::OnCharacterKilledCallback(const DamageEventArgs& e) {
  // Only a bout under way counts: a late death would end the next bout before it began.
  if (fightState != 2 || !e.DamageTarget) return;
  if (e.DamageTarget->CharaStates().HasState(CharacterStateType::Revive)) return;
  switch (WinnerOf(e)) {
    case 1:
      p1Win->inputText = std::to_string(++p1WinCount);
      break;
    case 2:
      p2Win->inputText = std::to_string(++p2WinCount);
      break;
    default:
      return;
  }
  // Moves from 2 to 3, which also shuts out further deaths: if both fighters fall together, the
  // first one reported decides.
  ++fightState;
}

void TestFightPanel::RecordDPS(int /*id*/) {
  BattleManager& battle = BattleManager::Instance();
  if (battle.IsRecordBattleLog()) return battle.StopRecordBattleLog();
  // Cleared when a recording starts, not when it stops, so a finished log stays until the next
  // one.
  battle.BattleLogConstant.Clear();
  battle.StartRecordBattleLog();
  if (const Ref<Player>& player = ActorManager::Instance().player(); player && player->OwnerActor) {
    player->OwnerActor->debugShowDPS = true;
  }
}

}  // namespace tavu
