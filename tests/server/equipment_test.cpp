/*
 * Sends equipment requests to a live server as a client would, then checks the reply code and the
 * client's own storage, which the replies bring up to date. A test first arranges the player on
 * the server, sends one request through Protocol_character, and calls AwaitReplies before it reads
 * a slot or the bag; 0 means the request was accepted. Tests on the shared fixture start from a
 * freshly entered character, while the later groups build their own server so that they can supply
 * config tables. Refusals are checked along with what they must leave untouched, such as level,
 * star, materials or diamonds.
 */
#include <algorithm>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "protocol/requests.h"
#include "server/core/request.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

// Serves both as a slot's equip_type and as the part of an item row worn there; an item that is
// not worn has part 0.
constexpr int kWeapon = 1;
constexpr int kChisel = 310003;
// The two rubies count as jewels of one stat, attack, so one slot can't hold both; the emerald can
// sit beside either.
constexpr int kRuby = 200101, kRoughRuby = 200102, kEmerald = 200401;

DataStorage& Mine() { return DataStorage::Instance(); }
// Sums over rows, since one kind of item may lie in several, and leaves out worn pieces, whose
// part is not 0. A jewel set in a socket is no longer counted either.
int Held(int id) {
  int held = 0;
  for (const auto& row : Mine().my_item_info_arr) {
    if (row->item_id == id && row->part == 0) held += row->amount;
  }
  return held;
}
// Dereferences the lookup unchecked, so the character must already have a weapon slot. The result
// refers to the stored row and not to a snapshot: copy it to compare a state before and after a
// request.
const equipslot_info& Weapon() { return *Mine().my_equipslot_info_arr.Find(&equipslot_info::equip_type, kWeapon); }

class EquipmentOperations : public testing::Test {
 protected:
  void SetUp() override { server_.EnterNewCharacter(); }
  // Takes rewards as "(id,amount)" pairs joined by "&": "(310003,3)&(200101,2)" gives three
  // chisels and two rubies.
  void Give(std::string rewards) {
    server_.Arrange([rewards](Player me) { me.Give(rewards); });
  }
  LiveServer server_;
};

TEST_F(EquipmentOperations, SocketsOpenInOrderForTheirPriceAndHoldOneJewelOfAStat) {
  server_.Arrange([](Player me) { me.SetLevel(10); });
  Protocol_character::EquipSlotAddJewelSlot(kWeapon, 0);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough) << "no chisel";
  EXPECT_EQ(Weapon().slot_num, 0);

  // Three chisels pay for exactly two sockets, one for the first and two for the second. The
  // second ruby stays in the bag, so that a returned one can be told from one that was never
  // taken.
  Give("(310003,3)&(200101,2)&(200102,1)&(200401,1)");
  for (int socket = 1; socket <= 2; ++socket) {
    Protocol_character::EquipSlotAddJewelSlot(kWeapon, 0);
    ASSERT_EQ(AwaitReplies(), 0) << socket;
  }
  EXPECT_EQ(Weapon().slot_num, 2);
  EXPECT_EQ(Held(kChisel), 0) << "one chisel, then two";
  Protocol_character::EquipSlotAddJewelSlot(kWeapon, 0);
  EXPECT_NE(AwaitReplies(), 0) << "the third opens at level 25";

  Protocol_character::EquipSlotUseJewel(kWeapon, 1, kRuby);
  ASSERT_EQ(AwaitReplies(), 0);
  // Socket 2 is open and empty and the jewel is in the bag, so the ruby in socket 1 is what stands
  // in the way.
  Protocol_character::EquipSlotUseJewel(kWeapon, 2, kRoughRuby);
  EXPECT_NE(AwaitReplies(), 0) << "a second jewel of attack in the slot";
  Protocol_character::EquipSlotUseJewel(kWeapon, 3, kEmerald);
  EXPECT_NE(AwaitReplies(), 0) << "a socket that isn't open";
  Protocol_character::EquipSlotUseJewel(kWeapon, 2, kEmerald);
  ASSERT_EQ(AwaitReplies(), 0);
  // A ruby for a ruby: the one taken out comes back to the bag.
  Protocol_character::EquipSlotUseJewel(kWeapon, 1, kRoughRuby);
  // The swap passes the rule of one jewel per stat because the ruby leaves as the rough one
  // enters. Of two rubies one was set and is now back, making 2; the single rough ruby is in the
  // socket, leaving 0 in the bag.
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Weapon().slot1, kRoughRuby);
  EXPECT_EQ(Held(kRuby), 2);
  EXPECT_EQ(Held(kRoughRuby), 0);

  // Names the jewel by its kind and lets the server find the socket, whereas EquipSlotRemoveJewel
  // names the slot and the socket. Both must refuse once the emerald is out.
  Protocol_character::EquipSlotRemoveJewelPrototype(kEmerald);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Weapon().slot2, 0);
  EXPECT_EQ(Held(kEmerald), 1);
  Protocol_character::EquipSlotRemoveJewel(kWeapon, 2);
  EXPECT_NE(AwaitReplies(), 0) << "an empty socket";
  Protocol_character::EquipSlotRemoveJewelPrototype(kEmerald);
  EXPECT_NE(AwaitReplies(), 0) << "no socket holds one";
}

