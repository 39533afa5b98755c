/*
 * Tests the wording of a rune, built from its config row and the player's record, and the lookup
 * of a skill's unlock row. The reply bound midway changes what the same rune calls return, so the
 * order of the assertions matters.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "game/rules/character/skill_rules.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeatureChara_Skill;

TEST(SkillRules, ARuneIsDescribedAtItsLevelOrTheNextAndAtLevelOneWithoutARecord) {
  AddTableRows("rune_config", R"([{"id": 77, "descripition": "Hits %p1% harder (%n1%).", "levelup_desc": "Then %p1%",
                                   "param_value1": 0.1, "param_value1_per_level": 0.05}])");
  EXPECT_EQ(GenerateRuneDescription(77, 0, 1), "Hits 10% harder (0.1).");
  EXPECT_EQ(GenerateRuneDescription(77, 1, 0), "Then 15%");
  // At level 3 two steps of 0.05 join the base of 0.1, giving 0.2; the next level has three steps,
  // giving 0.25.
  BindReply({{"character_info", R"({"id": 1})"}, {"rune_info", R"([{"character_id": 1, "rune_id": 77, "level": 3}])"}});
  EXPECT_EQ(GenerateRuneDescription(77, 0, 1), "Hits 20% harder (0.2).");
  EXPECT_EQ(GenerateRuneDescription(77, 1, 0), "Then 25%");
  // An offset of -1 gives the level one figure, 0.1, although the record stands at 3.
  EXPECT_EQ(GenerateRuneDescription(77, -1, 0), "Then 10%");
  EXPECT_EQ(GenerateRuneDescription(404, 0, 1), "");
}

TEST(SkillRules, AnUnlockIdIsThatOfTheLevelsFirstRow) {
  AddTableRows("skill_unlock_config", R"([{"id": 5, "skill_id": 9, "skill_level": 1},
                                          {"id": 6, "skill_id": 9, "skill_level": 2},
                                          {"id": 7, "skill_id": 9, "skill_level": 2}])");
  // Rows 6 and 7 both match and the first wins; no match gives -1.
  EXPECT_EQ(GetSkillUnLockConfigId(9, 2), 6);
  EXPECT_EQ(GetSkillUnLockConfigId(9, 3), -1);
}

}  // namespace
}  // namespace tavu
