#include <gtest/gtest.h>

#include <tuple>

#include "data/data_storage.h"
#include "game/player/player_manager.h"
#include "protocol/requests.h"
#include "server/core/player.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

// The server keeps a reported power only up to what the saved level allows: a warrior in the strongest pieces it may
// wear, the Mythic of its level's tier, or of any tier once reborn, keeps the whole power that the client reckons.
TEST(PowerSync, ACharacterInTheBestGearItMayWearKeepsItsWholePowerOnTheServer) {
  struct Case {
    int reborn, level, tier;
  };
  constexpr int kParts = 7, kMythic = 6;
  for (const Case test : {Case{0, 1, 1}, Case{0, 10, 2}, Case{0, 50, 5}, Case{0, 80, 6}, Case{1, 1, 6}}) {
    SCOPED_TRACE(testing::Message() << "reborn " << test.reborn << ", level " << test.level);
    EnteredPlayer game(1);
    game.Arrange([&](server::Player me) {
      me.Info().reborn = test.reborn;
      me.SetLevel(test.level);
    });
    const int plain = game.Me()->Power();
    for (int part = 1; part <= kParts; ++part) {
      const int id = 110000 + 1000 * part + 100 * test.tier + kMythic;
      game.Arrange([&](server::Player me) { me.Give(id, 1); });
      const Ref<item_info> piece = DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, id);
      ASSERT_TRUE(piece) << id;
      Protocol_character::EquipSlotWear(part, piece->id);
      ASSERT_EQ(AwaitReplies(), 0) << id;
    }
    AwaitReplies();
    EXPECT_GT(game.Me()->Power(), plain * 3 / 2);
    EXPECT_EQ(DataStorage::Instance().my_character_info->battle_power, game.Me()->Power());
  }
}

// The slots, the constellations and the lasting potions stay through a rebirth: reborn at level 1 in the highest
// tier, with a perfect jewel of each line in each socket, every star and grade, every constellation lit and every
// lasting potion drunk to its limit, each career keeps its whole power.
TEST(PowerSync, ARebornCharacterWithEverythingThatStaysKeepsItsWholePowerOnTheServer) {
  constexpr int kParts = 7, kTopTier = 6, kMythic = 6, kStars = 25, kGrades = 9, kConstellations = 12;
  constexpr const char* kEveryPotion = "(3,380),(1,2700),(6,100),(4,100),(40,0.1),(41,0.1)";
  for (int career = 1; career <= 3; ++career) {
    SCOPED_TRACE(testing::Message() << "career " << career);
    EnteredPlayer game(career);
    game.Arrange([](server::Player me) {
      me.Info().reborn = 1;
      me.SetLevel(1);
    });
    const int plain = game.Me()->Power();
    for (int part = 1; part <= kParts; ++part) {
      const int id = 100000 + 10000 * career + 1000 * part + 100 * kTopTier + kMythic;
      game.Arrange([&](server::Player me) { me.Give(id, 1); });
      const Ref<item_info> piece = DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, id);
      ASSERT_TRUE(piece) << id;
      Protocol_character::EquipSlotWear(part, piece->id);
      ASSERT_EQ(AwaitReplies(), 0) << id;
    }
    game.Arrange([](server::Player me) {
      for (const Ref<equipslot_info>& slot : me.Rows<equipslot_info>()) {
        slot->slot_num = 4;
        std::tie(slot->slot1, slot->slot2, slot->slot3, slot->slot4) = std::tuple(200110, 200210, 200310, 200410);
        slot->star = kStars;
        slot->grade = kGrades;
      }
      me.One<constellation_info>().current_constellation = kConstellations;
      me.Info().potion_effect = kEveryPotion;
    });
    // As a battle's start reports it.
    game.Me()->UpdatePower(true);
    game.Me()->SyncPower();
    AwaitReplies();
    EXPECT_GT(game.Me()->Power(), plain * 10);
    EXPECT_EQ(DataStorage::Instance().my_character_info->battle_power, game.Me()->Power());
  }
}

}  // namespace
}  // namespace tavu
