#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/notify_mgr.h"

/// The event bus as the interface uses it: it remembers each listener's event, so that removal needs no name.
///
///     UINotifyMgr::Register(this, &Guide::OnLoadUIPanel, Events::UILoadUIPanel);
///     UINotifyMgr::Remove(this, &Guide::OnLoadUIPanel);
namespace tavu::UINotifyMgr {

namespace detail {
/// False, with an error, for a listener without arguments that is already registered.
bool Record(const ListenerKey& key, bus::Signature signature, std::string_view eventName);
/// Takes the listener off the event it was last registered for.
void Forget(const ListenerKey& key, bus::Signature signature);
bool IsRecorded(const ListenerKey& key);
}  // namespace detail

/// `Args` name the event's arguments for a handler that takes none.
/// The handler takes all of the event's arguments or none.
template <class... Args, std::derived_from<Tracked> Receiver, class Method>
  requires std::is_member_function_pointer_v<Method>
void Register(Receiver* receiver, Method method, const BusEvent<Args...>& event) {
  if (detail::Record(ListenerKey::Of(receiver, method), bus::EventOf<Method, Args...>::Describe(), event.name)) {
    NotifyMgr::AddListener(event, receiver, method);
  }
}
template <class... Args, class... Parameters>
void Register(void (*function)(Parameters...), const BusEvent<Args...>& event) {
  using Event = bus::EventOf<decltype(function), Args...>;
  if (detail::Record(ListenerKey::Of(nullptr, function), Event::Describe(), event.name)) {
    NotifyMgr::AddListener(event, function);
  }
}

/// `Args` are those of the event the listener was registered for.
template <class... Args, class Method>
void Remove(const Tracked* receiver, Method method) {
  detail::Forget(ListenerKey::Of(receiver, method), bus::EventOf<Method, Args...>::Describe());
}
template <class... Args, class... Parameters>
void Remove(void (*function)(Parameters...)) {
  Remove<Args...>(nullptr, function);
}

template <class Method>
bool Contain(const Tracked* receiver, Method method) {
  return detail::IsRecorded(ListenerKey::Of(receiver, method));
}

using NotifyMgr::Broadcast;

/// One line for each listener.
void Log();

}  // namespace tavu::UINotifyMgr
