#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tavu {

namespace gui {
class Slider;
class Text;
}  // namespace gui

/// In the first scene: loads the start-up scene behind a boot bar.
class GameLauncher : public Component {
  TAVU_REFLECTED(GameLauncher);

  Handle<SceneObject> bg;
  Handle<gui::Slider> slider;
  Handle<gui::Text> text;

 private:
  void OnStarted() override;
  void ShowProgress(float progress);
  Routine HideJob();
};

/// Stands in for the intro movie: it broadcasts "game_movie_play_finished" a second after each start.
class MoviePlayer : public Component {
  TAVU_REFLECTED(MoviePlayer);

  static void Play();

  std::string videoName;

 private:
  void OnStarted() override { Play(); }
};

/// Hides its object as it starts, and shows it again after a while.
class Delay : public Component {
  TAVU_REFLECTED(Delay);

  float delayTime = 1;

 private:
  void OnStarted() override;
};

}  // namespace tavu
