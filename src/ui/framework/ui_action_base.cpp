/*
 * Turns selection changes, state requests and clicks on a widget into played states, signals and
 * events for the hosting view. State changes go through `PlayState`, which asks `Players` for the
 * object's animator. `Players` caches what it finds and searches again only when the object seems
 * to have changed.
 */
#include "ui/framework/ui_action_base.h"

#include "engine/core/reflect.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {

TAVU_REFLECT(UIActionBase, Component);

void UIActionBase::SetSelectState(bool isSelect) {
  // The new value is stored before anything plays, so code called from here already reads it
  // through `IsSelect`.
  if (std::exchange(isSelect_, isSelect) == isSelect) return;
  const UIStateType state = isSelect ? UIStateType::Selected : UIStateType::Deselected;
  PlayState(state);
  if (const auto visual = Players().visual) visual->SetState(state);
  UpdateSelectState(isSelect);
}

void UIActionBase::SetStateType(UIStateType state) {
  if (state == UIStateType::Enable || state == UIStateType::Disable) SetEnable(state == UIStateType::Enable);
  PlayState(state);
}

void UIActionBase::OnClick() {
  // Set afresh for each click, or one listener's veto would also block every later click.
  PreClickValid = true;
  onPreClick.Raise(Object());
  if (PreClickValid) onClick.Raise(Object());
}

void UIActionBase::RaiseEvent(UIEventArgs args) {
  args.insID = hostHolderInsID;
  // Calls a copy of the sink, so a handler may reassign `onCallEvent` while it runs.
  if (const UIEventSink sink = onCallEvent) sink(curEventID, args);
}

const UIActionBase::StatePlayers& UIActionBase::Players() {
  const std::size_t components = Object().ComponentList().size();
  // A pooled object's handles are emptied as it goes back to its pool.
  const bool lost = (players_.hadAnimator && !players_.animator) || (players_.hadVisual && !players_.visual);
  // A widget that never had an animator has `hadAnimator` false, so its empty handle doesn't count
  // as lost and cause a search at each call.
  if (!players_.searched || players_.components != components || lost) {
    const Handle<IStateAnimator> animator = GetComponent<IStateAnimator>();
    const Handle<IStateVisual> visual = GetComponent<IStateVisual>();
    players_ = {components, animator, visual, true, static_cast<bool>(animator), static_cast<bool>(visual)};
  }
  return players_;
}

void UIActionBase::PlayState(UIStateType state) {
  if (const auto animator = Players().animator) animator->Play(state);
}

}  // namespace tavu
