#pragma once

#include <functional>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "ui/framework/ui_scene.h"

namespace tavu {

/// The interface's scenes, by the ids that `UIScene` knows them by.
TAVU_ENUM(GameState, None = -1, Login, Lobby, LobbyToLogin, Intro, Test);

/// Starts, advances and ends the interface. It lies in the start-up scene and lasts for the whole run.
class GameEntry : public Component {
  TAVU_REFLECTED(GameEntry);

  /// Empty where the interface runs without the game.
  static Handle<GameEntry> Instance();

  /// Signs out and returns to the login panels. Only the lobby can be left.
  static void ExitGameState(GameState state);

  /// Switches the interface's input, unless "game_disable_ui" holds it off.
  void SetUIEvtEnable(bool isEnable);
  bool isUIEvtEnable() const { return isUIEvtEnable_; }

  GameState originState = GameState::Login;
  /// The splash shows for `splashUIShowTime` seconds before the loading screen may open.
  bool isShowSplashByUI = false;
  float splashUIShowTime = 3;
  /// From a level's start to the end of its battle.
  bool isLevelHasStart = false;

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnQuit() override;
  void Update() override;

  void HandleNotify(bool isAdd);
  void DisableUIEvts(bool isdisable);
  void MarkLevelStart() { isLevelHasStart = true; }
  void MarkBattleEnd() { isLevelHasStart = false; }

  bool isUIEvtEnable_ = true;
  bool running_ = false;
};

/// The login's part in switching scenes. The login fills these in as it registers, since neither the lobby nor the
/// common parts include it.
struct LoginHooks {
  /// The login's scene, which listens to the login replies from its first use on.
  std::function<IScene&()> scene;
  /// The first login panel.
  std::function<UIPanelType()> firstPanel;
  /// Opens the first login panel, or logs the device's guest in.
  std::function<void()> checkToLogin;

  static LoginHooks& Instance() {
    static LoginHooks hooks;
    return hooks;
  }
};

namespace GameManager {
/// Tears the game down and returns to the login panels.
void Restart();
}  // namespace GameManager

}  // namespace tavu
