/*
 * Puts values into a view's widgets by slot number. The common road is `WithComponent`: it has
 * `SlotToSet` find the object and report an absent slot, fetches the needed component and runs the
 * setter's action on it before returning, which is why the actions may capture locals by
 * reference. A plain `true` therefore says that the slot exists, not that a widget took the value;
 * the locker setters and `SetLstItemCon` tell more. `SetStateEff` also works with the covered
 * corners, and the previews and web page keep what they open in the view.
 */
#include "engine/core/log.h"
#include "engine/gui/image.h"
#include "ui/framework/module_asset.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_locker.h"
#include "ui/framework/ui_preview.h"
#include "ui/framework/ui_son_item.h"
#include "ui/framework/web_page.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {
namespace {

constexpr std::string_view kPlaceholderSprite = "Icon_Dummy";

// `WithComponent` adds the template and slot to these, as in "No UISlider component attached!
// (Shop, slot 4)".
constexpr std::string_view kNoGroup = "No UITabGroup component attached!";
constexpr std::string_view kNoSlider = "No UISlider component attached!";
constexpr std::string_view kNoInput = "No UIInputField component attached!";
constexpr std::string_view kNoList = "No UIListGeneral component attached!";
constexpr std::string_view kNoLocker = "No UILocker component attached!";

void ShowSprite(gui::Image& image, const std::string& name) {
  if (const Ref<gui::Sprite> sprite = UIHub::LoadSprite(name)) {
    // An earlier empty name may have hidden the object, so a sprite that is found shows it again.
    image.Object().SetActive(true);
    return image.SetSprite(sprite);
  }
  UIHooks::Get().onMissingContent.Raise(fmt::format("there is no sprite '{}'", name));
  if (const Ref<gui::Sprite> placeholder = UIHub::LoadSprite(kPlaceholderSprite)) {
    image.SetSprite(placeholder);
  } else {
    // Without even the placeholder, the former sprite would stay and pass for the new value.
    image.Object().SetActive(false);
  }
}

// For setters that fetch their component themselves. It names the panel type and the value, where
// `WithComponent` names the template.
void WarnOfSlot(std::string_view setter, UIPanelType type, int slot, std::string_view value, std::string_view lack) {
  LogWarning("====== TavuUI-UN ===>[func: {}] holder type:{} / objID:{} / val:{}, {} type component!!!", setter,
             EnumName(type), slot, value, lack);
}

/// Leaves it to the object's own preview component, or else has `show` draw into its raw image.
template <class Subject, class Show>
Handle<SceneObject> ShowPreview(Handle<SceneObject> object, UIPanelType type, int slot, const Subject& subject,
                                const std::string& assetName, Show show) {
  // No message here, as `SlotToSet` has dealt with the absent slot before the call.
  if (!object) return {};
  if (const auto preview = object->GetComponent<IPreviewImage>()) return preview->SetInfo(subject, assetName);
  if (const auto image = object->GetComponent<gui::RawImage>()) return show(*image, subject, assetName);
  UILogWarning(fmt::format("No RawImage ui component attached on panel: {} / obj id: {}", EnumName(type), slot));
  return {};
}

}  // namespace

// Asks the table and not the handle: a slot that is listed but whose object has gone isn't
// reported, yet still gives an empty handle. A `partial` template reports nothing.
Handle<SceneObject> UIHolder::SlotToSet(int slot) const {
  if (!partial && !objDict_.contains(slot)) {
    UIHooks::Get().onMissingContent.Raise(fmt::format("the template {} has no slot {}", templateName_, slot));
  }
  return GetObj(slot);
}

// An empty `warning` keeps a missing component silent. The result is `true` even then: `SetSlider`
// on a slot that holds only an image logs the warning, changes nothing and gives `true`.
template <class T, class Action>
bool UIHolder::WithComponent(int slot, std::string_view warning, Action action) {
  const Handle<SceneObject> object = SlotToSet(slot);
  if (!object) return false;
  if (const Handle<T> component = object->GetComponent<T>()) {
    action(*component);
  } else if (!warning.empty()) {
    UILogWarning(fmt::format("{} ({}, slot {})", warning, templateName_, slot));
  }
  return true;
}

