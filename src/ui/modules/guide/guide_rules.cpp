/*
 * Finds the button that a guide step names and answers whether a guide may start or is under way.
 * A lookup goes from panel name to open holders, then to buttons by event number or object name,
 * and getButton picks one by index from that list. The order in which buttons are collected is
 * therefore part of the result. Pop-ups held back during a guide wait as a list of panel types in
 * TD until ShowDelayShowUI loads them.
 */
#include "ui/modules/guide/guide_rules.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/button.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_asset.h"
#include "ui/modules/cutscene/module_cutscene.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/widgets/lists/list_base.h"
#include "ui/widgets/ui_button.h"

namespace tavu::UIFeatureModule_Guide {
namespace {

using Holders = std::vector<Handle<UIHolder>>;
using Objects = std::vector<Handle<SceneObject>>;
using PanelTypes = std::vector<UIPanelType>;

constexpr std::string_view kDelayedKey = "DelayShowUI_ByGuide";

// Walks depth first and adds a button before those nested inside it, so FirstButtonIn gets the
// outermost one of the first branch that has any. The parent itself is not tested, and inactive
// objects are not filtered out here.
void CollectButtons(const SceneObject& parent, Objects& buttons) {
  for (SceneObject* child : parent.ChildList()) {
    if (child->GetComponent<gui::Button>() || child->GetComponent<UIButton>()) buttons.emplace_back(child);
    CollectButtons(*child, buttons);
  }
}

Objects ButtonsIn(const SceneObject& view) {
  Objects buttons;
  CollectButtons(view, buttons);
  return buttons;
}

Holders HoldersFor(std::string_view panelName, std::string_view buttonName) {
  constexpr std::array<std::string_view, 5> kEquipDetailButtons{"Btn_Replace", "Btn_LvUp", "Btn_Jewel", "Btn_StarUp",
                                                                "Btn_Guide"};
  // A panel name that parses as a number is taken as the type's value, so "12" means type 12;
  // other text goes through the catalogue.
  const std::optional<int> id = TryParseInt(panelName);
  const Holders holders = UIHub::GetHolders(id ? UIPanelType{*id} : UICatalogue::GetPanelTypeByName(panelName));
  // These five buttons may also be found on DetailEquip_Chara_S, which is tried only when the
  // named panel has no open holder.
  if (holders.empty() && panelName == "DetailEquip_Chara_S_White" &&
      std::ranges::count(kEquipDetailButtons, buttonName) > 0) {
    return UIHub::GetHolders(UIPanelType::DetailEquip_Chara_S);
  }
  return holders;
}

Handle<SceneObject> EventObject(const UIHolder& view, int eventID) {
  const auto found = std::ranges::find(view.eventList, eventID, &UIEvent::eventID);
  return found == view.eventList.end() ? nullptr : found->obj;
}

/// Puts a list's items in the order in which the player sees them.
void SortAsShown(Holders& items, std::string_view panelName) {
  // Reads the first item, so the list must not be empty. All the items are taken to share that
  // item's parent and list.
  const Handle<UIHolder> parent = UIHub::GetHolder(items.front()->parentHolderInsID);
  const Handle<SceneObject> host = parent ? parent->GetObj(items.front()->hostLstObjid) : nullptr;
  const Handle<ListBase> list = host ? host->GetComponent<ListBase>() : nullptr;
  if (!list) return;
  std::ranges::stable_sort(items, {}, [&](const Handle<UIHolder>& item) {
    const Vec2 position = item->rectTransform().AnchoredPosition();
    // Items lower down have a smaller y, so the sign is turned: items at y -10 and -110 get the
    // keys 10 and 110, and the upper one comes first.
    if (list->isV) return -position.y;
    if (list->isU) return position.x;
    // Equal keys leave the items in their given order, because the sort is stable.
    return panelName == "ItemSkillBattle" ? position.y : 0.0f;
  });
}

Objects ButtonsOfEvent(Holders holders, std::string_view panelName, int eventID) {
  Objects buttons;
  if (!holders.empty() && holders.front()->isLstItem()) {
    SortAsShown(holders, panelName);
    // An item without the event still adds its null, so that an index keeps counting items: index
    // 2 is the third item shown. getButton tests the chosen entry for null.
    for (const Handle<UIHolder>& item : holders) buttons.push_back(EventObject(*item, eventID));
    return buttons;
  }
  for (const Handle<UIHolder>& holder : holders) {
    if (const Handle<SceneObject> button = EventObject(*holder, eventID)) {
      if (button->ActiveSelf()) buttons.push_back(button);
      // The first holder that has the event settles the search, even if its button is hidden and
      // the result stays empty.
      break;
    }
  }
  return buttons;
}

Objects ButtonsNamed(const Holders& holders, std::string_view panelName, std::string_view buttonName) {
  Objects buttons;
  for (const Handle<UIHolder>& holder : holders) {
    for (const Handle<SceneObject>& button : ButtonsIn(holder->Object())) {
      if (button->Name() != buttonName) continue;
      // Hidden namesakes are left out, so an index counts only the active ones.
      if (button->ActiveSelf()) {
        buttons.push_back(button);
      } else {
        LogInfo("panelTypName={}btnEvtName ={}Btn activeSelf == fale", panelName, buttonName);
      }
    }
  }
  return buttons;
}

}  // namespace

std::vector<Ref<guide_config>> TestSteps() {
  const Ref<guide_config> text = MakeRef<guide_config>();
  text->id = 111111111;
  text->panel_limit = "1";
  text->hollow_position = "124;-497";
  text->hollow_size = "305x100";
  text->content = "222222222222";
  text->content_position = "0;-250";
  text->content_style = "1";

  // Starts as a copy, so panel_limit and hollow_size carry over from the first step.
  const Ref<guide_config> press = MakeRef<guide_config>(*text);
  press->id = 111111110;
  press->index = 2;
  press->panel_type = EnumName(UIPanelType::Test);
  press->panel_button = "4";
  press->hollow_position = "-140;490";
  press->content = "11111111111111";
  press->content_position = "0;0";
  press->content_confirm = 0;
  press->content_style = "0";
  return {text, press};
}

UIPanelType PanelLimitOf(const guide_config& step) { return UIPanelType{TryParseInt(step.panel_limit).value_or(0)}; }

bool CheckParticularPanels(UIPanelType panel) {
  using enum UIPanelType;
  return panel == SplashMain || panel == DialogBG || panel == Waiting || panel == Loading || panel == LoginBg;
}

Handle<SceneObject> getButton(std::string_view panelName, std::string_view buttonName, int index) {
  const Holders holders = HoldersFor(panelName, buttonName);
  // A button given as "4" is looked up as event 4. A negative number is treated as an object name.
  const int eventID = TryParseInt(buttonName).value_or(kNoId);
  const Objects buttons =
      eventID >= 0 ? ButtonsOfEvent(holders, panelName, eventID) : ButtonsNamed(holders, panelName, buttonName);
  // The index may lie outside the list or hit an item without a button; both end in the log line
  // and a null handle.
  if (index >= 0 && index < std::ssize(buttons) && buttons[index]) return buttons[index];
  LogInfo("Not Find Button panelTypName={} {}", panelName, buttonName);
  return {};
}

Handle<SceneObject> FirstButtonIn(const SceneObject& view) {
  const Objects buttons = ButtonsIn(view);
  return buttons.empty() ? nullptr : buttons.front();
}

Handle<SceneObject> getTowerFloorButton() {
  constexpr int kFirstFloor = 1;
  for (const Ref<ItemBinder<int>>& cell : UIHub::GetBinders<ItemBinder<int>>(UIPanelType::ItemTowerFloor)) {
    const Handle<UIHolder> holder = cell->Holder();
    // Cells for other floors are passed over, as is a floor 1 cell that has no holder at the
    // moment.
    if (cell->data != kFirstFloor || !holder) continue;
    for (const Handle<SceneObject>& button : ButtonsIn(holder->Object())) {
      if (button->Name() == kTowerFloorButton) return button;
    }
  }
  return {};
}

bool CheckCommonBottomCanClick() {
  // A playing cutscene rules a guide out whatever panel is on top.
  if (const auto cutscene = Module_Cutscene::Instance(); cutscene && cutscene->isPlaying()) return false;
  return CheckMazeGuideCanGuide() ||
         UIAsset::Instance()->GetUIRootTyp(UIHub::GetHolderToppestIgnoreTipStrsChange()) == Enum_UIAsset::UI_General;
}

bool CheckMazeGuideCanGuide() {
  const UIPanelType top = UIHub::GetHolderToppestIgnoreTipStrsChange();
  // Either nothing is open on top, or the top panel has no dialog background.
  return top == UIPanelType::None || UICatalogue::GetPaneDialogBgTyp(top) == UIEnum_DlgBG::None;
}

bool CheckIsGuiding() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  // The key outlasts the group's last step, so this stays true between the end of the guide and
  // the server's answer, when the module itself no longer plays.
  return (guide && guide->isPlaying()) || TD::val.Contains(kStartedGroupKey);
}

void AddDelayShowUI(UIPanelType type) {
  PanelTypes delayed = TD::obj.Value<PanelTypes>(kDelayedKey);
  // A type that is already waiting keeps its place and is not loaded twice.
  if (std::ranges::count(delayed, type) == 0) delayed.push_back(type);
  TD::obj.Set(kDelayedKey, std::move(delayed));
}

void ShowDelayShowUI() {
  // Taken first: one of them may start a guide, which holds the next back again.
  if (const Ref<PanelTypes> delayed = TD::obj.Take<PanelTypes>(kDelayedKey)) {
    for (const UIPanelType type : *delayed) UIHub::LoadUI(type);
  }
}

}  // namespace tavu::UIFeatureModule_Guide
