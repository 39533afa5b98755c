#include "engine/gui/layout.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/scene/clone_map.h"

// Here both axes run in reading order: x to the right and y downwards.
namespace tavu::gui {
namespace {

constexpr Vec2 kReferenceScreen{720, 1280};
constexpr float kMiddle = 0.5f;

/// A position or a length: a part of the parent's size plus so many units.
struct Linear {
  float part = 0;
  float units = 0;

  Linear operator+(Linear other) const { return {part + other.part, units + other.units}; }
  Linear operator-(Linear other) const { return {part - other.part, units - other.units}; }
  Linear operator*(float factor) const { return {part * factor, units * factor}; }
};

Linear Units(float units) { return {0, units}; }

/// A parent's length along an axis, on the reference screen and on the screen shown.
struct ParentLength {
  float nominal = 0;
  float shown = 0;
};

struct Span {
  Linear from{0, 0};
  Linear to{1, 0};

  Linear Length() const { return to - from; }
};

float Before(const Edges& edges, int axis) { return axis == 0 ? edges.left : edges.top; }
float After(const Edges& edges, int axis) { return axis == 0 ? edges.right : edges.bottom; }
float Both(const Edges& edges, int axis) { return Before(edges, axis) + After(edges, axis); }

Span Inset(Span span, const Edges& edges, int axis) {
  return {span.from + Units(Before(edges, axis)), span.to - Units(After(edges, axis))};
}

/// Anchors and pivots are authored with y up.
float InReadingOrder(Vec2 fraction, int axis) { return axis == 0 ? fraction.x : 1 - fraction.y; }

bool IsMainAxis(const LayoutBox& box, int axis) { return box.flow == (axis == 0 ? Flow::Row : Flow::Column); }

bool IsLine(const LayoutBox& box) { return box.flow == Flow::Row || box.flow == Flow::Column; }

bool IsAuto(const LayoutBox& box, int axis) { return box.extent[axis].kind == Extent::Kind::Auto; }

/// Whether a hidden child gives up its room along an axis: in a row or a column, and in a stack whose size there
/// follows what it shows (`auto`), as tab pages sharing one box do. Other stacks and grids keep their places.
bool HiddenGivesUpRoom(const LayoutBox& box, int axis) {
  return IsLine(box) || (box.flow == Flow::Stack && IsAuto(box, axis));
}

/// Anchored children are out of the flow; so are hidden ones where they give up their room. A child without a
/// rectangle has gone.
bool Flows(const LayoutBox& box, const LayoutBox& child, int axis) {
  return child.rect && !child.anchor && (!HiddenGivesUpRoom(box, axis) || child.rect->Object().ActiveSelf());
}

std::vector<LayoutBox*> InFlow(const LayoutBox& box, int axis) {
  std::vector<LayoutBox*> children = box.children;
  std::erase_if(children, [&](const LayoutBox* child) { return !Flows(box, *child, axis); });
  return children;
}

/// A grid's number of columns or of rows.
int Tracks(const LayoutBox& grid, int cells, int axis) {
  return axis == 0 ? grid.columns : (cells + grid.columns - 1) / grid.columns;
}

float GrowOf(const LayoutBox& box, int axis) {
  if (box.grow > 0) return box.grow;
  if (box.grow_extra > 0) return 0;
  const Extent& extent = box.extent[axis];
  const bool is_share = extent.kind == Extent::Kind::Fraction && extent.value < 1;
  return box.flexible[axis] && !is_share ? 1 : 0;
}

void MeasureText(LayoutBox& box, int axis) {
  const Text& text = *box.text;
  const bool unknown = text.GetText().empty();
  if (axis == 0) {
    box.flexible[0] = unknown || text.Wraps();
    // Sized to its content, a wrapping text is as wide as its longest line up to its greatest width, where it wraps.
    box.natural.x = text.Wraps() && !IsAuto(box, 0) ? 0 : text.PreferredWidth();
  } else if (IsAuto(box, 1)) {
    // As tall as its lines at the width it was given, and no taller than its `lines` where it has them.
    const float height = text.HeightAt(box.nominal.x);
    box.natural.y = box.lines > 0 ? std::min(height, text.HeightOfLines(box.lines)) : height;
  } else {
    box.flexible[1] = unknown && text.Wraps() && box.lines == 0;
    box.natural.y = box.lines > 0 ? text.HeightOfLines(box.lines) : text.HeightAt(box.nominal.x);
  }
}

void MeasurePicture(LayoutBox& box, int axis) {
  const Extent& other = box.extent[1 - axis];
  const float scale = other.kind == Extent::Kind::Units ? other.value / (*box.picture_size)[1 - axis] : 1;
  box.natural[axis] = (*box.picture_size)[axis] * scale;
  box.flexible[axis] = false;
}

void MeasureChildren(LayoutBox& box, int axis) {
  const std::vector<LayoutBox*> children = InFlow(box, axis);
  const int count = static_cast<int>(children.size());
  float sum = 0, largest = 0;
  int flexible = 0;
  for (const LayoutBox* child : children) {
    const float outer = child->natural[axis] + Both(child->margin, axis);
    sum += outer;
    largest = std::max(largest, outer);
    flexible += IsMainAxis(box, axis) ? GrowOf(*child, axis) > 0 || child->flexible[axis] : child->flexible[axis];
  }
  float content = largest;
  if (IsMainAxis(box, axis)) {
    content = sum + box.gap[axis] * std::max(count - 1, 0);
  } else if (box.flow == Flow::Grid && count > 0) {
    content = (largest + box.gap[axis]) * Tracks(box, count, axis) - box.gap[axis];
  }
  box.natural[axis] = content + Both(box.padding, axis);
  // Side by side, one child with a height of its own gives the height; the others stretch to it. A row or column whose
  // children are all hidden has nothing to show, and takes no more room than its padding.
  const bool all_hidden = count == 0 && std::ranges::any_of(box.children, [](const LayoutBox* child) {
                            return child->rect && !child->anchor;
                          });
  box.flexible[axis] = !all_hidden && (flexible == count || (flexible > 0 && (axis == 0 || box.flow == Flow::Column)));
}

void Measure(LayoutBox& box, int axis) {
  for (LayoutBox* child : box.children) Measure(*child, axis);
  if (box.measured) {
    // As it was when built.
  } else if (box.text) {
    MeasureText(box, axis);
  } else if (box.picture_size) {
    MeasurePicture(box, axis);
  } else {
    MeasureChildren(box, axis);
    if (box.content_length[axis]) box.natural[axis] = *box.content_length[axis] + Both(box.padding, axis);
  }
  const Extent& extent = box.extent[axis];
  if (extent.kind == Extent::Kind::Units) box.natural[axis] = extent.value;
  if (extent.kind != Extent::Kind::Unset) box.flexible[axis] = extent.kind == Extent::Kind::Fraction;
  if (axis == 0 && box.max_width > 0) box.natural.x = std::min(box.natural.x, box.max_width);
  if (axis == 1 && (box.max_height > 0 || box.min_height > 0)) {
    if (box.max_height > 0) box.natural.y = std::min(box.natural.y, box.max_height);
    box.natural.y = std::max(box.natural.y, box.min_height);
    box.flexible[1] = false;
  }
}

void ArrangeChildren(LayoutBox& box, int axis);

ParentLength LengthOf(const LayoutBox& box, int axis) { return {box.nominal[axis], box.shown[axis]}; }

/// Gives the box exactly this span of its parent, and goes on to its children.
void Occupy(LayoutBox& box, int axis, Span span, ParentLength parent) {
  Placement& placement = box.placement;
  const Span upright = axis == 0 ? span : Span{Linear{1, 0} - span.to, Linear{1, 0} - span.from};
  placement.anchor_min[axis] = upright.from.part;
  placement.anchor_max[axis] = upright.to.part;
  placement.offset_min[axis] = upright.from.units + box.offset[axis];
  placement.offset_max[axis] = upright.to.units + box.offset[axis];
  box.nominal[axis] = span.Length().part * parent.nominal + span.Length().units;
  box.shown[axis] = span.Length().part * parent.shown + span.Length().units;
  if (axis == 0 && box.max_width > 0) {
    box.nominal.x = std::min(box.nominal.x, box.max_width);
    box.shown.x = std::min(box.shown.x, box.max_width);
  }
  ArrangeChildren(box, axis);
}

/// Its length within some room. `stretch` also stretches a box whose content would do with less.
Linear LengthIn(const LayoutBox& box, int axis, Linear room, bool stretch) {
  const Extent& extent = box.extent[axis];
  if (extent.kind == Extent::Kind::Fraction) return room * extent.value;
  const bool yields = stretch && extent.kind == Extent::Kind::Unset && !box.picture_size;
  return box.flexible[axis] || yields ? room : Units(box.natural[axis]);
}

/// Puts the fraction `own` of the box at the fraction `at` of the room.
void PlaceAt(LayoutBox& box, int axis, Span room, float at, float own, bool stretch, ParentLength parent) {
  room = Inset(room, box.margin, axis);
  const Linear length = LengthIn(box, axis, room.Length(), stretch);
  if (length.part != 0) own = at;
  const Linear from = room.from + room.Length() * at - length * own;
  Occupy(box, axis, {from, from + length}, parent);
}

void PlaceAligned(LayoutBox& box, int axis, Span room, Align align, ParentLength parent) {
  align = box.align_self.value_or(align);
  const float at = align == Align::Start ? 0 : align == Align::End ? 1 : kMiddle;
  PlaceAt(box, axis, room, at, at, align == Align::Stretch, parent);
}

void PlaceAnchored(LayoutBox& box, int axis, ParentLength parent) {
  PlaceAt(box, axis, {}, InReadingOrder(*box.anchor, axis), InReadingOrder(box.pivot.value_or(*box.anchor), axis),
          false, parent);
}

/// Whether it grows only because it has no size of its own, while code says how long its content is: a list that
/// follows its rows.
bool FollowsGivenLength(const LayoutBox& box, int axis) {
  return box.content_length[axis] && box.grow == 0 && box.grow_extra == 0 && GrowOf(box, axis) > 0;
}

bool GrowsUpToAGreatestHeight(const LayoutBox& box) {
  return box.max_height > 0 && (box.grow > 0 || box.grow_extra > 0);
}

/// What to add to the length of each child of a column, given its `lengths`, so that one that would grow past its
/// greatest height on the screen shown keeps to it there. What it leaves goes to the column's other shares of the
/// extra, or else to what else grows, by their shares; with neither, it stays at the column's end.
std::vector<float> KeepToGreatestHeights(const LayoutBox& box, const std::vector<LayoutBox*>& children,
                                         const std::vector<Linear>& lengths) {
  std::vector<float> added(children.size());
  float left = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!GrowsUpToAGreatestHeight(*children[i])) continue;
    const float over = lengths[i].part * box.shown[1] + lengths[i].units - children[i]->max_height;
    if (over <= 0) continue;
    added[i] = -over;
    left += over;
  }
  if (left <= 0) return added;
  for (const bool extra : {true, false}) {
    const auto share = [&](const LayoutBox& child) {
      if (child.max_height > 0) return 0.0f;
      return extra ? child.grow_extra : GrowOf(child, 1);
    };
    float total = 0;
    for (const LayoutBox* child : children) total += share(*child);
    if (total <= 0) continue;
    for (std::size_t i = 0; i < children.size(); ++i) added[i] += left * share(*children[i]) / total;
    break;
  }
  return added;
}

