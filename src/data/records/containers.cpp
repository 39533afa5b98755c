/*
 * Implements the shared containers behind the typed lists and maps. Copies point to the same
 * contents, so a change through one shows in the others. Changes to a list's rows give it a fresh
 * version, which tells an index built over them to rebuild.
 */
#include "data/records/containers.h"

#include <tsl/ordered_set.h>

#include <atomic>

#include "engine/core/ordered_map.h"

namespace tavu {

namespace {

std::uint64_t NextVersion() {
  // Lists are also filled on the transport's and the practice server's threads.
  static std::atomic<std::uint64_t> last{0};
  // The first version is 1, which leaves 0 for an index not yet built. Relaxed order is enough, as
  // the numbers need only be distinct.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

AnyRecordList::AnyRecordList() : AnyRecordList(std::vector<Ref<Record>>()) {}

AnyRecordList::AnyRecordList(std::vector<Ref<Record>> rows)
    : rows_(std::make_shared<Shared>(Shared{.rows = std::move(rows), .version = NextVersion()})) {}

const Ref<Record>& AnyRecordList::RowAt(std::ptrdiff_t index) const {
  // Gives the returned reference something lasting to name when the index is out of range.
  static const Ref<Record> none;
  return index >= 0 && index < Count() ? rows_->rows[index] : none;
}

void AnyRecordList::AddRow(Ref<Record> row) {
  rows_->rows.push_back(std::move(row));
  rows_->version = NextVersion();
}

void AnyRecordList::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return;
  rows_->rows.erase(rows_->rows.begin() + index);
  rows_->version = NextVersion();
}

void AnyRecordList::Clear() {
  rows_->rows.clear();
  rows_->version = NextVersion();
}

/// A key's position among the keys is that of its row in the list.
struct AnyRecordMap::Contents {
  int IndexOf(int key) const {
    const auto found = keys.find(key);
    return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
  }

  // Backed by a vector, so that `Keys` can hand out a copy of it directly.
  tsl::ordered_set<int, std::hash<int>, std::equal_to<>, std::allocator<int>, std::vector<int>> keys;
  AnyRecordList rows;
};

AnyRecordMap::AnyRecordMap() : contents_(std::make_shared<Contents>()) {}

const Ref<Record>& AnyRecordMap::Row(int key) const { return contents_->rows.RowAt(contents_->IndexOf(key)); }

const AnyRecordList& AnyRecordMap::AllRows() const { return contents_->rows; }

std::vector<int> AnyRecordMap::Keys() const { return contents_->keys.values_container(); }

void AnyRecordMap::SetRow(int key, Ref<Record> row) {
  // A new key and its row are both appended, which keeps their positions equal.
  if (contents_->keys.insert(key).second) {
    contents_->rows.AddRow(std::move(row));
  } else {
    // Replaces the row where it stands. This bypasses the list's own methods, so the version has
    // to be renewed here.
    AnyRecordList::Shared& shared = *contents_->rows.rows_;
    shared.rows[contents_->IndexOf(key)] = std::move(row);
    shared.version = NextVersion();
  }
}

void AnyRecordMap::Remove(int key) {
  // The row goes first, while the key still tells its position. Both removals close the gap in
  // order: with keys 5, 8 and 9, removing 8 moves 9 and its row to position 1. An absent key gives
  // -1, which `RemoveAt` ignores.
  contents_->rows.RemoveAt(contents_->IndexOf(key));
  contents_->keys.erase(key);
}

void AnyRecordMap::Clear() {
  contents_->keys.clear();
  contents_->rows.Clear();
}

struct AnyRecordListMap::Contents {
  OrderedMap<int, AnyRecordList> lists;
};

AnyRecordListMap::AnyRecordListMap() : contents_(std::make_shared<Contents>()) {}

int AnyRecordListMap::Count() const { return static_cast<int>(contents_->lists.size()); }

bool AnyRecordListMap::Contains(int key) const { return contents_->lists.count(key) > 0; }

AnyRecordList AnyRecordListMap::List(int key) const { return ValueOr(contents_->lists, key); }

std::vector<int> AnyRecordListMap::Keys() const {
  std::vector<int> keys;
  for (const auto& [key, list] : contents_->lists) keys.push_back(key);
  return keys;
}

// The returned handle shares the stored list's contents, so rows added through it appear in the
// map.
AnyRecordList AnyRecordListMap::Open(int key) { return contents_->lists[key]; }

void AnyRecordListMap::Remove(int key) { contents_->lists.erase(key); }

void AnyRecordListMap::Clear() { contents_->lists.clear(); }

// Copies the keys and the list handles, not the rows. A key added to the copy stays out of the
// original, while a row added to a list they share shows in both.
AnyRecordListMap AnyRecordListMap::Copy() const {
  AnyRecordListMap copy;
  *copy.contents_ = *contents_;
  return copy;
}

}  // namespace tavu
