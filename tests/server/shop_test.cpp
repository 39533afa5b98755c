#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

// The sample shop's goods.
constexpr int kWhetstones = 101;    // 5 for 20 diamonds, any number a day.
constexpr int kStarstone = 102;     // 1 for 50 diamonds at 0.8, five a day.
constexpr int kChisel = 105;        // 1 for 60 diamonds at half price, for VIPs, three a day.
constexpr int kWhetstone = 310001;  // Also sold by the item for 2 diamonds.
constexpr int kStarstoneItem = 310002;
constexpr int kFoxShards = 3001;  // 5 for 8 wish petals, on the exchange's pet tab.
constexpr int kWishPetal = 390010;
constexpr int kPrestigeWhetstones = 4001;  // 5 for 40 prestige, in the shops of level-30 systems.
constexpr int kPrestige = 9;

DataStorage& Mine() { return DataStorage::Instance(); }
int Held(int id) {
  const auto row = Mine().my_item_info_arr.Find(&item_info::item_id, id);
  return row ? row->amount : 0;
}
int Diamonds() { return Mine().my_character_info->diamond; }

class Shop : public testing::Test {
 protected:
  void SetUp() override { server_.EnterNewCharacter(); }
  void GiveDiamonds(int num) {
    server_.Arrange([num](Player me) { me.Give(ENUM_CONDITION_DIAMOND, num); });
  }
  LiveServer server_;
};

TEST_F(Shop, SellsGoodsAtTheirDiscountWithinTheDailyLimit) {
  GiveDiamonds(1000);
  const int diamonds = Diamonds();
  Protocol_character::ShopBuy(kStarstone, 3);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Diamonds(), diamonds - 3 * 40);
  EXPECT_EQ(Held(kStarstoneItem), 3);
  EXPECT_EQ(Mine().my_shop_daily_info_arr.Find(&shop_daily_info::shop_id, kStarstone)->count, 3);

  // Past the day's limit, too many at once, and nothing at all: refused, and nothing is taken.
  for (const int num : {3, 0, -1, 100000}) {
    Protocol_character::ShopBuy(kStarstone, num);
    EXPECT_NE(AwaitReplies(), 0) << num;
  }
  EXPECT_EQ(Diamonds(), diamonds - 120);
  Protocol_character::ShopBuy(kStarstone, 2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kStarstoneItem), 5);
}

TEST_F(Shop, RefusesWhatThePlayerMayNotBuyOrCannotPayFor) {
  GiveDiamonds(30);
  Protocol_character::ShopBuy(kWhetstones, 2);  // 40 diamonds.
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);
  Protocol_character::ShopBuy(kChisel, 1);  // Only for VIPs.
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_character::ShopBuy(999, 1);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Held(kWhetstone), 0);
  EXPECT_EQ(Mine().my_shop_daily_info_arr.Find(&shop_daily_info::shop_id, kChisel), nullptr);

  Protocol_character::ItemBuy(kWhetstone, 15);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kWhetstone), 15);
  Protocol_character::ItemBuy(ENUM_CONDITION_GOLD, 1);  // Has no price of its own.
  EXPECT_NE(AwaitReplies(), 0);

  // The pets' lock covers the exchange's pet tab, and its goods wait for it.
  server_.Arrange([](Player me) { me.Give(kWishPetal, 8); });
  Protocol_character::ShopBuy(kFoxShards, 1);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  EXPECT_EQ(Held(kWishPetal), 8);
  server_.Arrange([](Player me) { me.SetLevel(4); });
  Protocol_character::ShopBuy(kFoxShards, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kWishPetal), 0);

  // Prestige mailed to a player below the level of the shops that take it buys nothing until one opens.
  server_.Arrange([](Player me) { me.Give(kPrestige, 40); });
  Protocol_character::ShopBuy(kPrestigeWhetstones, 1);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  EXPECT_EQ(DataManager::getLastError()->desc, "Prestige Shop: opens with the Ranking Arena at level 30.");
  EXPECT_EQ(Held(kWhetstone), 15);
  server_.Arrange([](Player me) { me.SetLevel(30); });
  Protocol_character::ShopBuy(kPrestigeWhetstones, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kWhetstone), 20);
}

