/*
 * Holds the shops and fills them from server data. `ShopManager` makes each shop on first use and
 * has it listen for its own store event; when that event comes, the shop clears its list and
 * builds new goods through `AddGoods`. The market and the maze share one array of offers and
 * differ in the `market_type` they pick, while the melting shop reads its own array. `InitQuest`
 * sets up the quest that counts towards the lucky chest.
 */
#include "game/player/items/shop.h"

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/events.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/player/quests/quest_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

// Used when there is no `market_setting`.
constexpr int kDefaultChestTarget = 10;

Ref<Shop> CreateShop(ShopType type) {
  switch (type) {
    case ShopType::Market:
      return MakeRef<MarketShop>();
    case ShopType::Melting:
      return MakeRef<MeltingShop>();
    case ShopType::Maze:
      return MakeRef<MazeShop>();
    default:
      // A plain `Shop` listens to no event, so it holds only what others add to it.
      return MakeRef<Shop>();
  }
}

}  // namespace

Ref<Goods> Shop::AddGoods(const Ref<Item>& item, CurrencyType currencyType, int price) {
  const Ref<Goods> goods = goods_.emplace_back(MakeRef<Goods>());
  goods->item = item;
  // The currency's number serves as the cost id. The caller fills in the remaining fields on the
  // returned goods.
  goods->Cost.AddCost(ItemManager::CreateCost(static_cast<int>(currencyType), price));
  return goods;
}

// The shop itself is the key its listeners were added under, so one call serves every subclass.
void Shop::UnRegisterServerEvents() { NotifyMgr::RemoveListeners(this); }

void Shop::ListMarket(int marketType) {
  Clear();
  for (const Ref<market_info>& offer : DataStorage::Instance().my_market_info_arr) {
    if (offer->market_type != marketType) continue;
    const Ref<Item> item = ItemManager::CreateItem(offer->item_id, offer->item_num);
    // An offer for an unknown item is dropped from the list.
    if (!item) continue;
    const Ref<Goods> goods = AddGoods(item, static_cast<CurrencyType>(offer->price_type), offer->price);
    goods->Id = offer->slot;
    goods->Discount = offer->discount;
    // An offer can be bought once: `sold` 0 leaves 1 purchase, `sold` 1 leaves none.
    goods->CountOnSell = 1 - offer->sold;
    goods->RefreshTime = offer->refresh_time;
    goods->NextRefreshTime = offer->auto_refresh_time;
    goods->MarketType = offer->market_type;
  }
}

void MarketShop::RegisterServerEvents() {
  NotifyMgr::AddListener(Events::StorageMyMarketInfoArr, this, &MarketShop::OnServerMarketShopUpdate);
}

void MazeShop::RegisterServerEvents() {
  NotifyMgr::AddListener(Events::StorageMyMarketInfoArr, this, &MazeShop::OnServerMarketShopUpdate);
}

void MeltingShop::RegisterServerEvents() {
  NotifyMgr::AddListener(Events::StorageMyMeltingshopInfoArr, this, &MeltingShop::OnMeltingShopUpdate);
}

void MeltingShop::OnMeltingShopUpdate() {
  Clear();
  for (const Ref<meltingshop_info>& offer : DataStorage::Instance().my_meltingshop_info_arr) {
    const Ref<Item> item = ItemManager::CreateItem(offer->item_proto_id);
    if (!item) continue;
    // The item is made from its id alone, so the extra stats of this offer have to be added here.
    if (const Ref<Equipment> equipment = item.As<Equipment>()) equipment->SetupAttribute(offer->item_attrib);
    AddGoods(item, CurrencyType::Melting, offer->price)->Id = offer->id;
  }
}

ShopManager& ShopManager::Instance() { return PlayerManager::Instance()->ShopMgr(); }

Ref<Shop> ShopManager::GetShop(ShopType type) {
  // Returning before the map is touched keeps an entry for `None` from being made.
  if (type == ShopType::None) return nullptr;
  Ref<Shop>& shop = shops_[type];
  if (!shop) shop = CreateShop(type);
  return shop;
}

void ShopManager::RegisterServerEvents() {
  for (const ShopType type : EnumValues<ShopType>()) {
    // Asking for each type also creates the shops that don't exist yet.
    if (const Ref<Shop> shop = GetShop(type)) shop->RegisterServerEvents();
  }
}

void ShopManager::UnRegisterServerEvents() {
  for (const auto& [type, shop] : shops_) shop->UnRegisterServerEvents();
}

void ShopManager::InitQuest() {
  QuestCollection& quests = QuestManager::Instance().GetQuests(QuestType::Shop);
  quests.Clear();
  const Ref<market_setting> setting = PrototypeStorage::Instance().s_market_setting;
  const int target = setting ? setting->chest_max : kDefaultChestTarget;
  const auto quest = MakeRef<Quest>();
  quest->Objectives().AddObjective(QuestManager::CreateObjective(ENUM_CONDITION_MARKET_CHEST_COUNT, target));
  quests.AddQuest(quest);
  // The shop and the quest collection share this one quest, so progress shows in both.
  GetShop<MarketShop>(ShopType::Market)->LuckyQuest = quest;
  quests.Init();
}

}  // namespace tavu
