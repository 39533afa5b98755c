/*
 * Tests the text for a stamp set and the two stamp lists, one by part and one of what can be
 * traded. Each test binds a reply with the player's stamps before it asks the rules for anything.
 * The set's text also needs the tier and message tables from GiveTier. The last test rebuilds the
 * trade order with a plain pairwise pass, because the comparison behind it is not a consistent
 * ordering and its result depends on the order in which the records start.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeatureChara;

/// A tier of four levels, the first giving attack and the last nothing, and three stamp kinds in it.
void GiveTier() {
  AddTableRows("message_config", R"([{"id": 10030, "chs": "Lv."}, {"id": 9503, "chs": "%grade% at %level%"},
      {"id": 10784, "chs": "Bronze"}, {"id": 10785, "chs": "Silver"}, {"id": 10786, "chs": "Gold"},
      {"id": 10787, "chs": "Star"}, {"id": 11007, "chs": "Attack"}])");
  AddTableRows("stamp_config", R"([{"id": 1, "part": 1, "tier": 7}, {"id": 2, "part": 2, "tier": 7},
      {"id": 3, "part": 3, "tier": 7}, {"id": 4, "part": 3, "tier": 8}])");
  AddTableRows("stamp_tier_config", R"json([{"id": 1, "tier_id": 7, "tier_level": 1, "attrib": "(7,10)"},
      {"id": 2, "tier_id": 7, "tier_level": 2, "attrib": "(7,20)"}, {"id": 3, "tier_id": 7, "tier_level": 3,
      "attrib": "(7,30)"}, {"id": 4, "tier_id": 7, "tier_level": 4}, {"id": 5, "tier_id": 8, "tier_level": 1}])json");
}

// Builds the stamp section of a reply from tuples of stamp, part, slot and tier level. The rows
// belong to character 1, the player whom the tests bind.
std::string Stamps(std::initializer_list<std::tuple<int, int, int, int>> placed) {
  std::string rows = "[";
  int id = 0;
  for (const auto& [stamp, part, slot, tier] : placed) {
    // The old value is tested and then raised, so the first row gets no comma and the id 1.
    if (id++) rows += ",";
    rows += std::string(R"({"id": )") + std::to_string(id) + R"(, "character_id": 1, "stamp_id": )" +
            std::to_string(stamp) + R"(, "part": )" + std::to_string(part) + R"(, "slot": )" + std::to_string(slot) +
            R"(, "tier_level": )" + std::to_string(tier) + "}";
  }
  return rows + "]";
}

TEST(StampLists, DescribesASetFromTheLevelInForceOnceThreeArePlaced) {
  GiveTier();
  struct Case {
    std::string stamps;
    std::string text;
  };
  // With three placed, the lowest tier level is in force: levels 3, 2 and 4 give 2. The text then
  // starts at that level, coloured and without its condition, and covers three levels at most.
  // With fewer placed it starts at level 1 and nothing is coloured.
  for (const auto& [stamps, text] : {
           Case{Stamps({{1, 1, 1, 1}, {2, 2, 2, 1}}),
                "Lv.1 Attack+10 (Bronze at 1)\nLv.2 Attack+20 (Silver at 2)\nLv.3 Attack+30 (Gold at 3)"},
           Case{Stamps({{1, 1, 1, 3}, {2, 2, 2, 2}, {3, 3, 3, 4}}),
                "<color=#D35E1BFF>Lv.2 Attack+20</color>\nLv.3 Attack+30 (Gold at 3)\nLv.4 (Star at 4)"},
           Case{Stamps({{1, 1, 1, 4}, {2, 2, 2, 4}, {3, 3, 3, 4}}), "<color=#D35E1BFF>Lv.4</color>"},
           // Unplaced stamps, and one of another tier, count for nothing.
           Case{Stamps({{1, 1, 1, 4}, {2, 2, 0, 4}, {4, 3, 3, 4}}),
                "Lv.1 Attack+10 (Bronze at 1)\nLv.2 Attack+20 (Silver at 2)\nLv.3 Attack+30 (Gold at 3)"},
       }) {
    BindReply({{"character_info", R"({"id": 1})"}, {"stamp_info", stamps}});
    // Messages keep their words together.
    EXPECT_EQ(Replace(GetStampTierConfigDesByStampIdAndLevel(1, 99), "\u00A0", " "), text) << stamps;
  }
  EXPECT_EQ(GetStampTierConfigDesByStampIdAndLevel(99, 1), "");
  EXPECT_EQ(GetStampTierConfigByStampTierIdAndLevel(7, 3)->id, 3);
  EXPECT_EQ(GetStampTierConfigByStampTierIdAndLevel(7, 5), nullptr);
}

TEST(StampLists, PutThePlacedFirstAndTradeTheRestByRarityTierAndLevel) {
  BindReply({{"character_info", R"({"id": 1})"}, {"stamp_info", R"([
                 {"id": 1, "character_id": 1, "part": 3, "slot": 0, "rare": 5, "tier_level": 1, "level": 1},
                 {"id": 2, "character_id": 1, "part": 3, "slot": 0, "rare": 4, "tier_level": 2, "level": 1},
                 {"id": 3, "character_id": 1, "part": 3, "slot": 3, "rare": 1, "tier_level": 1, "level": 1},
                 {"id": 4, "character_id": 1, "part": 3, "slot": -1, "rare": 1, "tier_level": 1, "level": 1},
                 {"id": 5, "character_id": 1, "part": 2, "slot": 0, "rare": 6, "tier_level": 1, "level": 9}])"}});
  const auto ids = [](const std::vector<Ref<stamp_info>>& stamps) {
    std::vector<int> out;
    for (const Ref<stamp_info>& stamp : stamps) out.push_back(stamp->id);
    return out;
  };
  // 2 has the higher tier level, so it passes 1 though 1 is rarer.
  EXPECT_EQ(ids(GetStampInfoList(3)), (std::vector{3, 2, 1, 4}));
  // Only slot 0 is for trade: 3 is placed and 4 has slot -1, while 5 joins from another part.
  // Record by record, 2 passes 1 on tier level, 5 passes 2 on rarity, and 2 then passes 1 again.
  EXPECT_EQ(ids(GetSellStampInfoList()), (std::vector{5, 2, 1}));
  EXPECT_TRUE(GetStampInfoList(6).empty());
}

TEST(StampLists, TradeManySpareStampsIntoTheOrderOfTheRecordByRecordPass) {
  // Few values of each key, so that ties and keys that beat each other both ways are common.
  std::string rows = "[";
  unsigned seed = 7;
  // The fixed seed makes a failure repeatable, and unsigned arithmetic may wrap. The division
  // drops the low 16 bits, which have short cycles in a generator of this kind.
  const auto next = [&](unsigned below) { return (seed = seed * 1103515245u + 12345u) / 65536u % below; };
  for (int id = 1; id <= 300; ++id) {
    if (id > 1) rows += ",";
    rows += fmt::format(R"({{"id": {}, "character_id": 1, "part": 1, "slot": {}, "rare": {}, "tier_level": {},
        "level": {}}})",
                        id, next(5) == 0 ? 1 : 0, next(4), next(3), next(4));
  }
  BindReply({{"character_info", R"({"id": 1})"}, {"stamp_info", rows + "]"}});
  std::vector<Ref<stamp_info>> spare;
  // The storage order is kept, since the pass below can end differently from another start.
  for (const Ref<stamp_info>& stamp : DataStorage::Instance().my_stamp_info_arr) {
    if (stamp->slot == 0) spare.push_back(stamp);
  }
  for (std::size_t i = 0; i + 1 < spare.size(); ++i) {
    for (std::size_t j = i + 1; j < spare.size(); ++j) {
      const stamp_info& a = *spare[i];
      const stamp_info& b = *spare[j];
      // One higher key is enough to swap. Rarity 3 with tier level 0 and rarity 0 with tier level
      // 2 each beat the other, so that pair swaps whichever comes first; std::sort can't be given
      // such a comparison.
      if (a.rare < b.rare || a.tier_level < b.tier_level || a.level < b.level) std::swap(spare[i], spare[j]);
    }
  }
  EXPECT_EQ(GetSellStampInfoList(), spare);
}

}  // namespace
}  // namespace tavu
