#include "ui/features/battle/hud/float_number.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"
#include "game/character/character.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_database.h"
#include "shell/scene_pool.h"
#include "ui/features/battle/battle_support.h"

namespace tavu {
namespace {

constexpr float kLifeSeconds = 2;
constexpr float kNumberSpread = 1.5f;
constexpr float kOwnNumberRise = 1.5f;
constexpr float kWordSpread = 0.5f;
constexpr float kOwnWordRiseMin = 1;
constexpr float kOwnWordRiseMax = 2;

struct Word {
  SkillResultType result;
  std::string_view parameter;
  MessageId message;
  std::string_view fallback;
};

constexpr Word kWords[] = {{SkillResultType::Miss, "IsMiss", MessageId{4896}, "未命中"},
                           {SkillResultType::Dodge, "IsDodge", MessageId{4895}, "躲闪"},
                           {SkillResultType::Parry, "IsParry", MessageId{4897}, "招架"},
                           {SkillResultType::Resist, "IsResist", MessageId{4898}, "抵抗"},
                           {SkillResultType::Immune, "IsImmune", MessageId{4899}, "免疫"}};

}  // namespace

TAVU_REFLECT(UIFloatNumber, Component, physicalColor, physicalCriColor, magicalColor, magicalCriColor, healColor,
             healCriColor, selfDamageColor, specialColorSelf, specialColorOther, skillNameColor, skillNameColorEnemy,
             floatText, textImage);

void UIFloatNumber::OnCreated() {
  animator_ = GetComponentInChildren<Animator>();
  if (!floatText) floatText = GetComponentInChildren<gui::Text>();
}

void UIFloatNumber::Perform(const Character& character, SkillResultType result, const Ref<Damage>& damage) {
  // Rebinding also clears every flag of the previous use.
  animator_->Rebind();
  const bool isSelf = IsPlayerAligned(character);
  animator_->SetBool("IsSelf", isSelf);
  if (result == SkillResultType::Hit) {
    ShowNumber(isSelf, *damage);
  } else {
    ShowWord(isSelf, result);
  }
  Play();
}

void UIFloatNumber::ShowNumber(bool isSelf, const Damage& damage) {
  MoveBy(Random::Cosmetic::Range(-kNumberSpread, kNumberSpread), isSelf ? kOwnNumberRise : 0);
  floatText->SetColor(NumberColor(isSelf, damage));
  floatText->SetText(ToText(damage.DamageValue));
  animator_->SetBool("IsDamage", true);
  animator_->SetBool("IsCritical", damage.IsCritical);
}

Color UIFloatNumber::NumberColor(bool isSelf, const Damage& damage) const {
  if (damage.DamageType == SkillDamageType::Heal) return damage.IsCritical ? healCriColor : healColor;
  if (isSelf) return selfDamageColor;
  if (damage.SourceSkill && damage.SourceSkill->Type() == SkillType::NormalAttck) {
    return damage.IsCritical ? physicalCriColor : physicalColor;
  }
  return damage.IsCritical ? magicalCriColor : magicalColor;
}

void UIFloatNumber::ShowWord(bool isSelf, SkillResultType result) {
  const float x = Random::Cosmetic::Range(-kWordSpread, kWordSpread);
  const float y = Random::Cosmetic::Range(kOwnWordRiseMin, kOwnWordRiseMax);
  if (isSelf) MoveBy(x, y);
  const Color color = isSelf ? specialColorSelf : specialColorOther;
  floatText->SetColor(color);
  if (textImage) textImage->SetColor(color);

  const Word* word = std::ranges::find(kWords, result, &Word::result);
  if (word == std::end(kWords)) return;
  animator_->SetBool(word->parameter, true);
  const std::string text = DataParserHelper::getMessage(word->message);
  floatText->SetText(text.empty() ? std::string(word->fallback) : text);
}

void UIFloatNumber::PerformCastSkill(const Character& caster, const Skill& skill) {
  animator_->Rebind();
  const bool isRune = dynamic_cast<const SkillRune*>(&skill) != nullptr;
  const Ref<SkillAsset> related = isRune ? SkillDatabase::Instance().GetById(skill.RelatedSkillId) : nullptr;
  floatText->SetText(related ? related->Name : skill.Name);
  floatText->SetColor(&caster == PlayerInBattle().Get() ? skillNameColor : skillNameColorEnemy);
  animator_->SetBool("IsSkillName", true);
  Play();
}

void UIFloatNumber::MoveBy(float x, float y) { GetTransform().SetPosition(GetTransform().Position() + Vec3{x, y, 0}); }

void UIFloatNumber::Play() {
  animator_->SetTrigger("Perform");
  CancelCalls();
  CallLater(kLifeSeconds, [this] { Recycle(); });
}

void UIFloatNumber::Recycle() {
  CancelCalls();
  animator_->Rebind();
  ScenePool::ReturnObjectToPool(&Object());
}

}  // namespace tavu
