/*
 * Checks that items, prices, bags, the wallet and the shops are built correctly from table rows
 * and server records. The fixture loads the game content before each test body. Tests then change
 * rows through PrototypeStorage or AddTableRows, or pass character data in through BindReply, and
 * read back what the item classes made of it. Tables and stored records are shared state behind
 * singletons, so a row or reply must be in place before the call that reads it. Ids such as 999999
 * stand for an item without a row.
 */
#include <gmock/gmock.h>

#include <set>

#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "engine/gui/sprite.h"
#include "engine/gui/sprite_source.h"
#include "engine/scene/prefab.h"
#include "game/player/items/currency_manager.h"
#include "game/player/items/daily_cost.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item_database.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/shop.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/game/characters.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr int kSword = 111101;
constexpr int kWhetstone = 310001;

// Keeps the order and the repeats of the price, so a test can tell two gold costs of 7 and 300
// from one of 307.
std::vector<std::pair<int, int>> Amounts(const CostCollection& price) {
  std::vector<std::pair<int, int>> amounts;
  for (const Ref<CommonCost>& cost : price.Costs()) amounts.emplace_back(cost->CostId, cost->Value);
  return amounts;
}

// The amount is fixed at 1. A part other than 0 marks a worn item, which the equipment bag test
// uses to take a sword out of the bag.
Ref<item_info> ItemRecord(int uid, int itemId, int part = 0) {
  const auto record = MakeRef<item_info>();
  record->id = uid;
  record->item_id = itemId;
  record->amount = 1;
  record->part = part;
  return record;
}

class Items : public testing::Test {
 protected:
  Items() { LoadGameContent(); }
};

TEST_F(Items, EveryItemHasItsIconFrameAndModel) {
  constexpr int kGuildEmblemPart = 201;
  for (const Ref<item_config>& row : PrototypeStorage::Instance().dict_item_config) {
    const Ref<Item> item = ItemManager::GetItemByStorage(*ItemRecord(1, row->id));
    EXPECT_TRUE(gui::HasSprite(item->IconName)) << row->id;
    EXPECT_TRUE(gui::HasSprite(item->Quality.IconName)) << row->id;
    // A guild emblem's costume row names its icon, not a model.
    const auto dress = item.As<Dress>();
    if (dress && static_cast<int>(dress->Slot) == kGuildEmblemPart) {
      EXPECT_TRUE(gui::HasSprite(item->PrefabName)) << row->id;
    } else {
      // Prefab() is called only when the row names a model, so an item without one passes.
      EXPECT_TRUE(item->PrefabName.empty() || item->Prefab()) << row->id;
    }
    item->Recycle();
  }
}

TEST_F(Items, EveryDrawnIconIsTheIconOfAnItem) {
  // The item tables leave out the glyph of a drawn icon by its name, so a drawing whose name no item bears means an
  // item quietly shows its glyph in its place.
  std::set<std::string> icons;
  // Both sides are lowercased, so a sprite and a row that differ only in case still match.
  for (const Ref<item_config>& row : PrototypeStorage::Instance().dict_item_config) icons.insert(ToLower(row->icon));
  int drawn = 0;
  for (const std::string& name : gui::SpriteNames()) {
    if (!gui::SpriteAttribute(name, "file").starts_with("items_drawn/")) continue;
    ++drawn;
    EXPECT_TRUE(icons.contains(ToLower(name))) << name;
  }
  // Without this check the test would pass with nothing compared if no sprite came from that
  // folder.
  EXPECT_GT(drawn, 0);
}

// Callers pass only an id, and the item's row decides which class is built. As<> gives null for
// any other class, so it doubles as the check of the kind.
TEST_F(Items, TheRowPicksTheKind) {
  EXPECT_TRUE(ItemManager::CreateItem(1).As<Currency>());
  // Type is read from a real object here: an item of no special kind is still created, unlike the
  // id without a row at the end, which gives null.
  EXPECT_EQ(ItemManager::CreateItem(101)->Type, ItemType::None);
  EXPECT_TRUE(ItemManager::CreateItem(800101).As<Dress>());
  EXPECT_EQ(ItemManager::CreateItem(411011).As<Recipe>()->ForgeCost.Count(), 2);
  EXPECT_EQ(ItemManager::CreateItem(200402).As<Jewel>()->MainAttribute().StatValue(), 24);
  EXPECT_EQ(ItemManager::GetFreeAvatarsByCharacter(CharacterClassType::Mage).size(), 4u);
  EXPECT_EQ(ItemManager::CreateEquipment(1, ItemQualityType::Green, EquipmentSlotType::Weapon)->Id, 111102);
  EXPECT_FALSE(ItemManager::CreateItem(999999));
}