// Elements

void UIHolder::SetElementPos(int slot, Vec2 position) {
  WithComponent<gui::RectTransform>(slot, {}, [&](auto& rect) { rect.SetAnchoredPosition(position); });
}

// Goes through the `RectTransform` to its transform, so an object without one keeps its scale,
// with no warning.
void UIHolder::SetElementScale(int slot, Vec3 scale) {
  WithComponent<gui::RectTransform>(slot, {}, [&](auto& rect) { rect.GetTransform().SetLocalScale(scale); });
}

void UIHolder::SetElementSize(int slot, Vec2 size) {
  WithComponent<gui::RectTransform>(slot, {}, [&](auto& rect) { rect.SetSize(size); });
}

bool UIHolder::SetText(int slot, const std::string& text, bool playerWritten) {
  const Handle<SceneObject> object = SlotToSet(slot);
  if (!object) return false;
  if (const auto label = object->GetComponent<gui::Text>()) {
    // The text goes in first, because `Lines()` below has to count the lines of this text and not
    // of the one before.
    label->SetText(text);
    label->SetPlayerWritten(playerWritten);
    // A name given two lines in a cell reads as two halves, not as all that fit and a letter left over.
    if (playerWritten && label->Lines() == 2) label->SetBalanced(true);
  } else {
    WarnOfSlot("SetText", typeID, slot, text, "no a text");
  }
  return true;
}

bool UIHolder::SetTextAlign(int slot, gui::TextAnchor align) {
  const Handle<SceneObject> object = SlotToSet(slot);
  if (!object) return false;
  if (const auto label = object->GetComponent<gui::Text>()) {
    label->SetAlignment(align);
  } else {
    WarnOfSlot("SetTextAlign", typeID, slot, EnumName(align), "no a text");
  }
  return true;
}

// The tests run in order: an object without an image is warned about and stays as it is, whatever
// the name, and an empty name hides the image even with `isWeb`, so no empty address is ever
// loaded.
bool UIHolder::SetImg(int slot, const std::string& name, bool isWeb) {
  const Handle<SceneObject> object = SlotToSet(slot);
  if (!object) return false;
  const Handle<gui::Image> image = object->GetComponent<gui::Image>();
  if (!image) {
    WarnOfSlot("SetImg", typeID, slot, isWeb ? "True" : "False", "No a image");
  } else if (name.empty()) {
    object->SetActive(false);
  } else if (isWeb) {
    Module_Asset::LoadByWWW(image, name);
  } else {
    ShowSprite(*image, name);
  }
  return true;
}

bool UIHolder::SetImoji(int slot, const std::string& texture) {
  // Only wanted for the warning's text, hence the quiet `GetObj`; `WithComponent` looks the slot
  // up again and reports an absent one once.
  const Handle<SceneObject> object = GetObj(slot);
  const std::string name = object ? object->Name() : "";
  return WithComponent<gui::Image>(slot, "No imoji image component: " + name, [&](gui::Image& image) {
    UIHub::ToggleItem(object, !texture.empty());
    if (texture.empty()) return;
    const Ref<gui::Sprite> sprite = UIHub::LoadSprite(texture);
    if (!sprite) return UILogError(fmt::format("No imoji texture found: {}/ texture : {}", name, texture));
    image.SetOverrideSprite(sprite);
  });
}

bool UIHolder::SetColor(int slot, Color color) {
  return WithComponent<gui::Graphic>(slot, "No graphic ui component attached!",
                                     [&](auto& graphic) { graphic.SetColor(color); });
}

// The result speaks of the parent slot alone. With an empty `object` nothing moves and it is still
// `true`.
bool UIHolder::SetParent(Handle<SceneObject> object, int parentSlot) {
  const Handle<SceneObject> parent = SlotToSet(parentSlot);
  if (parent && object) object->SetParent(parent);
  return static_cast<bool>(parent);
}

