#pragma once

#include <string>

#include "engine/core/any_value.h"
#include "ui/framework/panel_catalogue.h"
#include "ui/framework/ui_action_base.h"

namespace tavu {

class UIHolder;

/// Holds one item panel, loaded when it is first given an item: `<SonItem slot="1" item="ItemCommonItem"/>`.
class UISonItem : public UIActionBase {
  TAVU_REFLECTED(UISonItem);

  UIPanelType itemPanelType = UIPanelType::None;
  std::string itemPanelPrefab;
  /// Unless both are positive, the item keeps its template's size; a template without one fills the slot, and one as
  /// large as what it holds (`w="auto"` or `h="auto"`) stands in the slot's middle.
  float itemWidth = -1;
  float itemHeight = -1;

  /// Gives the item view's instance id.
  int SetItem(const AnyValue& item);
  Handle<UIHolder> ItemHolder() const { return holder_; }

 private:
  void CheckToLoadNewItem();

  Handle<UIHolder> holder_;
};

/// Loads a whole panel inside its host before the first frame: `<SonPanel item="CommonCurrency"/>`.
class UISonGeneral : public Component {
  TAVU_REFLECTED(UISonGeneral);

  Handle<SceneObject> parentHolder;
  UIPanelType sonPanelType = UIPanelType::None;
  std::string sonPanelPrefab;

  Handle<UIHolder> CurPanel() const { return curPanel_; }

 protected:
  void OnStarted() override { SetLoad(); }

 private:
  void SetLoad();

  Handle<UIHolder> curPanel_;
};

}  // namespace tavu
