#include "ui/features/battle/hud/health_bars.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/gui/canvas.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/shake.h"
#include "game/character/character.h"
#include "game/character/stats/character_stats.h"
#include "shell/scene_pool.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/battle/hud/battle_hud_manager.h"
#include "ui/features/battle/hud/overhead.h"

namespace tavu {
namespace {

constexpr float kPlayerBarHeight = 2.2f;
constexpr float kOtherBarHeight = 2.1f;
constexpr float kSettled = 1e-9f;
constexpr Color kGreen{0.3f, 0.9f, 0.25f};
constexpr Color kRed{0.95f, 0.2f, 0.16f};
constexpr Color kGrey{0.5f, 0.5f, 0.5f};
// However near a column a boss stands, its bar keeps this share of its width.
constexpr float kLeastWidth = 0.25f;
// The screen's pixels between a bar and the hero's that it would lie on.
constexpr float kBarGap = 2;

/// The places of a bar's count, by preference: over its left end, beside its left end, beside its right end, over its
/// right end, under its left end. A boss in front of the hero brings its bar just under the hero's, and the count over
/// its left end lay on the hero's bar.
struct CountPlace {
  Vec2 anchor, pivot, offset;
};
constexpr std::array<CountPlace, 5> kCountPlaces{{{{0, 1}, {0, 0}, {0, 2}},
                                                  {{0, 0.5f}, {1, 0.5f}, {-4, 0}},
                                                  {{1, 0.5f}, {0, 0.5f}, {4, 0}},
                                                  {{1, 1}, {1, 0}, {0, 2}},
                                                  {{0, 0}, {0, 1}, {0, -2}}}};

float CoveredArea(const Rect& rect, const std::vector<Rect>& others) {
  float area = 0;
  for (const Rect& other : others) {
    const Vec2 size = glm::min(rect.max, other.max) - glm::max(rect.min, other.min);
    if (size.x > 0 && size.y > 0) area += size.x * size.y;
  }
  return area;
}

void SetFill(Handle<gui::Image> layer, float amount) {
  if (layer) layer->SetFillAmount(amount);
}

void Tint(Handle<gui::Image> layer, Color color) {
  if (layer) layer->SetColor(color);
}

}  // namespace

TAVU_REFLECT(HealthBarBase, Component, LerpSpeed);
TAVU_REFLECT(UIHealthBarMulti, HealthBarBase, ForwardImg, BackImg, SmoothImg, BarCountText, shakeEffect, BarColor);
TAVU_REFLECT(UIHealthBarNew, HealthBarBase, forwardImg, forwardImgSmooth);
TAVU_REFLECT(UIHealthBar, UIHealthBarNew, playerTopUI);

void HealthBarBase::Follow(Handle<Actor> actor) {
  actor_ = actor;
  Listen(actor->Chara());
  Object().SetParent(&actor->Object());
  const bool isPlayer = character_ && character_->CharaType() == CharacterType::Player;
  GetTransform().SetLocalPosition({0, isPlayer ? kPlayerBarHeight : kOtherBarHeight, 0});
}

void HealthBarBase::Listen(const Ref<Character>& character) {
  UnbindCallbacks();
  character_ = character.Get();
  DestPercent = currentPercent_ = 1;
  hp_ = character ? character->Stats().GetVital(ActorStatType::Health) : nullptr;
  if (hp_) hp_->OnCurrentValueChange.Add(this, &HealthBarBase::OnHealthValueChangeCallback);
}

void HealthBarBase::UnbindCallbacks() {
  if (hp_) hp_->OnCurrentValueChange.RemoveAll(this);
  hp_ = nullptr;
}

void HealthBarBase::ReturnToPool() {
  UnbindCallbacks();
  actor_ = nullptr;
  character_ = nullptr;
  ScenePool::ReturnObjectToPool(&Object());
}

std::optional<float> HealthBarBase::HealthShare() const {
  if (!character_ || !hp_ || hp_->StatValue() <= 0) return std::nullopt;
  return Clamp01(hp_->CurrentValue() / hp_->StatValue());
}

float HealthBarBase::CharacterScale() const {
  return character_ && character_->ScaleSize > 0 ? character_->ScaleSize : 1;
}

void HealthBarBase::KeepScreenSize(bool sameWidth) {
  const float shrink = 1 / CharacterScale();
  if (const auto scale = OverheadScale(actor_)) {
    GetTransform().SetLocalScale(Vec3{sameWidth ? shrink : 1, shrink, 1} * *scale);
  }
}

void UIHealthBarMulti::OnCreated() {
  for (const Handle<gui::Image>& image : GetComponentsInChildren<gui::Image>(Inactive::Include)) {
    const std::string& name = image->Object().Name();
    if (!BackImg && name == "HealthBarBack") BackImg = image;
    if (!SmoothImg && name == "HealthBarSmooth") SmoothImg = image;
    if (!ForwardImg && name == "HealthBarForward") ForwardImg = image;
  }
  if (!BarCountText) BarCountText = GetComponentInChildren<gui::Text>(Inactive::Include);
  // The bar's own canvas: the frame in it shakes.
  if (const Handle<gui::Canvas> canvas = GetComponentInChildren<gui::Canvas>(Inactive::Include)) {
    body_ = canvas->GetComponent<gui::RectTransform>();
    bodyScale_ = canvas->GetTransform().LocalScale();
    bodyPosition_ = canvas->GetTransform().LocalPosition();
  }
}

void UIHealthBarMulti::AttachToActor(Handle<Actor> actor) {
  if (actor == actor_) return;
  Follow(actor);
  lastPercent_ = 1;
  SetFill(BackImg, 1);
  UpdateBaseColor();
  FindSections();
  Draw();
}

void UIHealthBarMulti::Detach() {
  SetFill(ForwardImg, 1);
  ReturnToPool();
}

void UIHealthBarMulti::SetBarCount(int count) {
  if (count == BarCount) return;
  BarCount = std::max(count, 1);
  FindSections();
}

void UIHealthBarMulti::UpdateBaseColor() {
  const bool single = BarCount == 1;
  Tint(SmoothImg, single ? kGrey : Color::White());
  BaseColor = single && character_ && IsPlayerAligned(*character_) ? kGreen : kRed;
}

void UIHealthBarMulti::UpdateHealthBar() {
  const std::optional<float> share = HealthShare();
  if (!share) return;
  if (*share < lastPercent_ && UseShake && shakeEffect) shakeEffect->PlayShake();
  DestPercent = *share;
}

Color UIHealthBarMulti::GetColorBySection(int section) const {
  const int colors = std::min(BarCount, static_cast<int>(BarColor.size()));
  return section < 1 || colors < 1 ? BaseColor : BarColor[(section - 1) % colors];
}

int UIHealthBarMulti::SectionOf(float share) const {
  int section = 0;
  const float width = 1.0f / BarCount;
  for (float edge = width; section < BarCount && share >= edge; edge += width) ++section;
  return section;
}

float UIHealthBarMulti::ShareWithin(int section, float share) const {
  const float width = 1.0f / BarCount;
  return section == BarCount ? 1 : (share - width * section) / width;
}

void UIHealthBarMulti::FindSections() {
  const int current = SectionOf(currentPercent_);
  const int dest = SectionOf(DestPercent);
  percentSection_ = ShareWithin(current, currentPercent_);
  // The front layer waits until the trailing one has reached its section.
  if (dest == current || dest == BarCount) percentSectionDest_ = ShareWithin(dest, DestPercent);
  currentSection_ = std::min(current, BarCount - 1);
  destSection_ = std::min(dest, BarCount - 1);
}

void UIHealthBarMulti::Update() {
  Trail(Time::RealDelta());
  if (std::abs(lastPercent_ - currentPercent_) > kSettled) {
    FindSections();
  } else if (destSection_ != currentSection_) {
    percentSection_ = percentSectionDest_ = ShareWithin(destSection_, DestPercent);
    currentSection_ = destSection_;
  }
  Draw();
  lastPercent_ = currentPercent_;
}

void UIHealthBarMulti::Draw() {
  Tint(ForwardImg, GetColorBySection(currentSection_));
  SetFill(ForwardImg, percentSectionDest_);
  SetFill(SmoothImg, percentSection_);
  SetShown(BackImg, currentSection_ >= 1);
  Tint(BackImg, GetColorBySection(currentSection_ - 1));
  SetShown(BarCountText, destSection_ != 0 && BarCount != 1);
  if (BarCountText && std::exchange(shownCount_, destSection_ + 1) != destSection_ + 1) {
    BarCountText->SetText("x" + ToText(shownCount_));
    // As wide as its letters, so that it stands beside the bar's end and is weighed by what it shows.
    BarCountText->SetAlignment(gui::TextAnchor::MiddleCenter);
    BarCountText->GetRect().SetWidth(BarCountText->PreferredWidth());
  }
}

void UIHealthBarMulti::LateUpdate() {
  KeepScreenSize(false);
  // The count keeps its letters' shape however narrow the bar is.
  const float narrowed = KeepOffSideColumns();
  if (BarCountText) BarCountText->GetTransform().SetLocalScale({1 / (CharacterScale() * narrowed), 1, 1});
  KeepOffHerosBar();
  PlaceCount();
}

// A boss in front of the hero stood its bar on the hero's, which it hid: the hero's own health couldn't be read. The
// bars over heads stand at fixed heights, so only its drawing steps down (or up) the screen, just clear of the hero's.
void UIHealthBarMulti::KeepOffHerosBar() {
  const Handle<Camera> camera = Camera::Main();
  const Ref<Character> hero = PlayerInBattle();
  if (!body_ || !camera || !hero || hero.Get() == character_.Get() || !body_->Object().ActiveInHierarchy()) return;
  const Handle<UIHealthBarMulti> heros = hero->OwnerActor && hero->OwnerActor->HasHealthBarAttached()
                                             ? hero->OwnerActor->HealthBar().As<UIHealthBarMulti>()
                                             : nullptr;
  if (!heros || !heros->body_ || !heros->body_->Object().ActiveInHierarchy()) return;
  const Rect other = DrawnOnScreen(*heros->body_, *camera), mine = DrawnOnScreen(*body_, *camera);
  if (mine.max.x <= other.min.x || other.max.x <= mine.min.x || mine.max.y <= other.min.y - kBarGap ||
      other.max.y + kBarGap <= mine.min.y) {
    return;
  }
  const float shift =
      mine.Center().y <= other.Center().y ? other.min.y - kBarGap - mine.max.y : other.max.y + kBarGap - mine.min.y;
  const std::array<Vec3, 4> corners = body_->WorldCorners();
  const float high = camera->WorldToScreenPoint(corners[1]).y - camera->WorldToScreenPoint(corners[0]).y;
  if (std::abs(high) < 1) return;
  // The screen's pixels in the canvas's parent's units up the bar.
  const float units = body_->LocalRect().Height() * bodyScale_.y / high;
  Transform& canvas = body_->GetTransform();
  canvas.SetLocalPosition(canvas.LocalPosition() + Vec3{0, shift * units, 0});
}

std::optional<Rect> UIHealthBarMulti::CountDrawn(const Camera& camera) const {
  if (!BarCountText || !BarCountText->Object().ActiveInHierarchy()) return std::nullopt;
  return DrawnOnScreen(BarCountText->GetRect(), camera);
}

void UIHealthBarMulti::PutCountAt(int place) {
  countPlace_ = place;
  const CountPlace& at = kCountPlaces[static_cast<std::size_t>(place)];
  gui::RectTransform& rect = BarCountText->GetRect();
  rect.SetAnchors(at.anchor, at.anchor);
  rect.SetPivot(at.pivot);
  rect.SetAnchoredPosition(at.offset);
}

// It keeps its place while that stays clear, and otherwise takes the first clear one, or the one covered least.
void UIHealthBarMulti::PlaceCount() {
  const Handle<Camera> camera = Camera::Main();
  if (!BarCountText || !camera || !BarCountText->Object().ActiveInHierarchy()) return;
  static std::vector<Rect> others;
  others.clear();
  BattleHUDManager::BarsDrawn(this, others);
  const std::vector<Rect>& columns = BattleHUDManager::SideColumnsDrawn();
  others.insert(others.end(), columns.begin(), columns.end());
  const Rect screen{Vec2(0), Vec2(screen::Size())};
  const auto covered = [&](int place) {
    PutCountAt(place);
    const Rect drawn = DrawnOnScreen(BarCountText->GetRect(), *camera);
    const Vec2 inside = glm::min(drawn.max, screen.max) - glm::max(drawn.min, screen.min);
    const float off = drawn.Width() * drawn.Height() - std::max(inside.x, 0.0f) * std::max(inside.y, 0.0f);
    return CoveredArea(drawn, others) + off;
  };
  const int kept = std::max(countPlace_, 0);
  float least = covered(kept);
  int best = kept;
  for (int place = 0; least > 0 && place < static_cast<int>(kCountPlaces.size()); ++place) {
    if (place == kept) continue;
    if (const float area = covered(place); area < least) {
      least = area;
      best = place;
    }
  }
  PutCountAt(best);
}

// A big boss's bar reached under the shortcuts of the screen's side column on a tall screen. Where it would, it ends
// short of them, and over a boss that stands under a column it keeps a share of its width beside the column.
float UIHealthBarMulti::KeepOffSideColumns() {
  const Handle<Camera> camera = Camera::Main();
  if (!body_ || !camera || !body_->Object().ActiveInHierarchy()) return 1;
  Transform& canvas = body_->GetTransform();
  canvas.SetLocalScale(bodyScale_);
  canvas.SetLocalPosition(bodyPosition_);
  const Rect drawn = DrawnOnScreen(*body_, *camera);
  const auto [from, to] = BetweenSideColumns(drawn.min.y, drawn.max.y);
  if (drawn.Width() < 1 || to <= from || (drawn.min.x >= from && drawn.max.x <= to)) return 1;
  const float clear = std::min(drawn.max.x, to) - std::max(drawn.min.x, from);
  const float width = std::min(std::max(clear, kLeastWidth * drawn.Width()), to - from);
  // Against the column it would have run under.
  const float left = drawn.max.x > to ? std::max(to - width, from) : from;
  const float narrowed = width / drawn.Width();
  const std::array<Vec3, 4> corners = body_->WorldCorners();
  const float across = camera->WorldToScreenPoint(corners[3]).x - camera->WorldToScreenPoint(corners[0]).x;
  if (std::abs(across) < 1) return 1;
  // The screen's pixels in the canvas's parent's units along the bar.
  const float units = body_->LocalRect().Width() * bodyScale_.x / across;
  canvas.SetLocalScale({bodyScale_.x * narrowed, bodyScale_.y, bodyScale_.z});
  canvas.SetLocalPosition(bodyPosition_ + Vec3{(left + width / 2 - drawn.Center().x) * units, 0, 0});
  return narrowed;
}

void UIHealthBarNew::AttachToActor(Handle<Actor> actor) {
  if (actor == actor_) return;
  Follow(actor);
  Init();
}

void UIHealthBarNew::Init() {
  SetFill(forwardImg, 1);
  if (!character_) return;
  const bool own = IsPlayerAligned(*character_);
  Tint(forwardImg, own ? kGreen : kRed);
  Tint(forwardImgSmooth, own ? kRed : kGrey);
  UpdateHealthBar();
}

void UIHealthBarNew::UpdateHealthBar() {
  DestPercent = HealthShare().value_or(DestPercent);
  SetFill(forwardImg, DestPercent);
}

void UIHealthBarNew::ResetPercent() { currentPercent_ = DestPercent = HealthShare().value_or(DestPercent); }

void UIHealthBarNew::TrailAndDraw(float seconds) {
  Trail(seconds);
  SetFill(forwardImgSmooth, currentPercent_);
}

void UIHealthBarNew::Update() { TrailAndDraw(Time::RealDelta()); }

void UIHealthBar::AttachToActor(Handle<Actor> actor) {
  if (playerTopUI) return;
  Follow(actor);
  GetTransform().SetLocalPosition({0, kPlayerBarHeight, 0});
  Init();
}

void UIHealthBar::Detach() {
  if (!playerTopUI) ReturnToPool();
}

void UIHealthBar::OnEnabled() {
  if (!playerTopUI) return;
  ActorManager::Instance().OnPlayerInited.Add(this, &UIHealthBar::OnPlayerInitedCallback);
  OnPlayerInitedCallback();
}

void UIHealthBar::OnDisabled() {
  UnbindCallbacks();
  if (const Handle<ActorManager> actors = ActorManager::instance()) actors->OnPlayerInited.RemoveAll(this);
}

void UIHealthBar::OnPlayerInitedCallback() {
  Listen(PlayerInBattle());
  UpdateHealthBar();
}

void UIHealthBar::Update() { TrailAndDraw(Time::Delta()); }

void UIHealthBar::LateUpdate() {
  if (!playerTopUI) KeepScreenSize(true);
}

}  // namespace tavu
