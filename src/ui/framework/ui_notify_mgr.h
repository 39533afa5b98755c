#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/notify_mgr.h"

/// The event bus as the interface uses it: it remembers each listener's event, so that removal needs no name.
///
///     UINotifyMgr::Register(this, &Marquee::OnMessage, "UI_Marquee");
///     UINotifyMgr::Remove(this, &Marquee::OnMessage);
namespace tavu::UINotifyMgr {

namespace detail {
/// False, with an error, for a listener without arguments that is already registered.
bool Record(const ListenerKey& key, bus::Signature signature, std::string_view eventName);
/// Takes the listener off the event it was last registered for.
void Forget(const ListenerKey& key, bus::Signature signature);
bool IsRecorded(const ListenerKey& key);
}  // namespace detail

/// `Args` name the event's arguments for a handler that takes none.
template <class... Args, std::derived_from<Tracked> Receiver, class Method>
  requires std::is_member_function_pointer_v<Method>
void Register(Receiver* receiver, Method method, std::string_view eventName) {
  if (detail::Record(ListenerKey::Of(receiver, method), bus::EventOf<Method, Args...>::Describe(), eventName)) {
    NotifyMgr::AddListener<Args...>(eventName, receiver, method);
  }
}
template <class... Args, class... Parameters>
void Register(void (*function)(Parameters...), std::string_view eventName) {
  using Event = bus::EventOf<decltype(function), Args...>;
  if (detail::Record(ListenerKey::Of(nullptr, function), Event::Describe(), eventName)) {
    NotifyMgr::AddListener<Args...>(eventName, function);
  }
}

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
