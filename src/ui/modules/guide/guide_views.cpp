#include "ui/modules/guide/guide_views.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "data/conditions/data_parser_helper.h"
#include "engine/core/reflect.h"
#include "engine/gui/layout.h"
#include "game/actors/audio/audio_manager.h"
#include "ui/widgets/ui_adapt_screen.h"

namespace tavu {
namespace {

constexpr MessageId kGotIt{10471};
constexpr float kDarkBackdrop = 0.75f;
constexpr Vec2 kItemSkillHole{-268, -18};
constexpr Vec2 kPetHuntHole{0, 247};
/// Between the face and Skip, and the face and the box's rim.
constexpr float kFaceGap = 4;
/// How far the box's frame reaches in from its top edge: the face stands below it.
constexpr float kRim = 10;
constexpr float kSmallestFace = 32;
/// The face over Skip in a box that may grow for it.
constexpr float kFaceOverSkip = 52;
/// The reference screen's bands along its top and foot, where a page's title bar and its row of buttons stand.
constexpr float kEdgeBand = 120;
/// Between a hand that stands outside its hole and the hole's rim.
constexpr float kHandGap = 4;

struct HandPose {
  float rotation;
  bool mirrored = false;
  /// Its x is this share of the hole's width, plus the offset's.
  float widthShare = 0;
  Vec2 offset{53, 60};
};
constexpr std::array<HandPose, 9> kHandPoses{{
    {45},
    {0},
    {-45},
    {-90},
    {-135, true},
    {-180, true},
    {-225, true, 1, {-53, 60}},
    {-270, false, 0.5f, {0, 60}},
    {-225, true, 1, {-40, 50}},
}};

float ScaleRate() { return UIAdaptScreen::Instance()->GetPanelScaleRate(); }

Vec2 ToUIUnits(Vec2 position) { return position * UIAdaptScreen::Instance()->GetFixRate4TransformUICamera(); }

}  // namespace

TAVU_REFLECT(GuideDesc, gui::RectComponent, desc_, knowBtn_, maskBg_, face_, skip_, footRow_);

void GuideDesc::OnCreated() { knowBtn_->on_click.Add(this, &GuideDesc::OnKnowBtn); }

// Without Skip the face stands in the middle of its column; with it, in the room between Skip and the box's rim,
// smaller where a short box leaves less, rather than look over the box's edge at what the page shows there.
void GuideDesc::LateUpdate() {
  if (!face_) return;
  const gui::RectTransform* skip = skip_ && skip_->ActiveSelf() ? gui::RectTransform::Of(*skip_) : nullptr;
  if (!faceSize_) {
    column_ = face_->AnchoredPosition().x + face_->Width() / 2;
    faceSize_ = face_->Width();
  }
  float size = *faceSize_;
  Vec2 middle(column_, 0);
  Vec2 anchor(0, 0.5f);
  if (skip) {
    // Skip stands at the box's foot, so its top is its height over its anchored place.
    const float skipTop = skip->AnchoredPosition().y + skip->Height();
    // A box grows to hold the face over Skip, but for one kept to a row at the screen's edge, which has no room.
    gui::TemplateLayout::SetLeastHeight(GetRect(), edge_ ? 0 : skipTop + 2 * kFaceGap + kRim + kFaceOverSkip);
    const float room = GetRect().Height() - skipTop - 2 * kFaceGap - kRim;
    size = std::clamp(room, kSmallestFace, size);
    middle.y = skipTop + kFaceGap + room / 2;
    anchor.y = 0;
  }
  if (!skip) gui::TemplateLayout::SetLeastHeight(GetRect(), 0);
  face_->SetAnchorMin(anchor);
  face_->SetAnchorMax(anchor);
  face_->SetPivot({0.5f, 0.5f});
  face_->SetAnchoredPosition(middle);
  face_->GetTransform().SetLocalScale(Vec3(Vec2(size / *faceSize_), 1));
}

void GuideDesc::OnKnowBtn() {
  AudioManager::Instance().PlayUISE(UISound::kConfirm);
  NextStep();
}

void GuideDesc::SetInfo(const std::string& text, int confirm, Vec2 position, const std::string& style,
                        const std::string& buttonLabel) {
  Vec2 placed = position / ScaleRate();
  // A canvas taller than the reference screen gives its height to the pages' middles, so a box set over the title bar
  // or the row of buttons keeps to that edge of the screen with them.
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  const float half = adapt->referenceResolution.y / 2;
  const gui::RectTransform* layer = Object().Parent() ? gui::RectTransform::Of(*Object().Parent()) : nullptr;
  const float extra = layer ? layer->Height() / 2 - half : 0;
  edge_ = std::abs(position.y) > half - kEdgeBand;
  if (adapt->expand && extra > 0 && edge_) {
    placed.y += std::copysign(extra, position.y);
  }
  // A box at the foot stands over the page's row of buttons: one narrower would leave their ends showing beside it.
  if (footRow_) footRow_->SetActive(position.y < kEdgeBand - half);
  GetRect().SetAnchoredPosition(placed);
  Fill(text, confirm, style, buttonLabel);
}

void GuideDesc::Fill(const std::string& text, int confirm, const std::string& style, const std::string& buttonLabel) {
  const bool hasButton = confirm == 1;
  desc_->SetText(text);
  knowBtn_->Object().SetActive(hasButton);
  knowBtn_->GetComponentInChildren<gui::Text>(Inactive::Include)
      ->SetText(buttonLabel.empty() ? DataParserHelper::getMessage(kGotIt) : buttonLabel);
  maskBg_->Object().SetActive(hasButton);
  maskBg_->SetColor({0, 0, 0, hasButton && style == "1" ? kDarkBackdrop : 0});
}

void GuideDesc::HideAllUI() {
  maskBg_->Object().SetActive(false);
  Object().SetActive(false);
}

TAVU_REFLECT(GuideHollow, gui::Graphic, arrow, hand);

void GuideHollow::SetInfo(Vec2 position, Vec2 size, int handId, bool outside) {
  Place(ToUIUnits(position), size, handId, outside);
}

void GuideHollow::UpdatePos(Vec2 position) { arrow->SetAnchoredPosition(ToUIUnits(position)); }

void GuideHollow::SetInfo4ItemSkill(Vec2 size, int handId) { Place(kItemSkillHole / ScaleRate(), size, handId); }

void GuideHollow::SetInfo4PetHunt(Vec2 size, int handId) { Place(kPetHuntHole / ScaleRate(), size, handId); }

void GuideHollow::Place(Vec2 anchoredPosition, Vec2 size, int handId, bool outside) {
  arrow->SetAnchoredPosition(anchoredPosition);
  arrow->SetSize(size);
  SetHandByHandId(handId, size.x);
  if (outside) StandHandOutside(size);
}

void GuideHollow::StandHandOutside(Vec2 holeSize) {
  if (!hand || !hand->Object().ActiveSelf()) return;
  // The finger points along the hand's x. Its picture's rectangle as it stands turned, in the hole's space.
  const float radians = hand->GetTransform().LocalEulerAngles().z * std::numbers::pi_v<float> / 180;
  const Vec2 along(std::cos(radians), std::sin(radians));
  // A mirrored hand is turned over along its finger.
  const Vec2 across = Vec2(-along.y, along.x) * hand->GetTransform().LocalScale().y;
  const Rect local = hand->LocalRect();
  Rect drawn{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (const Vec2& corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
    const Vec2 turned = hand->AnchoredPosition() + along * corner.x + across * corner.y;
    drawn = {glm::min(drawn.min, turned), glm::max(drawn.max, turned)};
  }
  // How far back it goes to leave the hole, across or up, whichever comes first; where it is clear, it stays.
  float back = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 2; ++axis) {
    const float low = drawn.min[axis], high = drawn.max[axis], extent = holeSize[axis];
    if (high <= -kHandGap || low >= extent + kHandGap) return;
    if (along[axis] > 1e-3f) back = std::min(back, (high + kHandGap) / along[axis]);
    if (along[axis] < -1e-3f) back = std::min(back, (extent + kHandGap - low) / -along[axis]);
  }
  if (std::isfinite(back)) hand->SetAnchoredPosition(hand->AnchoredPosition() - along * back);
}

void GuideHollow::SetHandByHandId(int handId, float holeWidth) {
  if (!hand) return;
  const bool known = handId >= 1 && handId <= std::ssize(kHandPoses);
  hand->Object().SetActive(known);
  if (!known) return;
  const HandPose& pose = kHandPoses[handId - 1];
  hand->SetAnchoredPosition(pose.offset + Vec2(holeWidth * pose.widthShare, 0));
  hand->GetTransform().SetLocalEulerAngles({0, 0, pose.rotation});
  hand->GetTransform().SetLocalScale({1, pose.mirrored ? -1 : 1, 1});
}

void GuideHollow::LateUpdate() {
  Change(center_, arrow->AnchoredPosition());
  Change(size_, arrow->Size());
}

void GuideHollow::BuildMesh(gui::GraphicMesh& mesh) {
  const Rect outer = GetRect().LocalRect();
  const Rect inner{center_ - size_ / 2.0f, center_ + size_ / 2.0f};
  mesh.AddQuad({outer.min, {inner.min.x, outer.max.y}}, GetColor());
  mesh.AddQuad({{inner.min.x, inner.max.y}, {inner.max.x, outer.max.y}}, GetColor());
  mesh.AddQuad({{inner.max.x, outer.min.y}, outer.max}, GetColor());
  mesh.AddQuad({{inner.min.x, outer.min.y}, {inner.max.x, inner.min.y}}, GetColor());
}

}  // namespace tavu