// States

Handle<SceneObject> UIHolder::SetStateEff(int slot, UIStateType state) {
  // Hiding what a template lacks is no fault, and a value's pulse follows a setter that has reported already.
  const bool quiet = state == UIStateType::Hide || state == UIStateType::ValueChange;
  const Handle<SceneObject> object = quiet ? GetObj(slot) : SlotToSet(slot);
  if (!object) return {};
  if (state == UIStateType::Show || state == UIStateType::Hide) {
    // A corner that a dialog covers shows as the dialog goes, if it is still meant to.
    if (CoveredCorner* corner = CoveredCornerOf(*object)) {
      // Only the wish is recorded here; `SetCornersCovered(false)` applies it. A corner hidden by
      // its view-model during a dialog thus stays hidden afterwards.
      corner->shown = state == UIStateType::Show;
    } else {
      UIHub::ToggleItem(object, state == UIStateType::Show);
    }
  } else if (object->ActiveSelf()) {
    const SlotPlayers& players = PlayersOf(slot, *object);
    // The widget goes first, and an animator beside it isn't asked; it plays only where there is
    // no widget.
    if (players.widget) {
      players.widget->SetStateType(state);
    } else if (players.animator) {
      players.animator->Play(state);
    }
  } else if (state == UIStateType::Enable || state == UIStateType::Disable) {
    // A hidden widget still keeps whether it is enabled, or a cell that greys a button before showing it would show
    // it lit; only the state's animation, which nobody would see, is left out.
    if (const auto widget = PlayersOf(slot, *object).widget) widget->SetEnable(state == UIStateType::Enable);
  }
  return object;
}

// Looks the components up again only when their number differs from the stored one. A new entry
// starts at 0, so the first call for an object with components always looks, and a widget added
// later, say as the fourth after three, is found at the next call. The reference stays good while
// other slots are added, since `unordered_map` doesn't move its elements.
const UIHolder::SlotPlayers& UIHolder::PlayersOf(int slot, const SceneObject& object) {
  SlotPlayers& players = players_[slot];
  const std::size_t components = object.ComponentList().size();
  if (players.components != components) {
    players = {components, object.GetComponent<UIActionBase>(), object.GetComponent<IStateAnimator>()};
  }
  return players;
}

bool UIHolder::SetSkipEff(int slot, UIStateType state) {
  return WithComponent<IStateAnimator>(slot, {}, [&](auto& animator) {
    // `GetObj` can't be empty here, as the action runs only after the same slot was found. A
    // hidden object is left alone.
    if (GetObj(slot)->ActiveSelf()) animator.Skip(state);
  });
}

bool UIHolder::PlayEfx(int slot) {
  const Handle<SceneObject> object = SlotToSet(slot);
  if (!object) return false;
  if (const auto effect = object->GetComponent<IEfx>()) {
    effect->Play();
  } else {
    UILogError(fmt::format("No IEffect object found! on panel: {}/ uiObjectID: {}", EnumName(typeID), slot));
  }
  // Also `true` for an object without an effect, which has only been logged.
  return true;
}

// Widgets

bool UIHolder::SetCheckbox(int slot, bool on) {
  return WithComponent<ISelect>(slot, "No UICheckBox component attached!",
                                [&](auto& toggle) { toggle.SetSelectState(on); });
}

bool UIHolder::SetGroupIdx(int slot, int index) {
  return WithComponent<IGroup>(slot, kNoGroup, [&](auto& group) { group.SetSelectIdx(index); });
}

bool UIHolder::SetTabGroupNames(int slot, const std::vector<std::string>& names) {
  return WithComponent<IGroup>(slot, kNoGroup, [&](auto& group) { group.SetNames(names); });
}

bool UIHolder::SetObjName(int slot, const std::string& name) {
  const Handle<SceneObject> object = GetObj(slot);
  // Built on each call, before it is known whether the slot exists, so an empty handle has to be
  // allowed for; in that case the text goes unused.
  const std::string warning = "this component doesn't implement IName interface: " + (object ? object->Name() : "");
  return WithComponent<IName>(slot, warning, [&](auto& named) { named.SetName(name); });
}