/// Only a piece of the player's own bag is put on: another player's, though its id is known, is refused and stays
/// where it is, worn by its owner; and a piece of another class is refused too.
TEST_F(EquipmentOperations, OnlyAPieceOfThePlayersOwnBagIsPutOn) {
  const int worn = Weapon().item_id;
  const int mine = Mine().my_character_info->id;
  const int other = server_.CreateCharacter("Mage", 2);
  int theirs = 0;
  server_->Edit([&](server::Request& request) {
    // A slot's item_id holds the id of the worn item's row, not its kind; the kind is the item_id
    // of that row. This is why the value is later looked up by item_info::id.
    theirs = request.Character(other).Rows<equipslot_info>().Find(&equipslot_info::equip_type, kWeapon)->item_id;
  });
  // With 0 the request would name no piece at all, and its refusal would say nothing about
  // ownership.
  ASSERT_NE(theirs, 0);
  server_.Enter(mine);
  Protocol_character::EquipSlotWear(kWeapon, theirs);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  EXPECT_EQ(Weapon().item_id, worn);
  server_->Edit([&](server::Request& request) {
    const Ref<item_info> piece = request.Character(other).Rows<item_info>().Find(&item_info::id, theirs);
    // A failed ASSERT inside a lambda leaves the lambda alone, not the test; here it keeps the
    // next line from reading through a null row.
    ASSERT_NE(piece, nullptr) << "still the owner's";
    EXPECT_EQ(piece->part, kWeapon);
    EXPECT_FALSE(request.Character(mine).Rows<item_info>().Find(&item_info::id, theirs));
  });

  // The mage's weapon, in the player's own bag, is still for another class.
  int staff = 0;
  server_->Edit([&](server::Request& request) {
    const Ref<item_info> piece = request.Character(other).Rows<item_info>().Find(&item_info::id, theirs);
    // A new row with an id of its own, which belongs to the player. Ownership is thereby
    // satisfied, and the class is left as the ground for refusal.
    item_info& copy = request.Character(mine).Add<item_info>();
    copy.item_id = piece->item_id;
    copy.bag = piece->bag;
    copy.amount = 1;
    staff = copy.id;
  });
  server_.Enter(mine);
  Protocol_character::EquipSlotWear(kWeapon, staff);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed) << "for another class";
  EXPECT_EQ(Weapon().item_id, worn);
}

TEST_F(EquipmentOperations, SectionsAndStarsAreBoughtOnlyWhenDue) {
  // Given before the first try, so that the refusal below comes from the slot's level and not from
  // an empty purse. Two stars use three of the four starstones, which leaves one for the failing
  // third try.
  Give("(1,100000)&(310002,4)");
  Protocol_character::EquipSlotUpgrade(kWeapon);
  EXPECT_NE(AwaitReplies(), 0) << "below the section's limit";
  // Writes the level straight into the row, which brings the slot to its first limit without
  // spending anything on levels.
  server_.Arrange([](Player me) {
    me.SetLevel(25);  // where slot stars open
    me.Rows<equipslot_info>().Find(&equipslot_info::equip_type, kWeapon)->level = 10;
  });
  Protocol_character::EquipSlotUpgrade(kWeapon);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Weapon().grade, 1);
  Protocol_character::EquipSlotUpgrade(kWeapon);
  EXPECT_NE(AwaitReplies(), 0) << "the next section's limit is 20";

  for (int star = 1; star <= 2; ++star) {
    Protocol_character::EquipSlotStarUp(kWeapon, 0);
    ASSERT_EQ(AwaitReplies(), 0) << star;
  }
  EXPECT_EQ(Weapon().star, 2);
  Protocol_character::EquipSlotStarUp(kWeapon, 0);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough) << "one starstone left, two needed";
  EXPECT_EQ(Weapon().star, 2);
}

