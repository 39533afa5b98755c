// WishBox, ItemWishBoxTitle and ItemWishBoxGoods: the open wish boxes as tabs, the goods of the chosen one, bought
// one at a time until the box closes.
#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/wire/market_type.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/player.h"
#include "game/player/items/cost.h"
#include "game/player/items/inventory.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/item_quality.h"
#include "game/player/items/shop.h"
#include "game/player/player_manager.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/time_text.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/pet/adventure/hunt_common.h"
#include "ui/features/pet/adventure/wish_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Width that the tab strip can fill before it has to scroll, in the units of RectTransform::Width.
constexpr float kStripRoom = 580;
constexpr float kStripStep = 130;
constexpr MessageId kCaption{9236};
constexpr MessageId kClosesIn{3016};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// Zero or less means that the end has come; the panel's clock and the goods' cover both test for
// that.
int SecondsTo(const DateTime& end) { return UIFeatureCommon::WholeSeconds(end - TimeManager::Now()); }

/// A good of a box, and when its box closes.
struct WishBoxGood {
  Ref<Goods> good;
  // A copy of the box's end, so that a cell can cover itself in time without asking the panel.
  DateTime endTime;
};

// Shows one box at a time. The chosen tab's index lives in TD::val under kSelectedBox: a tab
// writes it and broadcasts, and UpdateShop reads it back and rebuilds the goods from the stored
// market offers. A successful purchase runs the same UpdateShop, so sold goods come from fresh
// offers and not from local bookkeeping.
class UIBinderWishBox final : public UIBinder {
 public:
  enum Slot { Txt_Title = 1, Txt_Caption = 2, Lst_Tabs = 3, Lst_Goods = 4, Txt_Time = 5, Btn_Left = 6, Btn_Right = 7 };
  enum Event { Close = 1, ToLeft = 2, ToRight = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kWishBox);
    onUpdateTxt(Txt_Caption, kCaption);
    // WishFluore stores its own list object under this key before it loads the panel. With no list
    // there are captions but no tabs or goods.
    wish_box_info_arr = TD::obj.Take<WishPanels::Boxes>(WishPanels::kBoxes);
    if (!wish_box_info_arr) return;
    std::vector<int> tabs;
    for (int index = 0; index < std::ssize(*wish_box_info_arr); ++index) tabs.push_back(index);
    onUpdateLst(Lst_Tabs, tabs);
    // The choice must be stored before UpdateShop reads it; the panel opens on the first box.
    TD::val.Set(WishPanels::kSelectedBox, 0);
    UpdateShop();
  }

  void UpdateShop() {
    // The clock may have stopped on a box that ran out, so it is armed again for the box now
    // chosen.
    CanCoolDown = true;
    if (TD::val.Contains(WishPanels::kSelectedBox)) selectedIndex = TD::val.Get(WishPanels::kSelectedBox);
    // The list is shared with WishFluore, which clears and refills it in place, so an index that
    // was good earlier can now lie past its end.
    if (!wish_box_info_arr || selectedIndex >= std::ssize(*wish_box_info_arr) || selectedIndex < 0) return;
    const pet_wish_box_info& box = *(*wish_box_info_arr)[selectedIndex];
    endTime = DateTime::Parse(box.end_time);
    wishBoxGood.clear();
    // Slots count from 1: a box at pos 0 starts at slot 1, one at pos 2 at 2 * kWishBoxSlotsPerPos
    // + 1. The loop keeps the kWishBoxGoodsEach slots from there on and passes over offers of
    // other market types.
    const int first = box.pos * kWishBoxSlotsPerPos + 1;
    for (const Ref<market_info>& offer : DataStorage::Instance().my_market_info_arr) {
      if (offer->market_type != ENUM_MARKET_TYPE_MARKET_PETWISH || offer->slot < first ||
          offer->slot >= first + kWishBoxGoodsEach)
        continue;
      // An offer whose item can't be created is left out, so the cells may rely on the item being
      // there.
      const Ref<Item> item = ItemManager::CreateItem(offer->item_id, offer->item_num);
      if (!item) continue;
      const Ref<Goods> goods = MakeRef<Goods>();
      goods->Discount = offer->discount;
      // A good is sold once: sold 0 gives 1 on sale, sold 1 gives 0, which the cell reads as sold
      // out.
      goods->CountOnSell = 1 - offer->sold;
      goods->RefreshTime = offer->refresh_time;
      goods->NextRefreshTime = offer->auto_refresh_time;
      goods->MarketType = offer->market_type;
      // The slot doubles as the good's id, and it is what onBuyItem sends to MarketBuy.
      goods->Id = offer->slot;
      goods->item = item;
      goods->Cost.AddCost(ItemManager::CreateCost(offer->price_type, offer->price));
      wishBoxGood.push_back({goods, endTime});
    }
    onUpdateLst(Lst_Goods, wishBoxGood);
    // Writes the new box's time at once, so the last box's time doesn't stand until the next
    // update.
    UpdateCoolDownTime();
  }

  void OnUpdate() override {
    UpdateCoolDownTime();
    ShowArrows();
  }

  // Rewrites the time left while there is any. When it runs out, the zero time is written a single
  // time and CanCoolDown drops, so later updates return at the first line until UpdateShop arms
  // the clock again.
  void UpdateCoolDownTime() {
    if (!CanCoolDown) return;
    const int left = SecondsTo(endTime);
    if (left > 0) return onUpdateTxt(Txt_Time, Message(kClosesIn) + UIFeatureCommon::GetTimeString(left));
    CanCoolDown = false;
    onUpdateTxt(Txt_Time, Message(kClosesIn) + "00:00:00");
  }

  // A positive step moves the strip to the right and so brings the tabs hidden on the left into
  // view; ScrollRight is the reverse.
  void ScrollLeft() { Scroll(kStripStep); }
  void ScrollRight() { Scroll(-kStripStep); }

  void OnBtnClose() override { UIHub::CloseUI(insID); }

  // Removing the choice keeps it from outliving the panel. WishFluore hid itself when it opened
  // this panel, so it has to be shown again here.
  void OnEnd() override {
    TD::val.Remove(WishPanels::kSelectedBox);
    UIHub::ShowPanel(UIPanelType::WishFluore);
  }

  Ref<WishPanels::Boxes> wish_box_info_arr;
  std::vector<WishBoxGood> wishBoxGood;
  // Index into wish_box_info_arr; it keeps its last value when kSelectedBox is not set.
  int selectedIndex = 0;
  DateTime endTime;
  // True while the clock still has to be rewritten; false once the zero time stands.
  bool CanCoolDown = true;

 private:
  /// Arrows that could move nothing would only puzzle: they show while the strip is wider than its room.
  void ShowArrows() {
    const Handle<gui::RectTransform> strip = GetRect(Lst_Tabs);
    const bool scrolls = strip && strip->Width() > kStripRoom;
    // This runs at each update, so the buttons are touched only when the answer changes.
    if (scrolls == arrowsShown_) return;
    arrowsShown_ = scrolls;
    onUpdateState_ShowOrHide(Btn_Left, scrolls);
    onUpdateState_ShowOrHide(Btn_Right, scrolls);
  }

  /// Within 0 and the leftmost position that still fills the room.
  void Scroll(float by) {
    const Handle<gui::RectTransform> strip = GetRect(Lst_Tabs);
    if (!strip) return;
    const float width = strip->Width();
    // With a strip 780 wide the leftmost position is 580 - 780 = -200. Steps to the right go 0,
    // -130, then -200 instead of -260; steps back go -70, then 0 instead of 60. A strip that fits
    // has 0 at both ends and stays put.
    const float leftmost = width <= kStripRoom ? 0 : kStripRoom - width;
    Vec2 at = strip->AnchoredPosition();
    if (by < 0 && at.x > leftmost) at.x = std::max(at.x + by, leftmost);
    if (by > 0 && at.x < 0) at.x = std::min(at.x + by, 0.0f);
    onUpdateLstPos(Lst_Tabs, at);
  }

  // What the arrows were last set to. It starts false, so nothing is sent to them until the strip
  // first outgrows its room.
  bool arrowsShown_ = false;
};

