#include "ui/features/battle/hud/float_number.h"

#include <algorithm>
#include <cmath>

#include "data/conditions/data_parser_helper.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/gui/canvas.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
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
/// The animation of a skill's name; it is out of sight once it ends.
constexpr std::string_view kNameClip = "SkillName";
/// Those of a number over the player's side, a critical one and any other.
constexpr std::string_view kOwnNumberClip = "Own";
constexpr std::string_view kCriticalClip = "Critical";
constexpr std::string_view kNumberClip = "Number";
/// Seconds between the moments at which two texts are compared.
constexpr float kFollowStep = 1.0f / 60;
/// Metres; keeps a lifted name from being lifted again by rounding.
constexpr float kClearance = 1e-3f;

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
  showsSkillName_ = false;
  clip_ = nullptr;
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
  spread_ = Random::Cosmetic::Range(-kNumberSpread, kNumberSpread);
  MoveBy(spread_, isSelf ? kOwnNumberRise : 0);
  floatText->SetColor(NumberColor(isSelf, damage));
  ShowText(ToText(damage.DamageValue));
  animator_->SetBool("IsDamage", true);
  animator_->SetBool("IsCritical", damage.IsCritical);
  // As the animator's graph chooses.
  clip_ = animator_->FindClip(isSelf ? kOwnNumberClip : damage.IsCritical ? kCriticalClip : kNumberClip);
  shownAt_ = Time::Now();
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
  ShowText(text.empty() ? std::string(word->fallback) : text);
}

void UIFloatNumber::PerformCastSkill(const Character& caster, const Skill& skill) {
  animator_->Rebind();
  const bool isRune = dynamic_cast<const SkillRune*>(&skill) != nullptr;
  const Ref<SkillAsset> related = isRune ? SkillDatabase::Instance().GetById(skill.RelatedSkillId) : nullptr;
  ShowText(related ? related->Name : skill.Name);
  floatText->SetColor(&caster == PlayerInBattle().Get() ? skillNameColor : skillNameColorEnemy);
  animator_->SetBool("IsSkillName", true);
  Play();
  showsSkillName_ = true;
  clip_ = animator_->FindClip(kNameClip);
  shownAt_ = Time::Now();
}

bool UIFloatNumber::ShowsSkillName() const { return showsSkillName_ && InSight(); }

bool UIFloatNumber::InSight() const {
  return clip_ && Object().ActiveInHierarchy() && Time::Now() - shownAt_ < clip_->length;
}

void UIFloatNumber::StandClearOf(const std::vector<Handle<UIFloatNumber>>& texts) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera || !clip_) return;
  // The texts face the camera.
  const Vec3 right = camera->GetTransform().Right();
  const Vec3 up = camera->GetTransform().Up();
  // A lift clears one text and may meet another one higher up, so every text gets a pass.
  for (std::size_t pass = 0; pass < texts.size(); ++pass) {
    bool lifted = false;
    for (const Handle<UIFloatNumber>& other : texts) {
      if (!other || other.Get() == this || !other->InSight()) continue;
      const Vec3 apart = GetTransform().Position() - other->GetTransform().Position();
      const float beside = std::abs(glm::dot(apart, right));
      // This one is lifted to pass above the other wherever they would meet.
      bool meet = false;
      float lift = 0;
      FollowWith(*other, glm::dot(apart, up), [&](float halfWidth, float line, float gap) {
        if (beside >= halfWidth) return;
        meet = meet || std::abs(gap) < line - kClearance;
        lift = std::max(lift, line - gap);
      });
      if (!meet) continue;
      GetTransform().SetPosition(GetTransform().Position() + up * lift);
      lifted = true;
    }
    if (!lifted) return;
  }
}

