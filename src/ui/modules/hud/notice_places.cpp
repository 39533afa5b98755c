#include "ui/modules/hud/notice_places.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

/// Left out of the read, whatever it shows: the notice board, and the notices among the passing panels.
bool Passing(const SceneObject& object) {
  if (object.GetComponent<UIHudText_CacheTwo>()) return true;
  const auto view = object.GetComponent<UIHolder>();
  return view && std::ranges::count(kPassing, view->typeID) > 0;
}

/// What a read depends on besides what the engine counts as drawn. Every change of what is drawn, a text, a colour, a
/// place, a size, an object shown or hidden, added or removed, counts in the versions of the objects above it, so a
/// read stands while its root's version has moved by no more than the subtrees that it leaves out, which move at each
/// frame (the notices as they are placed, the damage numbers), and while no panel's state of animation has changed.
struct Scope {
  struct Skipped {
    Handle<const SceneObject> object, parent;
    std::uint32_t version = 0;
    /// One of the labels that follow the fighters, which a `UIHudText` names; else `Passing`.
    bool label = false;
  };

  Handle<const SceneObject> root;
  std::uint32_t version = 0;
  std::vector<Skipped> skipped;
  std::vector<std::pair<Handle<const UIHolder>, UIStateType>> states;

  /// How far the root's version has moved beyond what its skipped subtrees explain; empty once one has gone.
  std::optional<std::uint32_t> Unexplained() const {
    if (!root) return std::nullopt;
    std::uint32_t explained = 0;
    for (const Skipped& each : skipped) {
      if (!each.object || each.object->Parent().Get() != each.parent.Get() || !each.object->IsChildOf(*root) ||
          (!each.label && !Passing(*each.object)))
        return std::nullopt;
      explained += each.object->SubtreeVersion() - each.version;
    }
    return root->SubtreeVersion() - version - explained;
  }
  bool StatesHold() const {
    return std::ranges::all_of(
        states, [](const auto& state) { return state.first && state.first->animState() == state.second; });
  }
};

/// The town's titles follow the camera, so while it moves they alone change: they are read again on their own, from
/// where the last whole read entered them.
struct Titles {
  Scope scope;
  Handle<const SceneObject> parent;
  int index = 0;
  float alpha = 1;
  std::optional<Rect> clip;
  bool inPanel = false;
  std::vector<const SceneObject*> passingLabels;
};

struct Basis {
  struct Labels {
    Handle<const UIHudText> hud;
    std::array<const SceneObject*, 4> roots{};
  };

  Scope whole;
  std::vector<Labels> labels;
  std::optional<Titles> titles;

  static std::array<const SceneObject*, 4> RootsOf(const UIHudText& hud) {
    return {hud.root_HP.Get(), hud.root_SkillTip.Get(), hud.root_Bubble.Get(), hud.root_MainTownTitle.Get()};
  }
};

/// What one stretch of the walk wrote, in order; `wiped` once a cover in it hid all that was drawn before.
struct Part {
  std::vector<Writing> writing;
  bool wiped = false;
};
/// Before the titles, the titles, after them.
using Parts = std::array<Part, 3>;

class Reader {
 public:
  Reader(const SceneObject& root, Basis& basis, Parts& parts) : root_(root), basis_(basis), parts_(parts) {
    area_ =
        ToCanvas(root, *root.GetComponent<gui::RectTransform>(), root.GetComponent<gui::RectTransform>()->LocalRect());
  }

  void ReadWhole() && {
    basis_ = {.whole = {.root = &root_, .version = root_.SubtreeVersion()}};
    parts_ = {};
    scope_ = &basis_.whole;
    Walk(root_, 1, std::nullopt, false);
  }

  /// False where the titles hold what the rest of the screen depends on: then only a whole read will do.
  bool ReadTitles() && {
    Titles& titles = *basis_.titles;
    const SceneObject& object = *titles.scope.root;
    titles.scope = {.root = &object, .version = object.SubtreeVersion()};
    passingLabels_ = titles.passingLabels;
    part_ = 1;
    parts_[1] = {};
    scope_ = &titles.scope;
    inTitles_ = true;
    if (object.ActiveSelf()) Walk(object, titles.alpha, titles.clip, titles.inPanel);
    return !unsure_;
  }

