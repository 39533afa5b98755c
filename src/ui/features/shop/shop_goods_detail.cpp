// ShopGoodsDetail (equipment) and ShopGoodsDetail_1 (anything else): one good with its whole item, bought one at a
// time.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/player.h"
#include "game/player/items/cost.h"
#include "game/player/items/inventory.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/shop.h"
#include "game/player/player_manager.h"
#include "game/rules/shop/shop_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/shop/shop_common.h"
#include "ui/features/shop/shop_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

/// The two panels' slots for the same things.
struct Layout {
  int item;
  int buy;
  int caption;
  int extraCaption;  // 0 where there is none.
  std::initializer_list<int> hidden;
};
// Slots with the same number in both panels, so they stay out of Layout.
constexpr int Txt_Price = 1, Img_PriceIcon = 2;
enum Event { onBuyGoodsItem = 1, CloseGoodsItem = 2 };
// Unscoped enumerators share the namespace's scope, so the second panel's events need names of
// their own although their values match the first's.
enum Event_1 { onBuyGoodsItem_ShopGoodsDetail_1 = 1, CloseGoodsItem_ShopGoodsDetail_1 = 2 };

constexpr MessageId kCaption{13169};

/// What one press ended in, for its sound.
enum class Press { Sent, Refused, Guild };

// Holds the whole purchase flow for both panels; a subclass supplies its slots, whether a full
// equipment bag stops a purchase, and the sound of a press. OnStart picks the source of the good
// and sets mode, which Buy later follows: 1 for market goods, 2 for a shop_config row, 0 when
// neither was handed over.
class GoodsDetailBinder : public ClosableBinder {
 public:
  // The caller must leave the good in TD::obj before the panel opens. The market key is tested
  // first, so when both keys are present the shop row is not read.
  void OnStart() override {
    const Layout& layout = Slots();
    for (const int slot : layout.hidden) onUpdateState(slot, UIStateType::Hide);
    onUpdateTxt(layout.caption, kCaption);
    onUpdateName(layout.buy, Messages::kBuy);
    if (layout.extraCaption) onUpdateTxt(layout.extraCaption, Messages::kPrice);
    if (TD::obj.Contains(kMarketGoodsDetailKey)) {
      mode = 1;
      goods = TD::obj.Take<Goods>(kMarketGoodsDetailKey);
      if (goods) StartMarketGoods();
    } else if (TD::obj.Contains(kShopGoodsDetailKey)) {
      mode = 2;
      shopGood = TD::obj.Take<shop_config>(kShopGoodsDetailKey);
      if (shopGood) StartShopGood();
    }
  }

  void onBuyItem() {
    const Press press = Buy();
    // Set before PlaySound, because the equipment panel's override reads it. Buy itself doesn't
    // look at can_buy, so a later press runs all its checks again.
    if (press == Press::Refused) can_buy = false;
    PlaySound(press);
  }

  int mode = 0;
  Ref<Goods> goods;
  // The price of market goods; a shop row uses costId and costNum instead.
  Ref<CommonCost> commoncost;
  Ref<shop_config> shopGood;
  int costId = 0;
  int costNum = 0;
  // Stays false when the good has no item, which skips the bag test in Buy.
  bool isEquipMent = false;
  bool can_buy = true;

 protected:
  virtual const Layout& Slots() const = 0;
  virtual bool ChecksEquipmentBag() const = 0;
  virtual void PlaySound(Press press) = 0;

 private:
  void StartMarketGoods() {
    if (goods->item) {
      isEquipMent = goods->item->Type == ItemType::Equipment;
      onUpdateSonItem(Slots().item, goods->item);
    }
    // Only the first cost is shown and charged. Without one, the price slots stay as they were and
    // BuyMarketGoods returns before any request.
    commoncost = goods->Cost.GetCost(0);
    if (commoncost) {
      const int id = commoncost->CostId;
      if (id == ENUM_CONDITION_GOLD) onUpdateImg(Img_PriceIcon, "Icon_Curreny_Coin01");
      if (id == ENUM_CONDITION_DIAMOND) onUpdateImg(Img_PriceIcon, "Icon_Curreny_Diam02");
      if (id == ENUM_CONDITION_FRIEND_MONEY) onUpdateImg(Img_PriceIcon, "Icon_Friendship_Coin01");
      const std::string icon = UIFeatureCommon::GetItemIcon(id);
      // Runs after the fixed sprites, so an item icon, where there is one, replaces the gold or
      // diamond sprite. Friend money is left out and keeps its own.
      if (id != ENUM_CONDITION_FRIEND_MONEY && !icon.empty()) onUpdateImg(Img_PriceIcon, icon);
      onUpdateTxt(Txt_Price, UIFeatureCommon::GetAmountStyle(commoncost->Value));
    }
    onUpdateState(Slots().buy, UIStateType::Enable);
    can_buy = true;
  }

