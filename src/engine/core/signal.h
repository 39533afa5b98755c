#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"

namespace tavu {

/// Tells listeners apart, so that one can be removed by naming its receiver and handler again.
struct ListenerKey {
  const Tracked* receiver = nullptr;  // Compared only. Null for a listener that never expires.
  Lifetime lifetime;
  std::array<std::byte, 16> handler{};  // The function or member pointer; zeros for a lambda.

  template <class Handler>
  static ListenerKey Of(const Tracked* receiver, const Handler& handler) {
    ListenerKey key{receiver, receiver ? receiver->CurrentLifetime() : Lifetime{}};
    if constexpr (std::is_member_function_pointer_v<Handler> || std::is_pointer_v<Handler>) {
      std::memcpy(key.handler.data(), &handler, sizeof handler);
    }
    return key;
  }

  bool IsAlive() const { return !receiver || lifetime.IsAlive(); }
  bool operator==(const ListenerKey&) const = default;
};

/// The part of Signal that doesn't depend on its arguments, compiled once.
class SignalBase {
 public:
  /// Removes every listener of `receiver`, lambdas included.
  void RemoveAll(const Tracked* receiver);
  /// Removes the lambdas that were added without a receiver, for the end of a run that their captures need not
  /// outlive. Functions stay.
  void RemoveLambdas();
  void Clear() { listeners_.reset(); }
  /// The listeners whose receivers are alive.
  int Count() const;
  bool Empty() const { return Count() == 0; }
  bool Contains(const ListenerKey& key) const;
  /// Removes the latest listener with this key, if there is one.
  void Remove(const ListenerKey& key);

 protected:
  struct Listener {
    ListenerKey key;
    std::shared_ptr<const void> call;
  };
  using Visitor = void (*)(const void* call, void* context);

  void Append(const ListenerKey& key, std::shared_ptr<const void> call);
  void Visit(Visitor visitor, void* context) const;

 private:
  std::vector<Listener>& Edit();

  std::shared_ptr<std::vector<Listener>> listeners_;  // Copied on write while a raise holds it.
};

/// An event. It is raised over a snapshot of its listeners, in the order they were added, and a listener is skipped
/// once its receiver is gone. Adding twice calls twice. A handler takes all the arguments, or none.
template <class... Args>
class Signal : public SignalBase {
 public:
  using Function = std::function<void(Args...)>;
  using SignalBase::Contains;
  using SignalBase::Remove;

  /// `handler` is a member function of `receiver`, or a lambda that may be called for as long as `receiver` lives.
  template <std::derived_from<Tracked> Receiver, class Handler>
  void Add(Receiver* receiver, Handler handler) {
    const ListenerKey key = ListenerKey::Of(receiver, handler);
    if constexpr (std::is_member_function_pointer_v<Handler>) {
      Add(key, Adapt(std::bind_front(handler, receiver)));
    } else {
      Add(key, Adapt(std::move(handler)));
    }
  }
  /// A function, or a lambda whose captures outlive the signal.
  template <class Handler>
  void Add(Handler handler) {
    const ListenerKey key = ListenerKey::Of(nullptr, handler);
    Add(key, Adapt(std::move(handler)));
  }
  void Add(const ListenerKey& key, Function function) { Append(key, std::make_shared<Function>(std::move(function))); }

  template <class Handler>
  void Remove(const Tracked* receiver, Handler handler) {
    Remove(ListenerKey::Of(receiver, handler));
  }
  template <class... Parameters>
  void Remove(void (*function)(Parameters...)) {
    Remove(ListenerKey::Of(nullptr, function));
  }
  template <class Handler>
  bool Contains(const Tracked* receiver, Handler handler) const {
    return Contains(ListenerKey::Of(receiver, handler));
  }

  /// A listener may destroy the signal.
  void Raise(Args... args) const {
    auto invoke = [&](const void* call) { (*static_cast<const Function*>(call))(args...); };
    Visit([](const void* call, void* context) { (*static_cast<decltype(invoke)*>(context))(call); }, &invoke);
  }

 private:
  template <class Callable>
  static Function Adapt(Callable callable) {
    if constexpr (std::is_invocable_v<Callable&, Args...>) {
      return callable;
    } else {
      return [callable = std::move(callable)](Args...) mutable { callable(); };
    }
  }
};

}  // namespace tavu