TEST_F(Items, ANewRowGetsARecordEvenWhenTheCountsAgree) {
  // One row goes and one comes, so the table is as long as before. An update that compared only
  // lengths would miss 999001.
  PrototypeStorage::Instance().dict_item_config.Remove(kWhetstone);
  AddTableRows("item_config", R"([{"id": 999001, "name": "Rope", "item_type": 1}])");
  // The new row has no partner in equip_config, which is reported as this error. It has to be
  // expected before the update runs, and the item must be usable in spite of it.
  ExpectedError error("PrototypeError: equip_config not found! id = 999001");
  ItemDatabase::Instance().UpdateByPrototype();
  EXPECT_EQ(ItemManager::CreateItem(999001)->Name, "Rope");
}

TEST_F(Items, TheScoreCountsMainExtraAndLinkedStatsAndLeavesThemAsTheyWere) {
  const Ref<Equipment> sword = ItemManager::CreateItem(kSword).As<Equipment>();
  EXPECT_EQ(sword->Score(), 20 * 4);
  // The two pairs of type 3 add up to Strength +5, while the zero value and the unknown type 77
  // add nothing. The 5 counts twice, once itself and once through its linked stat: (20 + 5 * 2) *
  // 4 = 120.
  sword->SetupAttribute("(3,2),(3,3),(5,0),(77,9)");
  // The score was already read once above, so it is reset before it is read with the new
  // attributes.
  sword->ResetScore();
  EXPECT_EQ(sword->Score(), (20 + 5 * 2) * 4);
  EXPECT_EQ(sword->CalculateScore(), sword->Score());
  // Read after scoring on purpose: the linked stat that went into the score must not stay behind
  // as a second line.
  ASSERT_EQ(sword->ExtraAttributeString().size(), 1u);
  EXPECT_THAT(sword->Stats().StatsStringList(), ElementsAre(Pair(ActorStatType::Strength, "Strength +5")));
}

TEST_F(Items, CostsAreCurrenciesGoldByRuleOrItems) {
  const std::string text = "(2,5),(3101,7),(3103,3),(310001,2),(999999,1)";
  // Five pairs give four costs, because the 3103 pair needs the gold of the character's stage and
  // no stage is known yet.
  EXPECT_EQ(ItemManager::CreateCostByString(text).Count(), 4) << "no stage, no gold by stage";

  AddTableRows("stage_config", R"([{"id": 77, "gold": 100}])");
  BindReply({{"character_info", R"({"id": 1, "stage": 77, "diamond": 5})"}});
  const CostCollection price = ItemManager::CreateCostByString(text);
  // 3101 turns into plain gold of the same value. 3103 multiplies by the stage's gold, so 3 * 100
  // gives 300. The id without a row keeps its place in the price but has no item.
  EXPECT_THAT(Amounts(price), ElementsAre(Pair(2, 5), Pair(1, 7), Pair(1, 300), Pair(kWhetstone, 2), Pair(999999, 1)));
  EXPECT_EQ(price.GetCost(3)->item->Stack, 2);
  EXPECT_FALSE(price.GetCost(4)->item);
  // The character holds exactly the 5 diamonds asked, so this cost is met. The whole price fails
  // because the other costs are not.
  EXPECT_TRUE(price.GetCost(0)->Check());
  EXPECT_FALSE(price.Check());
  // 30,000,000 * 100 is 3,000,000,000, more than an int holds, so the value stops at the maximum
  // instead of wrapping.
  EXPECT_EQ(ItemManager::CreateCost(ENUM_COST_GOLD_BY_STAGE, 30'000'000)->Value, std::numeric_limits<int>::max());
}

TEST_F(Items, TheDailyPriceFollowsThePurchaseCount) {
  // The loaded rows are cleared so that only the three below can enter the price.
  PrototypeStorage::Instance().dict_dailycost_config.Clear();
  AddTableRows("dailycost_config", R"j([{"id": 1, "module": 1217, "times": -1, "cost": "(2,10)"},
                                        {"id": 2, "module": 1217, "times": 3, "cost": "(2,50)"},
                                        {"id": 3, "module": 1217, "times": 4, "cost": "(2,90)", "is_vip": 1}])j");
  DailyCost refresh(ENUM_DAILY_BUY_DAILY_BUY_MARKET);
  // The row with times -1 applies at each count tried. After one or two purchases the row for the
  // third still applies and adds 50. After three it is used up, and the row for the fourth, marked
  // is_vip, does not add its 90.
  for (const int bought : {1, 2}) {
    refresh.SetBuyCount(bought);
    EXPECT_THAT(Amounts(refresh.Costs()), ElementsAre(Pair(2, 10), Pair(2, 50)));
  }
  refresh.SetBuyCount(3);
  EXPECT_THAT(Amounts(refresh.Costs()), ElementsAre(Pair(2, 10)));
}

