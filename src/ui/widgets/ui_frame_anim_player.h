#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tavu {

namespace gui {
class Image;
struct Sprite;
}  // namespace gui

/// Shows a looping sequence of sprites on an image.
class UIFrameAnimPlayer : public Component {
  TAVU_REFLECTED(UIFrameAnimPlayer);

  void StartPlay();
  /// The current frame stays shown.
  void StopPlay() { playing_ = false; }
  /// Starts or stops it, unless it is so already.
  void SetPlaying(bool play);
  bool IsPlaying() const { return playing_; }
  /// Shows that frame; one past the last is the first.
  void Play(int frame);
  /// Raised whenever that frame is shown.
  Signal<>& MovieEvent(int frame) { return movie_events_[frame]; }

  int FrameCount() const { return static_cast<int>(lSprites.size()); }
  Vec2 ShowerSize() const;

  bool isAutoPlay = false;
  std::string movieName;
  std::vector<Ref<gui::Sprite>> lSprites;
  /// Seconds a frame.
  float fSep = 0.05f;
  Handle<gui::Image> shower;

 protected:
  void OnCreated() override { CheckShower(); }
  void OnStarted() override;

 private:
  void Update() override;
  void CheckShower();

  bool playing_ = false;
  int cur_frame_ = 0;
  float gathered_ = 0;
  std::map<int, Signal<>> movie_events_;
};

}  // namespace tavu
