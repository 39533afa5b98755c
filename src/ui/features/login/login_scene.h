#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "ui/framework/ui_scene.h"

namespace tavu {

/// Carries the player from the splash to the entry into the game (docs/start-up.md).
class UIScene_Login final : public IScene, public Tracked {
 public:
  /// In `TD::obj`: the `UIPanelType` that leaving character creation returns to.
  static constexpr std::string_view kCreationOriginKey = "UI_ClickFrom_CreateChara";
  /// In `TD::val` while a `LoginMain` is open.
  static constexpr std::string_view kLoginMainOpenKey = "HaveLoginMainPanel";

  /// It listens to the login replies from its first use on.
  static UIScene_Login& Instance();
  /// `Login`, or the account-and-password panel while the build is under review.
  static UIPanelType LoginPanel();

  void OnEnter() override;
  void OnExit() override;
  bool IsMainMenuDefaultPanel(UIPanelType panelType) const override;

  /// Opens the loading screen once the version record has arrived.
  void GetServerData();
  /// Opens the first login panel, or logs the device's guest in.
  void CheckToLogin();
  /// Creates the guest account if the device has none.
  void LoginByAnonymous();
  void ClearLocalAccountData();

  /// Calls back unless the client must be, or the player wants it, updated.
  static void VersionCheck(std::function<void()> callback);
  static void VersionCheck(const std::string& downloadUrl, std::function<void()> callback);

  /// Makes that slot the current one. Gives the character to enter, or -1.
  int SelectChar4EnterGame(int slotIndex);
  void EnterCharacterSelect(int characterId);
  /// Shortly afterwards, removes the login background and enters the game.
  void CleanLoginScene();

  void CreateCharaProf();
  /// Returns from character creation to the panel that it was opened from.
  void CheckToReloadLoginMainOrCharaSelectUI();

  /// From the console: the character to enter in place of the selected one, if above 0.
  int hacked_character_id = 0;

 private:
  UIScene_Login();

  Routine WaitForVersion();
  void CreateAccount(int code);
  void LoginAccount(int code);
  void BindAccount(int code);
  void OnCharactersReceived();
  void OnGamePlatformLogin(int result);
  void EnterGame_LoginCharaSelect(int code);
  void RealStartEnterGame();

  /// The password of the guest account being created.
  std::string localPsw_;
};

}  // namespace tavu
