#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/actors/overhead_bars.h"

namespace tavu {

class ActorVital;
class Camera;
class ShakeEffect;

namespace gui {
class Image;
class RectTransform;
class Text;
}  // namespace gui

/// A pooled bar over an actor: its front layer shows the health at once, and a trailing layer catches up.
class HealthBarBase : public Component {
  TAVU_REFLECTED(HealthBarBase);

  float LerpSpeed = 5;
  /// The health's share, from 0 to 1.
  float DestPercent = 1;

 protected:
  /// Moves over the actor and listens to its character's health.
  void Follow(Handle<Actor> actor);
  void Listen(const Ref<Character>& character);
  void UnbindCallbacks();
  void ReturnToPool();
  virtual void OnHealthValueChangeCallback() = 0;

  /// Nothing without a character, or while its full health is 0.
  std::optional<float> HealthShare() const;
  void Trail(float seconds) { currentPercent_ = Lerp(currentPercent_, DestPercent, seconds * LerpSpeed); }
  float CharacterScale() const;
  /// Keeps the bar's thickness on the screen; a bigger character's is wider unless `sameWidth`.
  void KeepScreenSize(bool sameWidth);

  Handle<Actor> actor_;
  Handle<Character> character_;
  float currentPercent_ = 1;

 private:
  Ref<ActorVital> hp_;
};

/// The bar of every character in battle. A boss's is split into sections that lie on top of each other.
class UIHealthBarMulti final : public HealthBarBase, public IHealthBar {
  TAVU_REFLECTED(UIHealthBarMulti);

  void AttachToActor(Handle<Actor> actor) override;
  void Detach() override;
  void Release() override { ReturnToPool(); }
  void SetBarCount(int count) override;
  void SetUseShake(bool useShake) override { UseShake = useShake; }
  void UpdateBaseColor() override;
  void UpdateHealthBar() override;
  Color GetColorBySection(int section) const;
  /// Where the count of sections left stands on the screen, in pixels, y up, while it shows.
  std::optional<Rect> CountDrawn(const Camera& camera) const;

  Handle<gui::Image> ForwardImg, BackImg, SmoothImg;
  Handle<gui::Text> BarCountText;
  Handle<ShakeEffect> shakeEffect;
  /// The lowest section's colour, and those of the others, which repeat.
  Color BaseColor;
  std::vector<Color> BarColor;
  int BarCount = 1;
  bool UseShake = false;

 private:
  void OnCreated() override;
  void Update() override;
  void LateUpdate() override;
  void OnHealthValueChangeCallback() override { UpdateHealthBar(); }
  /// `BarCount` at full health.
  int SectionOf(float share) const;
  float ShareWithin(int section, float share) const;
  void FindSections();
  void Draw();
  /// Narrows the bar where it would run under the side columns of the battle screen's buttons; returns the factor.
  float KeepOffSideColumns();
  /// Stands the bar just under or over the hero's where it would lie on it.
  void KeepOffHerosBar();
  /// Stands the count at an end of the bar where it lies over no other bar and no side column.
  void PlaceCount();
  void PutCountAt(int place);

  /// The bar's canvas, and where and how large the template puts it.
  Handle<gui::RectTransform> body_;
  Vec3 bodyScale_{1}, bodyPosition_{0};
  float lastPercent_ = 1;
  int currentSection_ = 0;
  int destSection_ = 0;
  float percentSection_ = 1;
  float percentSectionDest_ = 1;
  int shownCount_ = 0;
  /// Where the count stands, of the places `PlaceCount` tries.
  int countPlace_ = -1;
};

/// A plain single bar.
class UIHealthBarNew : public HealthBarBase {
  TAVU_REFLECTED(UIHealthBarNew);

  virtual void AttachToActor(Handle<Actor> actor);
  virtual void Detach() { ReturnToPool(); }
  void UpdateHealthBar();
  /// Skips the trailing.
  void ResetPercent();

  Handle<gui::Image> forwardImg, forwardImgSmooth;

 protected:
  void Init();
  void TrailAndDraw(float seconds);

 private:
  void Update() override;
  void LateUpdate() override { KeepScreenSize(false); }
  void OnHealthValueChangeCallback() override { UpdateHealthBar(); }
};

/// A single bar that trails in game time, and that can be the local player's fixed bar on the screen.
class UIHealthBar final : public UIHealthBarNew {
  TAVU_REFLECTED(UIHealthBar);

  void AttachToActor(Handle<Actor> actor) override;
  void Detach() override;

  bool playerTopUI = false;

 private:
  void OnEnabled() override;
  void OnDisabled() override;
  void Update() override;
  void LateUpdate() override;
  void OnPlayerInitedCallback();
};

}  // namespace tavu
