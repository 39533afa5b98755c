#include "ui/modules/hud/notice_places.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/reflect.h"
#include "engine/gui/button.h"
#include "engine/gui/canvas.h"
#include "engine/gui/group.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/sprite.h"
#include "engine/gui/sprite_source.h"
#include "engine/gui/text.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/efx_particle.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/modules/hud/notice_board.h"

namespace tavu::NoticePlaces {
namespace {

/// A picture this near the screen's edges covers it.
constexpr float kSliver = 2;
/// The room that a notice leaves around what it keeps clear of.
constexpr float kRoom = 8;
/// A control larger than this share of the screen is a backdrop that takes taps, not one a player aims at; a picture
/// larger than this one is a backdrop, not a model's stage.
constexpr float kLargestControl = 0.125f, kLargestPicture = 0.5f;
/// The places tried are so far apart: up and down, and across a room.
constexpr float kStep = 4, kRoomStep = 16;
constexpr float kUnseen = 0.05f;
/// A picture fainter than this is a watermark behind the rest.
constexpr float kWatermark = 0.5f;
/// A picture over the whole screen that hides this much of what lies beneath puts it in the background, as a dialog's
/// dimmed screen does; one that hides this much leaves nothing there to see, as a page does.
constexpr float kDimming = 0.6f, kOpaque = 0.9f;
/// Moving a unit further costs as much as covering so many square units of a list's row: a box doesn't jump across the
/// screen to cover a little less.
constexpr float kDistanceCost = 8;
/// A picture, and what a dimmed screen lies over, cost so much less to cover than a list's row. What lies beneath a
/// dialog takes no taps while it is open, so it goes before anything the dialog shows.
constexpr float kPictureCost = 0.25f, kDimmedCost = 0.1f;
/// A notice with no place clear of the others costs so much, as if it covered as much of a fixed text.
constexpr float kUncovered = 1e9f;
/// So many notices at most are placed in every order; more keep the order given.
constexpr std::size_t kTurnedTogether = 3;
/// What passes over the screen for a moment covers nothing for good; the notices among them are the ones placed here.
constexpr UIPanelType kPassing[] = {UIPanelType::Tip_ValsChange, UIPanelType::Tip_StrsChange, UIPanelType::Waiting};
/// A window's template may keep a band clear of its words and pictures for the lines of what was gained, tagged so.
constexpr std::string_view kLinesBand = "GainedLinesBand";
/// A window's template declares where notices may stand over its pictures, as a model's stage, so tagged.
constexpr std::string_view kRoomTag = "NoticeRoom";
/// One where its buttons' faces yield too, as over a card that is a button.
constexpr std::string_view kButtonRoomTag = "NoticeRoomOverButtons";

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

}  // namespace

bool IsIcon(const gui::Sprite& sprite) {
  const gui::SpriteOrigin origin = gui::OriginOf(sprite.name);
  return !origin.declared || origin.lettered || origin.sheet.starts_with("ui/icons/") ||
         (origin.picture && sprite.border == gui::Edges{}) || !gui::SpriteAttribute(sprite.name, "path").empty();
}

namespace {

/// An item's frame, which marks its picture's quality.
bool IsItemFrame(const gui::Sprite& sprite) {
  return gui::SpriteAttribute(sprite.name, "file") == "frames/quality.svg";
}

bool IsPicture(const gui::Image& image) {
  const Ref<gui::Sprite>& sprite = image.ShownSprite();
  return sprite && (IsIcon(*sprite) || IsItemFrame(*sprite));
}

/// Whether the hub still shows the view: one that it has closed is on its way out, though its dimmed screen may still
/// fade.
bool Open(const UIHolder& view) { return UIHub::GetHolder(view.insID).Get() == &view; }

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
  struct State {
    Handle<const UIHolder> view;
    UIStateType state = UIStateType::None;
    bool open = true;
  };
  std::vector<State> states;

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
    return std::ranges::all_of(states, [](const State& each) {
      return each.view && each.view->animState() == each.state && Open(*each.view) == each.open;
    });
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

/// What one stretch of the walk wrote, in order; `wiped` once a cover in it hid all that was drawn before, `dimmed`
/// once one put it in the background; the band kept for the lines of what was gained, if it kept one since.
struct Part {
  std::vector<Writing> writing;
  bool wiped = false;
  bool dimmed = false;
  std::optional<Rect> linesBand;
  std::vector<Rect> rooms, buttonRooms;
};
/// The canvases drawn beneath the screen's own, what it draws before the titles, the titles, after them, and the
/// canvases drawn over it.
using Parts = std::array<Part, 5>;
constexpr std::size_t kBeneath = 0, kBeforeTitles = 1, kTitles = 2, kAfterTitles = 3, kAbove = 4;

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
    part_ = kBeforeTitles;
    Walk(root_, 1, std::nullopt, false, true);
    // A canvas within the screen's is drawn by its own order, beneath or over all of the rest.
    const auto canvas = root_.GetComponent<gui::Canvas>();
    const int order = canvas ? canvas->sorting_order : 0;
    while (!nested_.empty()) {
      const auto next = std::ranges::min_element(nested_, {}, &Nested::order);
      const Nested each = *next;
      nested_.erase(next);
      part_ = each.order < order ? kBeneath : kAbove;
      Walk(*each.object, each.alpha, each.clip, each.inPanel, true);
    }
  }

