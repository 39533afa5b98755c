#include "data/records/containers.h"

#include <tsl/ordered_set.h>

#include "engine/core/ordered_map.h"

namespace tavu {

AnyRecordList::AnyRecordList() : AnyRecordList(std::vector<Ref<Record>>()) {}

AnyRecordList::AnyRecordList(std::vector<Ref<Record>> rows)
    : rows_(std::make_shared<std::vector<Ref<Record>>>(std::move(rows))) {}

const Ref<Record>& AnyRecordList::RowAt(std::ptrdiff_t index) const {
  static const Ref<Record> none;
  return index >= 0 && index < Count() ? (*rows_)[index] : none;
}

void AnyRecordList::RemoveAt(int index) {
  if (index >= 0 && index < Count()) rows_->erase(rows_->begin() + index);
}

/// A key's position among the keys is that of its row in the list.
struct AnyRecordMap::Contents {
  int IndexOf(int key) const {
    const auto found = keys.find(key);
    return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
  }

  tsl::ordered_set<int, std::hash<int>, std::equal_to<>, std::allocator<int>, std::vector<int>> keys;
  AnyRecordList rows;
};

AnyRecordMap::AnyRecordMap() : contents_(std::make_shared<Contents>()) {}

const Ref<Record>& AnyRecordMap::Row(int key) const { return contents_->rows.RowAt(contents_->IndexOf(key)); }

const AnyRecordList& AnyRecordMap::AllRows() const { return contents_->rows; }

std::vector<int> AnyRecordMap::Keys() const { return contents_->keys.values_container(); }

void AnyRecordMap::SetRow(int key, Ref<Record> row) {
  if (contents_->keys.insert(key).second) {
    contents_->rows.AddRow(std::move(row));
  } else {
    (*contents_->rows.rows_)[contents_->IndexOf(key)] = std::move(row);
  }
}

void AnyRecordMap::Remove(int key) {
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

AnyRecordList AnyRecordListMap::Open(int key) { return contents_->lists[key]; }

void AnyRecordListMap::Remove(int key) { contents_->lists.erase(key); }

void AnyRecordListMap::Clear() { contents_->lists.clear(); }

AnyRecordListMap AnyRecordListMap::Copy() const {
  AnyRecordListMap copy;
  *copy.contents_ = *contents_;
  return copy;
}

}  // namespace tavu
