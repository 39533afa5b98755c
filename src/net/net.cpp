/*
 * Gives the asset manager a host that asks the protocol layer for the base URL and the data layer
 * for message texts at each call.
 */
#include "net/net.h"

#include "data/conditions/data_parser_helper.h"
#include "net/protocol_manager.h"
#include "shell/asset_manager.h"

namespace tavu {
namespace {

class ServerAssetHost : public IAssetHost {
 public:
  std::string BaseUrl() const override { return ProtocolManager::baseUrl(); }
  std::string Message(int id) const override { return DataParserHelper::getMessage(id); }
};

}  // namespace

void RegisterNet() { AssetManager::Instance().SetHost(MakeRef<ServerAssetHost>()); }

}  // namespace tavu
