#pragma once

#include "engine/core/enum_names.h"
#include "engine/gui/graphic.h"
#include "engine/gui/sprite.h"

namespace tavu::gui {

/// Rightwards, upwards, or clockwise from the top.
TAVU_ENUM(FillMethod, Horizontal, Vertical, Radial);

/// Shows a sprite, sliced if that has a border, or plain colour if there is none.
class Image : public Graphic {
  TAVU_REFLECTED(Image);

  const Ref<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> sprite) { Change(sprite_, sprite); }
  /// Shown in place of the sprite while it is set.
  void SetOverrideSprite(Ref<Sprite> sprite) { Change(override_sprite_, sprite); }
  const Ref<Sprite>& ShownSprite() const { return override_sprite_ ? override_sprite_ : sprite_; }
  /// Gives the rectangle the sprite's natural size.
  void SetNativeSize();
  void SetPreserveAspect(bool preserve) { Change(preserve_aspect_, preserve); }
  /// Whether it shows plain colour, or nothing, while it has no sprite.
  void SetPlain(bool plain) { Change(plain_, plain); }

  /// The part that is drawn, held within 0 to 1.
  float FillAmount() const { return fill_amount_; }
  void SetFillAmount(float amount);
  void SetFillMethod(FillMethod method) { Change(fill_method_, method); }
  void SetFillReversed(bool reversed) { Change(fill_reversed_, reversed); }

 protected:
  void BuildMesh(GraphicMesh& mesh) override;

 private:
  void BuildSliced(GraphicMesh& mesh, const Sprite& sprite, const Rect& area) const;
  void BuildRadial(GraphicMesh& mesh, const Sprite& sprite, const Rect& area) const;

  Ref<Sprite> sprite_;
  Ref<Sprite> override_sprite_;
  bool plain_ = true;
  bool preserve_aspect_ = false;
  FillMethod fill_method_ = FillMethod::Horizontal;
  bool fill_reversed_ = false;
  float fill_amount_ = 1;
};

/// Shows a texture as it is, such as a camera's picture; nothing while it has none.
class RawImage : public Graphic {
  TAVU_REFLECTED(RawImage);

  const Ref<Texture>& GetTexture() const { return texture_; }
  void SetTexture(Ref<Texture> texture) { Change(texture_, texture); }
  /// The part shown, as fractions of the texture from its lower left corner.
  const Rect& UvRect() const { return uv_rect_; }
  void SetUvRect(const Rect& rect) { Change(uv_rect_, rect); }

 protected:
  void BuildMesh(GraphicMesh& mesh) override;
  void OnCloned(const Component& source, const CloneMap& clones) override;

 private:
  Ref<Texture> texture_;
  Rect uv_rect_{{0, 0}, {1, 1}};
};

}  // namespace tavu::gui