  /// False where the titles hold what the rest of the screen depends on: then only a whole read will do.
  bool ReadTitles() && {
    Titles& titles = *basis_.titles;
    const SceneObject& object = *titles.scope.root;
    // What the titles moved is explained by this read, for the whole read's check too: else the next frame reads all.
    basis_.whole.version += object.SubtreeVersion() - titles.scope.version;
    titles.scope = {.root = &object, .version = object.SubtreeVersion()};
    passingLabels_ = titles.passingLabels;
    part_ = kTitles;
    parts_[kTitles] = {};
    scope_ = &titles.scope;
    inTitles_ = true;
    if (object.ActiveSelf()) Walk(object, titles.alpha, titles.clip, titles.inPanel);
    return !unsure_ && nested_.empty();
  }

 private:
  /// What a mask clips is a list's rows.
  /// Words count wherever they are; buttons, pictures and covers are panels'.
  void Walk(const SceneObject& object, float alpha, std::optional<Rect> clip, bool inPanel, bool ownCanvas = false) {
    // The labels that follow the world's fighters, as damage numbers do, and the notices themselves, are passing too;
    // the town's titles are not.
    const bool label = std::ranges::count(passingLabels_, &object) > 0;
    if (label || Passing(object)) {
      scope_->skipped.push_back({&object, object.Parent(), object.SubtreeVersion(), label});
      return;
    }
    if (&object == titles_ && !inTitles_) return EnterTitles(object, alpha, clip, inPanel);
    if (const auto canvas = object.GetComponent<gui::Canvas>(); canvas && canvas->Enabled() && !ownCanvas) {
      nested_.push_back({&object, canvas->sorting_order, alpha, clip, inPanel});
      return;
    }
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
    const bool open = view && Open(*view);
    if (view) scope_->states.push_back({view, view->animState(), open});
    if (view && (view->animState() == UIStateType::Close || !open)) return;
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
      if (inPanel && object.Tag() == kLinesBand) parts_[part_].linesBand = ToCanvas(root_, *rect, rect->LocalRect());
      if (inPanel && (object.Tag() == kRoomTag || object.Tag() == kButtonRoomTag)) {
        const Rect room = ToCanvas(root_, *rect, rect->LocalRect());
        parts_[part_].rooms.push_back(room);
        if (object.Tag() == kButtonRoomTag) parts_[part_].buttonRooms.push_back(room);
      }
      if (const auto text = object.GetComponent<gui::Text>(); text && text->Enabled()) AddText(*text, alpha, clip);
      const auto image = object.GetComponent<gui::Image>();
      const bool picture = inPanel && image && image->Enabled() && IsPicture(*image);
      if (inPanel && image && image->Enabled()) AddImage(*image, alpha, clip);
      // A picture that takes taps, as an item's cell, is still a picture.
      const auto button = object.GetComponent<gui::Button>();
      if (inPanel && button && button->Enabled() && !picture) AddControl(*rect, clip);
      const auto raw = object.GetComponent<gui::RawImage>();
      if (inPanel && raw && raw->Enabled() && raw->GetTexture()) AddPicture(*rect, raw->GetColor().a * alpha, clip);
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
    part_ = kTitles;
    scope_ = &basis_.titles->scope;
    inTitles_ = true;
    const std::size_t nested = nested_.size();
    Walk(object, alpha, clip, inPanel);
    inTitles_ = false;
    scope_ = &basis_.whole;
    part_ = kAfterTitles;
    // A label found among the titles would change what the rest of the screen leaves out, and a canvas among them
    // what it draws over.
    if (unsure_ || nested_.size() != nested) basis_.titles.reset();
  }

