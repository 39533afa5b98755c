#pragma once

#include <string_view>

#include "game/modes/game_mode_base.h"

namespace tavu {

struct DamageEventArgs;
struct world_boss_config;
struct world_boss_info;

/// The world boss, whose health all players share: the player fights it alone from the health that the server reports
/// left, until one of them falls, and then reports the damage dealt ("WorldBossBattleEnd") in place of a battle's end.
/// In `TD::val` while a world boss fight is under way: the panel refuses another until the fight's award arrives or
/// the mode ends, whichever comes first, so a fight that brings no award locks nothing.
inline constexpr std::string_view kWorldBossChallengingKey = "WorlBossChallenging_WorlBoss";

class GameModeWorldBoss final : public GameModeBase {
  TAVU_REFLECTED(GameModeWorldBoss);

  /// The stage of every world-boss fight, and the boss whose row is missing.
  static constexpr int kStageId = 900001;

  /// Empty unless the root has it.
  static Handle<GameModeWorldBoss> Instance();

  GameModeType ModeType() const override { return GameModeType::WorldBoss; }
  bool CanSpeedUp() const override { return false; }

  /// The server's state of the boss, before the mode is queued.
  void SetBossInfo(Ref<world_boss_info> info) { worldBossInfo_ = std::move(info); }

  void GameOver() override;
  void GameModeOver() override;
  void RegisterEvents() override;
  void UnRegisterEvents() override;
  void FightBoss() override;
  void InitPlayer() override;
  void TriggerOnLevelCompleteShowEnd() override;
  void BeginBattle(bool isBossBattle) override;

  float DamageMade() const { return damageMade_; }
  void SetDamageMade(float damage) { damageMade_ = damage; }
  /// What this battle has taken off the boss so far.
  int DamageToBoss() const { return damageToBoss_; }

  /// Chooses the boss's level by the player's campaign stage, not by the player's power.
  bool UseCurrentStageLevelForBoss = false;
  Handle<Monster> Boss;

 private:
  void OnCharacterKilled(const DamageEventArgs& args);
  void SetUpBoss();
  int BossLevel() const;
  /// Tells of the damage and ends the game; only the first call of a battle.
  void ReportDamage();

  float damageMade_ = 0;
  Ref<world_boss_config> worldBossConfig_;
  Ref<world_boss_info> worldBossInfo_;
  float bossHpLeft_ = 0;
  int damageToBoss_ = 0;
  bool reported_ = false;
};

}  // namespace tavu
