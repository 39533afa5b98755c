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
  void SetOverrideSprite(Ref<Sprite> sprite) { Change(overrideSprite_, sprite); }
  const Ref<Sprite>& ShownSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
  /// Gives the rectangle the sprite's natural size.
  void SetNativeSize();
  void SetPreserveAspect(bool preserve) { Change(preserveAspect_, preserve); }

  /// The part that is drawn, held within 0 to 1.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  void SetFillMethod(FillMethod method) { Change(fillMethod_, method); }
  void SetFillReversed(bool reversed) { Change(fillReversed_, reversed); }

 protected:
  void BuildMesh(GraphicMesh& mesh) override;

 private:
  void BuildSliced(GraphicMesh& mesh, const Sprite& sprite, const Rect& area) const;
  void BuildRadial(GraphicMesh& mesh, const Sprite& sprite, const Rect& area) const;

  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  /// False draws nothing while there is no sprite.
  bool plain_ = true;
  bool preserveAspect_ = false;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  bool fillReversed_ = false;
  float fillAmount_ = 1;
};

/// Shows a texture as it is, such as a camera's picture; nothing while it has none.
class RawImage : public Graphic {
  TAVU_REFLECTED(RawImage);

  const Ref<Texture>& GetTexture() const { return texture_; }
  void SetTexture(Ref<Texture> texture) { Change(texture_, texture); }
  /// The part shown, as fractions of the texture from its lower left corner.
  const Rect& UvRect() const { return uvRect_; }
  void SetUvRect(const Rect& rect) { Change(uvRect_, rect); }

 protected:
  void BuildMesh(GraphicMesh& mesh) override;
  void OnCloned(const Component& source, const CloneMap& clones) override;

 private:
  Ref<Texture> texture_;
  Rect uvRect_{{0, 0}, {1, 1}};
};

}  // namespace tavu::gui