  static Writing::Kind KindIn(const std::optional<Rect>& clip) {
    return clip ? Writing::Kind::Row : Writing::Kind::Fixed;
  }

  void Add(Rect ink, const std::optional<Rect>& clip, Writing::Kind kind, bool face = false) {
    if (clip) ink = ink.Intersection(*clip);
    if (!ink.IsEmpty()) parts_[part_].writing.push_back({ink, kind, face});
  }

  void AddText(const gui::Text& text, float alpha, const std::optional<Rect>& clip) {
    if (text.GetColor().a * alpha <= kUnseen || text.GetText().empty()) return;
    Add(ToCanvas(root_, text.GetRect(), Letters(text)), clip, KindIn(clip));
  }

  void AddControl(const gui::RectTransform& rect, const std::optional<Rect>& clip) {
    const Rect area = ToCanvas(root_, rect, rect.LocalRect());
    if (Area(area) <= kLargestControl * Area(area_)) Add(area, clip, KindIn(clip), true);
  }

  void AddPicture(const gui::RectTransform& rect, float alpha, const std::optional<Rect>& clip) {
    const Rect area = ToCanvas(root_, rect, rect.LocalRect());
    if (alpha >= kWatermark && Area(area) <= kLargestPicture * Area(area_)) Add(area, clip, Writing::Kind::Picture);
  }

  /// A picture is kept clear of; a page hides what was drawn before it, and a dimmed screen puts it in the background.
  void AddImage(const gui::Image& image, float alpha, const std::optional<Rect>& clip) {
    const Ref<gui::Sprite>& sprite = image.ShownSprite();
    if (IsPicture(image)) {
      // A burst of sparkles passes.
      if (!image.Object().GetComponent<Efx_Particle>()) AddPicture(image.GetRect(), image.GetColor().a * alpha, clip);
      return;
    }
    const bool* plain = ObjectRef(image).Field("plain").As<bool>();
    if (!sprite && plain && !*plain) return;
    // What covers the whole screen is a page's opaque backdrop or a plain dimmed screen: colour and fading tell.
    const float shade = image.GetColor().a * alpha;
    if (shade < kDimming || clip) return;
    if (!Contains(ToCanvas(root_, image.GetRect(), image.GetRect().LocalRect()), area_)) return;
    Part& part = parts_[part_];
    if (shade >= kOpaque) {
      part = {.wiped = true};
      return;
    }
    for (Writing& writing : part.writing) writing.kind = Writing::Kind::Dimmed;
    part.dimmed = true;
    part.linesBand.reset();
    part.rooms.clear();
    part.buttonRooms.clear();
  }

  const SceneObject& root_;
  Basis& basis_;
  Parts& parts_;
  Rect area_;
  Scope* scope_ = nullptr;
  std::size_t part_ = kBeforeTitles;
  /// The canvases met within the screen's, with what they inherit, to be read in their order.
  struct Nested {
    const SceneObject* object;
    int order = 0;
    float alpha = 1;
    std::optional<Rect> clip;
    bool inPanel = false;
  };
  std::vector<Nested> nested_;
  const SceneObject* titles_ = nullptr;
  bool inTitles_ = false;
  bool unsure_ = false;
  std::vector<const SceneObject*> passingLabels_;
};

/// What of `rect` lies outside `hole`, in up to four pieces.
std::vector<Rect> Outside(const Rect& rect, const Rect& hole) {
  std::vector<Rect> pieces;
  const auto add = [&](const Rect& piece) {
    if (!piece.IsEmpty()) pieces.push_back(piece);
  };
  add({rect.min, {rect.max.x, std::min(rect.max.y, hole.min.y)}});
  add({{rect.min.x, std::max(rect.min.y, hole.max.y)}, rect.max});
  const float low = std::max(rect.min.y, hole.min.y), high = std::min(rect.max.y, hole.max.y);
  add({{rect.min.x, low}, {std::min(rect.max.x, hole.min.x), high}});
  add({{std::max(rect.min.x, hole.max.x), low}, {rect.max.x, high}});
  return pieces;
}

