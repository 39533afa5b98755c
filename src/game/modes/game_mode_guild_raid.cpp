#include "game/modes/game_mode_guild_raid.h"

#include "data/temp_data.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/scene/singleton.h"
#include "game/character/monster.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/stage.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {
/// The share of a raid that its waves are worth; the boss is the rest.
constexpr float kWavesShare = 0.6f;

}  // namespace

TAVU_REFLECT(GameModeGuildRaid, GameModeWaves);

GameModeGuildRaid& GameModeGuildRaid::Instance() {
  if (const auto mode = GameRoot::ModeInSlot(GameModeType::GuildRaid).As<GameModeGuildRaid>()) return *mode;
  return Singleton<GameModeGuildRaid>::FindOrCreate("GameModeGuildRaid");
}

void GameModeGuildRaid::InitPlayer() {
  PlacePlayer();
  LevelStart();
  ResetWaves();
  _damageMade = 0;
  defeated_ = false;
}

void GameModeGuildRaid::OnMonsterKilled(Monster& monster) {
  _damageMade += monster.Stats().GetVital(ActorStatType::Health)->StatValue();
}

void GameModeGuildRaid::OnDungeonWon() {
  LevelComplete();
  ReportDamage("1");
}

void GameModeGuildRaid::GameOver() {
  TriggerGameOverEvent();
  NotifyMgr::Broadcast(Events::GameGameLose);
  int places = 0;
  for (const MonsterGroup& group : currentStage->MonsterGroups) places += static_cast<int>(group.MonsterIds.size());
  // A stage without waves has made no progress, rather than a share of nothing.
  const float progress = places > 0 ? static_cast<float>(killedCount) / static_cast<float>(places) * kWavesShare : 0;
  defeated_ = true;
  ReportDamage(FormatNumber(progress, "f2"));
}

void GameModeGuildRaid::ReportDamage(const std::string& progress) {
  TD::obj.Set(kRaidProgressKey, progress);
  EndBattle(static_cast<BattleResultType>(TruncateToInt(_damageMade)), fightBoss_);
}

Routine GameModeGuildRaid::EndBattleFinishJob() {
  // A defeat that did some damage would otherwise be taken for a fight that goes on.
  if (defeated_) SetBattleResult(BattleResultType::Lose);
  return GameModeBase::EndBattleFinishJob();
}

}  // namespace tavu
