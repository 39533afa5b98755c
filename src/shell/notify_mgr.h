#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/signal.h"
#include "shell/bus_event.h"
#include "shell/event_signature.h"

namespace tavu {

/// A listener was added or removed with the wrong signature, or removed from an unknown event.
class ListenerException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// The process-wide table of listeners by event name (docs/shell.md), under the typed `NotifyMgr`. Main thread only.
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

namespace bus {

/// A handler hears a declared event if it takes none of its arguments, or all of them, as declared or in the form
/// they travel in (an enumeration as `int`).
template <class Handler, class... Args>
constexpr bool kTakesDeclared = std::is_invocable_v<Handler&, decltype(FromWire<Args>(nullptr))...>;
template <class Handler, class... Args>
constexpr bool kHears = std::is_invocable_v<Handler&> || kTakesDeclared<Handler, Args...> ||
                        std::is_invocable_v<Handler&, const Wire<Args>&...>;

template <class Handler, class Receiver>
struct BoundTo {
  using Type = Handler;
};
template <class Handler, class Receiver>
  requires std::is_member_function_pointer_v<Handler>
struct BoundTo<Handler, Receiver> {
  using Type = decltype(std::bind_front(std::declval<Handler>(), std::declval<Receiver*>()));
};

/// The same for a handler of `Receiver`, which may be one of its member functions.
template <class Handler, class Receiver, class... Args>
constexpr bool kHearsOn = kHears<typename BoundTo<Handler, Receiver>::Type, Args...>;

template <class To, class From>
To Converted(From value) {
  return value;
}

}  // namespace bus

/// The face of `Messenger` that game code calls: it takes the declared events (`Events::GameBattleEnd`), checks their
/// arguments as it builds, and adds a switch that drops broadcasts.
namespace NotifyMgr {

using Messenger::Clear;
using Messenger::RemoveListeners;

void SetTestMode(bool isTest);
bool IsTestMode();

/// As `Messenger::AddListener`; the handler takes all of the event's arguments or none.
template <class... Args, std::derived_from<Tracked> Receiver, class Handler>
void AddListener(const BusEvent<Args...>& event, Receiver* receiver, Handler handler) {
  static_assert(bus::kHearsOn<Handler, Receiver, Args...>, "The handler takes other arguments than the event's");
  if constexpr (bus::kHearsOn<Handler, Receiver> || !bus::kHearsOn<Handler, Receiver, bus::Wire<Args>...>) {
    Messenger::AddListener<Args...>(event.name, receiver, std::move(handler));
  } else {
    Messenger::AddListener<bus::Wire<Args>...>(event.name, receiver, std::move(handler));
  }
}
template <class... Args, class Handler>
void AddListener(const BusEvent<Args...>& event, Handler handler) {
  static_assert(bus::kHears<Handler, Args...>, "The handler takes other arguments than the event's");
  if constexpr (bus::kTakesDeclared<Handler, Args...> || std::is_invocable_v<Handler&>) {
    Messenger::AddListener<Args...>(event.name, std::move(handler));
  } else {
    Messenger::AddListener<bus::Wire<Args>...>(event.name, std::move(handler));
  }
}

/// Both forms of a handler come to one signature, that of the travelling arguments.
template <class... Args, class Handler>
void RemoveListener(const BusEvent<Args...>& event, const Tracked* receiver, Handler handler) {
  Messenger::RemoveListener<bus::Wire<Args>...>(event.name, receiver, handler);
}
template <class... Args, class Handler>
void RemoveListener(const BusEvent<Args...>& event, Handler handler) {
  Messenger::RemoveListener<bus::Wire<Args>...>(event.name, nullptr, handler);
}
template <class... Args>
void RemoveListeners(const BusEvent<Args...>& event, const Tracked* receiver) {
  Messenger::RemoveListeners(event.name, receiver);
}

template <class... Args, class... Listener>
void SetListening(bool listening, const BusEvent<Args...>& event, Listener... listener) {
  if (listening) {
    AddListener(event, listener...);
  } else {
    RemoveListener(event, listener...);
  }
}

/// Each value travels as the event's argument: `Broadcast(Events::GameBattleEnd, args)`.
template <class... Args, class... Values>
  requires(sizeof...(Args) == sizeof...(Values))
void Broadcast(const BusEvent<Args...>& event, const Values&... values) {
  if (!IsTestMode()) {
    bus::Send<void, bus::Wire<Args>...>(event.name, nullptr, bus::Converted<bus::Wire<Args>>(bus::ToWire(values))...);
  }
}

template <class Result, class... Args>
void Collect(std::string_view eventType, const std::function<void(Result)>& callback, const Args&... args) {
  if (!IsTestMode()) Messenger::Collect<Result, Args...>(eventType, callback, args...);
}

}  // namespace NotifyMgr
}  // namespace tavu
