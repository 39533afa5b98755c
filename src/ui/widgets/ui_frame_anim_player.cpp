/*
 * Steps through the sprites in Update while playing, raising the signal registered for each frame
 * it shows.
 */
#include "ui/widgets/ui_frame_anim_player.h"

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/image.h"

namespace tavu {

TAVU_REFLECT(UIFrameAnimPlayer, Component, isAutoPlay, movieName, lSprites, fSep, shower);

void UIFrameAnimPlayer::CheckShower() {
  // An image assigned beforehand is left as it is, raycasts included.
  if (shower) return;
  shower = GetComponent<gui::Image>();
  if (shower) shower->SetRaycastTarget(false);
  if (movieName.empty()) movieName = "movieName";
}

void UIFrameAnimPlayer::OnStarted() {
  if (isAutoPlay) StartPlay();
}

void UIFrameAnimPlayer::StartPlay() {
  CheckShower();
  playing_ = true;
  Play(0);
}

void UIFrameAnimPlayer::SetPlaying(bool play) {
  if (!play) return StopPlay();
  if (!playing_) StartPlay();
}

void UIFrameAnimPlayer::Play(int frame) {
  if (lSprites.empty()) return;
  // This makes the loop: with 5 sprites, frame 5 becomes 0.
  cur_frame_ = frame >= 0 && frame < FrameCount() ? frame : 0;
  if (shower) shower->SetSprite(lSprites[cur_frame_]);
  if (const auto found = movie_events_.find(cur_frame_); found != movie_events_.end()) found->second.Raise();
}

Vec2 UIFrameAnimPlayer::ShowerSize() const { return shower ? shower->GetRect().Size() : Vec2(0); }

void UIFrameAnimPlayer::Update() {
  if (!playing_) return;
  gathered_ += Time::Delta();
  if (gathered_ <= fSep) return;
  // The excess is dropped: at 20 ms an update and `fSep` 0.05, frames change every 60 ms.
  gathered_ = 0;
  Play(cur_frame_ + 1);
}

}  // namespace tavu