// One tab, whose data is the index of its box in the panel's list. Tabs don't know each other: the
// choice is shared through kSelectedBox and the broadcast.
class UIBinderItemWishBoxTitle final : public ItemBinder<int> {
 public:
  enum Slot { Txt_Label = 1, Img_Selected = 2 };
  enum Event { DoSelect = 1 };

  void Refresh() override {
    index = data;
    // Indexes start at 0 and labels at 1, so the first tab ends in 1.
    onUpdateTxt(Txt_Label, Message(Messages::kWishBox) + " " + ToText(index + 1));
    UpdateSelectedStatus();
  }

  // Runs on refresh and at each change of choice. A tab compares its own index with the stored
  // one, so the old tab drops its mark in the same broadcast that gives the new one its own.
  void UpdateSelectedStatus() {
    if (!TD::val.Contains(WishPanels::kSelectedBox)) return;
    isSelected = index == TD::val.Get(WishPanels::kSelectedBox);
    onUpdateState_ShowOrHide(Img_Selected, isSelected);
  }

  void Select() {
    // Must come before the broadcast, since the panel and the tabs read the choice from here when
    // they hear it.
    TD::val.Set(WishPanels::kSelectedBox, index);
    UINotifyMgr::Broadcast(Events::UpdateWishBoxTitleSelectStatus);
  }

