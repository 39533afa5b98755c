/*
 * Builds widgets out of template markup. `RegisterWidgets` registers the component types and ties
 * element and attribute names to the functions above it, which then run for the templates that use
 * them. The element functions read their settings from the `TemplateElement` and add components to
 * its object. `AttachWidget` picks a widget by the control already on an object, and `AddTabs`
 * uses it for its children. The animation attributes end in `SetStateClip`, which fills the
 * object's `UIStateAnimator`.
 */
#include "ui/widgets/widget_markup.h"

#include "engine/animation/clip.h"
#include "engine/assets/assets.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/input_field.h"
#include "engine/gui/slider.h"
#include "engine/gui/template.h"
#include "ui/framework/ui_hooks.h"
#include "ui/widgets/lists/dynamic_lists.h"
#include "ui/widgets/lists/dynamic_rows.h"
#include "ui/widgets/lists/ui_list.h"
#include "ui/widgets/lists/ui_scroll_infi.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/ui_adapt_screen.h"
#include "ui/widgets/ui_anim_clone_and_move.h"
#include "ui/widgets/ui_button.h"
#include "ui/widgets/ui_clip.h"
#include "ui/widgets/ui_controls.h"
#include "ui/widgets/ui_event_animator.h"
#include "ui/widgets/ui_frame_anim_player.h"
#include "ui/widgets/ui_group.h"
#include "ui/widgets/ui_prog_bar.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

using gui::TemplateElement;

// Finds the text by the object name "Label", so a template has to use that name; without it the
// result is null.
Handle<gui::Text> LabelOf(SceneObject& object) {
  const Handle<SceneObject> label = object.FindInTree("Label");
  return label ? label->GetComponent<gui::Text>() : nullptr;
}

// Adds a graphic where there is none, so that an object without a picture can still be hit by the
// pointer.
void TakePresses(SceneObject& object) { object.GetOrAddComponent<gui::Graphic>()->SetRaycastTarget(true); }

void AddButton(SceneObject& object) {
  const Handle<gui::Button> look = object.GetComponent<gui::Button>();
  TakePresses(object);
  UIButton& button = *object.AddComponent<UIButton>();
  button.btnObj = &object;
  button.btnName = LabelOf(object);
  // A tab shows its child named "On" while selected; other buttons get no selected state here.
  if (object.Tag() == "Tab") button.selectedState = object.FindInTree("On");
  // The button's default press layout is kept just for a control that has a tint and is no tab.
  if (!look || !look->tint || object.Tag() == "Tab") button.layoutTyp = Btn_LayoutTyp::None;
}

void AddToggle(SceneObject& object) {
  UIToggle& toggle = *object.AddComponent<UIToggle>();
  toggle.selectedGo = object.FindInTree("On");
  toggle.deselectedGo = object.FindInTree("Off");
  toggle.caption = LabelOf(object);
}

void AddTabs(TemplateElement& element) {
  UIGroup& group = *element.Object()->AddComponent<UIGroup>();
  // The children in their present order become the tabs, and their positions become the tab
  // indices.
  group.actionObjList = element.Object()->Children();
  UITabLabels& labels = *element.Object()->AddComponent<UITabLabels>();
  for (const Handle<SceneObject>& tab : group.actionObjList) {
    if (const Handle<gui::Text> label = LabelOf(*tab)) labels.labels.push_back(label);
    // A draggable tab must stay without a widget, since `UIGroup` looks for a widget first and
    // would then not wire the getter.
    if (tab->GetComponent<UIActionGetter>()) continue;
    // Set before the widget is attached, because `AddButton` knows a tab by this tag. "Toggle" is
    // left as it is, since `AttachWidget` chooses by it.
    if (tab->Tag() != "Toggle") tab->SetTag("Tab");
    AttachWidget(*tab, true);
  }
}

void AddTooltip(TemplateElement& element) {
  TakePresses(*element.Object());
  element.Object()->AddComponent<UITooltip>()->obj = element.Object();
}

void AddListContent(TemplateElement& element) {
  const std::string kind = element.Take("kind").value_or("UIList");
  const Handle<ListBase> list = element.Object()->AddComponent(kind).As<ListBase>();
  // The lines below use `list` unchecked, so they count on `Fail` not returning.
  if (!list) element.Fail(fmt::format("'{}' is no kind of list", kind));
  const std::string item = element.Take("item").value_or("");
  list->itemPanelType = UICatalogue::GetPanelTypeByName(item);
  if (list->itemPanelType == UIPanelType::None) element.Fail(fmt::format("'{}' is no panel type or template", item));
  // An explicit template wins. Otherwise an item that is itself the name of a panel type needs no
  // prefab name, and any other item is taken as the name of the template.
  list->itemPanelPrefab = element.Take("template").value_or(EnumName(list->itemPanelType) == item ? "" : item);

  const std::optional<std::string> rows = element.Take("rows");
  // Giving `rows` chooses the U direction, even for one row; leaving it out chooses V with a row
  // count of 1.
  list->isU = rows.has_value();
  list->isV = !list->isU;
  list->rows = element.ToInt(rows.value_or("1"));
  list->uOffset = list->vOffset = element.ToFloat(element.Take("line-gap").value_or("0"));
  // "120 80" gives a width of 120 and a height of 80. A single "100" is both first and last piece,
  // so it gives a square cell. Without the attribute the list keeps its own sizes.
  const std::vector<std::string> cell = Split(element.Take("cell").value_or(""), ' ', EmptyPieces::Drop);
  if (cell.empty()) return;
  list->itemWidth = element.ToFloat(cell.front());
  list->itemHeight = element.ToFloat(cell.back());
}