  // Reads the first item and the first cost of the row; further entries in either string are
  // ignored.
  void StartShopGood() {
    const std::vector<id_and_num>& items = DataParserHelper::getIdAndNumsFromString(shopGood->item);
    if (!items.empty()) {
      if (const Ref<Item> item = ItemManager::CreateItem(items.front().id)) {
        item->Stack = items.front().num;
        isEquipMent = item->Type == ItemType::Equipment;
        onUpdateSonItem(Slots().item, item);
      }
    }
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(shopGood->cost);
    if (!costs.empty()) {
      costId = costs.front().id;
      // Discounted once and kept, so the price shown and the amount BuyShopGood compares with the
      // player's balance are the same number.
      costNum = UIFeatureShop::DiscountedPrice(costs.front().num, shopGood->discount);
      onUpdateImg(Img_PriceIcon, UIFeatureCommon::GetItemIcon(costId));
    }
    onUpdateTxt(Txt_Price, costNum);
    // A daily_limit below 1 means no limit, and LeftToday is not asked. With a limit of 3, the
    // button is enabled while LeftToday gives 1 or more and disabled at 0.
    can_buy = shopGood->daily_limit < 1 || UIFeatureShop::LeftToday(*shopGood) > 0;
    onUpdateState(Slots().buy, can_buy ? UIStateType::Enable : UIStateType::Disable);
  }

  // The bag test comes first, so a full bag refuses before any currency is checked. Sent is also
  // the answer when there is nothing to buy, so it doesn't prove that a request went out.
  Press Buy() {
    if (ChecksEquipmentBag() && isEquipMent && EquipmentBagFull()) {
      ShowTip(Messages::kBagFull);
      return Press::Refused;
    }
    if (mode == 1) return BuyMarketGoods();
    if (mode == 2) return BuyShopGood();
    return Press::Sent;
  }

  Press BuyMarketGoods() {
    if (!goods || !commoncost) return Press::Sent;
    const int id = commoncost->CostId, price = commoncost->Value;
    if (id == ENUM_CONDITION_GOLD || id == ENUM_CONDITION_DIAMOND) {
      // The check runs before the request, and a shortage counts as Refused here, while
      // BuyShopGood answers Sent for the same two currencies.
      if (!UIFeatureCommon::CheckCostMoneyEnough(id, price, true)) return Press::Refused;
      Protocol_utility::MarketBuy(goods->Id, goods->MarketType, 0);
      return Press::Sent;
    }
    // Guild contribution sends no request from here: enough of it opens the PropBuy panel, and the
    // result is Guild rather than Sent.
    if (id == ENUM_CONDITION_GUILD_CONTRIBUTE_MONEY) {
      if (DataGetHelper::GetConditionValue(ENUM_CONDITION_GUILD_CONTRIBUTE_MONEY) >= price) {
        UIHub::LoadUI(UIPanelType::PropBuy);
        AudioManager::Instance().PlayUISESkipDef(UISound::kGuildBuy);
        return Press::Guild;
      }
      ShowTip(Messages::kNotEnoughContribution);
      return Press::Refused;
    }
    if (id == ENUM_CONDITION_FRIEND_MONEY) {
      const Ref<character_info> me = DataStorage::Instance().my_character_info;
      // Without character info the balance counts as 0, so a price of 1 or more is refused with
      // the tip.
      if ((me ? me->friend_money : 0) >= price) {
        Protocol_utility::MarketBuy(goods->Id, goods->MarketType, 0);
        return Press::Sent;
      }
      ShowTip(Messages::kNotEnoughHearts);
      return Press::Refused;
    }
    return Press::Sent;
  }

