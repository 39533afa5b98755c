#include "ui/framework/ui_son_item.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/gui/layout.h"
#include "ui/framework/ui_binder.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_linker.h"

namespace tavu {
namespace {

Handle<UIHolder> LoadSon(UIPanelType type, const std::string& prefab, SceneObject& parent) {
  // A view wakes as it is first shown, and one asleep drops the item it is given: under a part that is hidden for now,
  // as a window's corners under a dialog, it wakes in the open first, as a list's cells do.
  const bool hidden = !parent.ActiveInHierarchy();
  const Handle<SceneObject> son = UILinker::LoadUI4ChildHolder(type, prefab, hidden ? nullptr : &parent);
  if (!son) {
    UILogError("doesn't find the prefab with name: " + prefab);
    return {};
  }
  if (hidden) son->SetParent(&parent, Keep::Local);
  son->GetTransform().SetLocalScale(Vec3(1));
  const Handle<UIHolder> holder = son->GetComponent<UIHolder>();
  if (!holder) {
    UILogWarning("Don't forget to add UIHolder component to the list item game object.");
    son->Destroy();
  }
  return holder;
}

}  // namespace

TAVU_REFLECT(UISonItem, UIActionBase, itemPanelType, itemPanelPrefab, itemWidth, itemHeight);
TAVU_REFLECT(UISonGeneral, Component, parentHolder, sonPanelType, sonPanelPrefab);

int UISonItem::SetItem(const AnyValue& item) {
  if (item.HasValue()) {
    CheckToLoadNewItem();
    if (holder_) {
      UILinker::SetHolderItemInfo(holder_->insID, item);
    } else {
      UILogWarning("no gameObj for son item.");
    }
  } else {
    UILogWarning("son item data exception");
  }
  return holder_ ? holder_->insID : kNoId;
}

void UISonItem::CheckToLoadNewItem() {
  // A closed item is on its way out, or back in its pool.
  if (holder_ && holder_->Object().Parent() == &Object() && UILinker::uiHolderDict().contains(holder_->insID)) return;
  holder_ = LoadSon(itemPanelType, itemPanelPrefab, Object());
  if (!holder_) return;
  holder_->isSonItem = true;
  holder_->Object().SetName(EnumName(itemPanelType));
  holder_->Object().SetLayer(Object().Layer());

  gui::RectTransform& rect = holder_->rectTransform();
  const bool given = itemWidth > 0 && itemHeight > 0;
  const Vec2 size = given ? Vec2(itemWidth, itemHeight) : rect.Size();
  // Along a side that the template fills, the item keeps filling its slot as that changes, as a list's row does when
  // the list's scroll bar comes or goes.
  const Vec2 low = rect.AnchorMin(), high = rect.AnchorMax();
  const auto fills = [&](int axis) { return !given && low[axis] == 0 && high[axis] == 1; };
  rect.SetPivot(Vec2(0.5f));
  rect.SetSizeDelta(size);
  // An item as large as its texts, such as a tip, grows and shrinks about its middle as they change: it keeps to the
  // middle of the slot.
  const Handle<gui::TemplateLayout> layout = holder_->Object().GetComponent<gui::TemplateLayout>();
  if (layout && (layout->FollowsContent(0) || layout->FollowsContent(1))) {
    rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rect.SetAnchoredPosition(Vec2(0));
    return;
  }
  constexpr Vec2 kTopLeft{0, 1};
  Vec2 from = kTopLeft, to = kTopLeft, delta = size, position = size * Vec2(0.5f, -0.5f);
  for (const int axis : {0, 1}) {
    if (!fills(axis)) continue;
    from[axis] = 0;
    to[axis] = 1;
    delta[axis] = 0;
    position[axis] = 0;
  }
  rect.SetAnchors(from, to);
  rect.SetSizeDelta(delta);
  rect.SetAnchoredPosition(position);
}

void UISonGeneral::SetLoad() {
  if (sonPanelType == UIPanelType::None) return LogWarning("don't forget to set children panel info");
  const Handle<UIHolder> host = parentHolder ? parentHolder->GetComponent<UIHolder>() : nullptr;
  curPanel_ = LoadSon(sonPanelType, sonPanelPrefab, Object());
  if (!curPanel_) return;
  curPanel_->rectTransform().Stretch();
  if (!host) return LogError("don't forget to set host panel!");
  curPanel_->parentHolderInsID = host->insID;
  if (const Ref<UIBinder>& binder = host->GetBinder()) binder->sonGenerals.push_back(curPanel_->insID);
}

}  // namespace tavu
