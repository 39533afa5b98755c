/*
 * Feeds small JSON definitions to the two kinds of authored AI and checks what they decide. The
 * utility tests run selectors on the hero's brain; a winning qualifier leaves its mark as a list
 * on the blackboard, which is read back by name. The state machine tests build a controller from
 * its states and drive it by hand and by frames. Definitions go into shared databases, so they
 * must be read in before an instance is made from them.
 */
#include "game/ai/ai_manager.h"
#include "game/ai/fsm_controller.h"
#include "game/ai/uai_actions.h"
#include "game/ai/uai_manager.h"
#include "game/ai/uai_scorers.h"
#include "tests/support/game/skill_fixture.h"

namespace tavu {
namespace {

// The brain belongs to the hero, so its blackboard lasts through all the runs of a test. Recycling
// between runs empties the lists but keeps single parameters, and tests rely on both.
class UtilityAITest : public SkillTest {
 protected:
  /// Runs a new definition with these selectors for one frame.
  void RunOnce(std::string_view selectors) {
    // A new id for each run leaves the earlier definitions in the database, where a later one can
    // still activate them.
    UAIDatabase::Instance().ReadRecords(fmt::format(R"([{{"Id": {}, "Selectors": [{}]}}])", ++lastId, selectors),
                                        "fixture");
    // Clears the lists written by the last run, which would otherwise count as winners again.
    brain.Recycle();
    instance = brain.AddAI(lastId);
    brain.RunAI(true);
    StepFrames();
  }

  /// A qualifier that, if it wins, lists the enemies under that name.
  static std::string Marker(std::string_view name, std::string_view kind, std::string_view fields) {
    // The fields are pasted in as they are, so they must be bare JSON members with no outer
    // braces, and at least one. Doubled braces come out as single ones.
    return fmt::format(R"({{"$type": "{}", {},
        "Actions": [{{"$type": "UAIActionLookForEnemies", "ParamToSaveName": "{}"}}]}})",
                       kind, fields, name);
  }
  static std::string Fixed(std::string_view name, float score) {
    return Marker(name, "UAIQualifierFixedScore", fmt::format(R"("Score": {})", score));
  }
  // A name appears if its list holds an enemy, so there must be one to find. Names come in the
  // fixed order a, b, z: "ab" says that both ran, not which ran first.
  std::string Winners() {
    std::string names;
    for (const std::string name : {"a", "b", "z"})
      names += brain.Memories.MemoryChara.GetListParam(name).empty() ? "" : name;
    return names;
  }

  UAIManager& brain = *hero->UAI();
  Ref<UAIControllerInst> instance;
  int lastId = 100;
};

TEST_F(UtilityAITest, SelectorsChooseByScore) {
  hero->SetStat(ActorStatType::SightRange, 1);
  // Gives "a" two scorers, 5 and the given value, so that the rows differ only in how they are
  // combined.
  const auto sum = [](std::string_view kind, float second) {
    return Marker("a", kind,
                  fmt::format(R"("Scorers": [{{"$type": "ScorerFixed", "ScoreValue": 5}},
        {{"$type": "ScorerFixed", "ScoreValue": {}}}])",
                              second));
  };
  // The first number is the score of "a", the second that of "b", and "z" is the default.
  // FirstScore takes "a" at 1 although "b" has 2. HighScore gives a tie at 2 to the earlier one,
  // and a score of 0 wins in neither. Under AllOrNothing a scorer at 0 voids the 5, so "b" wins
  // with 1, but one at -1 does not, and "a" wins.
  const struct {
    const char* selector;
    std::string first;
    float second;
    const char* winner;
  } cases[] = {
      {"FirstScore", Fixed("a", 1), 2, "a"},
      {"FirstScore", Fixed("a", 0), -1, "z"},
      {"HighScore", Fixed("a", 1), 2, "b"},
      {"HighScore", Fixed("a", 2), 2, "a"},
      {"HighScore", Fixed("a", 0), 0, "z"},
      {"HighScore", sum("UAIQualifierAllOrNothing", 0), 1, "b"},
      {"HighScore", sum("UAIQualifierAllOrNothing", -1), 1, "a"},
      {"HighScore", sum("UAISumOfChildren", 0), 1, "a"},
      {"HighScore", sum("UAISumWhileAboveThreshold", 1), 1, "b"},
  };
  for (const auto& each : cases) {
    RunOnce(fmt::format(R"({{"$type": "UAISelector{}", "Qualifiers": [{}, {}], "DefaultQualifier": {}}})",
                        each.selector, each.first, Fixed("b", each.second), Fixed("z", 0)));
    EXPECT_EQ(Winners(), each.winner) << each.selector << each.first;
  }
  EXPECT_FALSE(brain.AddAI(999));

  // A link, even back to itself, runs in the same frame; so does another definition.
  const int earlier = lastId;
  // "a" wins in selector 1 and links to selector 2, which activates the last definition of the
  // table. There "b" won, hence "ab".
  RunOnce(fmt::format(R"({{"$type": "UAISelectorFirstScore", "Id": 1, "Qualifiers": [{}]}},
      {{"$type": "UAISelectorActiveAI", "Id": 2, "ActiveAI": {}}})",
                      Marker("a", "UAIQualifierFixedScore", R"("Score": 1, "LinkedSelectorID": 2)"), earlier));
  EXPECT_EQ(Winners(), "ab");
  RunOnce(fmt::format(R"({{"$type": "UAISelectorFirstScore", "Id": 1, "Qualifiers": [{}]}})",
                      Marker("a", "UAIQualifierFixedScore", R"("Score": 1, "LinkedSelectorID": 1)")));
  EXPECT_EQ(Winners(), "a");
}

