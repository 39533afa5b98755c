/*
 * Checks that the bag's requests charge, pay and refuse exactly, and that equipment never takes
 * more room than the bag has. A test prepares the player with Arrange, sends a request, compares
 * the code from AwaitReplies and then reads gold, items and capacity from the client's
 * DataStorage, which the helpers below wrap. Equipment that finds the bag full is sold when it was
 * granted but refused when it is being bought. Several tests replace whole tables through
 * ServerOptions, so that prices and loot are known.
 */
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/wire/item_type.h"
#include "protocol/requests.h"
#include "server/core/request.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

// Like Me below, this dereferences the stored row, so a character must have been entered first.
const character_statistic_info& Statistic() { return *DataStorage::Instance().my_character_statistic_info; }
const character_info& Me() { return *DataStorage::Instance().my_character_info; }

// Adds up the amounts over all rows of the item; 0 when none is held.
int Held(int itemId) {
  int held = 0;
  for (const Ref<item_info>& row : DataStorage::Instance().my_item_info_arr) {
    if (row->item_id == itemId) held += row->amount;
  }
  return held;
}

TEST(BagServer, EachExpansionChargesItsOwnStepOnceAndTheFifthIsTheLast) {
  LiveServer server;
  server.EnterNewCharacter();
  const int capacity = Statistic().bagslot_num;
  Protocol_character::BagExpand(0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "no diamonds";
  EXPECT_EQ(Statistic().bag_expand, 0);

  server.Arrange([](server::Player me) { me.Give(ENUM_CONDITION_DIAMOND, 1900); });
  // The prices add up to the 1900 diamonds given, so every step can be paid for just once.
  const int prices[] = {100, 200, 300, 500, 800};
  for (int times = 0; times < 5; ++times) {
    const int diamonds = Me().diamond;
    // The request names the step by how many have been bought before, from 0 to 4. That number is
    // what lets the server tell a repeated request from a wish for the next step.
    Protocol_character::BagExpand(times);
    ASSERT_EQ(AwaitReplies(), 0) << times;
    EXPECT_EQ(Me().diamond, diamonds - prices[times]);
    EXPECT_EQ(Statistic().bagslot_num, capacity + 10 * (times + 1));
    // The same request again, as a retry would send it, buys nothing.
    Protocol_character::BagExpand(times);
    EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed));
    EXPECT_EQ(Statistic().bag_expand, times + 1);
  }
  // Five steps of 10 slots have been bought, 50 in all; a sixth is refused as not allowed rather
  // than as too dear.
  Protocol_character::BagExpand(5);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed));
  EXPECT_EQ(Statistic().bagslot_num, capacity + 50);
}

TEST(BagServer, CombiningAllGoesAsFarAsTheGoldAndOneCombineNeedsItsPieces) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.Give(200101, 9);
    me.Give(200201, 2);
    // Gives the difference, so the gold is exactly 1300 whatever a new character starts with.
    me.Give(ENUM_CONDITION_GOLD, 1300 - me.Amount(ENUM_CONDITION_GOLD));
  });
  Protocol_character::JewelCombine(200201);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "two of three";
  EXPECT_EQ(Held(200201), 2);

  // Three of the second cut cost 400 gold each; the third cut's 900 is out of reach.
  Protocol_character::JewelCombine(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(200101), 0);
  EXPECT_EQ(Held(200102), 3);
  EXPECT_EQ(Held(200103), 0);
  EXPECT_EQ(Me().gold, 100);

  // The three second cuts could make a third, but 100 gold is too little. With 800 more it is
  // exactly the 900 asked, and nothing is left.
  Protocol_character::JewelCombine(0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough));
  server.Arrange([](server::Player me) { me.Give(ENUM_CONDITION_GOLD, 800); });
  Protocol_character::JewelCombine(200102);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(200103), 1);
  EXPECT_EQ(Me().gold, 0);
}

