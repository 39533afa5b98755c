/*
 * Fills the stores from JSON that a test or the built content supplies. Rows first pass a strict
 * check against their record type, so a mistake throws before anything of that table or reply is
 * stored. Tables then go to their slot directly, while replies take the path of a server's data.
 */
#include "tests/support/data/stores.h"

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"

namespace tavu {
namespace {

/// The stores take a server's rows leniently; our own must fit their type exactly.
void CheckRows(std::string_view record, std::string_view json, std::string_view source) {
  const TypeInfo* type = FindRecordType(record);
  if (!type) throw ContentError(fmt::format("{}: there is no record type {}", source, record));
  const JsonDocument document(json);
  // A lone object is treated as a list of one, so settings and tables share the loop.
  for (const JsonValue row : document.Root().IsArray() ? document.Root().Items() : std::vector{document.Root()}) {
    try {
      // The object read into is thrown away; reading serves only to find values that don't fit.
      // The loop below then looks for names the type doesn't have.
      ReadJson(*type->Create(), row);
      for (const JsonMember& member : row.Members()) {
        if (!type->FindField(member.name)) throw ReflectError(fmt::format("'{}' is misspelt", member.name));
      }
    } catch (const ReflectError& error) {
      // Adds the source and the row's id, without which the message wouldn't tell which row is
      // wrong.
      throw ContentError(fmt::format("{}, id {}: {}", source, row["id"].AsInt(), error.what()));
    }
  }
}

const StoreSlot& TableSlot(const PrototypeStorage& tables, std::string_view table) {
  const StoreSlot* slot = tables.FindTable(table);
  if (!slot) throw ContentError(fmt::format("There is no table {}", table));
  return *slot;
}

}  // namespace

void LoadContentTables(PrototypeStorage& tables) {
  for (const std::string& path : Assets::List("tables/*.json")) {
    const AssetFile file = Assets::Read(path, "tables/*.json").value();
    CheckRows(file.name, file.bytes, path);
    // The file's name serves both as record type and as table name, so the two must agree.
    PrototypeStorage::LoadTable(TableSlot(tables, file.name), file.bytes);
  }
}

void AddTableRows(std::string_view table, std::string_view json) {
  CheckRows(table, json, table);
  const StoreSlot& slot = TableSlot(PrototypeStorage::Instance(), table);
  // A setting has no ids to merge by, so it is replaced whole; table rows are merged by id.
  if (slot.IsSingle()) return PrototypeStorage::LoadTable(slot, json);
  DataManager::AppendToDictFromJson(*slot.Map(), json, slot.RowType(), "id");
}

std::string MakeReply(ReplyMembers members) {
  JsonWriter reply;
  reply.BeginObject();
  for (const auto& [key, rows] : members) reply.Member(key, rows);
  return reply.EndObject().Text();
}

int BindReply(ReplyMembers members, std::string_view operation) {
  for (const auto& [key, rows] : members) {
    // A key that is no record type itself loses its part up to the first underscore: new_item_info
    // would be checked as item_info. Without an underscore, npos + 1 wraps to 0 and the whole key
    // is kept.
    CheckRows(FindRecordType(key) ? key : key.substr(key.find('_') + 1), rows, key);
  }
  return DataManager::parseServerData(MakeReply(members), operation);
}

}  // namespace tavu
