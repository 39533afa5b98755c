// The one cell of every list of shop goods: what it gives, its price and discount, its condition and today's quota.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "engine/gui/theme.h"
#include "game/character/stats/stat_type_database.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/shop/shop_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/shop/shop_common.h"
#include "ui/features/shop/shop_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Draws one shop_config row as a cell and handles presses on it. Refresh fills the goods, price,
// condition and quota in turn, and leaves the price, the condition's text and the equipment flag
// in fields that the press handlers read later. A purchase passes the condition, then the balance,
// and then either goes straight to the server or opens the quantity dialog, which gets the row
// through TD::obj. Later events redraw only what they can change: UpdateUI the quota,
// UpdateCondition the condition line.
enum Slot {
  Btn_Buy = 1,
  Txt_Name = 2,
  Img_Quality = 3,
  Img_Icon = 4,
  Img_IconOverlay = 5,
  Img_Discount = 6,
  Txt_Discount = 7,
  Img_CostIcon = 8,
  Txt_FullPrice = 9,
  Txt_Price = 10,
  Txt_LeftToday = 11,
  Txt_Condition = 12,
  Txt_Count = 13,
  Img_CountBg = 14,
  Txt_Effect1 = 15,
  Txt_Effect2 = 16,
};
enum Event { onBuyGoodsItem_ItemPropGood_InRMBShop = 1, ShowDetail_ItemPropGood_InRMBShop = 2 };

constexpr MessageId kLeftToday{10491};
constexpr int kRecharge = 1, kPetExchange = 3, kFeatureShop = 4;

// Goods of these types go through the PropBuy dialog and open the plain item detail; the rest are
// bought one at a time and have their own detail panels.
bool BoughtInQuantity(int type) { return type == kRecharge || type == kPetExchange || type == kFeatureShop; }

/// A bonus above 1 is a flat amount, any other a share.
std::string EffectText(const id_and_float& effect) {
  const std::string name = ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(effect.id));
  // A value of 20 is written as it is, while 0.5 becomes 50 with a percent sign. Exactly 1 counts
  // as a share and reads as 100 percent.
  const std::string value = effect.value > 1 ? ToText(effect.value) : ToText(effect.value * 100) + "%";
  return name + DataParserHelper::getMessage(Messages::kPlus) + value;
}

class UIBinderItemPropGood_InRMBShop final : public ItemBinder<Ref<shop_config>> {
 public:
  void Refresh() override {
    if (!data) return;
    good = data;
    onUpdateName(Btn_Buy, Messages::kBuy);
    // ShowGoods writes these lines only for potions, so they are emptied and hidden first;
    // otherwise a row drawn after a potion would keep its effects.
    onUpdateTxt(Txt_Effect1, std::string());
    onUpdateTxt(Txt_Effect2, std::string());
    for (const int slot : {Txt_Effect1, Txt_Effect2}) onUpdateState(slot, UIStateType::Hide);
    ShowGoods();
    ShowPrice();
    ShowCondition();
    const std::vector<id_and_num>& items = DataParserHelper::getIdAndNumsFromString(good->item);
    // Only the first entry of the item string is counted, as it is the only one the cell shows; an
    // empty string gives 0.
    const int count = items.empty() ? 0 : items.front().num;
    onUpdateTxt(Txt_Count, count);
    UIFeatureCommon::ReSizeNumberBg(insID, Img_CountBg, count);
    UpdateUI();
  }

  void UpdateUI() {
    if (!good) return;
    // A limit below 1 means no daily quota, so there is no line to show.
    if (good->daily_limit < 1) return onUpdateState(Txt_LeftToday, UIStateType::Hide);
    const int left = UIFeatureShop::LeftToday(*good);
    onUpdateTxt(Txt_LeftToday, Replace(DataParserHelper::getMessage(kLeftToday), "%num%", ToText(left)));
    // With 1 left the goods can still be bought; at 0 the button is disabled while the line stays
    // and shows the 0.
    onUpdateState(Btn_Buy, left < 1 ? UIStateType::Disable : UIStateType::Enable);
    onUpdateState(Txt_LeftToday, UIStateType::Show);
  }

  void onBuyItem() {
    if (!good) return;
    // Checked before the balance, so a player who fails both is told of the condition.
    // ConditionStr is the text ShowCondition last drew, so the tip matches the cell.
    if (!good->condition.empty() && !DataGetHelper::CheckConditionString(good->condition)) {
      return ShowTip(ConditionStr);
    }
    // Compared with the discounted price of one unit, and an equal balance is enough: a price of
    // 80 can be paid with 80.
    if (DataGetHelper::GetConditionValue(costId) >= costNum) {
      if (!BoughtInQuantity(good->type)) return Protocol_character::ShopBuy(good->id, 1);
      // Stored before the dialog loads, so that the row is there when it opens.
      TD::obj.Set(kPetShopGoodKey, good);
      UIHub::LoadUI(UIPanelType::PropBuy);
      return;
    }
    // A shortage of gold or diamonds is left to the shared money check; for any other currency a
    // tip names what is lacking.
    if (costId == ENUM_CONDITION_GOLD || costId == ENUM_CONDITION_DIAMOND) {
      UIFeatureCommon::CheckCostMoneyEnough(costId, costNum, true);
      return;
    }
    ShowTip(UIFeatureCommon::GetItemName(costId) + DataParserHelper::getMessage(Messages::kNotEnoughOf));
  }

