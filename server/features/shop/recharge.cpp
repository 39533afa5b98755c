// No publisher stands behind this server, so a recharge costs nothing.
#include "data/conditions/enum_condition_helper.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

constexpr int kDiamondPack = 1;
constexpr int kCountedPacks = 9;

void ShopBuyIAP(Request& request, int iap_id, const std::string& product_id, const std::string& /*recipe*/) {
  const Player me = request.Me();
  const Ref<iap_product_config> product = request.tables.dict_iap_product_config.Get(iap_id);
  Require(product && product->product_id == product_id && product->type == kDiamondPack, "This is not for sale.");

  const bool is_counted = iap_id >= 1 && iap_id <= kCountedPacks;
  const int purchases = ENUM_CONDITION_SHOP_DIAMOND_PACK_1_COUNT + iap_id - 1;
  const bool is_first = is_counted && me.Amount(purchases) == 0;
  if (is_counted) me.Give(purchases, 1);
  me.One<character_statistic_info>().shop_diamond_count += product->num;
  me.Give(ENUM_CONDITION_DIAMOND, product->num + (is_first ? product->first_time : 0), "iap_free");
}

}  // namespace

void RegisterRecharge(Features& features) { features.On("ShopBuyIAP", ShopBuyIAP); }

}  // namespace tavu::server
