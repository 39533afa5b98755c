/*
 * Carries a view from waking to its end. Waking gives it an instance id, ties its widgets' events
 * to it and finds its view-model; starting runs that view-model and plays the opening. `animType_`
 * steers the rest: while it is `Close` the view neither starts, updates nor opens again, and
 * `CompleteAnim` clears it as the state ends. A closing ends the view-model first, then plays, and
 * only then is the object returned to its pool, parked or destroyed. A pooled or parked view keeps
 * its id, tables and view-model and wakes again with them.
 */
#include "ui/framework/ui_holder.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "shell/scene_pool.h"
#include "ui/events.h"
#include "ui/framework/cell_park.h"
#include "ui/framework/ui_action_base.h"
#include "ui/framework/ui_handler.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_linker.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {
namespace {

constexpr int kMaxHolderInsID = 2147438647;

void CollectTagged(SceneObject& object, std::string_view tag, std::vector<SceneObject*>& found) {
  if (object.Tag() == tag) found.push_back(&object);
  for (SceneObject* child : object.ChildList()) CollectTagged(*child, tag, found);
}

// Counts from 1 to the limit and then starts over: with `last` at the limit, the remainder is 0
// and the next id is 1. So 0 is never given and the addition can't overflow.
int GetUIInstanceID() {
  static int last = 0;
  last = last % kMaxHolderInsID + 1;
  if (last == kMaxHolderInsID) {
    LogWarning(
        "====== Tavu ===> THE DACKNESS AGE IS COMING......\n BUT IT SHOULD BE NEVER HAPPEN! \n"
        " (FRIENDLY ATTENTION: FORCE RELOAD THE GAME)");
    platform::RequestQuit();
  }
  return last;
}

Handle<UIActionBase> WidgetOn(Handle<SceneObject> object) {
  return object ? object->GetComponent<UIActionBase>() : nullptr;
}

/// Runs a binder's step, logging what it throws as `Guarded` does. Lists start and close their cells by the hundred,
/// so the context is named only when there is something to log.
template <class Action>
void GuardedStep(std::string_view step, UIPanelType type, Action&& action) {
  // A throw ends the step but not the caller, so a view whose view-model fails while closing still
  // goes away. Calls after the failing one within the same step are skipped.
  try {
    std::forward<Action>(action)();
  } catch (...) {
    LogCurrentException(std::string(step) + " " + EnumName(type));
  }
}

}  // namespace

TAVU_REFLECT(UIObject, void, id, obj);
TAVU_REFLECT(UIEvent, void, eventID, obj);
TAVU_REFLECT(UIHolder, Component, typeID, objectList, eventList, partial);

bool UIHolder::UseObjectPool() const { return static_cast<bool>(hasStarted_ ? pooled_ : GetComponent<PooledObject>()); }

bool UIHolder::IsInThePool() const {
  // A pool marks its object as it makes it, before the view starts; each broadcast to a panel type asks every view.
  const Handle<PooledObject> pooled = hasStarted_ ? pooled_ : GetComponent<PooledObject>();
  return pooled && !pooled->IsActive();
}

void UIHolder::OnCreated() { Awake(); }

// Works on a copy of the reference, as the call may close the view, and `EndBinder` then empties
// `binder_`.
void UIHolder::OnEnabled() {
  if (const Ref<UIBinder> binder = binder_) binder->OnEnable();
}

// Does nothing for a view that `Init` has started already or that was closed before its first
// start.
void UIHolder::OnStarted() {
  if (!hasStarted_ && animType_ != UIStateType::Close) Start();
}

void UIHolder::Update() {
  // A parked cell that has been refilled starts as a new one would, before its first update.
  if (!hasStarted_ && awaked_ && animType_ != UIStateType::Close) Start();
  FinishStalledAnim();
  if (const Ref<UIBinder> binder = binder_; binder && animType_ != UIStateType::Close) binder->OnUpdate();
}

