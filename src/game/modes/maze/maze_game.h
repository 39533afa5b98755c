#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/modes/maze/maze_types.h"
#include "game/modes/mode_types.h"

namespace tavu {

class MazeRoom;
struct DamageEventArgs;

/// One fight in a maze room: it clears the room, places the two teams that the mode has filled, runs the battle until
/// a side has fallen, reports it and hands back to the room. The goblin room's fight is this one too. Its timed steps
/// are the mode's jobs, so they pause and end with it; each game ends and reports once.
class MazeGame : public Tracked, public std::enable_shared_from_this<MazeGame> {
 public:
  /// A plunder round for room type 2, else a monster fight.
  static Ref<MazeGame> CreateMazeGame(int gameType);
  ~MazeGame() override = default;

  virtual bool IsPVP() const { return false; }
  void InitRoomGame();
  /// Stops all AI and ends the fight. From outside (a give-up, the time) it is decided as it stands.
  void EndGame(bool timeOver);
  /// Ends the fight once a side has fallen.
  void CheckGameState();
  bool CheckGameOver();
  virtual void UnbindEvents();
  bool Ended() const { return ending_; }

  Handle<MazeRoom> Room;
  BattleResultType RoomGameResult = BattleResultType::Unset;

 protected:
  virtual void BindEvents();
  virtual void AddMazeBuff(Character& target);
  virtual void GameOver();
  virtual bool CheckEndFighting() const { return true; }
  MazeTeams& Teams() const;

  /// The end report awaits its answer.
  bool waitForServer = false;

 private:
  Routine InitGameJob();
  Routine EndGameJob();
  void SpawnCharacters();
  void GameStart();
  void OnCharacterKilled(const DamageEventArgs& args);
  void OnServerReply(int /*error*/) { waitForServer = false; }

  bool inited = false;
  bool ending_ = false;
};

/// One round of a plunder raid against another player's defenders. The raid goes on fighting until its third round.
class MazeGameRob final : public MazeGame {
 public:
  static constexpr int kLastRound = 3;

  bool IsPVP() const override { return true; }
  void UnbindEvents() override;

  int RoundId = 0;
  /// That of the `rob_target_info` record.
  int TargetId = 0;

 protected:
  void BindEvents() override;
  /// Also the target's traps.
  void AddMazeBuff(Character& target) override;
  /// Also reports what is left of both sides.
  void GameOver() override;
  bool CheckEndFighting() const override { return RoundId == kLastRound; }
};

/// "(pet id,health share)" for each fighter in slot order; the share has two decimals.
std::string TeamLeftText(const std::vector<CharacterSlot>& team);

}  // namespace tavu
