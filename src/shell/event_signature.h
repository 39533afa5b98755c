/*
 * Turns typed broadcasts and typed handlers into one erased form that the bus can store and
 * compare. On the sending side, `Send` packs the addresses of the arguments with a signature; on
 * the listening side, `Event::Wrap` makes a call that casts them back. Both sides describe their
 * types in wire form, which is what lets a handler with an enum parameter match a broadcast that
 * carries an int.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/signal.h"

/// How the event bus erases and checks argument types. Only notify_mgr.h needs this.
namespace tavu::bus {

// `type` identifies a whole function type, such as `void(int, std::string)`, and `arity` counts
// its parameters.
struct Signature {
  const std::type_info* type;
  std::size_t arity;
};

/// The addresses of a broadcast's arguments, and its result callback if it has one.
struct Message {
  // Only addresses travel, so a message is valid no longer than the arguments it was made from.
  const void* const* arguments;
  const void* callback;
};

using Call = Signal<const Message&>::Function;

void Add(std::string_view eventType, Signature signature, const ListenerKey& key, Call call);
void Remove(std::string_view eventType, Signature signature, const ListenerKey& key);
void Dispatch(std::string_view eventType, Signature signature, const Message& message);

/// The form in which a value travels, so that a literal or an enumerator reaches the listeners it is meant for.
template <class T>
decltype(auto) ToWire(const T& value) {
  // A short 7 or an enumerator of value 7 travels as the int 7, while a bool stays a bool. Wider
  // integers are refused at compile time, as they could lose digits.
  if constexpr (std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>)) {
    static_assert(sizeof(T) <= sizeof(int), "Events carry numbers as int");
    return static_cast<int>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<float>(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::string>) {
    // Literals and string views become owned strings, so a handler that takes a string receives
    // them too.
    return std::string(value);
  } else {
    static_assert(!std::is_pointer_v<T>, "Events carry objects as Ref or Handle");
    // The return type is deduced as a reference, so the value isn't copied and must outlive its
    // use.
    return value;
  }
}

template <class T>
using Wire = std::remove_cvref_t<decltype(ToWire(std::declval<const T&>()))>;

template <class Parameter>
decltype(auto) FromWire(const void* argument) {
  // The cast is unchecked: the address must belong to an object of exactly the parameter's wire
  // type, which equal signatures establish.
  const auto& value = *static_cast<const Wire<Parameter>*>(argument);
  if constexpr (std::is_enum_v<Parameter>) {
    return static_cast<Parameter>(value);
  } else {
    return value;
  }
}

template <class Result, class... Parameters>
struct Event {
  static Signature Describe() { return {&typeid(Result(Wire<Parameters>...)), sizeof...(Parameters)}; }

  template <class Callable>
  static Call Wrap(Callable callable) {
    // Mutable, so that a callable that changes its own state can be called.
    return [callable = std::move(callable)](const Message& message) mutable {
      Invoke(callable, message, std::index_sequence_for<Parameters...>());
    };
  }

 private:
  template <class Callable, std::size_t... Index>
  static void Invoke(Callable& callable, [[maybe_unused]] const Message& message, std::index_sequence<Index...>) {
    if constexpr (!std::is_void_v<Result>) {
      // An event with a result needs a callback of exactly this type; a null one would be
      // dereferenced. It receives the handler's result.
      const auto& callback = *static_cast<const std::function<void(Result)>*>(message.callback);
      callback(callable(FromWire<Parameters>(message.arguments[Index])...));
    } else if constexpr (std::is_invocable_v<Callable&>) {
      // A handler that can be called without arguments may listen to an event that has some; they
      // are dropped.
      callable();
    } else {
      callable(FromWire<Parameters>(message.arguments[Index])...);
    }
  }
};

// These overloads are only declared, for use in `decltype`. References and const are stripped, so
// `const std::string&` and `std::string` describe the same event.
template <class Result, class... Parameters>
Event<Result, std::remove_cvref_t<Parameters>...> Deduce(Result (*)(Parameters...));
template <class Result, class Class, class... Parameters>
Event<Result, std::remove_cvref_t<Parameters>...> Deduce(Result (Class::*)(Parameters...));
template <class Result, class Class, class... Parameters>
Event<Result, std::remove_cvref_t<Parameters>...> Deduce(Result (Class::*)(Parameters...) const);
// This needs a single call operator. A generic lambda or an overloaded one can't be deduced and
// has to have its arguments named.
template <class Lambda>
auto Deduce(const Lambda&) -> decltype(Deduce(&Lambda::operator()));

template <class Handler, class... Named>
struct EventFor {
  using Type = Event<void, Named...>;
};
template <class Handler>
struct EventFor<Handler> {
  using Type = decltype(Deduce(std::declval<Handler>()));
};

/// The event with the `Named` arguments or, if none are named, with the handler's own.
template <class Handler, class... Named>
using EventOf = typename EventFor<Handler, Named...>::Type;

// The arguments must already be in wire form, because their addresses are read back as wire types:
// a raw short would be read as an int.
template <class Result, class... Arguments>
void Send(std::string_view eventType, const void* callback, const Arguments&... arguments) {
  // The closing null keeps the array from being empty when there are no arguments; the arity
  // doesn't count it.
  const void* const addresses[] = {&arguments..., nullptr};
  Dispatch(eventType, Event<Result, Arguments...>::Describe(), {addresses, callback});
}

}  // namespace tavu::bus
