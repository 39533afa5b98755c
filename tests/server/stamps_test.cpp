#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "protocol/requests.h"
#include "server/core/request.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::Player;

// The sample's stamps: a rare Ember one for the brow, whose grades need copies, and seal dust from sales.
constexpr int kEmberBrow = 341101;
constexpr int kSealDust = 330001;
constexpr int kStampsOpen = 40;

DataStorage& Mine() { return DataStorage::Instance(); }
int Held(int id) {
  const auto row = Mine().my_item_info_arr.Find(&item_info::item_id, id);
  return row ? row->amount : 0;
}
Ref<stamp_info> Stamp(int id) { return Mine().my_stamp_info_arr.Find(&stamp_info::id, id); }
int StampCount() { return Mine().my_stamp_info_arr.Count(); }

class Stamps : public testing::Test {
 protected:
  void SetUp() override {
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      me.SetLevel(kStampsOpen);
      me.Give(ENUM_CONDITION_GOLD, 1000000);
      me.Give(ENUM_CONDITION_DIAMOND, 5000);
    });
  }
  /// Spare stamps of one kind at level 1, by instance id.
  std::vector<int> AddStamps(int kind, int count, int tier_level = 1) {
    std::vector<int> ids;
    server_.Arrange([&](Player me) {
      for (int n = 0; n < count; ++n) {
        stamp_info& stamp = me.Add<stamp_info>();
        stamp.stamp_id = kind;
        stamp.level = 1;
        stamp.tier_level = tier_level;
        stamp.rare = 3;
        stamp.part = 1;
        ids.push_back(stamp.id);
      }
    });
    return ids;
  }
  LiveServer server_;
};

/// A stamp rises a level only the player's own, for its price, up to its top; refused, nothing is paid or raised.
TEST_F(Stamps, AStampRisesOnlyThePlayersOwnForItsPriceUpToItsTop) {
  const int mine = Mine().my_character_info->id;
  const int stamp = AddStamps(kEmberBrow, 1).front();
  int top = 0;
  for (const Ref<stamp_level_config>& row : PrototypeStorage::Instance().dict_stamp_level_config) {
    if (row->stamp_id == kEmberBrow) top = std::max(top, row->level);
  }
  ASSERT_GT(top, 1);
  const int other = server_.CreateCharacter("Other");
  int theirs = 0;
  server_->Edit([&](server::Request& request) {
    stamp_info& row = request.Character(other).Add<stamp_info>();
    row.stamp_id = kEmberBrow;
    row.level = 1;
    theirs = row.id;
  });
  server_.Enter(mine);
  const int gold = Mine().my_character_info->gold;
  Protocol_character::StampLevelUp(theirs);
  EXPECT_EQ(static_cast<server::ErrorCode>(AwaitReplies()), server::ErrorCode::NotAllowed) << "another's";
  server_->Edit([&](server::Request& request) {
    EXPECT_EQ(request.Character(other).Rows<stamp_info>().Find(&stamp_info::id, theirs)->level, 1);
  });
  server_.Enter(mine);
  EXPECT_EQ(Stamp(stamp)->level, 1);
  EXPECT_EQ(Mine().my_character_info->gold, gold);

  // Its first level costs 1200 gold and 6 seal dust: one short of either raises nothing and takes nothing; both to
  // the last raise it and leave none.
  constexpr int kShort = static_cast<int>(server::ErrorCode::NotEnough);
  struct Case {
    int gold, dust, code, level;
  };
  for (const auto& [held, dust, code, level] :
       {Case{0, 0, kShort, 1}, Case{1200, 5, kShort, 1}, Case{1199, 6, kShort, 1}, Case{1200, 6, 0, 2}}) {
    server_.Arrange([held, more = dust - Held(kSealDust)](Player me) {
      me.Info().gold = held;
      if (more > 0) me.Give(kSealDust, more);
    });
    Protocol_character::StampLevelUp(stamp);
    EXPECT_EQ(AwaitReplies(), code) << held << " gold, " << dust << " dust";
    EXPECT_EQ(Stamp(stamp)->level, level) << held << " gold, " << dust << " dust";
    const std::pair kept = code != 0 ? std::pair(held, dust) : std::pair(0, 0);
    EXPECT_EQ(std::pair(Mine().my_character_info->gold, Held(kSealDust)), kept) << held << " gold, " << dust << " dust";
  }
  server_.Arrange([&](Player me) { me.Rows<stamp_info>().Find(&stamp_info::id, stamp)->level = top; });
  const int dust = Held(kSealDust);
  const int paid = Mine().my_character_info->gold;
  Protocol_character::StampLevelUp(stamp);
  EXPECT_EQ(static_cast<server::ErrorCode>(AwaitReplies()), server::ErrorCode::NotAllowed) << "at its top";
  EXPECT_EQ(Stamp(stamp)->level, top);
  EXPECT_EQ(Held(kSealDust), dust);
  EXPECT_EQ(Mine().my_character_info->gold, paid);
}