/// A sale takes the pieces held and pays each piece's price; pieces not held, no pieces, and what has no price or is
/// equipment are refused and change nothing.
TEST(BagServer, ASaleTakesOnlyPiecesHeldAndPaysTheirPriceOnce) {
  constexpr int kJewel = 200101, kJewelPrice = 100, kDiamond = 2;
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.Give(kJewel, 3);
    me.Give(kDiamond, 10);
  });
  const int gold = Me().gold;
  const int diamonds = Me().diamond;
  // Finds a piece of equipment that the new character owns, so that its sale is refused for being
  // equipment and not for being absent.
  int equipment = 0;
  for (const Ref<item_info>& row : DataStorage::Instance().my_item_info_arr) {
    if (row->bag == ENUM_ITEM_TYPE_EQUIP && equipment == 0) equipment = row->item_id;
  }
  // The refusals differ: too many pieces of something that can be sold is NotEnough, while a
  // senseless number or an item that can't be sold is NotAllowed.
  for (const auto& [item, num, code] : {std::tuple{kJewel, 4, ErrorCode::NotEnough},
                                        {kJewel, 0, ErrorCode::NotAllowed},
                                        {kJewel, -1, ErrorCode::NotAllowed},
                                        {kDiamond, 1, ErrorCode::NotAllowed},
                                        {equipment, 1, ErrorCode::NotAllowed},
                                        {999999, 1, ErrorCode::NotAllowed}}) {
    Protocol_character::ItemSell(item, num);
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), code) << item << " x" << num;
  }
  EXPECT_EQ(Held(kJewel), 3);
  EXPECT_EQ(Me().diamond, diamonds);
  EXPECT_EQ(Me().gold, gold);
  // Two pieces at 100 bring 200 gold and leave one. Asking for two again must not sell that one,
  // which then goes by itself for the last 100.
  Protocol_character::ItemSell(kJewel, 2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kJewel), 1);
  EXPECT_EQ(Me().gold, gold + 2 * kJewelPrice);
  Protocol_character::ItemSell(kJewel, 2);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough) << "one is left";
  EXPECT_EQ(Me().gold, gold + 2 * kJewelPrice);
  Protocol_character::ItemSell(kJewel, 1);
  ASSERT_EQ(AwaitReplies(), 0) << "the last one";
  EXPECT_EQ(Held(kJewel), 0);
  EXPECT_EQ(Me().gold, gold + 3 * kJewelPrice);
}

TEST(BagServer, ANewNameTakesARenameCardAndOnlyOneThatANewCharacterCouldTakeWhicheverWayItIsAsked) {
  constexpr int kRenameCard = 800001;
  // One way of asking for a new name, with the names it must refuse. The same steps run for each
  // way, so the two can't drift apart in their rules.
  struct Way {
    const char* name;
    std::function<void(const std::string&)> ask;
    // An empty name asks the console for no new name, so only the card refuses it.
    std::vector<const char*> refused;
  };
  const Way ways[] = {
      {"the card",
       [](const std::string& name) { Protocol_character::UseItem(kRenameCard, 1, name, 0); },
       {"", "   ", "Taken", "taken", "12345", "a b", "<b>Al</b>", "TheAdmin"}},
      {"the console",
       [](const std::string& name) { Protocol_login::EditCharacter(name, ""); },
       {"   ", "Taken", "taken", "12345", "a b", "<b>Al</b>", "TheAdmin"}},
  };
  for (const auto& [way, ask, refusedNames] : ways) {
    // Adds the way's name to the message of any failure inside the loop.
    SCOPED_TRACE(way);
    // Each way gets a server of its own, so that the name Briar is free again for the second one.
    LiveServer server;
    server.CreateGuest();
    // Another character's name, which must be refused in lower case as well.
    server.CreateCharacter("Taken");
    server.Enter(server.CreateCharacter("Tester"));
    // A good name without a card, so the card is the one thing lacking.
    ask("Briar");
    EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "no card";
    EXPECT_EQ(Me().name, "Tester");
    server.Arrange([](server::Player me) { me.Give(kRenameCard, 1); });
    for (const char* refused : refusedNames) {
      ask(refused);
      EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << refused;
      // A refused name must not use up the card; the same card then pays for Briar.
      EXPECT_EQ(Held(kRenameCard), 1) << refused;
    }
    ask("Briar");
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(Me().name, "Briar");
    EXPECT_EQ(Held(kRenameCard), 0);
    ask("Bramble");
    EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "one card, one new name";
    EXPECT_EQ(Me().name, "Briar");
  }
}

