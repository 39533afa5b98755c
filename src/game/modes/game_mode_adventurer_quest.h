#pragma once

#include "game/modes/game_mode_base.h"

namespace tavu {

struct DamageEventArgs;
struct adventure_quest_config;
struct adventure_quest_info;

/// An adventurer quest: a hunt for the boss of the quest's stage, grown as strong as the campaign's boss some levels
/// behind the player. Killing it wins the quest, whose slot goes with the report.
class GameModeAdventurerQuest final : public GameModeBase {
  TAVU_REFLECTED(GameModeAdventurerQuest);

  static GameModeAdventurerQuest& Instance();

  GameModeType ModeType() const override { return GameModeType::AdventurerQuest; }
  bool CanSpeedUp() const override { return true; }

  /// The quest panel's choice, just before it queues the mode.
  void SetupGame(Ref<adventure_quest_config> config, Ref<adventure_quest_info> info);

  void RegisterEvents() override;
  void UnRegisterEvents() override;
  void InitPlayer() override;
  void FightBoss() override;

  /// The campaign level whose boss the quest's boss matches: the player's progress less the quest's difficulty, and
  /// never below 1.
  int BossLevel() const;
  Handle<Monster> Boss() const { return boss_; }

 private:
  void OnCharacterKilled(const DamageEventArgs& args);
  void SetupBossDifficulty(Monster& boss);

  Ref<adventure_quest_config> questConfig_;
  Ref<adventure_quest_info> questInfo_;
  Handle<Monster> boss_;
};

}  // namespace tavu
