#pragma once

#include <optional>
#include <string>

#include "engine/core/signal.h"
#include "engine/gui/button.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"

namespace tavu {

/// The guide's box of text, with a button of its own for steps that point at nothing.
class GuideDesc final : public gui::RectComponent {
  TAVU_REFLECTED(GuideDesc);

  /// `confirm` 1 shows the button and blocks the screen, which `style` "1" also darkens. `position` is from the
  /// middle of the screen.
  void SetInfo(const std::string& text, int confirm, Vec2 position, const std::string& style,
               const std::string& buttonLabel);
  /// The same, where the box already stands.
  void Fill(const std::string& text, int confirm, const std::string& style, const std::string& buttonLabel);
  void NextStep() { onNextStep.Raise(); }
  void HideAllUI();
  /// The backdrop that blocks the screen.
  Handle<gui::Image> MaskBG() const { return maskBg_; }

  Signal<> onNextStep;

 private:
  void OnCreated() override;
  void LateUpdate() override;
  void OnKnowBtn();

  Handle<gui::Text> desc_;
  Handle<gui::Button> knowBtn_;
  Handle<gui::Image> maskBg_;
  /// The fairy, in the column at the box's left that Skip shares when it shows.
  Handle<gui::RectTransform> face_;
  Handle<SceneObject> skip_;
  /// Shown, it widens the box to a page's row of buttons at the foot.
  Handle<SceneObject> footRow_;
  /// Its size and the middle of its column across, as the template has them.
  std::optional<float> faceSize_;
  float column_ = 0;
  /// Whether it stands in a band along the screen's top or foot, where a page's rows of bars and buttons are.
  bool edge_ = false;
};

/// Darkens the screen and swallows its touches, but for one rectangular hole that a hand points at. Positions are in
/// the UI camera's units, from the middle of the screen.
class GuideHollow final : public gui::Graphic {
  TAVU_REFLECTED(GuideHollow);

  /// A hand `outside` the hole stands back along the way it points until it is clear of the hole, its tip at the rim:
  /// a label's words fill its hole, and a finger inside would hide some of them.
  void SetInfo(Vec2 position, Vec2 size, int handId, bool outside = false);
  void UpdatePos(Vec2 position);
  /// These two have fixed positions.
  void SetInfo4ItemSkill(Vec2 size, int handId);
  void SetInfo4PetHunt(Vec2 size, int handId);
  /// Ids 1 to 9 turn the hand; any other hides it.
  void SetHandByHandId(int handId, float holeWidth);

  bool AcceptsHit(Vec2 screenPoint) const override { return !arrow->ContainsScreenPoint(screenPoint); }

  /// The hole.
  Handle<gui::RectTransform> arrow;
  /// Anchored at the hole's bottom left.
  Handle<gui::RectTransform> hand;

 private:
  void BuildMesh(gui::GraphicMesh& mesh) override;
  void LateUpdate() override;
  void Place(Vec2 anchoredPosition, Vec2 size, int handId, bool outside = false);
  /// Moves a placed hand back along the way it points until it is clear of a hole of that size.
  void StandHandOutside(Vec2 holeSize);

  /// The hole that the mesh was built for.
  Vec2 center_{0, 0};
  Vec2 size_{100, 100};
};

}  // namespace tavu
