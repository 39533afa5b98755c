/*
 * Tests the nodes a skill is assembled from: conditions, hints for choosing a target, value
 * sources, level scalers and parameters. Each test writes the nodes as JSON, lets the fixture
 * build the skill, and then reads the node or the skill directly or drives it by announced hits
 * and elapsed time. Several tests repeat the check on a clone, since a clone must carry over
 * parameters and open time windows. The last tests cover reuse from the pool and assets that name
 * unknown or missing nodes.
 */
#include "game/skills/skill_condition.h"
#include "game/skills/skill_level_scaler.h"
#include "game/skills/value_source.h"
#include "tests/support/game/recycled.h"
#include "tests/support/game/skill_fixture.h"

namespace tavu {
namespace {

using SkillNodesTest = SkillTest;

TEST_F(SkillNodesTest, ConditionsAnswerAndNotInvertsThem) {
  SetCurrent(*foe, ActorStatType::Health, 25);
  SetCurrent(*hero, ActorStatType::Mana, 150);
  foe->Race = ENUM_RACE::ENUM_RACE_DRAGON;
  // Health 25 lies below the 0.3 ratio, while its maximum is not below 99. A cost of 150 is met by
  // exactly 150 mana, yet 20 percent is not: the share is taken of the maximum, since 20 percent
  // of the current 150 would be only 30.
  const struct {
    std::string_view kind, fields;
    bool holds;
  } cases[] = {
      {"Stats", R"("StatType": "Health", "StatValueType": "Ratio", "Compare": "Less", "CompareValue": 0.3)", true},
      {"Stats", R"("StatType": "Health", "StatValueType": "MaxValue", "Compare": "Less", "CompareValue": 99)", false},
      {"Stats", R"("StatType": "Health", "StatValueType": "Ratio", "Compare": "Min")", false},
      {"Stats", R"("StatType": "MoveSpeed", "Compare": "Equal", "CompareValue": 5)", true},
      {"Cost", R"("CostType": "Mana", "CostValue": 150)", true},
      {"Cost", R"("CostType": "Mana", "CostValue": 20, "IsPercent": true)", false},
      {"Cost", R"("CostType": "None", "CostValue": 9999)", true},
      {"Range", R"("Range": 2)", true},
      {"Range", R"("Range": 1.9)", false},
      {"Target", R"("Compare": "Equal", "TargetCount": 0)", true},
      {"Race", R"("Race": "ENUM_RACE_DRAGON")", true},
      {"Race", R"("Race": "ENUM_RACE_HUMAN")", false},
      {"Race", R"("Race": "ENUM_RACE_HUMAN", "TargetType": "Master")", true},
      {"TargetCheck", R"("CheckType": "RaceType", "CheckValue": 2)", true},
      {"TargetCheck", R"("CheckType": "IsPlayer")", false},
  };
  // Every case gets an id of its own, counting from 9001, so no case reuses the asset of another.
  int id = 9000;
  for (const auto& [kind, fields, holds] : cases) {
    SCOPED_TRACE(fields);
    // The case's fields are spliced in after "TargetType": "Single". A case naming its own
    // TargetType repeats the key, and the later one wins: with "Master" the human race is found,
    // although the foe is a dragon.
    const Ref<Skill> skill = Learn(
        ++id,
        fmt::format(R"("Conditions": [{{"$type": "SkillCondition{}", "TargetType": "Single", {}}}])", kind, fields));
    skill->SetCastTarget(foe);
    SkillCondition& condition = *skill->SkillConditions()[0];
    EXPECT_EQ(condition.CheckCondition(), holds);
    // Each case is asked both ways, so Not must also turn a failed condition into a fulfilled one,
    // including the Min comparison, which is false by itself.
    condition.Not = true;
    EXPECT_EQ(condition.CheckCondition(), !holds);
  }
}

// A vital with no maximum has no ratio to read: that target only repeats the answer of the one before it.
TEST_F(SkillNodesTest, AStatsConditionReadsNoRatioOfAnEmptyVital) {
  const Ref<Extra> nearer = foe, empty = Spawn({0, 0, 3});
  nearer->SetStat(ActorStatType::Mana, 100);
  SetCurrent(*nearer, ActorStatType::Mana, 90);
  // The test depends on this state: the vital exists, but its maximum is 0, so a ratio would
  // divide by zero.
  const Ref<ActorVital> none = empty->Stats().GetVital(ActorStatType::Mana);
  ASSERT_TRUE(none && none->StatValue() == 0);
  // The nearer target stands at 90 / 100 = 0.9, which fails the bound 0.3 and passes 0.95. Reading
  // the empty vital as 0 would pass both bounds, so it may not have a say of its own.
  for (const auto& [below, holds] : {std::pair{0.3f, false}, {0.95f, true}}) {
    SCOPED_TRACE(below);
    const Ref<Skill> skill = Learn(9100 + static_cast<int>(below * 100), fmt::format(R"("Conditions": [{{
        "$type": "SkillConditionStats", "TargetType": "Potential", "StatType": "Mana", "StatValueType": "Ratio",
        "Compare": "Less", "CompareValue": {}}}])",
                                                                                     below));
    skill->SetCastTarget(foe);
    // Both targets must really be in the list; with the nearer one alone, the answers below would
    // come out the same and prove nothing about the empty vital.
    ASSERT_EQ(skill->SkillConditions()[0]->GetTargets().size(), 2u);
    EXPECT_EQ(skill->SkillConditions()[0]->CheckCondition(), holds);
  }
}

