#include "ui/features/battle/hud/float_number.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/state_hook.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/gui/canvas.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
#include "game/actors/actor.h"
#include "game/character/character.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_database.h"
#include "shell/scene_pool.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/battle/hud/battle_hud_manager.h"

namespace tavu {
namespace {

constexpr float kLifeSeconds = 2;
/// How far a number is put beside its character, either way, in metres; stepping aside keeps within it too.
constexpr float kNumberSpread = 1.5f;
/// How far a number over the player's side is put up; over anyone else it keeps the character's height.
constexpr float kOwnNumberRise = 1.5f;
/// How far a skill's name may stand beside its caster, either way, in metres, to stay between the screen's side
/// columns: about a column's width and half a name's.
constexpr float kNameReach = 3;
/// How far beside its caster, either way, in metres, a skill's name is first looked for a place at each of its heights,
/// before its whole reach: farther, some 150 px, it reads as another fighter's.
constexpr float kNameNear = 1.5f;
/// In the lines of a name's letters: how far under where they start they may stand where no height has room beside
/// what they would meet, about over its caster's head; lower, they would read as another's or hide the caster, so they
/// stand lower, up to as many lines as a number stacks, only where no height within this has a clear place.
constexpr float kNameMostDrop = 1;
/// In the same lines: how much higher a name already up may stand when placed again off what came onto it. Lifted two
/// lines more over a loot box that came onto it, "Pounce" stood some 190 px over its caster, which had leapt on, over
/// no fighter, and read as a stray label; where nothing that near is clear, it stands beside or lower, or fades.
constexpr float kNameMostLift = 1;
/// In the same lines: how far the names and numbers in its way may lift a name just put up over where it would stand.
/// Passing over a number whose letters stand up to a line over its own takes some one and two thirds; lifted about two
/// over a critical "1250" and the numbers beside it, "Pounce" stood some 120 px over the hero, over no fighter. Farther
/// than this it shows where it would alone, over them for a moment, as where a lift takes it onto the interface.
constexpr float kNameMostTextLift = 1.75f;
/// How far a name's caster may move in a frame, in metres, for the name to follow it: a leap at a foe moves it less
/// than a metre; farther, its pooled body was put up elsewhere.
constexpr float kMostFollowed = 2;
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
/// Seconds between the moments at which a number's rise is looked at for a bubble to keep clear of it.
constexpr float kRiseSample = 0.1f;
/// Metres; keeps a lifted name from being lifted again by rounding.
constexpr float kClearance = 1e-3f;
/// In the label's units, about a space: a number right against another number or a word of the interface would read
/// as one with it.
constexpr float kTextGap = 10;
/// In the label's units, twice as far as a name's letters are tall and about a short name's width: how far apart side
/// by side a number keeps from a skill name's letters while they stand level, or else it steps up over them. In the
/// same red, "11 Gore 11" read as one line a space or two apart, and as a line of three words four spaces apart.
constexpr float kNameGap = 80;
/// In the same units: how far apart side by side a name just put up passes over a number level with it, half as far.
/// Lifted over numbers as far off as the numbers keep, names found no room near their casters and stood beside them,
/// "Pounce" some 100 px from its pet on both sides; the numbers that come after a name keep the rest of the gap.
constexpr float kNameLiftGap = kNameGap / 2;
/// In the label's units: lines of letters right over one another still read apart, but only just.
constexpr float kLineGap = 20;
/// In the letters' height at their resting size: how high a number's letters may stand over the object where the
/// spread has no room, and in how many steps. Four lines stood some 170 px over a boss, too far from it to read as
/// its; two left a boss's own bar and count no room above them.
constexpr float kMostLift = 3;
constexpr int kLiftLevels = 12;
/// In the same lines: how far under where they would start its letters may stand where no height above has room, as
/// under a notice's line or a banner that lies across its rise, and in how many steps: four cost a crowded fight's
/// frame a few per cent, eight twice that. Two lines start them at the fighter's feet, where they still read as its.
constexpr float kMostDrop = 2;
constexpr int kDropLevels = 4;
/// How many of its letters' lines a number placed again off a name may move across the screen in one frame: seen
/// farther, as the 200 pixels that one moved over the hero, it flickers away rather than steps aside.
constexpr float kMostJump = 2;
/// How many of the moments followed, each a frame, a number's letters may lie over another's where nothing is clear:
/// longer, a critical one's pop over the one beside it read as one figure, "13101233".
constexpr float kMostFramesOver = 2;
/// How long a number just put up with no place that keeps it off the other numbers so may wait, unseen, for one: as
/// long as a critical one's pop, which takes the most room. The clips end well within the 2 s before it is recycled.
constexpr float kMostWait = 0.15f;
/// Metres of the spread, counted for as long as they are covered: covers that differ by less are the same.
constexpr float kCoverTolerance = 0.01f;
/// The share of a name's width, counted for as long as it is covered, that the interface may hide where no place is
/// clear: more, and the name reads as another word, as "Pounce" half under a box read "ounce".
constexpr float kMostHidden = 0.1f;
/// How far a camera that follows the fight may carry a number across the screen while it rises, in metres, for its
/// letters still to keep clear of what stands still there: the farming fight's camera carried a name 2.4 m in 2 s.
constexpr float kPanReach = 3;
/// How much farther than its spread and both widths a text must stand across the screen for a number not to look at
/// it: texts rise straight up the world, which the screen's perspective bends a little.
constexpr float kFarEnough = 1.25f;

/// How much wider and higher than its letters at their largest a number is looked for on the screen before it is
/// followed through its rise.
constexpr float kRoughlyWider = 1.5f;

/// What a text would run into at a place: what it must not cover, and what it may cover, least first.
enum class Kind { Name, Number, Drawn };
struct Span {
  float from, to;
  Kind kind;
  /// The share of its rise during which it would meet it there: a number partly out from under a bubble still reads.
  float share = 1;
  /// How far side by side the two can overlap at most: the narrower one's width.
  float most = std::numeric_limits<float>::infinity();
  /// Whether a clear place keeps out of it, and whether lying in it counts where none is clear: a text keeps a gap
  /// from another, but where it can't, what counts is how far their letters overlap.
  bool kept = true, covers = true;
};

/// The place nearest `wanted` between `low` and `high` that no span covers.
std::optional<float> NearestClear(std::span<Span> spans, float low, float high, float wanted) {
  std::ranges::sort(spans, {}, &Span::from);
  std::optional<float> best;
  const auto consider = [&](float from, float to) {
    if (to <= from) return;
    const float place = std::clamp(wanted, from, to);
    if (!best || std::abs(place - wanted) < std::abs(*best - wanted)) best = place;
  };
  float from = low;
  for (const Span& span : spans) {
    if (!span.kept) continue;
    if (from >= high) break;
    consider(from, std::min(span.from, high));
    from = std::max(from, span.to);
  }
  consider(from, high);
  return best;
}

/// The stretch between `low` and `high` around a clear place that no span it keeps out of covers.
std::pair<float, float> ClearAround(std::span<const Span> spans, float low, float high, float place) {
  for (const Span& span : spans) {
    if (!span.kept) continue;
    if (span.to <= place) low = std::max(low, span.to);
    if (span.from >= place) high = std::min(high, span.from);
  }
  return {low, high};
}

/// The stretch between `low` and `high` around a place that spans may cover, within which it comes onto no other span
/// and no deeper into those it lies in, each of which it may only leave by its nearer edge.
std::pair<float, float> NoDeeperAround(std::span<const Span> spans, float low, float high, float place) {
  for (const Span& span : spans) {
    if (span.to <= place) {
      low = std::max(low, span.to);
    } else if (span.from >= place) {
      high = std::min(high, span.from);
    } else if (place - span.from < span.to - place) {
      high = std::min(high, place);
    } else {
      low = std::max(low, place);
    }
  }
  return {std::min(low, place), std::max(high, place)};
}

/// How far a place lies inside the spans of a kind: as far as it overlaps each, side by side, for as long.
float Inside(std::span<const Span> spans, float place, Kind kind) {
  float depth = 0;
  for (const Span& span : spans) {
    if (span.kind != kind || !span.covers) continue;
    depth += std::clamp(std::min(place - span.from, span.to - place), 0.0f, span.most) * span.share;
  }
  return depth;
}

/// Where a number would stand over another's letters, a stretch of places for each moment of their rise at which their
/// letters would meet: how many of those a place lies in is how long the two are seen one over the other there.
class Overlaps {
 public:
  void Clear() {
    from_.clear();
    to_.clear();
  }
  void Add(float from, float to) {
    from_.push_back(from);
    to_.push_back(to);
  }
  void Sort() {
    std::ranges::sort(from_);
    std::ranges::sort(to_);
  }
  /// Of the sorted stretches, how many hold the place within them.
  float At(float place) const {
    const auto entered = std::ranges::lower_bound(from_, place) - from_.begin();
    const auto left = std::ranges::upper_bound(to_, place) - to_.begin();
    return static_cast<float>(entered - left);
  }
  std::span<const float> Edges(bool from) const { return from ? from_ : to_; }

