#pragma once

namespace tavu {

class UIHandler;

/// The shops' panels and the jumps to them.
void RegisterShop(UIHandler& handlers);

void RegisterItemPropGood(UIHandler& handlers);
void RegisterPropBuy(UIHandler& handlers);
void RegisterShopGoodsDetail(UIHandler& handlers);
void RegisterRMBShop(UIHandler& handlers);
void RegisterMarket(UIHandler& handlers);
void RegisterExChangeShop(UIHandler& handlers);
void RegisterFashion(UIHandler& handlers);
void RegisterRecharge(UIHandler& handlers);

}  // namespace tavu
