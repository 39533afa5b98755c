/*
 * Plays the clips of a UI state, times its completion and shows or hides the objects tied to
 * selection. `Play` and `PlayAndDisable` go through `ChangeState`, which stops the old state's
 * clips, starts the new ones and sets the timer. `Update` advances both, and `OnComplete` then
 * hides the object if asked and runs the callback. `UIStateVisual` shares none of this and just
 * switches objects on and off.
 */
#include "ui/widgets/ui_state_animator.h"

#include <algorithm>
#include "engine/animation/clip.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "ui/framework/ui_holder.h"
#include "ui/widgets/ui_frame_anim_player.h"

namespace tavu {
namespace {
constexpr float kDefaultAnimTime = 1;
}

TAVU_REFLECT(UIStateObj, void, animType, finishNotifyTime, group_filter, objAnimList);
TAVU_REFLECT(UIStateAnimator, Component, AutoDisable, autoPlayAnim, uiStatesObj);

bool UIStateAnimator::IsRepeatOfCurrent(UIStateType state) const {
  // This leans on the numbers of the enum: the actions start at 51 and may repeat, so a new state
  // numbered above them would replay as well.
  return state == anim_type_ && state != UIStateType::ValueChange && state < UIStateType::Action1;
}

bool UIStateAnimator::Matches(const UIStateObj& entry, UIStateType state) const {
  return entry.animType == state && entry.group_filter == current_group_filter;
}

bool UIStateAnimator::Play(UIStateType state, std::function<void()> callback) {
  // A repeat returns before the callback is stored, so the earlier callback stays in place.
  if (IsRepeatOfCurrent(state)) return true;
  AutoDisable = false;
  on_complete_ = std::move(callback);
  if (ChangeState(state)) return true;
  // Forgetting a state that started no clip lets the next request for it be tried anew, not taken
  // for a repeat.
  anim_type_ = UIStateType::None;
  return false;
}

bool UIStateAnimator::PlayAndDisable(UIStateType state) {
  if (IsRepeatOfCurrent(state)) return true;
  AutoDisable = true;
  return ChangeState(state);
}

bool UIStateAnimator::ChangeState(UIStateType state) {
  // Has to come before the assignment, while `anim_type_` still names the state being left.
  StopClips(anim_type_);
  anim_type_ = state;
  bool started = false;
  for (UIStateObj& entry : uiStatesObj) {
    if (!Matches(entry, state)) continue;
    // If several entries match, each restarts the timer, so the last one's time counts.
    StartTimerForCallFinish(entry.finishNotifyTime);
    for (UIObjAnim& clip : entry.objAnimList) {
      if (!clip.obj) continue;
      clip.Play();
      started = true;
    }
  }
  return started;
}

void UIStateAnimator::StopClips(UIStateType state) {
  for (UIStateObj& entry : uiStatesObj) {
    if (!Matches(entry, state)) continue;
    for (UIObjAnim& clip : entry.objAnimList) {
      if (clip.obj) clip.Stop();
    }
  }
}

void UIStateAnimator::Skip(UIStateType state) {
  StopClips(state);
  // Cleared before `OnComplete`, so that a state which the callback starts keeps its own timer.
  // Skipping a state that isn't current leaves the running timer alone.
  if (state == anim_type_) timing_ = false;
  OnComplete();
}

void UIStateAnimator::SetStateParams(UIStateType state, float delayAdd) {
  for (UIStateObj& entry : uiStatesObj) {
    if (entry.animType != state) continue;
    for (UIObjAnim& clip : entry.objAnimList) clip.delayAdd = delayAdd;
  }
}

void UIStateAnimator::AddStateObj(UIStateObj state) {
  // Entries are compared by state alone, so a second group's entry for the same state is refused
  // here too.
  if (std::ranges::count(uiStatesObj, state.animType, &UIStateObj::animType) > 0) {
    return UILogWarning(
        fmt::format("state: {} has customized!!! on the UIButton: {}", EnumName(state.animType), Object().Name()));
  }
  uiStatesObj.push_back(std::move(state));
}

void UIStateAnimator::StartTimerForCallFinish(float seconds) {
  time_go_ = 0;
  // A time of 0.3 is kept; zero or less becomes one second.
  call_finish_time_ = seconds > 0 ? seconds : kDefaultAnimTime;
  timing_ = true;
}

void UIStateAnimator::OnComplete() {
  if (AutoDisable) {
    Object().SetActive(false);
    if (const auto holder = GetComponent<UIHolder>()) holder->isLogicShow = false;
  }
  // Runs a copy, as the callback may call `Play`, which overwrites `on_complete_` while it is
  // still executing.
  if (const auto callback = on_complete_) callback();
}

void UIStateAnimator::OnStarted() {
  if (autoPlayAnim) UIAnimPlayer::PlayAutoAnim(&Object(), autoPlayAnim);
}

void UIStateAnimator::OnDisabled() {
  // Its clips stop with the object, which must not come back half faded.
  if (timing_ && !Object().IsBeingDestroyed()) StopClips(anim_type_);
  // With no current state, the same state can play again when the object comes back.
  anim_type_ = UIStateType::None;
}

void UIStateAnimator::Update() {
  // Clips stand still while the game is paused, which would leave a panel unseen, or never gone.
  const bool opens_or_closes = anim_type_ == UIStateType::Open || anim_type_ == UIStateType::Close;
  if (timing_ && opens_or_closes && Time::Scale() == 0) return Skip(anim_type_);

  for (UIStateObj& entry : uiStatesObj) {
    for (UIObjAnim& clip : entry.objAnimList) {
      if (clip.obj) clip.OnUpdate();
    }
  }
  if (!timing_) return;
  time_go_ += Time::Delta();
  if (time_go_ < call_finish_time_) return;
  timing_ = false;
  OnComplete();
}

TAVU_REFLECT(UIStateVisual, Component, selectedGo, selectedFrameAnim, selectedGoes);

void UIStateVisual::SetState(UIStateType type) {
  if (type == UIStateType::Selected) SetSelectedStateGoes(true);
  if (type == UIStateType::Deselected) SetSelectedStateGoes(false);
}

void UIStateVisual::SetSelectedStateGoes(bool isSelected) {
  selected_ = isSelected;
  if (selectedGo) selectedGo->SetActive(isSelected);
  for (const Handle<SceneObject>& object : selectedGoes) {
    if (object) object->SetActive(isSelected);
  }
}

void UIStateVisual::PlayFrameAnimEff(bool isPlay) {
  if (selectedFrameAnim) selectedFrameAnim->SetPlaying(isPlay);
}

}  // namespace tavu