 private:
  std::vector<float> from_, to_;
};

/// Where no place is clear: the one between `low` and `high` that lies least deep among names, then for the fewest of
/// the `overlaps` moments, then least deep among numbers, then among the rest, and then moves least from `wanted`;
/// with those five. It lies at an edge of what is in its way, where the least of the depths lies.
std::pair<std::tuple<float, float, float, float, float>, float> LeastCovered(std::span<const Span> spans, float low,
                                                                             float high, float wanted,
                                                                             const Overlaps* overlaps = nullptr) {
  std::optional<std::tuple<float, float, float, float, float>> least;
  float best = wanted;
  const auto edge = [&](float place) {
    place = std::clamp(place, low, high);
    const std::tuple here{Inside(spans, place, Kind::Name), overlaps ? overlaps->At(place) : 0.0f,
                          Inside(spans, place, Kind::Number), Inside(spans, place, Kind::Drawn),
                          std::abs(place - wanted)};
    if (!least || here < *least) {
      least = here;
      best = place;
    }
  };
  edge(wanted);
  edge(low);
  edge(high);
  for (const Span& span : spans) {
    edge(span.from);
    edge(span.to);
    if (std::isfinite(span.most)) {
      edge(span.from + span.most);
      edge(span.to - span.most);
    }
  }
  // The fewest moments lie just outside a moment's stretch.
  if (overlaps) {
    for (const bool from : {true, false}) {
      for (const float place : overlaps->Edges(from)) edge(place);
    }
  }
  return {*least, best};
}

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
  nameBold_ = floatText->Bold();
  nameItalic_ = floatText->Italic();
  if (const Handle<gui::Canvas> canvas = gui::Canvas::RootOf(floatText->Object())) {
    home_ = canvas->GetTransform().LocalPosition();
  }
}

void UIFloatNumber::Perform(const Character& character, SkillResultType result, const Ref<Damage>& damage) {
  // Rebinding also clears every flag of the previous use.
  animator_->Rebind();
  StopWaiting();
  waitingSince_.reset();
  showsSkillName_ = false;
  casterId_ = 0;
  caster_ = nullptr;
  isWord_ = false;
  placedClear_ = false;
  clip_ = nullptr;
  spread_ = 0;
  keptAcross_.reset();
  keptRise_.reset();
  glide_ = Vec2(0);
  Offset(0, 0);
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
  Plain();
  ShowText(ToText(damage.DamageValue));
  animator_->SetBool("IsDamage", true);
  animator_->SetBool("IsCritical", damage.IsCritical);
  // As the animator's graph chooses.
  clip_ = animator_->FindClip(isSelf ? kOwnNumberClip : damage.IsCritical ? kCriticalClip : kNumberClip);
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
  Plain();

  const Word* word = std::ranges::find(kWords, result, &Word::result);
  if (word == std::end(kWords)) return;
  animator_->SetBool(word->parameter, true);
  const std::string text = DataParserHelper::getMessage(word->message);
  ShowText(text.empty() ? std::string(word->fallback) : text);
  // It rises as a number does, as the animator's graph chooses, and keeps clear of the texts as a number does: "Dodge"
  // put up over a number still rising stood on it. Its object stays where it was put, so its letters step aside.
  isWord_ = true;
  clip_ = animator_->FindClip(isSelf ? kOwnNumberClip : kNumberClip);
}

void UIFloatNumber::PerformCastSkill(const Character& caster, const Skill& skill) {
  animator_->Rebind();
  isWord_ = false;
  spread_ = 0;
  keptAcross_.reset();
  keptRise_.reset();
  mostLift_.reset();
  placedAt_.reset();
  onHeroBars_ = false;
  glide_ = Vec2(0);
  Offset(0, 0);
  const bool isRune = dynamic_cast<const SkillRune*>(&skill) != nullptr;
  const Ref<SkillAsset> related = isRune ? SkillDatabase::Instance().GetById(skill.RelatedSkillId) : nullptr;
  ShowText(related ? related->Name : skill.Name);
  floatText->SetBold(nameBold_);
  floatText->SetItalic(nameItalic_);
  floatText->SetColor(&caster == PlayerInBattle().Get() ? skillNameColor : skillNameColorEnemy);
  animator_->SetBool("IsSkillName", true);
  Play();
  showsSkillName_ = true;
  casterId_ = caster.OwnerActor ? caster.OwnerActor->Object().Id() : 0;
  caster_ = caster.OwnerActor;
  if (caster_) casterAt_ = caster_->GetTransform().Position();
  clip_ = animator_->FindClip(kNameClip);
}

void UIFloatNumber::FollowCaster() {
  if (!showsSkillName_ || !caster_) return;
  const Vec3 at = caster_->GetTransform().Position();
  const Vec3 moved = at - casterAt_;
  // Gone from the fight, or put up elsewhere, it leaves its name where it is.
  if (!caster_->Object().ActiveInHierarchy() || glm::length(moved) > kMostFollowed) {
    caster_ = nullptr;
    return;
  }
  // Standing, it stays where it was put.
  if (glm::length(moved) < kClearance) return;
  casterAt_ = at;
  GetTransform().SetPosition(GetTransform().Position() + moved);
}

bool UIFloatNumber::LeftByCaster() const {
  const Handle<Camera> camera = Camera::Main();
  if (!camera || !showsSkillName_ || !caster_ || !placedAt_ || !InSight()) return false;
  const std::optional<Letters> letters = LettersOnScreen(*camera);
  const Vec3 now = camera->WorldToScreenPoint(caster_->GetTransform().Position());
  const Vec3 then = camera->WorldToScreenPoint(*placedAt_);
  if (!letters || now.z <= 0 || then.z <= 0) return false;
  return glm::distance(Vec2(now), Vec2(then)) > 2 * letters->half.x;
}

const std::vector<Rect>& UIFloatNumber::PlaceFromCaster() {
  KeepNear();
  keptAcross_.reset();
  Offset(0, lift_);
  return placedStill_;
}

void UIFloatNumber::KeepNear() {
  if (showsSkillName_ && !mostLift_) mostLift_ = std::max(lift_, 0.0f) + kNameMostLift * Line(Metres());
}

bool UIFloatNumber::ShowsSkillName() const { return showsSkillName_ && InSight(); }

bool UIFloatNumber::InSight() const {
  // Its letters show until its clip has played, which starts on the frame it is put up.
  return clip_ && Object().ActiveInHierarchy() && Played() < clip_->length;
}

float UIFloatNumber::SecondsLeftInSight() const { return InSight() ? clip_->length - Played() : 0; }

float UIFloatNumber::Played() const {
  // As the graph has played the clip's state, which a frame's step may or may not have begun: timed from the asking, a
  // number placed again as it rises was taken to stand higher than it is drawn, and came to rest on what it stepped
  // over.
  if (!clip_ || animator_->CurrentClip() != clip_) return 0;
  const StateInfo played = animator_->CurrentState();
  return played.normalized_time * played.length;
}

void UIFloatNumber::StandClearOf(const std::vector<Handle<UIFloatNumber>>& texts) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera || !clip_) return;
  // A lift clears one text and may meet another one higher up, so every text gets a pass.
  for (std::size_t pass = 0; pass < texts.size(); ++pass) {
    bool lifted = false;
    for (const Handle<UIFloatNumber>& other : texts) {
      if (!other || other.Get() == this || !other->InSight()) continue;
      // This one is lifted to pass above the other wherever they would meet, as the screen shows them: a text over a
      // fighter at another depth stands nearer or farther, and smaller or larger, there than in the world.
      bool meet = false;
      float lift = 0;
      // Level with a number and a space or two beside it, "Gore" between two red "11"s read as one line.
      const float gap = other->showsSkillName_ ? 0 : kNameLiftGap / kTextGap;
      FollowOnScreen(*camera, *other,
                     [&](float beside, float halfWidth, float above, float line, float metre, float space) {
                       if (beside >= halfWidth + gap * space) return;
                       meet = meet || std::abs(above) < line - kClearance;
                       lift = std::max(lift, (line - above) / metre);
                     });
      if (!meet) continue;
      Offset(aside_, lift_ + lift);
      lifted = true;
    }
    if (!lifted) return;
  }
}

void UIFloatNumber::KeepInView(const std::vector<Rect>& drawn, const std::vector<Handle<UIFloatNumber>>& texts,
                               std::size_t moving) {
  keptRise_.reset();
  pushedDown_ = pushedUp_ = 0;
  if (caster_) placedAt_ = caster_->GetTransform().Position();
  placedStill_.assign(drawn.begin() + static_cast<std::ptrdiff_t>(std::min(moving, drawn.size())), drawn.end());
  StandInView(drawn, texts, std::min(moving, drawn.size()));
  const Handle<Camera> camera = Camera::Main();
  if (!camera || !clip_ || !showsSkillName_) return;
  const std::size_t papers = std::min(moving, drawn.size());
  KeepRise(*camera, std::span<const Rect>(drawn).first(papers), std::span<const Rect>(drawn).subspan(papers), texts);
}