void UIHolder::OnDisabled() {
  // The animator stands still from here on, and the view would never end.
  if (animType_ != UIStateType::Close) return;
  // The state is tested again when the call runs, as the closing may have completed meanwhile and
  // must not end the view twice.
  CallLater(0, [this] {
    if (animType_ == UIStateType::Close) CompleteAnim();
  });
}

void UIHolder::OnDestroyed() {
  UIHub::CloseUI(insID);
  // A pooled view's view-model has outlived its closings.
  if (const Ref<UIBinder> binder = std::exchange(binder_, {})) {
    binder->OnEndSon();
    binder->ExpireHandles();
  }
}

// Starts the view in this call instead of waiting for `OnStarted`, which then finds `hasStarted_`
// set. The closing has cleared `awaked_`, so a kept view-model gets `OnAwake` once more.
void UIHolder::Init() {
  isLogicShow = true;
  Awake();
  OnEnabled();
  Start();
}

void UIHolder::Resume() {
  const auto wake = [](UIHolder& view) {
    view.isLogicShow = true;
    view.animType_ = UIStateType::None;
    view.hasStarted_ = false;
    view.Awake();
  };
  wake(*this);
  for (const Handle<UIHolder>& view : std::exchange(parkedInner_, {})) {
    if (view) wake(*view);
  }
}

// `Awake` calls this only while `insID` is negative, and the id set here is at least 1, so a
// reused view doesn't build its tables again.
void UIHolder::InitTables() {
  insID = GetUIInstanceID();
  templateName_ = Object().Name();
  for (const auto& [id, object] : objectList) {
    if (const auto widget = WidgetOn(object)) widget->hostHolderInsID = insID;
    // For a repeated id the first object stays, in both tables.
    if (!objDict_.emplace(id, object).second) {
      UILogError(fmt::format("holder object ID has existed: {}", id));
    } else if (id >= 0 && id < kSlotsByIndex) {
      // Id 5 in an empty table grows it to 6 entries, and 0 to 4 stay empty handles until their
      // own ids come.
      if (id >= std::ssize(bySlot_)) bySlot_.resize(id + 1);
      bySlot_[id] = object;
    }
  }
  for (const auto& [eventID, object] : eventList) {
    const Handle<UIActionBase> widget = WidgetOn(object);
    if (!widget) continue;
    widget->curEventID = eventID;
    widget->hostHolderInsID = insID;
    // Holds a handle and not a bare `this`, so an event raised after the view has gone is dropped.
    widget->onCallEvent = [self = Handle(this)](int id, const UIEventArgs& args) {
      if (self) self->CallEvent(id, args);
    };
  }
}

void UIHolder::Awake() {
  if (insID < 0) InitTables();
  // Set before the work below, so a call that comes back here during `OnAwake` returns at once.
  if (std::exchange(awaked_, true)) return;
  UILinker::AddHolder(*this);
  if (!binder_) binder_ = UIHandler::Instance().GetUIBinder(typeID, insID);
  if (const Ref<UIBinder> binder = binder_) binder->OnAwake();
}

void UIHolder::Start() {
  hasStarted_ = true;
  pooled_ = GetComponent<PooledObject>();
  if (const Ref<UIBinder> binder = binder_) GuardedStep("starting", typeID, [&] { binder->OnStart(); });
  // A closing without animation is complete by now and has put `animType_` back to `None`, which
  // the test in `OnOpen` would let through; only the registry still tells.
  if (!UIHub::GetHolder(insID)) return;  // It has closed itself.
  OnOpen();
  UIHub::CheckUsingUIByLoad(*this);
}

void UIHolder::OnOpen() {
  if (animType_ == UIStateType::Close) return;
  // Must precede the animation, which isn't played on an inactive object.
  Object().SetActive(true);
  PlayAnimation(UIStateType::Open);
}

void UIHolder::OnClose() {
  if (awaked_ && animType_ != UIStateType::Close) {
    // Set before the view-model ends, so that a close called from its last steps finds the view
    // closing and doesn't end it again.
    animType_ = UIStateType::Close;
    EndBinder();
    PlayAnimation(UIStateType::Close);
  }
  CloseDialogBg();
}