TEST_F(UtilityAITest, PositionsAreSampledScoredAndThrottled) {
  // An empty definition is enough here; it is run only to get an instance to pass to the actions.
  RunOnce("");
  const auto nearSelf = MakeRef<ScorerTargetDistance>();
  nearSelf->DistanceMax = 10;
  nearSelf->ScoreValue = 1;
  // The score falls evenly with distance: 1 - 2.5 / 10 = 0.75, and nothing beyond 10.
  EXPECT_NEAR(nearSelf->ScorePosition(*instance, {2.5f, 0, 0}), 0.75f, 0.001f);
  EXPECT_EQ(nearSelf->ScorePosition(*instance, {10.5f, 0, 0}), 0);

  UAIActionLookForPositions look;
  look.ParamToSaveName = "places";
  look.Act(*instance);
  AIMemory<Vec3>& memory = brain.Memories.MemoryVector3;
  EXPECT_EQ(memory.GetListParam("places").size(), 49u);

  UAIActionSetBestPosition choose;
  choose.ParamToReadName = "places";
  choose.ParamToSaveName = "best";
  choose.Scorers = {nearSelf};
  // Two and a half frames avoids a tie with a whole number of them. At the third call two have
  // passed since the first, which is too few; at the fourth three have, and the choice is made.
  choose.UpdateInterval = 2.5f * kTestFrameSeconds;
  for (int frame = 0; frame < 3; ++frame) choose.Act(*instance);
  EXPECT_FALSE(memory.HasParam("best"));
  choose.Act(*instance);
  EXPECT_THAT(memory.GetParam("best"), IsNear(Vec3(-0.5f, 0, -0.5f), 0.01f));
  EXPECT_EQ(memory.GetScores("places")->size(), 49u);

  // The sampled list goes, but the chosen single position stays.
  brain.Recycle();
  EXPECT_TRUE(memory.GetListParam("places").empty());
  EXPECT_TRUE(memory.HasParam("best"));
}

TEST_F(UtilityAITest, ScorersReadTheCharacterAndItsBlackboard) {
  hero->SetStat(ActorStatType::SightRange, 1);
  // Set once before the loop, since a single parameter survives the recycling in RunOnce.
  brain.Memories.MemoryChara.AddParam("target", foe.Get());
  Learn(9001);
  const std::pair<const char*, bool> cases[] = {
      {R"("ScorerHasEnemies")", false},
      {R"("ScorerHasEnemies", "Not": true)", true},
      {R"("ScorerHasTarget", "ParamName": "target")", true},
      {R"("ScorerHasTarget", "ParamName": "other")", false},
      {R"("ScorerIsCasting")", false},
      {R"("ScorerTargetIsAlive")", true},
      {R"("ScorerHasSkillToCast")", true},
      {R"("ScorerTargetDistance", "DistanceMax": 9)", false},
  };
  for (const auto& [scorer, passes] : cases) {
    // Each scorer text starts with its quoted type, so it can be pasted straight after "$type"
    // together with any further fields. A pass scores 1 and selects "a"; a fail selects nothing,
    // as there is no default.
    const std::string fields = fmt::format(R"("Scorers": [{{"$type": {}, "ScoreValue": 1}}])", scorer);
    RunOnce(fmt::format(R"({{"$type": "UAISelectorFirstScore", "Qualifiers": [{}]}})",
                        Marker("a", "UAISumOfChildren", fields)));
    EXPECT_EQ(Winners(), passes ? "a" : "") << scorer;
  }
}

