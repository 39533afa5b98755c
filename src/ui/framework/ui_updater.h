#pragma once

#include <string>
#include <vector>

#include "engine/core/any_value.h"
#include "engine/gui/text.h"
#include "ui/framework/ui_types.h"

namespace tavu {

class UIHolder;
enum class MessageId : int;

/// The update actions, each of which changes one slot of a view; most then play `ValueChange` on it. Nothing happens
/// once the view is closing. Every view-model is one; other code makes one: `UIUpdater(insID).onUpdateSize(...)`.
class UIUpdater {
 public:
  explicit UIUpdater(int instanceID = kNoId) : insID(instanceID) {}

  /// The view's instance id.
  int insID;

  /// The live view, or empty.
  Handle<UIHolder> Holder() const;
  /// Empty for a slot that the template lacks.
  Handle<SceneObject> GetObj(int slot) const;
  Handle<gui::RectTransform> GetRect(int slot) const { return GetComponent<gui::RectTransform>(slot); }
  template <class T>
  Handle<T> GetComponent(int slot) const {
    const Handle<SceneObject> object = GetObj(slot);
    return object ? object->GetComponent<T>() : nullptr;
  }
  /// A list's authored position objects.
  std::vector<Handle<SceneObject>> GetLstPosObjects(int slot) const;

  void onUpdateTxt(int slot, const std::string& text) const;
  void onUpdateTxt(int slot, MessageId message) const;
  void onUpdateTxt(int slot, int number) const;
  void onUpdateTxt(int slot, float number) const = delete;
  /// Words a player wrote, such as a chat line or a guild's notice, which are shown as they stand.
  void onUpdatePlayerTxt(int slot, const std::string& text) const;
  void onUpdateTxtAlign(int slot, gui::TextAnchor align) const;
  /// A button's or toggle's caption.
  void onUpdateName(int slot, const std::string& name) const;
  void onUpdateName(int slot, MessageId message) const;
  /// A sprite's name, or an address if it contains "http". Empty hides the image.
  void onUpdateImg(int slot, const std::string& name) const;
  void onUpdateEmoji(int slot, const std::string& texture) const;
  void onUpdateColor(int slot, Color color) const;

  void onUpdateState(int slot, UIStateType state) const;
  void onUpdateState_ShowOrHide(int slot, bool show) const;
  /// `Enable` or `Disable`.
  void onUpdateEnabled(int slot, bool enabled) const;
  void onUpdateSkipAnim(int slot, UIStateType state) const;
  void onPlayEfx(int slot) const;

  void onUpdatePos(int slot, Vec2 position) const;
  void onUpdateScale(int slot, Vec3 scale) const;
  void onUpdateSize(int slot, Vec2 size) const;
  void onSetParent(Handle<SceneObject> object, int parentSlot) const;

  void onUpdateProgress(int slot, int current, int max) const;
  /// Keeps two decimals.
  void onUpdateProgress(int slot, float current, float max) const;
  void onUpdateSlider(int slot, float value) const;
  void onUpdateSliderMaxAndMinValue(int slot, int max, int min) const;
  void onUpdateToggle(int slot, bool on) const;
  void onUpdateGroupIdx(int slot, int index) const;
  void onUpdateGroupNames(int slot, const std::vector<std::string>& names) const;
  void onUpdateIptInitStr(int slot, const std::string& text) const;
  void onUpdateIptCaretPosition(int slot, int position) const;
  void onUpdateIptLimit(int slot, int limit) const;
  void onUpdateLstFocus(int slot, int index) const;
  void onUpdateLstPos(int slot, Vec2 position) const;
  Handle<SceneObject> onUpdateWebView(int slot, const std::string& url) const;

 protected:
  /// Runs `change` on the live view and then plays `ValueChange` on the slot.
  void ChangeValue(int slot, const std::function<void(UIHolder&)>& change) const;

 private:
  /// The registry's last answer, good while the view stays registered: every action asks for it.
  mutable Handle<UIHolder> holder_;
};

}  // namespace tavu