void UIFloatNumber::RoomBeside(const Camera& camera, const UIFloatNumber& other, float& below, float& above) const {
  if (&other == this || !other.InSight()) return;
  FollowOnScreen(camera, other, [&](float beside, float halfWidth, float over, float line, float metre, float) {
    if (beside >= halfWidth) return;
    if (over >= line) below = std::min(below, (over - line) / metre);
    if (over <= -line) above = std::min(above, (-line - over) / metre);
  });
}

float UIFloatNumber::StandShortOfNames(const Camera& camera, float wanted, float pixels) {
  // "Shield Charge", put up under a level's box with "Spores" lifted over it just after, had no room left to stand
  // higher as the camera carried the two down onto the box, and faded at once. A name in the way that stands lower or
  // higher itself is asked to stand so much farther, and this one follows it in the frames after.
  float lowest = -std::numeric_limits<float>::infinity(), highest = -lowest;
  for (const Handle<UIFloatNumber>& other : BattleHUDManager::Instance().ShownTexts()) {
    if (!other || other.Get() == this || !other->ShowsSkillName()) continue;
    float below = std::numeric_limits<float>::infinity(), above = below;
    RoomBeside(camera, *other, below, above);
    lowest = std::max(lowest, lift_ - below);
    highest = std::min(highest, lift_ + above);
    if (!other->keptRise_) continue;
    if (wanted < lift_ - below) other->pushedDown_ = std::max(other->pushedDown_, (lift_ - below - wanted) * pixels);
    if (wanted > lift_ + above) other->pushedUp_ = std::max(other->pushedUp_, (wanted - lift_ - above) * pixels);
  }
  return lowest > highest ? lift_ : std::clamp(wanted, lowest, highest);
}

void UIFloatNumber::KeepRise(const Camera& camera, std::span<const Rect> moving, std::span<const Rect> still,
                             const std::vector<Handle<UIFloatNumber>>& texts) {
  // Standing lower or higher, it would come onto the numbers and the bubbles that the camera carries with it: in
  // metres. The names stand lower or higher too, so it is looked at against those as they stand then.
  float below = std::numeric_limits<float>::infinity(), above = below;
  for (const Handle<UIFloatNumber>& other : texts) {
    if (other && !other->showsSkillName_) RoomBeside(camera, *other, below, above);
  }
  const std::vector<Moment>& moments = MomentsOnScreen(camera, 1);
  if (moments.empty()) return;
  const Rect screen = camera.PixelRect();
  // The letters' middle keeps within the stretch it was put in, as its first moment stands; the screen's perspective
  // moves the later ones a little from that.
  const float first = moments.front().at.x;
  const auto [left, right] = keptAcross_.value_or(std::pair{first, first});
  float down = std::numeric_limits<float>::infinity(), up = down;
  for (const Moment& moment : moments) {
    const float top = moment.at.y + moment.half.y, bottom = moment.at.y - moment.half.y;
    up = std::min(up, std::max(0.0f, screen.max.y - top));
    down = std::min(down, std::max(0.0f, bottom - screen.min.y));
    const float from = left + moment.at.x - first - moment.half.x, to = right + moment.at.x - first + moment.half.x;
    for (const Rect& rect : moving) {
      if (rect.max.x <= from || rect.min.x >= to) continue;
      if (rect.min.y >= top) above = std::min(above, (rect.min.y - top) / moment.metre);
      if (rect.max.y <= bottom) below = std::min(below, (bottom - rect.max.y) / moment.metre);
    }
    for (const Rect& rect : still) {
      if (rect.max.x <= from || rect.min.x >= to) continue;
      // What already lies across its rise, where nothing was clear, it can't keep off.
      if (rect.min.y >= top) {
        up = std::min(up, rect.min.y - top);
      } else if (rect.max.y <= bottom) {
        down = std::min(down, bottom - rect.max.y);
      }
    }
  }
  keptRise_ =
      Carried{down, up, camera.WorldToScreenPoint(GetTransform().Position()).y, lift_, lift_ - below, lift_ + above};
}

void UIFloatNumber::StandInView(const std::vector<Rect>& drawn, const std::vector<Handle<UIFloatNumber>>& texts,
                                std::size_t moving) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera || !clip_ || !showsSkillName_) return;
  if (std::exchange(cut_, false)) floatText->SetColor(floatText->GetColor().WithAlpha(1));
  // Judged from over its caster: placed again, it may come back down.
  Offset(aside_, 0);
  // The letters move along the screen itself.
  const std::vector<Moment>& moments = MomentsOnScreen(*camera, 1);
  const auto [low, high] = OnTheScreen(*camera, moments, aside_, kNameReach);
  // Its own height first, then a little higher or lower, nearest first, where its reach has no room beside what it
  // would meet, as under a banner or a strip wider than that; not past the screen's top or foot.
  const float line = Line(Metres());
  const Rect screen = camera->PixelRect();
  const auto onScreen = [&](float lift) {
    return std::ranges::none_of(moments, [&](const Moment& moment) {
      const float y = moment.at.y + lift * moment.metre;
      return y + moment.half.y > screen.max.y || y - moment.half.y < screen.min.y;
    });
  };
  static std::vector<float> heights;
  heights.clear();
  heights.push_back(0);
  const float most = mostLift_.value_or(std::numeric_limits<float>::infinity()) + kClearance;
  const float textLift = kNameMostTextLift * line + kClearance;
  bool liftedPast = false;
  for (int level = 1; level <= kLiftLevels; ++level) {
    const float up = kMostLift * line * level / kLiftLevels;
    if (up <= most && onScreen(up)) heights.push_back(up);
    // The drop's steps are as fine as the lift's.
    const float down = -up;
    if (-down <= kNameMostDrop * line + kClearance && onScreen(down)) heights.push_back(down);
  }
  static std::vector<Span> blocked;
  struct Least {
    float covered, place, lift;
  };
  std::optional<Least> least, leastNear;
  // Near its caster at any of its heights first: beside a bubble across the fight's middle, "Gore" went to the first
  // clear place at its own height, some 200 px aside by the side column, where a line higher stood clear over its boar.
  const float nearest = std::max(low, -kNameNear), farthest = std::min(high, kNameNear);
  // The first clear place, should each one's lift over the texts take it onto what it keeps off.
  struct Clear {
    float place, lift;
    std::optional<std::pair<float, float>> across;
  };
  std::optional<Clear> first;
  // Placing moves the letters, and the moments with them.
  const float start = aside_;
  // What moves with the fight, as the fighters' bars and the bubbles do, is carried with the letters: the stretch they
  // keep within as the camera carries them is the one that what stands still leaves clear. Bounded by the bars beside
  // them too, it was a few pixels wide, and "Pounce" was held there some 200 px from the boar that had leapt on.
  const std::span<const Rect> still = std::span<const Rect>(drawn).subspan(moving);
  static std::vector<Span> stillBlocked;
  const auto stillAround = [&](float lift, float place, bool covered) {
    stillBlocked.clear();
    BlockOnScreen(moments, still, start, lift, kNameReach,
                  [&](float from, float to, float share) { stillBlocked.push_back({from, to, Kind::Drawn, share}); });
    return covered ? NoDeeperAround(stillBlocked, low, high, place) : ClearAround(stillBlocked, low, high, place);
  };
  // Whether it has been placed at a clear place of that height; where `weigh`, it keeps that height's least covered
  // place.
  const auto placeAt = [&](float lift, bool weigh, float clearFrom, float clearTo) {
    blocked.clear();
    BlockOnScreen(moments, drawn, start, lift, kNameReach,
                  [&](float from, float to, float share) { blocked.push_back({from, to, Kind::Drawn, share}); });
    if (const std::optional<float> clear = NearestClear(blocked, clearFrom, clearTo, start)) {
      const auto [from, to] = stillAround(lift, *clear, false);
      const std::optional<std::pair<float, float>> across = Across(moments, start, from, to);
      if (!first) first = Clear{*clear, lift, across};
      if (texts.empty()) return false;
      Offset(*clear, lift);
      StandClearOf(texts);
      keptAcross_ = across;
      const auto taken = [&] {
        // Once the texts in the way would lift it farther than that, a greater height would lift it so in all but
        // name.
        const bool near = lift_ <= textLift;
        if (lift_ <= most && (near || !liftedPast) && (lift_ == lift || (near && !RunsInto(drawn)))) return true;
        liftedPast = liftedPast || (lift_ != lift && !near);
        return false;
      };
      if (taken()) return true;
      // Its caster's own earlier name goes where its caster goes: lifted over it onto what it keeps off, or too far, a
      // leaping pet's new "Pounce" stood some 125 px beside and above it, as another fighter's. That name gives way.
      if (lift_ != lift && GiveWayOwnNames(texts, *clear, lift)) {
        StandClearOf(texts);
        if (taken()) return true;
      }
      // Judged again from over its caster: the moments are those of where it stands.
      Offset(start, 0);
      MomentsOnScreen(*camera, 1);
    }
    // Where it is covered anyway, it keeps on the screen, at the height and place covered least, the nearest of those.
    if (!weigh) return false;
    const auto weighWithin = [&](std::optional<Least>& kept, float from, float to) {
      const auto [cover, place] = LeastCovered(blocked, from, to, start);
      const float covered = std::get<3>(cover);
      if (!kept || covered < kept->covered - kCoverTolerance) kept = Least{covered, place, lift};
    };
    weighWithin(least, low, high);
    if (nearest <= farthest) weighWithin(leastNear, nearest, farthest);
    return false;
  };
  for (std::size_t i = 0; i < heights.size() && nearest <= farthest && !first; ++i) {
    if (placeAt(heights[i], false, nearest, farthest)) return;
  }
  for (const float lift : heights) {
    if (placeAt(lift, true, low, high)) return;
    if (first && texts.empty()) break;
  }
  // Under a box over the fight's middle, a name with no clear place over its caster was put at the box's edge and
  // carried under it at once, never seen. Lower still, under the box, it can be read though it stands under its caster:
  // it is placed so only where no height nearer has room.
  if (!first) {
    const std::size_t usual = heights.size();
    for (int level = 1; level <= kLiftLevels; ++level) {
      const float down = -kMostLift * line * level / kLiftLevels;
      if (-down > kNameMostDrop * line + kClearance && onScreen(down)) heights.push_back(down);
    }
    for (std::size_t deeper = usual; deeper < heights.size() && !first; ++deeper) {
      if (placeAt(heights[deeper], false, low, high)) return;
    }
  }
  // Clear of what it keeps off, though it may pass over a text: that lasts a moment, and under the interface it would
  // be hidden for its whole rise.
  if (first) {
    keptAcross_ = first->across;
    Offset(first->place, first->lift);
    StandBesideNames(drawn, texts, heights, low, high, start, moving);
    return;
  }
  // Where no place is clear, the least covered near its caster, hidden if that covers too much: at the least covered
  // place of its whole reach, "Gore" stood 190 px from its boar, a space from the side column's Quick, and read
  // "QuickGore".
  if (leastNear) least = leastNear;
  // Put at the edge of a level's box of values, "Pounce" was carried by the camera onto "Rising Stars" beside it: it
  // keeps within the stretch where it meets nothing more, as a name placed clear does.
  const auto [from, to] = stillAround(least->lift, least->place, true);
  keptAcross_ = Across(moments, start, from, to);
  Offset(least->place, least->lift);
  StandClearOf(texts);
  if (lift_ > most || (lift_ != least->lift && lift_ > textLift)) Offset(least->place, least->lift);
  // Cut by the interface, it would misread: it isn't shown.
  cut_ = least->covered > kMostHidden * Width(Metres());
  if (cut_) floatText->SetColor(floatText->GetColor().WithAlpha(0));
}

