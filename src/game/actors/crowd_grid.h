#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace tavu {

/// Where the fighters stand, by squares of the ground, so that a question about a small sphere looks only at those
/// standing near it. Keys are small numbers (places in the registry), and come back in ascending order.
class CrowdGrid {
 public:
  /// Metres on a side: about the reach of a skill's area.
  static constexpr float kCellSize = 4;
  /// The sphere tests round their sums: a reach a hair wider than asked never drops one that they would accept.
  static constexpr float kSlackRate = 1e-5f;
  static constexpr float kSlack = 1e-3f;

  void Clear();
  /// Puts the key there, or moves it there.
  void Place(std::uint32_t key, Vec3 position);
  void Remove(std::uint32_t key);
  bool Holds(std::uint32_t key) const { return key < slots_.size() && slots_[key].held; }
  /// Whether the square of `reach` round the point covers every cell held since `Clear`, so that walking every key
  /// costs no more than asking.
  bool Covers(Vec3 center, float reach) const;
  /// Replaces `keys` by those in the cells that the square of `reach` round the point touches, ascending: every key
  /// within `reach` of the point, and some farther off.
  void Near(Vec3 center, float reach, std::vector<std::uint32_t>& keys) const;

 private:
  struct Span {
    std::int64_t x0, x1, z0, z1;
  };
  struct Slot {
    bool held = false;
    std::int64_t cell = 0;
  };
  static std::int64_t Column(float coordinate);
  static std::int64_t CellOf(std::int64_t x, std::int64_t z) { return x * kRowLength + z; }
  Span SpanOf(Vec3 center, float reach) const;
  void Unlink(std::uint32_t key, std::int64_t cell);

  /// Columns lie within ±2^30, which holds every ground that a game has; farther off saturates.
  static constexpr std::int64_t kColumnLimit = std::int64_t{1} << 30;
  static constexpr std::int64_t kRowLength = std::int64_t{1} << 32;

  std::vector<Slot> slots_;
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
  /// Of every cell held since `Clear`, never shrunk.
  bool any_ = false;
  Span bounds_{};
};

}  // namespace tavu
