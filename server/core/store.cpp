/*
 * Caches the lists that a request touches, under an index of scope, type and owner. `Open` loads a
 * list once and notes its JSON; `Save` writes the rows out again and compares the two, so callers
 * needn't report their edits.
 */
#include "server/core/store.h"

#include <fmt/format.h>

#include "engine/core/reflect.h"
#include "server/core/database.h"

namespace tavu::server {
namespace {

std::string SavedName(const TypeInfo& type, ListKey::Scope scope) {
  return fmt::format("{}/{}", scope == ListKey::Scope::Shared ? "shared" : "character", type.Name());
}

}  // namespace

int Store::NextId(std::string_view sequence) { return database_.NextInSequence(sequence); }

AnyRecordList Store::Open(const ListKey& key) {
  const std::string name = SavedName(*key.type, key.scope);
  const std::string index = fmt::format("{}/{}", name, key.owner);
  if (!lists_.contains(index)) {
    const AnyRecordList rows(RecordsFromJson(database_.Load(name, key.owner).value_or("[]"), *key.type));
    // The rows are turned back into JSON for the comparison, rather than keeping the loaded text,
    // so that a mere difference in formatting isn't taken for a change.
    lists_.emplace(index, OpenList{key, rows, RecordsToJson(rows.Rows())});
  }
  return lists_.at(index).rows;
}

void Store::Drop(const ListKey& key) {
  const std::string index = fmt::format("{}/{}", SavedName(*key.type, key.scope), key.owner);
  if (lists_.contains(index)) {
    lists_.at(index).rows.Clear();
  } else {
    // Saved as unknown, so that it is erased whatever it held.
    lists_.emplace(index, OpenList{key, AnyRecordList(), "?"});
  }
}

std::vector<int> Store::Owners(const TypeInfo& type, ListKey::Scope scope) {
  // Asks the database, so rows added or cleared in this request don't show before `Save`.
  return database_.Owners(SavedName(type, scope));
}

std::vector<ListKey> Store::Save() {
  std::vector<ListKey> changed;
  for (const auto& [index, list] : lists_) {
    const std::string json = RecordsToJson(list.rows.Rows());
    if (json == list.saved_json) continue;
    const std::string name = SavedName(*list.key.type, list.key.scope);
    // An emptied list is erased rather than stored as "[]", and still counts as changed.
    if (list.rows.empty()) {
      database_.Erase(name, list.key.owner);
    } else {
      database_.Save(name, list.key.owner, json);
    }
    changed.push_back(list.key);
  }
  return changed;
}

}  // namespace tavu::server
