/*
 * Moves health bars between bodies, drops a fighter out of the world, looks up model joints and
 * flies coins to a counter, all on the field fixture. Two stub components stand in for the
 * interface parts: they count the calls that reach them, and the tests read those counts after
 * handing the stubs to real actors and spawners.
 */
#include "engine/scene/world.h"
#include "game/actors/gold_burst.h"
#include "game/actors/overhead_bars.h"
#include "tests/game/actors/field_fixture.h"

namespace tavu {
namespace {

using ActorTest = FieldTest;

struct CountingBar : Component, IHealthBar {
  void AttachToActor(Handle<Actor>) override {}
  void Detach() override { ++detached; }
  void Release() override { ++released; }
  void SetBarCount(int) override {}
  void SetUseShake(bool) override {}
  void UpdateBaseColor() override {}
  void UpdateHealthBar() override {}

  int detached = 0;
  int released = 0;
};

struct GoldCounter : Component, IGoldCounter {
  void AddGold(int gold) override { total += gold; }
  int total = 0;
};

TEST_F(ActorTest, AHealthBarMovesBetweenBodiesAndGoesBackWithItsCharacter) {
  const Handle<Actor> before = Spawn({0, 0, 0})->OwnerActor, after = Spawn({5, 0, 0})->OwnerActor;
  const auto bar = SceneObject::Create()->AddComponent<CountingBar>();
  before->AttachHealthBar(bar);
  after->AttachHealthBar(before->DetachHealthBar(false));
  EXPECT_THAT(bar->GetTransform().Position(), IsNear(Vec3(5, 2.2f, 0), 1e-5f));
  EXPECT_FALSE(before->HasHealthBarAttached());

  // Giving the body the character it already has must leave the bar on. The zero below also shows
  // that the handover above, made with false, did not call Detach on the bar.
  after->SetChara(after->Chara());
  EXPECT_EQ(bar->detached, 0);
  after->SetChara(MakeRef<Extra>(CharacterType::Monster));
  EXPECT_EQ(bar->detached, 1);
  after->AttachHealthBar(bar);
  after->Release();
  EXPECT_EQ(bar->released, 1);
}

TEST_F(ActorTest, FallingOutOfTheWorldKills) {
  const auto faller = Spawn({0, -51, 0});
  StepFrames();
  EXPECT_TRUE(faller->IsRealDead);
}

TEST_F(ActorTest, HelpPointsAreTheFiguresJoints) {
  HelpPointCollection& points = Spawn({0, 0, 0})->OwnerActor->HelpPoints();
  EXPECT_EQ(points.GetHelpPoint(HelpPointType::Weapon).Point->Name(), "Weapon_R");
  EXPECT_GT(points.GetHelpPoint(HelpPointType::Top).Point->GetTransform().Position().y, 1);
  // A collection that was never filled answers with an empty point.
  EXPECT_FALSE(HelpPointCollection().GetHelpPoint(HelpPointType::Weapon).Point);
}

TEST_F(ActorTest, EveryCoinOfABurstReachesTheCounterTheRightWayOut) {
  const auto counter = SceneObject::Create("Gold")->AddComponent<GoldCounter>();
  counter->GetTransform().SetPosition({300, 600, 0});
  const auto spawner = SceneObject::Create()->AddComponent<GoldSpawner>();
  spawner->goldSprite = "TestCoin";
  // Equal bounds fix the burst at four coins, so the total can be checked exactly.
  spawner->spawnMin = spawner->spawnMax = 4;
  spawner->target = &counter->Object();
  spawner->Spawn();

  const auto flying = [] { return World::FindComponents<GoldMove>(); };
  EXPECT_TRUE(StepUntil(
      [&] {
        // Runs at each poll, so a coin mirrored by a negative x scale is caught in mid-flight.
        for (const Handle<GoldMove>& coin : flying()) EXPECT_GT(coin->GetTransform().LocalScale().x, 0);
        return flying().empty();
      },
      120));
  EXPECT_EQ(counter->total, 400);
}

}  // namespace
}  // namespace tavu