TEST_F(SkillNodesTest, APercentCostIsTruncatedInSinglePrecision) {
  // In single precision 20 percent of 1000 ends just under 200 and is cut to 199, which leaves
  // 801. At 50 percent the result is exact, so 500 remain. Rounding or computing in double would
  // change the first number.
  for (const auto& [percent, left] : {std::pair{20, 801}, {50, 500}}) {
    SetCurrent(*hero, ActorStatType::Mana, 1000);
    Cast(Learn(9000 + percent, fmt::format(R"("Conditions": [{{"$type": "SkillConditionCost", "CostType": "Mana",
        "IsPercent": true, "CostValue": {}}}])",
                                           percent)));
    EXPECT_EQ(hero->Stats().GetVital(ActorStatType::Mana)->CurrentValue(), left);
  }
}

TEST_F(SkillNodesTest, AHitResultOpensASkillOrPerformsABehaviour) {
  const Ref<Skill> riposte = Learn(9001, R"("Conditions": [
      {"$type": "SkillConditionCalculation", "TargetType": "Self", "ResultType": "Parry", "ActiveTime": 2}])");
  Announce(nullptr, hero, SkillResultType::Hit);
  EXPECT_FALSE(riposte->CheckConditions());
  // The second parry has to restart the two seconds: by the second check 3 seconds have passed
  // since the first parry, but only 1.5 since the latest. The clone is made after the announcement
  // and must still see the open window.
  for (int i = 0; i < 2; ++i) {
    Announce(nullptr, hero, SkillResultType::Parry);
    StepSeconds(1.5f);
    EXPECT_TRUE(Recycled(riposte->Clone())->CheckConditions());
  }
  // Now 1.5 + 0.6 = 2.1 seconds have gone by since the last parry, just past the ActiveTime of 2.
  StepSeconds(0.6f);
  EXPECT_FALSE(riposte->CheckConditions());

  const Ref<Skill> passive = Learn(9002, R"("Behaviours": [
      {"$type": "Probe", "Name": "proc", "Conditions": [{"$type": "SkillConditionCalculation"}]}])",
                                   2);
  // Shutting down and initialising again must leave the behaviour listening exactly once. A log of
  // "proc proc" would mean it reacted twice, an empty one that it no longer reacted.
  passive->Shutdown();
  passive->Init(hero);
  Announce(riposte, foe, SkillResultType::Hit);
  EXPECT_EQ(Probe::TakeLog(), "proc");
}

TEST_F(SkillNodesTest, HintsPickTheWeakestAndCountTargets) {
  const Ref<Extra> second = Spawn({2, 0, 0}), third = Spawn({-3, 0, 0});
  // A fourth character at distance 15, too far to count as a potential target; otherwise the hint
  // that wants exactly 3 would fail.
  Spawn({15, 0, 0});
  SetCurrent(*second, ActorStatType::Health, 20);
  SetCurrent(*third, ActorStatType::Health, 20);
  const Ref<Skill> skill = Learn(9001, R"("AIs": [
      {"$type": "SkillAITargetCount", "TargetType": "Potential", "Compare": "Equal", "CompareValue": 3},
      {"$type": "SkillAIStat", "TargetType": "Potential", "StatType": "Health", "StatValueType": "Ratio", "Compare": "Min"},
      {"$type": "SkillAISequence", "Priority": 8, "PrepareTime": 3}])");
  // Two targets tie at 20 health and the earlier one is chosen. CheckAI then accepts only that
  // choice: the third is just as weak, but is refused as cast target.
  EXPECT_EQ(skill->GetAITarget(), second);
  skill->SetCastTarget(third);
  EXPECT_FALSE(skill->CheckAI());
  skill->SetCastTarget(second);
  EXPECT_TRUE(skill->CheckAI());
  EXPECT_EQ(skill->PrepareTime(), 3);

  const CharacterList all = {foe, second, third};
  using testing::ElementsAre;
  EXPECT_THAT(SkillComponent::GetTargetsByDistance(all, {0, 0, 0}, SortOrder::Descend),
              ElementsAre(third, foe, second));
  // Targets with equal health keep the order of the input list, so second stays ahead of third.
  EXPECT_THAT(SkillComponent::GetTargetsByStat(all, ActorStatType::Health, SortOrder::Ascend, {}),
              ElementsAre(second, third, foe));
  // Max returns only the top target, unlike Descend and Ascend, which sort the list.
  EXPECT_THAT(SkillComponent::GetTargetsByStat(all, ActorStatType::Health, SortOrder::Max, {}), ElementsAre(foe));
  // Sorting by MoveSpeed gives an empty list, not the unsorted input, so a caller has to cope with
  // no targets at all.
  EXPECT_THAT(SkillComponent::GetTargetsByStat(all, ActorStatType::MoveSpeed, SortOrder::Descend, {}), ElementsAre());
}