// Both skills are learnt, and the first is expected. RunOnce covers only one frame of the walk
// from 8 metres away; the brain is left running, so stepping on is enough to bring the hero within
// 3.
TEST_F(UtilityAITest, ActionsChooseTheFirstReadySkillAndWalkToTheTarget) {
  const Ref<Skill> first = Learn(9001);
  Learn(9002, "", 2);
  foe->SetPosition({0, 0, 8});
  hero->AINaviAgent()->ResetAndStart();
  brain.Memories.MemoryChara.AddParam("target", foe.Get());
  RunOnce(
      R"({"$type": "UAISelectorFirstScore", "Qualifiers": [{"$type": "UAIQualifierFixedScore", "Score": 1, "Actions": [
      {"$type": "UAIActionSetBestSkillAndTarget", "ParamToReadName": "target", "ParamToSaveName": "skill"},
      {"$type": "UAIActionMoveToCharaSimple", "ParamToReadName": "target"}]}]})");
  EXPECT_EQ(brain.Memories.MemorySkill.GetParam("skill"), first);
  EXPECT_TRUE(StepUntil([&] { return Distance(hero->Position(), foe->Position()) < 3; }));
}

TEST_F(UtilityAITest, ARemovedInstanceGoesBackToItsPool) {
  RunOnce("");
  AIManager manager;
  manager.AddAIController(lastId);
  // Holding the instance past its removal makes it possible to see that it has let go of its
  // controller.
  const Ref<UAIControllerInst> added = manager.UAIControllers().at(0);
  manager.RemoveAIController(lastId);
  EXPECT_TRUE(manager.UAIControllers().empty());
  EXPECT_FALSE(added->Controller);
}

class StateMachineTest : public FieldTest {
 protected:
  // The default state, 9, is in none of the lists passed in, so the machine has to start without
  // it; the tests find it in state 1 or just past it. Each call defines id 1 anew.
  static Ref<FSMAIController> Build(std::string_view states) {
    AIControllerDatabase& database = AIControllerDatabase::Instance();
    database.ReadRecords(fmt::format(R"([{{"Id": 1, "Name": "Test", "DefaultStateId": 9, "States": [{}]}}])", states),
                         "fixture");
    return database.CreateAIInstance("Test");
  }
};

// Run itself takes the first transition, so state 2 is reached before any frame. While paused it
// stays there. After resuming it goes on to 3 and remains, because 77 names no state.
TEST_F(StateMachineTest, TakesTheFirstValidTransitionOnceAFrame) {
  const Ref<FSMAIController> machine = Build(R"(
      {"Id": 1, "Transitions": [{"NextStateId": 2, "Decisions": [{"$type": "AIDecisionSeeEnemy"}]}, {"NextStateId": 3}]},
      {"Id": 2, "Transitions": [{"NextStateId": 3}]},
      {"Id": 3, "Transitions": [{"NextStateId": 77}]})");
  machine->Run();
  EXPECT_EQ(machine->CurrentState()->Id(), 2);
  machine->Pause();
  StepFrames(3);
  EXPECT_EQ(machine->CurrentState()->Id(), 2);
  machine->Resume();
  StepFrames(3);
  EXPECT_EQ(machine->CurrentState()->Id(), 3);
  machine->Recycle();
  EXPECT_FALSE(AIControllerDatabase::Instance().CreateAIInstance(2));
}

// The second "go" restarts the delay of 1.5. Two seconds after the first one, only 1 has passed
// since the second, so nothing runs yet; 0.6 later it is 1.6 and the action starts. The unrelated
// "other" must not disturb this.
TEST_F(StateMachineTest, ActionsAnswerTheirTimingAfterTheirDelay) {
  const Ref<FSMAIController> machine = Build(R"({"Id": 1, "Actions": [
      {"$type": "AIActionWait", "Id": 7, "Timing": "Custom", "TimingName": "go", "Delay": 1.5},
      {"$type": "AIActionGoto", "Id": 8, "Timing": "ActionEnd", "TimingSubId": 7}]})");
  machine->Run();
  const Ref<AIState> state = machine->CurrentState();
  const Ref<AIAction> wait = state->Actions[0];
  const Ref<AIAction> then = state->Actions[1];
  state->DoActionByTiming(AITiming::Custom, "go");
  StepSeconds(1);
  state->DoActionByTiming(AITiming::Custom, "go");
  StepSeconds(1);
  state->DoActionByTiming(AITiming::Custom, "other");
  EXPECT_FALSE(wait->IsRunning());
  StepSeconds(0.6f);
  EXPECT_TRUE(wait->IsRunning());

  // The second action waits for the end of action 7, so its own end, as action 8, must not start
  // it.
  state->TriggerOnActionEnd(then);
  EXPECT_FALSE(then->IsRunning());
  state->TriggerOnActionEnd(wait);
  EXPECT_TRUE(then->IsRunning());

  state->DoActionByTiming(AITiming::Custom, "go");
  // Stopping must also drop a delay still under way: two seconds would have been enough for it to
  // run out.
  machine->Stop();
  StepSeconds(2);
  EXPECT_FALSE(wait->IsRunning() || then->IsRunning());
}

}  // namespace
}  // namespace tavu
