#include <gtest/gtest.h>

#include <set>

#include "data/prototype_storage.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

// A tech's id is the kind of its effect, and only these kinds count anywhere: the maze's steps (2, 3), the campaign
// stages (4, 5), the market (9), the pet wish and hunt (11, 12), the friends (13 to 15) and the elite stages (16,
// 17). The rest are read by neither the client nor the practice server, so a tech of theirs would sell nothing.
TEST(ScienceContent, EveryTechSoldHasAnEffectSomethingReads) {
  LoadContentTables();
  const std::set<int> read = {2, 3, 4, 5, 9, 11, 12, 13, 14, 15, 16, 17};
  ASSERT_FALSE(PrototypeStorage::Instance().dict_tech_config.empty());
  for (const Ref<tech_config>& tech : PrototypeStorage::Instance().dict_tech_config)
    EXPECT_TRUE(read.contains(tech->id)) << "tech " << tech->id << " '" << tech->name << "' counts nowhere";
  for (const Ref<tech_level_config>& level : PrototypeStorage::Instance().dict_tech_level_config)
    EXPECT_TRUE(read.contains(level->tech_id)) << "tech level " << level->id << " counts nowhere";
}

}  // namespace
}  // namespace tavu
