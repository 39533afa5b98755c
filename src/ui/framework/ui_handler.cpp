/*
 * Holds the registry that ties each panel type to the function creating its view-model, to its
 * event handlers and to the notifications panels listen for. Registration fills the tables through
 * `AddPanel`, `AddEvent` and `AddNotify`. Later `GetUIBinder` creates a view-model for a view, and
 * `OnHolderEventHandle` sends a widget's event to the handler stored under its type and event id.
 * Notifications reach the bus only between `RegistNotify` and `RemoveNotify`.
 */
#include "ui/framework/ui_handler.h"

#include <optional>

#include "engine/core/log.h"
#include "ui/framework/ui_hub.h"

namespace tavu {

UIHandler& UIHandler::Instance() {
  static auto& instance = *new UIHandler;  // Never freed: views still close as the program ends.
  return instance;
}

Ref<UIBinder> UIHandler::GetUIBinder(UIPanelType type, int holderID) const {
  const auto panel = panels_.find(type);
  if (panel == panels_.end()) return nullptr;
  const Ref<UIBinder> binder = panel->second.create();
  // Both are filled in before the binder is handed out, so its `OnAwake` can rely on them.
  binder->typID = type;
  binder->insID = holderID;
  return binder;
}

void UIHandler::OnHolderEventHandle(UIPanelType type, int eventID, const UIEventArgs& args) const {
  const auto panel = panels_.find(type);
  // Only a type without any handlers is logged; an event id that nobody handles is passed over in
  // silence.
  if (panel == panels_.end() || panel->second.events.empty()) {
    return LogError("No event cache for current ui holder which holder type is : {0}", EnumName(type));
  }
  const auto handler = panel->second.events.find(eventID);
  const Ref<UIBinder> binder = UIHub::GetBinder(args.insID);
  // A handler is written for one type's view-model, so it doesn't run if the id leads to a binder
  // of another type.
  if (handler != panel->second.events.end() && binder && binder->typID == type) handler->second(*binder, args);
}

void UIHandler::RegistNotify() {
  // A repeated call returns here, so no listener is subscribed twice.
  if (std::exchange(listening_, true)) return;
  for (const Notify& notify : notifies_) Subscribe(notify);
}

void UIHandler::RemoveNotify() {
  // `notifies_` is kept, so a later `RegistNotify` subscribes them all again.
  listening_ = false;
  NotifyMgr::RemoveListeners(this);
}

void UIHandler::Clear() {
  RemoveNotify();
  panels_.clear();
  notifies_.clear();
}

void UIHandler::AddPanel(UIPanelType type, Ref<UIBinder> (*create)()) {
  // Another class takes the type over, without the handlers written for the one before.
  if (panels_[type].create != create) panels_[type] = {create, {}};
}

UIHandler::PanelRestore UIHandler::ReplacePanel(UIPanelType type, Ref<UIBinder> (*create)()) {
  std::optional<PanelInfo> own;
  // The old entry, handlers included, moves into the restore action, which puts it back or, if
  // there was none, erases the type.
  if (const auto found = panels_.find(type); found != panels_.end()) own = std::move(found->second);
  panels_[type] = {create, {}};
  return PanelRestore(
      [this, type, own = std::move(own)] { own ? void(panels_[type] = *own) : void(panels_.erase(type)); });
}

void UIHandler::AddEvent(UIPanelType type, int eventID, EventHandler handler) {
  // Call `AddPanel` first: if it finds another creator in the entry, it replaces the whole entry
  // and the handlers added so far are lost. A second handler for the same event id replaces the
  // first.
  panels_[type].events[eventID] = std::move(handler);
}

void UIHandler::AddNotify(Notify notify) {
  notifies_.push_back(std::move(notify));
  // Anything added while listening is subscribed at once, as `RegistNotify` won't go through the
  // list again.
  if (listening_) Subscribe(notifies_.back());
}

void UIHandler::Subscribe(const Notify& notify) {
  // The key is built from `this`, the same receiver that `RemoveNotify` names to drop every
  // subscription.
  Guarded("registering a panel's listener",
          [&] { bus::Add(notify.eventName, notify.signature, ListenerKey::Of(this, notify.call), notify.call); });
}

void UIHandler::ForEachBinder(UIPanelType type, const std::function<void(UIBinder&)>& visit) {
  for (const int insID : UIHub::GetHolderInsIDs(type)) {
    // The `Ref` keeps the view-model alive during the visit, even if the visitor closes its panel.
    if (const Ref<UIBinder> binder = UIHub::GetBinder(insID)) visit(*binder);
  }
}

}  // namespace tavu
