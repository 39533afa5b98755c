// GuildFn_ShopMain, the guild's shop: every good priced in the member's contribution, those the guild's level allows
// first, and its cell ItemGuildShop, which hands a good that the member can pay for to the buy dialog.
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/shop.h"
#include "game/rules/guild/guild_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/buy_item_info.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Lists the guild's goods and passes a chosen one on to be bought. The panel needs the player's
// own member row: if it is there the goods are laid out at once, otherwise the members are asked
// for and the callback lays them out. Each cell works out its price from the row and the guild's
// discount and keeps it in _info and money_value, so that a press compares and passes on the price
// that is shown. After a purchase or a restocking the panel runs Refresh(true), which leaves the
// goods in place.
enum Slot {
  Txt_Introduce = 1,
  Txt_Contribution = 2,
  Txt_RefreshTime = 3,
  Lst_GuildShopList = 4,
  Txt_RefreshDiamond = 5,
  Btn_Close = 6,
  Btn_Refresh = 7,
  Txt_ContributionTitle = 8,
  Txt_Title = 9,
};
enum Event { Close_GuildShop = 1, Refresh_GuildShop = 2 };

constexpr MessageId kIntroduce{8006};
constexpr MessageId kContributionTitle{4935};
constexpr MessageId kTitle{13066};

class UIBinderGuildFn_ShopMain final : public ClosableBinder {
 public:
  void OnStart() override {
    UIHub::DimOnceOverWindowUnder(insID);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateName(Btn_Refresh, Messages::kRefresh);
    onUpdateTxt(Txt_ContributionTitle, kContributionTitle);
    onUpdateTxt(Txt_Introduce, kIntroduce);
    if (UIFeatureGuild::GetMyGuildDetail()) return Refresh(false);
    Protocol_guild::GuildMemberGetList();
    ProtocolManager::SetHttpCallback(this, &UIBinderGuildFn_ShopMain::GuildMemberGetListCallBack);
  }

  /// The goods are laid out as the panel opens; a purchase or a restocking rewrites only the contribution.
  void Refresh(bool afterBuy) {
    if (!afterBuy) {
      guildShopList.clear();
      // Without a guild the level is 0, so goods that ask for level 1 or more go to the second
      // group.
      const int level = DataStorage::Instance().my_guild_info ? DataStorage::Instance().my_guild_info->level : 0;
      const auto& goods = PrototypeStorage::Instance().dict_guild_shop_config;
      // Two passes over the table split the goods but keep its order within each group: at level
      // 3, goods of levels 1, 5, 2 and 4 become 1, 2, 5, 4.
      for (const Ref<guild_shop_config>& good : goods) {
        if (good->guild_level <= level) guildShopList.push_back(good);
      }
      // Equal sizes mean that the first pass took all of them, and the second is skipped.
      if (static_cast<int>(guildShopList.size()) < goods.Count()) {
        for (const Ref<guild_shop_config>& good : goods) {
          if (good->guild_level > level) guildShopList.push_back(good);
        }
      }
      onUpdateLst(Lst_GuildShopList, guildShopList);
    }
    if (const Ref<guild_member_info> mine = UIFeatureGuild::GetMyGuildDetail()) {
      onUpdateTxt(Txt_Contribution, mine->contribution_money);
    }
  }

  void GuildMemberGetListCallBack() { Refresh(false); }

  /// The server prices a restocking; the panel asks no price of its own.
  void DiamondRefresh() {
    AudioManager& audio = AudioManager::Instance();
    audio.Skip_Default_Button_Sound = true;
    if (!UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_GOLD, cost, true)) {
      audio.PlayUISESkipDef(UISound::kRefuse);
      return;
    }
    Protocol_guild::GuildShopRefresh(1);
    audio.PlayUISESkipDef(UISound::kConfirm);
  }

  std::vector<Ref<guild_shop_config>> guildShopList;
  int cost = 0;
};

enum CellSlot {
  UI_SonItem = 1,
  Txt_Num = 2,
  Txt_Name = 3,
  Txt_Money = 4,
  Img_AlreadyBuy = 5,
  Img_Discount = 6,
  Txt_Discount = 7,
  Txt_Original = 8,
  Img_Original = 9,
  Img_numBg = 10,
  Img_Buy_Bg = 11,
  Txt_Lock = 12,
  Img_Can_Buy = 13,
  Btn_Buy = 14,
};
enum CellEvent { onBuyGuildShopItem = 1 };

constexpr MessageId kNeedsGuildLevel{3106};
constexpr int kContribution = ENUM_CONDITION_GUILD_CONTRIBUTE_MONEY;

