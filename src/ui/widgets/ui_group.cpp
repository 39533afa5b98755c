#include "ui/widgets/ui_group.h"

#include <utility>
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "shell/while_alive.h"

namespace tavu {

TAVU_REFLECT(UIGroup, UIActionBase, actionObjList, dragItemCon);

void UIGroup::CheckInit() {
  if (std::exchange(has_init_, true)) return;
  for (int i = 0; i < std::ssize(actionObjList); ++i) {
    if (actionObjList[i]) {
      WireTab(*actionObjList[i], i);
    } else {
      UILogError("_actionObjList is null!");
    }
  }
}

void UIGroup::OnStarted() {
  for (int i = 0; i < std::ssize(actionObjList); ++i) {
    if (const auto widget = WidgetAt(i)) widget->hostHolderInsID = hostHolderInsID;
  }
}

void UIGroup::WireTab(SceneObject& tab, int index) {
  if (const auto widget = tab.GetComponent<UIActionBase>()) {
    widget->curEventID = index;
    widget->hostHolderInsID = hostHolderInsID;
    widget->onCallEvent = WhileAlive(this, [this](int tapped, const UIEventArgs&) { SetSelectIdx(tapped); });
  } else if (const auto getter = tab.GetComponent<UIActionGetter>()) {
    if (!dragItemCon) UILogWarning("No containter for dragged item!");
    getter->dragItemCon = dragItemCon;
    getter->curIdxID = index;
    getter->currHolderInsID = hostHolderInsID;
    getter->onCallEvent = WhileAlive(this, &UIGroup::UpdateSwapState);
  } else {
    UILogWarning(
        fmt::format("Don't forget to operate callback script on ui group component with id: {}, on holder panel: {}",
                    curEventID, hostHolderInsID));
  }
}

Handle<UIActionBase> UIGroup::WidgetAt(int index) const {
  if (index < 0 || index >= std::ssize(actionObjList) || !actionObjList[index]) return {};
  return actionObjList[index]->GetComponent<UIActionBase>();
}

void UIGroup::SetSelectIndex(int index, int other) {
  CheckInit();
  if (const Handle<UIActionBase> chosen = WidgetAt(index)) {
    for (int i = 0; i < std::ssize(actionObjList); ++i) {
      if (const auto widget = WidgetAt(i); widget && i != index) widget->SetSelectState(false);
    }
    chosen->SetSelectState(true);
  }
  RaiseEvent({.index = index, .otherIndex = other});
}

void UIGroup::UpdateSwapState(int index, UIActionType action) {
  LogInfo("ModifySequence action type: {}, curEnterID: {}", EnumName(action), index);
  if (action == UIActionType::PressDown) original_idx_ = index;
  if (action == UIActionType::MoveEnter) new_idx_ = index;
  if (action == UIActionType::MoveExit) new_idx_ = kNoId;
  if (action == UIActionType::Click) SetSelectIndex(index, static_cast<int>(action));
  if (action != UIActionType::PointerUp) return;
  const int to = std::exchange(new_idx_, kNoId);
  if (to == kNoId || original_idx_ == kNoId || to == original_idx_) return;
  LogInfo("change the order:{}to new : {}", std::exchange(original_idx_, kNoId), to);
  SetSelectIndex(index, to);
}

void UIGroup::SetNames(const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < std::min(names.size(), actionObjList.size()); ++i) {
    if (const Handle<IName> tab = actionObjList[i] ? actionObjList[i]->GetComponent<IName>() : nullptr) {
      tab->SetName(names[i]);
    }
  }
}

}  // namespace tavu
