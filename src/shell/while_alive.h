#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/handle.h"

namespace tavu {

/// A callback for a timer or a load that may outlive `receiver`: it does nothing once the receiver is gone.
/// `handler` is one of the receiver's member functions, or a lambda.
template <std::derived_from<Tracked> Receiver, class Handler>
auto WhileAlive(Receiver* receiver, Handler handler) {
  return [owner = Handle<Receiver>(receiver), handler = std::move(handler)](auto&&... arguments) mutable {
    if (!owner) return;
    if constexpr (std::is_member_function_pointer_v<Handler>) {
      std::invoke(handler, owner.Get(), std::forward<decltype(arguments)>(arguments)...);
    } else {
      handler(std::forward<decltype(arguments)>(arguments)...);
    }
  };
}

}  // namespace tavu
