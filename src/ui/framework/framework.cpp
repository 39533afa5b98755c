/*
 * Teaches the template reader the vocabulary of the UI framework and registers its components.
 * While a template is read, the attribute and element handlers fill in holders and son components:
 * `panel` creates a holder, and `slot` and `event` then record their object in a holder found by
 * walking up the tree. A holder therefore has to exist before anything that belongs to it is read.
 */
#include "ui/framework/framework.h"

#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/template.h"
#include "ui/framework/dialog_background.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_event_listener.h"
#include "ui/framework/ui_handler.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_locker.h"
#include "ui/framework/ui_son_item.h"
#include "ui/widgets/widget_markup.h"

namespace tavu {
namespace {

using gui::TemplateElement;

UIPanelType ToPanelType(const TemplateElement& element, const std::string& name) {
  const std::optional<UIPanelType> type = ParseEnum<UIPanelType>(name);
  // Fail must not return, as the next line dereferences the type.
  if (!type) element.Fail(fmt::format("there is no panel type '{}'", name));
  return *type;
}

UIHolder& NearestHolder(const TemplateElement& element) {
  const Handle<UIHolder> holder = element.Object()->GetComponentInParent<UIHolder>(Inactive::Include);
  if (!holder) element.Fail("no element above this one has a `panel`");
  return *holder;
}

/// The element's view. A view placed inside another is also a slot of the outer one.
UIHolder& HostOf(const TemplateElement& element) {
  // Starting from the parent passes over the element's own holder, so a nested view becomes a slot
  // of the view round it. A root has no parent and is searched from itself.
  return NearestHolder(element.Parent() ? *element.Parent() : element);
}

void AddPanel(TemplateElement& element, const std::string& type) {
  element.Object()->GetOrAddComponent<UIHolder>()->typeID = ToPanelType(element, type);
}

void AddSlots(TemplateElement& element, const std::string& slots) {
  AttachWidget(*element.Object(), false);
  std::vector<UIObject>& objects = HostOf(element).objectList;
  for (const std::string& text : Split(slots, ' ', EmptyPieces::Drop)) {
    const int slot = element.ToInt(text);
    // Ids are unique within one holder, not across holders. With "3 7" the object is filed under
    // both 3 and 7; "3 3" fails at the second piece, since the first is already in the list.
    if (std::ranges::count(objects, slot, &UIObject::id) > 0) element.Fail(fmt::format("slot {} is used twice", slot));
    objects.push_back({slot, element.Object()});
  }
}

void AddEvent(TemplateElement& element, const std::string& event) {
  AttachWidget(*element.Object(), true);
  // The search starts at the element itself, unlike that for slots. The whole attribute is one id,
  // and several elements may share it.
  NearestHolder(element).eventList.push_back({element.ToInt(event), element.Object()});
}

/// Takes `item`, a panel type or one of its templates, and gives the type and the template.
std::pair<UIPanelType, std::string> TakeItem(TemplateElement& element) {
  const std::string item = element.Take("item").value_or("");
  const UIPanelType type = UICatalogue::GetPanelTypeByName(item);
  if (type == UIPanelType::None) element.Fail(fmt::format("'{}' is no panel type or template", item));
  // An explicit `template` wins. Otherwise an item that is a type's own name leaves the template
  // empty, and an item that was found as a template's name is kept as the template.
  return {type, element.Take("template").value_or(EnumName(type) == item ? "" : item)};
}

void AddSonItem(TemplateElement& element) {
  UISonItem& son = *element.Object()->AddComponent<UISonItem>();
  std::tie(son.itemPanelType, son.itemPanelPrefab) = TakeItem(element);
  // `cell` lays the item out at that size, as a list's does, where its template's own would spill past the box.
  const std::vector<std::string> cell = Split(element.Take("cell").value_or(""), ' ', EmptyPieces::Drop);
  // Without `cell` the sizes keep their defaults. "120 80" gives width 120 and height 80; a single
  // "90" is both front and back, and so gives a square of 90.
  if (cell.empty()) return;
  son.itemWidth = element.ToFloat(cell.front());
  son.itemHeight = element.ToFloat(cell.back());
}

void AddSonPanel(TemplateElement& element) {
  UISonGeneral& son = *element.Object()->AddComponent<UISonGeneral>();
  std::tie(son.sonPanelType, son.sonPanelPrefab) = TakeItem(element);
  son.parentHolder = &HostOf(element).Object();
}

}  // namespace

void RegisterUiFramework(UIHandler& handlers) {
  RegisterTypes<UIAsset, UIHolder, UIEventListener, UIActionGetter, UILocker, UISonItem, UISonGeneral>();

  gui::RegisterTemplateAttribute("panel", AddPanel);
  gui::RegisterTemplateAttribute("slot", AddSlots);
  gui::RegisterTemplateAttribute("event", AddEvent);
  gui::RegisterTemplateElement("SonItem", AddSonItem);
  gui::RegisterTemplateElement("SonPanel", AddSonPanel);

  // Ties the background's close event to the method that raises onTriggerHostPanel at most once
  // for each showing.
  handlers.Panel<UIBinderDialogBG>(UIPanelType::DialogBG)
      .On(UIBinderDialogBG::kOnCloseDialog, &UIBinderDialogBG::CloseDialogByDarkBg);
}

}  // namespace tavu
