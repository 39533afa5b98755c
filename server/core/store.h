#pragma once

#include <string>
#include <vector>

#include "data/records/containers.h"
#include "engine/core/ordered_map.h"

namespace tavu::server {

class Database;

/// Names one saved list of rows.
struct ListKey {
  enum class Scope {
    Character,  ///< `owner` is a character's id.
    Shared,     ///< `owner` is whatever the feature chooses: a guild, an account, a server, 0.
  };

  const TypeInfo* type;
  Scope scope;
  int owner;

  bool operator==(const ListKey&) const = default;
};

/// The saved rows as one request sees them. A list is read on first use and edited in place; whatever differs at the
/// end is saved. Any reflected `Record` can be kept, also one that only the server knows.
class Store {
 public:
  explicit Store(Database& database) : database_(database) {}

  /// Rows that belong to no one character, and so are never sent unasked.
  template <class T>
  RecordList<T> Shared(int owner = 0) {
    return RecordList<T>(Open({&T::StaticType(), ListKey::Scope::Shared, owner}));
  }
  /// The owners whose shared lists of that type had rows when the request began, ascending.
  template <class T>
  std::vector<int> SharedOwners() {
    return Owners(T::StaticType(), ListKey::Scope::Shared);
  }
  /// Empties a list without reading it first, for one that goes whole however large it is.
  template <class T>
  void DropShared(int owner) {
    Drop({&T::StaticType(), ListKey::Scope::Shared, owner});
  }
  /// 1, then 2, and so on, for each name.
  int NextId(std::string_view sequence);

  AnyRecordList Open(const ListKey& key);
  void Drop(const ListKey& key);
  std::vector<int> Owners(const TypeInfo& type, ListKey::Scope scope);
  /// Writes the lists that have changed, and names them in the order of their first use.
  std::vector<ListKey> Save();

 private:
  struct OpenList {
    ListKey key;
    AnyRecordList rows;
    std::string saved_json;
  };

  Database& database_;
  OrderedMap<std::string, OpenList> lists_;
};

}  // namespace tavu::server
