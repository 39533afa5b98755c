#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/gui/sprite.h"
#include "engine/scene/component.h"

namespace tavu::gui {

class RectTransform;
class Text;

TAVU_ENUM(Flow, Stack, Row, Column, Grid);
TAVU_ENUM(Align, Start, Center, End, Stretch);
TAVU_ENUM(Justify, Start, Center, End, Between, Evenly);

/// An authored width or height.
struct Extent {
  enum class Kind { Unset, Units, Fraction, Auto };
  Kind kind = Kind::Unset;
  float value = 0;
};

/// Where a box lies in its parent, in the terms of `RectTransform`.
struct Placement {
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 offset_min{0, 0};
  Vec2 offset_max{0, 0};

  bool operator==(const Placement&) const = default;
};

/// One element of a template as the layout sees it. Arrays are indexed by axis: x, then y.
struct LayoutBox {
  RectTransform* rect = nullptr;
  std::vector<LayoutBox*> children;

  // Its own size and place.
  std::array<Extent, 2> extent;
  float grow = 0;
  /// Its share of only what a row's or a column's room has beyond its length on the reference screen, where the root's
  /// room is its parent's size there: the screen, or the slot of another template that it is shown in. Where any child
  /// of a line has one, `grow` shares out only the reference screen's spare room; where none has, `grow` shares both.
  float grow_extra = 0;
  /// The greatest width, 0 for none: the rectangle keeps to it, centred in what room it is given.
  float max_width = 0;
  /// The greatest height, 0 for none: it is as tall as what it holds up to this, and what grows inside it shares
  /// what that leaves. Growing in a column, it keeps to it on the screen that its template is shown on, and what it
  /// would have grown past it goes to the column's other shares.
  float max_height = 0;
  /// Whether the greatest height also takes what the screen has beyond the reference screen's height, so that a list
  /// capped on a phone uses a taller screen's room.
  bool max_height_grows = false;
  /// The least height, 0 for none: it is as tall as what it holds but no shorter than this, and what grows inside it
  /// shares the rest. A window opened over another of this height covers it.
  float min_height = 0;
  Edges margin;
  std::optional<Align> align_self;
  std::optional<Vec2> anchor;
  std::optional<Vec2> pivot;
  Vec2 offset{0, 0};

  // Its content: a text, a picture that doesn't stretch, or children.
  const Text* text = nullptr;
  /// A text or picture that was measured when the template was built and keeps that size, so that what code writes
  /// later moves nothing.
  bool measured = false;
  int lines = 0;
  std::optional<Vec2> picture_size;
  Flow flow = Flow::Stack;
  Edges padding;
  Vec2 gap{0, 0};
  std::optional<Align> align;
  Justify justify = Justify::Start;
  int columns = 1;
  /// The length along an axis that code has said its content takes, in place of what its children measure: a list's
  /// rows, which are no elements of the template.
  std::array<std::optional<float>, 2> content_length{};

  // Worked out by the layout.
  /// The size that it is given or that its content needs, without the margin.
  Vec2 natural{0, 0};
  /// Whether it has no size of its own and takes what room there is.
  std::array<bool, 2> flexible{};
  /// Its size on the reference screen.
  Vec2 nominal{0, 0};
  /// Its size on the screen that its template is shown on, as far as the layout knows it: else the reference screen's.
  Vec2 shown{0, 0};
  Placement placement;
};

/// Turns the tree into anchors and offsets, and gives them to the rectangles. Every edge comes out as a linear function
/// of its parent's size, so the result is exact at any size and needs no layout when that changes. A hidden child of a
/// row or column takes no room, nor does one of a box whose size follows its content (`auto`).
void ResolveLayout(LayoutBox& root);

/// A built template's layout, kept on its root so that showing or hiding a child of a row or column lays the template
/// out again: the siblings close up or make room, and what holds them grows or shrinks. Texts and pictures keep the
/// size they had when built, but for a text sized to its content, which is measured again each time. A rectangle moves
/// by as much as its place in the layout moved, so that where code or a scroll view has put it since is kept. Objects
/// that code has moved elsewhere or destroyed are left out.
class TemplateLayout final : public Component {
  TAVU_REFLECTED(TemplateLayout);