void ArrangeInLine(const LayoutBox& box, const std::vector<LayoutBox*>& children, int axis, Span room) {
  const auto count = static_cast<float>(children.size());
  // Where only lists that follow their rows would grow, each keeps its rows' length and takes a share of what the
  // line has over or lacks in proportion to it, so that a short list isn't stretched, nor a long one cut, to an even
  // share.
  float followed = 0;
  const bool only_followers_grow = std::ranges::all_of(children, [&](const LayoutBox* child) {
    if (FollowsGivenLength(*child, axis)) followed += child->natural[axis];
    return GrowOf(*child, axis) == 0 || FollowsGivenLength(*child, axis);
  });
  const bool by_length = only_followers_grow && followed > 0;
  const auto grow_of = [&](const LayoutBox& child) {
    if (!by_length) return GrowOf(child, axis);
    return FollowsGivenLength(child, axis) ? child.natural[axis] : 0;
  };
  const auto own_length = [&](const LayoutBox& child) {
    if (by_length && grow_of(child) > 0) return Units(child.natural[axis]);
    const bool grows = GrowOf(child, axis) > 0 || (child.grow_extra > 0 && child.flexible[axis]);
    return grows ? Linear{} : LengthIn(child, axis, room.Length(), false);
  };
  Linear spare = room.Length() - Units(box.gap[axis] * (count - 1));
  float total_grow = 0, total_extra = 0;
  for (const LayoutBox* child : children) {
    spare = spare - own_length(*child) - Units(Both(child->margin, axis));
    total_grow += grow_of(*child);
    total_extra += child->grow_extra;
  }
  // The room's length beyond what it has on the reference screen is nothing there. Where children take shares of that,
  // what grows shares only the spare room of the reference screen.
  const float extra_part = spare.part;
  const auto extra_share = [&](const LayoutBox& child) {
    const float part = extra_part * (child.grow_extra / total_extra);
    return Linear{part, -part * box.nominal[axis]};
  };
  if (total_extra > 0) spare = Units(extra_part * box.nominal[axis] + spare.units);

  Linear at = room.from, gap = Units(box.gap[axis]);
  switch (total_grow > 0 ? Justify::Start : box.justify) {
    case Justify::Start:
      break;
    case Justify::Center:
      at = at + spare * kMiddle;
      break;
    case Justify::End:
      at = at + spare;
      break;
    case Justify::Between:
      gap = gap + spare * (1 / std::max(count - 1, 1.0f));
      break;
    case Justify::Evenly:
      at = at + spare * (1 / (count + 1));
      gap = gap + spare * (1 / (count + 1));
      break;
  }
  const auto length_of = [&](const LayoutBox& child) {
    const Linear length = own_length(child) + spare * (total_grow > 0 ? grow_of(child) / total_grow : 0);
    return total_extra > 0 ? length + extra_share(child) : length;
  };
  std::vector<float> added(children.size());
  if (axis == 1) {
    std::vector<Linear> lengths;
    for (const LayoutBox* child : children) lengths.push_back(length_of(*child));
    added = KeepToGreatestHeights(box, children, lengths);
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    LayoutBox& child = *children[i];
    const Linear from = at + Units(Before(child.margin, axis));
    // Term by term, so that a line with nothing to keep adds no rounding of its own.
    Linear to = from + own_length(child) + spare * (total_grow > 0 ? grow_of(child) / total_grow : 0);
    if (total_extra > 0) to = to + extra_share(child);
    if (added[i] != 0) to = to + Units(added[i]);
    Occupy(child, axis, {from, to}, LengthOf(box, axis));
    at = to + Units(After(child.margin, axis)) + gap;
  }
}

