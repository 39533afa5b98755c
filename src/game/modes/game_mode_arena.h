#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "game/modes/game_mode_base.h"
#include "shell/bus_event.h"

namespace tavu {

class Player;
class StatLevelAsset;
struct DamageEventArgs;

TAVU_ENUM(PVPModeType, None, Solo, Team);

/// What sets the three duels apart.
struct ArenaValues {
  GameModeType modeType;
  /// The name of the object that `Instance` makes when there is none.
  std::string_view objectName;
  BusEvent<> countDownEvent;
  BusEvent<BattleResultType> endEvent;
};

/// A duel against another player's character, which the AI fights on the monster side. It ends when one side is all
/// dead, or at the battle time limit in favour of the larger share of health left. The three modes that use it differ
/// only in their `ArenaValues`.
class GameModeArena : public GameModeBase {
  TAVU_REFLECTED(GameModeArena);

  explicit GameModeArena(const ArenaValues& values);

  bool IsPVP() const override { return true; }
  GameModeType ModeType() const override { return values_.modeType; }
  PVPModeType PVPMode() const { return _pvpMode; }
  void SetPVPMode(PVPModeType mode) { _pvpMode = mode; }
  /// Team 0 holds the local player, team 1 the opponent.
  std::array<std::vector<Handle<Character>>, 2>& Teams() { return _team; }
  Handle<Player> Opponent() const { return opponent_; }

  void GameInit() override;
  void GameOver() override;
  void RegisterEvents() override;
  void UnRegisterEvents() override;
  /// Asks the server for the opponent, and starts the level once it is there.
  void InitPlayer() override;
  void GameModeOver() override;
  void TriggerOnLevelCompleteShowEnd() override;
  void SetEnable(bool flag) override;
  void Release() override;

  void OnGetCharacterDetailSuccess();
  void OnGetCharacterDetailFail();
  /// Shifts the opponent's level by the adjustment of the matched slot that it was chosen from.
  void AdjustOpponentPower(Player& opp);
  void AdjustOpponentPower(Player& opp, int adjPower);
  void Fight();
  /// Decides by death; false while both sides stand, or once the level is complete.
  bool CheckGameOver();

  /// Tries of the opponent request before the duel is given up.
  int opponentRequestTries = 5;

 protected:
  Routine LevelStartJob() override;
  void OnBattleTimeOver() override;
  void OnBattleRefused() override { EndWithoutResult(); }

 private:
  void RequestOpponent();
  /// No opponent could be built, or the server refused the duel: it ends with no result, and no challenge stays marked
  /// as under way.
  void EndWithoutResult();
  void OnCharacterKilledCallback(const DamageEventArgs& e);
  void ForgetTeams();

  ArenaValues values_;
  PVPModeType _pvpMode = PVPModeType::None;
  std::array<std::vector<Handle<Character>>, 2> _team;
  Handle<Player> _player;
  Handle<Player> opponent_;
  int failedRequests_ = 0;
};

/// The levels that `adjPower` buys an opponent of that level: each level up costs the `DeltaPower` of every second row
/// above it, and each level down gives that of every second row below.
int LevelsForPower(const StatLevelAsset& levels, int level, int adjPower);

class GameModePVPArena final : public GameModeArena {
  TAVU_REFLECTED(GameModePVPArena);
  GameModePVPArena();
  static GameModePVPArena& Instance();
};

/// The ranking arena.
class GameModeLadderArena final : public GameModeArena {
  TAVU_REFLECTED(GameModeLadderArena);
  GameModeLadderArena();
  static GameModeLadderArena& Instance();
};

class GameModeGuildWar final : public GameModeArena {
  TAVU_REFLECTED(GameModeGuildWar);
  GameModeGuildWar();
  static GameModeGuildWar& Instance();
};

/// Registers the modes and the hooks of the arena's graph, which act on the arena whatever mode is current.
void RegisterArenaModes();

/// In `TD::obj`: held while an arena challenge runs.
inline constexpr std::string_view kArenaChallengeKey = "ArenaChallengeInfo_InArena";

}  // namespace tavu
