#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/player/player_manager.h"
#include "protocol/requests.h"
#include "server/core/player.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

/// Wears the Mythic piece of the tier for each of the career's seven parts.
void WearTheMythicSet(EnteredPlayer& game, int career, int tier) {
  constexpr int kParts = 7, kMythic = 6;
  for (int part = 1; part <= kParts; ++part) {
    const int id = 100000 + 10000 * career + 1000 * part + 100 * tier + kMythic;
    game.Arrange([&](server::Player me) { me.Give(id, 1); });
    const Ref<item_info> piece = DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, id);
    ASSERT_TRUE(piece) << id;
    Protocol_character::EquipSlotWear(part, piece->id);
    ASSERT_EQ(AwaitReplies(), 0) << id;
  }
}

/// The largest value of a table's column.
template <class Table, class Row>
int Most(const Table& rows, int Row::* field) {
  int most = 0;
  for (const Ref<Row>& row : rows) most = std::max(most, (*row).*field);
  return most;
}

// The server keeps a reported power only up to what the saved level allows: a warrior in the strongest pieces it may
// wear, the Mythic of its level's tier, or of any tier once reborn, keeps the whole power that the client reckons.
TEST(PowerSync, ACharacterInTheBestGearItMayWearKeepsItsWholePowerOnTheServer) {
  struct Case {
    int reborn, level, tier;
  };
  for (const Case test : {Case{0, 1, 1}, Case{0, 10, 2}, Case{0, 50, 5}, Case{0, 80, 6}, Case{1, 1, 6}}) {
    SCOPED_TRACE(testing::Message() << "reborn " << test.reborn << ", level " << test.level);
    EnteredPlayer game(1);
    game.Arrange([&](server::Player me) {
      me.Info().reborn = test.reborn;
      me.SetLevel(test.level);
    });
    const int plain = game.Me()->Power();
    ASSERT_NO_FATAL_FAILURE(WearTheMythicSet(game, 1, test.tier));
    AwaitReplies();
    EXPECT_GT(game.Me()->Power(), plain * 3 / 2);
    EXPECT_EQ(DataStorage::Instance().my_character_info->battle_power, game.Me()->Power());
  }
}

