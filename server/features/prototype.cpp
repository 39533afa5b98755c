/*
 * Answers public requests for an entry record, the prototype catalogue and the texts of named
 * tables. Both kinds of text come from the content pack in force at the request's time.
 */
#include "engine/core/text.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

// The version and package are sent back as received; only the server URL comes from the content.
void GetPrototypeEntry(Request& request, const std::string& version, const std::string& package) {
  const auto entry = MakeRef<version_info>();
  entry->id = 1;
  entry->app_version = version;
  entry->app_name = package;
  entry->server_url = request.content.http_url;
  request.reply.Send(entry);
}

void GetPrototypeConfig(Request& request, const std::string& md5) {
  const ConfigPack texts = request.content.TextsAt(request.now);
  const ConfigPack::Table& catalogue = texts.Get("dict_prototype_config");
  // A caller whose digest matches already has this text, so nothing is sent.
  if (md5 != catalogue.digest) request.reply.SendText("prototype_config", catalogue.text);
}

void GetPrototypeStorage(Request& request, const std::string& filter) {
  const ConfigPack texts = request.content.TextsAt(request.now);
  // Empty pieces are dropped, so "a||b" asks for two tables.
  for (const std::string& name : Split(filter, '|', EmptyPieces::Drop)) {
    const StoreSlot* slot = Require(request.tables.FindTable(name), "Unknown table.", ErrorCode::BadRequest);
    request.reply.SendText(name, texts.Get(slot->Name()).text);
  }
}

}  // namespace

void RegisterPrototype(Features& features) {
  features.OnPublic("GetPrototypeEntry", GetPrototypeEntry);
  features.OnPublic("GetPrototypeConfig", GetPrototypeConfig);
  features.OnPublic("GetPrototypeStorage", GetPrototypeStorage);
}

}  // namespace tavu::server
