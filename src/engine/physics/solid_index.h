#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/shape.h"

namespace tavu {

class Collider;
class SceneObject;

/// The enabled colliders by the square of ground that each stands in, seen from above, so that a walker weighs only
/// those near it. It hears of every change of their transforms (`Transform::Changes`) and of their sizes (the
/// colliders' setters), and catches up when next asked.
class SolidIndex {
 public:
  static SolidIndex& Instance();

  void Join(Collider& collider);
  void Leave(Collider& collider);
  /// Its centre or a size changed.
  void Resized(Collider& collider);

  /// What a walker reads of a collider near it, as of its last refresh, which every change of it comes before.
  struct Nearby {
    Collider* collider = nullptr;
    /// Its `CachedWorldShape()`, and that shape's `HalfHeight()`.
    Shape shape;
    float half_height = 0;

    /// `collider->Object().IsChildOf(ancestor)`, for an ancestor that has `ancestor_depth` objects above it: a
    /// walker's own colliders stand as deep as it or deeper, the others in a crowd mostly as deep.
    bool IsChildOf(const SceneObject& ancestor, std::uint32_t ancestor_depth) const;

    SceneObject* object = nullptr;
    /// The objects above its object; a change of parent anywhere above it changes its transform's version.
    std::uint32_t depth = 0;
  };
  /// Every collider whose centre lies, seen from above, within `reach` and its own `Shape::FlatRadius` of `point`,
  /// in the order of their enabling (as `ComponentSet<Collider>` lists them); valid until the next call or join.
  const std::vector<const Nearby*>& Near(Vec3 point, float reach);

  /// The objects above it.
  static std::uint32_t Depth(const SceneObject& object);

 private:
  /// What a question weighs of each collider in a square, packed so that it reads no more.
  struct Slot {
    float x = 0;
    float z = 0;
    float flat_radius = 0;
    std::uint32_t rank = 0;
  };
  struct Entry {
    Collider* collider = nullptr;
    /// Its place in the order of enabling, among those still enabled and a few holes.
    std::uint32_t rank = 0;
    std::int64_t square = 0;
    /// That square's list, which stays where it is as the squares are added to.
    std::vector<Slot>* list = nullptr;
    std::uint32_t place = 0;
    std::uint32_t holder = 0;
    bool placed = false;
  };
  /// The colliders on one transform, which tells its changes by the holder's key.
  struct Holder {
    std::vector<std::uint32_t> entries;
  };

  void CatchUp();
  void Refresh(std::uint32_t entry);
  std::vector<Slot>& SquareList(std::int64_t square);
  void Unplace(Entry& entry);
  void Mark(const std::vector<Slot>& list, Vec3 point, float reach);
  /// Closes the holes that leaving made in the ranks, keeping their order.
  void Renumber();

  std::vector<Entry> entries_;
  /// By entry, beside `entries_`.
  std::vector<Nearby> nearby_;
  std::vector<std::uint32_t> free_entries_;
  std::vector<Holder> holders_;
  std::vector<std::uint32_t> free_holders_;
  std::unordered_map<std::int64_t, std::vector<Slot>> squares_;
  /// Those too big, or too far off, for a square: asked every time.
  std::vector<Slot> wide_;
  std::vector<std::uint32_t> resized_;
  std::vector<std::uint32_t> changed_;
  /// The entries by rank; a hole where one left.
  std::vector<std::uint32_t> ranked_;
  std::uint32_t holes_ = 0;
  /// A bit for each rank that a question found, so that its answer comes in their order with no sort.
  std::vector<std::uint64_t> marks_;
  std::size_t lowest_mark_ = 0;
  std::size_t highest_mark_ = 0;
  std::vector<std::uint32_t> hits_;
  std::vector<const std::vector<Slot>*> lists_;
  /// The largest flat radius of any collider placed in a square so far.
  float widest_ = 0;
  std::vector<const Nearby*> found_;
};

}  // namespace tavu