  Press BuyShopGood() {
    if (!shopGood) return Press::Sent;
    // An empty condition means the good has none. The test precedes the price, so a player who
    // fails both sees the condition's text and not the shortage.
    if (!shopGood->condition.empty() && !DataGetHelper::CheckConditionString(shopGood->condition)) {
      ShowTip(UIFeatureShop::ConditionText(shopGood->condition));
      return Press::Refused;
    }
    if (DataGetHelper::GetConditionValue(costId) >= costNum) {
      Protocol_character::ShopBuy(shopGood->id, 1);
      // The tip is handed over as a callback instead of being shown at the press, when the request
      // has only just been made.
      ProtocolManager::SetHttpCallback([] { ShowTip(Messages::kBought); });
      return Press::Sent;
    }
    if (costId == ENUM_CONDITION_GOLD || costId == ENUM_CONDITION_DIAMOND) {
      // The shortage dialog is an answer of its own, and the detail keeps its buy sound for it.
      UIFeatureCommon::CheckCostMoneyEnough(costId, costNum, true);
      return Press::Sent;
    }
    // Other currencies have no shortage dialog here, so the tip is put together from the item's
    // name and a shared message.
    ShowTip(UIFeatureCommon::GetItemName(costId) + DataParserHelper::getMessage(Messages::kNotEnoughOf));
    return Press::Refused;
  }

  // A missing player or bag, or a capacity of 0, counts as not full, so the purchase goes on. With
  // a capacity of 30, 29 items pass and 30 are full.
  static bool EquipmentBagFull() {
    const Ref<Player> player = PlayerManager::LocalPlayer();
    const Ref<Inventory> bag = player ? player->InventoryMgr().GetInventoryBag(InventoryType::EquipmentBag) : nullptr;
    return bag && bag->ItemMax() > 0 && bag->ItemCount() >= bag->ItemMax();
  }
};

class UIBinderShopGoodsDetail final : public GoodsDetailBinder {
 protected:
  const Layout& Slots() const override {
    // Static, because Slots returns a reference and hidden only points at its array; both must
    // outlive the call.
    static const Layout layout{.item = 5, .buy = 6, .caption = 7, .extraCaption = 0, .hidden = {2, 3, 4}};
    return layout;
  }
  bool ChecksEquipmentBag() const override { return true; }
  /// One refusal mutes every later press until the panel opens again.
  void PlaySound(Press press) override {
    AudioManager::Instance().PlayUISESkipDef(!can_buy || press == Press::Guild ? UISound::kRefuse : UISound::kBuy);
  }
};

class UIBinderShopGoodsDetail_1 final : public GoodsDetailBinder {
 protected:
  const Layout& Slots() const override {
    // Slot 4 holds a second caption here, which OnStart fills with the price label; the other
    // panel hides its slot 4.
    static const Layout layout{.item = 3, .buy = 5, .caption = 6, .extraCaption = 4, .hidden = {}};
    return layout;
  }
  bool ChecksEquipmentBag() const override { return false; }
  // Depends on this press alone, so a refusal doesn't change the sound of the next one.
  void PlaySound(Press press) override {
    AudioManager::Instance().PlayUISESkipDef(press == Press::Sent ? UISound::kBuy : UISound::kRefuse);
  }
};

// Closing waits for a server success event, not the press, so a refused purchase leaves the panel
// open. It is a template because each panel registers its own binder type.
template <class Panel>
void Completebuy(Panel& panel) {
  panel.Close();
}

}  // namespace

void RegisterShopGoodsDetail(UIHandler& handlers) {
  handlers.Panel<UIBinderShopGoodsDetail>(UIPanelType::ShopGoodsDetail)
      .On(onBuyGoodsItem, &UIBinderShopGoodsDetail::onBuyItem)
      .OnClose(CloseGoodsItem)
      .OnSuccess(Events::ServerMarketBuy, Completebuy<UIBinderShopGoodsDetail>)
      .OnSuccess(Events::ServerGuildShopBuy, Completebuy<UIBinderShopGoodsDetail>);
  handlers.Panel<UIBinderShopGoodsDetail_1>(UIPanelType::ShopGoodsDetail_1)
      .On(onBuyGoodsItem_ShopGoodsDetail_1, &UIBinderShopGoodsDetail_1::onBuyItem)
      .OnClose(CloseGoodsItem_ShopGoodsDetail_1)
      .OnSuccess(Events::ServerMarketBuy, Completebuy<UIBinderShopGoodsDetail_1>)
      .OnSuccess(Events::ServerGuildShopBuy, Completebuy<UIBinderShopGoodsDetail_1>);
}

}  // namespace tavu
