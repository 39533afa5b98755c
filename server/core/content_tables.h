#pragma once

#include <map>
#include <string>

#include "data/config_pack.h"
#include "data/prototype_storage.h"

namespace tavu::server {

/// The configuration that the server plays by and hands out: the content's tables, with its own addresses in the server
/// table and a catalogue of their digests.
struct ContentTables {
  /// `replacements` holds texts by table name. Throws, naming the table, if one doesn't bind.
  ContentTables(int port, const std::map<std::string, std::string>& replacements);

  std::string http_url;
  std::string socket_url;
  PrototypeStorage rows;
  /// By store field.
  ConfigPack texts;
  /// Signs the stand-in store's receipts. Made in the data folder on the first start, and kept there.
  std::string store_key;
};

}  // namespace tavu::server