  enum class Force : std::uint8_t { No, Yes };

  /// Keeps on the root's object the tree that `ResolveLayout` has just laid out, if it has a row, a column, a box
  /// that follows what it shows or a text sized to its content, and listens to the lines and boxes.
  static void Keep(const LayoutBox& root);
  /// Lays the template out again if any of its elements was shown, hidden, moved elsewhere or destroyed since, or
  /// whenever forced, as when a text sized to its content has changed.
  void Refresh(Force force = Force::No);
  /// Whether the root's own width (axis 0) or height (axis 1) follows what it holds (`w="auto"`, `h="auto"`), and so
  /// changes about the root's pivot as code writes its texts.
  bool FollowsContent(int axis) const;
  /// Gives an element the length that code's content takes along an axis (`LayoutBox::content_length`), and lays the
  /// template that holds it out again if that changes it. False if no template's layout holds the element.
  static bool SetContentLength(const RectTransform& rect, int axis, float length);
  /// Gives an element a least height that code has worked out, as a window opened over another takes that one's, and
  /// lays the template out again if that changes it; the template's own `min-h` still holds where it is greater. False
  /// if no template's layout holds the element.
  static bool SetLeastHeight(const RectTransform& rect, float height);
  /// The padding and the gap between children that the template gives an element: what code that sizes the element
  /// to what it holds counts as the layout does. None where no template's layout holds the element.
  static std::optional<std::pair<Edges, Vec2>> Spacing(const RectTransform& rect);
  /// How much larger the layout makes an element now than on the reference screen: what a taller or wider screen has
  /// given it. Nothing where no template's layout holds the element.
  static Vec2 Growth(const RectTransform& rect);

 protected:
  void OnCloned(const Component& source, const CloneMap& clones) override;
  /// Put on a screen, a greatest height that grows with it (`max_height_grows`) takes that screen's extra height, a
  /// share of the extra (`grow_extra`) measures it against the new parent's size on the reference screen, and a box
  /// that grows keeps to its greatest height in the new parent's size.
  void OnParentChanged() override;

 private:
  enum class State : std::uint8_t { Gone, Hidden, Shown };

  State StateOf(std::size_t index) const;
  /// The layout that holds an element, and where in it; empty if none does.
  static std::pair<Handle<TemplateLayout>, std::size_t> Holding(const RectTransform& rect);

  /// Depth first, the root first, as built; shared by every copy.
  Ref<const std::vector<LayoutBox>> built_;
  std::vector<int> parents_;
  std::vector<Handle<RectTransform>> rects_;
  std::vector<Placement> placed_;
  /// Each box's size on the reference screen, as last laid out.
  std::vector<Vec2> nominal_;
  std::vector<State> states_;
  /// Which boxes are texts sized to their content.
  std::vector<bool> sized_;
  /// What code has said each box's content takes.
  std::vector<std::array<std::optional<float>, 2>> given_;
  /// The least height code has given each box.
  std::vector<float> least_;
  /// The height beyond the reference screen's that the greatest heights which grow were last given.
  float extra_height_ = 0;
  /// The size on the reference screen of the parent that the root was last laid out in, as the screen's or a slot's of
  /// another template; none until it has a parent.
  std::optional<Vec2> room_;
  /// That parent's size on the screen it was shown on then, where a growing box keeps to its greatest height.
  std::optional<Vec2> shown_room_;
};

/// On a row or a column of a template, or a box that follows what it shows, and tells its `TemplateLayout` when a
/// child is shown or hidden.
class LayoutLine final : public Component {
  TAVU_REFLECTED(LayoutLine);

 protected:
  void OnChildrenChanged() override;
};

}  // namespace tavu::gui