TEST_F(Items, TheEquipmentBagKeepsItsItemsAndRefusesMoreThanFit) {
  BindReply({{"character_info", R"({"id": 1})"}, {"character_statistic_info", R"({"id": 1, "bagslot_num": 2})"}});
  EquipmentBag bag;
  // Five records meet a bag of two slots. The unknown id and the whetstone are not equipment, and
  // the third sword no longer fits.
  bag.UpdateBag({ItemRecord(9, 999999), ItemRecord(8, kWhetstone), ItemRecord(1, kSword), ItemRecord(2, kSword),
                 ItemRecord(3, kSword)});
  EXPECT_EQ(bag.ItemCount(), 2);
  const Ref<Item> kept = bag.GetItem(2);

  // Sword 1 is now worn and leaves the bag, which makes room for sword 3. Sword 2 did not change
  // and must stay the same object, not an equal copy.
  bag.UpdateBag({ItemRecord(1, kSword, 1), ItemRecord(2, kSword), ItemRecord(3, kSword)});
  EXPECT_FALSE(bag.GetItem(1));
  EXPECT_EQ(bag.GetItem(2), kept);
  EXPECT_TRUE(bag.GetItem(3));
}

TEST_F(Items, TheWalletAndTheShopsFollowTheStoreWhileRegistered) {
  CurrencyManager wallet;
  ShopManager shops;
  // Both have to be registered before the reply is bound, since they fill themselves from the
  // events it raises.
  wallet.RegisterServerEvents();
  shops.RegisterServerEvents();
  BindReply({{"character_info", R"({"id": 1, "gold": 1234})"},
             {"market_info", R"([{"id": 1, "slot": 4, "item_id": 310001, "item_num": 5, "price": 60, "sold": 1,
                                  "character_id": 1},
                                 {"id": 2, "item_id": 999999, "character_id": 1},
                                 {"id": 3, "item_id": 310002, "market_type": 2, "character_id": 1}])"},
             {"meltingshop_info", R"j([{"id": 6, "item_proto_id": 111101, "item_attrib": "(3,4)", "price": 9,
                                        "character_id": 1}])j"}});
  EXPECT_EQ(wallet.GetCurrency(CurrencyType::Gold)->Value(), 1234);
  const auto& market = shops.GetShop(ShopType::Market)->GoodsOnSell();
  // Of the three market rows, the one with an unknown item is dropped and the one with market_type
  // 2 goes to the maze shop, which leaves one.
  ASSERT_EQ(market.size(), 1u);
  // The goods take their id from the slot, 4, not from the row's id, 1. A sold row stays listed
  // with nothing left to sell.
  EXPECT_EQ(std::tuple(market[0]->Id, market[0]->item->Stack, market[0]->CountOnSell), std::tuple(4, 5, 0));
  EXPECT_EQ(shops.GetShop(ShopType::Maze)->GoodsOnSell().at(0)->item->Id, 310002);
  const Ref<Goods> melted = shops.GetShop(ShopType::Melting)->GoodsOnSell().at(0);
  EXPECT_THAT(Amounts(melted->Cost), ElementsAre(Pair(3, 9)));
  EXPECT_EQ(melted->item.As<Equipment>()->Stats().GetValue(ActorStatType::Strength), 4);

  // From here on a reply must not reach them: the gold stays 1234 although the next record says 1,
  // and the market keeps its old goods.
  wallet.UnRegisterServerEvents();
  shops.UnRegisterServerEvents();
  BindReply({{"character_info", R"({"id": 1, "gold": 1})"}, {"market_info", R"([{"id": 1, "character_id": 1}])"}});
  EXPECT_EQ(wallet.GetCurrency(CurrencyType::Gold)->Value(), 1234);
  EXPECT_EQ(market.at(0)->Id, 4);
}

TEST_F(Items, StatsThatTheClientDoesNotKnowAreSkipped) {
  const Ref<Equipment> sword = ItemManager::CreateItem(kSword).As<Equipment>();
  // Taken before the attributes are set, and with CalculateScore both times, so the comparison is
  // between two fresh calculations.
  const int score = sword->CalculateScore();
  sword->SetupAttribute("(9999,5)(0,5)(-1,5)");
  EXPECT_EQ(sword->CalculateScore(), score);
  EXPECT_TRUE(sword->ExtraAttributeString().empty());
}

}  // namespace
}  // namespace tavu