TEST_F(Shop, ExchangesGoldFreeThenForTheDaysRisingPrices) {
  GiveDiamonds(100);
  const int diamonds = Diamonds();
  const int gold = Mine().my_character_info->gold;
  // Two free ones, one at a time; a third is refused as free.
  for (int i = 0; i < 2; ++i) {
    Protocol_utility::ShopGoldExchange(1, 0);
    ASSERT_EQ(AwaitReplies(), 0);
  }
  Protocol_utility::ShopGoldExchange(1, 0);
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_utility::ShopGoldExchange(2, 0);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Diamonds(), diamonds);
  EXPECT_GT(Mine().my_character_info->gold, gold);

  // Paid: 10, 10, 20 for the first three of the day.
  Protocol_utility::ShopGoldExchange(3, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Diamonds(), diamonds - 40);
  EXPECT_EQ(Mine().my_character_daily_buy_info->daily_gold_exchange, 3);
  EXPECT_EQ(Mine().my_character_statistic_info->gold_exchange_count, 5);
  Protocol_utility::ShopGoldExchange(10, 1);  // 20 + 20 + 40 x 5 + ... is more than is left.
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);
  EXPECT_EQ(Mine().my_character_daily_buy_info->daily_gold_exchange, 3);
}

TEST_F(Shop, LetsEachThirdVipLevelMakeTenMorePaidGoldExchangesADay) {
  GiveDiamonds(1000);
  struct Case {
    int vip, last;
  };
  for (const Case each : {Case{0, 20}, {1, 30}, {2, 30}, {3, 40}, {8, 50}, {10, 60}}) {
    server_.Arrange([&](Player me) {
      me.Info().is_vip = each.vip;
      me.One<character_daily_buy_info>().daily_gold_exchange = each.last - 1;
    });
    const int diamonds = Diamonds();
    Protocol_utility::ShopGoldExchange(1, 1);
    ASSERT_EQ(AwaitReplies(), 0) << "VIP " << each.vip;
    EXPECT_EQ(Diamonds(), diamonds - 80) << "VIP " << each.vip;
    Protocol_utility::ShopGoldExchange(1, 1);
    EXPECT_NE(AwaitReplies(), 0) << "VIP " << each.vip;
    EXPECT_EQ(Mine().my_character_daily_buy_info->daily_gold_exchange, each.last) << "VIP " << each.vip;
  }
}

TEST_F(Shop, OpensChestsForTheirPricesWithOneFreeDiamondDraw) {
  GiveDiamonds(400);
  int diamonds = Diamonds();
  Protocol_utility::ShopOpenChest(1033, 0);  // Free.
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_utility::ShopOpenChest(1033, 0);  // 28.
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Diamonds(), diamonds - 28);
  EXPECT_EQ(Mine().my_character_statistic_info->diamond_chest_one_count, 2);
  // The tutorial's free draw is for a player who has never drawn.
  Protocol_utility::ShopOpenChest(1033, 1);
  EXPECT_NE(AwaitReplies(), 0);

  diamonds = Diamonds();
  Protocol_utility::ShopOpenChest(1034, 0);  // Half of ten singles, once a day.
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Diamonds(), diamonds - 140);
  Protocol_utility::ShopOpenChest(1034, 0);  // The full price: more than is left.
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);

  Protocol_utility::ShopOpenChest(1031, 0);  // Ten friendship hearts, which a new player lacks.
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);
  server_.Arrange([](Player me) { me.Give(ENUM_CONDITION_FRIEND_MONEY, 10); });
  const std::size_t bag = Mine().my_item_info_arr.size();
  Protocol_utility::ShopOpenChest(1031, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->friend_money, 0);
  EXPECT_GE(Mine().my_item_info_arr.size(), bag);
  Protocol_utility::ShopOpenChest(1099, 0);
  EXPECT_NE(AwaitReplies(), 0);
}

TEST(ShopChests, StayShutWhileTheirTabIsLocked) {
  server::ServerOptions options;
  options.tables.emplace("system_unlock_config", R"json([{"id": 54, "condition": "(113>=5)"}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  for (const int chest : {1031, 1033, 1034}) {
    Protocol_utility::ShopOpenChest(chest, 0);
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed) << chest;
  }
  Protocol_utility::ShopOpenChest(1033, 1);  // The tutorial's draw too.
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  EXPECT_EQ(Mine().my_character_statistic_info->diamond_chest_one_count, 0);
  server.Arrange([](Player me) { me.SetLevel(5); });
  Protocol_utility::ShopOpenChest(1033, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_statistic_info->diamond_chest_one_count, 1);
}

