#include <string>

#include "data/data_storage.h"
#include "engine/core/text.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

// The sample's products: a pack of 60 diamonds with as many again on the first purchase, and the VIP card, whose
// first purchase brings 300 diamonds, and the SVIP card.
constexpr int kPinch = 1;
constexpr int kVipCard = 10, kSvipCard = 11;
constexpr int kFirstCardGift = 300;

DataStorage& Mine() { return DataStorage::Instance(); }
int Diamonds() { return Mine().my_character_info->diamond; }

int Buy(int iap_id, const std::string& receipt) {
  Protocol_utility::ShopBuyIAP(iap_id, PrototypeStorage::Instance().dict_iap_product_config.Get(iap_id)->product_id,
                               receipt);
  return AwaitReplies();
}

class Recharge : public testing::Test {
 protected:
  void SetUp() override { server_.EnterNewCharacter(); }
  LiveServer server_;
};

TEST_F(Recharge, GrantsAPackOncePerReceiptWithTheBonusOnTheFirst) {
  const int diamonds = Diamonds();
  ASSERT_EQ(Buy(kPinch, CheckOut(kPinch)), 0);
  EXPECT_EQ(Diamonds(), diamonds + 120);
  EXPECT_EQ(Mine().my_character_info->vip_exp, 60);
  EXPECT_EQ(Mine().my_character_info->is_vip, 1);

  const std::string receipt = CheckOut(kPinch);
  ASSERT_EQ(Buy(kPinch, receipt), 0);
  EXPECT_EQ(Diamonds(), diamonds + 180);
  // The same receipt again is answered as before, and gives nothing.
  EXPECT_EQ(Buy(kPinch, receipt), 0);
  EXPECT_EQ(Diamonds(), diamonds + 180);
  EXPECT_EQ(Mine().my_character_statistic_info->shop_diamond_pack_1_count, 2);
}

TEST_F(Recharge, RefusesAReceiptThatTheStoreDidNotSignForTheRequester) {
  const std::string receipt = CheckOut(kPinch);
  // The price as the store wrote it, in the shop's own words.
  const std::string price = "|" + PrototypeStorage::Instance().dict_iap_product_config.Get(kPinch)->price + "|";
  std::string forged = receipt;
  ASSERT_NE(forged.find(price), std::string::npos) << receipt;
  forged.replace(forged.find(price), price.size(), "|0.01|");
  std::string tampered = receipt;
  tampered.back() = tampered.back() == '0' ? '1' : '0';

  server_.Enter(server_.CreateCharacter("Other"));
  const int diamonds = Diamonds();
  for (const std::string& bad : {std::string(), forged, tampered, receipt, CheckOut(kVipCard)}) {
    EXPECT_NE(Buy(kPinch, bad), 0) << bad;
  }
  EXPECT_EQ(Diamonds(), diamonds);
  EXPECT_EQ(Mine().my_character_statistic_info->shop_diamond_pack_1_count, 0);
}

TEST_F(Recharge, TheFirstCardBringsItsGiftOnce) {
  const int diamonds = Diamonds();
  ASSERT_EQ(Buy(kVipCard, CheckOut(kVipCard)), 0);
  EXPECT_EQ(Diamonds(), diamonds + kFirstCardGift);
  ASSERT_EQ(Buy(kVipCard, CheckOut(kVipCard)), 0);
  ASSERT_EQ(Buy(kSvipCard, CheckOut(kSvipCard)), 0);
  EXPECT_EQ(Diamonds(), diamonds + kFirstCardGift);
  EXPECT_EQ(Mine().my_character_info->vip_exp, 0);

  // A first card without a gift of its own gives none, and the VIP card's gift has gone with it.
  server_.Enter(server_.CreateCharacter("Other"));
  const int others = Diamonds();
  ASSERT_EQ(Buy(kSvipCard, CheckOut(kSvipCard)), 0);
  ASSERT_EQ(Buy(kVipCard, CheckOut(kVipCard)), 0);
  EXPECT_EQ(Diamonds(), others);
}

TEST_F(Recharge, SubscribesToVipAndConfirmsOnlyTheRequestersOrders) {
  const std::string receipt = CheckOut(kVipCard);
  ASSERT_EQ(Buy(kVipCard, receipt), 0);
  const Ref<subscription_info> vip = Mine().my_subscription_info_arr.Find(&subscription_info::subscription_id, 1);
  ASSERT_NE(vip, nullptr);
  const double days = (DateTime::Parse(vip->end_time) - DateTime::Parse(vip->start_time)).TotalDays();
  EXPECT_NEAR(days, 30, 0.01);
  EXPECT_EQ(Mine().my_character_statistic_info->shop_vip_count, 1);

  const std::string order = Split(receipt, '|')[0];
  Protocol_utility::ShopIAPCheck(order);
  EXPECT_EQ(AwaitReplies(), 0);
  Protocol_utility::ShopIAPCheck(Split(CheckOut(kVipCard), '|')[0]);  // Checked out, never granted.
  EXPECT_NE(AwaitReplies(), 0);

  server_.Enter(server_.CreateCharacter("Other"));
  Protocol_utility::ShopIAPCheck(order);
  EXPECT_NE(AwaitReplies(), 0);
}

}  // namespace
}  // namespace tavu