void UIFloatNumber::StepAsideFrom(const std::vector<Handle<UIFloatNumber>>& texts) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera || !clip_ || showsSkillName_) return;
  const Vec3 right = camera->GetTransform().Right();
  const Vec3 up = camera->GetTransform().Up();
  // How far a step along the world's x axis, the way numbers spread, goes across the screen. The camera doesn't
  // roll, so such a step leaves the height on the screen alone.
  const float across = glm::dot(Vec3{1, 0, 0}, right);
  if (std::abs(across) < kClearance) return;
  // The spreads at which the number would run into a name, as it rises through the name's line.
  struct Span {
    float from, to;
  };
  // Kept from number to number: most numbers meet a name or two.
  static std::vector<Span> blocked;
  blocked.clear();
  for (const Handle<UIFloatNumber>& other : texts) {
    if (!other || other.Get() == this || !other->ShowsSkillName()) continue;
    const Vec3 apart = GetTransform().Position() - other->GetTransform().Position();
    const float beside = glm::dot(apart, right);
    // Most names are over other fighters, beyond where any spread could bring the number.
    const float widest =
        (Width(Metres()) * LargestSize() + other->Width(other->Metres()) * other->LargestSize()) / 2 + kClearance;
    if (std::abs(beside - across * spread_) >= widest + kNumberSpread * std::abs(across)) continue;
    float reach = 0;
    FollowWith(*other, glm::dot(apart, up), [&](float halfWidth, float line, float gap) {
      if (std::abs(gap) < line - kClearance) reach = std::max(reach, halfWidth + kClearance);
    });
    if (reach <= 0) continue;
    const float a = spread_ + (-reach - beside) / across, b = spread_ + (reach - beside) / across;
    blocked.push_back({std::min(a, b), std::max(a, b)});
  }
  // How far a spread lies inside the spans that it meets.
  const auto inside = [&](float spread) {
    float depth = 0;
    for (const Span& span : blocked) depth += std::max(0.0f, std::min(spread - span.from, span.to - spread));
    return depth;
  };
  if (inside(spread_) == 0) return;
  // The parts of the spread clear of every span, in order. The number is spread again over those, at random as it
  // was at first: numbers put up together under one name would otherwise all step to the same edge of it.
  std::ranges::sort(blocked, {}, &Span::from);
  const auto eachClearPart = [&](auto&& part) {
    float from = -kNumberSpread;
    for (const Span& span : blocked) {
      if (span.from > from) part(from, std::min(span.from, kNumberSpread));
      from = std::max(from, span.to);
      if (from >= kNumberSpread) return;
    }
    part(from, kNumberSpread);
  };
  float clear = 0;
  eachClearPart([&](float from, float to) { clear += to - from; });
  float best = spread_;
  if (clear > 0) {
    float left = Random::Cosmetic::Range(0.0f, clear);
    bool placed = false;
    eachClearPart([&](float from, float to) {
      if (placed) return;
      best = std::min(from + left, to);
      left -= to - from;
      placed = left <= 0;
    });
  } else {
    // A name too wide for the spread leaves none of it clear; the number then takes the spread that lies least deep
    // inside the spans, where the two meet least.
    float bestDepth = inside(spread_);
    float moved = 0;
    for (const Span& span : blocked) {
      for (const float edge : {span.from, span.to}) {
        const float spread = std::clamp(edge, -kNumberSpread, kNumberSpread);
        const float depth = inside(spread);
        const float move = std::abs(spread - spread_);
        if (depth < bestDepth || (depth == bestDepth && move < moved)) {
          best = spread;
          bestDepth = depth;
          moved = move;
        }
      }
    }
  }
  MoveBy(best - spread_, 0);
  spread_ = best;
}

template <class Step>
void UIFloatNumber::FollowWith(const UIFloatNumber& other, float above, Step step) const {
  // Each rises and swells by its own animation: numbers start lower than names and overtake them. This one has
  // just been put up.
  const float age = Time::Now() - other.shownAt_;
  const float together = std::min(clip_->length, other.clip_->length - age);
  // Finding the canvas walks up the hierarchy: once for each text, not for every moment.
  const float metres = Metres(), otherMetres = other.Metres();
  const float width = Width(metres), otherWidth = other.Width(otherMetres);
  const float line = Line(metres), otherLine = other.Line(otherMetres);
  for (float t = 0; t <= together; t += kFollowStep) {
    const float size = Size(t), otherSize = other.Size(age + t);
    step((width * size + otherWidth * otherSize) / 2, (line * size + otherLine * otherSize) / 2,
         above + Rise(t, metres) - other.Rise(age + t, otherMetres));
  }
}

float UIFloatNumber::Width(float metres) const {
  if (!preferredWidth_) preferredWidth_ = floatText->PreferredWidth();
  return *preferredWidth_ * metres;
}

float UIFloatNumber::Line(float metres) const {
  const gui::RectTransform* rect = gui::RectTransform::Of(floatText->Object());
  return rect ? rect->Height() * metres : 0;
}

float UIFloatNumber::Rise(float seconds, float metres) const {
  const auto rise = std::ranges::find(clip_->channels, ClipProperty::AnchoredPosition, &ClipChannel::property);
  return rise == clip_->channels.end() ? 0 : rise->Sample(seconds).y * metres;
}

float UIFloatNumber::Size(float seconds) const {
  const auto scale = std::ranges::find(clip_->channels, ClipProperty::Scale, &ClipChannel::property);
  return scale == clip_->channels.end() ? 1 : scale->Sample(seconds).y;
}

float UIFloatNumber::LargestSize() const {
  const auto scale = std::ranges::find(clip_->channels, ClipProperty::Scale, &ClipChannel::property);
  if (scale == clip_->channels.end() || scale->values.empty()) return 1;
  return std::ranges::max(scale->values, {}, [](const glm::vec4& value) { return value.y; }).y;
}

float UIFloatNumber::Metres() const {
  const Handle<gui::Canvas> canvas = gui::Canvas::RootOf(floatText->Object());
  return canvas ? canvas->GetTransform().WorldScale().y : 0;
}

void UIFloatNumber::ShowText(const std::string& text) {
  floatText->SetText(text);
  preferredWidth_.reset();
}

void UIFloatNumber::MoveBy(float x, float y) { GetTransform().SetPosition(GetTransform().Position() + Vec3{x, y, 0}); }

void UIFloatNumber::Play() {
  animator_->SetTrigger("Perform");
  CancelCalls();
  CallLater(kLifeSeconds, [this] { Recycle(); });
}

void UIFloatNumber::Recycle() {
  CancelCalls();
  showsSkillName_ = false;
  clip_ = nullptr;
  animator_->Rebind();
  ScenePool::ReturnObjectToPool(&Object());
}

}  // namespace tavu
