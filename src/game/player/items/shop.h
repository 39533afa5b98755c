#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/wire/market_type.h"
#include "game/player/items/item.h"

namespace tavu {

class Quest;

TAVU_ENUM(ShopType, None, Market, Diamond, Gold, Treasure, VIP, Fashion, Melting, Maze);

/// One offer.
struct Goods {
  /// The key of the buy request: a market's slot, or the id of a record or a row.
  int Id = 0;
  /// Its stack is what one purchase gives.
  Ref<Item> item;
  /// Purchases left.
  int CountOnSell = 0;
  /// 1 is the full price.
  float Discount = 0;
  CostCollection Cost;
  std::string RefreshTime;
  std::string NextRefreshTime;
  int MarketType = 0;
};

/// A list of offers. One that follows the store makes new goods on each change.
class Shop : public Tracked {
 public:
  ~Shop() override = default;

  const std::vector<Ref<Goods>>& GoodsOnSell() const { return goods_; }
  Ref<Goods> AddGoods(const Ref<Item>& item, CurrencyType currencyType, int price);
  void Clear() { goods_.clear(); }

  virtual void RegisterServerEvents() {}
  void UnRegisterServerEvents();

 protected:
  /// Lists the `market_info` records of one `market_type`.
  void ListMarket(int marketType);

 private:
  std::vector<Ref<Goods>> goods_;
};

class MarketShop final : public Shop {
 public:
  static constexpr int kMarketType = ENUM_MARKET_TYPE_MARKET_NORMAL;

  void RegisterServerEvents() override;
  void OnServerMarketShopUpdate() { ListMarket(kMarketType); }

  /// Counts towards the lucky chest.
  Ref<Quest> LuckyQuest;
};

class MazeShop final : public Shop {
 public:
  static constexpr int kMarketType = ENUM_MARKET_TYPE_MARKET_MAZE;

  void RegisterServerEvents() override;
  void OnServerMarketShopUpdate() { ListMarket(kMarketType); }
};

class MeltingShop final : public Shop {
 public:
  void RegisterServerEvents() override;
  void OnMeltingShopUpdate();
};

/// A player's shops.
class ShopManager {
 public:
  /// The current player manager's.
  static ShopManager& Instance();

  /// Made on first use; empty for `None`.
  Ref<Shop> GetShop(ShopType type);
  template <class Kind>
  Ref<Kind> GetShop(ShopType type) {
    return GetShop(type).template As<Kind>();
  }

  void RegisterServerEvents();
  void UnRegisterServerEvents();
  /// Replaces the market's lucky quest.
  void InitQuest();

 private:
  std::map<ShopType, Ref<Shop>> shops_;
};

}  // namespace tavu
