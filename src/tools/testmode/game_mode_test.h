#pragma once

#include <vector>

#include "game/modes/game_mode_base.h"
#include "shell/time_scale.h"

namespace tavu {

class Monster;
class Player;
struct CharacterEventArgs;
struct batch_battle_config;

/// A red and a blue id, in that order.
struct PairId {
  int Id1 = 0;
  int Id2 = 0;
  bool operator==(const PairId&) const = default;
};

/// A blue id from 1 to 999 is a stage level, and makes a boss fight; any other is a character's, and makes a duel.
constexpr bool IsBossLevel(int blueId) { return blueId >= 1 && blueId <= 999; }

/// The pairs of a row in fight order. An order of 0 takes every id in list order, a positive one that many random
/// picks, repetition allowed; a negative one picks nothing. An empty blue list is the red one.
std::vector<PairId> BuildPairs(const batch_battle_config& row);

/// What follows a fight that has a result: the same pair again, the pair at `pair` (the row's end once none is
/// left), or the next row.
struct AfterFight {
  enum class Step { Retry, NextPair, NextRow };
  Step step;
  int pair;
  bool operator==(const AfterFight&) const = default;
};

/// A duel is fought again while repeats are left, whatever its result, and a boss fight only while lost. After a
/// duel's last repeat, a row that takes every red id in order and has repeats goes on with the next red id; so does
/// such a row after a boss fight lost for good, which ends a row of random red picks.
AfterFight NextAfterFight(const batch_battle_config& row, const std::vector<PairId>& pairs, int pair, bool pvp,
                          bool won, int retries);

/// A combat soak test: fights the pairs of a queue of `batch_battle_config` rows on their own, at each row's speed,
/// and reports every fight to the server, which opens a run for each row. Its graph is `GameModeTest`; its steps
/// answer with the triggers there. A pair that can't be fought, a row without pairs and a run that the server
/// doesn't open are passed over, so that a run always reaches its end, where the player and the speed are as before.
class GameModeTest final : public GameModeBase {
  TAVU_REFLECTED(GameModeTest);

  /// A fight that nobody has won by then is lost, in seconds of game time.
  static constexpr float kFightSeconds = 120;

  /// The root's test mode.
  static GameModeTest& Instance();

  // Toward the framework it is of no type.
  void SetBattleResult(BattleResultType result) override;
  void GameInit() override;
  void GameModeOver() override;
  /// Does nothing: the fight's end is the mode's own.
  void GameOver() override {}
  void UpdateFightBoss() override;
  void InitPlayer() override;
  void BeginBattle(bool isBossBattle) override;
  void SpawnMonsters() override;
  void SetEnable(bool flag) override;

  void TestBegin();
  void InitBattle();
  void FightEnd();
  void ClearTestQueue() { TestIdList.clear(); }

  void OnBatchStartCallback();
  void OnBatchStartFailCallback();
  void OnGetPlayerDetailCallback();
  void OnGetPlayerDetailFailCallback();
  void OnGetPlayer2DetailCallback();
  void OnGetPlayer2DetailFailCallback();
  void OnCharacterDieCallback(const CharacterEventArgs& args);

  int RetryCount() const { return _retryCount; }
  bool IsPvp() const { return _pvp; }
  float BattleSeconds() const { return _battleTime; }
  /// From a fight's beginning to its end.
  bool Fighting() const { return fighting_; }
  int CurrentTestInstanceId() const { return _currentTestInstanceId; }
  const Ref<batch_battle_config>& CurrentBattleConfig() const { return _currentBattleConfig; }

  /// The queue of row ids, filled from outside before the mode starts.
  std::vector<int> TestIdList;
  std::vector<PairId> BattleList;
  std::vector<int> PlayerId1List;
  std::vector<int> PlayerId2List;
  /// The red id of the current pair.
  int PlayerId = 0;

 private:
  void SetRetryCount(int count);
  void CreatePlayer();
  Ref<Player> CreatePlayer(int playerId, bool redTeam);
  /// The pair can't be fought: it is passed over, unreported.
  void SkipPair(std::string_view why);
  /// Moves to the pair at `_currentBattleId`, or to the next row once none is left.
  void ToPairOrNextRow();
  void ToNextRow();
  void RemoveFighters();
  void StopListening();
  bool HasPair() const { return _currentBattleId >= 0 && _currentBattleId < std::ssize(BattleList); }

  Handle<Player> _player;
  Ref<Player> _oldPlayer;
  Handle<Player> _oppPlayer;
  Handle<Monster> _boss;
  int _currentTestId = 0;
  int _currentTestInstanceId = 0;
  int _retryCount = 1;
  int _currentBattleId = 0;
  bool _pvp = false;
  Ref<batch_battle_config> _currentBattleConfig;
  float _battleTime = 0;
  bool listening_ = false;
  bool fighting_ = false;
  /// The row's speed, over the game speed, while the fights run.
  TimeScaleOverride speed_;
};

/// Registers the mode in the `Test` slot, with its graph's hooks, and the components of the self-test scenes.
void RegisterTestMode();

}  // namespace tavu
