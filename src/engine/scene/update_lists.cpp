#include "engine/scene/update_lists.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tavu {

UpdateLists& UpdateLists::Instance() {
  static auto& lists = *new UpdateLists;  // Lasts as long as the object store.
  return lists;
}

// A started component that comes back waits in the same queue as new ones, so that the lists keep the order of
// enabling: a pooled object taken after a new one is created then also updates after it.
void UpdateLists::OnEnabled(Component& component) { joining_.emplace_back(&component); }

void UpdateLists::OnDisabled(Component& component) {
  for (const Kind kind : {kFixedUpdate, kUpdate, kLateUpdate}) {
    if (component.update_slots_[kind] >= 0) Leave(component, kind, kUnlisted);
  }
}

void UpdateLists::Exclude(Component& component, Kind kind) { Leave(component, kind, kExcluded); }

void UpdateLists::RunStarts() {
  while (!joining_.empty()) {
    // The emptied list comes back as the next queue, so that their memory serves every frame.
    std::vector<Handle<Component>> starting = std::exchange(spare_, {});
    starting.swap(joining_);
    for (const Handle<Component>& component : starting) {
      if (!component || !component->running_ || IsDoomed(*component)) continue;
      if (std::exchange(component->started_, true)) {
        Join(*component);
        continue;
      }
      Join(*component);
      component->Call(&Component::OnStarted);
    }
    starting.clear();
    spare_ = std::move(starting);
  }
}

void UpdateLists::Run(Kind kind) {
  constexpr std::array kCallbacks{&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
  const std::vector<Component*>& list = lists_[kind];
  const std::size_t count = list.size();
  // A big scene's components and objects are mostly out of the cache: each is fetched while earlier ones update, the
  // component two turns before its object. Those still listed are alive.
  for (std::size_t i = 0; i < std::min(kFetchAhead, count); ++i) {
    if (list[i]) __builtin_prefetch(list[i]);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kFetchAhead < count && list[i + kFetchAhead]) __builtin_prefetch(list[i + kFetchAhead]);
    if (i + kFetchAhead / 2 < count && list[i + kFetchAhead / 2])
      __builtin_prefetch(list[i + kFetchAhead / 2]->object_);
    if (Component* component = list[i]; component && !IsDoomed(*component)) component->Call(kCallbacks[kind]);
  }
  Compact(kind);
}

bool UpdateLists::IsDoomed(const Component& component) {
  // The object's own flag only: one under a doomed parent may still be moved to safety, and must not miss its start.
  return component.doomed_ || component.object_->doomed_;
}

void UpdateLists::Join(Component& component) {
  for (const Kind kind : {kFixedUpdate, kUpdate, kLateUpdate}) {
    if (component.update_slots_[kind] != kUnlisted) continue;
    component.update_slots_[kind] = static_cast<int>(lists_[kind].size());
    lists_[kind].push_back(&component);
  }
}

void UpdateLists::Leave(Component& component, Kind kind, int marker) {
  const int slot = std::exchange(component.update_slots_[kind], marker);
  if (slot < 0) return;
  lists_[kind][slot] = nullptr;
  first_gap_[kind] = std::min(first_gap_[kind], static_cast<std::size_t>(slot));
}

// Those before the first gap keep their slots; in a big scene, most that leave joined late.
void UpdateLists::Compact(Kind kind) {
  const std::size_t first = std::exchange(first_gap_[kind], kNoGap);
  if (first == kNoGap) return;
  std::vector<Component*>& list = lists_[kind];
  list.erase(std::remove(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(), nullptr), list.end());
  for (std::size_t slot = first; slot < list.size(); ++slot) list[slot]->update_slots_[kind] = static_cast<int>(slot);
}

}  // namespace tavu
