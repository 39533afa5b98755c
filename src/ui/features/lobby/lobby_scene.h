#pragma once

#include "engine/core/enum_names.h"
#include "ui/framework/ui_scene.h"

namespace tavu {

/// The bottom bar's tabs.
TAVU_ENUM(UIEnum_MainMenu, None = -1, Major, Bag, Battle, Chara, Pet);

/// The interface's scene after login: the battle view on one tab, the town behind the others.
class UIScene_Lobby final : public IScene, public Tracked {
 public:
  static UIScene_Lobby& Instance();

  /// Called by the bottom bar as it starts.
  void OnEnter() override;
  /// Returns the interface to the login panels.
  void OnExit() override;
  bool IsMainMenuDefaultPanel(UIPanelType panelType) const override;

  bool hasEnter() const { return hasEnter_; }

  /// Switches the battle's cameras, sounds and music.
  static void ToggleBattleCamera(bool isActive);
  /// Offers the guide its skill lesson on the second stage.
  void CheckGuide4EquipSkill() const;
  static bool CheckTheFirstChara();
  /// Offers to skip the guides, and gives true, unless this is the account's first character.
  static bool CheckShowSkipAllGuideDlg();
  static void SetDefaultAutoSkillBtn();

  // Kept by the bottom bar.
  bool bottomUIHasOpen = false;
  UIEnum_MainMenu bottomMenu = UIEnum_MainMenu::Battle;

 private:
  void HandleNotify(bool isAdd);
  void PrepareTips();
  void OnLeaderBoard();

  Handle<SceneObject> uiMainTown_;
  bool hasEnter_ = false;
};

}  // namespace tavu