// Counts the equipment that takes up room in the bag: rows in bag 1 whose part is 0, since a worn
// piece has its part set. Each row counts as one piece.
int UnwornPieces() {
  int pieces = 0;
  for (const Ref<item_info>& row : DataStorage::Instance().my_item_info_arr) pieces += row->bag == 1 && row->part == 0;
  return pieces;
}

TEST(BagServer, EquipmentThatFindsTheBagFullIsSoldForItsFullBagGoldByEveryGrantAndABuyIsRefused) {
  constexpr int kSword = 111101, kChest = 700002, kQuest = 90001;
  constexpr int kSoldForTheFullBag = 33;  // equip_fullbag_sold_get
  server::ServerOptions options;
  // The GM requests below, GMAddItem and GMJumpStage, are used with this option on.
  options.gm = true;
  options.tables.emplace("chest_config", R"json([{"id": 700002, "loot": "(111101*2)", "special": 0}])json");
  options.tables.emplace("task_config", R"json([{"id": 90001, "type": 2, "level": 1, "condition_type": 1,
    "condition_num": 0, "pre_condition_task_id": 0, "item_id": 0, "item_num": 0, "award": "(111101,1)"}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  int price = 0;
  // Reads the price from the server's own table, so the sums hold for whatever the table says. The
  // assertion after it matters because at a price of 0 the gold would prove nothing.
  server->Edit([&](server::Request& request) { price = request.tables.dict_equip_config.Get(kSword)->fullbag_gold; });
  ASSERT_GT(price, 0);

  struct Grant {
    const char* name;
    std::function<void()> send;
    // For any other number, the gold must rise by exactly that many times the sword's full-bag
    // price.
    int pieces;  // 0: loot whose gold is the fight's own as well
  };
  const Grant grants[] = {
      {"a GM grant", [] { Protocol_gm::GMAddItem(kSword, 3); }, 3},
      {"a mail",
       [&server] {
         // The mail is put into the player's box first; its id is then taken from the client's
         // list, where it is the last one.
         server.Arrange([](server::Player me) { me.Add<mail_info>().attachment = "(111101,2)"; });
         Protocol_utility::OpenEmail(DataStorage::Instance().my_mail_info_arr.Last()->id);
       },
       2},
      {"a chest",
       [&server] {
         server.Arrange([](server::Player me) { me.Give(kChest, 1); });
         Protocol_character::UseItem(kChest, 1, "", 0);
       },
       2},
      {"a quest", [] { Protocol_activity::CompleteTask(kQuest, 2); }, 1},
      {"a boss's loot",
       [] {
         // Moves the character to the stage first, then reports the won boss fight there. Both
         // answers are awaited together after send.
         Protocol_gm::GMJumpStage(101001);
         Protocol_character::EndBattle(101005, 1, 0, "", "isBoss");
       },
       0},
  };
  for (const Grant& grant : grants) {
    // A bag of two with two pieces in it.
    server.Arrange([](server::Player me) {
      // The old pieces go first. From the second round on the capacity is already 2, and new
      // swords given to a full bag would not be kept.
      me.Rows<item_info>().RemoveIf([](const item_info& item) { return item.bag == 1 && item.part == 0; });
      me.Give(kSword, 2);
      me.One<character_statistic_info>().bagslot_num = 2;
    });
    // Read after the bag has been prepared, so that the difference is the grant's gold alone.
    const int gold = Me().gold;
    grant.send();
    ASSERT_EQ(AwaitReplies(), 0) << grant.name;
    EXPECT_EQ(UnwornPieces(), 2) << grant.name << ": the bag shows every piece it holds";
    if (grant.pieces > 0) {
      EXPECT_EQ(Me().gold, gold + grant.pieces * price) << grant.name;
    } else {
      EXPECT_GT(Me().gold, gold) << grant.name;
    }
    const RecordList<temp_bag_info>& shown = DataStorage::Instance().my_temp_bag_info_arr;
    // A piece sold at once must not be shown as received.
    EXPECT_FALSE(shown.Find(&temp_bag_info::item_id, kSword)) << grant.name;
    if (grant.pieces > 0) {
      // Under the full bag's own source, which is what tells the player why gold came instead.
      const Ref<temp_bag_info> sold = shown.Find(&temp_bag_info::item_id, ENUM_CONDITION_GOLD);
      ASSERT_TRUE(sold) << grant.name << ": the gold is shown";
      EXPECT_EQ(sold->source, kSoldForTheFullBag) << grant.name;
      EXPECT_EQ(sold->amount, grant.pieces * price) << grant.name;
    }
  }

  // With room again, a grant gives pieces up to the bag's capacity and sells the rest.
  server.Arrange([](server::Player me) { me.One<character_statistic_info>().bagslot_num = 3; });
  const int gold = Me().gold;
  // Two pieces in a bag of three: one of the three swords is kept, two are sold.
  Protocol_gm::GMAddItem(kSword, 3);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(UnwornPieces(), 3);
  EXPECT_EQ(Me().gold, gold + 2 * price);

  // A piece paid for is refused rather than sold, with nothing taken.
  server.Arrange([](server::Player me) { me.SetLevel(5); });  // where the smelter's shop opens
  Protocol_character::RefreshMeltingShop(0);
  ASSERT_EQ(AwaitReplies(), 0);
  // The first offer of the fresh shop; its price is then given to the player, so money can't be
  // the reason for the refusal.
  const Ref<meltingshop_info> offer = DataStorage::Instance().my_meltingshop_info_arr[0];
  server.Arrange([price = offer->price](server::Player me) { me.Give(ENUM_CONDITION_MELTING_MONEY, price); });
  const int melting = Me().melting_money;
  Protocol_character::BuyMeltingShop(offer->id);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed));
  EXPECT_EQ(Me().melting_money, melting);
  EXPECT_EQ(UnwornPieces(), 3);
  // The offer is still among the six, so a refused purchase doesn't use it up.
  EXPECT_EQ(DataStorage::Instance().my_meltingshop_info_arr.Count(), 6);
}

