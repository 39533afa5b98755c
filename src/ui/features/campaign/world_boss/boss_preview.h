#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/render/texture.h"
#include "ui/framework/ui_binder.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {

/// A panel's turnable preview of one boss model: the slot's stage is made for the first model and reused after.
class BossPreview {
 public:
  BossPreview(int slot, std::string stageAsset) : slot_(slot), stageAsset_(std::move(stageAsset)) {}

  /// Shows that character template; nothing when it is already shown.
  void Show(UIBinder& panel, int templateId) {
    if (templateId == shown_) return;
    shown_ = templateId;
    if (stage_) return stage_->UpdateModel(templateId);
    if (const Handle<SceneObject> stage = panel.onUpdateRImgByID(slot_, templateId, stageAsset_)) {
      stage_ = stage->GetComponent<CharacterStage>();
    }
  }
  int Shown() const { return shown_; }

  /// Where the slot's height follows what the page shows, its picture is drawn again at the size the slot now has, so
  /// that the boss keeps its shape rather than be drawn squeezed into a rectangle of another shape.
  void Fit(const UIBinder& panel) const {
    const Handle<gui::RawImage> image = panel.GetComponent<gui::RawImage>(slot_);
    const Ref<RenderTexture> texture = image ? image->GetTexture().As<RenderTexture>() : nullptr;
    if (!texture) return;
    const Vec2 size = image->GetRect().Size();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width > 0 && height > 0 && (width != texture->Width() || height != texture->Height())) {
      texture->Resize(width, height);
    }
  }

  void Rotate(float delta) {
    if (stage_) stage_->RotateActor(delta, true);
  }
  void PlayAnimation() {
    if (stage_) stage_->TriggerAnimation();
  }

 private:
  int slot_;
  std::string stageAsset_;
  int shown_ = 0;
  Handle<CharacterStage> stage_;
};

}  // namespace tavu
