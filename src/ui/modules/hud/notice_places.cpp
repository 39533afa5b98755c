#include "ui/modules/hud/notice_places.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/reflect.h"
#include "engine/gui/button.h"
#include "engine/gui/canvas.h"
#include "engine/gui/group.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/sprite.h"
#include "engine/gui/sprite_source.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/overhead_bars.h"
#include "game/character/player.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/efx_particle.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/notice_rules.h"
#include "ui/widgets/ui_prog_bar.h"

namespace tavu::NoticePlaces {
namespace {

using NoticeRules::kBarFoot, NoticeRules::kBarRim, NoticeRules::kDimming, NoticeRules::kRoom,
    NoticeRules::kLargestControl, NoticeRules::kLargestPicture, NoticeRules::kOpaque, NoticeRules::kRim,
    NoticeRules::kSliver, NoticeRules::kUnseen, NoticeRules::kWatermark, NoticeRules::kRoomTag,
    NoticeRules::kButtonRoomTag, NoticeRules::kRowRoomTag, NoticeRules::kSubjectTag;

/// The places tried are so far apart: up and down, and across a room.
constexpr float kStep = 4, kRoomStep = 16;
/// Across a wide screen, so many steps of a room's up and down from the height where it rests.
constexpr int kAcrossSteps = 10;
/// Moving a unit further costs as much as covering so many square units of a list's row: a box doesn't jump across the
/// screen to cover a little less.
constexpr float kDistanceCost = 8;
/// A picture, and what a dimmed screen lies over, cost so much less to cover than a list's row. What lies beneath a
/// dialog takes no taps while it is open, so it goes before anything the dialog shows; there too, what holds no words
/// costs as much less than its words and buttons as a picture does than a row. A row that a room yields is
/// still read: it costs less than one outside, more than what is dimmed. A rim, a title's band, a red dot and a bar are
/// read but hold no words: a box crosses them before it hides a row or a picture, and where it must hide one anyway,
/// they cost more than a row, so that it doesn't cross a band to hide a little less.
constexpr float kPictureCost = 0.25f, kDimmedCost = 0.1f, kYieldedCost = 0.5f, kFrameCost = 2;
/// A word hidden so nearly whole is hidden: a rounding's sliver of it doesn't show.
constexpr float kWholly = 0.999f;
/// A notice with no place clear of the others costs so much of the first part of a cost, which outweighs all the rest:
/// any place clear of them goes first, whatever it covers.
constexpr float kUncovered = 1e9f;
/// So many notices at most are placed in every order and chosen together; more keep the order given.
constexpr std::size_t kTurnedTogether = 3;
/// What passes over the screen for a moment covers nothing for good; the notices among them are the ones placed here.
constexpr UIPanelType kPassing[] = {UIPanelType::Tip_ValsChange, UIPanelType::Tip_StrsChange, UIPanelType::Waiting};
/// A window's template may keep a band clear of its words and pictures for the lines of what was gained, tagged so.
constexpr std::string_view kLinesBand = "GainedLinesBand";
/// The lesson's face, which looks over its box's edge.
constexpr std::string_view kLessonFace = "Face";
/// The bars' bands, whose top one's foot the board's lines may stand over: all that they rest on, but the hero's
/// experience and health bars, which a narrow bar draws there and which are read as figures are.
constexpr std::string_view kBarName = "Bar";
/// A window's title bar, read whole as a ribbon is, whatever it is drawn from.
constexpr std::string_view kTitleBarName = "TitleBar";
/// A window's frame, whose rim a notice keeps clear of, so that it stands wholly inside or outside it.
constexpr std::string_view kWindowFrame = "frames/window.svg";
/// The frames that a window's panels are drawn on, cards and insets, whose edge is drawn as a window's is: a notice
/// keeps clear of their rims too, so that it doesn't straddle a box's edge.
constexpr std::string_view kPanelFrames[] = {"frames/card.svg", "frames/plate.svg"};
/// A band that a page lays across the screen, as under its foot's buttons, is drawn with a gold rim along its top and
/// its foot.
constexpr std::string_view kBandFrame = "frames/band.svg";
/// Their edge is drawn so wide, its stroke and the shade beneath it: thinner than a window's trim.
constexpr float kEdge = 4;
/// Where the theme's libraries lie, which declare the frames and shapes that windows are drawn with.
constexpr std::string_view kThemeFolder = "ui/theme/";
/// A badge's red dot, which says that something waits there: kept clear of as a rim is.
constexpr std::string_view kRedDot = "frames/red_dot.svg";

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

}  // namespace

Rect Letters(const gui::Text& text) {
  const Rect lines = text.LinesRect();
  const bool* fits = ObjectRef(text).Field("fit").As<bool>();
  if (!fits || !*fits) return lines;
  // What shrinks to fit is drawn smaller, within its box, held to the same alignment. Smaller letters wrap otherwise:
  // the longest line may then take the box's whole width.
  const Rect box = text.GetRect().LocalRect();
  Rect within = lines.Intersection(box);
  if (text.Wraps() && (lines.Width() > box.Width() || lines.Height() > box.Height())) {
    within.min.x = box.min.x;
    within.max.x = box.max.x;
  }
  return within;
}

bool IsIcon(const gui::Sprite& sprite) {
  const gui::SpriteOrigin origin = gui::OriginOf(sprite.name);
  return !origin.declared || origin.lettered || origin.sheet.starts_with("ui/icons/") ||
         (origin.picture && sprite.border == gui::Edges{}) || !gui::SpriteAttribute(sprite.name, "path").empty();
}

namespace {

/// It lies beneath a dialog's dimmed screen, and is still what it was there: a figure of the top bar stays one, which
/// the board's lines keep off there too.
void Dim(Writing& writing) {
  if (writing.kind == Writing::Kind::Dimmed || writing.gauge) return;
  writing.beneath = writing.kind;
  writing.kind = Writing::Kind::Dimmed;
}

/// An item's frame, which marks its picture's quality.
bool IsItemFrame(const gui::Sprite& sprite) {
  return gui::SpriteAttribute(sprite.name, "file") == "frames/quality.svg";
}

/// A title's ribbon or a window's title bar, which a player reads with the title on it: a notice keeps clear of its
/// ends too. `file` is what its sprite is drawn from.
bool IsBand(const gui::Image& image, std::string_view file) {
  return file == "frames/ribbon.svg" || image.Object().Name() == kTitleBarName;
}

/// Art of a window's own, as a tree or a poster that its library draws from a file beside it: the frames and shapes
/// that windows are drawn with are the theme's.
bool IsArt(const gui::Sprite& sprite) {
  const std::string_view library = gui::OriginOf(sprite.name).drawnIn;
  return !library.empty() && !library.starts_with(kThemeFolder);
}

bool IsPicture(const gui::Image& image) {
  const Ref<gui::Sprite>& sprite = image.ShownSprite();
  return sprite && (IsIcon(*sprite) || IsItemFrame(*sprite) || IsArt(*sprite));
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
  int window = 0;
  bool item = false;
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

/// An opaque window's frame, which hides what other windows, and the town's titles, drew beneath it before: what
/// `writing` held when it came.
struct Cover {
  Rect area;
  int window = 0;
  std::size_t from = 0;
};

/// What one stretch of the walk wrote, in order; `wiped` once a cover in it hid all that was drawn before, `dimmed`
/// once one put it in the background; the band kept for the lines of what was gained, if it kept one since.
struct Part {
  std::vector<Writing> writing;
  std::vector<Cover> covers;
  bool wiped = false;
  bool dimmed = false;
  std::optional<Rect> linesBand;
  std::vector<Room> rooms;
};
/// The canvases drawn beneath the screen's own, what it draws before the titles, the titles, after them, and the
/// canvases drawn over it.
using Parts = std::array<Part, 5>;
constexpr std::size_t kBeneath = 0, kBeforeTitles = 1, kTitles = 2, kAfterTitles = 3, kAbove = 4;

/// Empties it for another reading, keeping its lists' memory: a notice reads the screen often.
void Clear(Part& part) {
  Part empty{.writing = std::move(part.writing), .covers = std::move(part.covers), .rooms = std::move(part.rooms)};
  empty.writing.clear();
  empty.covers.clear();
  empty.rooms.clear();
  part = std::move(empty);
}

class Reader {
 public:
  Reader(const SceneObject& root, Basis& basis, Parts& parts) : root_(root), basis_(basis), parts_(parts) {
    area_ =
        ToCanvas(root, *root.GetComponent<gui::RectTransform>(), root.GetComponent<gui::RectTransform>()->LocalRect());
  }

  void ReadWhole() && {
    Scope whole{.root = &root_,
                .version = root_.SubtreeVersion(),
                .skipped = std::move(basis_.whole.skipped),
                .states = std::move(basis_.whole.states)};
    whole.skipped.clear();
    whole.states.clear();
    std::vector<Basis::Labels> labels = std::move(basis_.labels);
    labels.clear();
    basis_ = {.whole = std::move(whole), .labels = std::move(labels)};
    for (Part& part : parts_) Clear(part);
    scope_ = &basis_.whole;
    part_ = kBeforeTitles;
    Walk(root_, 1, std::nullopt, 0, true);
    // A canvas within the screen's is drawn by its own order, beneath or over all of the rest.
    const auto canvas = root_.GetComponent<gui::Canvas>();
    const int order = canvas ? canvas->sorting_order : 0;
    while (!nested_.empty()) {
      const auto next = std::ranges::min_element(nested_, {}, &Nested::order);
      const Nested each = *next;
      nested_.erase(next);
      part_ = each.order < order ? kBeneath : kAbove;
      inItem_ = each.item;
      partShown_ = each.partShown;
      inBar_ = each.bar;
      inTopBar_ = each.topBar;
      announced_ = each.announced;
      Walk(*each.object, each.alpha, each.clip, each.window, true);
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
    Clear(parts_[kTitles]);
    scope_ = &titles.scope;
    inTitles_ = true;
    inItem_ = titles.item;
    if (object.ActiveSelf()) Walk(object, titles.alpha, titles.clip, titles.window);
    return !unsure_ && nested_.empty();
  }

 private:
  /// What a mask clips is a list's rows. Words count wherever they are; buttons, pictures and covers are windows':
  /// `window` is the object of the outermost one, 0 outside them.
  void Walk(const SceneObject& object, float alpha, std::optional<Rect> clip, int window, bool ownCanvas = false) {
    // The labels that follow the world's fighters, as damage numbers do, and the notices themselves, are passing too;
    // the town's titles are not.
    const bool label = std::ranges::count(passingLabels_, &object) > 0;
    if (label || Passing(object)) {
      scope_->skipped.push_back({&object, object.Parent(), object.SubtreeVersion(), label});
      return;
    }
    if (&object == titles_ && !inTitles_) return EnterTitles(object, alpha, clip, window);
    if (const auto canvas = object.GetComponent<gui::Canvas>(); canvas && canvas->Enabled() && !ownCanvas) {
      nested_.push_back(
          {&object, canvas->sorting_order, alpha, clip, window, inItem_, partShown_, inBar_, inTopBar_, announced_});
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
    if (view && !window) window = object.Id();
    const bool inPanel = window != 0;
    const auto rect = object.GetComponent<gui::RectTransform>();
    // A mask clips what lies within it; its own frame is drawn whole.
    const std::optional<Rect> outside = clip;
    const bool wasItem = inItem_, wasPartShown = partShown_, wasBar = inBar_, wasTopBar = inTopBar_,
               wasAnnounced = announced_;
    if (const auto mask = object.GetComponent<gui::Mask>(); rect && mask && mask->Enabled()) {
      const Rect area = ToCanvas(root_, *rect, rect->LocalRect());
      clip = clip ? clip->Intersection(area) : area;
      if (clip->IsEmpty()) return;
      if (inTopBar_ && object.Name() == NoticeRules::kAnnouncementsName) announced_ = true;
    }
    // A view within the window is one of its list's items, or a panel it shows as one.
    if (view && object.Id() != window) {
      inItem_ = true;
      // Half out of view, where scrolling would bring it whole into view: an item larger than its list's view, as a
      // tower of floors, is read where it shows.
      if (clip && rect) {
        const Rect item = ToCanvas(root_, *rect, rect->LocalRect());
        const bool fits = item.Width() <= clip->Width() + kSliver && item.Height() <= clip->Height() + kSliver;
        if (fits && !Contains(*clip, item)) partShown_ = true;
      }
    }
    if (view && (view->typeID == UIPanelType::CommonTop || view->typeID == UIPanelType::CommonBottom)) inBar_ = true;
    if (view && view->typeID == UIPanelType::CommonTop) inTopBar_ = true;
    if (rect) {
      if (inPanel && object.Tag() == kLinesBand) parts_[part_].linesBand = ToCanvas(root_, *rect, rect->LocalRect());
      if (inPanel && (object.Tag() == kRoomTag || object.Tag() == kButtonRoomTag || object.Tag() == kRowRoomTag)) {
        parts_[part_].rooms.push_back({.area = ToCanvas(root_, *rect, rect->LocalRect()),
                                       .faces = object.Tag() == kButtonRoomTag,
                                       .rows = object.Tag() == kRowRoomTag,
                                       .window = window});
      }
      window_ = window;
      // A town's sign reads as one more building where a notice stands near it.
      if (inTitles_ && view && view->typeID == UIPanelType::ItemMajorMainMenu) {
        Add(SignKept(ToCanvas(root_, *rect, rect->LocalRect())), clip, Writing::Kind::Fixed);
      }
      if (object.Name() == kBarName) AddBar(object, *rect, clip);
      if (object.GetComponent<GuideDesc>()) AddLesson(object, *rect, clip);
      // A value's bar drawn in a bar's band, as the hero's health is, is read as its figure would be: in the top bar's
      // foot too. One in a window is read as its words are, and is dimmed as they are.
      if (const auto gauge = object.GetComponent<UIProgBar>(); gauge && inBar_) {
        AddGauge(ToCanvas(root_, *rect, rect->LocalRect()), clip);
      } else if (gauge && inPanel) {
        Add(ToCanvas(root_, *rect, rect->LocalRect()), clip, KindIn(clip), false, false, true);
      }
      if (const auto text = object.GetComponent<gui::Text>(); text && text->Enabled()) AddText(*text, alpha, clip);
      const auto image = object.GetComponent<gui::Image>();
      const bool picture = inPanel && image && image->Enabled() && IsPicture(*image);
      if (inPanel && image && image->Enabled()) AddImage(*image, alpha, clip, outside);
      // A picture that takes taps, as an item's cell, is still a picture. A greyed button takes none, but its face is
      // still read, as a picture is: covered before a button that takes taps.
      const auto button = object.GetComponent<gui::Button>();
      if (inPanel && button && !picture) AddControl(*rect, clip, !button->Enabled());
      const auto raw = object.GetComponent<gui::RawImage>();
      if (inPanel && raw && raw->Enabled() && raw->GetTexture()) AddPicture(*rect, raw->GetColor().a * alpha, clip);
    }
    for (const SceneObject* child : object.ChildList()) {
      if (child->ActiveSelf()) Walk(*child, alpha, clip, window);
    }
    inItem_ = wasItem;
    partShown_ = wasPartShown;
    inBar_ = wasBar;
    inTopBar_ = wasTopBar;
    announced_ = wasAnnounced;
  }

  void EnterTitles(const SceneObject& object, float alpha, const std::optional<Rect>& clip, int window) {
    basis_.titles = Titles{.scope = {.root = &object, .version = object.SubtreeVersion()},
                           .parent = object.Parent(),
                           .index = object.SiblingIndex(),
                           .alpha = alpha,
                           .clip = clip,
                           .window = window,
                           .item = inItem_,
                           .passingLabels = passingLabels_};
    part_ = kTitles;
    scope_ = &basis_.titles->scope;
    inTitles_ = true;
    const std::size_t nested = nested_.size();
    Walk(object, alpha, clip, window);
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
  /// A frame in a list is its row's.
  static Writing::Kind FrameIn(const std::optional<Rect>& clip) {
    return clip ? Writing::Kind::Row : Writing::Kind::Frame;
  }

  void Add(Rect ink, const std::optional<Rect>& clip, Writing::Kind kind, bool face = false, bool edge = false,
           bool words = false) {
    if (clip) ink = ink.Intersection(*clip);
    if (!ink.IsEmpty())
      parts_[part_].writing.push_back({.ink = ink,
                                       .kind = kind,
                                       .face = face,
                                       .window = window_,
                                       .item = inItem_,
                                       .partShown = partShown_,
                                       .edge = edge,
                                       .words = words});
  }

  /// A lesson's box and the face that looks over its edge are read whole, as another notice is: a player reads the
  /// lesson while it shows, so a notice covers them only where every other place covers a figure too.
  void AddLesson(const SceneObject& desc, const gui::RectTransform& rect, const std::optional<Rect>& clip) {
    std::vector<Writing>& writing = parts_[part_].writing;
    const auto add = [&](const gui::RectTransform& box) {
      const std::size_t before = writing.size();
      Add(ToCanvas(root_, box, box.LocalRect()), clip, Writing::Kind::Fixed, false, false, true);
      if (writing.size() > before) writing.back().figure = true;
    };
    add(rect);
    if (const Handle<SceneObject> face = desc.FindChild(kLessonFace); face && face->ActiveSelf()) {
      if (const auto box = face->GetComponent<gui::RectTransform>()) add(*box);
    }
  }

  void AddGauge(const Rect& ink, const std::optional<Rect>& clip) {
    std::vector<Writing>& writing = parts_[part_].writing;
    const std::size_t before = writing.size();
    Add(ink, clip, Writing::Kind::Fixed);
    if (writing.size() > before) {
      writing.back().gauge = true;
      writing.back().figure = NoticeRules::IsTopBarFigure(inTopBar_, announced_);
    }
  }

  /// What frames the screen or a window, outside the lists: `foot` for the top bar's, where the board's lines rest.
  void AddFraming(const Rect& ink, const std::optional<Rect>& clip, Writing::Kind kind, bool foot = false) {
    std::vector<Writing>& writing = parts_[part_].writing;
    const std::size_t before = writing.size();
    Add(ink, clip, kind);
    if (writing.size() == before || kind == Writing::Kind::Row) return;
    writing.back().framing = true;
    writing.back().foot = foot;
  }

  void AddText(const gui::Text& text, float alpha, const std::optional<Rect>& clip) {
    if (text.GetColor().a * alpha <= kUnseen || text.GetText().empty()) return;
    std::vector<Writing>& writing = parts_[part_].writing;
    const std::size_t before = writing.size();
    Add(ToCanvas(root_, text.GetRect(), Letters(text)), clip, KindIn(clip), false, false, true);
    if (writing.size() == before) return;
    writing.back().figure = NoticeRules::IsTopBarFigure(inTopBar_, announced_);
    writing.back().letters = true;
  }

  void AddControl(const gui::RectTransform& rect, const std::optional<Rect>& clip, bool greyed) {
    const Rect area = ToCanvas(root_, rect, rect.LocalRect());
    if (Area(area) > kLargestControl * Area(area_)) return;
    if (greyed) {
      Add(area, clip, Writing::Kind::Picture);
    } else {
      Add(area, clip, KindIn(clip), true);
    }
  }

  void AddPicture(const gui::RectTransform& rect, float alpha, const std::optional<Rect>& clip) {
    const Rect area = ToCanvas(root_, rect, rect.LocalRect());
    // A stand-in of a unit's size, which a panel's code fills but no player sees, is nothing to keep clear of.
    if (area.Width() <= kSliver || area.Height() <= kSliver) return;
    if (alpha >= kWatermark && Area(area) <= kLargestPicture * Area(area_)) Add(area, clip, Writing::Kind::Picture);
  }

  void AddBar(const SceneObject& object, const gui::RectTransform& rect, const std::optional<Rect>& clip) {
    const Handle<SceneObject> parent = object.Parent();
    Handle<UIHolder> bar;
    if (parent) bar = parent->GetComponent<UIHolder>();
    if (!bar || (bar->typeID != UIPanelType::CommonTop && bar->typeID != UIPanelType::CommonBottom)) return;
    Rect band = ToCanvas(root_, rect, rect.LocalRect());
    if (bar->typeID == UIPanelType::CommonTop) {
      const float rim = std::min(kBarRim, band.Height() / 2);
      const float foot = std::min(band.max.y, band.min.y + kBarFoot);
      AddFraming({band.min, {band.max.x, band.min.y + rim}}, clip, Writing::Kind::Bar);
      AddFraming({{band.min.x, band.min.y + rim}, {band.max.x, foot}}, clip, Writing::Kind::Bar, true);
      band.min.y = foot;
    }
    std::vector<Writing>& writing = parts_[part_].writing;
    const std::size_t before = writing.size();
    AddFraming(band, clip, Writing::Kind::Bar);
    if (writing.size() > before) writing.back().bottom = bar->typeID == UIPanelType::CommonBottom;
  }

  /// The four sides of a window's frame, as wide as its trim, or a panel's drawn edge.
  void AddRim(const gui::Image& image, const std::optional<Rect>& clip, Writing::Kind kind, bool edge) {
    const Rect frame = ToCanvas(root_, image.GetRect(), image.GetRect().LocalRect());
    const float wide = edge ? kEdge : kRim;
    const float across = std::min(wide, frame.Width() / 2), down = std::min(wide, frame.Height() / 2);
    for (const Rect& side :
         {Rect{frame.min, {frame.max.x, frame.min.y + down}}, Rect{{frame.min.x, frame.max.y - down}, frame.max},
          Rect{{frame.min.x, frame.min.y + down}, {frame.min.x + across, frame.max.y - down}},
          Rect{{frame.max.x - across, frame.min.y + down}, {frame.max.x, frame.max.y - down}}}) {
      if (edge) {
        Add(side, clip, kind, false, edge);
      } else {
        AddFraming(side, clip, kind);
      }
    }
  }

  /// The whole area of a card or an inset, as it shows (`Writing::card`).
  void AddCard(const gui::Image& image, const std::optional<Rect>& clip) {
    std::vector<Writing>& writing = parts_[part_].writing;
    const std::size_t before = writing.size();
    Add(ToCanvas(root_, image.GetRect(), image.GetRect().LocalRect()), clip, Writing::Kind::Frame);
    if (writing.size() > before) writing.back().card = true;
  }

  /// A picture is kept clear of; a page hides what was drawn before it, and a dimmed screen puts it in the background.
  /// `outside` is what clips the image's own object from without, where its own mask clips only what lies within.
  void AddImage(const gui::Image& image, float alpha, const std::optional<Rect>& clip,
                const std::optional<Rect>& outside) {
    const Ref<gui::Sprite>& sprite = image.ShownSprite();
    if (IsPicture(image)) {
      if (image.Object().Tag() == kSubjectTag && image.GetColor().a * alpha > kUnseen) {
        Add(ToCanvas(root_, image.GetRect(), image.GetRect().LocalRect()), clip, KindIn(clip), false, false, true);
      } else if (!image.Object().GetComponent<Efx_Particle>()) {
        // A burst of sparkles passes.
        AddPicture(image.GetRect(), image.GetColor().a * alpha, clip);
      }
      return;
    }
    const std::string_view file = sprite ? gui::SpriteAttribute(sprite->name, "file") : std::string_view();
    // A bar's red dots and insets lie within its band, but in the top one's foot, where the board's lines rest.
    if (sprite && (IsBand(image, file) || (file == kRedDot && !inBar_))) {
      if (image.GetColor().a * alpha <= kUnseen) return;
      const Rect ink = ToCanvas(root_, image.GetRect(), image.GetRect().LocalRect());
      if (file == kRedDot) {
        Add(ink, clip, FrameIn(clip));
        return;
      }
      std::vector<Writing>& writing = parts_[part_].writing;
      const std::size_t before = writing.size();
      AddFraming(ink, clip, FrameIn(clip));
      if (writing.size() > before) writing.back().title = true;
      return;
    }
    if (sprite && image.GetColor().a * alpha > kUnseen) {
      if (file == kWindowFrame) {
        if (!clip && image.GetColor().a * alpha >= kOpaque) {
          parts_[part_].covers.push_back({.area = ToCanvas(root_, image.GetRect(), image.GetRect().LocalRect()),
                                          .window = window_,
                                          .from = parts_[part_].writing.size()});
        }
        AddRim(image, clip, FrameIn(clip), false);
      } else if (file == kBandFrame && !inBar_) {
        // Its rims are lines that a notice keeps off where it can, not a whole band: its buttons are read as they are.
        const Rect band = ToCanvas(root_, image.GetRect(), image.GetRect().LocalRect());
        const float rim = std::min(kEdge, band.Height() / 2);
        Add({band.min, {band.max.x, band.min.y + rim}}, clip, FrameIn(clip), false, true);
        Add({{band.min.x, band.max.y - rim}, band.max}, clip, FrameIn(clip), false, true);
      } else if (std::ranges::count(kPanelFrames, file) > 0 && !inBar_) {
        // A list's own inset by what clips it from without, and a row's card by its edge within the list, which holds
        // no words: a notice keeps off it where it can, and crosses it before it hides a word. Its whole area too,
        // where a line standing among its own reads as one of them.
        AddRim(image, outside, Writing::Kind::Frame, true);
        AddCard(image, outside);
      }
    }
    const bool* plain = ObjectRef(image).Field("plain").As<bool>();
    if (!sprite && plain && !*plain) return;
    // What covers the whole screen is a page's opaque backdrop or a plain dimmed screen: colour and fading tell.
    const float shade = image.GetColor().a * alpha;
    if (shade < kDimming || clip) return;
    if (!Contains(ToCanvas(root_, image.GetRect(), image.GetRect().LocalRect()), area_)) return;
    Part& part = parts_[part_];
    if (shade >= kOpaque) {
      Clear(part);
      part.wiped = true;
      return;
    }
    for (Writing& writing : part.writing) Dim(writing);
    part.dimmed = true;
    part.linesBand.reset();
    part.rooms.clear();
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
    int window = 0;
    bool item = false, partShown = false, bar = false, topBar = false, announced = false;
  };
  std::vector<Nested> nested_;
  /// The window of what is added now, and whether it is in one of its items, or in a bar.
  int window_ = 0;
  bool inItem_ = false;
  /// In an item that its list's mask shows only in part.
  bool partShown_ = false;
  bool inBar_ = false;
  /// In the top bar, whose words are its figures; in its strip of announcements, which its mask clips.
  bool inTopBar_ = false;
  bool announced_ = false;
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

/// The pieces of `writing` that lie outside `hole`, each as a writing of its own.
void KeepOutside(std::vector<Writing>& kept, const Writing& writing, const Rect& hole) {
  for (const Rect& outside : Outside(writing.ink, hole)) {
    Writing piece = writing;
    piece.ink = outside;
    kept.push_back(piece);
  }
}

/// Of `writing`, from `end` back, what another window drew where `cover` lies over it is hidden: only what shows past
/// its sides is kept. `kept` is where the rest is gathered, and is left with `writing`'s memory.
void Hide(std::vector<Writing>& writing, std::size_t end, const Cover& cover, std::vector<Writing>& kept) {
  kept.clear();
  for (std::size_t each = 0; each < writing.size(); ++each) {
    const Writing& under = writing[each];
    if (each >= end || under.window == cover.window || under.ink.Intersection(cover.area).IsEmpty()) {
      kept.push_back(under);
      continue;
    }
    KeepOutside(kept, under, cover.area);
  }
  writing.swap(kept);
}

/// The column of the page on top, as wide as what it shows: its words, buttons and pictures below its title bar, not
/// the bands and the backdrop that span the screen, nor the top bar's figures or a lesson's box drawn over it.
std::optional<Rect> ColumnOf(const std::vector<Writing>& writing) {
  // Kept from one reading to the next, as the screen's own lists are.
  static std::vector<Rect> titles;
  titles.clear();
  for (const Writing& each : writing) {
    if (each.title) titles.push_back(each.ink);
  }
  std::optional<Rect> column;
  for (const Writing& each : writing) {
    const bool shown =
        each.kind == Writing::Kind::Fixed || each.kind == Writing::Kind::Row || each.kind == Writing::Kind::Picture;
    if (!shown || each.window == 0 || each.figure || each.gauge || each.fighter) continue;
    if (std::ranges::any_of(titles, [&](const Rect& title) { return !title.Intersection(each.ink).IsEmpty(); }))
      continue;
    column = column ? Rect{glm::min(column->min, each.ink.min), glm::max(column->max, each.ink.max)} : each.ink;
  }
  return column;
}

/// Into `screen`, whose lists keep their memory from one reading to the next, as `spare` does, so that a reading while
/// a notice shows allocates nothing once they have grown.
void Assemble(const SceneObject& root, const Parts& parts, Screen& screen, std::vector<Writing>& spare) {
  std::vector<Writing> writing = std::move(screen.writing);
  std::vector<Room> rooms = std::move(screen.rooms);
  writing.clear();
  rooms.clear();
  screen = {.area = ToCanvas(root, *root.GetComponent<gui::RectTransform>(),
                             root.GetComponent<gui::RectTransform>()->LocalRect()),
            .writing = std::move(writing),
            .rooms = std::move(rooms)};
  // What lay over the whole screen last, a page's backdrop or a dialog's dimmed screen, and the windows' frames since.
  bool page = false, dialog = false;
  // The first part whose frames count: no list of them is kept, as a notice reads the screen often.
  std::size_t framesFrom = 0;
  for (std::size_t index = 0; index < parts.size(); ++index) {
    const Part& part = parts[index];
    if (part.wiped) screen.writing.clear();
    if (part.wiped || part.dimmed) {
      screen.linesBand.reset();
      screen.rooms.clear();
      screen.paged = true;
      // A dimmed screen within a part came after its page's backdrop.
      page = !part.dimmed;
      dialog = part.dimmed;
      framesFrom = index;
    }
    if (part.dimmed) {
      for (Writing& writing : screen.writing) Dim(writing);
    }
    const std::size_t before = screen.writing.size();
    screen.writing.insert(screen.writing.end(), part.writing.begin(), part.writing.end());
    // Covers in the order they came, each over what came before it; what one hides moves the later ones' marks by as
    // much as it changed the list's length.
    std::size_t shift = 0;
    for (const Cover& cover : part.covers) {
      const std::size_t size = screen.writing.size();
      Hide(screen.writing, before + cover.from + shift, cover, spare);
      shift += screen.writing.size() - size;
    }
    if (part.linesBand) screen.linesBand = part.linesBand;
    screen.rooms.insert(screen.rooms.end(), part.rooms.begin(), part.rooms.end());
  }
  if (page && screen.area.Width() > screen.area.Height()) screen.column = ColumnOf(screen.writing);
  // The dialog's window, whose words its dimmed screen left as they were: a frame of the same part before the dimmed
  // screen came is of a window beneath it.
  for (std::size_t index = framesFrom; dialog && index < parts.size(); ++index) {
    for (const Cover& frame : parts[index].covers) {
      const bool onTop = std::ranges::any_of(screen.writing, [&](const Writing& writing) {
        return writing.window == frame.window && writing.kind != Writing::Kind::Dimmed;
      });
      if (!onTop) continue;
      screen.window = screen.window ? Rect{glm::min(screen.window->min, frame.area.min),
                                           glm::max(screen.window->max, frame.area.max)}
                                    : frame.area;
    }
  }
  for (const Room& room : screen.rooms) {
    std::vector<Writing>& kept = spare;
    kept.clear();
    for (const Writing& writing : screen.writing) {
      const Yield yield = YieldOf(writing, room);
      const Rect inside = writing.ink.Intersection(room.area);
      if (yield == Yield::No || inside.IsEmpty()) {
        kept.push_back(writing);
        continue;
      }
      KeepOutside(kept, writing, room.area);
      if (yield == Yield::Weighed) {
        Writing piece = writing;
        piece.ink = inside;
        piece.kind = Writing::Kind::Yielded;
        kept.push_back(piece);
      }
    }
    screen.writing.swap(kept);
  }
}

bool SameReading(const Screen& a, const Screen& b) {
  return a.area == b.area && a.writing == b.writing && a.linesBand == b.linesBand && a.rooms == b.rooms &&
         a.paged == b.paged && a.column == b.column && a.window == b.window;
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

Yield YieldOf(const Writing& writing, const Room& room) {
  if (writing.kind == Writing::Kind::Dimmed) return Yield::Wholly;
  if (writing.window != room.window) return Yield::No;
  // Where a window lets notices stand, they may stand within its cards.
  if (writing.card) return Yield::Wholly;
  const bool row = writing.kind == Writing::Kind::Row || writing.kind == Writing::Kind::Yielded || writing.item;
  const bool read = writing.words || writing.face;
  const bool yields =
      writing.kind == Writing::Kind::Picture || (room.faces && writing.face) || (room.rows && row && !read);
  return yields ? Yield::Weighed : Yield::No;
}

const Screen& Read() {
  // Read while a notice shows, at each frame: a whole walk costs as much as the rest of a panel's frame.
  static const Screen none;
  static Basis basis;
  static Parts parts;
  static Screen screen, next;
  static std::vector<Writing> spare;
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
  // What the engine counts as changed need not change what a notice keeps off, as a gauge's fill or a skill's cooldown
  // mask: the version moves only with what was read, so that the notices aren't placed again for it.
  if (stale != Stale::Nothing) {
    Assemble(*root, parts, next, spare);
    if (!SameReading(next, screen)) {
      std::swap(screen, next);
      screen.version = ++reads;
      screen.whole = wholeReads;
    }
  }
  return screen;
}

Screen ReadAfresh() {
  const SceneObject* root = Root();
  if (!root) return {};
  Basis basis;
  Parts parts;
  Reader(*root, basis, parts).ReadWhole();
  Screen screen;
  std::vector<Writing> spare;
  Assemble(*root, parts, screen, spare);
  return screen;
}

void AddFightersBars(Screen& screen) {
  const Handle<ActorManager> actors = ActorManager::instance();
  const Handle<Camera> camera = Camera::Main();
  const Vec2 pixels = screen::Size();
  if (screen.area.IsEmpty() || !actors || !actors->player() || !camera || pixels.x <= 0 || pixels.y <= 0) return;
  const Vec3 hero = actors->player()->Position();
  const Vec2 units = screen.area.Size() / pixels;
  for (const auto& kind : actors->Charas()) {
    for (const Ref<Character>& character : kind.second) {
      if (!character || !character->OwnerActor || !character->OwnerActor->HasHealthBarAttached() ||
          glm::distance(character->Position(), hero) > kFightersReach)
        continue;
      const Handle<Component> bar = character->OwnerActor->HealthBar().As<Component>();
      const Handle<gui::Canvas> canvas = bar ? bar->GetComponentInChildren<gui::Canvas>() : nullptr;
      if (!canvas || !canvas->Object().ActiveInHierarchy()) continue;
      const gui::RectTransform* rect = gui::RectTransform::Of(canvas->Object());
      if (!rect) continue;
      Rect drawn{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
      for (const Vec3& corner : rect->WorldCorners()) {
        const Vec2 point(camera->WorldToScreenPoint(corner));
        drawn = {glm::min(drawn.min, point), glm::max(drawn.max, point)};
      }
      // The hero's own figure under its bar too: the lines stood right below the bar, over the hero's head.
      if (character.Get() == actors->player().Get())
        drawn.min.y = std::min(drawn.min.y, camera->WorldToScreenPoint(hero).y);
      Writing writing;
      writing.ink = {screen.area.min + drawn.min * units, screen.area.min + drawn.max * units};
      writing.fighter = true;
      screen.writing.push_back(writing);
    }
  }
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
  std::vector<float> across = along(left, right, kRoomStep);
  const std::vector<float> up = along(bottom, top, kStep);
  // A room may reach the screen's sides: a box keeps its room off them, as off a word, where the room holds it so.
  // The places against them stay, tried last, for a gap at a side too narrow for both rooms.
  const float inLeft = std::max(left, area.min.x + kRoom), inRight = std::min(right, area.max.x - kRoom - size.x);
  if (inLeft <= inRight) {
    across.insert(across.end(), {inLeft, inRight});
    std::sort(across.begin(), across.end());
    across.erase(std::unique(across.begin(), across.end()), across.end());
  }
  places.reserve(across.size() * up.size());
  for (const float x : across) {
    for (const float y : up) places.push_back({x, y});
  }
  return places;
}

namespace {

/// The memory that a placement takes, kept from one to the next: over a screen covered everywhere that is some
/// megabytes, which the allocator would hand back to the system as the placement ends, and each placement would
/// fault in again. While a `Scratch` lives, `Memory` hands out pieces of one buffer, which grows, up to a bound,
/// when a placement takes more than it holds.
class Scratch {
 public:
  /// One within another takes its memory from the outer one's.
  Scratch() {
    if (Current()) return;
    arena_.emplace(Buffer().data(), Buffer().size(), &spill_);
    Current() = &*arena_;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    if (!arena_) return;
    Current() = nullptr;
    arena_.reset();
    if (spill_.taken > 0) Buffer().resize(std::min(kMost, 2 * (Buffer().size() + spill_.taken)));
  }

  /// Where the placement's vectors take their memory: the buffer while a placement runs, the heap otherwise.
  static std::pmr::memory_resource* Memory() { return Current() ? Current() : std::pmr::new_delete_resource(); }

 private:
  static constexpr std::size_t kFirst = std::size_t{1} << 20, kMost = std::size_t{32} << 20;
  /// The heap beyond the buffer, counting what it hands out.
  struct Spill : std::pmr::memory_resource {
    std::size_t taken = 0;
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
      taken += bytes;
      return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* at, std::size_t bytes, std::size_t alignment) override {
      std::pmr::new_delete_resource()->deallocate(at, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
  };
  static std::vector<std::byte>& Buffer() {
    static thread_local std::vector<std::byte> buffer(kFirst);
    return buffer;
  }
  static std::pmr::memory_resource*& Current() {
    static thread_local std::pmr::memory_resource* current = nullptr;
    return current;
  }

  Spill spill_;
  std::optional<std::pmr::monotonic_buffer_resource> arena_;
};

/// A vector of the placement's, in its scratch memory.
template <class T>
using Kept = std::pmr::vector<T>;

/// What a place covers, weighed: the fixed texts and buttons first, then whether it covers anything a player reads now,
/// words or pictures, how many of a list's words it cuts (of the rows shown whole), how many it leaves showing in part,
/// how many others it stands flush against, within their room, how many of a row's half out of view it leaves showing
/// in part, and how much of them (the rest of what it covers with them, what a room yields among it, and the way there
/// counted as cover too), then whether it covers only frames and bars, which hold no words, and then the rest. Summed
/// over boxes placed together, one box over words weighs more than all of them over frames, so that none hides a row
/// where each could have crossed a band; and where as many hide words anyway, the words they cut, then the words they
/// hide, weigh more than another's crossing a band, so that one doesn't hide the rows to spare the other a rim. Every
/// part is a sum that never falls as boxes are added, so a choice weighs no less with each box more. Before all of
/// that, a box of values weighs what frames the screen and its window; and a bar beneath a dialog's dimmed screen right
/// after what a player reads, so that it stands over one only where every other place hides a word or a picture. Of the
/// fixed texts, the top bar's figures weigh first, so that a notice covers the gold or the hero's power only where
/// every other place does. A one-line tip or a board's line clear of all but between two texts' letters on their line,
/// as a row's label and its value, weighs more than a place that covers only frames and bars: it reads as part of the
/// row, where over a card's edge it reads as a notice; one within a card or an inset but not over it whole weighs more
/// still, and more than one against the screen's side: it reads as one of the card's lines. Of places that cover no
/// words, one across a wide screen beside the page or dialog that the notice came over weighs more than one over it,
/// where a player looks, as a tall screen would place it: over what its rooms yield or its dimmed screen lies over,
/// before the bare backdrop beside it; last, a one-line tip weighs standing beside a text's letters, on their line. Of
/// places that cover no words, one against the screen's side, where another place keeps off it, weighs more than one
/// off it that covers only frames, bars or a room's rows. A one-line tip beyond the column of a page held sideways
/// weighs more than any place in it that covers no fixed text or button, and beside the column, on a text's line, more
/// than one beside the page off every line; over a dialog's dimmed bar, more than one apart from the window or beside
/// it, less than one over a frame; over a text or a button that a dialog dims, more than one over its dimmed bar, less
/// than one over a frame.
struct Cost {
  float framing = 0;
  float figures = 0;
  float fixed = 0;
  int outside = 0;
  /// A one-line tip's within the window of a dialog shown over it, where it reads as the dialog's own text.
  int within = 0;
  int words = 0;
  int cut = 0;
  int clipped = 0;
  int touched = 0;
  int partClipped = 0;
  float read = 0;
  float barred = 0;
  /// A one-line tip's or a board's line's partly within a card or an inset (`Writing::card`), where it reads as one of
  /// its lines.
  int carded = 0;
  int edge = 0;
  int between = 0;
  int framed = 0;
  int dimmedWords = 0;
  int tabs = 0;
  int lined = 0;
  int aside = 0;
  float rest = 0;
  int beside = 0;
  auto operator<=>(const Cost&) const = default;
  Cost& operator+=(const Cost& other) {
    framing += other.framing;
    figures += other.figures;
    fixed += other.fixed;
    outside += other.outside;
    within += other.within;
    words += other.words;
    cut += other.cut;
    clipped += other.clipped;
    touched += other.touched;
    partClipped += other.partClipped;
    read += other.read;
    barred += other.barred;
    carded += other.carded;
    edge += other.edge;
    between += other.between;
    framed += other.framed;
    dimmedWords += other.dimmedWords;
    tabs += other.tabs;
    lined += other.lined;
    aside += other.aside;
    rest += other.rest;
    beside += other.beside;
    return *this;
  }
};

struct Placed {
  Vec2 by{0};
  Cost cost;
  /// How far it moved.
  float away = 0;
};

/// A place to try, and what it covers there.
struct Candidate {
  Vec2 by{0};
  float away = 0;
  float fixed = 0;
  /// Of the fixed, the top bar's figures.
  float figures = 0;
  /// The rows and pictures, and apart from them the frames and bars, which hold no words.
  float read = 0;
  /// How many of the rows' words it hides some of, not only of the room kept around them: each is cut whole, however
  /// little of it is hidden.
  float cut = 0;
  /// Of them, how many still show in part: what shows of a word reads as another ("16." of "level 16."), where one
  /// hidden whole is only missed for a moment.
  float clipped = 0;
  /// How many of the rows' words it hides none of but comes within the room kept around them: flush against a line, it
  /// reads as part of its card.
  float touched = 0;
  /// Of the words of rows half out of view, which it may hide, how many it leaves showing in part.
  float partClipped = 0;
  float framed = 0;
  float dimmed = 0;
  float yielded = 0;
  /// What frames the screen and its window, for a box of values, and of it the bars beneath a dialog's dimmed screen.
  float framing = 0;
  float barred = 0;
  /// A one-line tip's over a bar that a dialog dims, where it reads as the bar's, over its tabs.
  float tabs = 0;
  /// A one-line tip's over a text or a button that a dialog dims: the page beneath is still there to read once the
  /// dialog closes, so a tip keeps off it before it stays by the window. A board's line's over such a text's letters
  /// in part.
  float dimmedWords = 0;
  /// A one-line tip's, clear of all but beside a text's letters, on their line; and between two of them, one on each
  /// side, where it reads as a row's value, or its label. A board's line over nothing read but frames and what a
  /// dialog dims is between too beside a text or a picture at its height.
  bool beside = false, between = false;
  /// How many cards or insets it stands within but doesn't cover whole (`Writing::card`), for a one-line tip or a
  /// board's line: not a cover, but a place clear of them goes first.
  float carded = 0;
  /// Against the screen's side, where its room or the screen holds a place off it.
  bool edge = false;
  /// Across a wide screen, clear of the column where it rests, beside the page or dialog it was shown over; or apart
  /// from the dialog's window, further from it than it is tall.
  bool aside = false;
  /// A one-line tip's, beyond the column of the page held sideways that it was shown over (`Screen::column`).
  bool outside = false;
  /// A one-line tip's, within the window of the dialog on top (`Screen::window`).
  bool within = false;
  bool Clear() const {
    return fixed == 0 && figures == 0 && read == 0 && framed == 0 && dimmed == 0 && yielded == 0 && framing == 0 &&
           barred == 0 && tabs == 0;
  }
  Placed Weighed() const {
    const float cost = kDistanceCost * away;
    const int edge = this->edge ? 1 : 0;
    const int off = outside ? 1 : 0;
    const int in = within ? 1 : 0;
    const int card = carded > 0 ? 1 : 0;
    if (Clear())
      return {by,
              {.outside = off,
               .within = in,
               .carded = card,
               .edge = edge,
               .between = between ? 1 : 0,
               .lined = beside && outside ? 1 : 0,
               .aside = aside ? 1 : 0,
               .beside = beside ? 1 : 0},
              away};
    const float all = read + framed + dimmed + yielded + cost;
    const float framing = this->framing > 0 ? this->framing + cost : 0;
    const float barred = this->barred > 0 ? this->barred + cost : 0;
    if (fixed + read > 0)
      return {by,
              {.framing = framing,
               .figures = figures > 0 ? figures + cost : 0,
               .fixed = fixed > 0 ? fixed + cost : 0,
               .outside = off,
               .within = in,
               .words = 1,
               .cut = static_cast<int>(cut),
               .clipped = static_cast<int>(clipped),
               .touched = static_cast<int>(touched),
               .partClipped = static_cast<int>(partClipped),
               .read = all,
               .barred = barred,
               .carded = card,
               .edge = edge},
              away};
    return {by,
            {.framing = framing,
             .outside = off,
             .within = in,
             .barred = barred,
             .carded = card,
             .edge = edge,
             .between = between ? 1 : 0,
             .framed = framed > 0 ? 1 : 0,
             .dimmedWords = dimmedWords > 0 ? 1 : 0,
             .tabs = tabs > 0 ? 1 : 0,
             .aside = aside ? 1 : 0,
             .rest = all},
            away};
  }
};

/// How far across a box resting past a side of the area moves to stand within it, its room off that side where the
/// area holds it so: none for one within, or wider than the area.
float Within(const Rect& rest, const Rect& area) {
  if (rest.Width() > area.Width()) return 0;
  const float room = std::min(kRoom, (area.Width() - rest.Width()) / 2);
  if (rest.min.x < area.min.x) return area.min.x + room - rest.min.x;
  if (rest.max.x > area.max.x) return area.max.x - room - rest.max.x;
  return 0;
}

/// The room's places (`inside`) for `EachPlace`: against the screen's sides, where its room or the screen holds a place
/// off them, each taken only where nothing else is as clear.
template <class Add>
void EachRoomPlace(const Rect& rest, const Rect& area, const std::vector<Vec2>& inside, Add& add) {
  const auto offSides = [&](float x) { return x >= area.min.x + kRoom && x + rest.Width() <= area.max.x - kRoom; };
  const bool holds = std::ranges::any_of(inside, [&](const Vec2& at) { return offSides(at.x); });
  for (const Vec2& at : inside) {
    const Vec2 by = at - rest.min;
    add(by, std::hypot(by.x, by.y), holds && !offSides(at.x), false);
  }
}

/// Up and down where it rests; across each room that is wide enough to hold it, within its height (`inRooms`, each
/// room's places); and across a wide screen, in that order: each move to `add` with how far it is, whether against a
/// side and whether it leaves the column where the box rests across a wide screen, no move first. The order in which
/// `Places` tries them, nearest first, keeps where they are equally near.
template <class Add>
void EachPlace(const Rect& rest, const Rect& area, const std::vector<std::vector<Vec2>>& inRooms, Add add) {
  const float room = area.Height() - rest.Height();
  // A box resting past a side moves up and down within the screen, its room off the side where the screen holds it
  // so: a lower line that takes the place of a shorter upper one at the screen's side hung past it.
  const float in = Within(rest, area);
  for (int step = 0; step * kStep <= 2 * area.Height(); ++step) {
    const float lift = (step % 2 == 0 ? 1.f : -1.f) * static_cast<float>((step + 1) / 2) * kStep;
    const float below = rest.min.y + lift - area.min.y;
    if (below < 0 || below > room) continue;
    add(Vec2{in, lift}, std::hypot(in, lift), false, false);
  }
  for (const std::vector<Vec2>& inside : inRooms) EachRoomPlace(rest, area, inside, add);
  const auto offSides = [&](float x) { return x >= area.min.x + kRoom && x + rest.Width() <= area.max.x - kRoom; };
  // A screen wider than tall leaves room beside the windows in its middle: across it, near the height where it rests,
  // so that a box resting on a bar's rim may rise off it there.
  if (area.Width() > area.Height()) {
    // Its room off the screen's sides, as off a word, where the screen holds it so; the places against them stay,
    // tried last, for a gap at a side too narrow for both rooms.
    const float inLeft = area.min.x + kRoom, inRight = area.max.x - kRoom - rest.Width();
    const auto beside = [&](float x) {
      const float across = x - rest.min.x;
      if (across == in) return;
      const bool edge = inLeft <= inRight && !offSides(x);
      for (int step = 0; step <= 2 * kAcrossSteps; ++step) {
        const float lift = (step % 2 == 0 ? 1.f : -1.f) * static_cast<float>((step + 1) / 2) * kRoomStep;
        const float below = rest.min.y + lift - area.min.y;
        if (below < 0 || below > room) continue;
        add(Vec2{across, lift}, std::hypot(across, lift), edge, std::abs(across) >= rest.Width());
      }
    };
    for (float x = area.min.x; x + rest.Width() <= area.max.x; x += kRoomStep) beside(x);
    if (inLeft <= inRight) {
      beside(inLeft);
      if (inRight != inLeft && std::fmod(inRight - area.min.x, kRoomStep) != 0) beside(inRight);
    }
  }
}

/// What a place is weighed for: a box of values keeps off what frames the screen first; a one-line tip and the board's
/// lines keep off a text's line, where they read as part of it, and the lines off a title's band, which they would
/// read as part of too.
enum class Notice { Plain, Values, Tip, Line };

/// A one-line tip further from a dialog's window than so many times its height stands apart from it.
constexpr float kByWindow = 1;

/// Further from the window than the box is tall, across or up.
bool Apart(const Rect& box, const Rect& window) {
  const float across = std::max({window.min.x - box.max.x, box.min.x - window.max.x, 0.f});
  const float up = std::max({window.min.y - box.max.y, box.min.y - window.max.y, 0.f});
  return std::max(across, up) > kByWindow * box.Height();
}

/// Adds a place to try to `candidates`, with where it stands: against a side, beside the page, and for a one-line tip,
/// off the page's column or within the dialog's window.
auto Adder(Kept<Candidate>& candidates, const Rect& rest, const Screen& screen, Notice notice) {
  return [&candidates, &rest, &screen, notice](Vec2 by, float away, bool edge, bool aside) {
    candidates.push_back({by, away});
    candidates.back().edge = edge;
    candidates.back().aside = aside && screen.paged;
    if (notice != Notice::Tip) return;
    // A refusal speaks of the page or the window it came over: held sideways, a tip stands in the page's column, and
    // over a dialog, by its window.
    const Rect box{rest.min + by, rest.max + by};
    candidates.back().outside = OffColumn(box, screen);
    if (screen.window && Apart(box, *screen.window)) candidates.back().aside = true;
    // Between a dialog's words and its buttons, a tip reads as one of the dialog's lines.
    if (screen.window) {
      const Rect in = screen.window->Intersection(box);
      candidates.back().within = !in.IsEmpty() && in.Width() > kSliver && in.Height() > kSliver;
    }
  };
}

Kept<Candidate> Candidates(const Rect& rest, const Screen& screen, Notice notice) {
  const bool values = notice == Notice::Values;
  std::vector<std::vector<Vec2>> rooms;
  std::size_t count = 2 * static_cast<std::size_t>(screen.area.Height() / kStep) + 2;
  for (const Room& inside : screen.rooms) {
    if (values && inside.linesOnly) continue;
    count += rooms.emplace_back(RoomPlaces(inside.area, rest.Size(), screen.area)).size();
  }
  if (screen.area.Width() > screen.area.Height())
    count += (static_cast<std::size_t>(screen.area.Width() / kRoomStep) + 3) * (2 * kAcrossSteps + 1);
  Kept<Candidate> candidates(Scratch::Memory());
  candidates.reserve(count);
  EachPlace(rest, screen.area, rooms, Adder(candidates, rest, screen, notice));
  return candidates;
}

/// The places of a room over the screen (`inRoom`, as `RoomPlaces` finds them), as `Candidates` makes them among the
/// others, after them.
void AddRoom(Kept<Candidate>& candidates, const Rect& rest, const Screen& screen, Notice notice,
             const std::vector<Vec2>& inRoom) {
  auto add = Adder(candidates, rest, screen, notice);
  EachRoomPlace(rest, screen.area, inRoom, add);
}

}  // namespace

Rect SignKept(const Rect& sign) { return {{sign.min.x - kSignRoom, sign.min.y - kHouseBelow}, sign.max + kSignRoom}; }

bool OffColumn(const Rect& box, const Screen& screen) {
  return screen.column && screen.area.Width() > screen.area.Height() &&
         (box.min.x < screen.column->min.x - kSliver || box.max.x > screen.column->max.x + kSliver);
}

std::vector<Vec2> Tried(const Rect& rest, const Rect& area, const std::vector<Rect>& rooms) {
  std::vector<std::vector<Vec2>> inRooms;
  for (const Rect& room : rooms) inRooms.push_back(RoomPlaces(room, rest.Size(), area));
  std::vector<Vec2> moves;
  EachPlace(rest, area, inRooms, [&](Vec2 by, float, bool, bool) { moves.push_back(by); });
  return moves;
}

namespace {

/// So many places of a column are weighed at once, each in a lane of its own.
constexpr std::size_t kLanes = 8;

/// What so many places cover of one thing, or have covered in all, lane by lane: each lane adds and multiplies as a
/// single number would.
using Lanes = float __attribute__((ext_vector_type(kLanes)));

/// What the places of a column have covered in all, as `Candidate` counts it, lane by lane.
struct Covers {
  Lanes fixed = 0.f, figures = 0.f, read = 0.f, cut = 0.f, clipped = 0.f, touched = 0.f, partClipped = 0.f,
        framed = 0.f, dimmed = 0.f, yielded = 0.f, framing = 0.f, barred = 0.f, tabs = 0.f, dimmedWords = 0.f,
        carded = 0.f;
  /// What the place of the lane covers.
  void Into(Candidate& place, std::size_t lane) const {
    place.framing = framing[lane];
    place.barred = barred[lane];
    place.tabs = tabs[lane];
    place.dimmedWords = dimmedWords[lane];
    place.fixed = fixed[lane];
    place.figures = figures[lane];
    place.read = read[lane];
    place.cut = cut[lane];
    place.clipped = clipped[lane];
    place.touched = touched[lane];
    place.partClipped = partClipped[lane];
    place.framed = framed[lane];
    place.dimmed = dimmed[lane];
    place.yielded = yielded[lane];
    place.carded = carded[lane];
  }
};

/// A picture, a frame or a bar holds no words.
bool Wordless(Writing::Kind kind) {
  return kind == Writing::Kind::Picture || kind == Writing::Kind::Frame || kind == Writing::Kind::Bar;
}

/// What the places cover of the writing, which each covers so much of with the room around it, and `hidden` of it, for
/// the notice.
void Weigh(Covers& place, const Writing& writing, const Lanes& covered, const Lanes& hidden, Notice notice) {
  const bool values = notice == Notice::Values;
  // Within a card, not over it whole: its lines read on either side of it. Beneath a dialog's dimmed screen, the card
  // is in the background.
  if (writing.card) {
    if ((notice == Notice::Tip || notice == Notice::Line) && writing.kind != Writing::Kind::Dimmed) {
      const float whole = Area(writing.ink) * kWholly;
      place.carded += ((hidden > 0.f) & (hidden < whole)) ? Lanes(1.f) : Lanes(0.f);
    }
    return;
  }
  if ((writing.foot || writing.comingUp) && !values) return;
  if (writing.fighter && values) return;
  // What it hides of them, not the room kept around them, which weighs as a frame's: it may stand right beside them.
  // A dialog's dimmed screen leaves a bar a bar, though one that takes no taps; the windows and titles beneath it are
  // in the background.
  if (values && writing.framing && writing.kind != Writing::Kind::Dimmed) place.framing += hidden;
  if (values && writing.framing && writing.kind == Writing::Kind::Dimmed && writing.beneath == Writing::Kind::Bar)
    place.barred += hidden;
  // A line over a dimmed bar reads as one of its tabs: it stands there only where every other place covers what a
  // player reads.
  if (notice == Notice::Line && writing.bottom && writing.kind == Writing::Kind::Dimmed) place.barred += hidden;
  // A one-line tip over a dimmed bar reads as the bar's, over its tabs: it stands there only where every other place
  // covers a frame or what a player reads, but before it stands apart from the window it speaks of.
  if (notice == Notice::Tip && writing.framing && writing.kind == Writing::Kind::Dimmed &&
      writing.beneath == Writing::Kind::Bar)
    place.tabs += hidden;
  switch (writing.kind) {
    case Writing::Kind::Fixed:
      place.fixed += covered;
      if (writing.figure) place.figures += covered;
      break;
    case Writing::Kind::Frame:
    case Writing::Kind::Bar:
      // A line on a title's band reads as part of the title, as "Unlocked: Quick Battle!" on the Missions bar's foot;
      // one across a window's rim cuts the window's edge, and reads as a part of the window.
      if (notice == Notice::Line && (writing.title || (writing.framing && writing.kind == Writing::Kind::Frame))) {
        place.read += covered;
        break;
      }
      place.framed += kFrameCost * covered;
      break;
    case Writing::Kind::Row:
      place.read += covered;
      if (writing.figure) place.figures += covered;
      // A word cut is lost whole: the first digit of a figure hidden is the figure hidden. A row half out of view is
      // read once it scrolls in, though what shows of a word of it still reads as another.
      if (writing.words) {
        const float whole = Area(writing.ink) * kWholly;
        const Lanes inPart = ((hidden > 0.f) & (hidden < whole)) ? Lanes(1.f) : Lanes(0.f);
        if (writing.partShown) {
          place.partClipped += inPart;
        } else {
          place.cut += hidden > 0.f ? Lanes(1.f) : Lanes(0.f);
          place.clipped += inPart;
          place.touched += ((covered > 0.f) & (hidden <= 0.f)) ? Lanes(1.f) : Lanes(0.f);
        }
      }
      break;
    case Writing::Kind::Picture:
      place.read += kPictureCost * covered;
      break;
    case Writing::Kind::Dimmed:
      // The gold and the hero's power show through a dialog's dimmed screen, and a line over them hides them as over
      // the town: the board's lines weigh them as figures still, as the bar's gauges are weighed.
      if (notice == Notice::Line && writing.figure) {
        place.fixed += covered;
        place.figures += covered;
        break;
      }
      // The page's title bar still frames it beneath the dialog: a line across its rim reads as stuck on it, so it
      // keeps off the bar before it covers more of what is dimmed.
      if (notice == Notice::Line && writing.title) place.framed += kFrameCost * covered;
      place.dimmed += (Wordless(writing.beneath) ? kDimmedCost * kPictureCost : kDimmedCost) * covered;
      if (notice == Notice::Tip && !Wordless(writing.beneath)) place.dimmedWords += covered;
      // A dimmed text's letters hidden in part read as a text under the line: it covers one whole or keeps off it
      // where it may, as off the Stamp Temple's count of draws left under a stamp's detail.
      if (notice == Notice::Line && writing.letters && !Wordless(writing.beneath)) {
        const float whole = Area(writing.ink) * kWholly;
        place.dimmedWords += ((hidden > 0.f) & (hidden < whole)) ? Lanes(1.f) : Lanes(0.f);
      }
      break;
    case Writing::Kind::Yielded:
      place.yielded += kYieldedCost * covered;
      break;
  }
}

/// How much of a thing a box weighs at most, across and up: an edge is weighed by as much of it as the box crosses,
/// not by the room around it; all else with its room.
struct Most {
  float across, up;
};
Most MostOf(const Writing& writing) {
  constexpr float kAll = std::numeric_limits<float>::infinity();
  if (!writing.edge) return {kAll, kAll};
  return {writing.ink.Width(), writing.ink.Height()};
}

/// The words that a box meets across wherever it stands up and down in one column of places: each with how much of it
/// the box covers across, found once, and marked in the bands of the screen's height that it reaches into. Its places
/// weigh only the words of the bands they span, in the screen's order, so that each adds up what it covers just as it
/// would over every word. The room around what it covers counts, so that a box doesn't squeeze against it.
class Column {
 public:
  Column(const Screen& screen, float left, float right, Notice notice)
      : writing_(screen.writing), origin_(screen.area.min.y), notice_(notice) {
    met_.reserve(writing_.size());
    for (std::size_t each = 0; each < writing_.size(); ++each) {
      const Rect& ink = writing_[each].ink;
      const float from = std::max(left, ink.min.x - kRoom), to = std::min(right, ink.max.x + kRoom);
      if (to <= from) continue;
      const Most most = MostOf(writing_[each]);
      const float inked = std::max(0.f, std::min(right, ink.max.x) - std::max(left, ink.min.x));
      met_.push_back({std::min(to - from, most.across), ink.min.y - kRoom, ink.max.y + kRoom, most.up, inked,
                      static_cast<std::uint32_t>(each)});
    }
    bands_ = Count(screen.area.Height());
    words_ = (met_.size() + 63) / 64;
    marks_.resize(bands_ * words_);
    spanned_.resize(words_);
    for (std::size_t each = 0; each < met_.size(); ++each) {
      for (std::size_t band = Band(met_[each].bottom), last = Band(met_[each].top); band <= last; ++band)
        marks_[band * words_ + each / 64] |= std::uint64_t{1} << (each % 64);
    }
  }

  /// Weighs up to `kLanes` places of a box that rests between the heights, at once: the words of the bands that any
  /// of them spans are read once for them all, and a word that a place misses adds nothing to it.
  void Weigh(std::span<Candidate> places, float bottom, float top) const {
    Lanes low, high;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      const float by = places[std::min(lane, places.size() - 1)].by.y;
      low[lane] = bottom + by;
      high[lane] = top + by;
    }
    Covers covers;
    if (words_ > 0) {
      std::ranges::fill(spanned_, 0);
      const auto [lowest, highest] = std::ranges::minmax(places, {}, [](const Candidate& place) { return place.by.y; });
      for (std::size_t band = Band(bottom + lowest.by.y), last = Band(top + highest.by.y); band <= last; ++band) {
        const std::uint64_t* marks = &marks_[band * words_];
        for (std::size_t word = 0; word < words_; ++word) spanned_[word] |= marks[word];
      }
      for (std::size_t word = 0; word < words_; ++word) {
        for (std::uint64_t bits = spanned_[word]; bits; bits &= bits - 1) {
          const Met& met = met_[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
          // Of two equal heights either is the same number, and a missed word adds a zero, whatever its sign.
          const Lanes bottoms = met.bottom, tops = met.top;
          const Lanes from = low > bottoms ? low : bottoms, to = high < tops ? high : tops, most = met.most;
          const Lanes up = to - from < most ? to - from : most;
          // A word that none of them meets, in a band that one spans, adds nothing to any.
          bool meets = false;
          for (std::size_t lane = 0; lane < kLanes && !meets; ++lane) meets = up[lane] > 0;
          if (!meets) continue;
          const Lanes inkBottoms = met.bottom + kRoom, inkTops = met.top - kRoom;
          const Lanes inkFrom = low > inkBottoms ? low : inkBottoms, inkTo = high < inkTops ? high : inkTops;
          const Lanes inkUp = inkTo - inkFrom;
          NoticePlaces::Weigh(covers, writing_[met.word], met.across * (up > 0.f ? up : 0.f),
                              met.inked * (inkUp > 0.f ? inkUp : 0.f), notice_);
        }
      }
    }
    for (std::size_t lane = 0; lane < places.size(); ++lane) {
      covers.Into(places[lane], lane);
    }
  }

 private:
  struct Met {
    /// `inked` is how much of the letters or the picture itself the column meets across, without the room around.
    float across, bottom, top, most, inked;
    std::uint32_t word;
  };
  static constexpr float kBand = 32;
  static std::size_t Count(float length) {
    return static_cast<std::size_t>(std::ceil(std::max(length, kBand) / kBand));
  }
  /// The band that holds the height, the edge ones for all beyond them.
  std::size_t Band(float y) const {
    const float band = (y - origin_) / kBand;
    if (!(band > 0)) return 0;
    // Cut short, as a positive number is, to the band it lies in.
    return static_cast<std::size_t>(std::min(band, static_cast<float>(bands_ - 1)));
  }

  const std::vector<Writing>& writing_;
  float origin_;
  Notice notice_;
  Kept<Met> met_{Scratch::Memory()};
  std::size_t bands_ = 0, words_ = 0;
  Kept<std::uint64_t> marks_{Scratch::Memory()};
  mutable Kept<std::uint64_t> spanned_{Scratch::Memory()};
};

Rect Moved(const Rect& rest, Vec2 by) { return {rest.min + by, rest.max + by}; }

bool NearAny(const Rect& box, const std::vector<Rect>& taken) {
  return std::ranges::any_of(taken, [&](const Rect& other) { return Near(box, other); });
}

/// On which sides it shares a line with texts' letters: lit ones, and any, those a dialog dims among them.
struct OnLine {
  bool left = false, right = false;
  bool anyLeft = false, anyRight = false;
};

/// The texts' letters that a box may share a line with, lit and dimmed, and with `pictures` the pictures too, each
/// marked in the bands of the screen's height that it reaches into: a place reads only those at its height, as a
/// column of places does its words.
class Lettered {
 public:
  Lettered(const Screen& screen, bool pictures) : window_(screen.window), origin_(screen.area.min.y) {
    const auto lettered = [](Writing::Kind kind) { return kind == Writing::Kind::Fixed || kind == Writing::Kind::Row; };
    const auto pictured = [](Writing::Kind kind) { return kind == Writing::Kind::Picture; };
    bands_ = static_cast<std::size_t>(std::ceil(std::max(screen.area.Height(), kBand) / kBand));
    Kept<Entry> entries(Scratch::Memory());
    for (const Writing& writing : screen.writing) {
      const bool picture =
          pictures && !writing.letters &&
          (pictured(writing.kind) || (writing.kind == Writing::Kind::Dimmed && pictured(writing.beneath)));
      if (!writing.letters && !picture) continue;
      const bool lit = lettered(writing.kind) || pictured(writing.kind);
      if (!lit && !(writing.kind == Writing::Kind::Dimmed && (lettered(writing.beneath) || picture))) continue;
      entries.push_back({writing.ink, lit});
    }
    starts_.assign(bands_ + 1, 0);
    for (const Entry& entry : entries) {
      for (std::size_t band = Band(entry.ink.min.y), last = Band(entry.ink.max.y); band <= last; ++band)
        ++starts_[band + 1];
    }
    for (std::size_t band = 0; band < bands_; ++band) starts_[band + 1] += starts_[band];
    inBands_.resize(starts_.back());
    Kept<std::uint32_t> filled(starts_.begin(), starts_.end() - 1, Scratch::Memory());
    for (const Entry& entry : entries) {
      for (std::size_t band = Band(entry.ink.min.y), last = Band(entry.ink.max.y); band <= last; ++band)
        inBands_[filled[band]++] = entry;
    }
  }

  /// It shares a line with a text's letters where it meets their height and stands nearer them across than it is
  /// wide; a gap narrower than the box itself doesn't part it from them, but a dialog's frame does, for a box beside
  /// it. What stands in several of the bands it spans is read once for each, to the same end.
  OnLine At(const Rect& box) const {
    OnLine line;
    const bool outside = window_ && window_->Intersection(box).IsEmpty();
    for (std::size_t index = starts_[Band(box.min.y)], end = starts_[Band(box.max.y) + 1]; index < end; ++index) {
      const Entry& entry = inBands_[index];
      if (outside && Contains(*window_, entry.ink)) continue;
      const Rect& ink = entry.ink;
      const float shared = std::min(box.max.y, ink.max.y) - std::max(box.min.y, ink.min.y);
      const float gap = std::max(ink.min.x - box.max.x, box.min.x - ink.max.x);
      if (shared <= 0 || gap >= box.Width()) continue;
      const bool left = ink.max.x <= box.min.x, right = ink.min.x >= box.max.x;
      line.anyLeft = line.anyLeft || left;
      line.anyRight = line.anyRight || right;
      if (entry.lit) {
        line.left = line.left || left;
        line.right = line.right || right;
      }
      if (line.left && line.right) break;
    }
    return line;
  }

 private:
  struct Entry {
    Rect ink;
    /// A lit text or picture, not one that a dialog dims.
    bool lit = false;
  };
  static constexpr float kBand = 32;
  /// The band that holds the height, the edge ones for all beyond them.
  std::size_t Band(float y) const {
    const float band = (y - origin_) / kBand;
    if (!(band > 0)) return 0;
    return static_cast<std::size_t>(std::min(band, static_cast<float>(bands_ - 1)));
  }

  std::optional<Rect> window_;
  float origin_;
  std::size_t bands_ = 0;
  /// Where each band's entries start in `inBands_`, and where the last ends.
  Kept<std::uint32_t> starts_{Scratch::Memory()};
  Kept<Entry> inBands_{Scratch::Memory()};
};

/// What the box covers there, weighed for the notice, word by word.
void WeighAt(Candidate& place, const Rect& box, const Screen& screen, Notice notice) {
  Covers covers;
  for (const Writing& writing : screen.writing) {
    const float left = std::max(box.min.x, writing.ink.min.x - kRoom);
    const float right = std::min(box.max.x, writing.ink.max.x + kRoom);
    const float bottom = std::max(box.min.y, writing.ink.min.y - kRoom);
    const float top = std::min(box.max.y, writing.ink.max.y + kRoom);
    // As a column weighs it: what it covers across times what it covers up.
    const Most most = MostOf(writing);
    const Rect hidden = box.Intersection(writing.ink);
    if (right > left && top > bottom)
      Weigh(covers, writing, Lanes(std::min(right - left, most.across) * std::min(top - bottom, most.up)),
            Lanes(Area(hidden)), notice);
  }
  covers.Into(place, 0);
}

/// A box's places to try, in the order made, each weighed when it is first asked for: the places chosen in turn and
/// the ranking weigh each once between them. The places made one after another at the same distance across share a
/// column, whose words are found once, when the first of them is weighed; they are weighed `kLanes` at a time, those
/// made next to the one asked for with it.
class Places {
 public:
  Places(const Rect& rest, const Screen& screen, Notice notice = Notice::Plain)
      : rest_(rest),
        notice_(notice),
        screen_(screen),
        candidates_(Candidates(rest, screen, notice)),
        weighed_(candidates_.size(), false, Scratch::Memory()) {
    Columns(0);
  }

  /// The places of `base` over a screen that shows what its screen shows, with one room more, `added`, after its
  /// others, and none across it (a screen taller than wide): those of `base`, as weighed so far, then the room's, as
  /// `Candidates` would make them there.
  Places(const Places& base, const Screen& screen, const Room& added)
      : rest_(base.rest_),
        notice_(base.notice_),
        screen_(screen),
        candidates_(Scratch::Memory()),
        weighed_(Scratch::Memory()) {
    const std::vector<Vec2> inRoom = RoomPlaces(added.area, rest_.Size(), screen_.area);
    const std::size_t from = base.candidates_.size(), count = from + inRoom.size();
    candidates_.reserve(count);
    candidates_.assign(base.candidates_.begin(), base.candidates_.end());
    AddRoom(candidates_, rest_, screen_, notice_, inRoom);
    weighed_.reserve(count);
    weighed_.assign(base.weighed_.begin(), base.weighed_.end());
    weighed_.resize(candidates_.size(), false);
    columnOf_.reserve(count);
    columnOf_.assign(base.columnOf_.begin(), base.columnOf_.end());
    columns_.reserve(base.columns_.size() + inRoom.size());
    for (const Run& run : base.columns_) columns_.push_back({run.begin, run.end, {}});
    // A place alone in its column was weighed alone, which a column of more is not.
    if (from > 0 && from < candidates_.size() && candidates_[from].by.x == candidates_[from - 1].by.x &&
        columns_.back().end - columns_.back().begin == 1) {
      weighed_[from - 1] = false;
      reweighed_ = true;
    }
    Columns(from);
  }

  std::size_t Count() const { return candidates_.size(); }
  /// Made from another's places, one of which it weighs otherwise.
  bool Reweighed() const { return reweighed_; }
  /// How many times it has weighed a place, not counting those of another that it was made from.
  std::size_t Weighs() const { return weighs_; }
  Rect Box(std::size_t each) const { return Moved(rest_, candidates_[each].by); }
  float Away(std::size_t each) const { return candidates_[each].away; }
  Vec2 By(std::size_t each) const { return candidates_[each].by; }
  const Candidate& At(std::size_t each) {
    if (!weighed_[each]) WeighWith(each);
    return candidates_[each];
  }
  /// Every place, weighed.
  const Kept<Candidate>& All() {
    for (const Run& run : columns_) {
      for (std::size_t each = run.begin; each < run.end; each += kLanes) {
        if (!weighed_[each]) WeighWith(each);
      }
    }
    return candidates_;
  }

 private:
  /// The places made one after another in a column.
  struct Run {
    std::size_t begin, end;
    std::optional<Column> column;
  };
  Rect rest_;
  Notice notice_;
  const Screen& screen_;
  Kept<Candidate> candidates_;
  Kept<bool> weighed_;
  Kept<std::uint32_t> columnOf_{Scratch::Memory()};
  Kept<Run> columns_{Scratch::Memory()};
  /// The letters beside which a place stands on their line, and with them the pictures, found once they are asked for.
  std::optional<Lettered> lettered_[2];
  bool reweighed_ = false;
  std::size_t weighs_ = 0;

  const Lettered& LetteredFor(bool pictures) {
    std::optional<Lettered>& lettered = lettered_[pictures ? 1 : 0];
    if (!lettered) lettered.emplace(screen_, pictures);
    return *lettered;
  }

  void WeighAlone(Candidate& place, const Rect& box) const { WeighAt(place, box, screen_, notice_); }

  /// The columns of the places from `from` on, each run of them made one after another at the same distance across.
  void Columns(std::size_t from) {
    columnOf_.reserve(candidates_.size());
    for (std::size_t each = from; each < candidates_.size(); ++each) {
      if (each == 0 || candidates_[each].by.x != candidates_[each - 1].by.x) columns_.push_back({each, each, {}});
      ++columns_.back().end;
      columnOf_.push_back(static_cast<std::uint32_t>(columns_.size() - 1));
    }
  }

  /// Weighs the place with those made next to it in its column.
  void WeighWith(std::size_t each) {
    Run& run = columns_[columnOf_[each]];
    const std::size_t from = run.begin + (each - run.begin) / kLanes * kLanes;
    const std::size_t to = std::min(run.end, from + kLanes);
    weighed_[each] = true;
    // A place alone in its column, as across a wide screen, reads each word once rather than finding them first.
    if (run.end - run.begin == 1) {
      WeighAlone(candidates_[each], Box(each));
      ++weighs_;
      return MarkBeside(each);
    }
    if (!run.column) {
      const Rect box = Box(each);
      run.column.emplace(screen_, box.min.x, box.max.x, notice_);
    }
    run.column->Weigh(std::span(candidates_).subspan(from, to - from), rest_.min.y, rest_.max.y);
    weighs_ += to - from;
    for (std::size_t lane = from; lane < to; ++lane) {
      weighed_[lane] = true;
      MarkBeside(lane);
    }
  }

  /// A one-line tip moved clear of all is still read with a text's line that it stands on; a board's line with one
  /// that it stands in the middle of, as between a card's "Activity points today" and its "10/100", or, beneath a
  /// dialog, between two of the dimmed page's prices, which still read as one row with it.
  void MarkBeside(std::size_t each) {
    Candidate& place = candidates_[each];
    if ((notice_ != Notice::Tip && notice_ != Notice::Line) || place.by == Vec2{0}) return;
    // Over nothing read but frames and what a dialog dims, a line beside a text or a picture at its height reads as
    // one more of their row, or as its label: among the dimmed page's gifts.
    if (!place.Clear()) {
      if (notice_ == Notice::Line && place.fixed == 0 && place.read == 0) {
        const OnLine line = LetteredFor(true).At(Box(each));
        place.between = line.anyLeft || line.anyRight;
      }
      return;
    }
    const OnLine line = LetteredFor(false).At(Box(each));
    place.beside = notice_ == Notice::Tip && (line.left || line.right);
    place.between = notice_ == Notice::Line ? line.anyLeft && line.anyRight : line.left && line.right;
  }
};

/// A number that orders as the float does, the two zeros alike.
std::uint32_t Ordered(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value == 0 ? 0.f : value);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}
/// The float that `Ordered` was given.
float OrderedFloat(std::uint32_t ordered) {
  return std::bit_cast<float>(ordered & 0x80000000u ? ordered & 0x7fffffffu : ~ordered);
}

/// What a box's place covers and how far it moves, and where it was made among its places: of two as covered and as
/// far, the one made first goes first, as a stable sort would keep them. Kept as the numbers that `Ordered` makes of
/// them, the first of them first, each with its most significant byte first, so that comparing their bytes compares
/// them: a ranking compares its places often, and most of them weigh alike in most of their parts.
class Ranked {
 public:
  /// Its parts: every part of a cost, in the order it compares them, then how far it moves and where it was made.
  static constexpr std::size_t kCostParts = 22, kParts = kCostParts + 2;

  Ranked(const Placed& place, std::size_t made) {
    std::array<std::uint32_t, kCostParts> raw;
    std::memcpy(raw.data(), &place.cost, sizeof(Cost));
    for (std::size_t each = 0; each < kCostParts; ++each) key_[each] = Key(OrderedPart(raw[each], kFloats[each]));
    key_[kCostParts] = Key(Ordered(place.away));
    key_[kCostParts + 1] = Key(static_cast<std::uint32_t>(made));
  }

  /// The part, as `Ordered` made it.
  std::uint32_t Part(std::size_t which) const { return Key(key_[which]); }
  Cost GetCost() const {
    std::array<std::uint32_t, kCostParts> raw;
    for (std::size_t each = 0; each < kCostParts; ++each) {
      const std::uint32_t part = Part(each);
      raw[each] = kFloats[each] ? std::bit_cast<std::uint32_t>(OrderedFloat(part)) : part ^ kSign;
    }
    Cost cost;
    std::memcpy(&cost, raw.data(), sizeof(Cost));
    return cost;
  }
  float Away() const { return OrderedFloat(Part(kCostParts)); }
  std::uint32_t Made() const { return Part(kCostParts + 1); }

  /// Lighter.
  friend bool operator<(const Ranked& a, const Ranked& b) {
    return std::memcmp(a.key_.data(), b.key_.data(), sizeof(a.key_)) < 0;
  }
  /// Lighter, of two whose parts before `from` are the same.
  static bool Lighter(const Ranked& a, const Ranked& b, std::size_t from) {
    return std::memcmp(a.key_.data() + from, b.key_.data() + from, (kParts - from) * sizeof(std::uint32_t)) < 0;
  }
  /// The first part in which some of them differ: places of one box mostly weigh alike in their first parts.
  static std::size_t FirstApart(std::span<const Ranked> ranked) {
    std::array<std::uint32_t, kParts> apart{};
    for (const Ranked& each : ranked) {
      for (std::size_t part = 0; part < kParts; ++part) apart[part] |= each.key_[part] ^ ranked.front().key_[part];
    }
    return static_cast<std::size_t>(std::ranges::find_if(apart, [](std::uint32_t bits) { return bits != 0; }) -
                                    apart.begin());
  }

 private:
  static constexpr std::uint32_t kSign = 0x80000000u;
  /// Which parts of a cost are floats, the others whole numbers, in the order declared.
  static constexpr std::array<bool, kCostParts> kFloats{true,  true,  true,  false, false, false, false, false,
                                                        false, false, true,  true,  false, false, false, false,
                                                        false, false, false, false, true,  false};
  static_assert(sizeof(Cost) == kCostParts * sizeof(std::uint32_t) && std::is_trivially_copyable_v<Cost>);

  /// What `Ordered` makes of a float's bits or of a whole number's, without a branch.
  static std::uint32_t OrderedPart(std::uint32_t raw, bool isFloat) {
    if (!isFloat) return raw ^ kSign;
    const std::uint32_t bits = raw == kSign ? 0 : raw;
    return bits ^ (static_cast<std::uint32_t>(static_cast<std::int32_t>(bits) >> 31) | kSign);
  }
  /// Most significant byte first, and back.
  static std::uint32_t Key(std::uint32_t part) {
    return std::endian::native == std::endian::little ? __builtin_bswap32(part) : part;
  }

  std::array<std::uint32_t, kParts> key_;
};

/// So many of a box's places are sorted at first, of those nearest where it rests or of its ranking: a search that
/// finds what it looks for among them sorts no more.
constexpr std::size_t kSortedFirst = 256;

/// How near a place is, and where it was made among its places: of two as near, the one made first.
struct Nearness {
  float away;
  std::uint32_t made;
  auto operator<=>(const Nearness&) const = default;
};

/// Whether it covers nothing and stands on no text's line, nor against a side, nor beside the page it came over.
bool Clear(const Candidate& place) {
  return place.Clear() && place.carded == 0 && !place.beside && !place.between && !place.edge && !place.aside &&
         !place.outside && !place.within;
}

/// The nearest place that covers nothing, clear of the others, if there is one, of those made from `from` on.
std::optional<Nearness> NearestClear(Places& places, const std::vector<Rect>& taken, std::size_t from = 0) {
  // The nearest first, in turn: the first that covers nothing is where it goes.
  Kept<Nearness> nearest(places.Count() - from, Scratch::Memory());
  for (std::size_t each = from; each < places.Count(); ++each)
    nearest[each - from] = {places.Away(each), static_cast<std::uint32_t>(each)};
  const auto front = nearest.begin() + static_cast<std::ptrdiff_t>(std::min(kSortedFirst, nearest.size()));
  std::ranges::nth_element(nearest, front);
  std::sort(nearest.begin(), front);
  for (auto each = nearest.begin(); each != front; ++each) {
    if (NearAny(places.Box(each->made), taken)) continue;
    if (Clear(places.At(each->made))) return *each;
  }
  // The others, all weighed, in the order made: the nearest of them that covers nothing.
  std::optional<Nearness> nearestClear;
  for (auto each = front; each != nearest.end(); ++each) {
    if (!nearestClear || *each < *nearestClear) {
      if (!NearAny(places.Box(each->made), taken) && Clear(places.At(each->made))) nearestClear = *each;
    }
  }
  return nearestClear;
}

/// The place that covers least, of those clear of the others and made from `from` on; none where none is clear of them.
std::optional<Ranked> Least(Places& places, const std::vector<Rect>& taken, std::size_t from = 0) {
  std::optional<Ranked> best;
  for (std::size_t each = from; each < places.Count(); ++each) {
    if (NearAny(places.Box(each), taken)) continue;
    if (const Ranked weighed{places.At(each).Weighed(), each}; !best || weighed < *best) best = weighed;
  }
  return best;
}

/// Where it rests, over the others, where no place is clear of them.
Placed OverOthers() { return {{0, 0}, {.framing = kUncovered}}; }

/// The nearest place that covers nothing, else the one that covers least.
Placed Best(Places& places, const std::vector<Rect>& taken) {
  if (const std::optional<Nearness> clear = NearestClear(places, taken)) return places.At(clear->made).Weighed();
  const std::optional<Ranked> least = Least(places, taken);
  return least ? places.At(least->Made()).Weighed() : OverOthers();
}

/// Sorts the places by their weight in passes of a byte from the least significant: each pass keeps the order the
/// last left, and one in which all places have the same digit is skipped. So many places sort this way in a few
/// passes over them, where comparing them would take some fourteen.
void SortByDigits(std::span<Ranked> ranked) {
  constexpr std::size_t kDigit = 8, kDigits = 1u << kDigit, kPerPart = 32 / kDigit, kParts = Ranked::kParts;
  // A place's parts, the least significant first: every part of a cost, in the order it compares them, then how far
  // and where made, as numbers that order as they do.
  const auto parts = [](const Ranked& place) {
    std::array<std::uint32_t, kParts> numbers;
    for (std::size_t which = 0; which < kParts; ++which) numbers[which] = place.Part(kParts - 1 - which);
    return numbers;
  };
  // How many places have each digit in each pass.
  Kept<std::uint32_t> counts(kParts * kPerPart * kDigits, Scratch::Memory());
  for (const Ranked& place : ranked) {
    const std::array<std::uint32_t, kParts> numbers = parts(place);
    for (std::size_t which = 0; which < kParts; ++which) {
      for (std::size_t byte = 0; byte < kPerPart; ++byte)
        ++counts[(which * kPerPart + byte) * kDigits + ((numbers[which] >> (byte * kDigit)) & (kDigits - 1))];
    }
  }
  Kept<std::uint32_t> order(ranked.size(), Scratch::Memory()), next(ranked.size(), Scratch::Memory());
  for (std::size_t each = 0; each < order.size(); ++each) order[each] = static_cast<std::uint32_t>(each);
  for (std::size_t pass = 0; pass < kParts * kPerPart; ++pass) {
    const std::span<std::uint32_t> starts = std::span(counts).subspan(pass * kDigits, kDigits);
    if (std::ranges::find(starts, ranked.size()) != starts.end()) continue;
    std::uint32_t start = 0;
    for (std::uint32_t& count : starts) start += std::exchange(count, start);
    const std::size_t which = pass / kPerPart, shift = pass % kPerPart * kDigit;
    const auto sort = [&](auto part) {
      for (const std::uint32_t each : order) next[starts[(part(ranked[each]) >> shift) & (kDigits - 1)]++] = each;
    };
    // The part chosen once for the pass, so that the loop over the places only reads it.
    [&]<std::size_t... kWhich>(std::index_sequence<kWhich...>) {
      ((which == kWhich ? sort([&](const Ranked& place) { return place.Part(kParts - 1 - kWhich); }) : void()), ...);
    }(std::make_index_sequence<kParts>());
    std::swap(order, next);
  }
  // Each place to where it sorts, cycle by cycle, marking those put.
  for (std::size_t first = 0; first < order.size(); ++first) {
    if (order[first] == first) continue;
    const Ranked held = ranked[first];
    std::size_t at = first;
    while (order[at] != first) {
      const std::size_t from = order[at];
      ranked[at] = ranked[from];
      order[at] = static_cast<std::uint32_t>(at);
      at = from;
    }
    ranked[at] = held;
    order[at] = static_cast<std::uint32_t>(at);
  }
  if (!std::is_sorted(ranked.begin(), ranked.end())) std::sort(ranked.begin(), ranked.end());
}

/// Every place a box may take, weighed, least covered first and a near one before a far one where they tie: the first
/// clear of the others is where `Best` would put it. Sorted only as far as it is read, since a search seldom reads
/// more than its front.
class Ranking {
 public:
  explicit Ranking(Places& places) : places_(&places) {
    const Kept<Candidate>& all = places.All();
    ranked_.reserve(all.size());
    for (std::size_t each = 0; each < all.size(); ++each) ranked_.emplace_back(all[each].Weighed(), each);
  }
  /// The ranking of places that are those of `base`'s, in the order made, and more from `from` on. Where the base has
  /// sorted its front, the lightest of them all are among it and the places added: its front is theirs, merged.
  Ranking(Places& places, const Ranking& base, std::size_t from) : places_(&places) {
    const Kept<Candidate>& all = places.All();
    Kept<Ranked> added(Scratch::Memory());
    added.reserve(all.size() - from);
    for (std::size_t each = from; each < all.size(); ++each) added.emplace_back(all[each].Weighed(), each);
    ranked_.reserve(base.ranked_.size() + added.size());
    const std::size_t baseFront = std::min(kSortedFirst, base.ranked_.size());
    if (base.sorted_ < baseFront || baseFront == 0) {
      ranked_.assign(base.ranked_.begin(), base.ranked_.end());
      ranked_.insert(ranked_.end(), added.begin(), added.end());
      return;
    }
    std::sort(added.begin(), added.end());
    const std::size_t front = std::min(kSortedFirst, base.ranked_.size() + added.size());
    std::size_t fromBase = 0, fromAdded = 0;
    while (ranked_.size() < front) {
      const bool takeBase =
          fromAdded == added.size() || (fromBase < baseFront && base.ranked_[fromBase] < added[fromAdded]);
      ranked_.push_back(takeBase ? base.ranked_[fromBase++] : added[fromAdded++]);
    }
    ranked_.insert(ranked_.end(), base.ranked_.begin() + static_cast<std::ptrdiff_t>(fromBase), base.ranked_.end());
    ranked_.insert(ranked_.end(), added.begin() + static_cast<std::ptrdiff_t>(fromAdded), added.end());
    sorted_ = front;
  }

  std::size_t Count() const { return ranked_.size(); }
  /// The places after its sorted front, in no order that may be relied on, once the search has read the front; empty
  /// before, and once it has sorted them.
  std::span<const Ranked> Unsorted(std::size_t read) const {
    if (read == 0 || read != sorted_) return {};
    return std::span(ranked_).subspan(sorted_);
  }
  Vec2 By(const Ranked& place) const { return places_->By(place.Made()); }
  /// How many places it sorted beyond its front.
  std::size_t SortedBeyond() const { return sorted_ > kSortedFirst ? sorted_ - kSortedFirst : 0; }
  Placed operator[](std::size_t at) {
    if (at >= sorted_) SortTo(at);
    const Ranked& ranked = ranked_[at];
    return {places_->By(ranked.Made()), ranked.GetCost(), ranked.Away()};
  }
  /// The lightest place clear of the others, as `Least` finds it.
  Placed LeastClearOf(const std::vector<Rect>& taken) {
    for (std::size_t at = 0; at < ranked_.size(); ++at) {
      if (at >= sorted_) SortTo(at);
      if (!NearAny(places_->Box(ranked_[at].Made()), taken)) return places_->At(ranked_[at].Made()).Weighed();
    }
    return OverOthers();
  }

 private:
  /// Sorts its front, the lightest places; once the search reads past it, the rest, digit by digit. The sorted front
  /// never moves.
  void SortTo(std::size_t at) {
    const auto from = ranked_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    if (sorted_ > 0) {
      SortByDigits(std::span(from, ranked_.end()));
      sorted_ = ranked_.size();
      return;
    }
    const auto until =
        ranked_.begin() + static_cast<std::ptrdiff_t>(std::min(ranked_.size(), std::max(at + 1, kSortedFirst)));
    // The parts in which all of them weigh alike need no comparing.
    const std::size_t apart = ranked_.empty() ? 0 : Ranked::FirstApart(ranked_);
    const auto lighter = [apart](const Ranked& a, const Ranked& b) { return Ranked::Lighter(a, b, apart); };
    std::nth_element(from, until, ranked_.end(), lighter);
    std::sort(from, until, lighter);
    sorted_ = static_cast<std::size_t>(until - ranked_.begin());
  }

  Places* places_;
  Kept<Ranked> ranked_{Scratch::Memory()};
  std::size_t sorted_ = 0;
};

/// The places of several boxes, with what they cover between them and how far they move.
struct Choice {
  std::vector<Vec2> moves;
  Cost cost;
  float away = 0;
  auto Weight() const { return std::tie(cost, away); }
};

/// The rankings of the boxes placed together, in their order.
using Rankings = std::vector<Ranking*>;

/// Each of the boxes in turn at its best place clear of those placed before it.
Choice InTurn(const Rankings& ranked, const std::vector<Rect>& rests, const std::vector<std::size_t>& order) {
  Choice choice{.moves = std::vector<Vec2>(rests.size())};
  std::vector<Rect> taken;
  for (const std::size_t each : order) {
    Placed placed{{0, 0}, {.framing = kUncovered}};
    Ranking& ranking = *ranked[each];
    for (std::size_t at = 0; at < ranking.Count(); ++at) {
      if (NearAny(Moved(rests[each], ranking[at].by), taken)) continue;
      placed = ranking[at];
      break;
    }
    choice.moves[each] = placed.by;
    choice.cost += placed.cost;
    choice.away += placed.away;
    taken.push_back(Moved(rests[each], placed.by));
  }
  return choice;
}

/// Every choice of places that keep clear of each other, each box's best first: a box need not take its own best
/// place where a slightly worse one spares another's. A choice no lighter than the best found so far is left as soon
/// as it is; the search stops after so many places tried, keeping the best found.
class Together {
 public:
  Together(const Rankings& ranked, const std::vector<Rect>& rests, Choice best, Search search)
      : ranked_(ranked), rests_(rests), best_(std::move(best)), moves_(rests.size()), search_(search) {}

  Choice Walk(Work& work) && {
    From(0, {}, 0);
    work.tried = tries_;
    work.counted = counted_;
    return std::move(best_);
  }

 private:
  void From(std::size_t box, const Cost& cost, float away) {
    const bool counts = box + 2 == rests_.size() && search_ == Search::Quick;
    Ranking& ranking = *ranked_[box];
    for (std::size_t at = 0; at < ranking.Count(); ++at) {
      if (tries_ >= kTriedTogether) return;
      if (counts && Counted(box, cost, away, ranking.Unsorted(at))) return;
      ++tries_;
      const Placed place = ranking[at];
      Cost with = cost;
      with += place.cost;
      const float further = away + place.away;
      // The places further down the ranking weigh no less: none of them can do better.
      if (std::tie(with, further) >= best_.Weight()) return;
      const Rect spot = Moved(rests_[box], place.by);
      if (NearAny(spot, taken_)) continue;
      moves_[box] = place.by;
      if (box + 1 == rests_.size()) {
        best_ = {moves_, with, further};
        return;
      }
      taken_.push_back(spot);
      From(box + 1, with, further);
      taken_.pop_back();
    }
  }

  /// The rest of the walk through the last box but one, beyond its ranking's sorted front, counted rather than
  /// walked where none of those places can change the choice. The walk ends at the lightest that weighs as much as the
  /// best found with the others before it (or after the last); none lighter, kept clear of the others, may weigh less
  /// with the last box's lightest place, which the walk tries first and leaves at once. Then each costs a try, and one
  /// more for the last box's where it keeps clear, in whatever order they come, so they need no sorting. False,
  /// counting nothing, where one may change the choice.
  bool Counted(std::size_t box, const Cost& cost, float away, std::span<const Ranked> rest) {
    Ranking& last = *ranked_[box + 1];
    if (rest.empty() || last.Count() == 0) return false;
    const auto best = best_.Weight();
    const auto heavy = [&](const Ranked& place) {
      Cost with = cost;
      with += place.GetCost();
      const float further = away + place.Away();
      return std::tie(with, further) >= best;
    };
    const Ranked* end = nullptr;
    for (const Ranked& place : rest) {
      if ((!end || place < *end) && heavy(place)) end = &place;
    }
    const Placed lightest = last[0];
    std::size_t tries = end ? 1 : 0;
    for (const Ranked& place : rest) {
      if (end && !(place < *end)) continue;
      ++tries;
      if (NearAny(Moved(rests_[box], ranked_[box]->By(place)), taken_)) continue;
      Cost all = cost;
      all += place.GetCost();
      all += lightest.cost;
      const float furthest = away + place.Away() + lightest.away;
      if (std::tie(all, furthest) < best) return false;
      ++tries;
    }
    tries_ = std::min(kTriedTogether, tries_ + tries);
    counted_ += rest.size();
    return true;
  }

  const Rankings& ranked_;
  const std::vector<Rect>& rests_;
  Choice best_;
  std::vector<Vec2> moves_;
  std::vector<Rect> taken_;
  std::size_t tries_ = 0;
  Search search_;
  std::size_t counted_ = 0;
};

}  // namespace

bool ClearForValues(const Rect& box, const Screen& screen) {
  Candidate place;
  WeighAt(place, box, screen, Notice::Values);
  return place.Clear();
}

void AddComingUp(const Screen& screen, std::vector<Rect>& comingUp) {
  // Beneath a page or a dialog nothing comes up in sight.
  if (addComingUp && !screen.paged) addComingUp(comingUp);
}

Vec2 Place(const Rect& rest, const Screen& screen, const std::vector<Rect>& taken) {
  const Scratch scratch;
  Places places(rest, screen);
  return Best(places, taken).by;
}

namespace {

/// The places of the boxes over one screen, and over it with the row across its foot that the board's lines may take
/// (`kFootRow`), each found and weighed once while a placement lasts, which tries the same box there more than once:
/// the lines apart and together, with the row and without, and each waiting for its turn. Over the screen with the row,
/// a box's places are those over the screen and then the row's, so only the row's are weighed anew.
class Weighing {
 public:
  explicit Weighing(const Screen& screen) : screen_(screen) {}
  Weighing(const Weighing&) = delete;
  Weighing& operator=(const Weighing&) = delete;

  const Screen& Of(bool footed) {
    if (!footed) return screen_;
    if (!footed_) {
      footed_.emplace(screen_);
      footed_->rooms.push_back({.area = FootRow(), .linesOnly = true});
    }
    return *footed_;
  }
  /// How many times its boxes' places, and the places alone, were weighed.
  std::size_t Weighs() const {
    std::size_t weighs = alone_;
    for (const Box& box : boxes_) weighs += box.places.Weighs();
    return weighs;
  }
  /// One more place was weighed alone.
  void WeighedAlone() { ++alone_; }
  /// The box's places, resting there, over the screen or with its foot's row.
  Places& PlacesOf(const Rect& rest, Notice notice, bool footed) { return Find(rest, notice, footed).places; }
  /// Their ranking, made once they are first asked for.
  Ranking& RankingOf(const Rect& rest, Notice notice, bool footed) {
    Box& box = Find(rest, notice, footed);
    if (!box.ranking) {
      if (box.plain && box.plain->ranking) {
        box.ranking.emplace(box.places, *box.plain->ranking, box.from);
      } else {
        box.ranking.emplace(box.places);
      }
    }
    return *box.ranking;
  }
  /// Where the box goes clear of the others, as `NearestClear` finds it.
  std::optional<Nearness> ClearOf(const Rect& rest, Notice notice, bool footed, const std::vector<Rect>& taken) {
    return Lightest<Nearness>(Find(rest, notice, footed), &Box::clear, taken,
                              [](Places& places, const std::vector<Rect>& taken, std::size_t from) {
                                return NearestClear(places, taken, from);
                              });
  }
  /// Where the box covers least, clear of the others, as `Least` finds it.
  std::optional<Ranked> LeastOf(const Rect& rest, Notice notice, bool footed, const std::vector<Rect>& taken) {
    return Lightest<Ranked>(
        Find(rest, notice, footed), &Box::least, taken,
        [](Places& places, const std::vector<Rect>& taken, std::size_t from) { return Least(places, taken, from); });
  }

 private:
  /// What was found for the box clear of the others there.
  template <class Place>
  struct Found {
    std::vector<Rect> taken;
    std::optional<Place> place;
  };
  struct Box {
    Box(const Rect& rest, Notice notice, bool footed, Places places, Box* plain = nullptr, std::size_t from = 0)
        : rest(rest), notice(notice), footed(footed), places(std::move(places)), plain(plain), from(from) {}
    Rect rest;
    Notice notice;
    bool footed;
    Places places;
    /// With the foot's row, the box without it, whose places are the first of these, and where the row's begin.
    Box* plain;
    std::size_t from;
    std::optional<Ranking> ranking;
    std::optional<Found<Nearness>> clear;
    std::optional<Found<Ranked>> least;
  };
  /// Declared first, so that what the boxes hold goes before it.
  const Scratch scratch_;
  const Screen& screen_;
  std::optional<Screen> footed_;
  std::deque<Box> boxes_;
  std::size_t alone_ = 0;

  /// What `search` finds among the box's places clear of the others, kept in `found` for the box without the foot's
  /// row: with the row, the lighter of what was found without it, for the same others, and of what the row's give.
  template <class Place, class Search>
  std::optional<Place> Lightest(Box& box, std::optional<Found<Place>> Box::* found, const std::vector<Rect>& taken,
                                Search search) {
    if (box.plain && box.plain->*found && (box.plain->*found)->taken == taken) {
      const std::optional<Place> plain = (box.plain->*found)->place;
      const std::optional<Place> row = search(box.places, taken, box.from);
      return plain && (!row || *plain < *row) ? plain : row;
    }
    const std::optional<Place> place = search(box.places, taken, 0);
    if (!box.plain) box.*found = Found<Place>{taken, place};
    return place;
  }

  Rect FootRow() const { return {screen_.area.min, {screen_.area.max.x, screen_.area.min.y + kFootRow}}; }

  Box& Find(const Rect& rest, Notice notice, bool footed) {
    // A box of values takes no place in the row, which is the lines' alone: its places are those without it.
    if (notice == Notice::Values) footed = false;
    for (Box& box : boxes_) {
      if (box.rest == rest && box.notice == notice && box.footed == footed) return box;
    }
    if (!footed) return boxes_.emplace_back(rest, notice, false, Places(rest, screen_, notice));
    Box& plain = Find(rest, notice, false);
    const Screen& with = Of(true);
    Box& box = boxes_.emplace_back(rest, notice, true, Places(plain.places, with, with.rooms.back()), &plain,
                                   plain.places.Count());
    // What was found without the row stands for the places it shares with it, weighed alike.
    if (box.places.Reweighed()) box.plain = nullptr;
    return box;
  }
};

/// The first `values` of the boxes are boxes of values, the `tips` after them one-line tips, the last `lines` the
/// board's lines; placed over the screen of `weighing`, or with its foot's row.
Choice Choose(const std::vector<Rect>& rests, Weighing& weighing, bool footed, Work* work, Search search,
              std::size_t values, std::size_t tips = 0, std::size_t lines = 0) {
  if (work) *work = {};
  const auto notice = [&](std::size_t each) {
    return each < values                  ? Notice::Values
           : each < values + tips         ? Notice::Tip
           : each + lines >= rests.size() ? Notice::Line
                                          : Notice::Plain;
  };
  // Each in turn, clear of those placed before it: where that covers nothing, that is all.
  Choice given;
  std::vector<Rect> taken;
  // Where no place of a box covers nothing, the boxes are ranked to be placed together: its least is its ranking's.
  const bool ranks = rests.size() >= 2 && rests.size() <= kTurnedTogether;
  for (std::size_t each = 0; each < rests.size(); ++each) {
    Places& places = weighing.PlacesOf(rests[each], notice(each), footed);
    Placed placed = OverOthers();
    if (const std::optional<Nearness> clear = weighing.ClearOf(rests[each], notice(each), footed, taken)) {
      placed = places.At(clear->made).Weighed();
    } else if (ranks) {
      placed = weighing.RankingOf(rests[each], notice(each), footed).LeastClearOf(taken);
    } else if (const std::optional<Ranked> least = weighing.LeastOf(rests[each], notice(each), footed, taken)) {
      placed = places.At(least->Made()).Weighed();
    }
    given.moves.push_back(placed.by);
    given.cost += placed.cost;
    given.away += placed.away;
    taken.push_back(Moved(rests[each], placed.by));
  }
  if (given.cost == Cost{} || rests.size() < 2 || rests.size() > kTurnedTogether) return given;
  // Else the other turns, the given one where they tie; then every choice of places together.
  Rankings ranked;
  ranked.reserve(rests.size());
  for (std::size_t each = 0; each < rests.size(); ++each)
    ranked.push_back(&weighing.RankingOf(rests[each], notice(each), footed));
  std::vector<std::size_t> order(rests.size());
  for (std::size_t each = 0; each < order.size(); ++each) order[each] = each;
  Choice best = InTurn(ranked, rests, order);
  while (std::ranges::next_permutation(order).found) {
    if (Choice turned = InTurn(ranked, rests, order); turned.cost < best.cost) best = std::move(turned);
  }
  Work done;
  Choice together = Together(ranked, rests, best, search).Walk(done);
  for (const Ranking* each : ranked) done.sorted += each->SortedBeyond();
  if (work) *work = done;
  return together.cost < best.cost ? std::move(together) : std::move(best);
}

}  // namespace

std::vector<Vec2> PlaceTogether(const std::vector<Rect>& rests, const Screen& screen, Work* work, Search search,
                                std::size_t values) {
  Weighing weighing(screen);
  return Choose(rests, weighing, false, work, search, values).moves;
}

namespace {

Choice WithLines(const std::vector<Rect>& rests, const std::vector<Rect>& lines, Weighing& weighing, bool footed,
                 std::size_t values, std::size_t tips) {
  std::vector<Rect> boxes = rests;
  if (lines.empty()) return Choose(boxes, weighing, footed, nullptr, Search::Quick, values, tips);
  Rect board = lines.front();
  for (const Rect& line : lines) board = {glm::min(board.min, line.min), glm::max(board.max, line.max)};
  boxes.push_back(board);
  Choice choice = Choose(boxes, weighing, footed, nullptr, Search::Quick, values, tips, 1);
  choice.moves.insert(choice.moves.end(), lines.size() - 1, choice.moves.back());
  if (lines.size() < 2 || choice.cost == Cost{}) return choice;
  boxes.pop_back();
  boxes.insert(boxes.end(), lines.begin(), lines.end());
  Choice apart = Choose(boxes, weighing, footed, nullptr, Search::Quick, values, tips, lines.size());
  // The lower line moves up when the upper ends: apart, each still stands below the one before it, and the lines read
  // as one column, each right beneath the one before, no further from it than the two are tall.
  const auto line = [&](std::size_t each) { return Moved(lines[each], apart.moves[rests.size() + each]); };
  for (std::size_t each = 1; each < lines.size(); ++each) {
    const Rect lower = line(each), upper = line(each - 1);
    const bool across = apart.moves[rests.size() + each].x != apart.moves[rests.size() + each - 1].x;
    const float gap = upper.min.y - lower.max.y;
    if (across || gap < 0 || gap > upper.Height() + lower.Height()) return choice;
  }
  return apart.cost < choice.cost ? std::move(apart) : std::move(choice);
}

Choice Lined(const std::vector<Rect>& rests, const std::vector<Rect>& lines, Weighing& weighing, std::size_t values,
             std::size_t tips) {
  Choice placed = WithLines(rests, lines, weighing, false, values, tips);
  // A tall screen tries no places across it but in rooms: where a box of values takes the only band clear above a
  // page's cards, the lines fell onto the rims between them, though the page's foot had room beside its buttons.
  const Rect& area = weighing.Of(false).area;
  if (!lines.empty() && placed.cost != Cost{} && area.Height() > area.Width()) {
    if (Choice there = WithLines(rests, lines, weighing, true, values, tips); there.cost < placed.cost)
      placed = std::move(there);
  }
  return placed;
}

/// What a board's line covers where it rests, as its places weigh it there, the first of them: none where they begin
/// elsewhere, as for a line past the screen's edge, or where none is tried.
std::optional<Candidate> AtRest(const Rect& rest, Weighing& weighing) {
  const Screen& screen = weighing.Of(false);
  const Rect& area = screen.area;
  // The places up and down come first, no move first of them, and weigh in one column where there are two or more:
  // there it is weighed so alone. Where they don't begin so, its places are made and read, as `Places` reads them.
  const float room = area.Height() - rest.Height();
  const auto tried = [&](int step) {
    const float lift = (step % 2 == 0 ? 1.f : -1.f) * static_cast<float>((step + 1) / 2) * kStep;
    const float below = rest.min.y + lift - area.min.y;
    return !(below < 0 || below > room);
  };
  bool more = false;
  for (int step = 1; step * kStep <= 2 * area.Height() && !more; ++step) more = tried(step);
  if (Within(rest, area) != 0 || !tried(0) || !more) {
    Places& at = weighing.PlacesOf(rest, Notice::Line, false);
    if (at.Count() == 0 || at.By(0) != Vec2{0}) return std::nullopt;
    return at.At(0);
  }
  const Scratch scratch;
  const Column column(screen, rest.min.x, rest.max.x, Notice::Line);
  Candidate place{Vec2{0, 0}, 0};
  column.Weigh(std::span(&place, 1), rest.min.y, rest.max.y);
  weighing.WeighedAlone();
  return place;
}

/// Whether a line standing there covers what a player reads: a text, a button, a list's row, a picture or a title's
/// band.
bool OverRead(const Rect& box, Weighing& weighing) {
  const std::optional<Candidate> place = AtRest(box, weighing);
  return place && (place->fixed > 0 || place->figures > 0 || place->read > 0);
}

/// The lines where they rest, where that covers nothing, with the boxes placed clear of them, if all stand clear so.
std::optional<Choice> Staying(const std::vector<Rect>& rests, const std::vector<Rect>& lines, Weighing& weighing,
                              std::size_t values, std::size_t tips, std::size_t& weighs) {
  Screen around = weighing.Of(false);
  for (const Rect& line : lines) {
    const std::optional<Candidate> place = AtRest(line, weighing);
    if (!place || !place->Clear() || place->carded > 0) return std::nullopt;
    around.writing.push_back({.ink = line});
  }
  Weighing aroundLines(around);
  Choice placed = Choose(rests, aroundLines, false, nullptr, Search::Quick, values, tips);
  weighs += aroundLines.Weighs();
  if (placed.cost != Cost{}) return std::nullopt;
  placed.moves.insert(placed.moves.end(), lines.size(), Vec2{0});
  return placed;
}

}  // namespace

std::vector<Vec2> PlaceWithLines(const std::vector<Rect>& rests, const std::vector<Rect>& lines, const Screen& screen,
                                 std::size_t values, std::size_t tips, std::size_t* standing, bool stay,
                                 std::size_t* weighs) {
  if (standing) *standing = lines.size();
  Weighing weighing(screen);
  std::size_t beside = 0;
  // Counted as it returns, whichever way it does.
  struct Counting {
    const Weighing& weighing;
    const std::size_t& beside;
    std::size_t* weighs;
    ~Counting() {
      if (weighs) *weighs = weighing.Weighs() + beside;
    }
  } counting{weighing, beside, weighs};
  if (stay) {
    if (std::optional<Choice> staying = Staying(rests, lines, weighing, values, tips, beside)) return staying->moves;
  }
  Choice placed = Lined(rests, lines, weighing, values, tips);
  const auto over = [&](const Choice& choice, std::size_t count) {
    for (std::size_t line = 0; line < count; ++line) {
      if (OverRead(Moved(lines[line], choice.moves[rests.size() + line]), weighing)) return true;
    }
    return false;
  };
  if (!standing || lines.size() < 2 || !over(placed, lines.size())) return placed.moves;
  // The lower lines wait for their turn where the lines would cover what a player reads and the upper alone needn't:
  // where a page's gains box holds the band at its foot, the second line fell on the chests below the first.
  Choice alone = Lined(rests, {lines.front()}, weighing, values, tips);
  if (over(alone, 1)) return placed.moves;
  *standing = 1;
  alone.moves.insert(alone.moves.end(), lines.size() - 1, alone.moves.back());
  return alone.moves;
}
Rect OnScreen(const SceneObject& object) {
  const SceneObject* root = Root();
  const auto rect = object.GetComponent<gui::RectTransform>();
  if (!root || !rect) return {};
  return ToCanvas(*root, *rect, rect->LocalRect());
}

namespace {

/// Where each box that notices move rests, by its rectangle, for `MovedOf`: the latest for each, while one of the
/// `Movable`s that keep it does.
struct Resting {
  Handle<gui::RectTransform> rect;
  std::weak_ptr<const Vec2> rest;
};
std::vector<Resting>& Rests() {
  static std::vector<Resting> rests;
  return rests;
}

/// How far the rectangle stands from where it rests, in the canvas's units, which may draw its own larger or smaller.
Vec2 MovedFrom(const gui::RectTransform& rect, Vec2 rest) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return {0, 0};
  const Rect now = OnScreen(rect.Object());
  const Vec2 scale{now.Width() / rect.Width(), now.Height() / rect.Height()};
  return (rect.AnchoredPosition() - rest) * scale;
}

}  // namespace

std::optional<Vec2> MovedOf(const SceneObject& object) {
  for (const Resting& each : Rests()) {
    if (!each.rect || &each.rect->Object() != &object) continue;
    if (const std::shared_ptr<const Vec2> rest = each.rest.lock()) return MovedFrom(*each.rect, *rest);
  }
  return std::nullopt;
}

Movable::Movable(Handle<gui::RectTransform> rect, Handle<gui::RectTransform> drawn)
    : rect_(std::move(rect)), drawn_(drawn ? std::move(drawn) : rect_) {
  if (!rect_) return;
  rest_ = std::make_shared<Vec2>(rect_->AnchoredPosition());
  std::erase_if(Rests(), [&](const Resting& each) {
    return !each.rect || each.rest.expired() || each.rect.Get() == rect_.Get();
  });
  Rests().push_back({rect_, rest_});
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

Vec2 Movable::Moved() const { return rect_ && rest_ ? MovedFrom(*rect_, *rest_) : Vec2{0, 0}; }

Rect Movable::Rest() const {
  if (!rect_ || !drawn_) return {};
  const Rect now = OnScreen(drawn_->Object());
  const Vec2 moved = Moved();
  return {now.min - moved, now.max - moved};
}

void Movable::Move(Vec2 by) {
  if (!rect_ || !rest_) return;
  const Rect now = OnScreen(rect_->Object());
  const Vec2 scale{now.Width() > 0 ? rect_->Width() / now.Width() : 1,
                   now.Height() > 0 ? rect_->Height() / now.Height() : 1};
  const Vec2 position = *rest_ + by * scale;
  if (position != rect_->AnchoredPosition()) rect_->SetAnchoredPosition(position);
}

}  // namespace tavu::NoticePlaces
