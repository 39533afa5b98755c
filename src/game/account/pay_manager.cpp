/*
 * Buys a product by its id, along one of two routes. Where no SDK is usable, `BuyWithoutSdk` sends
 * the purchase request itself, if need be after a store's reply. Otherwise `Pay` makes sure that
 * the socket is open and hands an `SdkOrder` to the current plugin. The outcome comes later as
 * `ServerPayResult`, and `OnPayResultCallback` has the server check it before success is
 * announced. Nothing is remembered between the two steps: the product's id comes with the event.
 */
#include "game/account/pay_manager.h"

#include <fmt/format.h>

#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "net/events.h"
#include "net/http_manager.h"
#include "net/platform_manager.h"
#include "net/socket_manager.h"
#include "protocol/requests.h"
#include "shell/deployment.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

constexpr int kPaymentRoom = 1;

SdkOrder MakeOrder(const iap_product_config& product) {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  // Nq takes its product id from `extra_info` and expects a trailing ",0" in `extra`. For UID 7 on
  // server 3, with product "p1" of id 12 and socket address U, `extra` is "7,3,p1,12,U", or
  // "7,3,p1,12,U,0" for Nq.
  const bool isNq = PlatformManager::Instance().DisType() == EDistributionType::Nq;
  return {.orderId = PayManager::MakeOrderId(product.id),
          .amount = product.price,
          .quantity = "1",
          .productId = isNq ? product.extra_info : product.product_id,
          .virtualQuantity = ToText(product.num),
          .channelSpecial = product.extra_info,
          .productName = product.name,
          .serverId = ToText(me->ServerId),
          .extra = fmt::format("{},{},{},{},{}{}", me->UID, me->ServerId, product.product_id, product.id,
                               SocketManager::Instance().Url(), isNq ? ",0" : ""),
          .currency = "rmb",
          .desc = product.description};
}

/// The store's signed receipt, fetched first when the deployment names a store. A store that doesn't answer sells
/// nothing.
void BuyWithoutSdk(const iap_product_config& product) {
  const std::string& store = Deployment::Current().storeUrl;
  if (store.empty()) return Protocol_utility::ShopBuyIAP(product.id, product.product_id, "");
  // A value that starts with "http" is used whole. Anything else is appended to the base URL as it
  // stands, with no separator put between them.
  const std::string url = store.starts_with("http") ? store : ProtocolManager::baseUrl() + store;
  // The callback copies both ids, since `product` is only a reference and needn't outlive the wait
  // for the reply.
  HttpManager::Instance().PostAside(url,
                                    {{"character_id", ToText(DataManager::my_character_id())},
                                     {"access_token", DataManager::my_access_token()},
                                     {"iap_id", ToText(product.id)}},
                                    [id = product.id, product_id = product.product_id](const std::string& receipt) {
                                      if (receipt.empty()) {
                                        // Heard and logged as a lost reply, so that no panel waits on.
                                        LogError("Checkout failed: the store sold nothing.");
                                        return NotifyMgr::Broadcast(Events::ServerShopBuyIAP,
                                                                    HttpManager::kTransportFailure);
                                      }
                                      Protocol_utility::ShopBuyIAP(id, product_id, receipt);
                                    });
}

}  // namespace

PayManager& PayManager::Instance() {
  static PayManager instance;
  return instance;
}

// The listener is added when `Instance` is first called, so payment results are heard only from
// then on.
PayManager::PayManager() { NotifyMgr::AddListener(Events::ServerPayResult, this, &PayManager::OnPayResultCallback); }

std::string PayManager::ServerAddress() { return ProtocolManager::getChatServerUrl(); }

// The parts are joined without separators: server 3, player 1001, product 12 at second 1700000000
// give "31001121700000000". The time is what tells two orders of one product apart. The entered
// character's record must be loaded.
std::string PayManager::MakeOrderId(int iap) {
  return fmt::format("{}{}{}{}", DataStorage::Instance().my_character_info->server_id,
                     PlayerManager::Instance()->PlayerUID(), iap, static_cast<std::int64_t>(TimeManager::Seconds()));
}

void PayManager::Pay(int iapId) {
  const Ref<iap_product_config> product = PrototypeStorage::Instance().dict_iap_product_config.Get(iapId);
  if (!product) return;
  if (!PlatformManager::Instance().CanUseSDK()) return BuyWithoutSdk(*product);

  // The payment is reported over the socket, so it has to be connected and logged in before the
  // SDK takes over. A connection that is already up is left alone.
  if (SocketManager& socket = SocketManager::Instance(); !socket.connected()) {
    socket.Open(ServerAddress(), 0);
    socket.Login(kPaymentRoom);
  }
  PlatformManager::Instance().CurrentPlugin()->Pay(MakeOrder(*product));
}

void PayManager::OnPayResultCallback(int iapId, const std::string& desc) {
  // The plugin is needed only for logging here, so its absence doesn't stop the check.
  if (const auto& plugin = PlatformManager::Instance().CurrentPlugin()) {
    plugin->OnLog(fmt::format("On Pay Result {} {}", iapId, desc));
  }
  // With id 0 nothing is checked. A negative id is still checked but never announced: 12 leads to
  // a check and then a broadcast of 12, while -1 leads to the check alone.
  if (iapId == 0) return;
  // The product travels with its check, since another payment may be reported before this one is answered.
  Protocol_utility::ShopIAPCheck(desc);
  ProtocolManager::SetHttpCallback([iapId] {
    if (iapId > 0) NotifyMgr::Broadcast(Events::GamePlatformBuySuccess, iapId);
  });
}

}  // namespace tavu