  int index = 0;
  bool isSelected = false;
};

// One good with its price, discount and state. Two things can cover it: being sold, which also
// shows Img_SoldOut, and the closing of its box, which OnUpdate notices by itself.
class UIBinderItemWishBoxGoods final : public ItemBinder<WishBoxGood> {
 public:
  enum Slot {
    Txt_Buy = 1,
    Img_Discount = 2,
    Txt_Discount = 3,
    Img_Quality = 4,
    Img_Icon = 5,
    Img_Overlay = 6,
    Txt_Count = 7,
    Img_CountBg = 8,
    Txt_Held = 9,
    Img_Price = 10,
    Txt_Price = 11,
    Txt_Name = 12,
    Img_SoldOut = 13,
    Con_Cover = 14,
  };
  enum Event { ShowDetail = 1, OnBuyGoods = 2 };

  void Refresh() override {
    // The cell may be refreshed with a good of another box, so expiry is judged anew; if that box
    // is closed too, the next OnUpdate puts the cover back.
    haveExpir = false;
    wishBoxGood = data;
    _goods = wishBoxGood.good;
    if (!_goods || !_goods->item) return;
    const Item& item = *_goods->item;
    onUpdateTxt(Txt_Buy, Messages::kBuyGoods);
    for (const int slot : {Img_Discount, Txt_Discount}) onUpdateState(slot, UIStateType::Hide);
    SetQuality(item.Quality.QualityType());
    onUpdateImg(Img_Icon, item.IconName);
    onUpdateState_ShowOrHide(Img_Overlay, !item.IconOverlayName.empty());
    if (!item.IconOverlayName.empty()) onUpdateImg(Img_Overlay, item.IconOverlayName);
    onUpdateTxt(Txt_Count, item.Stack);
    UIFeatureCommon::ReSizeNumberBg(insID, Img_CountBg, item.Stack);
    // Discount is the share of the price still paid: 1 is full price and shows no badge, while 0.8
    // shows one and passes 8 to GetDiscountStr.
    const bool discounted = _goods->Discount < 1;
    for (const int slot : {Img_Discount, Txt_Discount}) onUpdateState_ShowOrHide(slot, discounted);
    if (discounted) onUpdateTxt(Txt_Discount, UIFeatureCommon::GetDiscountStr(_goods->Discount * 10));
    onUpdateTxt(Txt_Held, Message(Messages::kHeld) + ToText(DataGetHelper::GetConditionValue(item.Id)));
    // A good carries a single cost, added in UpdateShop. When it is null, onBuyItem returns
    // without sending anything.
    commoncost = _goods->Cost.GetCost(0);
    if (commoncost) {
      if (commoncost->CostId == ENUM_CONDITION_GOLD) onUpdateImg(Img_Price, "Icon_Curreny_Coin01");
      if (commoncost->CostId == ENUM_CONDITION_DIAMOND) onUpdateImg(Img_Price, "Icon_Curreny_Diam02");
      if (commoncost->CostId == ENUM_CONDITION_FRIEND_MONEY) onUpdateImg(Img_Price, "Icon_Friendship_Coin01");
      onUpdateTxt(Txt_Price, UIFeatureCommon::GetAmountStyle(commoncost->Value));
    }
    onUpdateTxt(Txt_Name, item.Name);
    // This has to follow the discount lines above: MarkBought hides the badge, which they would
    // otherwise show again on a sold good.
    if (_goods->CountOnSell != 0) {
      isbuy = false;
      for (const int slot : {Img_SoldOut, Con_Cover}) onUpdateState(slot, UIStateType::Hide);
    } else {
      MarkBought();
    }
  }

  // Shows the cover once when the box's time is up. haveExpir then ends the check, so the state
  // isn't set again at each update.
  void OnUpdate() override {
    if (haveExpir || !_goods) return;
    if (SecondsTo(wishBoxGood.endTime) > 0) return;
    haveExpir = true;
    onUpdateState(Con_Cover, UIStateType::Show);
  }