std::vector<Ref<market_info>> Market() {
  return Mine().my_market_info_arr.FindAll([](const market_info& row) { return row.market_type == 1; });
}

TEST_F(Shop, TheMarketRefreshesWhenDueOrForGoldAndSellsEachGoodOnce) {
  // Closed below its level, whatever the client shows.
  Protocol_utility::MarketRefresh(0, 1, 0);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_TRUE(Market().empty());
  server_.Arrange([](Player me) { me.SetLevel(6); });
  Protocol_utility::MarketRefresh(0, 1, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto goods = Market();
  // Six rolled, and the two pieces kept for the player's profession: a weapon for gold, and a Mythic cuirass for 600
  // diamonds, the one place that gives it.
  ASSERT_EQ(goods.size(), 8u);
  const Ref<market_info> mythic = goods.back();
  EXPECT_EQ(mythic->price_type, ENUM_CONDITION_DIAMOND);
  EXPECT_EQ(mythic->price, 600);
  // Not due yet: a free refresh changes nothing.
  Protocol_utility::MarketRefresh(0, 1, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Market().size(), 8u);

  server_.Arrange([](Player me) {
    me.Give(ENUM_CONDITION_GOLD, 1000000);
    me.Give(ENUM_CONDITION_DIAMOND, 10000);
    me.Give(ENUM_CONDITION_FRIEND_MONEY, 10000);
  });
  const int gold = Mine().my_character_info->gold;
  Protocol_utility::MarketRefresh(1, 1, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->gold, gold - 1000);
  // The tutorial's free refresh is only ever the first.
  Protocol_utility::MarketRefresh(1, 1, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->gold, gold - 2000);

  const int slot = Market().front()->slot;
  Protocol_utility::MarketBuy(slot, 1, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Market().front()->sold, 1);
  Protocol_utility::MarketBuy(slot, 1, 0);
  EXPECT_NE(AwaitReplies(), 0);
  for (const auto& [bad_slot, type] : {std::pair(99, 1), {slot, 2}}) {
    Protocol_utility::MarketBuy(bad_slot, type, 0);
    EXPECT_NE(AwaitReplies(), 0) << bad_slot << " " << type;
  }

  // The chest opens once five goods are bought, and empties by five.
  Protocol_utility::MarketChestOpen();
  EXPECT_NE(AwaitReplies(), 0);
  for (const Ref<market_info>& good : Market()) {
    if (good->sold) continue;
    Protocol_utility::MarketBuy(good->slot, 1, 0);
    ASSERT_EQ(AwaitReplies(), 0);
  }
  EXPECT_EQ(Held(mythic->item_id), 1);
  EXPECT_EQ(Mine().my_character_statistic_info->market_chest_count, 8);
  Protocol_utility::MarketChestOpen();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_statistic_info->market_chest_count, 3);
  Protocol_utility::MarketChestOpen();
  EXPECT_NE(AwaitReplies(), 0);
}

TEST_F(Shop, APaidMarketRefreshCostsWhatTheHagglerTechLeavesOfItsPrice) {
  // The day's first two refreshes cost 1000 gold; Haggler takes 20% off at its second level and 25% at its third.
  constexpr int kHaggler = 9;
  server_.Arrange([](Player me) {
    me.SetLevel(6);
    me.FindOrAdd(&tech_info::tech_id, kHaggler).level = 2;
    me.Info().gold = 799;
  });
  Protocol_utility::MarketRefresh(1, 1, 0);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);
  EXPECT_EQ(Mine().my_character_info->gold, 799);
  EXPECT_TRUE(Market().empty());
  server_.Arrange([](Player me) { me.Give(ENUM_CONDITION_GOLD, 1); });
  Protocol_utility::MarketRefresh(1, 1, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->gold, 0);
  EXPECT_FALSE(Market().empty());

  server_.Arrange([](Player me) {
    me.FindOrAdd(&tech_info::tech_id, kHaggler).level = 3;
    me.Info().gold = 750;
  });
  Protocol_utility::MarketRefresh(1, 1, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->gold, 0);
}

