/*
 * Forwards slot updates to the view that bears the instance id, looked up through Holder at the
 * time of the call, so an updater kept after its view has gone does nothing. Most changes to what
 * a slot shows go through ChangeValue, which runs the setter and then plays the change effect;
 * position, size, state and list scrolling go straight to the view. Overloads for message ids and
 * numbers convert the argument and call the basic form. The cached view handle is all that these
 * const methods alter.
 */
#include "ui/framework/ui_updater.h"

#include "data/conditions/data_parser_helper.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"

namespace tavu {

Handle<UIHolder> UIUpdater::Holder() const {
  // Asks the registry again when the handle is empty, the view is no longer registered, or its id
  // differs from insID, which is public and may change after construction. While there is no view,
  // each call repeats the lookup.
  if (!holder_ || !holder_->registered || holder_->insID != insID) holder_ = UIHub::GetHolder(insID);
  return holder_;
}

Handle<SceneObject> UIUpdater::GetObj(int slot) const {
  const auto view = Holder();
  return view ? view->GetObj(slot) : nullptr;
}

std::vector<Handle<SceneObject>> UIUpdater::GetLstPosObjects(int slot) const {
  const auto view = Holder();
  return view ? view->GetLstPosGameObjects(slot) : std::vector<Handle<SceneObject>>();
}

void UIUpdater::ChangeValue(int slot, const std::function<void(UIHolder&)>& change) const {
  if (const auto view = Holder()) change(*view);
  // The effect comes after the setter, so it plays over the new value. onUpdateState looks the
  // view up again, so if the change unregistered it, nothing is played.
  onUpdateState(slot, UIStateType::ValueChange);
}

void UIUpdater::onUpdateTxt(int slot, const std::string& text) const {
  ChangeValue(slot, [&](UIHolder& view) { view.SetText(slot, text); });
}

void UIUpdater::onUpdatePlayerTxt(int slot, const std::string& text) const {
  // Differs from onUpdateTxt by the last argument, which marks the words as a player's.
  ChangeValue(slot, [&](UIHolder& view) { view.SetText(slot, text, true); });
}

void UIUpdater::onUpdateTxtAlign(int slot, gui::TextAnchor align) const {
  ChangeValue(slot, [&](UIHolder& view) { view.SetTextAlign(slot, align); });
}

void UIUpdater::onUpdateName(int slot, const std::string& name) const {
  if (const auto view = Holder()) view->SetObjName(slot, name);
}

void UIUpdater::onUpdateImg(int slot, const std::string& name) const {
  // Finds "http" anywhere in the name, not just at its start, so a sprite's name must not contain
  // it.
  ChangeValue(slot, [&](UIHolder& view) { view.SetImg(slot, name, name.find("http") != name.npos); });
}

void UIUpdater::onUpdateEmoji(int slot, const std::string& texture) const {
  if (const auto view = Holder()) view->SetImoji(slot, texture);
}

void UIUpdater::onUpdateColor(int slot, Color color) const {
  ChangeValue(slot, [&](UIHolder& view) { view.SetColor(slot, color); });
}

void UIUpdater::onUpdateState(int slot, UIStateType state) const {
  if (const auto view = Holder()) view->SetStateEff(slot, state);
}

void UIUpdater::onUpdateSkipAnim(int slot, UIStateType state) const {
  if (const auto view = Holder()) view->SetSkipEff(slot, state);
}

void UIUpdater::onPlayEfx(int slot) const {
  if (const auto view = Holder()) view->PlayEfx(slot);
}

void UIUpdater::onUpdatePos(int slot, Vec2 position) const {
  if (const auto view = Holder()) view->SetElementPos(slot, position);
}

void UIUpdater::onUpdateScale(int slot, Vec3 scale) const {
  if (const auto view = Holder()) view->SetElementScale(slot, scale);
}

void UIUpdater::onUpdateSize(int slot, Vec2 size) const {
  if (const auto view = Holder()) view->SetElementSize(slot, size);
}

void UIUpdater::onUpdateProgress(int slot, int current, int max) const {
  ChangeValue(slot, [&](UIHolder& view) { view.SetProgressBar(slot, current, max); });
}

void UIUpdater::onUpdateSlider(int slot, float value) const {
  ChangeValue(slot, [&](UIHolder& view) { view.SetSlider(slot, value); });
}

void UIUpdater::onUpdateSliderMaxAndMinValue(int slot, int max, int min) const {
  ChangeValue(slot, [&](UIHolder& view) { view.SetSliderMaxAndMinValue(slot, max, min); });
}

void UIUpdater::onUpdateToggle(int slot, bool on) const {
  ChangeValue(slot, [&](UIHolder& view) { view.SetCheckbox(slot, on); });
}

void UIUpdater::onUpdateGroupIdx(int slot, int index) const {
  ChangeValue(slot, [&](UIHolder& view) { view.SetGroupIdx(slot, index); });
}

void UIUpdater::onUpdateGroupNames(int slot, const std::vector<std::string>& names) const {
  if (const auto view = Holder()) view->SetTabGroupNames(slot, names);
}

void UIUpdater::onUpdateIptInitStr(int slot, const std::string& text) const {
  ChangeValue(slot, [&](UIHolder& view) { view.SetInput(slot, text); });
}

void UIUpdater::onUpdateIptCaretPosition(int slot, int position) const {
  ChangeValue(slot, [&](UIHolder& view) { view.SetInputCaretPosition(slot, position); });
}

void UIUpdater::onUpdateIptLimit(int slot, int limit) const {
  if (const auto view = Holder()) view->SetInputLimit(slot, limit);
}

void UIUpdater::onUpdateLstFocus(int slot, int index) const {
  if (const auto view = Holder()) view->SetListPos(slot, index);
}

void UIUpdater::onUpdateLstPos(int slot, Vec2 position) const {
  if (const auto view = Holder()) view->SetListPos(slot, position);
}

void UIUpdater::onUpdateTxt(int slot, MessageId message) const {
  onUpdateTxt(slot, DataParserHelper::getMessage(message));
}

void UIUpdater::onUpdateTxt(int slot, int number) const { onUpdateTxt(slot, std::to_string(number)); }

void UIUpdater::onUpdateName(int slot, MessageId message) const {
  onUpdateName(slot, DataParserHelper::getMessage(message));
}

void UIUpdater::onUpdateState_ShowOrHide(int slot, bool show) const {
  onUpdateState(slot, show ? UIStateType::Show : UIStateType::Hide);
}

void UIUpdater::onUpdateEnabled(int slot, bool enabled) const {
  onUpdateState(slot, enabled ? UIStateType::Enable : UIStateType::Disable);
}

// Works in whole hundredths because the bar takes integers: 0.5 of 1.25 becomes 50 of 125. Further
// digits are floored away, so 0.129 counts as 12, and a positive max below 0.01 becomes 0.
void UIUpdater::onUpdateProgress(int slot, float current, float max) const {
  constexpr float kHundredths = 100;
  onUpdateProgress(slot, FloorToInt(current * kHundredths), FloorToInt(max * kHundredths));
}

void UIUpdater::onSetParent(Handle<SceneObject> object, int parentSlot) const {
  if (const auto view = Holder()) view->SetParent(object, parentSlot);
}

Handle<SceneObject> UIUpdater::onUpdateWebView(int slot, const std::string& url) const {
  Handle<SceneObject> webView;
  // ChangeValue runs the lambda before it returns, so the captured local is filled by then; it
  // stays empty when there is no view.
  ChangeValue(slot, [&](UIHolder& view) { webView = view.SetWebView(slot, url); });
  return webView;
}

}  // namespace tavu
