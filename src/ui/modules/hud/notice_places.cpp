#include "ui/modules/hud/notice_places.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/reflect.h"
#include "engine/gui/button.h"
#include "engine/gui/group.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_holder.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/modules/hud/notice_board.h"

namespace tavu::NoticePlaces {
namespace {

/// A picture this near the screen's edges covers it.
constexpr float kSliver = 2;
/// The room that a notice leaves around what it keeps clear of.
constexpr float kRoom = 8;
/// A control larger than this share of the screen is a backdrop that takes taps, not one a player aims at.
constexpr float kLargestControl = 0.125f;
/// The places tried are so far apart.
constexpr float kStep = 4;
constexpr float kUnseen = 0.05f;
/// A picture that hides this much of what lies beneath leaves nothing there to read, as a page or a dialog's dimmed
/// screen does.
constexpr float kOpaque = 0.6f;
/// What passes over the screen for a moment covers nothing for good; the notices among them are the ones placed here.
constexpr UIPanelType kPassing[] = {UIPanelType::Tip_ValsChange, UIPanelType::Tip_StrsChange, UIPanelType::Waiting};

const SceneObject* Root() {
  const Handle<UIAsset> asset = UIAsset::Instance();
  return asset ? &asset->Object() : nullptr;
}

Rect ToCanvas(const SceneObject& root, const gui::RectTransform& rect, const Rect& local) {
  const Transform& canvas = root.GetTransform();
  const Transform& own = rect.GetTransform();
  const Vec3 a = canvas.InverseTransformPoint(own.TransformPoint(Vec3(local.min, 0)));
  const Vec3 b = canvas.InverseTransformPoint(own.TransformPoint(Vec3(local.max, 0)));
  return {glm::min(Vec2(a), Vec2(b)), glm::max(Vec2(a), Vec2(b))};
}

float Area(const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); }

/// They come closer than the room a notice leaves.
bool Near(const Rect& a, const Rect& b) {
  const Rect both = a.Intersection({b.min - kRoom, b.max + kRoom});
  return both.Width() > 0 && both.Height() > 0;
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.min.x >= outer.min.x - kSliver && inner.min.y >= outer.min.y - kSliver &&
         inner.max.x <= outer.max.x + kSliver && inner.max.y <= outer.max.y + kSliver;
}

/// Where the letters stand around the text's box: its lines' width and height, placed as it aligns them. Only a text
/// that shrinks to fit stays within its box.
Rect Letters(const gui::Text& text) {
  const Rect box = text.GetRect().LocalRect();
  const bool* fits = ObjectRef(text).Field("fit").As<bool>();
  const bool shrinks = fits && *fits;
  const float width = shrinks || text.Wraps() ? std::min(text.PreferredWidth(), box.Width()) : text.PreferredWidth();
  const float height = shrinks ? std::min(text.PreferredHeight(), box.Height()) : text.PreferredHeight();
  const auto alignment = static_cast<int>(text.Alignment());
  const float across = static_cast<float>(alignment % 3) / 2, down = static_cast<float>(alignment / 3) / 2;
  const float left = box.min.x + (box.Width() - width) * across;
  const float top = box.max.y - (box.Height() - height) * down;
  return {{left, top - height}, {left + width, top}};
}

class Reader {
 public:
  explicit Reader(const SceneObject& root) : root_(root) {
    screen_.area =
        ToCanvas(root, *root.GetComponent<gui::RectTransform>(), root.GetComponent<gui::RectTransform>()->LocalRect());
  }

  Screen Read() && {
    Walk(root_, 1, std::nullopt, false);
    return std::move(screen_);
  }

 private:
  /// What a mask clips is a list's rows.
  /// Words count wherever they are; buttons and covers are panels'.
  void Walk(const SceneObject& object, float alpha, std::optional<Rect> clip, bool inPanel) {
    // The labels that follow the world's fighters, as damage numbers do, and the notices themselves, are passing too;
    // the town's titles are not.
    if (object.GetComponent<UIHudText_CacheTwo>() || std::ranges::count(passingLabels_, &object) > 0) return;
    if (const auto hud = object.GetComponent<UIHudText>()) {
      for (const auto& labels : {hud->root_HP, hud->root_SkillTip, hud->root_Bubble}) {
        if (labels) passingLabels_.push_back(labels.Get());
      }
    }
    const auto view = object.GetComponent<UIHolder>();
    if (view && (std::ranges::count(kPassing, view->typeID) > 0 || view->animState() == UIStateType::Close)) return;
    // A panel that is opening is taken as it will show.
    const auto group = object.GetComponent<gui::CanvasGroup>();
    if (group && !(view && view->animState() == UIStateType::Open)) alpha *= group->Alpha();
    if (alpha <= kUnseen) return;
    inPanel = inPanel || view;
    const auto rect = object.GetComponent<gui::RectTransform>();
    if (const auto mask = object.GetComponent<gui::Mask>(); rect && mask && mask->Enabled()) {
      const Rect area = ToCanvas(root_, *rect, rect->LocalRect());
      clip = clip ? clip->Intersection(area) : area;
      if (clip->IsEmpty()) return;
    }
    if (rect) {
      if (const auto text = object.GetComponent<gui::Text>(); text && text->Enabled()) AddText(*text, alpha, clip);
      const auto button = object.GetComponent<gui::Button>();
      if (inPanel && button && button->Enabled()) AddControl(*rect, clip);
      const auto image = object.GetComponent<gui::Image>();
      if (inPanel && image && image->Enabled()) Cover(*image, alpha, clip);
    }
    for (const SceneObject* child : object.ChildList()) {
      if (child->ActiveSelf()) Walk(*child, alpha, clip, inPanel);
    }
  }