 private:
  /// What a mask clips is a list's rows.
  /// Words count wherever they are; buttons and covers are panels'.
  void Walk(const SceneObject& object, float alpha, std::optional<Rect> clip, bool inPanel) {
    // The labels that follow the world's fighters, as damage numbers do, and the notices themselves, are passing too;
    // the town's titles are not.
    const bool label = std::ranges::count(passingLabels_, &object) > 0;
    if (label || Passing(object)) {
      scope_->skipped.push_back({&object, object.Parent(), object.SubtreeVersion(), label});
      return;
    }
    if (&object == titles_ && !inTitles_) return EnterTitles(object, alpha, clip, inPanel);
    if (const auto hud = object.GetComponent<UIHudText>()) {
      if (inTitles_) unsure_ = true;
      const auto roots = Basis::RootsOf(*hud);
      if (basis_.labels.empty()) titles_ = roots[3];
      basis_.labels.push_back({hud, roots});
      for (const SceneObject* labels : {roots[0], roots[1], roots[2]}) {
        if (labels) passingLabels_.push_back(labels);
      }
    }
    const auto view = object.GetComponent<UIHolder>();
    if (view) scope_->states.emplace_back(view, view->animState());
    if (view && view->animState() == UIStateType::Close) return;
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

  void EnterTitles(const SceneObject& object, float alpha, const std::optional<Rect>& clip, bool inPanel) {
    basis_.titles = Titles{.scope = {.root = &object, .version = object.SubtreeVersion()},
                           .parent = object.Parent(),
                           .index = object.SiblingIndex(),
                           .alpha = alpha,
                           .clip = clip,
                           .inPanel = inPanel,
                           .passingLabels = passingLabels_};
    part_ = 1;
    scope_ = &basis_.titles->scope;
    inTitles_ = true;
    Walk(object, alpha, clip, inPanel);
    inTitles_ = false;
    scope_ = &basis_.whole;
    part_ = 2;
    // A label found among the titles would change what the rest of the screen leaves out.
    if (unsure_) basis_.titles.reset();
  }

  void AddText(const gui::Text& text, float alpha, const std::optional<Rect>& clip) {
    if (text.GetColor().a * alpha <= kUnseen || text.GetText().empty()) return;
    Rect ink = ToCanvas(root_, text.GetRect(), Letters(text));
    if (clip) ink = ink.Intersection(*clip);
    if (!ink.IsEmpty()) parts_[part_].writing.push_back({ink, clip.has_value()});
  }

  void AddControl(const gui::RectTransform& rect, const std::optional<Rect>& clip) {
    Rect area = ToCanvas(root_, rect, rect.LocalRect());
    if (clip) area = area.Intersection(*clip);
    if (!area.IsEmpty() && Area(area) <= kLargestControl * Area(area_)) {
      parts_[part_].writing.push_back({area, clip.has_value()});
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
    if (Contains(ToCanvas(root_, image.GetRect(), image.GetRect().LocalRect()), area_)) {
      parts_[part_] = {.wiped = true};
    }
  }

  const SceneObject& root_;
  Basis& basis_;
  Parts& parts_;
  Rect area_;
  Scope* scope_ = nullptr;
  std::size_t part_ = 0;
  const SceneObject* titles_ = nullptr;
  bool inTitles_ = false;
  bool unsure_ = false;
  std::vector<const SceneObject*> passingLabels_;
};

Screen Assemble(const SceneObject& root, const Parts& parts) {
  Screen screen{.area = ToCanvas(root, *root.GetComponent<gui::RectTransform>(),
                                 root.GetComponent<gui::RectTransform>()->LocalRect())};
  for (const Part& part : parts) {
    if (part.wiped) screen.writing.clear();
    screen.writing.insert(screen.writing.end(), part.writing.begin(), part.writing.end());
  }
  return screen;
}

/// What to read again, if anything, for the screen to be as a whole read would find it.
enum class Stale { Nothing, Titles, Whole };

Stale WhatIsStale(const SceneObject& root, const Basis& basis) {
  if (basis.whole.root.Get() != &root) return Stale::Whole;
  const std::optional<std::uint32_t> outside = basis.whole.Unexplained();
  if (!outside) return Stale::Whole;
  std::uint32_t titlesMoved = 0;
  bool titlesHold = true;
  if (const std::optional<Titles>& titles = basis.titles) {
    const SceneObject* object = titles->scope.root.Get();
    if (!object || object->Parent().Get() != titles->parent.Get() || object->SiblingIndex() != titles->index)
      return Stale::Whole;
    titlesMoved = object->SubtreeVersion() - titles->scope.version;
    const std::optional<std::uint32_t> inside = titles->scope.Unexplained();
    titlesHold = inside == 0u && titles->scope.StatesHold();
  }
  const auto same = [](const Basis::Labels& each) { return each.hud && Basis::RootsOf(*each.hud) == each.roots; };
  if (*outside != titlesMoved || !basis.whole.StatesHold() || !std::ranges::all_of(basis.labels, same))
    return Stale::Whole;
  return titlesHold ? Stale::Nothing : Stale::Titles;
}

}  // namespace

const Screen& Read() {
  // Read while a notice shows, at each frame: a whole walk costs as much as the rest of a panel's frame.
  static const Screen none;
  static Basis basis;
  static Parts parts;
  static Screen screen;
  static std::uint64_t reads = 0;
  const SceneObject* root = Root();
  if (!root) {
    basis = {};
    return none;
  }
  Stale stale = WhatIsStale(*root, basis);
  if (stale == Stale::Titles && !Reader(*root, basis, parts).ReadTitles()) stale = Stale::Whole;
  if (stale == Stale::Whole) Reader(*root, basis, parts).ReadWhole();
  if (stale != Stale::Nothing) {
    screen = Assemble(*root, parts);
    screen.version = ++reads;
  }
  return screen;
}

Screen ReadAfresh() {
  const SceneObject* root = Root();
  if (!root) return {};
  Basis basis;
  Parts parts;
  Reader(*root, basis, parts).ReadWhole();
  return Assemble(*root, parts);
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
