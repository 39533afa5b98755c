#pragma once

#include "engine/core/reflected.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tavu {

namespace gui {
class Image;
}

/// Fades one full-screen image in game time. Fading out covers the screen, and fading in uncovers it. A fade towards
/// the opacity already reached does nothing and raises no event.
class FadeImage : public Component {
  TAVU_REFLECTED(FadeImage);

  void FadeOut(float time);
  void FadeIn(float time);
  void FadeOutThenIn(float time);

  Handle<gui::Image> fadeImage;
  /// The colour that the cover drifts towards, and that a new cover starts in.
  Color fadeColor = Color::Clear();
  /// The cover's present colour; its opacity is the image's own.
  Color ImageColor = Color::Clear();
  float LerpSpeed = 1;

  Signal<> OnFadeOut;
  Signal<> OnFadeIn;

 private:
  enum class State { Idle, Covering, Uncovering };

  void FixedUpdate() override;
  void Begin(State state, float time);
  void FinishCover();
  void FinishUncover();
  float Opacity() const;
  void Paint(float opacity);

  State state_ = State::Idle;
  float duration_ = 1;
  bool isOutThenIn_ = false;
};

/// The two screen covers: one over the game view and one over the UI. Without a fader, its fades do nothing.
class FadeManager : public Component {
  TAVU_REFLECTED(FadeManager);

  static FadeManager& Instance();

  void SetFadeColor(Color color, bool isUI = false);
  void FadeIn(float time, bool isUI = false);
  void FadeOut(float time, bool isUI = false);
  void FadeOutThenIn(float time, bool isUI = false);
  void ClearEvents();

  Handle<FadeImage> FaderGame;
  Handle<FadeImage> FaderUI;

  Signal<> OnGameFadeOut;
  Signal<> OnGameFadeIn;
  Signal<> OnUIFadeOut;
  Signal<> OnUIFadeIn;

 protected:
  void OnCreated() override;

 private:
  Handle<FadeImage> Fader(bool isUI) const { return isUI ? FaderUI : FaderGame; }
};

}  // namespace tavu
