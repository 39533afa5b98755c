// The battle screen's small self-contained widgets.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/actors/overhead_bars.h"

namespace tavu {

class Animator;
class Combo;
struct ComboEventArgs;
struct GameBattleEventArgs;

namespace gui {
class Button;
class Text;
}  // namespace gui

/// A coin that waits, flies to the upper right corner of the view and returns to its pool.
class UIGold final : public Component {
  TAVU_REFLECTED(UIGold);

  /// Of the main camera's view at that distance: upper left, upper right, lower left, lower right.
  static std::array<Vec3, 4> GetCorners(float distance);
  void DestroySelf();

 private:
  void OnStarted() override;
  void Update() override;

  float time_ = 0;
  float distance_to_camera_ = 0;
};

/// The gold collected in this battle.
class UICurrency final : public Component, public IGoldCounter {
  TAVU_REFLECTED(UICurrency);

  void AddGold(int gold) override;

  Handle<gui::Text> valueText;
  int currentGold = 0;
};

/// The local player's run of hits. Its animator has the integer "ComboCount" and the trigger "Combo".
class UICombo final : public Component {
  TAVU_REFLECTED(UICombo);

  void BindCallback();
  void UnBindCallback();

  Handle<gui::Text> comboText;

 private:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnComboHitCallback(const ComboEventArgs& args);
  void OnComboBreakCallback();

  Handle<Combo> combo_;
};

/// Offers the boss two seconds into each ordinary campaign fight.
class UIBattle final : public Component {
  TAVU_REFLECTED(UIBattle);

  /// Also cancels a pending offer.
  void SetFightBossBtnActive(bool active);
  void OnClickFightBoss();
  bool TriggerGuideCondition() const;

  Handle<gui::Button> fightBossButton;
  Handle<gui::Text> FightBossTxt;

 private:
  void OnStarted() override;
  void OnBattleBeginCallback(const GameBattleEventArgs& args);
};

/// A count-down whose animation starts hidden.
class UICountDown final : public Component {
  TAVU_REFLECTED(UICountDown);

  Handle<gui::Text> countDownText;
  Handle<Animator> animator;

 private:
  void OnStarted() override;
};

}  // namespace tavu
