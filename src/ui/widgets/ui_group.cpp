/*
 * Keeps one tab of a row selected and its labels at one common size. `CheckInit` wires the tabs
 * once; a tapped widget then calls back into `SetSelectIndex`, which switches the selected states
 * and raises the group's event. Tabs with a `UIActionGetter` report their pointer actions to
 * `UpdateSwapState` instead, which gathers a drag from several calls and ends in the same event.
 * `UITabLabels` works apart from the group: `LateUpdate` compares the labels with what it saw last
 * and calls `Fit` on a change.
 */
#include "ui/widgets/ui_group.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/gui/text.h"
#include "shell/while_alive.h"

namespace tavu {

TAVU_REFLECT(UIGroup, UIActionBase, actionObjList, dragItemCon);
TAVU_REFLECT(UITabLabels, Component, labels);

namespace {

/// The part of its size below which a label is no longer shrunk but cut short: a text's own smallest fit.
constexpr float kSmallestPart = 0.6f;

}  // namespace

void UIGroup::CheckInit() {
  // Both creation and `SetSelectIndex` come through here, so a selection made before creation
  // still finds the tabs wired, and the second caller does nothing.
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
    // `SetSelectIdx` takes the number from the callback as a position in `actionObjList`, so the
    // tab's event ID has to be its index there.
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
  // A bad index and an empty entry both give an empty handle, so callers test the result and not
  // the index.
  if (index < 0 || index >= std::ssize(actionObjList) || !actionObjList[index]) return {};
  return actionObjList[index]->GetComponent<UIActionBase>();
}

// With no widget at `index` the tabs keep their states, but the event is still raised; tabs that
// carry a getter rely on that.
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

// A drag is pieced together from separate calls. Pressing tab 0 and entering tab 2 leaves the
// indices at 0 and 2, and the release then raises the event with `otherIndex` 2. Leaving a tab
// forgets it as the target, so a release outside the row ends without a swap.
void UIGroup::UpdateSwapState(int index, UIActionType action) {
  LogInfo("ModifySequence action type: {}, curEnterID: {}", EnumName(action), index);
  if (action == UIActionType::PressDown) original_idx_ = index;
  if (action == UIActionType::MoveEnter) new_idx_ = index;
  if (action == UIActionType::MoveExit) new_idx_ = kNoId;
  if (action == UIActionType::Click) SetSelectIndex(index, static_cast<int>(action));
  if (action != UIActionType::PointerUp) return;
  // The target is cleared at the release even if no swap follows, so it can't leak into the next
  // drag.
  const int to = std::exchange(new_idx_, kNoId);
  if (to == kNoId || original_idx_ == kNoId || to == original_idx_) return;
  // The origin is reset inside the arguments of this log call; if the line goes, the reset must be
  // kept.
  LogInfo("change the order:{}to new : {}", std::exchange(original_idx_, kNoId), to);
  SetSelectIndex(index, to);
}

void UIGroup::SetNames(const std::vector<std::string>& names) {
  // The shorter list sets the end: surplus names are dropped and surplus tabs keep their text.
  for (std::size_t i = 0; i < std::min(names.size(), actionObjList.size()); ++i) {
    if (const Handle<IName> tab = actionObjList[i] ? actionObjList[i]->GetComponent<IName>() : nullptr) {
      tab->SetName(names[i]);
    }
  }
}

void UITabLabels::LateUpdate() {
  // Only a change is measured: the row is looked at each frame.
  seen_.resize(labels.size());
  bool changed = false;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Handle<gui::Text>& label = labels[i];
    if (!label) continue;
    Seen& seen = seen_[i];
    // Zero marks a label not seen before. Its size is read here before `Fit` first changes it, and
    // a shrunk size can't replace it later.
    if (seen.full_size == 0) seen.full_size = label->FontSize();
    const bool shown = label->Object().ActiveInHierarchy();
    const Vec2 room = label->GetRect().Size();
    // The font size is left out of the comparison, or the change that `Fit` makes would count as
    // news.
    if (seen.text == label->GetText() && seen.room == room && seen.shown == shown) continue;
    seen.text = label->GetText();
    seen.room = room;
    seen.shown = shown;
    changed = true;
  }
  if (changed) Fit();
}

void UITabLabels::Fit() {
  float size = 0;
  int full = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Handle<gui::Text>& label = labels[i];
    // Taken before the skip below, so hidden and empty labels count towards the largest template
    // size too.
    full = std::max(full, seen_[i].full_size);
    const Vec2 room = seen_[i].room;
    if (!label || !seen_[i].shown || seen_[i].text.empty() || room.x <= 0) continue;
    // Measured at its present size, as letters grow with it. A label written on two lines is measured by its longest
    // line and by their height, which its tab must hold too; one line may stand taller than its tab, as any text's.
    const float width = label->PreferredWidth();
    if (width <= 0) continue;
    const auto now = static_cast<float>(label->FontSize());
    // Width grows in step with size: at size 30, a word 150 wide in a tab of 120 gets 30 * 120 /
    // 150 = 24. The result may exceed the present size, which lets labels grow back when the room
    // does.
    float fits = std::floor(now * room.x / width);
    if (seen_[i].text.find('\n') != std::string::npos) {
      if (const float height = label->HeightAt(0); height > 0) fits = std::min(fits, std::floor(now * room.y / height));
    }
    size = size == 0 ? fits : std::min(size, fits);
  }
  if (size == 0) return;
  // With a largest template size of 24 the bound is 14.4, rounded up to 15, so a fit of 12 becomes
  // 15.
  size = std::max(size, std::ceil(static_cast<float>(full) * kSmallestPart));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (labels[i]) labels[i]->SetFontSize(std::min(seen_[i].full_size, static_cast<int>(size)));
  }
}

}  // namespace tavu
