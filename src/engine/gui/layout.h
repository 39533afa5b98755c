#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/gui/sprite.h"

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

/// One element of a template as the layout sees it. Arrays are indexed by axis: x, then y.
struct LayoutBox {
  RectTransform* rect = nullptr;
  std::vector<LayoutBox*> children;

  // Its own size and place.
  std::array<Extent, 2> extent;
  float grow = 0;
  Edges margin;
  std::optional<Align> align_self;
  std::optional<Vec2> anchor;
  std::optional<Vec2> pivot;
  Vec2 offset{0, 0};

  // Its content: a text, a picture that doesn't stretch, or children.
  const Text* text = nullptr;
  int lines = 0;
  std::optional<Vec2> picture_size;
  Flow flow = Flow::Stack;
  Edges padding;
  Vec2 gap{0, 0};
  std::optional<Align> align;
  Justify justify = Justify::Start;
  int columns = 1;

  // Worked out by the layout.
  /// The size that it is given or that its content needs, without the margin.
  Vec2 natural{0, 0};
  /// Whether it has no size of its own and takes what room there is.
  std::array<bool, 2> flexible{};
  /// Its size on the reference screen.
  Vec2 nominal{0, 0};
};

/// Turns the tree into anchors and offsets. Every edge comes out as a linear function of its parent's size, so the
/// result is exact at any size and needs no layout at run time.
void ResolveLayout(LayoutBox& root);

}  // namespace tavu::gui