// Checks the two ways of levelling against the same limit: a request for a given level beyond it
// is refused whole, while raising all slots goes as far as it can. From level 8, asking for 12
// leaves 8, and raising all gives 10.
TEST_F(EquipmentOperations, LevelsStopAtTheSectionsLimitTillItIsPassed) {
  Give("(1,1000000)&(310001,500)");
  server_.Arrange([](Player me) {
    me.SetLevel(20);
    me.Rows<equipslot_info>().Find(&equipslot_info::equip_type, kWeapon)->level = 8;
  });
  Protocol_character::EquipSlotLevelup(kWeapon, 12, 0);
  EXPECT_NE(AwaitReplies(), 0) << "the first section ends at 10";
  EXPECT_EQ(Weapon().level, 8);
  // Slot 0 stands for all slots, and the target level is then left at 0.
  Protocol_character::EquipSlotLevelup(0, 0, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Weapon().level, 10) << "raising every slot stops at the section's limit too";
  Protocol_character::EquipSlotUpgrade(kWeapon);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::EquipSlotLevelup(kWeapon, 12, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Weapon().level, 12);
}

TEST_F(EquipmentOperations, ASlotWithNothingWornIsNotLevelled) {
  Give("(1,1000000)&(310001,500)");
  server_.Arrange([](Player me) {
    me.SetLevel(20);
    // Taking a piece off has two sides, the item's part and the slot's item_id. Both are cleared,
    // or the rows would contradict each other about whether it is worn.
    equipslot_info& slot = *me.Rows<equipslot_info>().Find(&equipslot_info::equip_type, kWeapon);
    me.Rows<item_info>().Find(&item_info::id, slot.item_id)->part = 0;
    slot.item_id = 0;
  });
  const int before = Weapon().level;
  const int material = Held(310001);
  Protocol_character::EquipSlotLevelup(kWeapon, before + 1, 0);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  // NotAllowed covers many refusals, so the text is compared as well to show that the empty slot
  // was the reason.
  EXPECT_EQ(DataManager::getLastError()->desc, "Nothing is worn there.");
  EXPECT_EQ(Weapon().level, before);
  EXPECT_EQ(Held(310001), material);
  // The empty slot must not make the whole request fail. The fall in material shows that other
  // slots were raised, so the unchanged weapon was skipped and the request did do something.
  Protocol_character::EquipSlotLevelup(0, 0, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Weapon().level, before) << "raising every slot passes over it";
  EXPECT_LT(Held(310001), material) << "and raises the worn ones";
}

TEST_F(EquipmentOperations, FormationsFollowTheTowerAndTheOrderOfTheirSteps) {
  Protocol_character::FormationUnlock(101);
  EXPECT_NE(AwaitReplies(), 0) << "the tower hasn't opened it";
  server_.Arrange([](Player me) {
    me.One<character_statistic_info>().skytower_progress_1 = 3;
    // Level 8 throughout is enough for the first two steps but not for the third, which wants five
    // slots at 12. The tower's progress is set in the same edit, so neither condition hides the
    // other.
    for (const auto& slot : me.Rows<equipslot_info>()) slot->level = 8;
  });
  // Sent before 101 on purpose: the same request succeeds once 101 is done, which shows that the
  // order alone was at fault.
  Protocol_character::FormationUnlock(102);
  EXPECT_NE(AwaitReplies(), 0) << "not the next step";
  Protocol_character::FormationUnlock(101);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::FormationUnlock(102);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::FormationUnlock(103);
  EXPECT_NE(AwaitReplies(), 0) << "five slots at level 12";
  Protocol_character::FormationDouble(1);
  EXPECT_NE(AwaitReplies(), 0) << "three floors are too few";
  EXPECT_EQ(Mine().my_formation_info_arr.Find(&formation_info::formation_id, 1)->unlock_progress, 2);

  // Raised from 3 floors to 5 before trying formation 99, so the tower no longer explains that
  // refusal.
  server_.Arrange([](Player me) { me.One<character_statistic_info>().skytower_progress_1 = 5; });
  Protocol_character::FormationDouble(99);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed) << "no such formation";
  Protocol_character::FormationDouble(1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_formation_info_arr.Find(&formation_info::formation_id, 1)->is_double, 1);
  Protocol_character::FormationDouble(1);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed) << "doubled once";
}