TEST_F(Stamps, TempleDrawsArePurchasesOfTheDayAndStopAtAFullBag) {
  const int gold = Mine().my_character_info->gold;
  Protocol_character::StampTempleGet(10, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(StampCount(), 10);
  EXPECT_EQ(Mine().my_character_info->gold, gold - 10 * 2000);
  EXPECT_EQ(Mine().my_profession_info->stamp_temple_progress, 10);
  for (const Ref<stamp_info>& stamp : Mine().my_stamp_info_arr) {
    EXPECT_EQ(stamp->slot, 0);
    EXPECT_EQ(stamp->level, 1);
  }

  // Thirty diamond draws a day: the fourth ten is refused whole.
  for (int ten = 0; ten < 3; ++ten) {
    server_.Arrange([](Player me) { me.Rows<stamp_info>().RemoveIf([](const stamp_info&) { return true; }); });
    Protocol_character::StampTempleGet(10, 2);
    ASSERT_EQ(AwaitReplies(), 0) << ten;
  }
  EXPECT_EQ(Mine().my_character_daily_buy_info->daily_buy_stamp_diamond, 30);
  server_.Arrange([](Player me) { me.Rows<stamp_info>().RemoveIf([](const stamp_info&) { return true; }); });
  Protocol_character::StampTempleGet(1, 2);
  EXPECT_NE(AwaitReplies(), 0);

  // Thirty stamps fill the bag, worn ones included.
  AddStamps(kEmberBrow, 30);
  for (const auto [num, type] : {std::pair{1, 1}, {2, 1}, {1, 3}}) {
    Protocol_character::StampTempleGet(num, type);
    EXPECT_NE(AwaitReplies(), 0) << num << " " << type;
  }
  EXPECT_EQ(StampCount(), 30);

  Protocol_character::StampTempleToMax();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_profession_info->stamp_temple_pos, 5);
}

TEST_F(Stamps, AStampGivenAsAnItemBecomesSpareStampsAndNoBagRow) {
  server_.Arrange([](Player me) { me.Give(kEmberBrow, 2); });
  EXPECT_EQ(StampCount(), 2);
  EXPECT_EQ(Held(kEmberBrow), 0);
  for (const Ref<stamp_info>& stamp : Mine().my_stamp_info_arr) {
    EXPECT_EQ(std::tuple(stamp->stamp_id, stamp->level, stamp->tier_level, stamp->part, stamp->slot),
              std::tuple(kEmberBrow, 1, 1, 1, 0));
  }
}

