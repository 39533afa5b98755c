/*
 * Gives spawned characters orders to walk, jump, slide, teleport, turn or follow a drag, steps the
 * frame loop and compares where they end up. Movement and the navigation agent drive the same
 * body, so a jump or slide is expected to switch the agent off, and a finished slide to switch it
 * on again. The ground is centred on the origin and ends 20 metres out, which is why rows aimed at
 * 30 stop near 19.5.
 */
#include "engine/platform/input.h"
#include "tests/game/actors/field_fixture.h"

namespace tavu {
namespace {

using MovementTest = FieldTest;

// One number sets both the lane and the direction, which keeps the walkers 20 metres apart. New
// bodies face +z, so the target at z = 10 lies ahead and gives the full 5 m/s, while the one at
// -10 lies behind and gives a tenth of that.
TEST_F(MovementTest, WalksAtFullSpeedOnlyWhenFacingItsWay) {
  for (const auto& [z, rate] : {std::pair(10.0f, 1.0f), std::pair(-10.0f, -0.1f)}) {
    const auto walker = Spawn({z, 0, 0});
    walker->AINaviAgent()->Disable();
    walker->Movement()->MoveTo({z, 0, z});
    StepFrames(3);
    EXPECT_THAT(walker->Position(), IsNear(Vec3(z, 0, rate * Extra::kSpeed * kTestFrameSeconds), 1e-4f));
  }
}

// The pet passes the bystander at z = 2 and stops about 0.4 short of its target at 6. The monster
// halts near 1. The pet runs first and then rests far beyond the point where the monster must
// stop.
TEST_F(MovementTest, OthersBlockAMonsterButNotAPet) {
  Spawn({0, 0, 2}, Alignment::Player)->IsActive = false;
  for (const CharacterType kind : {CharacterType::Pet, CharacterType::Monster}) {
    const auto walker = Spawn({0, 0, 0}, Alignment::Monster, kind);
    walker->AINaviAgent()->SetTarget(Vec3(0, 0, 6));
    StepSeconds(2);
    EXPECT_NEAR(walker->Position().z, kind == CharacterType::Pet ? 5.6f : 1, 0.15f);
  }
}

TEST_F(MovementTest, AJumpLeavesTheGroundAndLandsOnIt) {
  const auto jumper = Spawn({0, 0.05f, 0});
  StepFrames();
  EXPECT_EQ(jumper->Position().y, 0);
  jumper->Movement()->Jump(30);
  StepFrames(3);
  EXPECT_GT(jumper->Position().y, 2);
  EXPECT_FALSE(jumper->AINaviAgent()->AgentEnabled());
  ASSERT_TRUE(StepUntil([&] { return jumper->Movement()->IsGrounded(); }, 1));
  EXPECT_EQ(jumper->Position().y, 0);
}

// A distance of 0 sets no limit: the first row covers all 10 metres, while a limit of 3 ends the
// second at 3. The third aims beyond the ground and ends at its edge.
TEST_F(MovementTest, ASlideEndsOnArrivalOrAtItsLimitAndGivesTheAgentBack) {
  const struct {
    float target, duration, distance, end;
  } cases[] = {{10, 0.5f, 0, 10}, {10, 0, 3, 3}, {30, 10, 0, 19.5f}};
  const auto slider = Spawn({0, 0, 0});
  for (const auto& row : cases) {
    slider->SetPosition({0, 0, 0});
    slider->Movement()->AddMovementJob({row.target, 0, 0}, row.duration, 5, row.distance, false);
    EXPECT_FALSE(slider->AINaviAgent()->AgentEnabled());
    ASSERT_TRUE(StepUntil([&] { return !slider->Movement()->HasMovementJob(); }, 6));
    EXPECT_NEAR(slider->Position().x, row.end, 0.3f);
    EXPECT_TRUE(slider->AINaviAgent()->AgentEnabled());
  }
}

// A hop of 0.8 is expected to go nowhere, and so is one that starts off the ground at 25.
TEST_F(MovementTest, ATeleportGoesAsFarAsThereIsGround) {
  const auto mage = Spawn({0, 0, 0});
  const struct {
    float from, to, end;
  } cases[] = {{0, 0.8f, 0}, {0, 7, 7}, {0, 30, 19.5f}, {25, 28.5f, 25}};
  for (const auto& row : cases) {
    mage->SetPosition({row.from, 0, 0});
    mage->Movement()->Teleport({row.to, 0, 0});
    EXPECT_NEAR(mage->Position().x, row.end, 0.3f) << row.to;
  }
}

// Fifteen frames turn 60 degrees, so 4 a frame. The full 90 needs 23 frames, so the target is
// still held at 15 and gone by 25.
TEST_F(MovementTest, ASteadyTurnKeepsItsRateAndDropsATargetOnceFaced) {
  const auto looker = Spawn({0, 0, 0});
  CharacterMovement& movement = *looker->Movement();
  movement.SmoothDampRotate = false;
  looker->OwnerActor->Look(Spawn({5, 0, 0})->OwnerActor, true);
  StepFrames(15);
  EXPECT_NEAR(Angle(looker->Forward(), kForward), 60, 0.1f);
  EXPECT_TRUE(movement.Target);
  StepFrames(10);
  EXPECT_THAT(looker->Forward(), IsNear(kRight, 1e-3f));
  EXPECT_FALSE(movement.Target);
}

TEST_F(MovementTest, ADragSteersAControlledCharacter) {
  const auto hero = Spawn({0, 0, 0});
  hero->Movement()->enableControll = true;
  input::PressTouch(0, {100, 100});
  StepFrames();
  // The drag goes 60 across and 10 up, yet z must stay exactly 0.
  input::MoveTouch(0, {160, 110});
  StepSeconds(1);
  EXPECT_GT(hero->Position().x, 3);
  EXPECT_EQ(hero->Position().z, 0);
}

TEST_F(MovementTest, AReusedBodyKeepsNothingOfItsLastCharacter) {
  const auto first = Spawn({0, 0, 0});
  const Handle<Actor> body = first->OwnerActor;
  ActorManager::Instance().RemoveCharacter(first);
  body->Movement()->AddMovementJob({10, 0, 0}, 0, 5, 0, false);
  body->Movement()->PushForce = kRight;
  body->aiNaviAgent()->GenerateObstacle();
  body->aiNaviAgent()->SetTarget(Vec3(4, 0, 4));
  body->GetTransform().SetLocalEulerAngles({0, 90, 0});
  StepSeconds(0.2f);
  // Without real motion here, the zero checks after the release would prove nothing.
  ASSERT_NE(body->Movement()->Velocity, Vec3(0));
  body->Release();
  // Where a new body stands, still and facing north, so that it neither counts its old spot nor turns from there.
  EXPECT_EQ(body->Position(), Vec3(0));
  EXPECT_EQ(body->GetTransform().Rotation(), Quat());
  EXPECT_EQ(std::tuple(body->Movement()->Velocity, body->Movement()->LastPosition, body->aiNaviAgent()->targetPos),
            std::tuple(Vec3(0), Vec3(0), Vec3(0)));

  const auto second = MakeRef<Extra>(CharacterType::Monster);
  body->SetChara(second);
  body->Init();
  second->SetPosition({0, 0, 0});
  second->SetStat(ActorStatType::MoveSpeed, 2);
  // The first character still exists, so a body still listening to it would show 9 instead of 2.
  first->SetStat(ActorStatType::MoveSpeed, 9);
  StepSeconds(0.5f);
  EXPECT_EQ(body->Movement()->moveSpeed, 2);
  EXPECT_EQ(second->Position(), Vec3(0));
  EXPECT_FALSE(body->aiNaviAgent()->Obstacle());
}

}  // namespace
}  // namespace tavu
