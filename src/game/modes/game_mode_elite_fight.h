#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/modes/game_mode_base.h"
#include "game/modes/maze/maze_types.h"

namespace tavu {

struct pet_info;

/// An elite stage: the player and up to three chosen pets line up against the stage's band of bosses, both sides stand
/// still through a show and the server's answer, and then fight until one side has fallen.
class GameModeEliteFight final : public GameModeBase {
  TAVU_REFLECTED(GameModeEliteFight);

  static constexpr int kPetPlaces = 3;

  /// Empty unless the root has it.
  static Handle<GameModeEliteFight> Instance();

  GameModeType ModeType() const override { return GameModeType::EliteFight; }
  bool CanSpeedUp() const override { return true; }

  void GameOver() override;
  void RegisterEvents() override;
  void UnRegisterEvents() override;
  void InitPlayer() override;
  void SpawnMonsters() override;
  void GameResume() override;
  /// Takes the pets of the request that starts it.
  void StartGame() override;
  void SetEnable(bool flag) override;

  /// The running fight's pets: pet ids, 0 for an empty place.
  const std::array<int, kPetPlaces>& FightPetIds() const { return fightPetIds_; }
  /// The panel's choice, set before it asks for the mode. It rides with the request: only the fight that the request
  /// starts takes it, so that a request refused, or held behind a fight still loading, leaves that fight its own pets.
  std::optional<std::array<int, kPetPlaces>>& QueuedPetIds() { return queuedPetIds_; }
  MazeTeams& Teams() { return team_; }

  // Each returns the new member's slot; none if nothing could be made.
  std::optional<CharacterSlot> SetTeamPet(int teamId, int positionId, const Ref<pet_info>& pet);
  std::optional<CharacterSlot> SetTeamMonster(int teamId, int positionId, int monsterId);
  /// Lines both teams up between the first player spawner and the first monster spawner.
  void SpawnCharacters();
  /// Decides `GameResult` once a side has fallen.
  virtual bool CheckGameOver();

  /// The spacing of the formation.
  float petDistance = 3;
  /// For developers: the first so many owned pets replace the chosen ones; 0 is off.
  int DebugPet = 0;
  /// Draw while the fight runs.
  BattleResultType GameResult = BattleResultType::Draw;

 private:
  void OnBattleBegin() override;
  void OnCharacterDieCallback(const CharacterEventArgs& args);
  Routine ShowJob();

  std::array<int, kPetPlaces> fightPetIds_{};
  std::optional<std::array<int, kPetPlaces>> queuedPetIds_;
  MazeTeams team_;
  /// The line-up stands still, whatever the server has answered.
  bool showing_ = false;
};

}  // namespace tavu
