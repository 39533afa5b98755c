/*
 * Tests how an agent picks a destination, gets a path to it and follows it, from the plain path
 * function up to chasing, ringing a target and patrolling. Targets are set on the agent, frames
 * are stepped where movement matters, and the results are read from its target, destination,
 * waypoints or position. Places round a target are shared between attackers, so the order of
 * spawning decides who stands where.
 */
#include "tests/game/actors/field_fixture.h"

namespace tavu {
namespace {

using AgentTest = FieldTest;

// The distance off the path is taken from the look-ahead of 1. From (0.5, 0, 1) half is spent
// reaching the path, leaving z = 1.5; from 3 metres off nothing is left, so the nearest point
// itself is returned. At z = 3.5 the corner uses half and the rest runs along x. Only a position
// past the end counts as finished.
TEST(PathFollowing, LooksAheadAlongThePath) {
  const Vec3 path[] = {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}};
  const struct {
    Vec3 from, ahead;
    bool finished;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 2}, false},   {{0, 0, 3.5f}, {0.5f, 0, 4}, false},  {{0.5f, 0, 1}, {0, 0, 1.5f}, false},
      {{-3, 0, 1}, {0, 0, 1}, false},  {{0, 0, -0.5f}, {0, 0, 0.5f}, false}, {{3.5f, 0, 4}, {4, 0, 4}, false},
      {{4.5f, 0, 4}, {4, 0, 4}, true},
  };
  for (const auto& row : cases) {
    bool finished = false;
    EXPECT_THAT(GetMovePosOnPath(row.from, path, 1, finished), IsNear(row.ahead, 1e-5f));
    EXPECT_EQ(finished, row.finished);
  }
}

TEST_F(AgentTest, RunsRoundAStandingObstacleAndThenIdles) {
  const auto rock = Spawn({0, 0, 0}, Alignment::None, CharacterType::Props);
  rock->AINaviAgent()->GenerateObstacle();
  rock->AINaviAgent()->Obstacle()->radius = 2;
  const auto walker = Spawn({0, 0, -8});
  const Animator& animator = *walker->OwnerActor->ActorAnimator();
  AINaviationAgent& agent = *walker->AINaviAgent();

  agent.SetTarget(Vec3(0, 0, 8));
  StepFrames(2, 1 / 60.0f);
  EXPECT_TRUE(agent.WayPoints().empty());
  StepFrames(1, 1 / 60.0f);
  // A straight path needs just two points, so more than two means a bend round the rock.
  EXPECT_GT(agent.WayPoints().size(), 2u);

  StepSeconds(0.5f);
  EXPECT_EQ(animator.CurrentState().name, "Run");
  ASSERT_TRUE(StepUntil([&] {
    EXPECT_GT(Length(walker->Position()), 1.9f);
    return agent.WayPoints().empty();
  }));
  EXPECT_THAT(walker->Position(), IsNear(Vec3(0, 0, 8), 0.5f));
  StepSeconds(0.5f);
  EXPECT_EQ(animator.CurrentState().name, "Idle");
}

TEST_F(AgentTest, StaysStoppedUntilEverySenderResumesIt) {
  AINaviationAgent& agent = *Spawn({2, 0, 3})->AINaviAgent();
  // Senders are told apart by address, so both may hold 0.
  const int stun = 0, cutscene = 0;
  agent.SetTarget(Vec3(9, 0, 9));
  agent.Stop(&stun, true);
  agent.Stop(&cutscene, true);
  EXPECT_EQ(agent.targetPos, Vec3(2, 0, 3));
  agent.Resume(&stun, false);
  EXPECT_FALSE(agent.AgentEnabled());
  agent.Resume(&cutscene, false);
  EXPECT_TRUE(agent.AgentEnabled());
}

// Six places lie 60 degrees apart, one metre from the victim. Earlier attackers keep theirs, so
// the seventh finds none free and shares 120.
TEST_F(AgentTest, AttackersReserveThePlacesRoundTheirTargetInTurn) {
  const auto victim = Spawn({0, 0, 0}, Alignment::Player);
  for (const float degrees : {0, 180, 240, 300, 60, 120, 120}) {
    AINaviationAgent& agent = *Spawn({10, 0, 10})->AINaviAgent();
    agent.SetTarget(victim->OwnerActor);
    EXPECT_THAT(agent.targetPos, IsNear(AngleAxis(degrees, kUp) * kForward, 1e-4f)) << degrees;
  }
}

