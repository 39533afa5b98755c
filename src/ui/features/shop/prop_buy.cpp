// The one dialog that buys a good in quantities, for every shop that sells so.
#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/shop.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/shop/shop_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/buy_item_info.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/shop/shop_common.h"
#include "ui/features/shop/shop_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot {
  Img_Icon = 1,
  Img_Quality = 2,
  Txt_Name = 3,
  Txt_Description = 4,
  Txt_Count = 5,
  Txt_UnitPrice = 6,
  Txt_Total = 7,
  Sld_Count = 8,
  Con_CountSelection = 9,
  Txt_UnitPriceLabel = 10,
  Txt_TotalLabel = 11,
  Txt_CountLabel = 12,
  Txt_Hint = 13,
  Btn_Buy = 14,
  Img_IconOverlay = 15,
  Img_UnitPriceIcon = 16,
  Img_TotalIcon = 17,
  Txt_Title = 20,
};
enum Event {
  ClickCloseBuyInventoryProps = 1,
  OnBuyButton_PropBuy = 2,
  OnSetBuyCountMinusButton = 3,
  OnSetBuyCountAddButton = 4,
  BuySliderChanged = 5,
};

constexpr MessageId kCountIs{9218};
constexpr MessageId kTitle{13006};

/// Which shop the good on show belongs to.
enum class Source { None, Arena, ShopConfig, Record };

