/*
 * Puts cooldowns on a hero, then lets game time pass or raises the battle event to check which of
 * them end, which block a cast and which survive a clear.
 */
#include "game/modes/battle_manager.h"
#include "tests/support/game/skill_fixture.h"

namespace tavu {
namespace {

using CoolDownTest = SkillTest;
using Kind = CoolDownType;

TEST_F(CoolDownTest, AddingReplacesAndOnlyACountdownEndsByItself) {
  CoolDownCollection& running = hero->CoolDowns();
  std::vector<float> removed;
  running.OnRemoveCoolDown.Add([&](const CoolDownEventArgs& args) { removed.push_back(args.SecondsRemaining); });
  const auto constant = MakeRef<CoolDown>();
  constant->PerformType = CoolDownPerformType::Constant;
  running.AddCoolDown(constant);
  running.AddCoolDown(Kind::Skill, 7, 1);
  running.AddCoolDown(Kind::Skill, 7, 5);
  // Zero seconds neither replaces nor ends the running countdown of five: 4.5 seconds later 0.5 is
  // still left.
  running.AddCoolDown(Kind::Skill, 7, 0);
  StepSeconds(4.5f);
  EXPECT_NEAR(TimeLeft(Kind::Skill, 7), 0.5f, 0.05f);
  StepSeconds(0.6f);
  EXPECT_THAT(running.CoolDowns(), testing::ElementsAre(constant));
  running.Release();
  // The events carry the length a countdown was added with, 1 for the replaced one and 5 for the
  // one that ran out. Release raises none for the constant.
  EXPECT_THAT(removed, testing::ElementsAre(1, 5));
}

TEST_F(CoolDownTest, OneThatLastsUntilTheNextBattleEndsAsItBegins) {
  const auto cd = MakeRef<CoolDown>();
  cd->PerformType = CoolDownPerformType::NextBattle;
  hero->CoolDowns().AddCoolDown(cd);
  StepSeconds(1);
  EXPECT_EQ(hero->CoolDowns().Count(), 1);
  BattleManager::Instance().OnBattleBegin.Raise({});
  EXPECT_EQ(hero->CoolDowns().Count(), 0);
}

TEST_F(CoolDownTest, ReducingShortensEachSkillOnceTogetherWithItsSlot) {
  int slot = 0;
  for (const int seconds : {10, 4, 10}) {
    ++slot;
    Cast(Learn(9000 + slot, fmt::format(R"("CoolDown": {})", seconds), slot));
  }
  StepSeconds(2);
  // After two seconds 10, 4 and 10 stand at 8, 2 and 8. Taking 3 ends the middle skill and its
  // slot, so four of six remain. A slot shortened twice would show 2 and not 5.
  hero->CoolDowns().ReduceAllSkillCoolDown(3);
  EXPECT_EQ(hero->CoolDowns().Count(), 4);
  EXPECT_NEAR(TimeLeft(Kind::Skill, 9001), 5, 0.05f);
  EXPECT_NEAR(TimeLeft(Kind::SkillSlot, 3), 5, 0.05f);
  StepSeconds(5.1f);
  EXPECT_EQ(hero->CoolDowns().Count(), 0);
}

TEST_F(CoolDownTest, WhatBlocksACastSkillIsClearedWithTheBattle) {
  // A rune waits on the cooldown of its related skill 50, not on one under its own id.
  const Ref<Skill> skill = Learn(9001, R"("BaseType": "Rune", "RelatedSkillId": 50)", 2);
  hero->CoolDowns().AddCoolDown(Kind::Conversation, 1, 9);
  for (const auto& [kind, id, blocks] : {std::tuple{Kind::Common, 0, true},
                                         {Kind::Skill, 50, true},
                                         {Kind::Skill, 9001, false},
                                         {Kind::SkillSlot, 2, true},
                                         {Kind::SkillSlot, 1, false},
                                         {Kind::NormalAttack, 0, false}}) {
    hero->CoolDowns().AddCoolDown(kind, id, 9);
    EXPECT_EQ(skill->CheckCoolDown(), !blocks) << EnumName(kind) << id;
    // Clearing between rows keeps one row's blocker from deciding the next. The conversation
    // cooldown stays, hence the count of 1.
    hero->CoolDowns().ClearBattleCoolDown();
    EXPECT_EQ(hero->CoolDowns().Count(), 1);
  }
}

}  // namespace
}  // namespace tavu
