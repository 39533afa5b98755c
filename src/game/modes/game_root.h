#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/scope_exit.h"
#include "game/character/character_types.h"
#include "game/modes/game_mode_base.h"

namespace tavu {

struct GameModeChangeEventArgs {
  GameModeType LastGameMode = GameModeType::None;
  GameModeType NewGameMode = GameModeType::None;
};

/// Owns one instance of every game mode, and starts the queued one when the current one is over. To change mode, use
/// `GameManager::SetNextGameMode` (mode_switch.h).
class GameRoot final : public Component {
  TAVU_REFLECTED(GameRoot);

  /// Made from the prefab "GameRoot" on first use.
  static GameRoot& Instance();
  static Handle<GameRoot> Existing();

  /// Gives a slot its mode: a prefab with the mode's component and its animator, both switched off.
  static void RegisterMode(GameModeType slot, std::string prefabName);
  using ModeRestore = ScopeExit<std::function<void()>>;
  /// Gives a slot another mode until the returned guard goes, when the slot has the one it had again. The slot's mode
  /// is made anew either way, so that it is never one of the other prefab.
  [[nodiscard]] static ModeRestore ReplaceMode(GameModeType slot, std::string prefabName);
  /// The mode that serves requests of that type; empty if none is registered.
  static Handle<GameModeBase> ModeInSlot(GameModeType slot);
  /// The mode table, by which actors and triggers find a mode. It lacks the time-rush dungeon, the ladder and the guild
  /// war, and gives the single-play mode for a boss challenge.
  static Handle<GameModeBase> GetGameMode(GameModeType type);
  static Handle<GameModeBase> DefaultGameMode();

  // These never make the root. They are empty, or `None`, while there is no such mode.
  static Handle<GameModeBase> CurrentGameMode();
  static Handle<GameModeBase> NextGameMode();
  static GameModeType CurrentModeType();
  static GameModeType NextModeType();

  /// Broadcasts "game_current_game_mode_change" (`Handle<GameModeBase>`) if it is another.
  void SetCurrentGameMode(Handle<GameModeBase> mode);
  void SetNextGameMode(Handle<GameModeBase> mode) { nextGameMode_ = mode; }
  /// A type without a slot leaves the queued mode as it is.
  void SetNextGameMode(GameModeType gameMode);
  /// Queues the mode that plays such a stage, or the default mode for none.
  void SetNextStage(const Ref<Stage>& stage);

  /// Runs the root's graph, which calls `LoadUIScene`.
  void BeginLogic();
  void StopLogic();
  /// Starts the game, with a test player if nobody has logged in.
  void LoadUIScene();
  void StartGame();
  void Release();
  void ClearCallbacks();

  Signal<const GameModeChangeEventArgs&> OnGameModeChange;
  Signal<> OnCurrentGameModeStart;
  Signal<> OnCurrentGameModeEnd;

  CharacterClassType testPlayer = CharacterClassType::Warrior;
  /// 0 keeps the default.
  int testPlayerLevel = 0;
  Handle<Animator> animator;

 private:
  void OnCreated() override;
  void CreateTestPlayer();
  void OnGameModeOverCallback();
  static void DropMode(GameModeType slot);

  std::map<GameModeType, Handle<GameModeBase>> modes_;
  Handle<GameModeBase> currentGameMode_;
  Handle<GameModeBase> nextGameMode_;
};

}  // namespace tavu
