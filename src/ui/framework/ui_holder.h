#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/any_value.h"
#include "engine/gui/text.h"
#include "engine/scene/component.h"
#include "ui/framework/panel_catalogue.h"
#include "ui/framework/ui_types.h"

namespace tavu {

class IModelCamera;
class IStateAnimator;
class PooledObject;
class UIActionBase;
class UIBinder;

/// Marks a window's close and help in its corners, which a dialog opened over the window hides.
inline constexpr std::string_view kCornerTag = "WindowCorner";
/// Marks the root of a panel that has no dialog background but covers the screen with a dimmed one of its own, as a
/// gamble's result does: the windows under it hide their corners as under a dialog's.
inline constexpr std::string_view kDimmedScreenTag = "DimmedScreen";

/// A numbered object of a view.
struct UIObject {
  TAVU_REFLECTED_STRUCT(UIObject);
  int id = 0;
  Handle<SceneObject> obj;
};

/// An object whose widget raises that event.
struct UIEvent {
  TAVU_REFLECTED_STRUCT(UIEvent);
  int eventID = 0;
  Handle<SceneObject> obj;
};

/// The view, on the root of every panel and item template: the only road from a view-model to scene objects.
class UIHolder : public Component {
  TAVU_REFLECTED(UIHolder);

  // Authored, through the attributes `panel`, `slot`, `event` and `partial`.
  UIPanelType typeID = UIPanelType::None;
  std::vector<UIObject> objectList;
  std::vector<UIEvent> eventList;
  /// The template leaves out some of its view-model's slots or events on purpose.
  bool partial = false;

  int insID = kNoId;
  /// Whether the hub's registry holds it under `insID`; the registry keeps this.
  bool registered = false;
  /// The view that embeds this one as a list item or child panel.
  int parentHolderInsID = kNoId;
  int hostLstObjid = kNoId;
  int curIdxInList = kNoId;
  bool isSonItem = false;
  /// The instance id of the background that the hub opened under it.
  int dialogBg = kNoId;
  /// False keeps `SetInScreen` from showing it.
  bool isLogicShow = true;
  /// Set by the list that owns this item; it hears the item's events first.
  std::function<void(int index, const UIEventArgs&)> onCallEvent4List;

  bool isLstItem() const { return curIdxInList != kNoId; }
  bool isSonGeneral() const { return parentHolderInsID != kNoId; }
  bool isEmbed() const { return isLstItem() || isSonItem || isSonGeneral(); }
  bool UseObjectPool() const;
  bool IsInThePool() const;
  gui::RectTransform& rectTransform() const { return *GetComponent<gui::RectTransform>(); }
  const std::string& TemplateName() const { return templateName_; }

  // Life cycle

  /// Wakes and starts a view that comes from a pool.
  void Init();
  /// Wakes a parked cell and the views inside it as new ones wake; each starts before its next update.
  void Resume();
  /// Shows it and plays `Open`.
  void OnOpen();
  /// Ends the view-model, plays `Close` and closes the background. Close panels through the hub.
  void OnClose();
  /// `Open` or `Close` while that plays.
  UIStateType animState() const { return animType_; }
  bool IsPlayingAnim() const;
  void ToggleDialogBg(bool isShow);
  /// Hides the buttons in its window's corners, tagged `kCornerTag`, while a dialog's dimmed screen lies over the
  /// view, as they would stand beside the dialog's own; they come back as it goes, as the view-model has shown or
  /// hidden them meanwhile.
  void SetCornersCovered(bool covered);
  bool CornersCovered() const { return cornersCovered_; }
  /// Has the lists in its shown corners build now the items that they would build at their next update.
  void BuildCornerLists();
  void SetInScreen(bool inScreen);
  void OnListInited(int objId);
  /// Hands a widget's event to the owning list and then to the panel's handler.
  void CallEvent(int eventID, const UIEventArgs& args);

  const Ref<UIBinder>& GetBinder() const { return binder_; }
  template <class T>
  Ref<T> GetBinder() const {
    return binder_.As<T>();
  }

  /// Empty for a slot that the template lacks.
  Handle<SceneObject> GetObj(int slot) const;
  /// By position in `eventList`.
  Handle<SceneObject> GetEvt(int index) const;

  // Setters. An absent slot changes nothing and gives false; an object without the needed component gets a warning.