bool UIFloatNumber::GiveWayOwnNames(const std::vector<Handle<UIFloatNumber>>& texts, float aside, float lift) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera || casterId_ == 0) return false;
  Offset(aside, lift);
  bool gone = false;
  for (const Handle<UIFloatNumber>& other : texts) {
    if (!other || other.Get() == this || !other->ShowsSkillName() || other->casterId_ != casterId_ ||
        other->Played() <= Played()) {
      continue;
    }
    bool meet = false;
    FollowOnScreen(*camera, *other, [&](float beside, float halfWidth, float above, float line, float, float) {
      meet = meet || (beside < halfWidth && std::abs(above) < line - kClearance);
    });
    if (!meet) continue;
    other->Recycle();
    gone = true;
  }
  return gone;
}

void UIFloatNumber::StandBesideNames(const std::vector<Rect>& drawn, const std::vector<Handle<UIFloatNumber>>& texts,
                                     std::span<const float> heights, float low, float high, float start,
                                     std::size_t moving) {
  const Handle<Camera> camera = Camera::Main();
  static std::vector<Rect> names;
  names.clear();
  for (const Handle<UIFloatNumber>& other : texts) {
    if (!other || other.Get() == this || !other->ShowsSkillName()) continue;
    const std::vector<Moment>& moments = other->MomentsOnScreen(*camera, 1);
    if (moments.empty()) continue;
    Rect swept{Vec2(1e9f), Vec2(-1e9f)};
    for (const Moment& moment : moments) {
      swept = {glm::min(swept.min, moment.at - moment.half), glm::max(swept.max, moment.at + moment.half)};
    }
    names.push_back(swept);
  }
  // Two casters side by side that cast at once put their names up together: the one put up last would stand on the
  // other for their whole rise. Beside the names where its reach has room, still off what it keeps off.
  if (names.empty() || !RunsInto(names)) return;
  const std::pair<float, float> kept{aside_, lift_};
  const std::optional<std::pair<float, float>> across = keptAcross_;
  const std::size_t named = names.size();
  names.insert(names.end(), drawn.begin(), drawn.end());
  Offset(start, 0);
  const std::vector<Moment>& moments = MomentsOnScreen(*camera, 1);
  static std::vector<Span> blocked, stillBlocked;
  // As where it is put first: the names and what moves with the fight are carried with it.
  const std::span<const Rect> still = std::span<const Rect>(names).subspan(named + std::min(moving, drawn.size()));
  const auto stillAround = [&](float lift, float place, bool covered) {
    stillBlocked.clear();
    BlockOnScreen(moments, still, start, lift, kNameReach,
                  [&](float from, float to, float share) { stillBlocked.push_back({from, to, Kind::Drawn, share}); });
    return covered ? NoDeeperAround(stillBlocked, low, high, place) : ClearAround(stillBlocked, low, high, place);
  };
  for (const float lift : heights) {
    blocked.clear();
    BlockOnScreen(moments, names, start, lift, kNameReach,
                  [&](float from, float to, float share) { blocked.push_back({from, to, Kind::Drawn, share}); });
    if (const std::optional<float> clear = NearestClear(blocked, low, high, start)) {
      const auto [from, to] = stillAround(lift, *clear, false);
      keptAcross_ = Across(moments, start, from, to);
      Offset(*clear, lift);
      return;
    }
  }
  // Nowhere beside them off the rest too, as where a window dims the whole fight: still off the names, where the rest
  // covers it least, the nearest height first. Letters over letters can't be read at all.
  struct Least {
    float covered, place, lift;
  };
  std::optional<Least> least;
  const std::span<const Rect> others = std::span<const Rect>(names).first(named);
  const std::span<const Rect> rest = std::span<const Rect>(names).subspan(named);
  for (const float lift : heights) {
    blocked.clear();
    BlockOnScreen(moments, others, start, lift, kNameReach,
                  [&](float from, float to, float share) { blocked.push_back({from, to, Kind::Name, share}); });
    BlockOnScreen(moments, rest, start, lift, kNameReach, [&](float from, float to, float share) {
      blocked.push_back({from, to, Kind::Drawn, share, std::numeric_limits<float>::infinity(), false});
    });
    const auto [cover, place] = LeastCovered(blocked, low, high, start);
    if (std::get<0>(cover) > 0) continue;
    if (!least || std::get<3>(cover) < least->covered - kCoverTolerance) least = Least{std::get<3>(cover), place, lift};
  }
  if (least) {
    const auto [from, to] = stillAround(least->lift, least->place, true);
    keptAcross_ = Across(moments, start, from, to);
    Offset(least->place, least->lift);
    return;
  }
  keptAcross_ = across;
  Offset(kept.first, kept.second);
}

std::optional<std::pair<float, float>> UIFloatNumber::Across(const std::vector<Moment>& moments, float at, float from,
                                                             float to) {
  if (moments.empty()) return std::nullopt;
  const Moment& first = moments.front();
  const float a = first.at.x + (from - at) * first.step, b = first.at.x + (to - at) * first.step;
  return std::pair{std::min(a, b), std::max(a, b)};
}

void UIFloatNumber::KeepAcross(const Camera& camera, const std::vector<Moment>& moments, std::span<const Rect> still,
                               float lift, float place) {
  const auto [low, high] = OnTheScreen(camera, moments, spread_, kNumberSpread + kPanReach);
  static std::vector<Span> blocked;
  blocked.clear();
  BlockOnScreen(moments, still, spread_, lift, kNumberSpread + kPanReach,
                [&](float from, float to, float share) { blocked.push_back({from, to, Kind::Drawn, share}); });
  const auto [from, to] = ClearAround(blocked, low, high, place);
  keptAcross_ = Across(moments, spread_, from, to);
}