/// A good: the item, its price after the research's discount, and a lock until the guild is of its level.
class UIBinderItemGuildShop final : public ItemBinder<Ref<guild_shop_config>> {
 public:
  void Refresh() override {
    onUpdateName(Btn_Buy, Messages::kBuy);
    onUpdateState_ShowOrHide(Img_AlreadyBuy, false);
    onUpdateState_ShowOrHide(Img_Buy_Bg, false);
    if (!data) return;
    const guild_shop_config& row = *data;
    const int level = DataStorage::Instance().my_guild_info ? DataStorage::Instance().my_guild_info->level : 0;
    // The item may be null, as the test below allows; the number and the name are then left alone.
    item = ItemManager::CreateItem(row.item_id, row.item_num);
    _goods->Id = row.id;
    _goods->item = item;
    // _goods lives as long as the cell and is filled again on each Refresh; without the clearing,
    // a second run would add its cost to the first.
    _goods->Cost.Clear();
    if (item) {
      onUpdateTxt(Txt_Num, item->Stack);
      onUpdateTxt(Txt_Name, item->Name);
    }
    const int cost = ParseInt(row.cost);
    SetMoney(row.cost);
    const int discount = UIFeatureGuild::GetMyGuildTech(GUILD_TECH_SHOP_DISCOUNT);
    // A discount under 1 leaves the row's cost as the price. Otherwise the product is taken before
    // the division, in whole numbers: 50 at a discount of 15 is 50 * 85 / 100 = 4250 / 100 = 42.
    // With 85 / 100 worked out first the result would be 0.
    if (discount < 1) {
      onUpdateTxt(Txt_Original, std::string());
      onUpdateState_ShowOrHide(Img_Original, false);
    } else {
      // The tag reads the price charged, cut to a whole contribution as the server cuts it, not the exact fraction.
      const std::string price = ToText(cost * (100 - discount) / 100);
      onUpdateState_ShowOrHide(Img_Discount, true);
      onUpdateTxt(Txt_Discount, price);
      SetMoney(price);
      onUpdateTxt(Txt_Original, row.cost);
      onUpdateState_ShowOrHide(Img_Original, true);
    }
    // The same bound as in the panel's order: a level 4 good is locked at guild level 3 and open
    // at 4.
    const bool locked = level < row.guild_level;
    onUpdateState_ShowOrHide(Img_Can_Buy, !locked);
    onUpdateState_ShowOrHide(Img_Buy_Bg, locked);
    if (locked)
      onUpdateTxt(Txt_Lock, Replace(DataParserHelper::getMessage(kNeedsGuildLevel), "%num%", ToText(row.guild_level)));
    // money_value must have its final, discounted amount here, since the cost and unitPrice both
    // take it.
    _goods->Cost.AddCost(ItemManager::CreateCost(kContribution, money_value));
    _info->Prop = item;
    _info->unitPrice = money_value;
    _info->Money = ItemManager::CreateItem(kContribution);
    if (const Ref<guild_member_info> mine = UIFeatureGuild::GetMyGuildDetail(); mine && _info->Money) {
      // Stack holds what the member owns here, not a price.
      _info->Money->Stack = mine->contribution_money;
    }
    _info->goods = _goods;
    _info->BuyType = row.batch;
    onUpdateSonItem(UI_SonItem, _info);
  }

  /// The lock is shown, not enforced: the server refuses a good above the guild's level.
  void onBuyItem() {
    AudioManager& audio = AudioManager::Instance();
    audio.Skip_Default_Button_Sound = true;
    // Exactly enough passes: 42 against a price of 42 goes on to the dialog.
    if (DataGetHelper::GetConditionValue(kContribution) < money_value) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(Messages::kNotEnoughContribution), 640,
                                               3000);
      audio.PlayUISESkipDef(UISound::kRefuse);
      return;
    }
    // The good is put in place before the dialog is loaded, as LoadUI is given only the panel's
    // type.
    UIFeatureCommon::buyItemInfo = _info;
    UIHub::LoadUI(UIPanelType::PropBuy);
    audio.PlayUISESkipDef(UISound::kGuildBuy);
  }

  Ref<Item> item;
  Ref<Goods> _goods = MakeRef<Goods>();
  Ref<BuyItemInfo> _info = MakeRef<BuyItemInfo>();
  int money_value = 0;

 private:
  // Text and number change together, so the amount checked in onBuyItem is the one that Txt_Money
  // shows.
  void SetMoney(const std::string& text) {
    onUpdateTxt(Txt_Money, text);
    money_value = ParseInt(text);
  }
};

}  // namespace

// Both successes use Refresh(true): the cells already laid out are not sent again.
void RegisterGuildShop(UIHandler& handlers) {
  using Main = UIBinderGuildFn_ShopMain;
  handlers.Panel<Main>(UIPanelType::GuildFn_ShopMain)
      .OnClose(Close_GuildShop)
      .On(Refresh_GuildShop, &Main::DiamondRefresh)
      .OnSuccess(Events::ServerGuildShopRefresh, [](Main& shop) { shop.Refresh(true); })
      .OnSuccess(Events::ServerGuildShopBuy, [](Main& shop) { shop.Refresh(true); });
  handlers.Panel<UIBinderItemGuildShop>(UIPanelType::ItemGuildShop)
      .On(onBuyGuildShopItem, &UIBinderItemGuildShop::onBuyItem);
}

}  // namespace tavu