  void AddText(const gui::Text& text, float alpha, const std::optional<Rect>& clip) {
    if (text.GetColor().a * alpha <= kUnseen || text.GetText().empty()) return;
    Rect ink = ToCanvas(root_, text.GetRect(), Letters(text));
    if (clip) ink = ink.Intersection(*clip);
    if (!ink.IsEmpty()) screen_.writing.push_back({ink, clip.has_value()});
  }

  void AddControl(const gui::RectTransform& rect, const std::optional<Rect>& clip) {
    Rect area = ToCanvas(root_, rect, rect.LocalRect());
    if (clip) area = area.Intersection(*clip);
    if (!area.IsEmpty() && Area(area) <= kLargestControl * Area(screen_.area)) {
      screen_.writing.push_back({area, clip.has_value()});
    }
  }

  /// A page or a dimmed screen hides what was drawn before it.
  void Cover(const gui::Image& image, float alpha, const std::optional<Rect>& clip) {
    const Ref<gui::Sprite>& sprite = image.ShownSprite();
    const bool* plain = ObjectRef(image).Field("plain").As<bool>();
    if (!sprite && plain && !*plain) return;
    // What covers the whole screen is a page's opaque backdrop or a plain dimmed screen: colour and fading tell.
    const float shade = image.GetColor().a * alpha;
    if (shade < kOpaque || clip) return;
    if (Contains(ToCanvas(root_, image.GetRect(), image.GetRect().LocalRect()), screen_.area)) screen_.writing.clear();
  }

  const SceneObject& root_;
  std::vector<const SceneObject*> passingLabels_;
  Screen screen_;
};

}  // namespace

Screen Read() {
  const SceneObject* root = Root();
  return root ? Reader(*root).Read() : Screen{};
}

float Lift(const Rect& rest, const Screen& screen, const std::vector<Rect>& taken) {
  // What it covers, fixed texts and buttons first: the least wins, and the nearest of equals.
  struct Place {
    float lift = 0;
    float fixed = 0;
    float rows = 0;
    auto operator<=>(const Place& other) const { return std::pair(fixed, rows) <=> std::pair(other.fixed, other.rows); }
  };
  std::optional<Place> best;
  const float room = screen.area.Height() - rest.Height();
  for (int step = 0; step * kStep <= 2 * screen.area.Height(); ++step) {
    // Nearest first, and down before up.
    const float lift = (step % 2 == 0 ? 1.f : -1.f) * static_cast<float>((step + 1) / 2) * kStep;
    const float below = rest.min.y + lift - screen.area.min.y;
    if (below < 0 || below > room) continue;
    const Rect box{{rest.min.x, rest.min.y + lift}, {rest.max.x, rest.max.y + lift}};
    if (std::ranges::any_of(taken, [&](const Rect& other) { return Near(box, other); })) continue;
    Place place{lift};
    for (const Writing& writing : screen.writing) {
      if (Near(box, writing.ink))
        (writing.scrolls ? place.rows : place.fixed) += Area(box.Intersection(writing.ink)) + 1;
    }
    if (place.fixed == 0 && place.rows == 0) return lift;
    if (!best || place < *best) best = place;
  }
  return best ? best->lift : 0;
}

Rect OnScreen(const SceneObject& object) {
  const SceneObject* root = Root();
  const auto rect = object.GetComponent<gui::RectTransform>();
  if (!root || !rect) return {};
  return ToCanvas(*root, *rect, rect->LocalRect());
}

Movable::Movable(Handle<gui::RectTransform> rect) : rect_(std::move(rect)) {
  if (rect_) rest_ = rect_->AnchoredPosition();
}

bool Movable::Shown() const { return rect_ && rect_->Object().ActiveInHierarchy(); }

float Movable::Lifted() const {
  if (!rect_ || rect_->Height() <= 0) return 0;
  // The canvas may draw the box's own units larger or smaller.
  return (rect_->AnchoredPosition().y - rest_.y) * OnScreen(rect_->Object()).Height() / rect_->Height();
}

Rect Movable::Rest() const {
  if (!rect_) return {};
  const Rect now = OnScreen(rect_->Object());
  const float lifted = Lifted();
  return {{now.min.x, now.min.y - lifted}, {now.max.x, now.max.y - lifted}};
}

void Movable::Lift(float up) {
  if (!rect_) return;
  const Rect now = OnScreen(rect_->Object());
  const float scale = now.Height() > 0 ? rect_->Height() / now.Height() : 1;
  const Vec2 position{rect_->AnchoredPosition().x, rest_.y + up * scale};
  if (position != rect_->AnchoredPosition()) rect_->SetAnchoredPosition(position);
}

}  // namespace tavu::NoticePlaces