TEST_F(SkillNodesTest, ValueSourcesNeverDivideByZero) {
  SkillDamageModValue source;
  source.ModValueType = SkillDamageModValueType::TargetStats;
  source.SubType = static_cast<int>(ActorStatType::Health);
  source.Ratio = 2;
  source.Target = foe;
  using enum ValueModifyType;
  // The ratio of 2 is applied to the share of health: 300 / 1200 = 0.25 gives 2 * (1 - 0.25) = 1.5
  // for OneMinus and 2 / 0.25 = 8 for OneDivide. A current or maximum health of 0 gives 0, not
  // infinity or NaN.
  for (const auto& [maximum, current, extend, value] : {std::tuple{1200.f, 300.f, OneMinus, 1.5f},
                                                        {1200, 300, OneDivide, 8},
                                                        {1200, 0, OneDivide, 0},
                                                        {0, 0, None, 0}}) {
    foe->SetStat(ActorStatType::Health, maximum);
    SetCurrent(*foe, ActorStatType::Health, current);
    source.ValueExtend = extend;
    EXPECT_EQ(source.Value(), value);
  }
}

TEST_F(SkillNodesTest, ScalersAddUpAndCountTwiceInAClonesCooldown) {
  const Ref<Skill> skill = Learn(9001, R"("CoolDown": 10, "LevelScalers": [
      {"$type": "SkillLevelScalerRatio", "PropType": "CoolDown", "Ratio": -0.5},
      {"$type": "SkillLevelScalerData", "PropType": "CoolDown", "Datas": [1, 2]}])");
  // The ratio scaler adds -0.5 for each level above 1, and the data scaler adds its entry for the
  // level, or nothing past the end. Level 2 is 10 - 0.5 + 2 = 11.5, level 3 is 10 - 1 = 9, and
  // level 0 stays at the base.
  for (const auto& [level, cd] : {std::pair{0, 10.f}, {1, 11}, {2, 11.5f}, {3, 9}}) {
    skill->SetLevel(level);
    EXPECT_EQ(skill->CD(), cd) << level;
  }
  // The clone starts from the already scaled 9 and applies the level 3 scaling of -1 once more,
  // which makes 8.
  EXPECT_EQ(Recycled(skill->Clone())->CD(), 8);
  // This asks for level 5 without setting it: 10 - 4 * 0.5 = 8. An index that stands for no
  // parameter gives 0.
  EXPECT_EQ(skill->GetLevelupParam(5, 0), 8);
  EXPECT_EQ(skill->GetLevelupParam(5, 7), 0);
}