void UIHolder::PlayAnimation(UIStateType state) {
  animType_ = state;
  // Ignores a late report: if `Close` began while `Open` was playing, the end of `Open` finds
  // `Close` in `animType_` and does nothing.
  const auto complete = [self = Handle(this), state] {
    if (self && self->animType_ == state) self->CompleteAnim();
  };
  // Clips run on game time, so a panel opened during a pause would stay at its first, invisible frame.
  const bool canAnimate = Object().ActiveInHierarchy() && !Object().IsBeingDestroyed() && Time::Scale() > 0;
  const auto animator = GetComponent<IStateAnimator>();
  if (!animator || !canAnimate || !animator->Play(state, complete)) complete();
}

void UIHolder::CompleteAnim() {
  // The state is cleared before anything is called, so a second report of the same end finds
  // `None`.
  if (std::exchange(animType_, UIStateType::None) == UIStateType::Close) {
    awaked_ = false;
    NotifyMgr::Broadcast(Events::UIUnloadUIPanel, insID);
    OnEnd();
    UIHub::OnFadedOut(*this);
  } else if (const Ref<UIBinder> binder = binder_) {
    binder->OnOpen();
  }
}

void UIHolder::FinishStalledAnim() {
  if (animType_ == UIStateType::None) return;
  // With time standing still the clip is skipped to its end; the state is then read afresh, and
  // completed here if it is still set and nothing plays.
  if (const auto animator = GetComponent<IStateAnimator>(); animator && Time::Scale() == 0) animator->Skip(animType_);
  if (animType_ != UIStateType::None && !IsPlayingAnim()) CompleteAnim();
}

bool UIHolder::IsPlayingAnim() const {
  const auto animator = GetComponent<IStateAnimator>();
  return animator && animator->isPlaying();
}

void UIHolder::EndBinder() {
  const Ref<UIBinder> binder = binder_;
  if (!binder) return;
  // Decided now, because `OnEnd` needs it after the animation. The pool goes before the park: a
  // pooled view only unbinds its events and keeps its view-model and handles.
  parking_ = !UseObjectPool() && CellPark::Accepts(*this);
  GuardedStep("closing", typeID, [&] {
    binder->OnUnbindEvents();
    if (parking_) {
      // The views inside stay with the cell: their ids in its view-model hold for its next value.
      SuspendInner();
      binder->EndPreviews();
      binder->OnEnd();
    } else if (!UseObjectPool()) {
      binder->OnEndBinder();
    }
  });
  if (UseObjectPool()) return;
  binder->ExpireHandles();
  if (!parking_) endedBinder_ = std::exchange(binder_, {});
}

void UIHolder::SuspendInner() {
  GetComponentsInChildren(parkedInner_, Inactive::Include);
  // One never shown has never woken, and wakes with the cell no more than in a new one.
  std::erase_if(parkedInner_, [this](const Handle<UIHolder>& view) { return view.Get() == this || !view->awaked_; });
  for (const Handle<UIHolder>& view : parkedInner_) view->Suspend();
  // One that was closing has ended.
  std::erase_if(parkedInner_, [](const Handle<UIHolder>& view) { return !view || view->Object().IsBeingDestroyed(); });
}

void UIHolder::Suspend() {
  // One that was closing already ends as it would have.
  if (animType_ == UIStateType::Close) return CompleteAnim();
  if (!awaked_) return;
  if (UIHub::GetHolder(insID)) {
    UILinker::RemoveHolderDictElement(insID);
    UINotifyMgr::Broadcast(Events::UIUnloadUIPanel4MainTown, insID);
  }
  if (const Ref<UIBinder> binder = binder_) {
    GuardedStep("closing", typeID, [&] {
      binder->OnUnbindEvents();
      binder->EndPreviews();
      binder->OnEnd();
    });
    binder->ExpireHandles();
  }
  // Cleared so that `Resume` can wake and start the view again; `insID` stays, and with it the
  // tables.
  awaked_ = hasStarted_ = false;
  animType_ = UIStateType::None;
  NotifyMgr::Broadcast(Events::UIUnloadUIPanel, insID);
}