TEST(BagServer, StartingEquipmentThatFindsNoRoomIsSoldAndNothingElseIsPutOn) {
  server::ServerOptions options;
  // An initial size of 0 gives a new character a bag with no room from the start.
  options.tables.emplace("package_setting", R"json({"initial_size": 0, "expand_size": 10, "expand_cost1": 100,
    "expand_cost2": 200, "expand_cost3": 300, "expand_cost4": 500, "expand_cost5": 800})json");
  LiveServer server(options);
  server.EnterNewCharacter();
  const DataStorage& store = DataStorage::Instance();
  // All seven slots exist but stay empty, and no item row counts as worn: a piece that was sold
  // must not be left behind in a slot.
  ASSERT_EQ(store.my_equipslot_info_arr.Count(), 7);
  for (const Ref<equipslot_info>& slot : store.my_equipslot_info_arr) EXPECT_EQ(slot->item_id, 0) << slot->equip_type;
  for (const Ref<item_info>& row : store.my_item_info_arr) EXPECT_EQ(row->part, 0) << row->item_id;
  EXPECT_EQ(UnwornPieces(), 0);
}

TEST(BagServer, EveryShopRefusesEquipmentThatTheBagHasNoRoomForAndTakesNothing) {
  constexpr int kSword = 111101, kGood = 1;
  // Each shop sells the same sword as good 1 for 10 of its own currency, so one set of steps fits
  // them all.
  server::ServerOptions options;
  options.tables.emplace("shop_config", R"json([{"id": 1, "type": 1, "item": "(111101,1)", "cost": "(2,10)",
    "discount": 1, "daily_limit": 0, "condition": ""}])json");
  options.tables.emplace("ladder_shop_config", R"json([{"id": 1, "career": 1, "item_id": 111101, "price": 10}])json");
  options.tables.emplace("maze_shop_config", R"json([{"id": 1, "type": 1, "slot": 1, "condition": "",
    "cost": "(2,10)", "award": "(111101,1)", "batch": 1}])json");
  options.tables.emplace("guild_shop_config", R"json([{"id": 1, "item_id": 111101, "item_num": 1, "guild_level": 1,
    "condition": "", "cost": "10", "batch": 3}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(20);
    me.Give(ENUM_CONDITION_DIAMOND, 3000);
    me.Give(ENUM_CONDITION_GOLD, 100000);
    me.Give(ENUM_CONDITION_ARENA_MONEY, 100);
  });
  Protocol_guild::GuildCreate("Lamplighters", "");
  // The prayer earns the contribution that the guild shop takes as money; the check below makes
  // sure that it covers the price of 10.
  Protocol_guild::GuildPray(3);
  ASSERT_EQ(AwaitReplies(), 0);
  // Looks up the player's own row among the guild's members by character id, so it needs a guild
  // to have been joined.
  const auto contribution = [] {
    const DataStorage& store = DataStorage::Instance();
    return store.my_guild_member_info_arr.Find(&guild_member_info::character_id, Me().id)->contribution_money;
  };
  ASSERT_GE(contribution(), 10);

  struct Shop {
    const char* name;
    std::function<void(int num)> buy;
    // Whether the shop heeds the number asked for. Where it doesn't, asking for two says nothing
    // about the room left and is skipped.
    bool by_the_count;
  };
  const Shop shops[] = {
      {"the shop", [](int num) { Protocol_character::ShopBuy(kGood, num); }, true},
      // Which sells a rune one at a time.
      {"the arena shop", [](int num) { Protocol_utility::ArenaBuyRuneReel(kGood, num); }, false},
      {"the maze shop", [](int num) { Protocol_character::MazeShopBuy(kGood, num); }, true},
      {"the guild shop", [](int num) { Protocol_guild::GuildShopBuy(kGood, num); }, true},
  };
  for (const Shop& shop : shops) {
    // A bag of two with two pieces in it, then with room for one.
    server.Arrange([](server::Player me) {
      me.Rows<item_info>().RemoveIf([](const item_info& item) { return item.bag == 1 && item.part == 0; });
      me.Give(kSword, 2);
      me.One<character_statistic_info>().bagslot_num = 2;
    });
    // The three currencies are all read for every shop, so a charge to the wrong one would be
    // noticed too.
    const int diamonds = Me().diamond, arena = Me().arena_money, given = contribution();
    shop.buy(1);
    EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << shop.name;
    // The code NotAllowed has many causes; the text shows that it was the bag.
    EXPECT_EQ(DataManager::getLastError()->desc, "Your equipment bag is full.") << shop.name;
    server.Arrange([](server::Player me) { me.One<character_statistic_info>().bagslot_num = 3; });
    if (shop.by_the_count) {
      // Two pieces with room for one are refused as a whole: not one is delivered.
      shop.buy(2);
      EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << shop.name;
      EXPECT_EQ(DataManager::getLastError()->desc, "Your equipment bag has room for 1 more.") << shop.name;
    }
    EXPECT_EQ(UnwornPieces(), 2) << shop.name;
    EXPECT_EQ(Me().diamond, diamonds) << shop.name;
    EXPECT_EQ(Me().arena_money, arena) << shop.name;
    EXPECT_EQ(contribution(), given) << shop.name;
    // With room, the piece is bought.
    shop.buy(1);
    ASSERT_EQ(AwaitReplies(), 0) << shop.name;
    EXPECT_EQ(UnwornPieces(), 3) << shop.name;
  }
}

}  // namespace
}  // namespace tavu
