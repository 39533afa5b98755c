#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::Player;

TEST(Science, UnlocksAndRaisesATechForItsPriceOnceScienceIsOpen) {
  LiveServer server;
  server.EnterNewCharacter();
  // The sample's first tech: 2000, 6000 and 15000 gold, its third level from character level 20, below which science is
  // closed.
  constexpr int kTech = 2;
  const auto level = [] {
    const Ref<tech_info> tech = DataStorage::Instance().my_tech_info_arr.Find(&tech_info::tech_id, kTech);
    return tech ? tech->level : 0;
  };
  server.Arrange([](Player me) { me.Give(ENUM_CONDITION_GOLD, 100000); });
  Protocol_character::TechLevelUp(kTech);  // Science opens at level 25.
  EXPECT_NE(AwaitReplies(), 0);
  server.Arrange([](Player me) { me.SetLevel(25); });
  const int gold = DataStorage::Instance().my_character_info->gold;
  for (const int expected : {1, 2}) {
    Protocol_character::TechLevelUp(kTech);
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(level(), expected);
  }
  EXPECT_EQ(DataStorage::Instance().my_character_info->gold, gold - 8000);
  Protocol_character::TechLevelUp(kTech);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(level(), 3);
  Protocol_character::TechLevelUp(kTech);  // At its top.
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_character::TechLevelUp(99);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_character_info->gold, gold - 23000);
}

/// A tech is raised for its price to the last gold; a gold short learns nothing and takes nothing.
TEST(Science, ATechIsRaisedForItsWholePriceAndNotForLess) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](Player me) { me.SetLevel(25); });
  constexpr int kShort = static_cast<int>(server::ErrorCode::NotEnough);
  struct Case {
    int gold, code, level, left;
  };
  for (const auto& [gold, code, level, left] : {Case{1999, kShort, 0, 1999}, Case{2000, 0, 1, 0}}) {
    server.Arrange([gold](Player me) { me.Info().gold = gold; });
    Protocol_character::TechLevelUp(2);
    EXPECT_EQ(AwaitReplies(), code) << gold;
    const Ref<tech_info> tech = DataStorage::Instance().my_tech_info_arr.Find(&tech_info::tech_id, 2);
    EXPECT_EQ(tech ? tech->level : 0, level) << gold;
    EXPECT_EQ(DataStorage::Instance().my_character_info->gold, left) << gold;
  }
}

}  // namespace
}  // namespace tavu