  void SetElementPos(int slot, Vec2 position);
  void SetElementScale(int slot, Vec3 scale);
  void SetElementSize(int slot, Vec2 size);
  /// `playerWritten` marks words a player wrote; any other text clears the mark.
  bool SetText(int slot, const std::string& text, bool playerWritten = false);
  bool SetTextAlign(int slot, gui::TextAnchor align);
  /// An empty name hides the image; an unknown one shows a placeholder.
  bool SetImg(int slot, const std::string& name, bool isWeb = false);
  bool SetImoji(int slot, const std::string& texture);
  bool SetColor(int slot, Color color);
  bool SetParent(Handle<SceneObject> object, int parentSlot);
  Handle<SceneObject> SetStateEff(int slot, UIStateType state);
  bool SetSkipEff(int slot, UIStateType state);
  bool PlayEfx(int slot);
  bool SetCheckbox(int slot, bool on);
  bool SetGroupIdx(int slot, int index);
  bool SetTabGroupNames(int slot, const std::vector<std::string>& names);
  bool SetObjName(int slot, const std::string& name);
  bool SetProgressBar(int slot, int current, int max);
  bool SetSlider(int slot, float percent);
  bool SetSliderMaxAndMinValue(int slot, int max, int min);
  bool SetInput(int slot, const std::string& text);
  bool SetInputCaretPosition(int slot, int position);
  bool SetInputLimit(int slot, int limit);
  /// These three are true only if the slot has a `UILocker`.
  bool SetLocker(int slot, bool isLock);
  bool SetShow(int slot, bool isShow);
  bool SetLockerTyp(int slot, int maskType);

  /// These give the instance ids of the item views.
  std::vector<int> SetLstCon(int slot, AnyList values);
  std::vector<int> SetAppendLstCon(int slot, AnyList values);
  bool SetLstItemCon(int slot, int index, AnyValue value);
  int SetSonItemCon(int slot, const AnyValue& item);
  void SetLoopRollCon(int slot, AnyList values);
  /// Focuses an item, or moves the content.
  bool SetListPos(int slot, int index);
  bool SetListPos(int slot, Vec2 position);
  bool SetListFold(int slot, int index, bool isFold);
  std::vector<Handle<SceneObject>> GetLstPosGameObjects(int slot);

  /// Shows a web address, or a page of the content, over the slot's rectangle. Replaces the view's earlier one.
  Handle<SceneObject> SetWebView(int slot, const std::string& url);
  void DestroyWebView();
  /// These give the preview's stage.
  Handle<SceneObject> SetRenderTexture_New(int slot, const AnyValue& data, const std::string& assetName);
  Handle<SceneObject> SetRenderTexture_New(int slot, int typid, const std::string& assetName);
  Handle<IModelCamera> SetRenderTexture(int slot, int modelID);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  /// Its pool's mark, found as it starts; empty for a view that no pool made.
  Handle<PooledObject> pooled_;

  void Update() override;

  void InitTables();
  void Awake();
  void Start();
  void PlayAnimation(UIStateType state);
  void CompleteAnim();
  /// A pause, or another state played in its place, would leave an opening or closing unfinished for good.
  void FinishStalledAnim();
  void EndBinder();
  /// Ends the views inside a cell that is being parked as a close would, but leaves them where they are.
  void SuspendInner();
  void Suspend();
  void CloseDialogBg();
  void OnEnd();
  /// `GetObj` for a setter: play tests hear of an absent slot.
  Handle<SceneObject> SlotToSet(int slot) const;
  /// Applies `action` to the slot's `T`, or logs `warning`. False if the slot is absent.
  template <class T, class Action>
  bool WithComponent(int slot, std::string_view warning, Action action);

  /// What plays a slot's states, as found when its object had that many components: every value set pulses its slot.
  struct SlotPlayers {
    std::size_t components = 0;
    Handle<UIActionBase> widget;
    Handle<IStateAnimator> animator;
  };
  const SlotPlayers& PlayersOf(int slot, const SceneObject& object);

  struct CoveredCorner {
    Handle<SceneObject> object;
    bool shown = false;
  };
  std::vector<CoveredCorner> coveredCorners_;
  bool cornersCovered_ = false;
  CoveredCorner* CoveredCornerOf(const SceneObject& object);

  std::map<int, Handle<SceneObject>> objDict_;
  /// `objDict_` by index, for the usual small slot numbers: a cell asks for its slots many times each fill.
  std::vector<Handle<SceneObject>> bySlot_;
  static constexpr int kSlotsByIndex = 1024;
  std::unordered_map<int, SlotPlayers> players_;
  std::string templateName_;
  Ref<UIBinder> binder_;
  /// A view-model that closes its own panel is still running, so its memory lasts as long as the view's.
  Ref<UIBinder> endedBinder_;
  UIStateType animType_ = UIStateType::None;
  bool awaked_ = false;
  bool hasStarted_ = false;
  /// It is closing into the cell park.
  bool parking_ = false;
  /// The views inside a parked cell, outer ones first.
  std::vector<Handle<UIHolder>> parkedInner_;
  Handle<SceneObject> webViewObject_;
  std::map<int, Handle<IModelCamera>> mCamDict_;
};

}  // namespace tavu