void ArrangeInGrid(const LayoutBox& box, const std::vector<LayoutBox*>& children, int axis, Span room) {
  const int count = static_cast<int>(children.size());
  const Linear gap = Units(box.gap[axis]);
  const Linear step = (room.Length() + gap) * (1.0f / static_cast<float>(Tracks(box, count, axis)));
  for (int i = 0; i < count; ++i) {
    const Linear from = room.from + step * static_cast<float>(axis == 0 ? i % box.columns : i / box.columns);
    PlaceAligned(*children[i], axis, {from, from + step - gap}, box.align.value_or(Align::Stretch),
                 LengthOf(box, axis));
  }
}

void ArrangeChildren(LayoutBox& box, int axis) {
  const Span room = Inset({}, box.padding, axis);
  const Align align = box.align.value_or(box.flow == Flow::Row ? Align::Center : Align::Stretch);
  for (LayoutBox* child : box.children) {
    if (!child->rect) continue;
    if (child->anchor) {
      PlaceAnchored(*child, axis, LengthOf(box, axis));
    } else if (!Flows(box, *child, axis)) {
      // Hidden, it lies at the start of the line at its own length, and across it as if shown, so that its content is
      // laid out for when it is shown and code that reads its size or copies it gets what it shows with.
      if (IsMainAxis(box, axis)) {
        PlaceAt(*child, axis, room, 0, 0, false, LengthOf(box, axis));
      } else {
        PlaceAligned(*child, axis, room, align, LengthOf(box, axis));
      }
    }
  }
  const std::vector<LayoutBox*> children = InFlow(box, axis);
  if (children.empty()) return;
  if (IsMainAxis(box, axis)) return ArrangeInLine(box, children, axis, room);
  if (box.flow == Flow::Grid) return ArrangeInGrid(box, children, axis, room);
  for (LayoutBox* child : children) PlaceAligned(*child, axis, room, align, LengthOf(box, axis));
}

