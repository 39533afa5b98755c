/*
 * Turns pointer events on `btnObj` into button events. MouseDown opens a press and may start a
 * timer; MouseUp, MouseOutside or OnDisabled closes it. A plain click goes through OnAction, which
 * adds logging and sound, while the other kinds and held repeats go straight to OnActionWithState.
 * If the timer fires first, OnLongPress reports a long press or starts the RepeatWhileHeld
 * routine. Repeating buttons of one panel meet in a static map keyed by `hostHolderInsID`; it
 * holds raw pointers, so a button has to leave it before it dies.
 */
#include "ui/widgets/ui_button.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/button.h"
#include "engine/platform/input.h"
#include "game/actors/audio/audio_manager.h"
#include "shell/time_manager.h"
#include "shell/time_watcher.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_event_listener.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_hub.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

constexpr int kRepeatMilliseconds = 100;

// A panel's held steppers: one step clock, which any of them resets, and the buttons repeating now, in the order
// they began. Only the leader steps, so holding + and - together moves the count one way.
struct HeldSteppers {
  // Empty until the first step, so the first button held in a panel clicks as soon as its routine
  // runs.
  std::optional<DateTime> last;
  std::vector<UIButton*> held;

  // Needs a non-empty list. With A held before B, B leads as the latest, unless A has
  // `repeatsFirst`; if both have it, A leads as the earlier.
  const UIButton* Leader() const {
    const auto first = std::ranges::find_if(held, &UIButton::repeatsFirst);
    return first != held.end() ? *first : held.back();
  }
};

std::map<int, HeldSteppers>& HeldByPanel() {
  static std::map<int, HeldSteppers> panels;
  return panels;
}

// More than 100 whole milliseconds; a clock set back by a second or more steps at once rather than stalling.
bool RepeatIsDue(TimeSpan waited) {
  // A wait of exactly 100 ms is not due yet; 101 ms is.
  return waited.Milliseconds() > kRepeatMilliseconds || waited.Seconds() != 0 || waited.Minutes() != 0 ||
         waited.Hours() != 0;
}

void LogClick(const std::string& name, int host, std::optional<UIPanelType> panel) {
  const UIHooks& hooks = UIHooks::Get();
  if (panel && hooks.isAutomationRecording && hooks.isAutomationRecording()) {
    LogInfo("Click {},{},{}", EnumName(*panel), name, static_cast<int>(*panel));
    if (hooks.recordClick) hooks.recordClick(host, name);
  }
  if (!AudioManager::Instance().LogButton) return;
  if (!panel) return LogInfo("Unknown button holder!!!!!!!!!!!!!!!!");
  LogInfo("Button Name:{} Panel Type:{}", name, static_cast<int>(*panel));
}

void PlayClickSound(const std::string& name, std::optional<UIPanelType> panel) {
  AudioManager& audio = AudioManager::Instance();
  // The flag works once: reading it clears it, so it mutes one click and the next sounds again.
  if (std::exchange(audio.Skip_Default_Button_Sound, false)) return;
  for (const auto& row : PrototypeStorage::Instance().dict_sound_config) {
    // Both the panel and the name must match, and the first such row wins. Without a panel no row
    // can match, which leaves the confirm sound.
    if (!panel || row->arg != static_cast<int>(*panel) || row->name != name) continue;
    audio.PlaySE(row->audio);
    return;
  }
  audio.PlayUISE(UISound::kConfirm);
}

std::optional<UIPanelType> PanelTypeOf(int insID) {
  const Handle<UIHolder> holder = UIHub::GetHolder(insID);
  return holder ? std::optional(holder->typeID) : std::nullopt;
}

}  // namespace

TAVU_REFLECT(UIButton, UIActionBase, btnObj, btnName, selectedState, disabledState, isLongPressEnable, longPressTime,
             repeatWhileHeld, repeatsFirst, oneHoldAtATime, layoutTyp, CheckOutScene, type, clickLimitCheck,
             pressesWhenDisabled);

// The panel's list holds a raw pointer to this button, which would dangle if it stayed there.
UIButton::~UIButton() { StopRepeating(); }

void UIButton::OnCreated() {
  if (layoutTyp == Btn_LayoutTyp::Normal) AddDefaultAnims();
  if (btnObj) {
    UIEventListener& listener = UIEventListener::Get(*btnObj);
    listener.onDown.Set(this, &UIButton::MouseDown);
    listener.onExit.Set(this, &UIButton::MouseOutside);
    listener.onUp.Set(this, &UIButton::MouseUp);
  } else {
    LogError("Don't forget to set 'btnObj' reference! / btn name : {}/host panel ins ID: {}", Object().Name(),
             hostHolderInsID);
  }
  if (!IsSelect()) UpdateSelectState(false);
  if (!disabledState) return;
  // Otherwise the overlay's own graphics could catch the pointer in place of `btnObj`.
  for (const auto& graphic : disabledState->GetComponents<gui::Graphic>()) graphic->SetRaycastTarget(false);
}

