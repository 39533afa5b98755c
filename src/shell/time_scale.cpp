/*
 * Lets several holders ask for a time scale at once. Each has an entry in a shared list, found by
 * its id, and every change applies the lowest scale held, or the game speed if there is none.
 */
#include "shell/time_scale.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "shell/game_manager.h"

namespace tavu {
namespace {

struct Hold {
  std::uint64_t id;
  float scale;
};

/// Never freed: static objects lift theirs as they go.
std::vector<Hold>& Overrides() {
  static auto& held = *new std::vector<Hold>;
  return held;
}

std::uint64_t lastId = 0;

}  // namespace

TimeScaleOverride::TimeScaleOverride(TimeScaleOverride&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

TimeScaleOverride& TimeScaleOverride::operator=(TimeScaleOverride&& other) noexcept {
  if (this != &other) {
    // Its own entry must go first, or nobody would have the id to remove it.
    Lift();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void TimeScaleOverride::Set(float scale) {
  scale = std::max(scale, 0.0f);
  std::vector<Hold>& held = Overrides();
  // Ids start at 1, so an override with id 0 finds nothing and adds an entry.
  const auto it = std::ranges::find(held, id_, &Hold::id);
  if (it != held.end()) {
    it->scale = scale;
  } else {
    id_ = ++lastId;
    held.push_back({id_, scale});
  }
  TimeScale::Apply();
}

void TimeScaleOverride::Lift() {
  const std::uint64_t id = std::exchange(id_, 0);
  if (id == 0) return;
  std::erase_if(Overrides(), [id](const Hold& entry) { return entry.id == id; });
  TimeScale::Apply();
}

void TimeScale::Apply() {
  const std::vector<Hold>& held = Overrides();
  if (held.empty()) return Time::SetScale(GameManager::GameSpeed());
  // With 0.5 and 0 held, time stops; lifting the 0 brings back 0.5.
  Time::SetScale(std::ranges::min(held, {}, &Hold::scale).scale);
}

int TimeScale::OverrideCount() { return static_cast<int>(Overrides().size()); }

}  // namespace tavu
