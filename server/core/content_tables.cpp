#include "server/core/content_tables.h"

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/device/files.h"

namespace tavu::server {
namespace {

std::string ContentText(const StoreSlot& slot) {
  const files::Path file = Assets::Root() / "tables" / fmt::format("{}.json", slot.RecordName());
  return files::Read(file).value_or(slot.IsSingle() ? "{}" : "[]");
}

}  // namespace

ContentTables::ContentTables(int port, const std::map<std::string, std::string>& replacements)
    : http_url(fmt::format("http://127.0.0.1:{}/", port)), socket_url(fmt::format("ws://127.0.0.1:{}/", port)) {
  for (const StoreSlot& slot : rows.Slots()) {
    std::string text = ValueOr(replacements, std::string(slot.RecordName()), ContentText(slot));
    try {
      PrototypeStorage::LoadTable(slot, text);
    } catch (const std::runtime_error& fault) {
      throw ContentError(fmt::format("tables/{}.json: {}", slot.RecordName(), fault.what()));
    }
    texts.Set(slot.Name(), std::move(text));
  }

  for (const Ref<server_config>& server : rows.dict_server_config) {
    server->url = http_url;
    server->chat_url = socket_url;
  }
  texts.Set("dict_server_config", RecordsToJson(rows.dict_server_config));

  for (const StoreSlot& slot : rows.Slots()) {
    if (slot.RecordName() == "prototype_config") continue;
    const auto entry = MakeRef<prototype_config>();
    entry->id = rows.dict_prototype_config.Count() + 1;
    entry->name = slot.RecordName();
    entry->md5 = texts.Get(slot.Name()).digest;
    rows.dict_prototype_config.Set(entry->id, entry);
  }
  texts.Set("dict_prototype_config", RecordsToJson(rows.dict_prototype_config));
}

}  // namespace tavu::server