void UIHolder::CloseDialogBg() {
  // `dialogBg` is emptied before the hub is called, so a call coming back here doesn't close the
  // background twice.
  if (dialogBg != kNoId) UIHub::CloseUI(std::exchange(dialogBg, kNoId));
}

void UIHolder::OnEnd() {
  CloseDialogBg();
  // Before the object is pooled or parked, or its next use would begin with hidden corners.
  SetCornersCovered(false);
  if (UseObjectPool()) {
    ScenePool::ReturnObjectToPool(&Object());
    return;
  }
  // The mark is cleared even if the park refuses the cell, which is then destroyed like any other.
  if (std::exchange(parking_, false) && CellPark::Park(*this)) return;
  DestroyWebView();
  Object().Destroy();
}

void UIHolder::SetCornersCovered(bool covered) {
  // Covering twice would record the corners as hidden, and uncovering would then leave them so.
  if (std::exchange(cornersCovered_, covered) == covered) return;
  if (!covered) {
    for (const auto& [object, shown] : std::exchange(coveredCorners_, {})) {
      if (object) object->SetActive(shown);
    }
    return;
  }
  std::vector<SceneObject*> corners;
  CollectTagged(Object(), kCornerTag, corners);
  for (SceneObject* corner : corners) {
    coveredCorners_.push_back({corner, corner->ActiveSelf()});
    corner->SetActive(false);
  }
}

void UIHolder::BuildCornerLists() {
  std::vector<SceneObject*> corners;
  CollectTagged(Object(), kCornerTag, corners);
  for (SceneObject* corner : corners) {
    for (const Handle<ILst>& list : corner->GetComponentsInChildren<ILst>()) {
      if (list) list->BuildPendingItems();
    }
  }
}

UIHolder::CoveredCorner* UIHolder::CoveredCornerOf(const SceneObject& object) {
  const auto found =
      std::ranges::find(coveredCorners_, &object, [](const CoveredCorner& corner) { return corner.object.Get(); });
  return found == coveredCorners_.end() ? nullptr : &*found;
}

void UIHolder::ToggleDialogBg(bool isShow) { isShow ? UIHub::ShowPanel(dialogBg) : UIHub::HidePanel(dialogBg); }

void UIHolder::SetInScreen(bool inScreen) {
  const bool wanted = inScreen && isLogicShow;
  if (Object().ActiveSelf() != wanted) Object().SetActive(wanted);
}

void UIHolder::OnListInited(int objId) {
  if (const Ref<UIBinder> binder = binder_) binder->OnListInited(objId);
}

void UIHolder::CallEvent(int eventID, const UIEventArgs& args) {
  // Filled before the list's callback, which might change the index. In item 3, a handler's `int`
  // is 3 unless the widget gave an index of its own.
  UIEventArgs forwarded = args;
  forwarded.insID = insID;
  forwarded.itemIndex = curIdxInList;
  if (isLstItem() && onCallEvent4List) onCallEvent4List(curIdxInList, args);
  UIHandler::Instance().OnHolderEventHandle(typeID, eventID, forwarded);
}

Handle<SceneObject> UIHolder::GetObj(int slot) const {
  // Small slots are answered without the map, since `InitTables` puts them in both. Slot 7 in a
  // table of 5 entries is empty.
  if (slot >= 0 && slot < kSlotsByIndex) return slot < std::ssize(bySlot_) ? bySlot_[slot] : Handle<SceneObject>();
  return ValueOr(objDict_, slot);
}

Handle<SceneObject> UIHolder::GetEvt(int index) const {
  return index >= 0 && index < std::ssize(eventList) ? eventList[index].obj : nullptr;
}

}  // namespace tavu