TEST_F(SkillNodesTest, ParametersReachTheirTargetsAndSurviveCloning) {
  const Ref<Skill> skill = Learn(9001, R"(
      "Conditions": [{"$type": "SkillConditionTarget", "Id": 4}],
      "Behaviours": [{"$type": "Probe", "SubBehaviours": [
        {"$type": "Probe", "Id": 7, "Params": [{"Id": 2, "ParamType": "Float"}]}]}],
      "LevelScalers": [{"$type": "SkillLevelScalerRatio", "PropType": "Range"}],
      "Parameters": [
        {"Id": 1, "ParamType": "Basic", "ParamId": 1},
        {"Id": 1, "ParamType": "Behaviour", "ComponentId": 7, "ParamName": "PerformCount"},
        {"Id": 1, "ParamType": "Condition", "ComponentId": 4, "ParamName": "TargetCount"},
        {"Id": 1, "ParamType": "Parameter", "ComponentId": 2},
        {"Id": 1, "ParamType": "LevelScaler", "ParamName": "SkillLevelScalerRatio.Ratio"},
        {"Id": 2, "ParamType": "Basic", "ParamName": "CastRange"}])");
  // One call drives all five entries with Id 1, reaching even a nested behaviour and its input
  // parameter. Integer fields cut 2.75 to 2, float ones keep it. CastRange hangs on Id 2 and so
  // stays 0.
  skill->SetParam(1, 2.75f);
  const Recycled copy = skill->Clone();
  const SkillBehaviour& sub = *copy->SkillBehaviours()[0]->SubBehaviours[0];
  EXPECT_EQ(copy->CD(), 2.75f);
  EXPECT_EQ(sub.PerformCount, 2);
  EXPECT_EQ(NumberOf(sub.InputParams[0].ParamValue), 2.75f);
  EXPECT_EQ(copy->SkillConditions()[0].As<SkillConditionTarget>()->TargetCount, 2);
  // At level 2 the ratio counts once, so the value equals the ratio that was just set.
  EXPECT_EQ(copy->LevelScalers()[0]->GetValue(2), 2.75f);
  EXPECT_EQ(copy->CastRange(), 0);
}

TEST_F(SkillNodesTest, APooledSkillInheritsNothing) {
  Define(9001, R"("Behaviours": [{"$type": "PlayAnimBehaviour", "AnimType": "Sing", "AnimLength": 2}])");
  Define(9002);
  const Ref<Skill> first = SkillManager::CreateSkill(9001);
  EXPECT_EQ(first->SingDuration, 2);
  first->SetLevel(5);
  first->SavedValue = 9;
  first->Recycle();
  const Ref<Skill> second = SkillManager::CreateSkill(9002);
  // The pool must hand back the very same object, though for another skill id; with a fresh one
  // the next check would pass without testing the reset.
  ASSERT_EQ(second, first);
  EXPECT_EQ(std::tuple(second->Level(), second->SavedValue, second->SingDuration), std::tuple(0, 0, 0.0f));
}

TEST_F(SkillNodesTest, FaultyAssetsAreReportedAndLeftOut) {
  {
    // The message leads to the faulty node: skill id, name, field and position, counted from 1. An
    // unknown $type costs the whole skill, so the lookup finds nothing.
    const ExpectedError expected(R"((id 9001) "Test": Behaviours: item 1: 'Juggle')");
    Define(9001, R"("Behaviours": [{"$type": "Juggle"}])");
    EXPECT_FALSE(SkillDatabase::Instance().GetById(9001));
  }
  const ExpectedError orphan("Skill Behaviour Infinite loop!!");
  // Here the skill itself still loads and only one of its two behaviours remains at the top level.
  EXPECT_EQ(
      Learn(9001, R"("Behaviours": [{"$type": "Probe", "ParentId": 1}, {"$type": "Probe"}])")->SkillBehaviours().size(),
      1u);
}

// A knob that names a node the skill lacks turns nothing, and the skill keeps everything else.
TEST_F(SkillNodesTest, AParameterOrScalerNamingAMissingNodeSetsNothing) {
  const Ref<Skill> skill = Learn(9001, R"(
      "Behaviours": [{"$type": "Probe", "Id": 7}],
      "Conditions": [{"$type": "SkillConditionTarget", "Id": 4}],
      "LevelScalers": [{"$type": "SkillLevelScalerRatio", "PropType": "PerformCount", "ComponentId": 8, "Ratio": 1}],
      "Parameters": [
        {"Id": 1, "ParamType": "Behaviour", "ComponentId": 3, "ParamName": "PerformCount"},
        {"Id": 1, "ParamType": "Condition", "ComponentId": 5, "ParamName": "TargetCount"},
        {"Id": 1, "ParamType": "Basic", "ParamName": "CastRange"}])");
  ASSERT_TRUE(skill);
  const SkillBehaviour& probe = *skill->SkillBehaviours()[0];
  const auto& condition = *skill->SkillConditions()[0].As<SkillConditionTarget>();
  // The pair holds copies of the numbers, taken before SetParam, while probe and condition refer
  // to the live nodes. The comparison at the end would mean nothing if the pair were taken later.
  const auto before = std::pair(probe.PerformCount, condition.TargetCount);
  skill->SetParam(1, 3.0f);
  // Of the three entries with Id 1 only the last has a target. The two that miss, for nodes 3 and
  // 5, must not stop it from being set.
  EXPECT_EQ(skill->CastRange(), 3);
  EXPECT_EQ(std::pair(probe.PerformCount, condition.TargetCount), before);
}

}  // namespace
}  // namespace tavu
