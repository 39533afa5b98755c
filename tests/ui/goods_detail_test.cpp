#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/scene/scene_object.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/shop.h"
#include "net/http_manager.h"
#include "protocol/requests.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/ui_button.h"

namespace tavu {
namespace {

using server::Player;

// The detail of anything but equipment, and its slots.
constexpr int kPrice = 1, kBuySlot = 5, kBuy = 1;
// The sample's VIP 1 gift, 100 diamonds at half price for VIPs, and its five-a-day starstone at 50 × 0.8.
constexpr int kVipGift = 2001, kStarstones = 102;
constexpr int kStarstone = 310002;

DataStorage& Mine() { return DataStorage::Instance(); }
bool Sending() { return HttpManager::Instance().IsBusy(); }
bool Enabled(const UIHolder& view, int slot) { return view.GetObj(slot)->GetComponent<UIButton>()->IsEnable(); }
std::string Tip() {
  const auto tips = UIHub::GetHolders(UIPanelType::Tip_StrsChange);
  return tips.empty() ? "" : TextOf(*tips.back(), 2);
}

class GoodsDetail : public testing::Test {
 protected:
  void SetUp() override {
    StartUi();
    UIHudText_ValsChangeTip::Instance().isEnable = true;
  }
  UIHolder& OpenRow(int id) {
    TD::obj.Set("ItemRMBShopGoods_goodsDetail", PrototypeStorage::Instance().dict_shop_config.Get(id));
    return OpenPanel(UIPanelType::ShopGoodsDetail_1);
  }
  EnteredPlayer game_;
};

// A row's price after its discount; its condition, then the player's diamonds, refuse before anything is sent, and a
// purchase leaves the detail open with its tip.
TEST_F(GoodsDetail, AShopRowIsBoughtAtItsDiscountOnceItsConditionAndPriceAreMet) {
  game_.Arrange([](Player me) { me.Info().diamond = 49; });
  UIHolder& detail = OpenRow(kVipGift);
  EXPECT_EQ(TextOf(detail, kPrice), "50");
  EXPECT_TRUE(Enabled(detail, kBuySlot));
  Click(detail, kBuy);
  EXPECT_FALSE(Sending());
  StepFrames(2);
  EXPECT_EQ(Tip(), "Needs VIP \u20601");

  game_.Arrange([](Player me) { me.Info().is_vip = 1; });
  Click(detail, kBuy);
  EXPECT_FALSE(Sending());
  StepFrames(2);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::CheckDialog_Warning)) << "the diamonds' shortage is offered a way out";
  UIHub::CloseUI(UIPanelType::CheckDialog_Warning);
  EXPECT_EQ(Mine().my_character_info->diamond, 49);

  game_.Arrange([](Player me) { me.Info().diamond = 50; });
  Click(detail, kBuy);
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(2);
  EXPECT_EQ(Mine().my_character_info->diamond, 0);
  EXPECT_EQ(Tip(), "Bought!");
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::ShopGoodsDetail_1));
}

// Today's last one bought, the row opens with its button disabled; a good paid in what the detail can't take sends
// nothing; and a market purchase made anywhere closes every detail.
TEST_F(GoodsDetail, TheDaysLimitDisablesItAndAMarketPurchaseClosesIt) {
  game_.Arrange([](Player me) { me.FindOrAdd(&shop_daily_info::shop_id, kStarstones).count = 5; });
  UIHolder& used = OpenRow(kStarstones);
  EXPECT_FALSE(Enabled(used, kBuySlot));
  EXPECT_EQ(TextOf(used, kPrice), "40");
  UIHub::CloseUI(UIPanelType::ShopGoodsDetail_1);
  StepFrames(2);

  const auto goods = MakeRef<Goods>();
  goods->Id = 1;
  goods->MarketType = 1;
  goods->item = ItemManager::CreateItem(kStarstone);
  goods->Cost.AddCosts("(6,3)");  // Arena medals.
  TD::obj.Set("ItemMackerGoods_goodsDetail", goods);
  UIHolder& odd = OpenPanel(UIPanelType::ShopGoodsDetail_1);
  Click(odd, kBuy);
  EXPECT_FALSE(Sending());
  StepFrames(2);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::ShopGoodsDetail_1));

  game_.Arrange([](Player me) { me.SetLevel(6); });
  Protocol_utility::MarketRefresh(0, 1, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  game_.Arrange([](Player me) {
    me.Info().gold = 1000000;
    me.Info().diamond = 1000;
    me.Info().friend_money = 1000;
  });
  Protocol_utility::MarketBuy(1, 1, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(3);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::ShopGoodsDetail_1));
}

// The equipment's detail looks at the bag first: full, it says so and sends nothing; with room, the market sells the
// piece and the detail closes.
TEST_F(GoodsDetail, TheEquipmentDetailBuysOnlyIntoABagWithRoom) {
  constexpr int kSword = 111103, kWornSword = 111101, kKeptSlot = 7;
  game_.Arrange([](Player me) {
    me.SetLevel(6);
    me.Info().gold = 6000;
    me.Give(kWornSword, 1);
    me.One<character_statistic_info>().bagslot_num = 1;
  });
  Protocol_utility::MarketRefresh(0, 1, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto open = [] {
    const auto goods = MakeRef<Goods>();
    goods->Id = kKeptSlot;
    goods->MarketType = 1;
    goods->item = ItemManager::CreateItem(kSword);
    goods->Cost.AddCosts("(1,6000)");
    TD::obj.Set("ItemMackerGoods_goodsDetail", goods);
    return &OpenPanel(UIPanelType::ShopGoodsDetail);
  };
  UIHolder* detail = open();
  EXPECT_EQ(TextOf(*detail, kPrice), "6K");
  Click(*detail, kBuy);
  EXPECT_FALSE(Sending());
  StepFrames(2);
  EXPECT_EQ(Tip(), "Your equipment bag is full.");

  game_.Arrange([](Player me) { me.One<character_statistic_info>().bagslot_num = 50; });
  UIHub::CloseUI(UIPanelType::ShopGoodsDetail);
  StepFrames(2);
  detail = open();
  Click(*detail, kBuy);
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(3);
  EXPECT_EQ(Mine().my_character_info->gold, 0);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::ShopGoodsDetail));
}

}  // namespace
}  // namespace tavu
