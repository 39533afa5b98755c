#pragma once

#include <string>
#include <vector>
#include "ui/framework/ui_action_base.h"
#include "ui/framework/ui_event_listener.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {

namespace gui {
class Text;
}

/// A row of tabs, of which one is selected. If the tabs carry a `UIActionGetter` in place of a widget, dragging one
/// onto another reports both; the panel does the reordering.
class UIGroup : public UIActionBase, public IGroup {
  TAVU_REFLECTED(UIGroup);

  /// Raises the group's event, as a tap does.
  void SetSelectIdx(int index) override { SetSelectIndex(index, kNoId); }
  void SetNames(const std::vector<std::string>& names) override;

  std::vector<Handle<SceneObject>> actionObjList;
  /// Holds the copy of a dragged tab.
  Handle<gui::RectTransform> dragItemCon;

 protected:
  void OnCreated() override { CheckInit(); }
  /// The view may have given the group its id only after the tabs were wired.
  void OnStarted() override;

 private:
  void CheckInit();
  void WireTab(SceneObject& tab, int index);
  Handle<UIActionBase> WidgetAt(int index) const;
  void SetSelectIndex(int index, int other);
  void UpdateSwapState(int index, UIActionType action);

  bool has_init_ = false;
  int original_idx_ = 0;
  int new_idx_ = kNoId;
};

/// Gives the labels of a row of tabs one size, the largest at which every label still fits its tab, so that no tab's
/// word reads smaller than its neighbours'. A label written on two lines fits by its longest line and by the height
/// of both. It measures again when a label's text or its tab's size changes.
class UITabLabels : public Component {
  TAVU_REFLECTED(UITabLabels);

  std::vector<Handle<gui::Text>> labels;

 private:
  void LateUpdate() override;
  void Fit();

  struct Seen {
    std::string text;
    Vec2 room;
    bool shown = false;
    /// The size its template gave it, which no label grows beyond.
    int full_size = 0;
  };
  std::vector<Seen> seen_;
};

}  // namespace tavu