TEST(EquipmentRows, APieceWithoutItsItemRowIsRefusedNotWorn) {
  server::ServerOptions options;
  options.tables.emplace("equip_config", R"json([{"id": 190001, "part": 1, "career": 0}])json");
  // Without these handlers a new character isn't given its starting rows, so the test adds the
  // slot and the piece itself.
  options.extend = [](server::Features& features) { features.on_new_character.clear(); };
  LiveServer server(options);
  server.EnterNewCharacter();
  int piece = 0;
  server.Arrange([&](Player me) {
    // The slot must exist and be empty: Weapon() reads it after the refusal, and 0 there shows
    // that nothing was put on.
    me.FindOrAdd(&equipslot_info::equip_type, kWeapon).item_id = 0;
    item_info& item = me.Add<item_info>();
    item.item_id = 190001;
    item.bag = 1;
    item.amount = 1;
    // The row's id is known only once it has been added, and the wear request names the piece by
    // that id, not by 190001.
    piece = item.id;
  });
  Protocol_character::EquipSlotWear(kWeapon, piece);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  EXPECT_EQ(Weapon().item_id, 0);
}

// Walks the bag from no room to room for one. A purchase that doesn't fit is refused whole, so
// asking for two with one place left delivers none and takes no diamonds.
TEST(EquipmentRows, ALevelMatchedPieceBoughtNeedsRoomInTheBag) {
  constexpr int kGood = 1;
  // A blue weapon of the buyer's level.
  server::ServerOptions options;
  options.tables.emplace("shop_config", R"json([{"id": 1, "type": 1, "item": "(3031,1)", "cost": "(2,10)",
    "discount": 1, "daily_limit": 0, "condition": ""}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  // Takes any kind of row so that it can count both the server's rows, to size the bag, and the
  // client's, to check the result. Worn pieces take no room.
  const auto unworn = [](const auto& row) { return row->bag == 1 && row->part == 0; };
  const auto pieces = [&] { return std::ranges::count_if(Mine().my_item_info_arr, unworn); };
  server.Arrange([&](Player me) {
    me.SetLevel(20);
    me.Give(ENUM_CONDITION_DIAMOND, 100);
    // Makes the bag exactly as large as what it already holds: with 4 unworn pieces the size
    // becomes 4, and there is no room for a fifth.
    me.One<character_statistic_info>().bagslot_num =
        static_cast<int>(std::ranges::count_if(me.Rows<item_info>(), unworn));
  });
  const int diamonds = Mine().my_character_info->diamond;
  const auto held = pieces();
  Protocol_character::ShopBuy(kGood, 1);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  EXPECT_EQ(DataManager::getLastError()->desc, "Your equipment bag is full.");

  server.Arrange([](Player me) { ++me.One<character_statistic_info>().bagslot_num; });
  Protocol_character::ShopBuy(kGood, 2);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  EXPECT_EQ(DataManager::getLastError()->desc, "Your equipment bag has room for 1 more.");
  // Read after both refusals, so it covers the two together.
  EXPECT_EQ(Mine().my_character_info->diamond, diamonds);
  EXPECT_EQ(pieces(), held);

  Protocol_character::ShopBuy(kGood, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->diamond, diamonds - 10);
  EXPECT_EQ(pieces(), held + 1);
}

