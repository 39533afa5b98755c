/*
 * Turns a sprite or a texture into the quads and triangles of a GUI graphic. `Image::BuildMesh`
 * settles the sprite and its area, then hands both to `BuildRadial` for a partial radial fill and
 * to `BuildSliced` for anything else. `BuildSliced` makes one `Cuts` for each axis, crops the
 * filled one and pairs them into up to nine quads.
 */
#include "engine/gui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/gui/atlas.h"
#include "engine/render/texture.h"

namespace tavu::gui {
namespace {

/// The four cuts across one axis of a sliced sprite: where they are drawn, and at which fractions of the sprite.
struct Cuts {
  std::array<float, 4> at;
  std::array<float, 4> fraction;

  // A sprite 40 wide with borders of 10, drawn from 0 to 100 unshrunk, is cut at 0, 10, 90, 100
  // and at fractions 0, 0.25, 0.75, 1.
  Cuts(float from, float to, float low_border, float high_border, float sprite_size, float shrink)
      : at{from, from + low_border * shrink, to - high_border * shrink, to},
        fraction{0, low_border / sprite_size, 1 - high_border / sprite_size, 1} {}

  /// Drops what lies outside a part of the whole length, without stretching the rest.
  void Crop(float from_part, float to_part) {
    // The copy keeps the old cuts for `FractionAt` while these are overwritten. Cropping the cuts
    // above to 0 to 0.5 gives 0, 10, 50, 50 and fractions 0, 0.25, 0.5, 0.5, so the last slice is
    // empty.
    const Cuts whole = *this;
    for (std::size_t i = 0; i < at.size(); ++i) {
      at[i] = Clamp(at[i], Lerp(whole.at[0], whole.at[3], from_part), Lerp(whole.at[0], whole.at[3], to_part));
      if (at[i] != whole.at[i]) fraction[i] = whole.FractionAt(at[i]);
    }
  }

  float FractionAt(float position) const {
    const int slice = position < at[1] ? 0 : position < at[2] ? 1 : 2;
    return Lerp(fraction[slice], fraction[slice + 1], InverseLerp(at[slice], at[slice + 1], position));
  }
};

Rect FitInside(const Rect& area, Vec2 size) {
  // The tighter axis sets the scale: a 50 by 50 sprite in 200 by 100 is doubled, not quadrupled.
  const Vec2 half = size * std::min(area.Width() / size.x, area.Height() / size.y) / 2.0f;
  return {area.Center() - half, area.Center() + half};
}

}  // namespace

TAVU_REFLECT(Image, Graphic, sprite_, override_sprite_, plain_, preserve_aspect_, fill_method_, fill_reversed_,
             fill_amount_);

void Image::SetNativeSize() {
  if (ShownSprite()) GetRect().SetSize(ShownSprite()->size);
}

// A stored NaN would fail both the `<= 0` and the `< 1` tests below and be drawn as a full image,
// so it counts as zero.
void Image::SetFillAmount(float amount) { Change(fill_amount_, std::isnan(amount) ? 0 : Clamp01(amount)); }

void Image::BuildMesh(GraphicMesh& mesh) {
  Rect area = GetRect().LocalRect();
  if ((!ShownSprite() && !plain_) || area.IsEmpty() || fill_amount_ <= 0) return;
  const Sprite& sprite = ShownSprite() ? *ShownSprite() : atlas::White();
  if (preserve_aspect_) area = FitInside(area, sprite.size);
  // A full radial fill takes the sliced way and so keeps its borders; a partial one stretches the
  // whole sprite.
  if (fill_method_ == FillMethod::Radial && fill_amount_ < 1) {
    BuildRadial(mesh, sprite, area);
  } else {
    BuildSliced(mesh, sprite, area);
  }
}

void Image::BuildSliced(GraphicMesh& mesh, const Sprite& sprite, const Rect& area) const {
  const Edges& border = sprite.border;
  // Where the rim doesn't fit it shrinks evenly, so that round corners stay round.
  const float shrink = std::min({1.0f, area.Width() / std::max(border.left + border.right, 1.0f),
                                 area.Height() / std::max(border.bottom + border.top, 1.0f)});
  Cuts x(area.min.x, area.max.x, border.left, border.right, sprite.size.x, shrink);
  Cuts y(area.min.y, area.max.y, border.bottom, border.top, sprite.size.y, shrink);
  if (fill_amount_ < 1) {
    Cuts& filled = fill_method_ == FillMethod::Vertical ? y : x;
    // A reversed fill of 0.25 keeps 0.75 to 1, the right or top quarter.
    filled.Crop(fill_reversed_ ? 1 - fill_amount_ : 0, fill_reversed_ ? 1 : fill_amount_);
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect slice{{x.at[column], y.at[row]}, {x.at[column + 1], y.at[row + 1]}};
      if (slice.IsEmpty()) continue;
      mesh.AddQuad(slice, GetColor(), sprite.texture,
                   {sprite.uv.At({x.fraction[column], y.fraction[row]}),
                    sprite.uv.At({x.fraction[column + 1], y.fraction[row + 1]})});
    }
  }
}

void Image::BuildRadial(GraphicMesh& mesh, const Sprite& sprite, const Rect& area) const {
  const auto add_vertex = [&](Vec2 fraction) {
    return mesh.AddVertex(area.At(fraction), GetColor(), sprite.uv.At(fraction));
  };
  const auto add_rim_vertex = [&](float turns) {
    const float angle = turns * 2 * kPi * (fill_reversed_ ? -1.0f : 1.0f);
    const Vec2 direction(std::sin(angle), std::cos(angle));
    // Dividing by the larger component pushes the point out to the square's edge: an eighth of a
    // turn lands on the corner (1, 1).
    return add_vertex(Vec2(0.5f) + direction * 0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
  };
  constexpr float kEighth = 0.125f;  // Steps of this size meet every corner.
  const int center = add_vertex(Vec2(0.5f));
  int previous = add_rim_vertex(0);
  // The last step is cut short: 0.3 gives triangles ending at 0.125, 0.25 and 0.3.
  for (float turns = 0; turns < fill_amount_; turns += kEighth) {
    const int next = add_rim_vertex(std::min(turns + kEighth, fill_amount_));
    mesh.AddTriangle(center, previous, next, sprite.texture);
    previous = next;
  }
}

TAVU_REFLECT(RawImage, Graphic, texture_);

void RawImage::BuildMesh(GraphicMesh& mesh) {
  if (!texture_) return;
  const Rect whole = Sprite{}.uv;
  mesh.AddQuad(GetRect().LocalRect(), GetColor(), texture_, {whole.At(uv_rect_.min), whole.At(uv_rect_.max)});
}

void RawImage::OnCloned(const Component& source, const CloneMap&) {
  // This rectangle isn't in the reflected list above, so the clone gets it here.
  uv_rect_ = static_cast<const RawImage&>(source).uv_rect_;
}

}  // namespace tavu::gui