void UIButton::AddDefaultAnims() {
  const Handle<UIAsset> asset = UIAsset::Instance();
  if (!asset) return;
  const auto add = [&](UIStateType state, const Ref<AnimationClip>& clip, float seconds) {
    if (!clip) return;
    Object().GetOrAddComponent<UIStateAnimator>()->AddStateObj(
        {.animType = state, .finishNotifyTime = seconds, .objAnimList = {{.obj = &Object(), .anim = clip}}});
  };
  add(UIStateType::MouseDown, asset->mouseDownAnim, asset->time_mouseDownAnim);
  add(UIStateType::MouseUp, asset->mouseUpAnim, asset->time_mouseUpAnim);
}

// A button that is hidden under the finger hears no release, and would ignore every later press.
void UIButton::OnDisabled() {
  // Ends the press without raising an event: a handler that waits for a release or a long-press
  // end hears nothing when the button is hidden.
  if (!std::exchange(is_mouse_down_, false)) return;
  EndLongPress();
  if (!Object().IsBeingDestroyed()) PlayAnims(UIStateType::MouseUp);
}

void UIButton::PlayAnims(UIStateType state) {
  const Handle<UIStateAnimator> animator = btnObj ? btnObj->GetComponent<UIStateAnimator>() : nullptr;
  // On a panel's root, a press must not take the place of the closing that the panel waits for.
  if (!animator || animator->CurrentState() == UIStateType::Close) return;
  // While paused, a press plays nothing. Only a button pressed before the pause still has a pose
  // to undo.
  if (Time::Scale() != 0) {
    animator->Play(state);
  } else if (state == UIStateType::MouseUp && animator->CurrentState() == UIStateType::MouseDown) {
    // Clips stand still while the game is paused: let go then, the button takes its released pose at once rather than
    // stay pressed until the next press.
    animator->Play(state);
    animator->Skip(state);
  }
}

// Adding, finding and removing the timer all rebuild this key, so neither id may change during a
// press, and the pair must differ between buttons held at once.
std::string UIButton::TimerKey() const {
  return fmt::format("UI_Compo_Button_LongPress_InsID{}_EvtID{}", hostHolderInsID, curEventID);
}

void UIButton::MouseDown() {
  if (!TakesPresses() || is_mouse_down_) return;
  // Drops a skip left over from before, so only one requested during this press can swallow its
  // click.
  skip_action_ = false;
  PlayAnims(UIStateType::MouseDown);
  // Set before the event below, so that if its handler hides the button, OnDisabled still finds a
  // press to end.
  is_mouse_down_ = true;
  mouse_down_pos_ = input::PointerPosition();
  if (type == Btn_Type::Pressed) return OnActionWithState(Btn_EvtTyp::Pressed_MouseDown);
  if (!TimesLongPress()) return;
  TimeWatcher::Instance().AddWatcher(TimerKey(), std::max(0, TruncateToInt(longPressTime * 1000)), false,
                                     WhileAlive(this, &UIButton::OnLongPress), true);
}

void UIButton::OnLongPress() {
  if (!is_mouse_down_) return;  // The timer's call was already queued at the release.
  is_long_press_ = true;
  if (!repeatWhileHeld) return OnActionWithState(Btn_EvtTyp::LongPress_MouseDown);
  // Joins the list before the others are removed. The list then can't run empty in EndPanelHold,
  // so the panel's entry and its clock survive the handover, and the new button waits out the
  // current interval instead of stepping early.
  HeldByPanel()[hostHolderInsID].held.push_back(this);
  EndPanelHold();
  repeating_ = StartRoutine(RepeatWhileHeld());
}

Routine UIButton::RepeatWhileHeld() {
  while (true) {
    HeldSteppers& panel = HeldByPanel()[hostHolderInsID];
    // A disabled button keeps its place and resumes once enabled; while it leads, the others don't
    // step either. At a steady 20 ms a frame, steps come every sixth frame, 120 ms apart, since
    // 100 ms is not yet due.
    if (TakesPresses() && panel.Leader() == this && (!panel.last || RepeatIsDue(TimeManager::Now() - *panel.last))) {
      // Stamped before the event, because the handler may end the hold and erase this entry. Don't
      // use `panel` after the call.
      panel.last = TimeManager::Now();
      OnActionWithState(Btn_EvtTyp::NormalClick);
    }
    co_await NextFrame();
  }
}

