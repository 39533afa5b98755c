/*
 * Backs weak handles with a shared table of generation numbers, one per slot. An object takes a
 * slot when its lifetime is first asked for, and expiring it bumps that slot's generation, so
 * lifetimes handed out earlier stop matching.
 */
#include "engine/core/handle.h"

#include <vector>

namespace tavu {
namespace {

struct SlotTable {
  std::vector<std::uint32_t> generations{0};
  std::vector<std::uint32_t> free_slots;
};

// Never destroyed: singletons release their slots while the program exits.
SlotTable& Slots() {
  [[clang::no_destroy]] static SlotTable table;
  return table;
}

}  // namespace

const std::uint32_t* Lifetime::generations = nullptr;

Lifetime Tracked::CurrentLifetime() const {
  if (lifetime_.slot != 0 || retired_) return lifetime_;
  SlotTable& table = Slots();
  if (table.free_slots.empty()) {
    lifetime_.slot = static_cast<std::uint32_t>(table.generations.size());
    table.generations.push_back(0);
    // Growing the vector may move its storage, so the pointer IsAlive reads must be refreshed.
    Lifetime::generations = table.generations.data();
  } else {
    lifetime_.slot = table.free_slots.back();
    table.free_slots.pop_back();
  }
  lifetime_.generation = table.generations[lifetime_.slot];
  return lifetime_;
}

void Tracked::ExpireHandles() {
  if (lifetime_.slot == 0) return;
  // The bump comes before reuse, so the slot's next owner starts with a fresh generation.
  ++Slots().generations[lifetime_.slot];
  Slots().free_slots.push_back(lifetime_.slot);
  lifetime_ = {};
}

void Tracked::Retire() {
  ExpireHandles();
  retired_ = true;
}

}  // namespace tavu
