/*
 * Plays and stops clips in answer to bus events. Play only arms the matching entries; Update then
 * advances each entry's clock, which starts the clip after its delay and may stop it later.
 * Entries without an object are passed over throughout.
 */
#include "ui/widgets/ui_event_animator.h"

#include "engine/animation/clip.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "game/events.h"
#include "ui/events.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/widgets/ui_anim_player.h"

namespace tavu {

TAVU_REFLECT(UIEventAnim, void, EventName, delay, finishTime, obj, anim);

void UIEventAnim::OnUpdate() {
  timeGo += Time::Delta();
  if (started && timeGo >= delay) {
    // The same clock now measures playing time. With a delay of 0.5 and a finish time of 2, the
    // clip stops about 2.5 seconds after the event.
    timeGo = 0;
    UIAnimPlayer::Play(obj, anim);
    started = false;
    played = true;
  } else if (!started && played && finishTime > 0 && timeGo >= finishTime) {
    Stop();
  }
}

void UIEventAnim::Stop() {
  // Clears a pending start too, so stopping during the delay means the clip never plays, though
  // the finish is still broadcast.
  started = played = false;
  UIAnimPlayer::Stop(obj, anim);
  UINotifyMgr::Broadcast(Events::UIEventAnimFinish, EventName);
}

TAVU_REFLECT(UIEventAnimator, Component, uiEventAnimList);

void UIEventAnimator::OnStarted() {
  UINotifyMgr::Register(this, &UIEventAnimator::Play, Events::UIEventAnim);
  UINotifyMgr::Register(this, &UIEventAnimator::Stop, Events::UIEventAnimStop);
  listening_ = true;
}

void UIEventAnimator::OnDestroyed() {
  // One under a part of the panel that was never shown never started, so it has nothing to remove.
  if (!listening_) return;
  UINotifyMgr::Remove(this, &UIEventAnimator::Play);
  UINotifyMgr::Remove(this, &UIEventAnimator::Stop);
}

void UIEventAnimator::Play(UIEventType type) {
  for (UIEventAnim& entry : uiEventAnimList) {
    if (!entry.obj || entry.EventName != type) continue;
    entry.started = true;
    // A repeated event restarts the delay, even while the clip is playing.
    entry.timeGo = 0;
  }
}

void UIEventAnimator::Stop(UIEventType type) {
  for (UIEventAnim& entry : uiEventAnimList) {
    if (entry.obj && entry.EventName == type) entry.Stop();
  }
}

void UIEventAnimator::Update() {
  for (UIEventAnim& entry : uiEventAnimList) {
    if (entry.obj) entry.OnUpdate();
  }
}

}  // namespace tavu
