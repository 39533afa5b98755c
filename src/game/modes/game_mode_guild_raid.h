#pragma once

#include "game/modes/game_mode_waves.h"

namespace tavu {

/// A guild raid. What is reported is not a win or a loss but the damage dealt, the full health of everything killed,
/// with the raid's progress as text in "GuildRaid_progress": "1" for a won raid, else the share of the wave monsters
/// killed scaled to 0.6.
class GameModeGuildRaid final : public GameModeWaves {
  TAVU_REFLECTED(GameModeGuildRaid);

  static GameModeGuildRaid& Instance();

  GameModeType ModeType() const override { return GameModeType::GuildRaid; }
  float DamageMade() const { return _damageMade; }

  void InitPlayer() override;
  /// Reports the damage with the progress so far.
  void GameOver() override;

 protected:
  void OnMonsterKilled(Monster& monster) override;
  void OnDungeonWon() override;
  Routine EndBattleFinishJob() override;

 private:
  void ReportDamage(const std::string& progress);

  float _damageMade = 0;
  /// The damage on the wire can't tell a defeat from a win.
  bool defeated_ = false;
};

}  // namespace tavu