  void onBuyItem() {
    AudioManager& audio = AudioManager::Instance();
    // The refuse and buy sounds below take the place of the button's default one.
    audio.Skip_Default_Button_Sound = true;
    if (!_goods || !_goods->item || !commoncost) return;
    // Only equipment depends on room in the equipment bag; goods of other types skip this test.
    if (_goods->item->Type == ItemType::Equipment && EquipmentBagFull()) {
      HuntPanels::Tip(Messages::kBagFull);
      audio.PlayUISE(UISound::kRefuse);
      return;
    }
    // Holding exactly the price is enough: with 250 held and a price of 250 the purchase goes on.
    if (DataGetHelper::GetConditionValue(commoncost->CostId) < commoncost->Value) {
      UIHudText_ValsChangeTip::Instance().Show(UIFeatureCommon::GetItemName(commoncost->CostId) +
                                               Message(Messages::kNotEnoughOf));
      audio.PlayUISE(UISound::kRefuse);
      return;
    }
    Protocol_utility::MarketBuy(_goods->Id, _goods->MarketType, 0);
    // The callback marks this cell as bought, apart from the panel's own rebuild on
    // ServerMarketBuy.
    ProtocolManager::SetHttpCallback(this, &UIBinderItemWishBoxGoods::MarketBuyCallBack);
    audio.PlayUISE(UISound::kBuy);
  }

  void MarketBuyCallBack() { MarkBought(); }

  // A bought good opens no details. The good is stored under its key before the load, ready for
  // the detail panel, which differs between equipment and other items.
  void ToDetail() {
    if (isbuy || !_goods || !_goods->item) return;
    TD::obj.Set(kMarketGoodsDetailKey, _goods);
    UIHub::LoadUI(_goods->item->Type == ItemType::Equipment ? UIPanelType::ShopGoodsDetail
                                                            : UIPanelType::ShopGoodsDetail_1);
  }

  Ref<Goods> _goods;
  Ref<CommonCost> commoncost;
  WishBoxGood wishBoxGood;
  bool haveExpir = false;
  // Set by MarkBought and cleared when the cell is refreshed with a good still on sale.
  bool isbuy = false;
  ItemQualityType Quality{};

 private:
  // Full at 30 of 30. A missing player or bag, or a limit of 0 or less, counts as not full, so it
  // doesn't hold up the purchase.
  static bool EquipmentBagFull() {
    const Ref<Player> player = PlayerManager::LocalPlayer();
    const Ref<Inventory> bag = player ? player->InventoryMgr().GetInventoryBag(InventoryType::EquipmentBag) : nullptr;
    return bag && bag->ItemMax() > 0 && bag->ItemCount() >= bag->ItemMax();
  }

  void SetQuality(ItemQualityType quality) {
    Quality = quality;
    onUpdateImg(Img_Quality, UIFeatureCommon::GetQualityImg(quality));
  }

  // Reached from Refresh for a good already sold and from the callback for one just bought, so
  // both look the same.
  void MarkBought() {
    isbuy = true;
    for (const int slot : {Img_SoldOut, Con_Cover}) onUpdateState(slot, UIStateType::Show);
    for (const int slot : {Img_Discount, Txt_Discount}) onUpdateState(slot, UIStateType::Hide);
  }
};

void BoughtTip() { HuntPanels::Tip(Messages::kBought); }

}  // namespace

// The tab broadcast has two listeners, the tabs for their marks and the panel for its goods, and
// the panel rebuilds on a purchase by the same method.
void RegisterWishBox(UIHandler& handlers) {
  using Panel = UIBinderWishBox;
  handlers.Panel<Panel>(UIPanelType::WishBox)
      .OnClose(Panel::Close)
      .On(Panel::ToLeft, &Panel::ScrollLeft)
      .On(Panel::ToRight, &Panel::ScrollRight)
      .Listen(Events::UpdateWishBoxTitleSelectStatus, &Panel::UpdateShop)
      .OnSuccess(Events::ServerMarketBuy, &Panel::UpdateShop);
  using Tab = UIBinderItemWishBoxTitle;
  handlers.Panel<Tab>(UIPanelType::ItemWishBoxTitle)
      .On(Tab::DoSelect, &Tab::Select)
      .Listen(Events::UpdateWishBoxTitleSelectStatus, &Tab::UpdateSelectedStatus);
  using Cell = UIBinderItemWishBoxGoods;
  handlers.Panel<Cell>(UIPanelType::ItemWishBoxGoods)
      .On(Cell::ShowDetail, &Cell::ToDetail)
      .On(Cell::OnBuyGoods, &Cell::onBuyItem)
      .OnSuccess(Events::ServerMarketBuy, BoughtTip);
}

}  // namespace tavu