// Both come from +x, yet the pet is sent to the far side at -1.5. Once the victim stands at x =
// 100, off the ground, no place round it can be reached and the search fails.
TEST_F(AgentTest, TheRingSearchStartsOnTheNearSideExceptForAPet) {
  const auto victim = Spawn({0, 0, 0}, Alignment::Player);
  victim->ScaleSize = 0.5f;
  for (const auto& [kind, x] : {std::pair(CharacterType::Pet, -1.5f), std::pair(CharacterType::FightPet, 1.5f)}) {
    AINaviationAgent& agent = *Spawn({10, 0, 0}, Alignment::Monster, kind)->AINaviAgent();
    EXPECT_TRUE(agent.SetTargetAround(victim->OwnerActor));
    EXPECT_TRUE(agent.gotoAround());
    EXPECT_THAT(agent.destPos, IsNear(Vec3(x, 0, 0), 1e-4f));
  }
  victim->SetPosition({100, 0, 0});
  EXPECT_FALSE(Spawn({0, 0, 0})->AINaviAgent()->SetTargetAround(victim->OwnerActor));
}

TEST_F(AgentTest, AChaserFollowsItsTargetAndBreaksOutWhenBlocked) {
  const auto victim = Spawn({0, 0, 10}, Alignment::Player);
  Spawn({0, 0, 3});
  const auto chaser = Spawn({0, 0, -5});
  AINaviationAgent& agent = *chaser->AINaviAgent();
  agent.SetTarget(victim->OwnerActor);
  StepSeconds(0.3f);
  victim->SetPosition({0, 0, 6});
  StepSeconds(0.3f);
  EXPECT_THAT(agent.GetDestination(), IsNear(Vec3(0, 0, 6), 1e-3f));

  ASSERT_TRUE(StepUntil([&] { return agent.gotoAround(); }, 4));
  ASSERT_TRUE(StepUntil([&] { return !agent.gotoAround(); }, 4));
  EXPECT_THAT(chaser->Position(), IsNear(victim->Position(), 3.6f));
  // Within 3.6 of z = 6 would still allow 2.4, short of the blocker at 3, so this shows that the
  // chaser got past.
  EXPECT_GT(chaser->Position().z, 3);
}

// Home is the origin, not the spawn point. At 14 the patrol point stays within 5 of the guard; at
// 16 it must lie within 8 of the origin, which no point within 5 of the guard does.
TEST_F(AgentTest, PatrolsNearbyUntilItHasStrayedFromHome) {
  const auto guard = Spawn({14, 0, 0});
  AINaviationAgent& agent = *guard->AINaviAgent();
  agent.UpdatePatrol();
  EXPECT_THAT(agent.targetPos, IsNear(Vec3(14, 0, 0), 5));
  guard->SetPosition({16, 0, 0});
  agent.UpdatePatrol();
  EXPECT_THAT(agent.targetPos, IsNear(Vec3(0), 8));
}

// No frame is stepped here, so each change to the mesh must show in the very next answer, even
// though the agent itself has not moved.
TEST_F(AgentTest, AStandingAgentSeesTheMeshChangeUnderIt) {
  const auto stander = Spawn({0, 0, 0});
  const AINaviationAgent& agent = *stander->AINaviAgent();
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.IsOnNavMesh());

  const auto hole = SceneObject::Create()->AddComponent<NavObstacle>();
  hole->radius = 12;
  EXPECT_FALSE(agent.IsOnNavMesh());
  // With a radius of 12 the hole now begins at z = 4, clear of the agent.
  hole->GetTransform().SetPosition({0, 0, 16});
  EXPECT_TRUE(agent.IsOnNavMesh());
  hole->GetTransform().SetPosition({0, 0, 0});
  EXPECT_FALSE(agent.IsOnNavMesh());
  hole->SetEnabled(false);
  EXPECT_TRUE(agent.IsOnNavMesh());

  stander->SetPosition({0, 0, 30});
  EXPECT_FALSE(agent.IsOnNavMesh());
  stander->SetPosition({0, 0, 0});
  EXPECT_TRUE(agent.IsOnNavMesh());
  const auto blocker = SceneObject::Create()->AddComponent<NavBlocker>();
  blocker->size = {20, 20};
  EXPECT_FALSE(agent.IsOnNavMesh());
  blocker->Object().DestroyNow();
  EXPECT_TRUE(agent.IsOnNavMesh());
}

}  // namespace
}  // namespace tavu
