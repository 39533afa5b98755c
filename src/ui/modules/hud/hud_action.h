#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

class Camera;
namespace gui {
class CanvasGroup;
class Image;
class Text;
}  // namespace gui

enum class UIEnum_HudAct_Typ { Hong, Pa, Boom };

/// One emote, which follows a point of the scene while it fades.
class UAction : public Component {
  TAVU_REFLECTED(UAction);

  Handle<gui::CanvasGroup> layoutRoot;
  Handle<gui::Image> image;
  Handle<gui::Text> insText;
  Color color;
  /// Adds to the layer's `FadeSpeed`.
  float speed = 0;
  Vec3 pos{0, 0, 0};
};

/// The layer of emotes.
class UHUDAction : public Component {
  TAVU_REFLECTED(UHUDAction);

  static Handle<UHUDAction> Instance();

  /// An unknown sprite gives an image that is switched off.
  void CreateImage(std::string_view uiSpriteName, Vec3 position, float speed);
  /// The main camera unless set.
  void SetCamera(Handle<Camera> camera) { camera_ = camera; }
  // For the images made afterwards.
  void SetOutlineColor(Color color) { outlineColor_ = color; }
  void SetOutLineOffset(float x, float y) { outlineOffset_ = {x, y}; }
  /// Destroys the images, their template and their container.
  void OnEnd();

  Handle<SceneObject> CanvasParent;
  /// An inactive object with a `UAction`.
  Handle<SceneObject> imageTemplate;
  /// Hundredths of alpha lost each second.
  float FadeSpeed = 30;
  /// Beyond this distance or angle from the camera, an image stops following its point.
  float HideDistance = 75;
  float MaxViewAngle = 180;

 private:
  void OnCreated() override;
  void OnDestroyed() override { OnEnd(); }
  void Update() override;
  void Place(const UAction& action) const;

  std::vector<Handle<UAction>> textList_;
  Handle<Camera> camera_;
  Color outlineColor_ = Color::Black();
  Vec2 outlineOffset_{1, -1};
};

/// Turns a kind of emote into an image.
class UIHudAction : public Component {
  TAVU_REFLECTED(UIHudAction);

  /// Empty, with an error, if there is none.
  static Handle<UIHudAction> Instance();

  void Set(UIEnum_HudAct_Typ actionType);

  float speed = 5;
  /// The last one used.
  std::string uiSpriteName;

 private:
  void OnCreated() override;
};

}  // namespace tavu