void UIFloatNumber::LateUpdate() {
  if (!InSight()) return;
  // Left where "Pounce" was cast as its caster leapt at a foe, the name stood some 200 px over the fight, over no
  // fighter: it goes where its caster goes, and its letters keep off what they kept off as the camera's carrying does.
  FollowCaster();
  BattleHUDManager::Instance().KeepNumbersClear();
  if (glide_ != Vec2(0)) Glide();
  if (!keptAcross_ && !keptRise_) return;
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return;
  const Vec3 right = camera->GetTransform().Right();
  const Vec3 up = camera->GetTransform().Up();
  const float metres = Metres();
  const Vec3 centre = Placed(right, up) + up * Rise(Played(), metres);
  const Vec3 at = camera->WorldToScreenPoint(centre);
  const float pixels = glm::length(Vec2(camera->WorldToScreenPoint(centre + right)) - Vec2(at));
  if (at.z <= 0 || pixels < kClearance) return;
  float aside = aside_, lift = lift_;
  // How far its letters stand past the stretch they keep within, where their reach holds them short of it.
  float pastAcross = 0;
  if (keptAcross_) {
    // A name within its reach of its caster, a number within its spread of its fighter, and a word of its object.
    const auto [least, most] = showsSkillName_ ? std::pair{-kNameReach, kNameReach}
                               : isWord_       ? std::pair{-kNumberSpread, kNumberSpread}
                                               : std::pair{-kNumberSpread - spread_, kNumberSpread - spread_};
    const float kept = std::clamp(at.x, keptAcross_->first, keptAcross_->second);
    if (kept != at.x) aside = std::clamp(aside_ + (kept - at.x) / pixels, least, most);
    pastAcross = std::abs(kept - (at.x + (aside - aside_) * pixels));
    // Carried by its pet off the screen's side, "Pounce" read "Pounc" there as it faded: a name's letters stand whole
    // within the screen, past their reach if they must, and fade as far as they stand from where they were kept.
    if (showsSkillName_) {
      const Rect screen = camera->PixelRect();
      const float half = std::min(Width(metres) * Size(Played()) * pixels / 2, screen.Width() / 2);
      const float x = at.x + (aside - aside_) * pixels;
      const float held = std::clamp(x, screen.min.x + half, screen.max.x - half);
      if (held != x) {
        aside += (held - x) / pixels;
        pastAcross = std::max(pastAcross, std::abs(kept - held));
      }
    }
  }
  if (keptRise_) {
    // Carried up the screen onto the stage's card, "Shield Charge" rose under it as the camera followed the charge:
    // its letters stand lower, or higher, by as much as the camera carried them past what was clear, within the
    // lines a number may stack and short of the numbers and bubbles carried with them and of the names as they stand
    // now.
    const float carried = camera->WorldToScreenPoint(GetTransform().Position()).y - keptRise_->objectAt +
                          (lift_ - keptRise_->lift) * pixels;
    const float past = carried > keptRise_->up ? carried - keptRise_->up : std::min(0.0f, carried + keptRise_->down);
    // What a name beside it asked, so that the two stand lower or higher together.
    const float pushed = std::exchange(pushedUp_, 0.0f) - std::exchange(pushedDown_, 0.0f);
    // Placed again, no higher than near where it stood: past that, its letters fade as they are carried in, as below.
    const float most = kMostLift * Line(metres);
    const float over = std::max(keptRise_->lift, mostLift_.value_or(std::numeric_limits<float>::infinity()));
    lift = std::clamp(lift_ + (pushed - past) / pixels, std::max(keptRise_->lowest, keptRise_->lift - most),
                      std::min({keptRise_->highest, keptRise_->lift + most, over}));
    if (lift != lift_) lift = StandShortOfNames(*camera, lift, pixels);
    // Lifted over "Pounce" and "Spores", "Shield Charge" had no room left to stand lower and went on up under the kill
    // counter: where no room is left, its letters fade as they are carried in, whole at its edge and gone a line in.
    // So do they where the following camera carries them across, past their reach of a caster by the screen's edge,
    // into a side column: "Pounce" went on under Power Up on the tall phone.
    const float shifted = carried + (lift - lift_) * pixels;
    const float into = std::max({shifted - keptRise_->up, -keptRise_->down - shifted, pastAcross});
    const float shown = cut_ ? 0 : 1 - std::clamp(into / (Line(metres) * pixels), 0.0f, 1.0f);
    if (floatText->GetColor().a != shown) floatText->SetColor(floatText->GetColor().WithAlpha(shown));
  }
  if (aside != aside_ || lift != lift_) Offset(aside, lift);
  // Carried against the combo counter's word as it faded, "Gore" read as "COMBOGore": within a space of the counter's
  // letters, as a placed name keeps off them, it is hidden for the rest of its rise. Of two names within a space of
  // each other, so is the one put up first, which the player has read: carried against "Pounce", "Spores" read
  // "PounceSpores".
  if (showsSkillName_ && !cut_ && Against(*camera, BattleHUDManager::ComboCounterDrawn())) {
    cut_ = true;
    floatText->SetColor(floatText->GetColor().WithAlpha(0));
  }
  if (showsSkillName_) PartFromNames(*camera);
  // Carried up against a name, "Pounce821" read as one word.
  if (showsSkillName_) BattleHUDManager::Instance().KeepNumbersOff(*this);
  // Over an "85" that was put up where nothing was clear, "Pounce" stood for the rest of both rises and their fades:
  // such a number has no place to step to.
  if (showsSkillName_) PartFromNumbers();
}