// The levelling guide's step 1435 and the star-up guide's first run send their action free of a cost check, after the
// guide moves on: whether that report has come depends on whether the step reports itself. The socket's confirmation
// sends its unlock before it moves the guide on.
TEST(EquipmentGuides, TheGuidedLevelUpStarUpAndSocketAreFreeOnceWhileTheirGuideIsAtThem) {
  enum Action { kLevelUp, kStarUp, kSocket };
  // Once 1455 is reported the guide stands at 1456, the step with the confirm button, and the
  // unlock is free. Reporting 1456 itself moves the guide past it.
  constexpr const char* kSocketGuide = R"json([{"id": 1455, "group": 45, "index": 1},
      {"id": 1456, "group": 45, "index": 2, "panel_type": "CheckCostDialog", "panel_button": "Btn_Confirm"}])json";
  // Each case gives a guide table, the steps reported beforehand, the action, and whether its
  // first send is free. A step with "complete" 0 is silent, and one without the field behaves as a
  // reporting step. For level-up, a reporting 1435 must already be in, while a silent 1435 is
  // judged by its neighbours: free after 1434, no longer after 1436.
  const struct {
    const char* name;
    const char* guide;
    std::vector<int> reported;
    Action action;
    bool free;
  } cases[] = {
      {"level-up, its step reported",
       R"json([{"id": 1435, "group": 43, "index": 1, "complete": 1}])json",
       {1435},
       kLevelUp,
       true},
      {"level-up, its reporting step not yet reported",
       R"json([{"id": 1435, "group": 43, "index": 1}])json",
       {},
       kLevelUp,
       false},
      {"level-up, a silent step",
       R"json([{"id": 1434, "group": 43, "index": 1},
          {"id": 1435, "group": 43, "index": 2, "complete": 0}, {"id": 1436, "group": 43, "index": 3}])json",
       {1434},
       kLevelUp,
       true},
      {"level-up, a silent step passed",
       R"json([{"id": 1435, "group": 43, "index": 1, "complete": 0},
          {"id": 1436, "group": 43, "index": 2}])json",
       {1436},
       kLevelUp,
       false},
      {"star-up, nothing reported", R"json([{"id": 5801, "group": 58, "index": 1}])json", {}, kStarUp, true},
      {"star-up, the group recorded by its own step",
       R"json([{"id": 5801, "group": 58, "index": 1, "complete": 0},
          {"id": 5802, "group": 58, "index": 2}])json",
       {5802},
       kStarUp,
       true},
      {"star-up, the group recorded earlier",
       R"json([{"id": 5801, "group": 58, "index": 1},
          {"id": 5802, "group": 58, "index": 2}])json",
       {5801, 5802},
       kStarUp,
       false},
      {"socket, its confirmation's step", kSocketGuide, {1455}, kSocket, true},
      {"socket, the guide past it", kSocketGuide, {1456}, kSocket, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // A new server for each case keeps the steps and free uses of one from carrying over to the
    // next.
    server::ServerOptions options;
    options.tables.emplace("guide_config", each.guide);
    LiveServer server(options);
    server.EnterNewCharacter();
    server.Arrange([](Player me) {
      me.SetLevel(25);
      // With no gold an ordinary purchase ends in NotEnough, so success can only mean that the
      // cost was waived.
      me.Info().gold = 0;
    });
    for (const int step : each.reported) {
      Protocol_character::GuideComplete(step);
      ASSERT_EQ(AwaitReplies(), 0);
    }
    // A copy, since Weapon() refers to the live row, which the request changes.
    const equipslot_info before = Weapon();
    // The last argument, 1 here and 0 in the other tests, marks the action as the guide's. The
    // target level is worked out at each send: from level n the first asks for n + 2 and the
    // second for n + 4, so the repeat is a real further purchase.
    const auto send = [&] {
      if (each.action == kStarUp) return Protocol_character::EquipSlotStarUp(kWeapon, 1);
      if (each.action == kSocket) return Protocol_character::EquipSlotAddJewelSlot(kWeapon, 1);
      Protocol_character::EquipSlotLevelup(kWeapon, Weapon().level + 2, 1);
    };
    send();
    if (!each.free) {
      EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);
      continue;
    }
    ASSERT_EQ(AwaitReplies(), 0);
    // All three values are checked in each free case, so an action that also changed one of the
    // others would be caught.
    EXPECT_EQ(Weapon().level, before.level + (each.action == kLevelUp ? 2 : 0));
    EXPECT_EQ(Weapon().star, before.star + (each.action == kStarUp ? 1 : 0));
    EXPECT_EQ(Weapon().slot_num, before.slot_num + (each.action == kSocket ? 1 : 0));
    EXPECT_EQ(Mine().my_character_info->gold, 0);
    send();
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough) << "once";
  }
}

TEST_F(EquipmentOperations, ASectionIsBoughtForItsWholePriceAndNotForLess) {
  // Level 10 is the first section's limit, so the price is the one thing left to decide the
  // outcome.
  server_.Arrange([](Player me) {
    me.SetLevel(25);
    me.Rows<equipslot_info>().Find(&equipslot_info::equip_type, kWeapon)->level = 10;
  });
  constexpr int kShort = static_cast<int>(ErrorCode::NotEnough);
  struct Case {
    int gold, code, grade, left;
  };
  // The first section costs 1000 gold.
  for (const auto& [gold, code, grade, left] : {Case{999, kShort, 0, 999}, Case{1000, 0, 1, 0}}) {
    // Sets the gold outright instead of adding to it. The failing case must come first: it leaves
    // the grade at 0, so 1000 gold then buys that same first section and ends at 0 gold, while 999
    // stays 999.
    server_.Arrange([gold](Player me) { me.Info().gold = gold; });
    Protocol_character::EquipSlotUpgrade(kWeapon);
    EXPECT_EQ(AwaitReplies(), code) << gold;
    EXPECT_EQ(Weapon().grade, grade) << gold;
    EXPECT_EQ(Mine().my_character_info->gold, left) << gold;
  }
}

}  // namespace
}  // namespace tavu
