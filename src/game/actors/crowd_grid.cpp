#include "game/actors/crowd_grid.h"

#include <algorithm>
#include <cmath>

namespace tavu {

std::int64_t CrowdGrid::Column(float coordinate) {
  // NaN lands in column 0: it is within no distance of anything, so any column will do.
  const double column = std::floor(static_cast<double>(coordinate) / kCellSize);
  if (!(column > -kColumnLimit)) return column < 0 ? -kColumnLimit : 0;
  return column < kColumnLimit ? static_cast<std::int64_t>(column) : kColumnLimit;
}

void CrowdGrid::Clear() {
  slots_.clear();
  for (auto& [cell, keys] : cells_) keys.clear();
  any_ = false;
}

void CrowdGrid::Place(std::uint32_t key, Vec3 position) {
  const std::int64_t x = Column(position.x), z = Column(position.z);
  const std::int64_t cell = CellOf(x, z);
  if (key >= slots_.size()) slots_.resize(key + 1);
  Slot& slot = slots_[key];
  if (slot.held && slot.cell == cell) return;
  if (slot.held) Unlink(key, slot.cell);
  slot = {.held = true, .cell = cell};
  cells_[cell].push_back(key);
  bounds_ =
      any_ ? Span{std::min(bounds_.x0, x), std::max(bounds_.x1, x), std::min(bounds_.z0, z), std::max(bounds_.z1, z)}
           : Span{x, x, z, z};
  any_ = true;
}

void CrowdGrid::Remove(std::uint32_t key) {
  if (!Holds(key)) return;
  Unlink(key, slots_[key].cell);
  slots_[key].held = false;
}

void CrowdGrid::Unlink(std::uint32_t key, std::int64_t cell) {
  std::vector<std::uint32_t>& keys = cells_[cell];
  const auto found = std::ranges::find(keys, key);
  // Order within a cell doesn't matter: a query sorts what it gathers.
  *found = keys.back();
  keys.pop_back();
}

CrowdGrid::Span CrowdGrid::SpanOf(Vec3 center, float reach) const {
  const float wide = reach + std::abs(reach) * kSlackRate + kSlack;
  return {Column(center.x - wide), Column(center.x + wide), Column(center.z - wide), Column(center.z + wide)};
}

bool CrowdGrid::Covers(Vec3 center, float reach) const {
  if (!any_) return true;
  // A point or a reach that is not a number can't be placed: walking every key gives the same answer.
  if (!std::isfinite(center.x) || !std::isfinite(center.z) || std::isnan(reach)) return true;
  const Span span = SpanOf(center, reach);
  return span.x0 <= bounds_.x0 && span.x1 >= bounds_.x1 && span.z0 <= bounds_.z0 && span.z1 >= bounds_.z1;
}

void CrowdGrid::Near(Vec3 center, float reach, std::vector<std::uint32_t>& keys) const {
  keys.clear();
  if (!any_ || reach < 0) return;
  Span span = SpanOf(center, reach);
  span = {std::max(span.x0, bounds_.x0), std::min(span.x1, bounds_.x1), std::max(span.z0, bounds_.z0),
          std::min(span.z1, bounds_.z1)};
  if (span.x0 > span.x1 || span.z0 > span.z1) return;
  const auto take = [&](const std::vector<std::uint32_t>& cell) { keys.insert(keys.end(), cell.begin(), cell.end()); };
  const std::int64_t asked = (span.x1 - span.x0 + 1) * (span.z1 - span.z0 + 1);
  if (asked <= static_cast<std::int64_t>(cells_.size())) {
    for (std::int64_t x = span.x0; x <= span.x1; ++x) {
      for (std::int64_t z = span.z0; z <= span.z1; ++z) {
        if (const auto found = cells_.find(CellOf(x, z)); found != cells_.end()) take(found->second);
      }
    }
  } else {
    for (const auto& [cell, held] : cells_) {
      // Columns are within ±2^30, so a cell's row and column come back from its number.
      const std::int64_t x = (cell + kRowLength / 2) >> 32, z = cell - x * kRowLength;
      if (x >= span.x0 && x <= span.x1 && z >= span.z0 && z <= span.z1) take(held);
    }
  }
  std::ranges::sort(keys);
}

}  // namespace tavu
