#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/signal.h"
#include "shell/event_signature.h"

namespace tavu {

/// A listener was added or removed with the wrong signature, or removed from an unknown event.
class ListenerException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// The process-wide table of listeners by event name (docs/shell.md). Main thread only.
///
///     NotifyMgr::AddListener("Server_ItemSell", this, &Shop::OnSold);  // void OnSold(int errorCode)
///     NotifyMgr::Broadcast("Server_ItemSell", 0);
///
/// All listeners of an event share one signature, taken from the handler's parameters. Enumerations travel as `int`,
/// `double` as `float` and all text as `std::string`; any other type must match exactly.
namespace Messenger {

/// `handler` is a member function of `receiver` or a lambda, and is skipped once `receiver` is gone. A handler without
/// parameters can hear an event that has arguments if they are named: `AddListener<int>(...)`.
template <class... Args, std::derived_from<Tracked> Receiver, class Handler>
void AddListener(std::string_view eventType, Receiver* receiver, Handler handler) {
  using Event = bus::EventOf<Handler, Args...>;
  const ListenerKey key = ListenerKey::Of(receiver, handler);
  if constexpr (std::is_member_function_pointer_v<Handler>) {
    bus::Add(eventType, Event::Describe(), key, Event::Wrap(std::bind_front(handler, receiver)));
  } else {
    bus::Add(eventType, Event::Describe(), key, Event::Wrap(std::move(handler)));
  }
}

/// A function, or a lambda whose captures last for the whole run.
template <class... Args, class Handler>
void AddListener(std::string_view eventType, Handler handler) {
  using Event = bus::EventOf<Handler, Args...>;
  const ListenerKey key = ListenerKey::Of(nullptr, handler);
  bus::Add(eventType, Event::Describe(), key, Event::Wrap(std::move(handler)));
}

/// Takes out the latest such listener. Throws `ListenerException` if the event has no listeners at all.
template <class... Args, class Handler>
void RemoveListener(std::string_view eventType, const Tracked* receiver, Handler handler) {
  bus::Remove(eventType, bus::EventOf<Handler, Args...>::Describe(), ListenerKey::Of(receiver, handler));
}
template <class... Args, class Handler>
void RemoveListener(std::string_view eventType, Handler handler) {
  RemoveListener<Args...>(eventType, nullptr, handler);
}

/// These take out whatever listeners `receiver` has, lambdas included, and never throw.
void RemoveListeners(std::string_view eventType, const Tracked* receiver);
void RemoveListeners(const Tracked* receiver);

/// Adds or removes, so that one list of events serves for both.
template <class... Args, class... Listener>
void SetListening(bool listening, std::string_view eventType, Listener... listener) {
  if (listening) {
    AddListener<Args...>(eventType, listener...);
  } else {
    RemoveListener<Args...>(eventType, listener...);
  }
}

/// Calls a snapshot of the listeners in order; their exceptions pass through. Name the types to send a derived object
/// as its base: `Broadcast<Ref<Character>>(name, player)`.
template <class... Args>
void Broadcast(std::string_view eventType, const Args&... args) {
  bus::Send<void, bus::Wire<Args>...>(eventType, nullptr, bus::ToWire(args)...);
}

/// Broadcasts to listeners that return a `Result`, and hands each result to `callback` as it comes.
template <class Result, class... Args>
void Collect(std::string_view eventType, const std::function<void(Result)>& callback, const Args&... args) {
  bus::Send<Result, bus::Wire<Args>...>(eventType, &callback, bus::ToWire(args)...);
}

/// Over all events, for finding leaks.
int ListenerCount();
/// Drops every listener of every event.
void Clear();
/// Takes out every lambda that was added without a receiver, for the end of a run that their captures need not
/// outlive; an event left with no listener is forgotten.
void RemoveLambdas();

}  // namespace Messenger

/// The face of `Messenger` that game code calls; it adds a switch that drops broadcasts.
namespace NotifyMgr {

using Messenger::AddListener;
using Messenger::Clear;
using Messenger::RemoveListener;
using Messenger::RemoveListeners;
using Messenger::SetListening;

void SetTestMode(bool isTest);
bool IsTestMode();

template <class... Args>
void Broadcast(std::string_view eventType, const Args&... args) {
  if (!IsTestMode()) Messenger::Broadcast<Args...>(eventType, args...);
}

template <class Result, class... Args>
void Collect(std::string_view eventType, const std::function<void(Result)>& callback, const Args&... args) {
  if (!IsTestMode()) Messenger::Collect<Result, Args...>(eventType, callback, args...);
}

}  // namespace NotifyMgr
}  // namespace tavu
