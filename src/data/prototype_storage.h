#pragma once

#include <functional>

#include "data/record_store.h"
#include "data/records/records.h"

namespace tavu {

/// The static configuration tables. Rows are never edited: a load replaces a whole field. The fields are listed in
/// prototype_storage.def:
///
///     Ref<T> s_T            a setting's one row; empty until it is loaded
///     RecordMap<T> dict_T   a table's rows by id
class PrototypeStorage : public RecordStore {
 public:
  /// The client's tables. The practice server keeps its own.
  static PrototypeStorage& Instance();

  PrototypeStorage();
  ~PrototypeStorage();

  /// The slot of a table or setting such as "item_config", or null.
  const StoreSlot* FindTable(std::string_view table) const;

  /// Binds a table's JSON text, which is safe on any thread, and returns the step that puts the result into the slot,
  /// for the store's own thread. Throws as `RecordsFromJson` does.
  [[nodiscard]] static std::function<void()> PrepareTable(const StoreSlot& slot, std::string_view text);
  static void LoadTable(const StoreSlot& slot, std::string_view text) { PrepareTable(slot, text)(); }

#define SLOT(Type, name) Type name;
#include "data/prototype_storage.def"
};

}  // namespace tavu