/// Lays the tree out in a parent of this size on the reference screen, and of `shown_size` on the screen shown.
void Place(LayoutBox& root, Vec2 parent_size = kReferenceScreen, std::optional<Vec2> shown_size = {}) {
  const Vec2 shown = shown_size.value_or(parent_size);
  // Widths come first, since they decide how tall wrapped text is.
  for (const int axis : {0, 1}) {
    Measure(root, axis);
    if (root.anchor) {
      PlaceAnchored(root, axis, {parent_size[axis], shown[axis]});
    } else {
      PlaceAligned(root, axis, {}, Align::Stretch, {parent_size[axis], shown[axis]});
    }
  }
}

void Apply(const LayoutBox& box) {
  RectTransform& rect = *box.rect;
  rect.SetPivot(box.pivot.value_or(box.anchor.value_or(Vec2(kMiddle))));
  rect.SetAnchors(box.placement.anchor_min, box.placement.anchor_max);
  rect.SetOffsets(box.placement.offset_min, box.placement.offset_max);
  for (const LayoutBox* child : box.children) Apply(*child);
}

void Flatten(const LayoutBox& box, int parent, std::vector<const LayoutBox*>& boxes, std::vector<int>& parents) {
  const int index = static_cast<int>(boxes.size());
  boxes.push_back(&box);
  parents.push_back(parent);
  for (const LayoutBox* child : box.children) Flatten(*child, index, boxes, parents);
}

