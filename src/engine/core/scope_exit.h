#pragma once

#include <utility>

#include "engine/core/log.h"

namespace tavu {

/// Runs an action as it goes out of scope. As a routine's local, it also runs if the routine is stopped.
template <class Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action_(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { Guarded("scope exit", action_); }

 private:
  Action action_;
};

}  // namespace tavu
