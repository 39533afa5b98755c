#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

class Animator;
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

  Handle<Animator> animator_;
};

}  // namespace tavu
