#pragma once

#include <string>

#include "engine/core/any_value.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace tavu {

class RenderTexture;
class SceneObject;
namespace gui {
class RawImage;
}

/// A 3D preview that draws into a texture.
class IUI3DModel {
 public:
  /// These give the model's object.
  virtual Handle<SceneObject> CreateModel(const AnyValue& data, Ref<RenderTexture> texture) = 0;
  virtual Handle<SceneObject> CreateModelByID(int id, Ref<RenderTexture> texture) = 0;
  /// Removes the models.
  virtual void Release() = 0;
  /// Releases, and destroys the preview itself.
  virtual void OnEnd() = 0;
  virtual void SetActive(bool isActive) = 0;
  virtual void TriggerAnimation() = 0;
  virtual void RotateActor(float deltaX, bool dragging) = 0;
  virtual void RemoveSideObjects() = 0;
  virtual Handle<SceneObject> AddSideModelByID(int id) = 0;

 protected:
  ~IUI3DModel() = default;
};

/// A preview of one configured model, which a view keeps and reuses.
class IModelCamera : public IUI3DModel {
 public:
  virtual void SetHolder(Handle<gui::RawImage> image) = 0;

 protected:
  ~IModelCamera() = default;
};

/// A component beside a raw image that builds its previews itself, usually with `UIPreview::Show`.
class IPreviewImage {
 public:
  virtual Handle<SceneObject> SetInfo(const AnyValue& data, const std::string& assetName) = 0;
  virtual Handle<SceneObject> SetInfo(int typid, const std::string& assetName) = 0;

 protected:
  ~IPreviewImage() = default;
};

namespace UIPreview {

/// Fractions of a pixel are dropped.
Ref<RenderTexture> CreateTexture(Vec2 size);

/// Gives the image a new texture, loads the stage template `assetName` and has it show the data (a player with its
/// elf) or the character template. Returns the stage's object, if there is such a template.
Handle<SceneObject> Show(gui::RawImage& image, const AnyValue& data, const std::string& assetName);
Handle<SceneObject> ShowByID(gui::RawImage& image, int typid, const std::string& assetName);

}  // namespace UIPreview
}  // namespace tavu