TEST_F(Stamps, AStampIsWornLevelledAndRaisedAGradeWithItsSpareCopies) {
  const std::vector<int> ids = AddStamps(kEmberBrow, 3);
  Protocol_character::StampToSlot(ids[0]);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Stamp(ids[0])->slot, 1);
  EXPECT_EQ(Mine().my_profession_info->stamp_slot_1, ids[0]);
  Protocol_character::StampToSlot(ids[1]);  // Takes the first one's place.
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Stamp(ids[0])->slot, 0);
  EXPECT_EQ(Mine().my_profession_info->stamp_slot_1, ids[1]);

  // Grade 2 needs level 2 and one copy.
  Protocol_character::StampTierLevelUp(ids[1]);
  EXPECT_NE(AwaitReplies(), 0);
  const int gold = Mine().my_character_info->gold;
  server_.Arrange([](Player me) { me.Give(kSealDust, 100); });
  Protocol_character::StampLevelUp(ids[1]);  // Level 1 of a rarity 3 stamp: 1200 gold and 6 dust.
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Stamp(ids[1])->level, 2);
  EXPECT_EQ(Mine().my_character_info->gold, gold - 1200);
  EXPECT_EQ(Held(kSealDust), 94);
  Protocol_character::StampTierLevelUp(ids[1]);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Stamp(ids[1])->tier_level, 2);
  EXPECT_EQ(StampCount(), 2);

  EXPECT_FALSE(Stamp(ids[0]));  // The first copy in store order went.

  // A spare stamp is one of its own copies: alone at its grade it is raised and spends nothing more.
  server_.Arrange([&](Player me) { me.Rows<stamp_info>().Find(&stamp_info::id, ids[2])->level = 2; });
  Protocol_character::StampTierLevelUp(ids[2]);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Stamp(ids[2])->tier_level, 2);
  EXPECT_EQ(StampCount(), 2);
}

TEST_F(Stamps, ASpareStampCountsItselfAmongTheCopiesItsGradeTakesAndOnlyTheOthersGo) {
  // Grade 4 takes two copies at grade 3 and stamp level 5.
  const std::vector<int> ids = AddStamps(kEmberBrow, 3, 3);
  server_.Arrange([&](Player me) {
    me.Give(kSealDust, 500);
    me.Rows<stamp_info>().Find(&stamp_info::id, ids[0])->level = 5;
    me.Rows<stamp_info>().Find(&stamp_info::id, ids[1])->level = 5;
  });
  Protocol_character::StampToSlot(ids[0]);
  ASSERT_EQ(AwaitReplies(), 0);
  server_.Arrange([&](Player me) { me.Rows<stamp_info>().Find(&stamp_info::id, ids[2])->tier_level = 2; });
  // Worn, it has one copy at its grade: too few, and nothing is spent.
  const int gold = Mine().my_character_info->gold;
  Protocol_character::StampTierLevelUp(ids[0]);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(std::tuple(StampCount(), Stamp(ids[0])->tier_level, Mine().my_character_info->gold),
            std::tuple(3, 3, gold));
  // Once ids[0] is spare again, ids[1] and it make two: ids[0] goes, ids[1] is raised.
  Protocol_character::StampToSlot(ids[2]);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::StampTierLevelUp(ids[1]);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Stamp(ids[1])->tier_level, 4);
  EXPECT_FALSE(Stamp(ids[0]));
  EXPECT_EQ(StampCount(), 2);
  EXPECT_EQ(Mine().my_character_info->gold, gold - 40000);
}

TEST_F(Stamps, SellsOnlyAListOfTheRequestersSpareStampsEachOnce) {
  const std::vector<int> ids = AddStamps(kEmberBrow, 3);
  Protocol_character::StampToSlot(ids[2]);
  ASSERT_EQ(AwaitReplies(), 0);
  const std::string a = ToText(ids[0]), b = ToText(ids[1]), worn = ToText(ids[2]);
  const int others = ids[2] + 1000;
  const std::vector<std::string> refused = {
      a + "," + worn, a + "," + a, a + ",," + b, a + ", " + b, "+" + a, a + "x", "", a + "," + ToText(others), ","};
  for (const std::string& list : refused) {
    Protocol_character::StampSell(list);
    EXPECT_NE(AwaitReplies(), 0) << list;
  }
  EXPECT_EQ(StampCount(), 3);
  EXPECT_EQ(Held(kSealDust), 0);
  Protocol_character::StampSell(b + "," + a);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(StampCount(), 1);
  EXPECT_EQ(Held(kSealDust), 2 * 3 * 2);  // Rarity 3 at level 1: 6 dust each.
}

}  // namespace
}  // namespace tavu