// Hands both numbers to the bar as they come: a `max` of 0 or a `current` above it isn't checked
// here.
bool UIHolder::SetProgressBar(int slot, int current, int max) {
  return WithComponent<IProgress>(slot, "No ProcessBar component attached!",
                                  [&](auto& bar) { bar.SetValue(current, max); });
}

bool UIHolder::SetSlider(int slot, float percent) {
  return WithComponent<ISlider>(slot, kNoSlider, [&](auto& slider) { slider.SetValue(percent); });
}

// The maximum comes before the minimum, here and in the slider's own call; both are integers, so
// the compiler won't notice a swap.
bool UIHolder::SetSliderMaxAndMinValue(int slot, int max, int min) {
  return WithComponent<ISlider>(slot, kNoSlider, [&](auto& slider) { slider.SetMaxAndMinValue(max, min); });
}

bool UIHolder::SetInput(int slot, const std::string& text) {
  return WithComponent<IInputField>(slot, kNoInput, [&](auto& input) { input.SetValue(text); });
}

bool UIHolder::SetInputCaretPosition(int slot, int position) {
  return WithComponent<IInputField>(slot, kNoInput, [&](auto& input) { input.SetCaretPosition(position); });
}

bool UIHolder::SetInputLimit(int slot, int limit) {
  return WithComponent<IInputField>(slot, kNoInput, [&](auto& input) { input.SetLimit(limit); });
}

// `WithComponent` is also `true` for an object without a locker, so the component is asked for
// again to make that `false`. An absent slot ends the expression at its first half, and `GetObj`
// is never followed when empty.
bool UIHolder::SetLocker(int slot, bool isLock) {
  return WithComponent<UILocker>(slot, kNoLocker, [&](auto& locker) { locker.SetLock(isLock); }) &&
         GetObj(slot)->GetComponent<UILocker>();
}

// Finds its result as `SetLocker` does: `false` for an absent slot as well as for a missing
// locker.
bool UIHolder::SetShow(int slot, bool isShow) {
  return WithComponent<UILocker>(slot, kNoLocker, [&](auto& locker) { locker.SetShow(isShow); }) &&
         GetObj(slot)->GetComponent<UILocker>();
}

bool UIHolder::SetLockerTyp(int slot, int maskType) {
  return WithComponent<UILocker>(slot, kNoLocker, [&](auto& locker) { locker.SetLockTyp(maskType); }) &&
         GetObj(slot)->GetComponent<UILocker>();
}

// Lists and son items

std::vector<int> UIHolder::SetLstCon(int slot, AnyList values) {
  std::vector<int> items;
  WithComponent<ILst>(slot, kNoList, [&](ILst& list) {
    // Comes before the items, so that the list knows its slot while it builds them.
    list.SetObjidOnHolder(slot);
    items = list.SetItemList(std::move(values));
  });
  // Empty without the slot or the list too, so a caller can't tell that from a list given no
  // values.
  return items;
}

// Gives the list's own answer for the index, and `false` if the slot or the list is missing.
bool UIHolder::SetLstItemCon(int slot, int index, AnyValue value) {
  bool set = false;
  WithComponent<IGeneralList>(slot, kNoList,
                              [&](IGeneralList& list) { set = list.SetItemAt(index, std::move(value)); });
  return set;
}

// Needs an `IGeneralList`, where `SetLstCon` is content with an `ILst`; for any other list it
// warns and gives no ids.
std::vector<int> UIHolder::SetAppendLstCon(int slot, AnyList values) {
  std::vector<int> items;
  WithComponent<IGeneralList>(slot, kNoList, [&](IGeneralList& list) {
    list.SetObjidOnHolder(slot);
    items = list.SetAppendItemList(std::move(values));
  });
  return items;
}