// Harmless for a button that isn't repeating. When the last one leaves, the entry goes and the
// clock with it, so the next hold starts with an immediate step.
void UIButton::StopRepeating() {
  repeating_.Stop();
  const auto panel = HeldByPanel().find(hostHolderInsID);
  if (panel == HeldByPanel().end()) return;
  std::erase(panel->second.held, this);
  if (panel->second.held.empty()) HeldByPanel().erase(panel);
}

void UIButton::EndPanelHold() {
  const auto panel = HeldByPanel().find(hostHolderInsID);
  if (!oneHoldAtATime || panel == HeldByPanel().end()) return;
  // The panel's step clock stays.
  std::vector<UIButton*>& held = panel->second.held;
  // Walks a copy, since the loop erases from `held`. The stopped buttons keep `is_long_press_`: if
  // B takes over from A, letting go of A is still no click, and it ends B's hold as well.
  for (UIButton* other : std::vector(held)) {
    if (other == this || !other->oneHoldAtATime) continue;
    other->repeating_.Stop();
    std::erase(held, other);
  }
  // Happens when EndLongPress calls this, as the button itself has left the list by then.
  if (held.empty()) HeldByPanel().erase(panel);
}

bool UIButton::EndLongPress() {
  StopRepeating();
  if (is_long_press_ && repeatWhileHeld) EndPanelHold();
  if (TimesLongPress() && TimeWatcher::Instance().ContainKey(TimerKey())) {
    TimeWatcher::Instance().RemoveWatcher(TimerKey());
  }
  return std::exchange(is_long_press_, false);
}

void UIButton::MouseUp() {
  const bool was_long = EndLongPress();
  // No press is open: the pointer left earlier, or the button was hidden. Only `CheckOutScene`
  // buttons report such a release.
  if (!std::exchange(is_mouse_down_, false)) {
    if (CheckOutScene && ReportsLongPress()) OnActionWithState(Btn_EvtTyp::LongPress_MouseUp);
    if (CheckOutScene && type == Btn_Type::Pressed) OnActionWithState(Btn_EvtTyp::Pressed_MouseUp);
    return;
  }
  // Comes before the checks, so a button disabled in mid-press still returns to its released pose.
  PlayAnims(UIStateType::MouseUp);
  if (!TakesPresses() || std::exchange(skip_action_, false)) return;
  // With a limit of 10, a release 10 pixels away still counts and one 12 away reports nothing, for
  // `Pressed` buttons too.
  if (clickLimitCheck != 0 && clickLimitCheck < Distance(mouse_down_pos_, input::PointerPosition())) return;
  if (type == Btn_Type::Pressed) return OnActionWithState(Btn_EvtTyp::Pressed_MouseUp);
  if (was_long) {
    if (!repeatWhileHeld) OnActionWithState(Btn_EvtTyp::LongPress_MouseUp);
    return;
  }
  if (type == Btn_Type::NormalAndLongPressed) OnAction();
}

void UIButton::MouseOutside() {
  // Leaving closes the press for good: coming back and letting go inside is no click.
  const bool was_long = EndLongPress();
  if (std::exchange(is_mouse_down_, false)) PlayAnims(UIStateType::MouseUp);
  if (!TakesPresses()) return;
  // Raised whenever the pointer leaves, whether or not a press was open.
  if (type == Btn_Type::Pressed) OnActionWithState(Btn_EvtTyp::Pressed_MouseOutSide);
  if (was_long && !repeatWhileHeld) OnActionWithState(Btn_EvtTyp::LongPress_MouseOutside);
}

void UIButton::OnAction() {
  if (!onCallEvent) return;
  // The handler may destroy this button.
  const std::string name = btnObj ? btnObj->Name() : Object().Name();
  const int host = hostHolderInsID;
  LogClick(name, host, PanelTypeOf(host));
  OnActionWithState(Btn_EvtTyp::NormalClick);
  // Played after the handler, which can thus set `Skip_Default_Button_Sound` for this very click.
  // The panel is looked up again because the handler may have closed it.
  PlayClickSound(name, PanelTypeOf(host));
}

void UIButton::OnActionWithState(Btn_EvtTyp kind) { RaiseEvent({.kind = kind}); }

void UIButton::SetEnable(bool isEnable) {
  if (const Handle<gui::Button> button = btnObj ? btnObj->GetComponent<gui::Button>() : nullptr) {
    button->SetInteractable(isEnable);
    button->SetEnabled(isEnable);
  }
  if (disabledState) disabledState->SetActive(!isEnable);
  // The pointer handlers go by this flag, not by the state of the `gui::Button`.
  is_enable_ = isEnable;
}

void UIButton::UpdateSelectState(bool isSelect) {
  if (selectedState) selectedState->SetActive(isSelect);
}

void UIButton::SetName(const std::string& name) {
  if (btnName) return btnName->SetText(name);
  UILogWarning("No button's name text component attached: " + (btnObj ? btnObj->Name() : Object().Name()));
}

}  // namespace tavu
