#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

struct AnimationClip;
class Animator;
class Camera;
class Character;
class Damage;
class Skill;
enum class SkillResultType;

namespace gui {
class Image;
class Text;
}  // namespace gui

/// A number, a word such as "Miss" or a skill's name that rises from where it is put and returns to its pool.
class UIFloatNumber final : public Component {
  TAVU_REFLECTED(UIFloatNumber);

  /// `damage` is read only for a hit, and only within the call.
  void Perform(const Character& character, SkillResultType result, const Ref<Damage>& damage);
  void PerformCastSkill(const Character& caster, const Skill& skill);
  void Recycle();
  /// Lifts a skill's name that has just been put up over the names and numbers of `texts` still in sight that it
  /// would run into while they rise, so that each stays readable.
  void StandClearOf(const std::vector<Handle<UIFloatNumber>>& texts);
  /// Moves a number that has just been put up sideways, within the spread it was drawn from, off the names and numbers
  /// of `texts` still in sight and the rectangles of `drawn` (the screen's pixels, y up) that it would run into while
  /// it rises: to the nearest place clear of them all. Where the spread has none, it keeps off the names as far as it
  /// can, then covers least of the rest. It never moves up or down.
  void StepAsideFrom(const std::vector<Handle<UIFloatNumber>>& texts, const std::vector<Rect>& drawn = {});
  /// Whether it shows a skill's name that can still be seen.
  bool ShowsSkillName() const;
  /// Whether it shows a skill's name or a number that can still be seen.
  bool InSight() const;
  /// How much longer it can be seen.
  float SecondsLeftInSight() const;

  /// For what the player's side deals with normal attacks, and with anything else.
  Color physicalColor, physicalCriColor, magicalColor, magicalCriColor;
  Color healColor, healCriColor, selfDamageColor;
  /// For words.
  Color specialColorSelf, specialColorOther;
  Color skillNameColor, skillNameColorEnemy;
  Handle<gui::Text> floatText;
  /// Optional; lies behind a word.
  Handle<gui::Image> textImage;

 private:
  void OnCreated() override;
  void ShowNumber(bool isSelf, const Damage& damage);
  void ShowWord(bool isSelf, SkillResultType result);
  Color NumberColor(bool isSelf, const Damage& damage) const;
  void MoveBy(float x, float y);
  void Play();
  void ShowText(const std::string& text);
  // The text, in metres on the plane it is drawn in, at its full size, given its `Metres`; and how its animation raises
  // and scales it.
  float Width(float metres) const;
  float Line(float metres) const;
  float Rise(float seconds, float metres) const;
  float Size(float seconds) const;
  float LargestSize() const;
  /// A canvas unit in metres, at the full size of the label's canvas; `Size` gives what the animation makes of it.
  float Metres() const;
  /// For a text just put up: calls `step(halfWidth, line, gap, size)` at each moment that both are in sight from now
  /// on: half their widths side by side, half their heights one over the other, how far this one stands above the
  /// other, which now is `above`, and how its animation scales this one.
  template <class Step>
  void FollowWith(const UIFloatNumber& other, float above, Step step) const;
  /// Where a number just put up stands on the screen as it rises, in pixels: the middle of its letters, half their
  /// size with a gap beside them, and how far a step of its spread moves them across.
  struct Moment {
    Vec2 at, half;
    float step;
  };
  const std::vector<Moment>& MomentsOnScreen(const Camera& camera) const;
  /// The spreads within its own at which its letters stay on the screen all the while; its own where none do.
  std::pair<float, float> OnTheScreen(const Camera& camera, const std::vector<Moment>& moments) const;
  /// Calls `block(from, to, false)` with the spreads at which it would meet each of the rectangles while it rises.
  template <class Block>
  void BlockOnScreen(const std::vector<Moment>& moments, const std::vector<Rect>& drawn, Block block) const;

  Handle<Animator> animator_;
  bool showsSkillName_ = false;
  /// What the animation plays for a name or a number; none for a word.
  Ref<const AnimationClip> clip_;
  float shownAt_ = 0;
  /// How far a number was put beside where it was asked for.
  float spread_ = 0;
  /// The text's width in the label's units, laid out once for each text shown: laying out allocates, and each new
  /// text asks it of every name still in sight.
  mutable std::optional<float> preferredWidth_;
};

}  // namespace tavu