TEST(MarketGuide, TheTutorialsFirstRefreshIsFreeOnlyToAPlayerWhoseGuideCanBeAtIt) {
  // The buying guide follows the refresh; skipping the refresh's guide reports its step 1411 too.
  static constexpr char kBothGuides[] = R"([{"id": 4001, "group": 40, "index": 1},
                                            {"id": 1411, "group": 41, "index": 1, "pre_guide": 40}])";
  struct Case {
    const char* what;
    const char* guides;
    std::vector<int> reported;
    int paid;
  };
  for (const Case& each :
       {Case{"the game has no such guide", "[]", {}, 1000},
        Case{"its guide follows one not done", R"([{"id": 4001, "group": 40, "index": 1, "pre_guide": 39}])", {}, 1000},
        Case{"at its guide", R"([{"id": 4001, "group": 40, "index": 1}])", {}, 0},
        Case{"its step reported just before", kBothGuides, {4001}, 0},
        Case{"its guide skipped", kBothGuides, {4001, 1411}, 1000}}) {
    server::ServerOptions options;
    options.tables.emplace("guide_config", each.guides);
    LiveServer server(options);
    server.EnterNewCharacter();
    server.Arrange([](Player me) {
      me.SetLevel(6);
      me.Give(ENUM_CONDITION_GOLD, 10000);
    });
    for (const int step : each.reported) {
      Protocol_character::GuideComplete(step);
      ASSERT_EQ(AwaitReplies(), 0) << each.what;
    }
    const int gold = Mine().my_character_info->gold;
    Protocol_utility::MarketRefresh(1, 1, 1);
    ASSERT_EQ(AwaitReplies(), 0) << each.what;
    EXPECT_EQ(gold - Mine().my_character_info->gold, each.paid) << each.what;
    EXPECT_EQ(Market().size(), 8u) << each.what;
  }
}

TEST(MarketGuide, TheTutorialsPurchaseIsFreeOnceOnlyWhileItsGuideMayBeAtIt) {
  // The buying guide points at a good, then buys it at step 1411; skipping the refresh's guide reports 1411 too.
  static constexpr char kGuides[] = R"([{"id": 4001, "group": 40, "index": 1},
                                        {"id": 1410, "group": 41, "index": 1, "pre_guide": 40},
                                        {"id": 1411, "group": 41, "index": 2}])";
  struct Case {
    const char* what;
    const char* guides;
    std::vector<int> reported;
    bool free;
    /// Groups done before the server kept which of their steps were reported.
    std::vector<int> done_before = {};
  };
  for (const Case& each :
       {Case{"the game has no such step", "[]", {}, false}, Case{"its guide follows one not done", kGuides, {}, false},
        Case{"at its step, its group recorded before", kGuides, {4001, 1410}, true},
        Case{"its step reported", kGuides, {4001, 1410, 1411}, false},
        Case{"its guide skipped", kGuides, {4001, 1411}, false},
        Case{"its group done before its steps were kept", kGuides, {}, false, {40, 41}},
        Case{"and an earlier step reported since", kGuides, {1410}, false, {40, 41}}}) {
    server::ServerOptions options;
    options.tables.emplace("guide_config", each.guides);
    LiveServer server(options);
    server.EnterNewCharacter();
    server.Arrange([&](Player me) {
      me.SetLevel(6);
      for (const int group : each.done_before) me.Add<guide_info>().group = group;
    });
    Protocol_utility::MarketRefresh(0, 1, 0);
    ASSERT_EQ(AwaitReplies(), 0) << each.what;
    for (const int step : each.reported) {
      Protocol_character::GuideComplete(step);
      ASSERT_EQ(AwaitReplies(), 0) << each.what;
    }
    // Each good costs more gold than the player has.
    server.Arrange([](Player me) {
      me.Info().gold = 10;
      for (const Ref<market_info>& row : me.Rows<market_info>()) {
        row->price_type = ENUM_CONDITION_GOLD;
        row->price = 500;
      }
    });
    const Ref<market_info> first = Market().front();
    const int held = Held(first->item_id);
    // The guide points at the first good listed: another named as the guide's is paid for.
    Protocol_utility::MarketBuy(Market()[1]->slot, 1, 1);
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough) << each.what;
    EXPECT_EQ(Market()[1]->sold, 0) << each.what;
    Protocol_utility::MarketBuy(first->slot, 1, 1);
    if (!each.free) {
      EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough) << each.what;
      EXPECT_EQ(Market().front()->sold, 0) << each.what;
      continue;
    }
    ASSERT_EQ(AwaitReplies(), 0) << each.what;
    EXPECT_EQ(Mine().my_character_info->gold, 10) << each.what;
    EXPECT_EQ(Held(first->item_id), held + first->item_num) << each.what;
    EXPECT_EQ(Mine().my_character_statistic_info->market_chest_count, 1) << each.what;
    // Once: a second guided purchase pays its price, of the same slot restocked too.
    server.Arrange([slot = first->slot](Player me) {
      for (const Ref<market_info>& row : me.Rows<market_info>()) row->sold = row->slot == slot ? 0 : row->sold;
    });
    Protocol_utility::MarketBuy(first->slot, 1, 1);
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough) << each.what;
  }
}

