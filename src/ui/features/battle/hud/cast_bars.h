#pragma once

#include "engine/scene/component.h"
#include "game/actors/overhead_bars.h"

namespace tavu {

class UIProgBar;

namespace gui {
class Image;
class Text;
}  // namespace gui

/// The name of a skill that is being channelled, over a bar that empties.
class UISkillSingBarNew final : public Component, public ISkillSingBar {
  TAVU_REFLECTED(UISkillSingBarNew);

  void SingBegin(const Ref<Skill>& skill) override;
  void OnEnd() override;
  void Recycle() override;

  // One of each for the player's side and for enemies.
  Handle<gui::Text> skillName, eneyskillName;
  Handle<gui::Image> stylePlayer, styleEnemy;
  Handle<UIProgBar> progBar_Player, progBar_Enemy;

 private:
  void FixedUpdate() override;
  void LateUpdate() override;
  void SetStyle(bool playerStyle);
  void SetProgress(float rate);

  Handle<Character> character_;
  float maxTime_ = 0;
  float timego_ = 0;
  bool isStartUpdate_ = false;
  bool playerStyle_ = false;
};

/// Counts down to the next skill of an AI's sequence.
class SequenceSkillBar final : public Component, public ISkillPrepareBar {
  TAVU_REFLECTED(SequenceSkillBar);

  void Init(const Ref<Character>& chara, const Ref<Skill>& skill) override;
  void Recycle() override;

  Handle<gui::Text> skillName;
  Handle<gui::Image> mask;

 private:
  void FixedUpdate() override;
  void LateUpdate() override;
  void ShowTimeLeft(float seconds);
  void KeepOffSideColumns();

  Handle<Character> parentChara_;
  float prepareTime_ = 0;
  /// How far the strip stands aside from over its character, in the bar's own units.
  float aside_ = 0;
};

}  // namespace tavu