  /// A level or VIP level gained while the shop is open may meet the condition, which then reads so at once.
  void UpdateCondition() {
    if (good) ShowCondition();
  }

  void ShowDetail() {
    if (!good) return;
    TD::obj.Set(kShopGoodsDetailKey, good);
    if (BoughtInQuantity(good->type)) {
      const std::vector<id_and_num>& items = DataParserHelper::getIdAndNumsFromString(good->item);
      if (!items.empty()) UIFeatureCommon::OpenItemDetail(items.front().id);
      return;
    }
    // isEquipMent was set when ShowGoods drew this row's item and picks between the two detail
    // panels.
    UIHub::LoadUI(isEquipMent ? UIPanelType::ShopGoodsDetail : UIPanelType::ShopGoodsDetail_1);
  }

  Ref<shop_config> good;
  int costId = 0;
  // The price after discount, set by ShowPrice; the full price is drawn but not kept.
  int costNum = 0;
  std::string ConditionStr;
  bool isEquipMent = false;

 private:
  void ShowGoods() {
    const std::vector<id_and_num>& items = DataParserHelper::getIdAndNumsFromString(good->item);
    // The item is created only to read its name, icons, quality and type, and is recycled at the
    // end. The early return below has nothing to recycle.
    const Ref<Item> item = items.empty() ? nullptr : ItemManager::CreateItem(items.front().id);
    if (!item) return;
    onUpdateTxt(Txt_Name, item->Name);
    onUpdateImg(Img_Quality, UIFeatureCommon::GetQualityImg(item->Quality.QualityType()));
    onUpdateImg(Img_Icon, item->IconName);
    isEquipMent = item->Type == ItemType::Equipment;
    onUpdateState_ShowOrHide(Img_IconOverlay, !item->IconOverlayName.empty());
    if (!item->IconOverlayName.empty()) onUpdateImg(Img_IconOverlay, item->IconOverlayName);
    const Ref<potion_config> potion = PrototypeStorage::Instance().dict_potion_config.Get(item->Id);
    // Effects are listed only for feature shop goods whose item id is also in the potion table.
    if (good->type == kFeatureShop && potion) {
      const std::vector<id_and_float>& effects = DataParserHelper::getIdAndFloatsFromString(potion->effect);
      // The cell has two effect lines, so a third effect would not be shown.
      for (std::size_t i = 0; i < effects.size() && i < 2; ++i) {
        const int slot = i == 0 ? Txt_Effect1 : Txt_Effect2;
        onUpdateTxt(slot, EffectText(effects[i]));
        onUpdateState(slot, UIStateType::Show);
      }
    }
    item->Recycle();
  }

  void ShowPrice() {
    // The discount is a factor on the price: 1 means full price, while 0.8 shows the badge and the
    // full price beside the reduced one.
    const bool discounted = good->discount < 1;
    onUpdateState_ShowOrHide(Img_Discount, discounted);
    onUpdateState_ShowOrHide(Txt_FullPrice, discounted);
    // Scaled to tenths for the badge, so 0.8 is passed as 8.
    if (discounted) onUpdateTxt(Txt_Discount, UIFeatureCommon::GetDiscountStr(good->discount * 10));
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(good->cost);
    if (costs.empty()) return;
    costId = costs.front().id;
    costNum = UIFeatureShop::DiscountedPrice(costs.front().num, good->discount);
    onUpdateImg(Img_CostIcon, UIFeatureCommon::GetItemIcon(costId));
    onUpdateTxt(Txt_FullPrice, costs.front().num);
    onUpdateTxt(Txt_Price, costNum);
  }

  void ShowCondition() {
    onUpdateState_ShowOrHide(Txt_Condition, !good->condition.empty());
    if (good->condition.empty()) return;
    // Kept in the field because onBuyItem shows the same text as a tip.
    ConditionStr = UIFeatureShop::ConditionText(good->condition);
    onUpdateTxt(Txt_Condition, ConditionStr);
    // The line stays as a reminder once met, so its colour tells the player whether it still bars the purchase; met,
    // it is blue, apart from the green of a potion's effect lines above it.
    const bool met = DataGetHelper::CheckConditionString(good->condition);
    // If the theme has no such colour, the text keeps the colour it had.
    if (const std::optional<Color> colour = gui::FindColor(met ? "info" : "bad")) onUpdateColor(Txt_Condition, *colour);
  }
};

// A purchase changes the quota but not the goods or the price, so the full Refresh isn't needed.
void Completebuy_ItemPropGood_InRMBShop(UIBinderItemPropGood_InRMBShop& cell) { cell.UpdateUI(); }

}  // namespace

void RegisterItemPropGood(UIHandler& handlers) {
  using Cell = UIBinderItemPropGood_InRMBShop;
  handlers.Panel<Cell>(UIPanelType::ItemPropGood_InRMBShop)
      .On(onBuyGoodsItem_ItemPropGood_InRMBShop, &Cell::onBuyItem)
      .On(ShowDetail_ItemPropGood_InRMBShop, &Cell::ShowDetail)
      .OnSuccess(Events::ServerShopBuy, Completebuy_ItemPropGood_InRMBShop)
      // The day's turn sets every good's purchases back to none.
      .Listen(Events::StorageMyShopDailyInfoArr, &Cell::UpdateUI)
      .Listen(Events::StorageMyCharacterInfo, &Cell::UpdateCondition);
}

}  // namespace tavu