// One dialog for three kinds of opener. OnStart finds out which one left a good and sets source_,
// the unit price and the most that can be bought; Fill then draws them. OnBuyButton uses source_
// to choose the request. The count starts at 1 and the buttons keep it between 1 and canBuyMax.
class UIBinderPropBuy final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_UnitPriceLabel, Messages::kEach);
    onUpdateTxt(Txt_TotalLabel, Messages::kTotal);
    onUpdateTxt(Txt_CountLabel, Messages::kHowMany);
    onUpdateTxt(Txt_Hint, Messages::kHoldToCount);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Buy, Messages::kBuy);
    // The keys are tried in a fixed order and the first good found wins; the shared record is the
    // fallback. A key left behind would therefore hide a later opener's good, which is why OnEnd
    // removes them.
    if (const Ref<ladder_shop_config> row = TD::obj.Get<ladder_shop_config>(kArenaShopGoodKey)) return StartArena(row);
    if (const Ref<shop_config> row = TD::obj.Get<shop_config>(kPetShopGoodKey)) return StartShopConfig(row);
    StartRecord();
  }

  void OnEnd() override {
    // Set by StartRecord even when the record turns out incomplete, so each part is tested before
    // it is given back. The other two sources recycle their items at once and leave this null.
    if (prop) {
      if (prop->Money) prop->Money->Recycle();
      if (prop->Prop) prop->Prop->Recycle();
    }
    // These two marks decide the balance read and the request sent for a record, so they mustn't
    // outlive the dialog either.
    for (const std::string_view key : {kBuyMazeGoodKey, kBuyNormalItemKey}) TD::val.Remove(key);
    for (const std::string_view key : {kPetShopGoodKey, kArenaShopGoodKey}) TD::obj.Remove(key);
  }

  void OnBtnClose() override {
    // A plain close gives the frame Action2, while CloseAfterSuccess gives it Action1; either is
    // set before the panel goes.
    onUpdateState(Img_Quality, UIStateType::Action2);
    Close();
  }

  void OnSetBuyCountMinusButton() { OnSetBuyCountAddOrMinusButton(-1); }
  void OnSetBuyCountAddButton() { OnSetBuyCountAddOrMinusButton(1); }

  void OnBuyCountChange(float value) {
    // The slider hands over a fraction, which is cut down to a whole count of at least 1 and
    // written back so that the handle agrees with the text: 3.7 becomes 3. The upper bound comes
    // from the range that Fill gives the slider.
    SetCount(std::max(1, static_cast<int>(std::floor(value))));
    onUpdateSlider(Sld_Count, static_cast<float>(propsBuyCount));
  }

  void OnBuyButton() {
    // The balance is compared with this total at the moment of the tap, as it may have changed
    // since canBuyMax was worked out.
    const int total = propsBuyCount * unitPrice;
    AudioManager& audio = AudioManager::Instance();
    switch (source_) {
      // StartRecord leaves the source unset when its record is incomplete, and then the button
      // does nothing.
      case Source::None:
        return;
      case Source::Arena:
        if (DataGetHelper::GetConditionValue(CostId) >= total) {
          Protocol_utility::ArenaBuyRuneReel(shop->id, propsBuyCount);
          // The dialog stays open until the reply and closes through the callback. A ShopConfig
          // purchase, by contrast, closes as soon as its request is sent.
          ProtocolManager::SetHttpCallback(this, &UIBinderPropBuy::CloseAfterSuccess);
          audio.PlayUISESkipDef(UISound::kBuy);
          return;
        }
        return Refuse(UIFeatureCommon::GetItemName(ENUM_CONDITION_ARENA_MONEY) +
                      DataParserHelper::getMessage(Messages::kNotEnoughOf));
      case Source::ShopConfig:
        if (DataGetHelper::GetConditionValue(CostId) >= total) {
          Protocol_character::ShopBuy(good->id, propsBuyCount);
          Close();
          audio.PlayUISESkipDef(UISound::kBuy);
          return;
        }
        return RefuseShortage(CostId, total);
      case Source::Record:
        return BuyRecord(total);
    }
  }

  void CloseAfterSuccess() {
    onUpdateState(Img_Quality, UIStateType::Action1);
    Close();
  }

 private:
  void StartArena(const Ref<ladder_shop_config>& row) {
    source_ = Source::Arena;
    shop = row;
    CostId = ENUM_CONDITION_ARENA_MONEY;
    unitPrice = row->price;
    // MostAffordable reads unitPrice and the balance is looked up by CostId, so both are set
    // first.
    canBuyMax = MostAffordable(DataGetHelper::GetConditionValue(CostId));
    // Made just to supply the name and the pictures, and recycled as soon as Fill has read them.
    const Ref<Item> item = ItemManager::CreateItem(row->item_id);
    if (!item) return;
    Fill(*item, CostId, true);
    item->Recycle();
  }

  void StartShopConfig(const Ref<shop_config>& row) {
    source_ = Source::ShopConfig;
    good = row;
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(row->cost);
    // The first cost is the one that counts; any further pairs in the string are not charged or
    // shown here.
    if (!costs.empty()) {
      CostId = costs.front().id;
      unitPrice = UIFeatureShop::DiscountedPrice(costs.front().num, row->discount);
      // The last argument is what may still be bought today, with -1 standing for no daily limit.
      canBuyMax = UIFeatureShop::MostCanBuy(DataGetHelper::GetConditionValue(CostId), unitPrice,
                                            row->daily_limit > 0 ? UIFeatureShop::LeftToday(*row) : -1);
    }
    const std::vector<id_and_num>& items = DataParserHelper::getIdAndNumsFromString(row->item);
    if (items.empty()) return;
    const Ref<Item> item = ItemManager::CreateItem(items.front().id);
    if (!item) return;
    // The pair's number is the size of the bundle, so one unit bought brings that many items.
    Fill(*item, CostId, true, items.front().num);
    item->Recycle();
  }

  void StartRecord() {
    prop = UIFeatureCommon::buyItemInfo;
    // Returns before source_ is set, which leaves OnBuyButton without effect.
    if (!prop || !prop->Money || !prop->Prop) return;
    source_ = Source::Record;
    unitPrice = prop->unitPrice;
    const bool named = TD::val.Contains(kBuyMazeGoodKey) || TD::val.Contains(kBuyNormalItemKey);
    const int money = prop->Money->Id;
    // unitPrice must already be set here, as MostAffordable divides the balance by way of it. The
    // marks left by the opener choose which balance is asked for.
    canBuyMax =
        MostAffordable(named ? DataGetHelper::GetConditionValue(money) : DataGetHelper::GetMoreConditionValue(money));
    // The record can lock the slider's handle; the plus and minus buttons work all the same.
    Fill(*prop->Prop, money, prop->BuyType == kMovableSlider);
  }

  int MostAffordable(int balance) const { return UIFeatureShop::MostCanBuy(balance, unitPrice, -1); }

  /// A good sold in bundles names its count, so that the unit price reads as the bundle's.
  void Fill(const Item& item, int priceIcon, bool movableSlider, int bundle = 1) {
    // Comes last in each of the Start methods, because it shows unitPrice and builds the slider's
    // range from canBuyMax.
    const ItemQualityType quality = item.Quality.QualityType();
    onUpdateImg(Img_Quality, UIFeatureCommon::GetQualityImg(quality));
    onUpdateColor(Txt_Name, UIFeatureCommon::GetQualityColor(quality));
    onUpdateImg(Img_Icon, item.IconName);
    onUpdateState_ShowOrHide(Img_IconOverlay, !item.IconOverlayName.empty());
    if (!item.IconOverlayName.empty()) onUpdateImg(Img_IconOverlay, item.IconOverlayName);
    onUpdateTxt(Txt_Name, bundle > 1 ? UIFeatureCommon::NameTimes(item.Name, bundle) : item.Name);
    const Ref<item_config> row = PrototypeStorage::Instance().dict_item_config.Get(item.Id);
    onUpdateTxt(Txt_Description, row ? row->description : std::string());
    onUpdateTxt(Txt_UnitPrice, unitPrice);
    // The top is held at 1 or more so that the range never falls below its own minimum. With
    // canBuyMax at 0 the slider runs from 1 to 1, the selection is hidden, and the count of 1 is
    // refused when the player taps to buy.
    onUpdateSliderMaxAndMinValue(Sld_Count, std::max(canBuyMax, 1), 1);
    onUpdateEnabled(Sld_Count, movableSlider);
    const std::string icon = UIFeatureCommon::GetItemIcon(priceIcon);
    onUpdateImg(Img_UnitPriceIcon, icon);
    onUpdateImg(Img_TotalIcon, icon);
    onUpdateState_ShowOrHide(Con_CountSelection, canBuyMax >= 2);
    SetCount(1);
    onUpdateSlider(Sld_Count, 1);
  }

  void SetCount(int count) {
    // Sets the count and its two texts but not the slider, which each caller moves itself. The
    // total is multiplied as a double: 3 at 250 read 750.
    propsBuyCount = count;
    onUpdateTxt(Txt_Count, DataParserHelper::getMessage(kCountIs) + ToText(count));
    onUpdateTxt(Txt_Total, UIFeatureCommon::GetAmountStyle(static_cast<double>(count) * unitPrice));
  }

  void OnSetBuyCountAddOrMinusButton(int step) {
    // The bounds are tested by direction, so that with canBuyMax at 0 and the count at 1 neither
    // button moves it.
    if (step > 0 && propsBuyCount >= canBuyMax) return;
    if (step < 0 && propsBuyCount <= 1) return;
    SetCount(propsBuyCount + step);
    onUpdateSlider(Sld_Count, static_cast<float>(propsBuyCount));
  }

  void BuyRecord(int total) {
    AudioManager& audio = AudioManager::Instance();
    const int money = prop->Money->Id;
    if (money == ENUM_CONDITION_GUILD_CONTRIBUTE_MONEY) {
      if (DataGetHelper::GetConditionValue(ENUM_CONDITION_GUILD_CONTRIBUTE_MONEY) < total) {
        ShowTip(Messages::kNotEnoughContribution);
        audio.PlayUISESkipDef(UISound::kRefuse);
        return Close();
      }
      Protocol_guild::GuildShopBuy(prop->goods ? prop->goods->Id : 0, propsBuyCount);
      // Keep this straight after GuildShopBuy and before the member list is asked for; throughout,
      // a callback is set right behind the request it belongs to.
      ProtocolManager::SetHttpCallback(this, &UIBinderPropBuy::CloseAfterSuccess);
      Protocol_guild::GuildMemberGetList();
      audio.PlayUISESkipDef(UISound::kGuildBuy);
      return;
    }
    if (DataGetHelper::GetConditionValue(money) < total) return RefuseShortage(money, total);
    // A record without goods sends 0 as its id.
    const int id = prop->goods ? prop->goods->Id : 0;
    if (TD::val.Contains(kBuyMazeGoodKey)) {
      Protocol_character::MazeShopBuy(id, propsBuyCount);
      ProtocolManager::SetHttpCallback(this, &UIBinderPropBuy::CloseAfterSuccess);
    }
    if (TD::val.Contains(kBuyNormalItemKey)) {
      Protocol_character::ItemBuy(id, propsBuyCount);
      ProtocolManager::SetHttpCallback(this, &UIBinderPropBuy::CloseAfterSuccess);
    }
    audio.PlayUISESkipDef(UISound::kBuy);
  }

  void RefuseShortage(int money, int total) {
    // A lack of diamonds is handed to the shared check, while other currencies get a tip that
    // names them. Both ways play the refusal and close the dialog.
    if (money == ENUM_CONDITION_DIAMOND) {
      UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, total, false);
      AudioManager::Instance().PlayUISESkipDef(UISound::kRefuse);
      return Close();
    }
    Refuse(UIFeatureCommon::GetItemName(money) + DataParserHelper::getMessage(Messages::kNotEnoughOf));
  }

  void Refuse(const std::string& tip) {
    ShowTip(tip);
    AudioManager::Instance().PlayUISESkipDef(UISound::kRefuse);
    Close();
  }

 public:
  // At most one of these three is set, according to the opener. CostId serves the arena and shop
  // rows; a record takes its currency from prop->Money.
  Ref<BuyItemInfo> prop;
  Ref<ladder_shop_config> shop;
  Ref<shop_config> good;
  int CostId = 0;
  int unitPrice = 0;
  // May be 0 when the player can't afford one, although the count shown is still 1.
  int canBuyMax = 0;
  int propsBuyCount = 1;

 private:
  Source source_ = Source::None;
};

void CloseBuyPropUI() { UIHub::CloseUI(UIPanelType::PropBuy); }

}  // namespace

void RegisterPropBuy(UIHandler& handlers) {
  using Panel = UIBinderPropBuy;
  handlers.Panel<Panel>(UIPanelType::PropBuy)
      .OnClose(ClickCloseBuyInventoryProps)
      .On(OnBuyButton_PropBuy, &Panel::OnBuyButton)
      .On(OnSetBuyCountMinusButton, &Panel::OnSetBuyCountMinusButton)
      .On(OnSetBuyCountAddButton, &Panel::OnSetBuyCountAddButton)
      .On(BuySliderChanged, &Panel::OnBuyCountChange);
  // Lets other code close the dialog by an event, without a tap inside it.
  handlers.Listen(Events::CloseUIBuyInventoryProps, CloseBuyPropUI);
}

}  // namespace tavu
