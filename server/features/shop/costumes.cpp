// Costumes: bought once for invitation points, and worn one to a part.
#include "data/conditions/enum_condition_helper.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

void ShopBuyDress(Request& request, int spread_shop_id) {
  const Player me = request.Me();
  const spread_shop_config& row =
      *Require(request.tables.dict_spread_shop_config.Get(spread_shop_id), "This is not for sale.");
  Require(me.Rows<item_info>().Find(&item_info::item_id, row.itemid) == nullptr, "You have this costume already.");
  me.Pay(ENUM_CONDITION_SPREAD_MOENY, row.price);
  me.Give(row.itemid, 1, "shop_buy");
}

/// Puts on an owned costume, taking off the one worn in its part.
void EquipDressWear(Request& request, int part, int item_proto_id) {
  const Player me = request.Me();
  const Ref<dress_config> dress = request.tables.dict_dress_config.Get(item_proto_id);
  Require(dress && dress->dress_part == part, "That isn't worn there.");
  const Ref<item_info> owned = me.Rows<item_info>().Find(&item_info::item_id, item_proto_id);
  Require(owned && owned->amount > 0, "You don't have that costume.");
  for (const Ref<item_info>& item : me.Rows<item_info>()) {
    if (item->part == part && item->bag == owned->bag) item->part = 0;
  }
  owned->part = part;
}

}  // namespace

void RegisterCostumes(Features& features) {
  features.On("ShopBuyDress", ShopBuyDress);
  features.On("EquipDressWear", EquipDressWear);
}

}  // namespace tavu::server
