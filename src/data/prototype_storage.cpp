/*
 * Registers the configuration tables as named slots and fills a slot from JSON, as one row or as a
 * map by id.
 */
#include "data/prototype_storage.h"

#include "data/data_manager.h"

namespace tavu {

PrototypeStorage::PrototypeStorage() {
#define SLOT(Type, name) AddSlot({#name, name});
#include "data/prototype_storage.def"
}

PrototypeStorage::~PrototypeStorage() = default;

PrototypeStorage& PrototypeStorage::Instance() {
  static PrototypeStorage instance;
  return instance;
}

const StoreSlot* PrototypeStorage::FindTable(std::string_view table) const {
  const StoreSlot* setting = FindSlot("s_" + std::string(table));
  return setting ? setting : FindSlot("dict_" + std::string(table));
}

std::function<void()> PrototypeStorage::PrepareTable(const StoreSlot& slot, std::string_view text) {
  // The capture parses the text at once, so the returned step merely assigns. It holds a copy of
  // the slot, which points into the store, so the store must outlive it.
  if (slot.IsSingle()) return [slot, row = RecordFromJson(text, slot.RowType())] { slot.SetSingle(row); };
  return [slot, rows = DataManager::getDictFromJson(text, slot.RowType(), "id")] { *slot.Map() = rows; };
}

}  // namespace tavu
