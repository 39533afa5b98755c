#pragma once

#include "data/record_store.h"
#include "data/records/records.h"

namespace tavu {

/// The client's copy of the player's server state, filled by `DataManager::parseServerData`. Main thread only.
/// Its fields are listed in data_storage.def:
///
///     Ref<T> my_T                 the player's record; empty until a reply carries one
///     RecordList<T> my_T_arr      the player's rows, in reply order
///     RecordMap<T> dict_T         anybody's records, by key field
///     RecordListMap<T> dict_T_arr anybody's rows, grouped by key field
class DataStorage : public RecordStore {
 public:
  static DataStorage& Instance();

  /// The int field that files a record's rows and tells whose they are; empty when every row is the player's.
  static std::string_view KeyForStorage(std::string_view record);
  /// The field that tells two rows of one owner apart, or empty.
  static std::string_view CoreForStorage(std::string_view record);

#define SLOT(Type, name) Type name;
#define KEY(record, field)
#define IDENTITY(record, field)
#include "data/data_storage.def"

 private:
  DataStorage();
  ~DataStorage();
};

}  // namespace tavu