/// How much taller than the reference screen the screen canvas that holds the object is; nothing off a screen.
float ExtraHeightOver(const SceneObject& object) {
  const Handle<Canvas> canvas = Canvas::RootOf(object);
  if (!canvas || canvas->mode != CanvasMode::Screen) return 0;
  return std::max(canvas->GetRect().Height() - kReferenceScreen.y, 0.0f);
}

bool HasGrowingMaxHeight(const std::vector<LayoutBox>& boxes) {
  return std::ranges::any_of(boxes, [](const LayoutBox& box) { return box.max_height_grows; });
}

bool HasGrowExtra(const std::vector<LayoutBox>& boxes) {
  return std::ranges::any_of(boxes, [](const LayoutBox& box) { return box.grow_extra > 0; });
}

bool HasGrowthUpToAGreatestHeight(const std::vector<LayoutBox>& boxes) {
  return std::ranges::any_of(boxes, GrowsUpToAGreatestHeight);
}

/// Whether the layout places the template again in each parent that it is put in.
bool FollowsItsParent(const std::vector<LayoutBox>& boxes) {
  return HasGrowExtra(boxes) || HasGrowthUpToAGreatestHeight(boxes);
}

/// The size that an object's rectangle has on the reference screen, from its anchors and sizes up to the outermost
/// rectangle, which is that screen there.
Vec2 ReferenceSizeOf(const SceneObject& object) {
  const Handle<RectTransform> rect = object.GetComponent<RectTransform>();
  const Handle<SceneObject> parent = object.Parent();
  if (!rect || !parent || !parent->GetComponent<RectTransform>()) return kReferenceScreen;
  Vec2 size = (rect->AnchorMax() - rect->AnchorMin()) * ReferenceSizeOf(*parent) + rect->SizeDelta();
  if (rect->MaxWidth() > 0) size.x = std::min(size.x, rect->MaxWidth());
  return glm::max(size, Vec2(0));
}

/// Points the children of copied boxes at the copies, where they point into the list `from`.
void Repoint(std::vector<LayoutBox>& boxes, const std::vector<LayoutBox>& from) {
  for (LayoutBox& box : boxes) {
    for (LayoutBox*& child : box.children) child = &boxes[child - from.data()];
  }
}

}  // namespace

void ResolveLayout(LayoutBox& root) {
  Place(root);
  Apply(root);
}

TAVU_REFLECT(TemplateLayout, Component);
TAVU_REFLECT(LayoutLine, Component);

