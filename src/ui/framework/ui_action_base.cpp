#include "ui/framework/ui_action_base.h"

#include "engine/core/reflect.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {

TAVU_REFLECT(UIActionBase, Component);

void UIActionBase::SetSelectState(bool isSelect) {
  if (std::exchange(isSelect_, isSelect) == isSelect) return;
  const UIStateType state = isSelect ? UIStateType::Selected : UIStateType::Deselected;
  PlayState(state);
  if (const auto visual = GetComponent<IStateVisual>()) visual->SetState(state);
  UpdateSelectState(isSelect);
}

void UIActionBase::SetStateType(UIStateType state) {
  if (state == UIStateType::Enable || state == UIStateType::Disable) SetEnable(state == UIStateType::Enable);
  PlayState(state);
}

void UIActionBase::OnClick() {
  PreClickValid = true;
  onPreClick.Raise(Object());
  if (PreClickValid) onClick.Raise(Object());
}

void UIActionBase::RaiseEvent(UIEventArgs args) {
  args.insID = hostHolderInsID;
  if (const UIEventSink sink = onCallEvent) sink(curEventID, args);
}

void UIActionBase::PlayState(UIStateType state) {
  if (const auto animator = GetComponent<IStateAnimator>()) animator->Play(state);
}

}  // namespace tavu