void AddStaticList(TemplateElement& element) {
  element.Object()->AddComponent<UICom_LstStatic>()->gameObjList = element.Object()->Children();
}

Ref<AnimationClip> LoadClip(const TemplateElement& element, const std::string& name) {
  const Ref<AnimationClip> clip = Assets::Load<AnimationClip>(name);
  // Stops a misspelt clip name while the template is being built; `SetStateClip` reads the clip's
  // length without a check.
  if (!clip) element.Fail(fmt::format("there is no clip '{}'", name));
  return clip;
}

void SetStateClip(TemplateElement& element, UIStateType state, const std::string& name) {
  const Ref<AnimationClip> clip = LoadClip(element, name);
  std::vector<UIStateObj>& entries = element.Object()->GetOrAddComponent<UIStateAnimator>()->uiStatesObj;
  // The newest attribute for a state wins: `anim` followed by `on-open` keeps the closing clip of
  // the first and the opening clip of the second.
  std::erase_if(entries, [&](const UIStateObj& entry) { return entry.animType == state; });
  // The state is complete when its clip has run its length, in place of the default half second.
  // The entry belongs to group 0, which is also the animator's default filter.
  entries.push_back(
      {.animType = state, .finishNotifyTime = clip->length, .objAnimList = {{.obj = element.Object(), .anim = clip}}});
}

void RegisterAnimationAttributes() {
  // A value of "Fade" loads "UI_FadeIn" for opening and "UI_FadeOut" for closing, so both clips
  // must exist. With "none" the object's entries are left untouched.
  gui::RegisterTemplateAttribute("anim", [](TemplateElement& element, const std::string& name) {
    if (name == "none") return;
    SetStateClip(element, UIStateType::Open, "UI_" + name + "In");
    SetStateClip(element, UIStateType::Close, "UI_" + name + "Out");
  });
  using enum UIStateType;
  // `MouseDown` and `MouseUp` have no attribute of their own here.
  constexpr std::pair<const char*, UIStateType> kAttributes[] = {{"on-value-change", ValueChange},
                                                                 {"on-selected", Selected},
                                                                 {"on-deselected", Deselected},
                                                                 {"on-show", Show},
                                                                 {"on-hide", Hide},
                                                                 {"on-open", Open},
                                                                 {"on-close", Close},
                                                                 {"on-enable", Enable},
                                                                 {"on-disable", Disable},
                                                                 {"on-action1", Action1},
                                                                 {"on-action2", Action2},
                                                                 {"on-action3", Action3}};
  for (const auto& [attribute, state] : kAttributes) {
    // The state is captured by value because the handler outlives this function and its local
    // array.
    gui::RegisterTemplateAttribute(
        attribute, [state](TemplateElement& element, const std::string& clip) { SetStateClip(element, state, clip); });
  }
  gui::RegisterTemplateAttribute("auto-play", [](TemplateElement& element, const std::string& clip) {
    // This clip is kept apart from the states: it plays when the animator starts and sets no
    // completion timer.
    element.Object()->GetOrAddComponent<UIStateAnimator>()->autoPlayAnim = LoadClip(element, clip);
  });
}

}  // namespace

void AttachWidget(SceneObject& object, bool raises_events) {
  // An object that already has a widget is left alone, so attaching twice does no harm.
  if (object.GetComponent<UIActionBase>()) return;
  if (object.GetComponent<gui::Slider>()) {
    object.AddComponent<UISlider>();
  } else if (object.GetComponent<gui::InputField>()) {
    object.AddComponent<UIInputField>();
  } else if (object.Tag() == "Toggle") {
    AddToggle(object);
  } else if (raises_events || object.GetComponent<gui::Button>()) {
    AddButton(object);
  }
}

void RegisterWidgets() {
  RegisterTypes<UIStateAnimator, UIStateVisual, UIFrameAnimPlayer, UIEventAnimator, UIAnimCloneAndMove,
                UIAnimMoveTrigger>();
  RegisterTypes<UIButton, UIToggle, UISlider, UIInputField, UITooltip, UIGroup, UITabLabels, UIProgBar>();
  RegisterTypes<UIAdaptScreen, UIAdapter, UISafeArea, UIGraphicCollider, UIDragHelper, UICommonSetting,
                UISetSortingLayer, UIEfxDepth, LocalizationImage, LocalizationFont, UIFingerReach, UIWideScale>();
  RegisterTypes<UIList, UILoopRoll, UIScrollFixed, UIScrollInfi, UICom_LstStatic, UICom_LstMid, UICom_LstFold,
                UILstFolder, UICom_LstIrreg, UICom_LstMess, UICom_LstChat, UIDynamicTxt, UIDynamicCon,
                UIDynamicChatPanel>();

  gui::RegisterTemplateElement("Tabs", AddTabs);
  gui::RegisterTemplateElement("Tooltip", AddTooltip);
  gui::RegisterTemplateElement("ListContent", AddListContent);
  gui::RegisterTemplateElement("StaticList", AddStaticList);
  gui::RegisterTemplateAttribute("selected", [](TemplateElement& element, const std::string& name) {
    element.Object()->GetOrAddComponent<UIStateVisual>()->selectedGo = element.Find(name);
  });
  RegisterAnimationAttributes();

  // Registering a second time must not add the clip update twice, or it would run twice per frame.
  if (!UIHooks::Get().onUpdate.Contains(nullptr, &UIClip::DoClip)) UIHooks::Get().onUpdate.Add(&UIClip::DoClip);
}

}  // namespace tavu
