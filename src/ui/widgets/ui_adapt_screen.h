#pragma once

#include <vector>

#include "engine/gui/canvas.h"

namespace tavu {

/// Sits beside the main canvas's scaler, and converts between screen pixels, UI units and the UI camera's units.
class UIAdaptScreen : public Component {
  TAVU_REFLECTED(UIAdaptScreen);

  /// The first one created; empty until then.
  static Handle<UIAdaptScreen> Instance();

  /// 1 on a screen of the reference shape.
  float GetScaleRate() const;
  /// UI units a screen pixel.
  float GetScaleValue() const;
  /// UI units a unit of the UI camera.
  float GetFixRate4TransformUICamera() const;
  float CalMainCameraSize() const;
  static bool IsWidthTendencyWhenVScreen();
  /// What a length laid out for the reference screen is divided by where it stands over the panels: the scale rate,
  /// but 1 while the scaler expands, since an expanding canvas shows the whole reference area at one scale and
  /// rescales no panel for the screen's shape.
  float GetPanelScaleRate() const;

  Handle<gui::CanvasScaler> canvasScaler;
  gui::ScaleMode scaleMode = gui::ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{720, 1280};
  float match = 1;
  /// The screen is so tall that the scaler was switched to keep the whole reference area on it.
  bool expand = false;

 protected:
  void OnCreated() override;
};

/// Scales its element once for a screen that is wider than the reference.
class UIAdapter : public Component {
  TAVU_REFLECTED(UIAdapter);

  void Reset();

  /// A further scale for tablets.
  float Refit = 1;
  bool isVScreen = true;

 protected:
  void OnCreated() override;
};

/// Keeps some panels stretched over the screen's safe area.
class UISafeArea : public Component {
  TAVU_REFLECTED(UISafeArea);

  static Rect GetSafeArea();
  void ApplySafeArea(const Rect& area);

  std::vector<Handle<gui::RectTransform>> panels;

 private:
  void Update() override;

  Rect last_safe_area_;
};

}  // namespace tavu
