// ItemShopFashion, ItemShopFashionDetail and SpreadDetail: costumes sold for invitation points, and what those are.
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "game/character/player.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/shop/shop_common.h"
#include "ui/features/shop/shop_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Lets the player buy a costume or put it on, from a list cell or from the detail panel that the
// cell opens. The cell passes its row to the panel through TD::obj under this key, and both use
// the same helpers for finding the dress, checking the balance and wearing. The cell works out in
// Refresh which button fits, while the detail panel starts with both and hides each when the
// server confirms its action. The third panel holds only fixed texts.
constexpr std::string_view kDetailKey = "ShowDetail_ItemShopFashionDetail";
constexpr MessageId kTooFewPoints{4403};

Ref<dress_config> DressOf(int itemId) {
  return PrototypeStorage::Instance().dict_dress_config.Find(&dress_config::id, itemId);
}

/// A balance that equals the price pays for it, as in every other shop.
bool CanPay(const spread_shop_config& row) {
  // With a price of 100, a balance of 100 is enough and 99 is not.
  return UIFeatureCommon::GetItemCount(ENUM_CONDITION_SPREAD_MOENY) >= row.price;
}

// Does nothing on null, so callers can pass the result of DressOf unchecked, even for an item with
// no dress row.
void Wear(const Ref<dress_config>& dress) {
  if (dress) Protocol_character::EquipDressWear(dress->dress_part, dress->id);
}

class UIBinderItemShopFashion final : public ItemBinder<Ref<spread_shop_config>> {
 public:
  enum Slot {
    Img_Quality = 1,
    Img_Icon = 2,
    Txt_Name = 3,
    Txt_Description = 4,
    Txt_Price = 5,
    Btn_Buy = 6,
    Btn_Wear = 7,
    Con_Price = 8,
    Img_IconOverlay = 9,
    Txt_Worn = 10,
  };
  enum Event { BtnBuy_ItemShopFashion = 1, Dress_ItemShopFashion = 2, SelectTab_ItemShopFashion = 3 };

  // Leaves exactly one state showing: the worn mark, the wear button for a costume in the bags, or
  // the buy button with its price. If the item can't be created, all four slots are hidden.
  void Refresh() override {
    config = data;
    if (!config) return;
    dress = DressOf(config->itemid);
    const Ref<Item> item = ItemManager::CreateItem(config->itemid);
    // A worn costume has left the bags, so it is asked after first; it has no button, and its mark says why. Each slot
    // is set once, after deciding: a button hidden under a player's press loses the tap.
    const bool worn = item && InventoryManager::IsDressEquiped(config->itemid);
    const Ref<Player> me = PlayerManager::LocalPlayer();
    // Before there is a local player the costume counts as not owned, so an unworn one is offered
    // for sale.
    const bool owned = me && me->InventoryMgr().GetItemCountByProtoId(config->itemid) >= 1;
    const auto set = [&](int slot, bool shown) { onUpdateState(slot, shown ? UIStateType::Show : UIStateType::Hide); };
    set(Txt_Worn, worn);
    set(Btn_Buy, item && !worn && !owned);
    set(Con_Price, item && !worn && !owned);
    set(Btn_Wear, item && !worn && owned);
    // Comes after the slots are set, so a row without an item still loses its buttons and mark.
    if (!item) return;
    _Quality = item->Quality.QualityType();
    onUpdateImg(Img_Quality, UIFeatureCommon::GetQualityImg(_Quality));
    onUpdateImg(Img_Icon, item->IconName);
    onUpdateState_ShowOrHide(Img_IconOverlay, !item->IconOverlayName.empty());
    if (!item->IconOverlayName.empty()) onUpdateImg(Img_IconOverlay, item->IconOverlayName);
    onUpdateTxt(Txt_Name, item->Name);
    onUpdateTxt(Txt_Description, item->Description);
    onUpdateTxt(Txt_Price, config->price);
    // Recycled only after the last read of its fields.
    item->Recycle();
  }

  void BtnBuy() {
    if (!config) return;
    if (!CanPay(*config)) return ShowTip(kTooFewPoints);
    // Sends the shop row's id; wearing uses the dress's own id and part instead.
    Protocol_utility::ShopBuyDress(config->id);
  }