void TemplateLayout::Keep(const LayoutBox& root) {
  std::vector<const LayoutBox*> order;
  std::vector<int> parents;
  Flatten(root, -1, order, parents);
  const auto is_line_with_flow = [](const LayoutBox* box) {
    const bool gives_up_room = HiddenGivesUpRoom(*box, 0) || HiddenGivesUpRoom(*box, 1);
    return gives_up_room && std::ranges::any_of(box->children, [](const LayoutBox* child) { return !child->anchor; });
  };
  const auto is_sized_text = [](const LayoutBox* box) { return box->text && box->text->SizedToContent(); };
  const auto grows = [](const LayoutBox* box) { return box->max_height_grows || GrowsUpToAGreatestHeight(*box); };
  if (std::ranges::none_of(order, is_line_with_flow) && std::ranges::none_of(order, is_sized_text) &&
      std::ranges::none_of(order, grows)) {
    return;
  }

  const Handle<TemplateLayout> layout = root.rect->Object().AddComponent<TemplateLayout>();
  layout->parents_ = std::move(parents);
  std::vector<LayoutBox> built;
  built.reserve(order.size());
  for (const LayoutBox* box : order) {
    LayoutBox& kept = built.emplace_back(*box);
    kept.measured = box->measured || (box->text && !is_sized_text(box)) || box->picture_size;
    layout->sized_.push_back(is_sized_text(box));
    kept.text = nullptr;
    kept.rect = nullptr;
    for (LayoutBox*& child : kept.children) child = built.data() + (std::ranges::find(order, child) - order.begin());
    layout->rects_.emplace_back(box->rect);
    layout->placed_.push_back(box->placement);
    layout->nominal_.push_back(box->nominal);
    if (is_line_with_flow(box)) box->rect->Object().GetOrAddComponent<LayoutLine>();
  }
  layout->built_ = MakeRef<const std::vector<LayoutBox>>(std::move(built));
  layout->given_.resize(order.size());
  layout->least_.resize(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) layout->states_.push_back(layout->StateOf(i));
}

TemplateLayout::State TemplateLayout::StateOf(std::size_t index) const {
  const Handle<RectTransform>& rect = rects_[index];
  if (!rect) return State::Gone;
  const int parent = parents_[index];
  if (parent >= 0 && (!rects_[parent] || rect->Object().Parent().Get() != &rects_[parent]->Object())) {
    return State::Gone;
  }
  return rect->Object().ActiveSelf() ? State::Shown : State::Hidden;
}

void TemplateLayout::Refresh(Force force) {
  if (!built_) return;
  bool changed = force == Force::Yes;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    const State state = StateOf(i);
    changed |= state != states_[i];
    states_[i] = state;
  }
  const bool any_grows = HasGrowingMaxHeight(*built_);
  if (any_grows) {
    const float extra = ExtraHeightOver(Object());
    changed |= extra != extra_height_;
    extra_height_ = extra;
  }
  // What grows with the extra measures it against the template's own room on the reference screen: a template shown
  // in another's slot is as long there as the slot, not the screen.
  if (FollowsItsParent(*built_) && Object().Parent()) {
    const Vec2 room = ReferenceSizeOf(*Object().Parent());
    changed |= room != room_;
    room_ = room;
  }
  // A greatest height holds in the room the template has now.
  if (HasGrowthUpToAGreatestHeight(*built_) && Object().Parent()) {
    const Handle<RectTransform> parent = Object().Parent()->GetComponent<RectTransform>();
    const Vec2 shown = parent ? parent->Size() : room_.value_or(kReferenceScreen);
    changed |= shown != shown_room_;
    shown_room_ = shown;
  }
  if (!changed) return;

  std::vector<LayoutBox> boxes = *built_;
  Repoint(boxes, *built_);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i].rect = states_[i] == State::Gone ? nullptr : rects_[i].Get();
    boxes[i].placement = placed_[i];
    if (sized_[i] && boxes[i].rect) boxes[i].text = boxes[i].rect->Object().GetComponent<Text>().Get();
    boxes[i].content_length = given_[i];
    boxes[i].min_height = std::max(boxes[i].min_height, least_[i]);
    if (boxes[i].max_height_grows) boxes[i].max_height += extra_height_;
  }
  Place(boxes.front(), room_.value_or(kReferenceScreen), shown_room_);
  bool moved = false;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    nominal_[i] = boxes[i].nominal;
    const Placement& now = boxes[i].placement;
    const Placement& before = placed_[i];
    if (!boxes[i].rect || now == before) continue;
    RectTransform& rect = *boxes[i].rect;
    rect.SetAnchors(rect.AnchorMin() + now.anchor_min - before.anchor_min,
                    rect.AnchorMax() + now.anchor_max - before.anchor_max);
    rect.SetOffsets(rect.OffsetMin() + now.offset_min - before.offset_min,
                    rect.OffsetMax() + now.offset_max - before.offset_max);
    placed_[i] = now;
    moved = true;
  }
  if (!moved) return;
  // A template shown in one of its slots measures its extra against the slot, which may have changed.
  for (const Handle<TemplateLayout>& inner : GetComponentsInChildren<TemplateLayout>(Inactive::Include)) {
    if (inner.Get() != this && inner->built_ && FollowsItsParent(*inner->built_)) inner->Refresh();
  }
}

