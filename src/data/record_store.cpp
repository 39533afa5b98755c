/*
 * Gives access to a store's fields by name and in order, whichever of the four shapes a field has.
 * A derived store adds its slots, and look-ups then go through an index of their positions.
 */
#include "data/record_store.h"

#include <unordered_map>

#include "engine/core/reflect.h"

namespace tavu {

std::string_view StoreSlot::RecordName() const { return RowType().Name(); }

std::vector<Ref<Record>> StoreSlot::Rows() const {
  if (list_) return list_->Rows();
  if (map_) return map_->AllRows().Rows();
  std::vector<Ref<Record>> rows;
  if (lists_) {
    for (const int key : lists_->Keys()) {
      const AnyRecordList list = lists_->List(key);
      rows.insert(rows.end(), list.Rows().begin(), list.Rows().end());
    }
  } else if (Single()) {
    rows.push_back(Single());
  }
  return rows;
}

// The keys are views of the slots' names, so the text of a name must outlive the store.
struct RecordStore::Index {
  std::unordered_map<std::string_view, std::size_t> positions;
};

RecordStore::RecordStore() : index_(std::make_unique<Index>()) {}
RecordStore::~RecordStore() = default;

void RecordStore::Clear() const {
  for (const StoreSlot& slot : slots_) {
    if (slot.IsSingle()) slot.SetSingle(nullptr);
    // A new container is assigned instead of clearing the old one, whose contents other holders
    // may share.
    if (AnyRecordList* list = slot.List()) *list = AnyRecordList();
    if (AnyRecordMap* map = slot.Map()) *map = AnyRecordMap();
    if (AnyRecordListMap* lists = slot.Lists()) *lists = AnyRecordListMap();
  }
}

const StoreSlot* RecordStore::FindSlot(std::string_view name) const {
  const auto entry = index_->positions.find(name);
  return entry == index_->positions.end() ? nullptr : &slots_[entry->second];
}

void RecordStore::AddSlot(const StoreSlot& slot) {
  // The position is taken before the slot is appended. Positions stay right when the vector grows,
  // but pointers from `FindSlot` do not, so slots are added before any look-up.
  index_->positions.emplace(slot.Name(), slots_.size());
  slots_.push_back(slot);
}

}  // namespace tavu