  void Dresson() { Wear(dress); }

  void ShowDetail() {
    if (!config) return;
    // Must come before LoadUI, because the detail panel reads this key in its OnStart.
    TD::obj.Set(kDetailKey, config);
    UIHub::LoadUI(UIPanelType::ItemShopFashionDetail);
  }

  Ref<spread_shop_config> config;
  Ref<dress_config> dress;
  ItemQualityType _Quality{};
};

class UIBinderItemShopFashionDetail final : public ClosableBinder {
 public:
  enum Slot { Txt_Name = 1, Txt_Price = 3, Btn_Buy = 4, Btn_Wear = 5 };
  enum Event { Close_ItemShopFashionDetail = 1, BtnBuy_ItemShopFashionDetail = 2, Dress_ItemShopFashionDetail = 3 };

  void OnStart() override {
    // Kept: the next opening replaces it.
    spread = TD::obj.Get<spread_shop_config>(kDetailKey);
    // Without a row, spread and dress stay null, and presses on the buttons send nothing.
    if (!spread) return;
    dress = DressOf(spread->itemid);
    // Both buttons are shown at each start, as ReBtnBuy and ReDresson may have hidden them.
    for (const int slot : {Btn_Buy, Btn_Wear}) onUpdateState(slot, UIStateType::Show);
    onUpdateTxt(Txt_Name, UIFeatureCommon::GetItemName(spread->itemid));
    onUpdateTxt(Txt_Price, spread->price);
  }

  void BtnBuy() {
    // Checks the balance at the moment of the press, so points spent since the panel opened count.
    if (spread && CanPay(*spread)) Protocol_utility::ShopBuyDress(spread->id);
  }

  void Dresson() { Wear(dress); }

  // Runs only on the server's success, so a failed purchase leaves the button for another try.
  // ReDresson does the same for wearing.
  void ReBtnBuy() { onUpdateState(Btn_Buy, UIStateType::Hide); }
  void ReDresson() { onUpdateState(Btn_Wear, UIStateType::Hide); }

  Ref<spread_shop_config> spread;
  Ref<dress_config> dress;
};

// Has no state and reads no row: two texts and a button's name are set once, and either of its two
// events closes it.
class UIBinderSpreadDetail final : public ClosableBinder {
 public:
  enum Event { onCloseSpreadDetailDetail = 1, onCloseSpreadDetailDetail2 = 2 };

  void OnStart() override {
    onUpdateTxt(1, MessageId{4655});
    onUpdateTxt(2, MessageId{5000});
    onUpdateName(3, Messages::kConfirm);
  }
};

}  // namespace

// The cell has no listener for purchase or wear replies; only the detail panel reacts to them
// here.
void RegisterFashion(UIHandler& handlers) {
  using Cell = UIBinderItemShopFashion;
  handlers.Panel<Cell>(UIPanelType::ItemShopFashion)
      .On(Cell::BtnBuy_ItemShopFashion, &Cell::BtnBuy)
      .On(Cell::Dress_ItemShopFashion, &Cell::Dresson)
      .On(Cell::SelectTab_ItemShopFashion, &Cell::ShowDetail);
  using Detail = UIBinderItemShopFashionDetail;
  handlers.Panel<Detail>(UIPanelType::ItemShopFashionDetail)
      .OnClose(Detail::Close_ItemShopFashionDetail)
      .On(Detail::BtnBuy_ItemShopFashionDetail, &Detail::BtnBuy)
      .On(Detail::Dress_ItemShopFashionDetail, &Detail::Dresson)
      .OnSuccess(Events::ServerShopBuyDress, &Detail::ReBtnBuy)
      .OnSuccess(Events::ServerEquipDressWear, &Detail::ReDresson);
  handlers.Panel<UIBinderSpreadDetail>(UIPanelType::SpreadDetail)
      .OnClose(UIBinderSpreadDetail::onCloseSpreadDetailDetail)
      .OnClose(UIBinderSpreadDetail::onCloseSpreadDetailDetail2);
}

}  // namespace tavu
