// What a server can send, through the three ways it enters the client: a reply body through the codec and the
// binding, a reply's text straight into the binding, and a configuration pack into the tables. The first byte picks
// the way. A reply that doesn't bind may throw (the request queue catches it); a pack must never throw.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "data/data_manager.h"
#include "data/local_pack.h"
#include "data/wire/wire_codec.h"
#include "engine/core/log.h"
#include "shell/deployment.h"

namespace tavu {
namespace {

void Bind(std::string_view text) {
  try {
    DataManager::parseServerData(text, "Fuzz");
  } catch (const std::exception&) {
  }
  DataManager::ClearMyStorageData();
}

void BindPack(std::string_view bytes) {
  const ConfigPack pack = ConfigPack::Decode(bytes, Deployment::Current().packPassword);
  for (const auto& [field, table] : pack.Tables()) DataManager::PreparePrototype(pack, field)();
}

}  // namespace
}  // namespace tavu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavu;
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      if (const auto text = WireCodec::TryDeCompress(bytes)) Bind(*text);
      break;
    case 1:
      Bind(bytes);
      break;
    default:
      BindPack(bytes);
  }
  return 0;
}
