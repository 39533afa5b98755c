#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"

namespace tavu {

/// The components that wait for their start or to rejoin, and those that get each kind of update. Internal to the
/// scene code.
class UpdateLists {
 public:
  enum Kind { kFixedUpdate, kUpdate, kLateUpdate, kKindCount };

  static UpdateLists& Instance();

  void OnEnabled(Component& component);
  void OnDisabled(Component& component);
  /// For good: the component has no update of that kind.
  void Exclude(Component& component, Kind kind);

  void RunStarts();
  /// Components that join during the pass wait for the next one.
  void Run(Kind kind);

 private:
  static constexpr int kUnlisted = -1;
  static constexpr int kExcluded = -2;
  static constexpr std::size_t kNoGap = SIZE_MAX;
  /// How many turns ahead a pass starts fetching a component.
  static constexpr std::size_t kFetchAhead = 4;

  static bool IsDoomed(const Component& component);
  void Join(Component& component);
  void Leave(Component& component, Kind kind, int marker);
  void Compact(Kind kind);

  /// Enabled since the last pass of starts, in order; new ones start as they join.
  std::vector<Handle<Component>> joining_;
  /// An empty list with room, for the next queue.
  std::vector<Handle<Component>> spare_;
  /// One that leaves is replaced by null until the list is compacted, so a running pass keeps its place.
  std::array<std::vector<Component*>, kKindCount> lists_;
  /// The lowest slot emptied since the last compaction.
  std::array<std::size_t, kKindCount> first_gap_{kNoGap, kNoGap, kNoGap};
};

}  // namespace tavu