TEST(ChestGuide, TheTutorialsFreeDrawGoesOnlyToAPlayerWhoseGuideCanBeAtItsStepAndOnce) {
  for (const bool guided : {false, true}) {
    server::ServerOptions options;
    if (guided) {
      options.tables.emplace("guide_config", R"json([{"id": 1361, "group": 36, "index": 1},
                                                     {"id": 1365, "group": 36, "index": 2}])json");
    }
    LiveServer server(options);
    server.EnterNewCharacter();
    const int diamonds = Diamonds();
    Protocol_utility::ShopOpenChest(1033, 1);
    EXPECT_EQ(AwaitReplies() == 0, guided) << guided;
    EXPECT_EQ(Mine().my_character_statistic_info->diamond_chest_one_count, guided ? 1 : 0) << guided;
    EXPECT_EQ(Diamonds(), diamonds) << guided;
    if (!guided) continue;
    Protocol_utility::ShopOpenChest(1033, 1);
    EXPECT_NE(AwaitReplies(), 0) << "once";
    EXPECT_EQ(Mine().my_character_statistic_info->diamond_chest_one_count, 1);
  }
}

TEST_F(Shop, TheMarketKeepsTwoPiecesForEachProfessionAndSellsEquipmentOnlyToOneWhoCanUseIt) {
  // Fine Recruit weapons, a sword, a staff and daggers, for gold; and Mythic Recruit torso pieces for diamonds.
  static constexpr int kSword = 111103, kStaff = 121103, kDaggers = 131103, kPrice = 6000;
  static constexpr int kCuirass = 113106, kRobe = 123106, kJerkin = 133106, kMythicPrice = 600;
  const auto kept_goods = [](int weapon, int mythic) {
    Protocol_utility::MarketRefresh(0, 1, 0);
    ASSERT_EQ(AwaitReplies(), 0);
    const auto goods = Market();
    ASSERT_EQ(goods.size(), 8u) << weapon;
    for (const Ref<market_info>& good : goods) EXPECT_EQ(good->group_type == 2, good->slot >= 7);
    for (const auto& [good, piece, currency, price] : {std::tuple(goods[6], weapon, ENUM_CONDITION_GOLD, kPrice),
                                                       {goods[7], mythic, ENUM_CONDITION_DIAMOND, kMythicPrice}}) {
      EXPECT_EQ(good->item_id, piece);
      EXPECT_EQ(good->price_type, currency) << piece;
      EXPECT_EQ(good->price, price) << piece;
    }
  };
  const int warrior = Mine().my_character_info->id;
  for (const auto& [name, career, weapon, mythic] :
       {std::tuple("Mage", 2, kStaff, kRobe), {"Rogue", 3, kDaggers, kJerkin}}) {
    server_.Enter(server_.CreateCharacter(name, career));
    server_.Arrange([](Player me) { me.SetLevel(6); });
    kept_goods(weapon, mythic);
  }
  server_.Enter(warrior);
  server_.Arrange([](Player me) { me.SetLevel(6); });
  kept_goods(kSword, kCuirass);
  const auto weapon_good = [] { return Market()[6]; };
  // Short of its price by one, then with a bag that has no room, then a piece of another profession in its place:
  // each refused, and nothing taken.
  server_.Arrange([](Player me) { me.Info().gold = kPrice - 1; });
  Protocol_utility::MarketBuy(7, 1, 0);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);
  int room = 0;
  server_.Arrange([&room](Player me) {
    me.Info().gold = kPrice;
    room = me.One<character_statistic_info>().bagslot_num;
    me.One<character_statistic_info>().bagslot_num = 0;
  });
  Protocol_utility::MarketBuy(7, 1, 0);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  server_.Arrange([room](Player me) {
    me.One<character_statistic_info>().bagslot_num = room;
    for (const Ref<market_info>& row : me.Rows<market_info>()) {
      if (row->slot == 7) row->item_id = kStaff;
    }
  });
  Protocol_utility::MarketBuy(7, 1, 0);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  EXPECT_EQ(Mine().my_character_info->gold, kPrice);
  EXPECT_EQ(Held(kStaff), 0);
  EXPECT_EQ(weapon_good()->sold, 0);

  // Its own piece is bought once, for its price, and fills the chest as any good does.
  server_.Arrange([](Player me) {
    for (const Ref<market_info>& row : me.Rows<market_info>()) {
      if (row->slot == 7) row->item_id = kSword;
    }
  });
  Protocol_utility::MarketBuy(7, 1, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->gold, 0);
  EXPECT_EQ(Held(kSword), 1);
  EXPECT_EQ(weapon_good()->sold, 1);
  EXPECT_EQ(Mine().my_character_statistic_info->market_chest_count, 1);
  Protocol_utility::MarketBuy(7, 1, 0);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Held(kSword), 1);

  // The Mythic piece, for its diamonds: refused one short, then bought.
  server_.Arrange([](Player me) { me.Info().diamond = kMythicPrice - 1; });
  Protocol_utility::MarketBuy(8, 1, 0);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);
  EXPECT_EQ(Held(kCuirass), 0);
  server_.Arrange([](Player me) { me.Info().diamond = kMythicPrice; });
  Protocol_utility::MarketBuy(8, 1, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(Held(kCuirass), 1);
}