void UIFloatNumber::StepAsideFrom(const std::vector<Handle<UIFloatNumber>>& texts, std::span<const Rect> moving,
                                  std::span<const Rect> still) {
  placedClear_ = false;
  // Placed again, it shows unless it must wait longer.
  StopWaiting();
  const Handle<Camera> camera = Camera::Main();
  if (!camera || !clip_ || showsSkillName_) return;
  const Vec3 right = camera->GetTransform().Right();
  const Vec3 up = camera->GetTransform().Up();
  // How far a step along the world's x axis, the way numbers spread, goes across the screen; a word's letters step
  // along the screen itself. The camera doesn't roll, so such a step leaves the height on the screen alone.
  const float across = isWord_ ? 1 : glm::dot(Vec3{1, 0, 0}, right);
  if (std::abs(across) < kClearance) return;
  // Placed again while it rises, it is judged from where it stands now, as though its letters weren't lifted.
  const float mine = Played();
  Offset(isWord_ ? spread_ : 0, 0);
  keptAcross_.reset();
  // For each text it could run into as it rises, at each moment both are in sight, as the screen shows them: texts
  // over fighters at other depths stand nearer or farther apart there than in the world. How far the other's middle
  // stands across from this one's, how far apart side by side they must stay, how far this one stands above the other,
  // half their heights, and in pixels a metre of the spread and a metre up. Kept from number to number: most numbers
  // meet a text or two.
  struct Meeting {
    float beside, reach, above, line, step, metre, gap, lineGap, narrower;
  };
  struct Near {
    Kind kind;
    std::size_t first, last;
  };
  static std::vector<Meeting> meetings;
  static std::vector<Near> nears;
  meetings.clear();
  nears.clear();
  const float metres = Metres();
  // Within the spread, and where its letters stay on the screen as it rises, if they can.
  const std::vector<Moment>& moments = MomentsOnScreen(*camera, across);
  const auto [low, high] = OnTheScreen(*camera, moments, spread_, kNumberSpread);
  // Lower only where what stands still on the screen, such as a notice or a banner, lies across its rise: among the
  // fighters, numbers stack upwards, and looking lower too would cost a crowded fight's numbers more.
  bool under = false;
  BlockOnScreen(moments, still, spread_, 0, kNumberSpread, [&](float, float, float) { under = true; });
  const float lifts = kMostLift * Line(metres), drops = under ? kMostDrop * Line(metres) : 0;
  const float width = Width(metres), line = Line(metres);
  // Where a point stands on the screen, and how many pixels a metre across is there.
  const auto onScreen = [&](Vec3 point) {
    const Vec3 at = camera->WorldToScreenPoint(point);
    return std::pair{at, glm::length(Vec2(camera->WorldToScreenPoint(point + right)) - Vec2(at))};
  };
  const auto [start, startPixels] = onScreen(Placed(right, up));
  for (const Handle<UIFloatNumber>& other : texts) {
    if (!other || other.Get() == this || !other->InSight()) continue;
    const float otherMetres = other->Metres();
    const float otherWidth = other->Width(otherMetres), otherLine = other->Line(otherMetres);
    // Two numbers right against each other read as one; so do a name and a number, though they differ in size, until
    // they stand twice as far apart as they are tall: in the same red, "11 Gore 11" read as one line a space or two
    // apart, and half a space from it "Pounce" read "402Pounce".
    const float gap = (other->showsSkillName_ ? kNameGap : kTextGap) * metres;
    // Most texts are over other fighters, beyond where any spread could bring the number, as both rise straight up:
    // from where it was drawn it may move to the spread's far end.
    const auto [otherStart, otherPixels] = onScreen(other->Placed(right, up));
    const float widest =
        ((width + 2 * gap) * LargestSize() * startPixels + otherWidth * other->LargestSize() * otherPixels) / 2 +
        std::abs(across) * startPixels * (kNumberSpread + std::abs(spread_));
    if (start.z <= 0 || otherStart.z <= 0 || std::abs(otherStart.x - start.x) >= widest * kFarEnough) continue;
    const float age = other->Played();
    const float together = std::min(clip_->length - mine, other->clip_->length - age);
    const std::size_t first = meetings.size();
    for (float t = 0; t <= together; t += kFollowStep) {
      const auto [at, pixels] = onScreen(Placed(right, up) + up * Rise(mine + t, metres));
      const auto [otherAt, othersPixels] = onScreen(other->Placed(right, up) + up * other->Rise(age + t, otherMetres));
      if (at.z <= 0 || otherAt.z <= 0 || std::abs(across) * pixels < kClearance) continue;
      const float size = Size(mine + t), otherSize = other->Size(age + t);
      const float halfLine = (line * size * pixels + otherLine * otherSize * othersPixels) / 2;
      const float above = at.y - otherAt.y;
      // Not at any height its letters may take.
      if (above >= halfLine + drops * pixels || above <= -halfLine - lifts * pixels) continue;
      const float reach = (width * size * pixels + otherWidth * otherSize * othersPixels) / 2 + gap * size * pixels;
      const float lineGap = kLineGap * (metres * size * pixels + otherMetres * otherSize * othersPixels) / 2;
      meetings.push_back({otherAt.x - at.x, reach + kClearance, above, halfLine, across * pixels, pixels,
                          gap * size * pixels, lineGap,
                          std::min(width * size * pixels, otherWidth * otherSize * othersPixels)});
    }
    if (meetings.size() > first)
      nears.push_back({other->showsSkillName_ ? Kind::Name : Kind::Number, first, meetings.size()});
  }
  // The heights its letters may take: where they would start, then higher, stacked over what they would meet, and
  // only where none of those has room, lower, under what lies across their whole rise. Not past the screen's top or
  // foot.
  const Rect screen = camera->PixelRect();
  static std::vector<float> heights;
  heights.clear();
  for (int level = 0; level <= kLiftLevels; ++level) {
    const float lift = lifts * level / kLiftLevels;
    if (level > 0 && std::ranges::any_of(moments, [&](const Moment& moment) {
          return moment.at.y + moment.half.y + lift * moment.metre > screen.max.y;
        })) {
      break;
    }
    heights.push_back(lift);
  }
  const std::size_t upwards = heights.size();
  for (int level = 1; under && level <= kDropLevels; ++level) {
    const float lift = -drops * level / kDropLevels;
    if (std::ranges::any_of(moments, [&](const Moment& moment) {
          return moment.at.y - moment.half.y + lift * moment.metre < screen.min.y;
        })) {
      break;
    }
    heights.push_back(lift);
  }
  // The spans of the spread at which it would run into something, at each height its letters may take: a name, which
  // it must not cover, or another number, a bubble or the interface's words, which it may where no height has room.
  static std::vector<Span> blocked;
  static std::vector<std::size_t> levels;
  // At each height, where its letters would stand over another number's, moment by moment: weighed by how deep alone, a
  // place where two criticals' pops met for a few frames counted as much as one where they met for half a second.
  static std::vector<std::pair<float, float>> over;
  static std::vector<std::size_t> overLevels;
  blocked.clear();
  levels.clear();
  over.clear();
  overLevels.clear();
  for (const float lift : heights) {
    levels.push_back(blocked.size());
    overLevels.push_back(over.size());
    for (const Near& near : nears) {
      // The places, from the first moment they meet to the last: with the gaps kept between them, and where their
      // letters would stand level, closer than the gap side by side, with how far they can at most, in the spread's
      // metres. Two numbers right against each other read as one however little they overlap.
      std::optional<std::pair<float, float>> kept, overlap;
      float most = 0;
      const auto widen = [](std::optional<std::pair<float, float>>& span, float a, float b) {
        span = span ? std::pair{std::min({span->first, a, b}), std::max({span->second, a, b})}
                    : std::pair{std::min(a, b), std::max(a, b)};
      };
      for (std::size_t i = near.first; i < near.last; ++i) {
        const Meeting& meeting = meetings[i];
        const float above = std::abs(meeting.above + lift * meeting.metre);
        if (above >= meeting.line - kClearance) continue;
        widen(kept, spread_ + (meeting.beside - meeting.reach) / meeting.step,
              spread_ + (meeting.beside + meeting.reach) / meeting.step);
        if (above >= meeting.line - meeting.lineGap) continue;
        const float a = spread_ + (meeting.beside - meeting.reach) / meeting.step;
        const float b = spread_ + (meeting.beside + meeting.reach) / meeting.step;
        widen(overlap, a, b);
        if (near.kind == Kind::Number) over.emplace_back(std::min(a, b), std::max(a, b));
        most = std::max(most, (meeting.narrower + meeting.gap) / std::abs(meeting.step));
      }
      if (kept) blocked.push_back({kept->first, kept->second, near.kind, 1, 0, true, false});
      if (overlap) blocked.push_back({overlap->first, overlap->second, near.kind, 1, most, false, true});
    }
    for (const std::span<const Rect> drawn : {moving, still}) {
      BlockOnScreen(moments, drawn, spread_, lift, kNumberSpread,
                    [&](float from, float to, float share) { blocked.push_back({from, to, Kind::Drawn, share}); });
    }
    // The nearest place clear of every span, which moves the number least from where it was drawn, and leaves the
    // most room beside the others for those still to come; the lowest height that has one, so that numbers stack
    // no higher than they must.
    const std::span<Span> here(blocked.begin() + static_cast<std::ptrdiff_t>(levels.back()), blocked.end());
    if (const std::optional<float> clear = NearestClear(here, low, high, spread_)) {
      KeepAcross(*camera, moments, still, lift, *clear);
      PlaceAt(*clear, lift, low, high);
      placedClear_ = true;
      return;
    }
  }
  // More than the spread has room for at any height: off the names as far as it can, and over the other numbers for as
  // few frames as it can, then as little deep; then at the height where the bubbles, the bars and the interface cover
  // it least, as they are drawn over it or hide how the fight goes; of those, the lowest, so that it stacks no higher
  // than it must. Lower, it stands only where it is clear.
  struct Choice {
    std::tuple<float, float, float> before;
    float rest, place;
    std::size_t level;
  };
  static std::vector<Choice> choices;
  static Overlaps overlaps;
  choices.clear();
  for (std::size_t level = 0; level < upwards; ++level) {
    const std::size_t end = level + 1 < levels.size() ? levels[level + 1] : blocked.size();
    const std::size_t overEnd = level + 1 < overLevels.size() ? overLevels[level + 1] : over.size();
    overlaps.Clear();
    for (std::size_t i = overLevels[level]; i < overEnd; ++i) overlaps.Add(over[i].first, over[i].second);
    overlaps.Sort();
    const auto [cover, place] = LeastCovered(std::span<const Span>(blocked).subspan(levels[level], end - levels[level]),
                                             low, high, spread_, &overlaps);
    const auto [names, moments, numbers, rest, moved] = cover;
    choices.push_back({{names, moments, numbers}, rest, place, level});
  }
  const auto before = std::ranges::min(choices, {}, &Choice::before).before;
  std::erase_if(choices, [&](const Choice& choice) { return choice.before != before; });
  const float least = std::ranges::min(choices, {}, &Choice::rest).rest;
  const Choice& chosen =
      *std::ranges::find_if(choices, [&](const Choice& choice) { return choice.rest <= least + kCoverTolerance; });
  PlaceAt(chosen.place, heights[chosen.level], low, high);
  if (!isWord_ && std::get<1>(chosen.before) > kMostFramesOver) Wait();
}

void UIFloatNumber::Wait() {
  // Only one just put up, which the player hasn't seen yet, and only for a moment.
  if (Played() > 0) return;
  if (!waitingSince_) waitingSince_ = Time::Now();
  if (Time::Now() - *waitingSince_ >= kMostWait) return;
  waiting_ = true;
  animator_->speed = 0;
  floatText->SetColor(floatText->GetColor().WithAlpha(0));
}

void UIFloatNumber::StopWaiting() {
  if (!std::exchange(waiting_, false)) return;
  animator_->speed = 1;
  floatText->SetColor(floatText->GetColor().WithAlpha(1));
}

void UIFloatNumber::PlaceAt(float spread, float lift, float low, float high) {
  // Only sideways, within the spread: over anyone the number keeps the height its side gives it.
  const float place = std::clamp(spread, std::max(low, -kNumberSpread), std::min(high, kNumberSpread));
  if (!isWord_) MoveBy(place - spread_, 0);
  spread_ = place;
  Offset(isWord_ ? place : 0, lift);
}