bool TemplateLayout::FollowsContent(int axis) const {
  return built_ && !built_->empty() && IsAuto(built_->front(), axis);
}

std::pair<Handle<TemplateLayout>, std::size_t> TemplateLayout::Holding(const RectTransform& rect) {
  // A template's root may lie within another template, whose layout doesn't hold the elements of this one.
  for (Handle<SceneObject> at = &rect.Object(); at; at = at->Parent()) {
    const Handle<TemplateLayout> layout = at->GetComponent<TemplateLayout>();
    if (!layout) continue;
    const auto found =
        std::ranges::find_if(layout->rects_, [&](const Handle<RectTransform>& held) { return held.Get() == &rect; });
    if (found != layout->rects_.end()) return {layout, static_cast<std::size_t>(found - layout->rects_.begin())};
  }
  return {};
}

bool TemplateLayout::SetContentLength(const RectTransform& rect, int axis, float length) {
  const auto [layout, index] = Holding(rect);
  if (!layout) return false;
  std::optional<float>& given = layout->given_[index][axis];
  if (given == length) return true;
  given = length;
  layout->Refresh(Force::Yes);
  return true;
}

bool TemplateLayout::SetLeastHeight(const RectTransform& rect, float height) {
  const auto [layout, index] = Holding(rect);
  if (!layout) return false;
  if (layout->least_[index] == height) return true;
  layout->least_[index] = height;
  layout->Refresh(Force::Yes);
  return true;
}

std::optional<std::pair<Edges, Vec2>> TemplateLayout::Spacing(const RectTransform& rect) {
  const auto [layout, index] = Holding(rect);
  if (!layout) return std::nullopt;
  const LayoutBox& box = (*layout->built_)[index];
  return std::pair{box.padding, box.gap};
}

Vec2 TemplateLayout::Growth(const RectTransform& rect) {
  const auto [layout, index] = Holding(rect);
  return layout ? rect.Size() - layout->nominal_[index] : Vec2{0, 0};
}

void TemplateLayout::OnCloned(const Component& source, const CloneMap& clones) {
  const auto& original = static_cast<const TemplateLayout&>(source);
  built_ = original.built_;
  parents_ = original.parents_;
  placed_ = original.placed_;
  nominal_ = original.nominal_;
  states_ = original.states_;
  sized_ = original.sized_;
  given_ = original.given_;
  least_ = original.least_;
  extra_height_ = original.extra_height_;
  room_ = original.room_;
  shown_room_ = original.shown_room_;
  rects_.clear();
  for (const Handle<RectTransform>& rect : original.rects_) rects_.push_back(clones(rect));
}

void TemplateLayout::OnParentChanged() {
  // The others needn't hear of it.
  if (!built_ || (!HasGrowingMaxHeight(*built_) && !FollowsItsParent(*built_))) return Component::OnParentChanged();
  Refresh();
}

void LayoutLine::OnChildrenChanged() {
  if (const Handle<TemplateLayout> layout = GetComponentInParent<TemplateLayout>(Inactive::Include)) layout->Refresh();
}

}  // namespace tavu::gui
