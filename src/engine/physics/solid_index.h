#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/shape.h"

namespace tavu {

class Collider;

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

  struct Nearby {
    Collider* collider;
    /// Its `CachedWorldShape()`.
    const Shape* shape;
  };
  /// Every collider whose centre lies, seen from above, within `reach` and its own `Shape::FlatRadius` of `point`,
  /// with its world shape, in the order of their enabling (as `ComponentSet<Collider>` lists them); valid until the
  /// next call.
  const std::vector<Nearby>& Near(Vec3 point, float reach);

 private:
  struct Entry {
    Collider* collider = nullptr;
    std::uint64_t order = 0;
    std::int64_t square = 0;
    std::uint32_t place = 0;
    std::uint32_t holder = 0;
    bool placed = false;
    /// As of its last refresh, which every change of it comes before.
    Shape shape;
    float flat_radius = 0;
  };
  /// The colliders on one transform, which tells its changes by the holder's key.
  struct Holder {
    std::vector<std::uint32_t> entries;
  };

  void CatchUp();
  void Refresh(std::uint32_t entry);
  std::vector<std::uint32_t>& SquareList(std::int64_t square);
  void Unplace(Entry& entry);
  void Gather(const std::vector<std::uint32_t>& list, Vec3 point, float reach);

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_entries_;
  std::vector<Holder> holders_;
  std::vector<std::uint32_t> free_holders_;
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> squares_;
  /// Those too big, or too far off, for a square: asked every time.
  std::vector<std::uint32_t> wide_;
  std::vector<std::uint32_t> resized_;
  std::vector<std::uint32_t> changed_;
  std::uint64_t next_order_ = 0;
  /// The largest flat radius of any collider placed in a square so far.
  float widest_ = 0;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> gathered_;
  std::vector<Nearby> found_;
};

}  // namespace tavu
