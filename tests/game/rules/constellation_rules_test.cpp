/*
 * Checks which stars a constellation lists, which bonus each gives and whether it is lit. Two
 * small tables provide the constellations and their stars. Each case then binds a career and a
 * progress record, and compares the results star by star.
 */
#include <gtest/gtest.h>

#include "data/prototype_storage.h"
#include "game/rules/bag/constellations.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

namespace Stars = UIFeatureConstellation;

// Constellation 7 counts five stars but has rows for 1, 2 and 4 only, star 4 twice; 8 has more rows than stars.
constexpr const char* kConstellations = R"json([
  {"id": 7, "name": "Gappy", "total_star": 5},
  {"id": 8, "name": "Crowded", "total_star": 1}
])json";
// The career picks the column: 1 reads attrib_zs and 2 reads attrib_fs. Of several pairs the first
// is used, so row 704 gives (9,6). Row 705 repeats star 4 and is passed over.
constexpr const char* kStars = R"json([
  {"id": 701, "constellation_id": 7, "star_id": 1, "attrib_zs": "(1,60)", "attrib_fs": "(8,9)"},
  {"id": 702, "constellation_id": 7, "star_id": 2, "attrib_zs": ""},
  {"id": 704, "constellation_id": 7, "star_id": 4, "attrib_zs": "(9,6)&(10,6)"},
  {"id": 705, "constellation_id": 7, "star_id": 4, "attrib_zs": "(9,99)"},
  {"id": 801, "constellation_id": 8, "star_id": 1},
  {"id": 802, "constellation_id": 8, "star_id": 2}
])json";

// The three vectors run in parallel, with one entry for each of stars 1, 2 and 4.
struct Case {
  const char* progress;
  int career;
  std::vector<int> ids, values;
  std::vector<bool> lit;
};

TEST(ConstellationRules, StarBonusesFollowTheCareerAndTheProgressAndSkipMissingStars) {
  AddTableRows("constellation_config", kConstellations);
  AddTableRows("constellation_star_config", kStars);
  EXPECT_EQ(Stars::GetConstellationStarConfigByConstellationId(8).size(), 1u) << "no more than its star total";
  EXPECT_TRUE(Stars::GetConstellationStarConfigByConstellationId(9).empty());
  EXPECT_EQ(Stars::MaxViewable(Stars::GetProgress()), 2) << "no record";

  // Progress names the last finished constellation and the stars reached in the one after it. Thus
  // 6 with 2 stars lights stars 1 and 2 of constellation 7, 7 with 0 lights all three, and 5 with
  // 4 lights none. A missing bonus, or career 4, which has no column here, reads as 0.
  const Case cases[] = {
      {R"({"current_constellation": 6, "current_star": 2})", 1, {1, 0, 9}, {60, 0, 6}, {true, true, false}},
      {R"({"current_constellation": 7, "current_star": 0})", 2, {8, 0, 0}, {9, 0, 0}, {true, true, true}},
      {R"({"current_constellation": 5, "current_star": 4})", 4, {0, 0, 0}, {0, 0, 0}, {false, false, false}},
  };
  for (const Case& c : cases) {
    BindReply({{"character_info", R"({"id": 1, "career": )" + std::to_string(c.career) + "}"},
               {"constellation_info", c.progress}});
    const auto results =
        Stars::GetConstellationAttrResultByConstellationConfig(*Stars::GetConstellationConfigByConstellationId(7));
    ASSERT_EQ(results.size(), 3u) << c.progress << ": stars 1, 2 and 4";
    for (std::size_t i = 0; i < results.size(); ++i) {
      EXPECT_EQ(results[i].attrid, c.ids[i]) << c.progress << " star " << i;
      EXPECT_EQ(results[i].attrvalue, c.values[i]) << c.progress << " star " << i;
      EXPECT_EQ(results[i].get, c.lit[i]) << c.progress << " star " << i;
    }
  }
  // The last case left constellation 5 current, and two more can be viewed: 5 + 2 = 7. Without a
  // record the same sum starts from 0.
  EXPECT_EQ(Stars::MaxViewable(Stars::GetProgress()), 7);
  EXPECT_TRUE(Stars::GetConstellationAward("", false).empty());
}

}  // namespace
}  // namespace tavu
