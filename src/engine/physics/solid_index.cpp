#include "engine/physics/solid_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/scene/transform.h"

namespace tavu {
namespace {

/// Metres a side. A walker's reach and a body's flat radius are a metre or two.
constexpr float kSquare = 2;
constexpr std::int64_t kWide = std::numeric_limits<std::int64_t>::min();
/// Beyond this the squares' numbers would overflow; so far off, a collider goes on the wide list.
constexpr float kFarthest = 1e9f;
/// The query's reach and the filter's are summed in another order, so they may round apart.
constexpr float kRounding = 1e-3f;

int SquareOf(float coordinate) { return static_cast<int>(std::floor(coordinate / kSquare)); }

std::int64_t SquareKey(int x, int z) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                                   static_cast<std::uint32_t>(z));
}

bool Placeable(Vec3 point, float margin) {
  return std::abs(point.x) + margin < kFarthest && std::abs(point.z) + margin < kFarthest;
}

}  // namespace

SolidIndex& SolidIndex::Instance() {
  // Colliders leave it as the last objects go at exit.
  static SolidIndex& index = *new SolidIndex;
  return index;
}

void SolidIndex::Join(Collider& collider) {
  if (collider.solid_entry_ != Collider::kNoEntry) return;
  std::uint32_t id = static_cast<std::uint32_t>(entries_.size());
  if (free_entries_.empty()) {
    entries_.emplace_back();
  } else {
    id = free_entries_.back();
    free_entries_.pop_back();
  }
  Transform& transform = collider.GetTransform();
  std::uint32_t holder = transform.ChangeKey();
  if (holder == 0) {
    if (free_holders_.empty()) {
      holders_.emplace_back();
      holder = static_cast<std::uint32_t>(holders_.size());
    } else {
      holder = free_holders_.back();
      free_holders_.pop_back();
    }
    transform.SetChangeKey(holder);
  }
  holders_[holder - 1].entries.push_back(id);
  entries_[id] = {.collider = &collider, .order = next_order_++, .holder = holder};
  collider.solid_entry_ = id;
  resized_.push_back(id);
}

void SolidIndex::Leave(Collider& collider) {
  const std::uint32_t id = std::exchange(collider.solid_entry_, Collider::kNoEntry);
  if (id == Collider::kNoEntry) return;
  Entry& entry = entries_[id];
  Unplace(entry);
  std::vector<std::uint32_t>& held = holders_[entry.holder - 1].entries;
  std::erase(held, id);
  if (held.empty()) {
    collider.GetTransform().SetChangeKey(0);
    free_holders_.push_back(entry.holder);
  }
  entry = {};
  free_entries_.push_back(id);
}

void SolidIndex::Resized(Collider& collider) {
  if (collider.solid_entry_ != Collider::kNoEntry) resized_.push_back(collider.solid_entry_);
}

void SolidIndex::CatchUp() {
  Transform::ChangeLog& log = Transform::Changes();
  if (log.overflowed) {
    for (std::uint32_t id = 0; id < entries_.size(); ++id) Refresh(id);
    log.overflowed = false;
  } else {
    // Copied out first, in case a driver changes a transform as it is read.
    changed_.assign(log.keys.begin(), log.keys.end());
    log.keys.clear();
    for (const std::uint32_t key : changed_) {
      // A holder let go since is empty; one taken again since refreshes what is there now, which is harmless.
      if (key == 0 || key > holders_.size()) continue;
      for (const std::uint32_t id : holders_[key - 1].entries) Refresh(id);
    }
  }
  log.keys.clear();
  for (const std::uint32_t id : resized_) Refresh(id);
  resized_.clear();
}

void SolidIndex::Refresh(std::uint32_t id) {
  Entry& entry = entries_[id];
  if (!entry.collider) return;
  const Shape& shape = entry.collider->CachedWorldShape();
  entry.shape = shape;
  entry.flat_radius = shape.FlatRadius();
  std::int64_t square = kWide;
  // A NaN fails both tests and stays wide, so that it is weighed as a scan would weigh it.
  if (entry.flat_radius <= kSquare && Placeable(shape.center, 0)) {
    square = SquareKey(SquareOf(shape.center.x), SquareOf(shape.center.z));
    widest_ = std::max(widest_, entry.flat_radius);
  }
  if (entry.placed && entry.square == square) return;
  Unplace(entry);
  std::vector<std::uint32_t>& list = SquareList(square);
  entry.square = square;
  entry.place = static_cast<std::uint32_t>(list.size());
  entry.placed = true;
  list.push_back(id);
}

std::vector<std::uint32_t>& SolidIndex::SquareList(std::int64_t square) {
  return square == kWide ? wide_ : squares_[square];
}

void SolidIndex::Unplace(Entry& entry) {
  if (!entry.placed) return;
  std::vector<std::uint32_t>& list = SquareList(entry.square);
  const std::uint32_t last = list.back();
  list[entry.place] = last;
  entries_[last].place = entry.place;
  list.pop_back();
  entry.placed = false;
}

// Only those in reach are sorted: a walker in a crowd has several squares' worth of bodies round it.
void SolidIndex::Gather(const std::vector<std::uint32_t>& list, Vec3 point, float reach) {
  for (const std::uint32_t id : list) {
    const Entry& entry = entries_[id];
    // Put as a scan puts it, so that a NaN is kept.
    if (!(Length(Flattened(entry.shape.center - point)) > reach + entry.flat_radius)) {
      gathered_.emplace_back(entry.order, id);
    }
  }
}

const std::vector<SolidIndex::Nearby>& SolidIndex::Near(Vec3 point, float reach) {
  CatchUp();
  gathered_.clear();
  const float margin = (reach + widest_) * (1 + kRounding) + kRounding;
  const bool within = Placeable(point, margin) && margin < kFarthest;
  const int left = within ? SquareOf(point.x - margin) : 0;
  const int right = within ? SquareOf(point.x + margin) : 0;
  const int back = within ? SquareOf(point.z - margin) : 0;
  const int front = within ? SquareOf(point.z + margin) : 0;
  const auto span = static_cast<std::size_t>(right - left + 1) * static_cast<std::size_t>(front - back + 1);
  if (!within || span > squares_.size()) {
    for (const auto& [square, list] : squares_) Gather(list, point, reach);
  } else {
    for (int x = left; x <= right; ++x) {
      for (int z = back; z <= front; ++z) {
        if (const auto found = squares_.find(SquareKey(x, z)); found != squares_.end()) {
          Gather(found->second, point, reach);
        }
      }
    }
  }
  Gather(wide_, point, reach);
  std::ranges::sort(gathered_, {}, [](const auto& each) { return each.first; });
  found_.clear();
  for (const auto& [order, id] : gathered_) found_.push_back({entries_[id].collider, &entries_[id].shape});
  return found_;
}

}  // namespace tavu