Screen Assemble(const SceneObject& root, const Parts& parts) {
  Screen screen{.area = ToCanvas(root, *root.GetComponent<gui::RectTransform>(),
                                 root.GetComponent<gui::RectTransform>()->LocalRect())};
  for (const Part& part : parts) {
    if (part.wiped) screen.writing.clear();
    if (part.wiped || part.dimmed) {
      screen.linesBand.reset();
      screen.rooms.clear();
      screen.buttonRooms.clear();
    }
    if (part.dimmed) {
      for (Writing& writing : screen.writing) writing.kind = Writing::Kind::Dimmed;
    }
    screen.writing.insert(screen.writing.end(), part.writing.begin(), part.writing.end());
    if (part.linesBand) screen.linesBand = part.linesBand;
    screen.rooms.insert(screen.rooms.end(), part.rooms.begin(), part.rooms.end());
    screen.buttonRooms.insert(screen.buttonRooms.end(), part.buttonRooms.begin(), part.buttonRooms.end());
  }
  // A window's rooms lie over its own pictures and over what it hides beneath it; some over its buttons' faces too.
  for (const Rect& room : screen.rooms) {
    const bool overButtons = std::ranges::count(screen.buttonRooms, room) > 0;
    std::vector<Writing> kept;
    for (const Writing& writing : screen.writing) {
      const bool yields = writing.kind == Writing::Kind::Picture || writing.kind == Writing::Kind::Dimmed ||
                          (overButtons && writing.face);
      if (!yields || writing.ink.Intersection(room).IsEmpty()) {
        kept.push_back(writing);
        continue;
      }
      for (const Rect& outside : Outside(writing.ink, room)) kept.push_back({outside, writing.kind, writing.face});
    }
    screen.writing = std::move(kept);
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
  static std::uint64_t reads = 0, wholeReads = 0;
  const SceneObject* root = Root();
  if (!root) {
    basis = {};
    return none;
  }
  Stale stale = WhatIsStale(*root, basis);
  if (stale == Stale::Titles && !Reader(*root, basis, parts).ReadTitles()) stale = Stale::Whole;
  if (stale == Stale::Whole) {
    Reader(*root, basis, parts).ReadWhole();
    ++wholeReads;
  }
  if (stale != Stale::Nothing) {
    screen = Assemble(*root, parts);
    screen.version = ++reads;
    screen.whole = wholeReads;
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

std::vector<Vec2> RoomPlaces(const Rect& room, Vec2 size, const Rect& area) {
  std::vector<Vec2> places;
  const auto along = [](float low, float high, float step) {
    std::vector<float> at;
    if (high < low) return std::vector<float>{(low + high) / 2};
    for (float each = low; each < high; each += step) at.push_back(each);
    at.push_back(high);
    return at;
  };
  const float left = std::max(room.min.x, area.min.x), right = std::min(room.max.x, area.max.x) - size.x;
  const float bottom = std::max(room.min.y, area.min.y), top = std::min(room.max.y, area.max.y) - size.y;
  if (right + kSliver < left) return places;
  for (const float x : along(left, right, kRoomStep)) {
    for (const float y : along(bottom, top, kStep)) places.push_back({x, y});
  }
  return places;
}

namespace {

/// What a place covers, weighed: the fixed texts and buttons first, then whether it covers anything a player reads now,
/// then the rest, with the way there counted as cover too.
struct Cost {
  float fixed = 0;
  int reading = 0;
  float rest = 0;
  auto operator<=>(const Cost&) const = default;
  Cost& operator+=(const Cost& other) {
    fixed += other.fixed;
    reading += other.reading;
    rest += other.rest;
    return *this;
  }
};

struct Placed {
  Vec2 by{0};
  Cost cost;
};

Placed Best(const Rect& rest, const Screen& screen, const std::vector<Rect>& taken) {
  struct Candidate {
    Vec2 by{0};
    float away = 0;
    float fixed = 0;
    float read = 0;
    float dimmed = 0;
    Cost Weighed() const {
      const float cost = kDistanceCost * away;
      return {fixed > 0 ? fixed + cost : 0, fixed + read > 0 ? 1 : 0, read + dimmed + cost};
    }
  };
  // Up and down where it rests; and across each room that is wide enough to hold it, within its height.
  std::vector<Candidate> candidates;
  const float room = screen.area.Height() - rest.Height();
  for (int step = 0; step * kStep <= 2 * screen.area.Height(); ++step) {
    // Nearest first, and down before up.
    const float lift = (step % 2 == 0 ? 1.f : -1.f) * static_cast<float>((step + 1) / 2) * kStep;
    const float below = rest.min.y + lift - screen.area.min.y;
    if (below < 0 || below > room) continue;
    candidates.push_back({{0, lift}, std::abs(lift)});
  }
  for (const Rect& inside : screen.rooms) {
    for (const Vec2& at : RoomPlaces(inside, rest.Size(), screen.area)) {
      const Vec2 by = at - rest.min;
      candidates.push_back({by, std::hypot(by.x, by.y)});
    }
  }
  std::ranges::stable_sort(candidates, {}, &Candidate::away);
  std::optional<Placed> best;
  for (Candidate& place : candidates) {
    const Rect box{rest.min + place.by, rest.max + place.by};
    if (std::ranges::any_of(taken, [&](const Rect& other) { return Near(box, other); })) continue;
    // The room around what it covers counts, so that a box doesn't squeeze against it.
    for (const Writing& writing : screen.writing) {
      const float covered = Area(box.Intersection({writing.ink.min - kRoom, writing.ink.max + kRoom}));
      switch (writing.kind) {
        case Writing::Kind::Fixed:
          place.fixed += covered;
          break;
        case Writing::Kind::Row:
          place.read += covered;
          break;
        case Writing::Kind::Picture:
          place.read += kPictureCost * covered;
          break;
        case Writing::Kind::Dimmed:
          place.dimmed += kDimmedCost * covered;
          break;
      }
    }
    if (place.fixed == 0 && place.read == 0 && place.dimmed == 0) return {place.by};
    const Placed weighed{place.by, place.Weighed()};
    if (!best || weighed.cost < best->cost) best = weighed;
  }
  // Nowhere to stand clear of the others: where it rests, over them.
  return best ? *best : Placed{{0, 0}, {kUncovered}};
}

}  // namespace

Vec2 Place(const Rect& rest, const Screen& screen, const std::vector<Rect>& taken) {
  return Best(rest, screen, taken).by;
}

std::vector<Vec2> PlaceTogether(const std::vector<Rect>& rests, const Screen& screen) {
  // Each in turn, clear of those placed before it; where that leaves one over something, the other turns too, up to a
  // few notices' worth, and the turn that covers least wins, the given one where they tie.
  std::vector<std::size_t> order(rests.size());
  for (std::size_t each = 0; each < order.size(); ++each) order[each] = each;
  std::vector<Vec2> best;
  std::optional<Cost> least;
  do {
    std::vector<Vec2> moves(rests.size());
    std::vector<Rect> taken;
    Cost total;
    for (const std::size_t each : order) {
      const Placed placed = Best(rests[each], screen, taken);
      moves[each] = placed.by;
      total += placed.cost;
      taken.push_back({rests[each].min + placed.by, rests[each].max + placed.by});
    }
    if (!least || total < *least) {
      least = total;
      best = std::move(moves);
    }
  } while (*least != Cost{} && rests.size() <= kTurnedTogether && std::ranges::next_permutation(order).found);
  return best;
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

bool Movable::Shown() const {
  if (!rect_ || !rect_->Object().ActiveInHierarchy()) return false;
  // A box whose opening waits has not faded in yet: it takes no room until it does.
  float alpha = 1;
  for (const SceneObject* each = &rect_->Object(); each; each = each->Parent().Get()) {
    if (const auto group = each->GetComponent<gui::CanvasGroup>()) alpha *= group->Alpha();
  }
  return alpha > kUnseen;
}

Vec2 Movable::Moved() const {
  if (!rect_ || rect_->Width() <= 0 || rect_->Height() <= 0) return {0, 0};
  // The canvas may draw the box's own units larger or smaller.
  const Rect now = OnScreen(rect_->Object());
  const Vec2 scale{now.Width() / rect_->Width(), now.Height() / rect_->Height()};
  return (rect_->AnchoredPosition() - rest_) * scale;
}

Rect Movable::Rest() const {
  if (!rect_) return {};
  const Rect now = OnScreen(rect_->Object());
  const Vec2 moved = Moved();
  return {now.min - moved, now.max - moved};
}

void Movable::Move(Vec2 by) {
  if (!rect_) return;
  const Rect now = OnScreen(rect_->Object());
  const Vec2 scale{now.Width() > 0 ? rect_->Width() / now.Width() : 1,
                   now.Height() > 0 ? rect_->Height() / now.Height() : 1};
  const Vec2 position = rest_ + by * scale;
  if (position != rect_->AnchoredPosition()) rect_->SetAnchoredPosition(position);
}

}  // namespace tavu::NoticePlaces