std::optional<UIFloatNumber::Letters> UIFloatNumber::LettersOnScreen(const Camera& camera, bool kept) const {
  const Vec3 right = camera.GetTransform().Right();
  const Vec3 up = camera.GetTransform().Up();
  const float metres = Metres(), played = Played();
  const Vec3 centre = Placed(right, up) + up * Rise(played, metres);
  const Vec3 at = camera.WorldToScreenPoint(centre);
  if (at.z <= 0) return std::nullopt;
  const float unit = glm::length(Vec2(camera.WorldToScreenPoint(centre + right)) - Vec2(at)) * metres * Size(played);
  // In the label's units: as wide and tall as its letters are laid out, without the gap between lines.
  const Vec2 size{Width(1), Line(1) - kLineGap};
  // Where it is kept across this frame, which may not have kept it there yet.
  const float across = kept && keptAcross_ ? std::clamp(at.x, keptAcross_->first, keptAcross_->second) : at.x;
  return Letters{{across, at.y}, size * unit / 2.0f, unit};
}

std::optional<Rect> UIFloatNumber::RiseOnScreen(const Camera& camera) const {
  if (showsSkillName_ || !InSight()) return std::nullopt;
  const Vec3 right = camera.GetTransform().Right();
  const Vec3 up = camera.GetTransform().Up();
  const float metres = Metres();
  // In the label's units, as `LettersOnScreen` measures them.
  const Vec2 size{Width(1), Line(1) - kLineGap};
  std::optional<Rect> swept;
  const auto at = [&](float t) {
    const Vec3 centre = Placed(right, up) + up * Rise(t, metres);
    const Vec3 point = camera.WorldToScreenPoint(centre);
    if (point.z <= 0) return;
    const float unit = glm::length(Vec2(camera.WorldToScreenPoint(centre + right)) - Vec2(point)) * metres * Size(t);
    const float across = keptAcross_ ? std::clamp(point.x, keptAcross_->first, keptAcross_->second) : point.x;
    const Vec2 middle(across, point.y), half = size * unit / 2.0f;
    swept = swept ? Rect{glm::min(swept->min, middle - half), glm::max(swept->max, middle + half)}
                  : Rect{middle - half, middle + half};
  };
  // Coarser than the placer follows it: each bubble asks of every number at every frame.
  for (float t = Played(); t < clip_->length; t += kRiseSample) at(t);
  at(clip_->length);
  return swept;
}

bool UIFloatNumber::AgainstName(const UIFloatNumber& name) const {
  const Handle<Camera> camera = Camera::Main();
  if (!camera || showsSkillName_ || !InSight() || !name.ShowsSkillName() || name.floatText->GetColor().a <= 0) {
    return false;
  }
  const std::optional<Letters> mine = LettersOnScreen(*camera), theirs = name.LettersOnScreen(*camera);
  if (!mine || !theirs) return false;
  const Vec2 apart = glm::abs(mine->at - theirs->at);
  return apart.y < mine->half.y + theirs->half.y &&
         apart.x < mine->half.x + theirs->half.x + kTextGap * std::min(mine->unit, theirs->unit);
}

void UIFloatNumber::PartFromNames(const Camera& camera) {
  for (const Handle<UIFloatNumber>& other : BattleHUDManager::Instance().ShownTexts()) {
    if (cut_) return;
    if (!other || other.Get() == this || !other->ShowsSkillName() || other->cut_ ||
        other->floatText->GetColor().a <= 0) {
      continue;
    }
    const std::optional<Letters> theirs = other->LettersOnScreen(camera);
    if (!theirs || !Against(camera, {theirs->at - theirs->half, theirs->at + theirs->half})) continue;
    // Of two put up in one frame, the one on the first object counts as the earlier.
    const float mine = Played(), age = other->Played();
    UIFloatNumber& earlier = mine > age || (mine == age && Object().Id() < other->Object().Id()) ? *this : *other;
    earlier.cut_ = true;
    earlier.floatText->SetColor(earlier.floatText->GetColor().WithAlpha(0));
  }
}

void UIFloatNumber::PartFromNumbers() {
  for (const Handle<UIFloatNumber>& other : BattleHUDManager::Instance().ShownTexts()) {
    if (cut_) return;
    if (!other || other->showsSkillName_ || other->PlacedClear() || other->Waiting() ||
        other->floatText->GetColor().a <= 0 || !other->AgainstName(*this)) {
      continue;
    }
    UIFloatNumber& earlier = other->Played() >= Played() ? *other : *this;
    if (&earlier == this) cut_ = true;
    earlier.floatText->SetColor(earlier.floatText->GetColor().WithAlpha(0));
  }
}

bool UIFloatNumber::Against(const Camera& camera, const Rect& kept) const {
  if (floatText->GetColor().a <= 0 || kept.IsEmpty()) return false;
  // Where they are drawn: carried past where it is kept, a name fades over a line, and came within a space meanwhile.
  const std::optional<Letters> letters = LettersOnScreen(camera, false);
  if (!letters) return false;
  // Its letters and the gaps they are placed with: a space beside them, half a line's gap over and under.
  const Vec2 half = letters->half + Vec2(kTextGap, kLineGap / 2) * letters->unit;
  return letters->at.x + half.x > kept.min.x + kClearance && letters->at.x - half.x < kept.max.x - kClearance &&
         letters->at.y + half.y > kept.min.y + kClearance && letters->at.y - half.y < kept.max.y - kClearance;
}

void UIFloatNumber::StepOffName(const std::vector<Handle<UIFloatNumber>>& texts, std::span<const Rect> moving,
                                std::span<const Rect> still) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return;
  const std::optional<Letters> before = LettersOnScreen(*camera);
  const Vec2 gliding = std::exchange(glide_, Vec2(0));
  StepAsideFrom(texts, moving, still);
  const std::optional<Letters> after = LettersOnScreen(*camera);
  if (!before || !after || after->unit <= 0) return;
  // In pixels a metre along the screen, as the offset is.
  const float metre = after->unit / (Metres() * Size(Played()));
  const Vec2 moved = after->at - (before->at + gliding * metre);
  const float most = kMostJump * 2 * after->half.y;
  if (glm::length(moved) <= most) return;
  // From where they stood: its own late update steps them on, this frame or the next.
  glide_ = -moved / metre;
  Offset(aside_, lift_);
}

void UIFloatNumber::Glide() {
  const Handle<Camera> camera = Camera::Main();
  const std::optional<Letters> letters = camera ? LettersOnScreen(*camera) : std::nullopt;
  const float left = glm::length(glide_);
  const float step = letters && letters->unit > 0
                         ? kMostJump * 2 * letters->half.y / (letters->unit / (Metres() * Size(Played())))
                         : left;
  glide_ = left <= step ? Vec2(0) : glide_ * (1 - step / left);
  Offset(aside_, lift_);
}

bool UIFloatNumber::RunsInto(const std::vector<Rect>& drawn, std::span<const std::pair<Rect, Rect>> moved) const {
  const Handle<Camera> camera = Camera::Main();
  if (!camera || !InSight() || (drawn.empty() && moved.empty())) return false;
  // A name's letters and a word's move along the screen itself.
  const float across = showsSkillName_ || isWord_ ? 1 : glm::dot(Vec3{1, 0, 0}, camera->GetTransform().Right());
  if (std::abs(across) < kClearance) return false;
  // Most bars that walk stand far from where its letters could be: those are not followed through its rise.
  static std::vector<std::pair<Rect, Rect>> near;
  near.clear();
  const std::optional<Rect> rough = RoughlyOnScreen(*camera);
  for (const auto& bar : moved) {
    if (!rough || (bar.first.min.x < rough->max.x && rough->min.x < bar.first.max.x && bar.first.min.y < rough->max.y &&
                   rough->min.y < bar.first.max.y)) {
      near.push_back(bar);
    }
  }
  if (drawn.empty() && near.empty()) return false;
  const std::vector<Moment>& moments = MomentsOnScreen(*camera, across);
  const auto meets = [&](const Rect& rect) {
    return std::ranges::any_of(moments, [&](const Moment& moment) {
      return moment.at.x + moment.half.x > rect.min.x && moment.at.x - moment.half.x < rect.max.x &&
             moment.at.y + moment.half.y > rect.min.y && moment.at.y - moment.half.y < rect.max.y;
    });
  };
  return std::ranges::any_of(drawn, meets) || std::ranges::any_of(near, [&](const std::pair<Rect, Rect>& bar) {
           return meets(bar.first) && !meets(bar.second);
         });
}

bool UIFloatNumber::ComesOnto(const std::vector<Rect>& bars) {
  const bool on = RunsInto(bars);
  return !std::exchange(onHeroBars_, on) && on;
}

