/*
 * Fades a cover by changing its image's alpha a little on each fixed update. A fade call only sets
 * a state and a duration through Begin; FixedUpdate then paints and, at full or zero opacity,
 * calls the finish method that raises the event. FadeManager passes calls on to one of two such
 * covers and raises its own events when theirs arrive.
 */
#include "shell/fade_manager.h"

#include <utility>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/image.h"
#include "engine/scene/singleton.h"

namespace tavu {

TAVU_REFLECT(FadeImage, Component, fadeImage, fadeColor, ImageColor, LerpSpeed);
TAVU_REFLECT(FadeManager, Component, FaderGame, FaderUI);

void FadeImage::FadeOut(float time) {
  if (!fadeImage || Opacity() >= 1) return;
  ImageColor = fadeColor;
  Begin(State::Covering, time);
}

void FadeImage::FadeIn(float time) {
  if (fadeImage && Opacity() > 0) Begin(State::Uncovering, time);
}

void FadeImage::FadeOutThenIn(float time) {
  FadeOut(time);
  isOutThenIn_ = true;
}

void FadeImage::Begin(State state, float time) {
  // FinishUncover switches off both the object and the image, so both are switched on again here.
  Object().SetActive(true);
  state_ = state;
  duration_ = time;
  fadeImage->SetEnabled(true);
  Paint(Opacity());
}

void FadeImage::FixedUpdate() {
  if (!fadeImage) return;
  if (ImageColor != fadeColor) {
    ImageColor = Lerp(ImageColor, fadeColor, Time::Delta() * LerpSpeed);
    Paint(Opacity());
  }
  if (state_ == State::Idle) return;
  // The duration is for the full range: 2 seconds at a delta of 0.02 gives steps of 0.01, about
  // 100 from clear but 50 from half. With 0 or less, the next update finishes the fade.
  const float step = duration_ > 0 ? Time::Delta() * (1 / duration_) : 1;
  Paint(Clamp01(Opacity() + (state_ == State::Covering ? step : -step)));
  // The events come last, so that a listener can start the next fade.
  if (state_ == State::Covering && Opacity() >= 1) {
    FinishCover();
  } else if (state_ == State::Uncovering && Opacity() <= 0) {
    FinishUncover();
  }
}

void FadeImage::FinishCover() {
  state_ = State::Idle;
  // Reading the flag clears it, so one request gives one return. The return begins before the
  // event, so a listener that calls FadeIn sets the duration that counts.
  if (std::exchange(isOutThenIn_, false)) FadeIn(duration_);
  OnFadeOut.Raise();
}

void FadeImage::FinishUncover() {
  state_ = State::Idle;
  fadeImage->SetEnabled(false);
  Object().SetActive(false);
  OnFadeIn.Raise();
}

float FadeImage::Opacity() const { return fadeImage->GetColor().a; }

void FadeImage::Paint(float opacity) { fadeImage->SetColor(ImageColor.WithAlpha(opacity)); }

FadeManager& FadeManager::Instance() { return Singleton<FadeManager>::FindOrCreate("FadeManager"); }

void FadeManager::OnCreated() {
  // The newest wins, so a scene's manager replaces one that was made on demand without faders.
  if (const auto other = Singleton<FadeManager>::Registered(); other && other != this) other->Object().Destroy();
  Singleton<FadeManager>::Register(*this);
  Object().KeepAcrossScenes();
  if (FaderGame) {
    FaderGame->OnFadeIn.Add(this, [this] { OnGameFadeIn.Raise(); });
    FaderGame->OnFadeOut.Add(this, [this] { OnGameFadeOut.Raise(); });
  }
  if (FaderUI) {
    FaderUI->OnFadeIn.Add(this, [this] { OnUIFadeIn.Raise(); });
    FaderUI->OnFadeOut.Add(this, [this] { OnUIFadeOut.Raise(); });
  }
}

void FadeManager::SetFadeColor(Color color, bool isUI) {
  if (const auto fader = Fader(isUI)) fader->fadeColor = color;
}

void FadeManager::FadeIn(float time, bool isUI) {
  if (const auto fader = Fader(isUI)) fader->FadeIn(time);
}

void FadeManager::FadeOut(float time, bool isUI) {
  if (const auto fader = Fader(isUI)) fader->FadeOut(time);
}

void FadeManager::FadeOutThenIn(float time, bool isUI) {
  if (const auto fader = Fader(isUI)) fader->FadeOutThenIn(time);
}

void FadeManager::ClearEvents() {
  // The forwarding from the faders stays, so listeners added later are still called.
  for (Signal<>* event : {&OnGameFadeOut, &OnGameFadeIn, &OnUIFadeOut, &OnUIFadeIn}) event->Clear();
}

}  // namespace tavu
