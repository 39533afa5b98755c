#include "data/data_storage.h"
#include "data/records/records.h"
#include "protocol/requests.h"
#include "server/core/refusal.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

constexpr int kShieldCharge = 1001;
constexpr int kWhirlwind = 1002;
constexpr int kFrostLance = 2001;

ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }

int LevelOf(int skill) {
  const Ref<skill_info> row = DataStorage::Instance().my_skill_info_arr.Find(&skill_info::skill_id, skill);
  return row ? row->skill_level : 0;
}

int Gold() { return DataStorage::Instance().my_character_info->gold; }

TEST(SkillLearning, TakesTheNextLevelOnceForItsGoldAndRefusesWhatTheCharacterCantHave) {
  LiveServer server;
  server.EnterNewCharacter();
  ASSERT_EQ(LevelOf(kShieldCharge), 1);
  // Level 2 asks for character level 3.
  Protocol_character::LearnSkill(kShieldCharge, 2);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  server.Arrange([](server::Player me) { me.SetLevel(3); });
  Protocol_character::LearnSkill(kShieldCharge, 2);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  EXPECT_EQ(LevelOf(kShieldCharge), 1);

  server.Arrange([](server::Player me) { me.Give("(1,200)"); });
  Protocol_character::LearnSkill(kShieldCharge, 2);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(LevelOf(kShieldCharge), 2);
  EXPECT_EQ(Gold(), 20);
  for (const auto& [skill, level] : {std::pair{kShieldCharge, 2}, {kShieldCharge, 4}, {kFrostLance, 1}}) {
    Protocol_character::LearnSkill(skill, level);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << skill << " " << level;
  }
  EXPECT_EQ(LevelOf(kShieldCharge), 2);
  EXPECT_EQ(Gold(), 20);
}

TEST(SkillLearning, ASkillsFirstLevelComesWithTheCharactersLevel) {
  LiveServer server;
  server.EnterNewCharacter();
  EXPECT_EQ(LevelOf(kWhirlwind), 0);
  Protocol_gm::GMSetLevel(3);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(LevelOf(kWhirlwind), 1);
  EXPECT_EQ(LevelOf(kFrostLance), 0);
}

int SlotOf(int skill) {
  const Ref<skill_info> row = DataStorage::Instance().my_skill_info_arr.Find(&skill_info::skill_id, skill);
  return row ? row->slot_id : -1;
}

TEST(SkillSlots, ASlotTakesASkillOnlyFromTheLevelThatOpensIt) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.SetLevel(3); });
  ASSERT_EQ(LevelOf(kWhirlwind), 1);
  // The second slot opens at level 12; the refusal leaves the slots as they were.
  Protocol_character::UpdateSkillSlot(kShieldCharge, kWhirlwind, 0, 0, 0, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(std::pair(SlotOf(kShieldCharge), SlotOf(kWhirlwind)), std::pair(1, 0));
  Protocol_character::UpdateSkillSlot(kWhirlwind, 0, 0, 0, 0, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(std::pair(SlotOf(kShieldCharge), SlotOf(kWhirlwind)), std::pair(0, 1));

  server.Arrange([](server::Player me) { me.SetLevel(12); });
  Protocol_character::UpdateSkillSlot(kShieldCharge, kWhirlwind, 0, 0, 0, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(std::pair(SlotOf(kShieldCharge), SlotOf(kWhirlwind)), std::pair(1, 2));
}

TEST(TipReading, MarksEachIdOfAJoinedParameter) {
  LiveServer server;
  server.EnterNewCharacter();
  Protocol_character::TipsRead(8, "100101,100202,100101");
  ASSERT_EQ(Outcome(), ErrorCode{});
  std::vector<std::string> read;
  for (const Ref<tips_info>& tip : DataStorage::Instance().my_tips_info_arr) {
    if (tip->tips_id == 8 && tip->read == 1) read.push_back(tip->parameter);
  }
  EXPECT_THAT(read, ::testing::UnorderedElementsAre("100101", "100202"));
}

TEST(Emblem, RisesOneStepForItsPriceAndPaysItsCommissionOnceADay) {
  LiveServer server;
  server.EnterNewCharacter();
  // Emblems open at level 30, gold or no gold.
  server.Arrange([](server::Player me) { me.Give("(1,500)"); });
  Protocol_character::EmblemUp();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_character::EmblemAwardGet();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Gold(), 500);
  server.Arrange([](server::Player me) {
    me.SetLevel(30);
    me.Pay(1, 500);
  });
  Protocol_character::EmblemUp();
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  server.Arrange([](server::Player me) { me.Give("(1,500)"); });
  Protocol_character::EmblemUp();
  ASSERT_EQ(Outcome(), ErrorCode{});
  const Ref<profession_info>& mine = DataStorage::Instance().my_profession_info;
  EXPECT_EQ(std::pair(mine->emblem_grade, mine->emblem_star), std::pair(1, 1));
  EXPECT_EQ(Gold(), 100);

  Protocol_character::EmblemAwardGet();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Gold(), 400);
  Protocol_character::EmblemAwardGet();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Gold(), 400);
}

}  // namespace
}  // namespace tavu