std::optional<Rect> UIFloatNumber::RoughlyOnScreen(const Camera& camera) const {
  const auto rise = std::ranges::find(clip_->channels, ClipProperty::AnchoredPosition, &ClipChannel::property);
  const float metres = Metres();
  float lowest = 0, highest = 0;
  if (rise != clip_->channels.end() && !rise->values.empty()) {
    const auto [low, high] = std::ranges::minmax(rise->values, {}, [](const glm::vec4& value) { return value.y; });
    lowest = low.y * metres;
    highest = high.y * metres;
  }
  const Vec3 right = camera.GetTransform().Right();
  const Vec3 up = camera.GetTransform().Up();
  const Vec3 from = Placed(right, up) + up * lowest, to = Placed(right, up) + up * highest;
  const Vec3 a = camera.WorldToScreenPoint(from), b = camera.WorldToScreenPoint(to);
  if (a.z <= 0 || b.z <= 0) return std::nullopt;
  const float pixels = std::max(glm::length(Vec2(camera.WorldToScreenPoint(from + right)) - Vec2(a)),
                                glm::length(Vec2(camera.WorldToScreenPoint(to + right)) - Vec2(b)));
  // The screen's perspective bends the rise a little, and the animation may pass its keys.
  const Vec2 half =
      Vec2(Width(metres) / 2 + kTextGap * metres, Line(metres) / 2) * LargestSize() * pixels * kRoughlyWider;
  return Rect{glm::min(Vec2(a), Vec2(b)) - half, glm::max(Vec2(a), Vec2(b)) + half};
}

const std::vector<UIFloatNumber::Moment>& UIFloatNumber::MomentsOnScreen(const Camera& camera, float across) const {
  static std::vector<Moment> moments;
  moments.clear();
  const Vec3 right = camera.GetTransform().Right();
  const Vec3 up = camera.GetTransform().Up();
  const float metres = Metres();
  const float width = Width(metres), line = Line(metres), gap = kTextGap * metres;
  for (float t = Played(); t <= clip_->length; t += kFollowStep) {
    const Vec3 centre = Placed(right, up) + up * Rise(t, metres);
    const Vec3 at = camera.WorldToScreenPoint(centre);
    // Behind the camera, nothing stands on the screen.
    if (at.z <= 0) continue;
    const float pixels = glm::length(Vec2(camera.WorldToScreenPoint(centre + right)) - Vec2(at));
    const float step = across * pixels;
    if (std::abs(step) < kClearance) continue;
    moments.push_back({Vec2(at), Vec2(width / 2 + gap, line / 2) * Size(t) * pixels, step, pixels});
  }
  return moments;
}

std::pair<float, float> UIFloatNumber::OnTheScreen(const Camera& camera, const std::vector<Moment>& moments, float at,
                                                   float reach) {
  const Rect screen = camera.PixelRect();
  float low = -reach, high = reach;
  for (const Moment& moment : moments) {
    const float a = at + (screen.min.x + moment.half.x - moment.at.x) / moment.step;
    const float b = at + (screen.max.x - moment.half.x - moment.at.x) / moment.step;
    low = std::max(low, std::min(a, b));
    high = std::min(high, std::max(a, b));
  }
  // A fighter at the screen's edge leaves no such place: then the spread alone.
  if (low > high) return {-reach, reach};
  return {low, high};
}

template <class Block>
void UIFloatNumber::BlockOnScreen(const std::vector<Moment>& moments, std::span<const Rect> drawn, float at, float lift,
                                  float reach, Block block) {
  Rect swept{Vec2(1e9f), Vec2(-1e9f)};
  for (const Moment& moment : moments) {
    // Wherever the spread could take it.
    const Vec2 middle = moment.at + Vec2(0, lift * moment.metre);
    const Vec2 half = moment.half + Vec2(std::abs(moment.step) * 2 * reach, 0);
    swept = {glm::min(swept.min, middle - half), glm::max(swept.max, middle + half)};
  }
  for (const Rect& rect : drawn) {
    if (rect.max.x <= swept.min.x || rect.min.x >= swept.max.x || rect.max.y <= swept.min.y ||
        rect.min.y >= swept.max.y) {
      continue;
    }
    // The places, from the first moment they meet to the last.
    std::optional<std::pair<float, float>> span;
    int meeting = 0;
    for (const Moment& moment : moments) {
      const float y = moment.at.y + lift * moment.metre;
      if (y + moment.half.y <= rect.min.y || y - moment.half.y >= rect.max.y) continue;
      ++meeting;
      const float a = at + (rect.min.x - moment.half.x - moment.at.x) / moment.step;
      const float b = at + (rect.max.x + moment.half.x - moment.at.x) / moment.step;
      span = span ? std::pair{std::min({span->first, a, b}), std::max({span->second, a, b})}
                  : std::pair{std::min(a, b), std::max(a, b)};
    }
    if (span && span->second > -reach && span->first < reach) {
      block(span->first, span->second, static_cast<float>(meeting) / static_cast<float>(moments.size()));
    }
  }
}

template <class Step>
void UIFloatNumber::FollowOnScreen(const Camera& camera, const UIFloatNumber& other, Step step) const {
  // Each rises and swells by its own animation: numbers start lower than names and overtake them. Each is followed
  // from where it stands in its rise now.
  const float mine = Played(), age = other.Played();
  const float together = std::min(clip_->length - mine, other.clip_->length - age);
  const Vec3 right = camera.GetTransform().Right();
  const Vec3 up = camera.GetTransform().Up();
  // Finding the canvas walks up the hierarchy: once for each text, not for every moment.
  const float metres = Metres(), otherMetres = other.Metres();
  const float width = Width(metres), otherWidth = other.Width(otherMetres);
  const float line = Line(metres), otherLine = other.Line(otherMetres);
  // Where a point stands on the screen, and how many pixels a metre along the screen is there.
  const auto onScreen = [&](Vec3 point) {
    const Vec3 at = camera.WorldToScreenPoint(point);
    return std::pair{at, glm::length(Vec2(camera.WorldToScreenPoint(point + right)) - Vec2(at))};
  };
  for (float t = 0; t <= together; t += kFollowStep) {
    const auto [at, pixels] = onScreen(Placed(right, up) + up * Rise(mine + t, metres));
    const auto [otherAt, otherPixels] = onScreen(other.Placed(right, up) + up * other.Rise(age + t, otherMetres));
    // Behind the camera, nothing stands on the screen.
    if (at.z <= 0 || otherAt.z <= 0 || pixels < kClearance) continue;
    const float size = Size(mine + t), otherSize = other.Size(age + t);
    step(std::abs(otherAt.x - at.x), (width * size * pixels + otherWidth * otherSize * otherPixels) / 2,
         at.y - otherAt.y, (line * size * pixels + otherLine * otherSize * otherPixels) / 2, pixels,
         kTextGap * std::min(metres * size * pixels, otherMetres * otherSize * otherPixels));
  }
}

float UIFloatNumber::Width(float metres) const {
  if (!preferredWidth_) preferredWidth_ = floatText->PreferredWidth();
  return *preferredWidth_ * metres;
}

float UIFloatNumber::Line(float metres) const {
  if (!preferredHeight_) preferredHeight_ = floatText->PreferredHeight();
  return (*preferredHeight_ + kLineGap) * metres;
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

void UIFloatNumber::Plain() {
  floatText->SetBold(false);
  floatText->SetItalic(false);
}

void UIFloatNumber::ShowText(const std::string& text) {
  floatText->SetText(text);
  preferredWidth_.reset();
  preferredHeight_.reset();
}

void UIFloatNumber::MoveBy(float x, float y) { GetTransform().SetPosition(GetTransform().Position() + Vec3{x, y, 0}); }

void UIFloatNumber::Offset(float aside, float lift) {
  aside_ = aside;
  lift_ = lift;
  const Handle<gui::Canvas> canvas = gui::Canvas::RootOf(floatText->Object());
  if (!canvas) return;
  // The object faces the camera, so its own axes run along the screen.
  const Vec3 scale = GetTransform().WorldScale();
  canvas->GetTransform().SetLocalPosition(home_ + Vec3{(aside + glide_.x) / scale.x, (lift + glide_.y) / scale.y, 0});
}

Vec3 UIFloatNumber::Placed(Vec3 right, Vec3 up) const {
  return GetTransform().Position() + right * aside_ + up * lift_;
}

void UIFloatNumber::Play() {
  animator_->SetTrigger("Perform");
  // The frame's animators take the trigger on their next step, and a skill is mostly cast after they have stepped, as
  // its caster's animation raises it: its name then rose two frames late, and a blow's number a frame or two. Stepped
  // now, into the graph's first state and on into the text's own, it shows its first pose on the frame it is put up.
  animator_->Advance(0);
  animator_->Advance(0);
  CancelCalls();
  CallLater(kLifeSeconds, [this] { Recycle(); });
}

void UIFloatNumber::Recycle() {
  CancelCalls();
  StopWaiting();
  waitingSince_.reset();
  showsSkillName_ = false;
  casterId_ = 0;
  caster_ = nullptr;
  clip_ = nullptr;
  keptAcross_.reset();
  keptRise_.reset();
  mostLift_.reset();
  pushedDown_ = pushedUp_ = 0;
  glide_ = Vec2(0);
  Offset(0, 0);
  animator_->Rebind();
  ScenePool::ReturnObjectToPool(&Object());
}

}  // namespace tavu
