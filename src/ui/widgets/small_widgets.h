#pragma once

#include <optional>
#include <string>
#include "engine/gui/events.h"
#include "engine/gui/graphic.h"

namespace tavu {

class Renderer;

/// Draws nothing, yet takes the presses over its rectangle.
class UIGraphicCollider : public gui::Graphic {
  TAVU_REFLECTED(UIGraphicCollider);
};

/// Lets the finger drag its element.
class UIDragHelper : public gui::RectComponent, public gui::IDragHandler {
  TAVU_REFLECTED(UIDragHelper);

  void OnDrag(const gui::PointerEvent& event) override;
  void OnEndDrag(const gui::PointerEvent&) override { cur_drag_pos_.reset(); }

 private:
  std::optional<Vec2> cur_drag_pos_;
};

class UICommonSetting : public Component {
  TAVU_REFLECTED(UICommonSetting);

  /// How long one scrolling notice runs.
  float runs_seconds = 10;
};

/// Gives one renderer inside the interface its place among the canvases.
class UISetSortingLayer : public Component {
  TAVU_REFLECTED(UISetSortingLayer);

  void SetLayer();

  /// Its own object's, unless set.
  Handle<Renderer> MyRenderer;
  int MySortingOrderInLayer = 0;

 protected:
  void OnStarted() override { SetLayer(); }
};

/// The same for all the renderers of an effect.
class UIEfxDepth : public Component {
  TAVU_REFLECTED(UIEfxDepth);

  int order = 0;

 protected:
  void OnStarted() override;
};

/// A square touch area that keeps its share of the screen's shorter side, as a fingertip does: `phoneSide` on the
/// phone's 720 units across, and as much more as the shorter side has beyond 720 units on another shape (a landscape
/// canvas keeps the phone's 1280 units of height). It grows from its pivot, put where it reaches nothing else.
class UIFingerReach : public Component {
  TAVU_REFLECTED(UIFingerReach);

  float phoneSide = 0;

 protected:
  void OnEnabled() override { Fit(); }
  void OnParentChanged() override { Fit(); }

 private:
  void Fit();
};

/// Scales its element up, by `most` at the most, where the screen is wider than the phone's 720 units (a landscape
/// canvas keeps the phone's 1280 units of height, so its words would read small): a row that a phone holds at its
/// width reads there at the size of what stands around it. It grows from its pivot, put where it reaches nothing else.
class UIWideScale : public Component {
  TAVU_REFLECTED(UIWideScale);

  float most = 1;

 protected:
  void OnEnabled() override { Fit(); }
  void OnParentChanged() override { Fit(); }

 private:
  void Fit();
};

/// The height of an object's rectangle; 0 for none.
float HeightOf(Handle<SceneObject> object);

/// In the traditional-Chinese edition, gives its text the localisation manager's `chsFont`. The manager must have
/// started before the text is made.
class LocalizationFont : public Component {
  TAVU_REFLECTED(LocalizationFont);

 protected:
  void OnCreated() override;
};

/// Shows the sprite of that name, if there is one, in place of its image's own.
class LocalizationImage : public Component {
  TAVU_REFLECTED(LocalizationImage);

  std::string imagename;

 protected:
  void OnCreated() override;
};

}  // namespace tavu