// Gives `kNoId` when the slot or its `UISonItem` is missing, so test the id before looking up a
// view by it.
int UIHolder::SetSonItemCon(int slot, const AnyValue& item) {
  int sonID = kNoId;
  WithComponent<UISonItem>(slot, "No UI son item type con component attached!",
                           [&](auto& son) { sonID = son.SetItem(item); });
  return sonID;
}

void UIHolder::SetLoopRollCon(int slot, AnyList values) {
  WithComponent<ILoopRoll>(slot, kNoList, [&](auto& roll) { roll.SetInfo(std::move(values)); });
}

// The argument's type picks the overload: an `int` focuses an item on any `ILst`, a `Vec2` moves
// the content and needs an `IGeneralList`. `true` doesn't say that the index was in range.
bool UIHolder::SetListPos(int slot, int index) {
  return WithComponent<ILst>(slot, kNoList, [&](auto& list) { list.SetItemFocused(index); });
}

bool UIHolder::SetListPos(int slot, Vec2 position) {
  return WithComponent<IGeneralList>(slot, kNoList, [&](auto& list) { list.CheckToSetCon(position); });
}

bool UIHolder::SetListFold(int slot, int index, bool isFold) {
  return WithComponent<IFoldList>(slot, kNoList, [&](auto& list) { list.SetItemFold(index, isFold); });
}

std::vector<Handle<SceneObject>> UIHolder::GetLstPosGameObjects(int slot) {
  std::vector<Handle<SceneObject>> positions;
  WithComponent<IGeneralList>(slot, kNoList, [&](auto& list) { positions = list.GetPosList(); });
  return positions;
}

// Web pages and previews

Handle<SceneObject> UIHolder::SetWebView(int slot, const std::string& url) {
  Handle<SceneObject> opened;
  WithComponent<gui::RectTransform>(slot, {}, [&](const gui::RectTransform& placeholder) {
    // Done only once the new slot has proved usable: a call for an absent slot leaves the earlier
    // page open.
    DestroyWebView();
    // Over this page, under whatever opens after it; a page is a child of its layer.
    SceneObject& layer = Object().Parent() ? *Object().Parent() : Object();
    // Kept in the view as well as returned, so that `DestroyWebView` can find the page when the
    // next one opens or the view is destroyed.
    webViewObject_ = opened = WebViewObject::Open(url, placeholder, layer);
  });
  return opened;
}

// The field is emptied as the page is handed over, so a second call doesn't get the same page.
void UIHolder::DestroyWebView() { Destroy(std::exchange(webViewObject_, {})); }

Handle<SceneObject> UIHolder::SetRenderTexture_New(int slot, const AnyValue& data, const std::string& assetName) {
  return ShowPreview(SlotToSet(slot), typeID, slot, data, assetName, UIPreview::Show);
}

// Takes the same road as the overload above, with an id for its subject. An `int` argument matches
// this one exactly and so is never wrapped in an `AnyValue`.
Handle<SceneObject> UIHolder::SetRenderTexture_New(int slot, int typid, const std::string& assetName) {
  return ShowPreview(SlotToSet(slot), typeID, slot, typid, assetName, UIPreview::ShowByID);
}

Handle<IModelCamera> UIHolder::SetRenderTexture(int slot, int modelID) {
  // Cameras are kept by model and not by slot: two slots that show model 12 share one camera,
  // which is given the image of the later call. As a reference into the map, `camera` stores what
  // is assigned to it below.
  Handle<IModelCamera>& camera = mCamDict_[modelID];
  // An entry that is still empty is tried again at each call, so a hook that is set later still
  // gets to make the camera.
  if (const auto& create = UIHooks::Get().createModelCamera; !camera && create) camera = create(modelID);
  // Runs after the camera is made, so even for an absent slot the camera exists and is returned.
  WithComponent<gui::RawImage>(slot, "No RawImage ui component attached!", [&](gui::RawImage& image) {
    if (camera) camera->SetHolder(&image);
  });
  return camera;
}

}  // namespace tavu