TEST_F(Shop, SellsACostumeOnceForItsPriceAndWearsOnlyWhatThePlayerOwns) {
  constexpr int kDawnWings = 800101, kDuskWings = 800102, kWingPart = 8;
  // A coin short of its price buys nothing; exactly its price buys it and leaves none.
  constexpr int kShort = static_cast<int>(ErrorCode::NotEnough);
  struct Case {
    int coins, code, left;
  };
  for (const auto& [coins, code, left] : {Case{99, kShort, 99}, Case{100, 0, 0}}) {
    server_.Arrange([coins](Player me) { me.Info().spread_money = coins; });
    Protocol_character::EquipDressWear(kWingPart, kDawnWings);  // Not owned yet.
    EXPECT_NE(AwaitReplies(), 0) << coins;
    Protocol_utility::ShopBuyDress(1);
    EXPECT_EQ(AwaitReplies(), code) << coins;
    EXPECT_EQ(Mine().my_character_info->spread_money, left) << coins;
  }
  server_.Arrange([](Player me) { me.Give(ENUM_CONDITION_SPREAD_MOENY, 1000); });
  Protocol_utility::ShopBuyDress(1);  // Owned already.
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_utility::ShopBuyDress(99);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->spread_money, 1000);

  const int part = kWingPart;
  Protocol_character::EquipDressWear(part + 1, kDawnWings);  // Not its part.
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_character::EquipDressWear(part, kDawnWings);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_item_info_arr.Find(&item_info::item_id, kDawnWings)->part, part);
  // Another costume of that part takes its place.
  Protocol_utility::ShopBuyDress(2);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::EquipDressWear(part, kDuskWings);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_item_info_arr.Find(&item_info::item_id, kDawnWings)->part, 0);
  EXPECT_EQ(Mine().my_item_info_arr.Find(&item_info::item_id, kDuskWings)->part, part);
}

// Nothing else gives a potion: its diamond price is the way to one, and a potion bought is one the player can drink.
TEST_F(Shop, SellsAPotionForItsDiamondPrice) {
  constexpr int kGiantsBrew = 791005;  // 120 diamonds.
  GiveDiamonds(200);
  Protocol_character::ItemBuy(kGiantsBrew, 2);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);
  EXPECT_EQ(Held(kGiantsBrew), 0);
  EXPECT_EQ(Diamonds(), 200);
  Protocol_character::ItemBuy(kGiantsBrew, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kGiantsBrew), 1);
  EXPECT_EQ(Diamonds(), 80);
  server_.Arrange([](Player me) { me.SetLevel(20); });  // The potions open at level 20.
  Protocol_character::UseItem(kGiantsBrew, 1, "", 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kGiantsBrew), 0);
}

}  // namespace
}  // namespace tavu
