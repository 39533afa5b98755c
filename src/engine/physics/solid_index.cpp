#include "engine/physics/solid_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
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

constexpr std::uint32_t kHole = ~std::uint32_t{0};
constexpr std::size_t kMarkBits = 64;
/// Ranks are closed up once the holes outnumber the enabled and this.
constexpr std::uint32_t kHolesKept = 64;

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
    nearby_.emplace_back();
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
  if (holes_ > kHolesKept && holes_ > ranked_.size() - holes_) Renumber();
  entries_[id] = {.collider = &collider, .rank = static_cast<std::uint32_t>(ranked_.size()), .holder = holder};
  nearby_[id] = {.collider = &collider};
  ranked_.push_back(id);
  marks_.resize((ranked_.size() + kMarkBits - 1) / kMarkBits);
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
  ranked_[entry.rank] = kHole;
  ++holes_;
  entry = {};
  nearby_[id] = {};
  free_entries_.push_back(id);
}

void SolidIndex::Renumber() {
  std::uint32_t rank = 0;
  for (const std::uint32_t id : ranked_) {
    if (id == kHole) continue;
    Entry& entry = entries_[id];
    entry.rank = rank;
    if (entry.placed) (*entry.list)[entry.place].rank = rank;
    ranked_[rank++] = id;
  }
  ranked_.resize(rank);
  holes_ = 0;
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

std::uint32_t SolidIndex::Depth(const SceneObject& object) {
  std::uint32_t depth = 0;
  for (Handle<SceneObject> above = object.Parent(); above; above = above->Parent()) ++depth;
  return depth;
}

void SolidIndex::Refresh(std::uint32_t id) {
  Entry& entry = entries_[id];
  if (!entry.collider) return;
  const Shape& shape = entry.collider->CachedWorldShape();
  Nearby& nearby = nearby_[id];
  nearby.shape = shape;
  nearby.half_height = shape.HalfHeight();
  nearby.object = &entry.collider->Object();
  nearby.depth = Depth(*nearby.object);
  const Slot slot{.x = shape.center.x, .z = shape.center.z, .flat_radius = shape.FlatRadius(), .rank = entry.rank};
  std::int64_t square = kWide;
  // A NaN fails both tests and stays wide, so that it is weighed as a scan would weigh it.
  if (slot.flat_radius <= kSquare && Placeable(shape.center, 0)) {
    square = SquareKey(SquareOf(shape.center.x), SquareOf(shape.center.z));
    widest_ = std::max(widest_, slot.flat_radius);
  }
  if (entry.placed && entry.square == square) {
    (*entry.list)[entry.place] = slot;
    return;
  }
  Unplace(entry);
  std::vector<Slot>& list = SquareList(square);
  entry.square = square;
  entry.list = &list;
  entry.place = static_cast<std::uint32_t>(list.size());
  entry.placed = true;
  list.push_back(slot);
}

std::vector<SolidIndex::Slot>& SolidIndex::SquareList(std::int64_t square) {
  return square == kWide ? wide_ : squares_[square];
}

void SolidIndex::Unplace(Entry& entry) {
  if (!entry.placed) return;
  std::vector<Slot>& list = *entry.list;
  const Slot last = list.back();
  list[entry.place] = last;
  entries_[ranked_[last.rank]].place = entry.place;
  list.pop_back();
  entry.placed = false;
}

// With no branch on the test, which a crowd's squares pass or fail at random.
void SolidIndex::Mark(const std::vector<Slot>& list, Vec3 point, float reach) {
  if (hits_.size() < list.size()) hits_.resize(list.size());
  std::size_t count = 0;
  for (const Slot& slot : list) {
    hits_[count] = slot.rank;
    // Put as a scan puts it, so that a NaN is kept.
    count += !(Length(Flattened(Vec3(slot.x, 0, slot.z) - point)) > reach + slot.flat_radius);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t word = hits_[i] / kMarkBits;
    marks_[word] |= std::uint64_t{1} << (hits_[i] % kMarkBits);
    lowest_mark_ = std::min(lowest_mark_, word);
    highest_mark_ = std::max(highest_mark_, word);
  }
}

const std::vector<const SolidIndex::Nearby*>& SolidIndex::Near(Vec3 point, float reach) {
  CatchUp();
  lowest_mark_ = marks_.size();
  highest_mark_ = 0;
  const float margin = (reach + widest_) * (1 + kRounding) + kRounding;
  const bool within = Placeable(point, margin) && margin < kFarthest;
  const int left = within ? SquareOf(point.x - margin) : 0;
  const int right = within ? SquareOf(point.x + margin) : 0;
  const int back = within ? SquareOf(point.z - margin) : 0;
  const int front = within ? SquareOf(point.z + margin) : 0;
  const auto span = static_cast<std::size_t>(right - left + 1) * static_cast<std::size_t>(front - back + 1);
  if (!within || span > squares_.size()) {
    for (const auto& [square, list] : squares_) Mark(list, point, reach);
  } else {
    // All found before any is read, so that fetching their slots overlaps.
    lists_.clear();
    for (int x = left; x <= right; ++x) {
      for (int z = back; z <= front; ++z) {
        if (const auto found = squares_.find(SquareKey(x, z)); found != squares_.end() && !found->second.empty()) {
          lists_.push_back(&found->second);
          __builtin_prefetch(found->second.data());
        }
      }
    }
    for (const std::vector<Slot>* list : lists_) Mark(*list, point, reach);
  }
  Mark(wide_, point, reach);
  found_.clear();
  for (std::size_t word = lowest_mark_; word <= highest_mark_ && word < marks_.size(); ++word) {
    for (std::uint64_t marks = std::exchange(marks_[word], 0); marks != 0; marks &= marks - 1) {
      const std::size_t rank = word * kMarkBits + static_cast<std::size_t>(std::countr_zero(marks));
      found_.push_back(&nearby_[ranked_[rank]]);
    }
  }
  return found_;
}

bool SolidIndex::Nearby::IsChildOf(const SceneObject& ancestor, std::uint32_t ancestor_depth) const {
  if (depth <= ancestor_depth) return depth == ancestor_depth && object == &ancestor;
  return object->IsChildOf(ancestor);
}

}  // namespace tavu