// Reborn at level 1 a character keeps everything it won before: its slots raised to the old cap with a perfect jewel of
// each line in each socket and every star and grade, a full suit at its top level, every constellation, array, emblem
// step and stamp, six pets at their most, the best elf, each skill's rune at its top level and every lasting potion
// drunk to its limit. That is the most power a character can have for its level, and each career keeps all of it on
// the server.
TEST(PowerSync, ARebornCharacterWithEverythingAtItsMostKeepsItsWholePowerOnTheServer) {
  constexpr int kTopTier = 6, kOldCap = 80, kStampParts = 6, kPetSlots = 6, kElfSlot = 8;
  constexpr const char* kEveryPotion = "(3,380),(1,2700),(6,100),(4,100),(40,0.1),(41,0.1)";
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  for (int career = 1; career <= 3; ++career) {
    SCOPED_TRACE(testing::Message() << "career " << career);
    EnteredPlayer game(career);
    game.Arrange([](server::Player me) {
      me.Info().reborn = 1;
      me.SetLevel(1);
    });
    const int plain = game.Me()->Power();
    ASSERT_NO_FATAL_FAILURE(WearTheMythicSet(game, career, kTopTier));
    game.Arrange([&](server::Player me) {
      const int suit = Most(tables.dict_suit_config, &suit_config::suit_id);
      for (const Ref<equipslot_info>& slot : me.Rows<equipslot_info>()) {
        slot->slot_num = 4;
        std::tie(slot->slot1, slot->slot2, slot->slot3, slot->slot4) = std::tuple(200110, 200210, 200310, 200410);
        slot->level = kOldCap;
        slot->star = Most(tables.dict_equipslot_star_up_config, &equipslot_star_up_config::id);
        slot->grade = Most(tables.dict_equipslot_upgrade_config, &equipslot_upgrade_config::grade);
        slot->suit = suit;
      }
      me.FindOrAdd(&suit_info::suit_id, 0).level = Most(tables.dict_suit_config, &suit_config::level);
      me.One<constellation_info>().current_constellation =
          Most(tables.dict_constellation_config, &constellation_config::id);
      for (const Ref<formation_config>& array : tables.dict_formation_config) {
        formation_info& mine = me.FindOrAdd(&formation_info::formation_id, array->id);
        mine.unlock_progress = Most(tables.dict_formation_unlock_config, &formation_unlock_config::index);
        mine.is_double = 1;
      }
      profession_info& emblem = me.One<profession_info>();
      emblem.emblem_grade = Most(tables.dict_emblem_config, &emblem_config::grade);
      emblem.emblem_star = Most(tables.dict_emblem_config, &emblem_config::star);
      for (int part = 1; part <= kStampParts; ++part) {
        Ref<stamp_config> best;
        for (const Ref<stamp_config>& row : tables.dict_stamp_config) {
          if (row->part == part && (!best || std::tie(row->rare, row->tier) > std::tie(best->rare, best->tier)))
            best = row;
        }
        ASSERT_TRUE(best) << "a stamp for part " << part;
        stamp_info& stamp = me.Add<stamp_info>();
        std::tie(stamp.stamp_id, stamp.rare, stamp.part, stamp.slot) = std::tuple(best->id, best->rare, part, part);
        stamp.level = Most(tables.dict_stamp_level_config, &stamp_level_config::level);
        stamp.tier_level = Most(tables.dict_stamp_tier_config, &stamp_tier_config::tier_level);
      }
      int slot = 0;
      for (const Ref<pet_config>& row : tables.dict_pet_config) {
        if (++slot > kPetSlots) break;
        pet_info& pet = me.FindOrAdd(&pet_info::pet_id, row->id);
        pet.slot = slot;
        pet.rare = Most(tables.dict_pet_config, &pet_config::rare);
        pet.level = Most(tables.dict_pet_exp_config, &pet_exp_config::id);
        pet.big_star = Most(tables.dict_pet_star_upgrade_config, &pet_star_upgrade_config::big_star);
        pet.small_star = Most(tables.dict_pet_star_upgrade_config, &pet_star_upgrade_config::small_star);
        pet.awaken = Most(tables.dict_pet_awaken_upgrade_config, &pet_awaken_upgrade_config::awaken);
        pet.big_awaken = Most(tables.dict_pet_awaken_upgrade_config, &pet_awaken_upgrade_config::big_awaken);
        pet.small_awaken = Most(tables.dict_pet_awaken_upgrade_config, &pet_awaken_upgrade_config::small_awaken);
        pet.battle_special_level = Most(tables.dict_pet_special_config, &pet_special_config::skill_level);
        pet.battle_skill_1_level = Most(tables.dict_pet_battle_skill_config, &pet_battle_skill_config::skill_level);
        std::tie(pet.battle_buff_1, pet.battle_buff_2) = std::tuple(row->battle_buff_1, row->battle_buff_2);
      }
      Ref<wing_config> elf;
      for (const Ref<wing_config>& row : tables.dict_wing_config) {
        if (!elf || row->battle_power > elf->battle_power) elf = row;
      }
      wing_info& worn = me.FindOrAdd(&wing_info::slot, kElfSlot);
      std::tie(worn.wing_type, worn.inner_level, worn.level) = std::tuple(elf->type, elf->inner_level, elf->level);
      for (const Ref<skill_info>& skill : me.Rows<skill_info>()) {
        const Ref<rune_config> rune = tables.dict_rune_config.Find(&rune_config::skillid, skill->skill_id);
        if (!rune) continue;
        skill->rune_id = rune->id;
        me.FindOrAdd(&rune_info::rune_id, rune->id).level =
            Most(tables.dict_rune_levelup_config, &rune_levelup_config::id);
      }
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
