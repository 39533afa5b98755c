/*
 * Places colliders and character controllers in a scene and checks how controllers move, when
 * triggers report contacts, and what queries and shape distances return. Controller moves and
 * queries are checked straight after the call, while trigger contacts are reported as StepFrames
 * runs, so those tests set a position and then step. Many expected numbers rest on default sizes:
 * controllers and spheres have a radius of 0.5, so two of them touch at a distance of 1.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/engine.h"
#include "tests/support/engine/frames.h"

namespace tavu {
namespace {

using testing::ElementsAre;

template <class T>
Handle<T> Place(std::string name, Vec3 position) {
  RegisterEngine();
  const auto object = SceneObject::Create(std::move(name));
  object->GetTransform().SetPosition(position);
  return object->AddComponent<T>();
}

// Keeps the names of the objects met, in the order of the calls, with a repeat for each new entry.
// It works on either side of a contact: on the trigger's own object or on the one that the trigger
// meets.
struct Contacts : Component, ITriggerListener {
  void OnTriggerEnter(Collider& other) override { names.push_back(other.Object().Name()); }
  std::vector<std::string> names;
};

TEST(Physics, AControllerSlidesAlongWallsAndWalksOverTheFloor) {
  Place<BoxCollider>("Floor", {0, -0.5f, 0})->SetSize({100, 1, 100});
  Place<BoxCollider>("Wall", {0, 1, 2})->SetSize({40, 2, 0.1f});
  const auto walker = Place<CharacterController>("Walker", {0, 0, 0});
  walker->SetCenter({0, 1, 0});
  walker->Move({5, 0, 10});
  // The wall's near face is at 2 - 0.05 = 1.95, and the radius of 0.5 stops the walker at 1.45.
  // The 5 along the wall is kept in full, and the floor, whose top is at 0, doesn't hold it back.
  EXPECT_LT(Distance(walker->GetTransform().Position(), Vec3(5, 0, 1.45f)), 0.01f);
}

TEST(Physics, AControllerMayLeaveABodyItOverlapsButNotGoDeeper) {
  Place<CharacterController>("Other", {0.4f, 0, 0});
  const auto walker = Place<CharacterController>("Walker", {0, 0, 0});
  // The bodies are 0.4 apart where 1 would clear them. The step towards the other is refused
  // whole, while the step away is made though it still ends in an overlap.
  walker->Move({0.2f, 0, 0});
  EXPECT_NEAR(walker->GetTransform().Position().x, 0, 1e-3f);
  walker->Move({-0.1f, 0, 0});
  EXPECT_NEAR(walker->GetTransform().Position().x, -0.1f, 1e-3f);
}

TEST(Physics, AControllerInAPackedCrowdGoesDeeperIntoNoBodyAndOneAtItsEdgeWalksOut) {
  // Overlapping bodies round the middle, as a crowd stands round its target; long moves take many strides.
  std::vector<Handle<CharacterController>> crowd;
  for (int i = 0; i < 12; ++i) {
    const float angle = static_cast<float>(i) * kPi / 6;
    // Two rings in turn, so that neighbours overlap each other as well as a walker in the middle.
    const float ring = i % 2 == 0 ? 0.55f : 0.9f;
    crowd.push_back(Place<CharacterController>("Crowd", Vec3(std::cos(angle), 0, std::sin(angle)) * ring));
  }
  const auto walker = Place<CharacterController>("Walker", {0, 0, 0});
  const auto gaps = [&] {
    std::vector<float> each;
    const Vec3 at = walker->GetTransform().Position();
    // Less the two radii of 0.5: below 0 is how deep the bodies overlap, above 0 the free space
    // between them.
    for (const auto& other : crowd) each.push_back(Distance(at, other->GetTransform().Position()) - 1);
    return each;
  };
  for (const Vec3& start : {Vec3(0), Vec3(0.3f, 0, 0.1f), Vec3(-0.2f, 0, 0.4f), Vec3(0.05f, 0, -0.6f)}) {
    for (const Vec3& offset : {Vec3(3, 0, 0), Vec3(-1, 0, 2.5f), Vec3(0.4f, 0, -0.3f), Vec3(0, 0, -6)}) {
      SCOPED_TRACE(testing::Message() << "from " << start.x << "," << start.z << " by " << offset.x << "," << offset.z);
      walker->GetTransform().SetPosition(start);
      const std::vector<float> before = gaps();
      walker->Move(offset);
      const std::vector<float> after = gaps();
      // A body overlapped before may be no deeper after, and one that stood clear may at most be
      // touched. From a gap of -0.45 the bound is -0.45, from a gap of 0.3 it is 0, each less a
      // small tolerance.
      for (std::size_t i = 0; i < crowd.size(); ++i) EXPECT_GE(after[i], std::min(before[i], 0.0f) - 2e-3f) << i;
    }
  }
  // Leaving is never blocked: from the rim, straight out, every stride goes its whole way.
  walker->GetTransform().SetPosition({1.6f, 0, 0});
  // At x = 1.6 the walker still overlaps the two outer bodies at 30 degrees to either side, about
  // 0.94 away, so this also shows that an overlap takes nothing off a move that leads out of it.
  walker->Move({4, 0, 0});
  EXPECT_NEAR(walker->GetTransform().Position().x, 5.6f, 1e-3f);
}

TEST(Physics, AControllerMeetsABodyThatGrewOrWasCarriedIntoItsWay) {
  const auto carrier = SceneObject::Create("Carrier");
  const auto post = Place<BoxCollider>("Post", {6, 1, 3});
  // Reaches from x = 4 to 8, clear of a walker going straight along x = 0. Widened to 16 it
  // reaches from -2 to 14 and bars the way.
  post->SetSize({4, 2, 0.1f});
  post->Object().SetParent(carrier);
  const auto walker = Place<CharacterController>("Walker", {0, 0, 0});
  walker->SetCenter({0, 1, 0});
  const auto walkFromStart = [&] {
    walker->GetTransform().SetPosition({0, 0, 0});
    walker->Move({0, 0, 6});
    return walker->GetTransform().Position().z;
  };
  EXPECT_NEAR(walkFromStart(), 6, 1e-3f);
  post->SetSize({16, 2, 0.1f});
  EXPECT_NEAR(walkFromStart(), 2.45f, 0.01f);
  post->SetSize({4, 2, 0.1f});
  EXPECT_NEAR(walkFromStart(), 6, 1e-3f);
  // Only the parent moves, which brings the post to x = 0: a collider has to be found where its
  // parents carry it, not just where its own transform was set.
  carrier->GetTransform().SetPosition({-6, 0, 0});
  EXPECT_NEAR(walkFromStart(), 2.45f, 0.01f);
}

TEST(Physics, AFastTriggerMeetsEverythingOnItsWayInOrder) {
  // Placed before the nearer one, so the order expected below can't come from the order of
  // creation.
  Place<CharacterController>("Far", {0, 0, 20});
  const auto victim = Place<CharacterController>("Near", {0.9f, 0, 10})->Object().AddComponent<Contacts>();
  Place<CharacterController>("Aside", {1.1f, 0, 15});
  const auto bolt = Place<SphereCollider>("Bolt", {0, 0, 0});
  bolt->is_trigger = true;
  const auto hits = bolt->Object().AddComponent<Contacts>();
  // Lets the bolt be seen at its start; the next step then has a way from 0 to 30 to cover. With
  // both radii 0.5, a body 0.9 off that line is hit and one 1.1 off is missed.
  StepFrames();
  bolt->GetTransform().SetPosition({0, 0, 30});
  StepFrames();
  EXPECT_THAT(hits->names, ElementsAre("Near", "Far"));
  EXPECT_THAT(victim->names, ElementsAre("Bolt"));

  // Coming back from a pool is no flight.
  bolt->Object().SetActive(false);
  bolt->Object().SetActive(true);
  // Taken as a flight, the way from 30 back to 0 would meet both bodies again and make four names.
  bolt->GetTransform().SetPosition({0, 0, 0});
  StepFrames();
  EXPECT_EQ(hits->names.size(), 2u);
}

TEST(Physics, AContactCountsAgainOnlyAfterLeaving) {
  const auto gate = Place<BoxCollider>("Gate", {0, 0, 0});
  gate->is_trigger = true;
  const auto entries = gate->Object().AddComponent<Contacts>();
  Transform& walker = Place<CharacterController>("Walker", {5, 0, 0})->GetTransform();
  // In, deeper in, out, in again: two entries. Three frames at each place show that staying in
  // contact adds none.
  for (const float x : {0.9f, 0.0f, 1.1f, 0.5f}) {
    walker.SetPosition({x, 0, 0});
    StepFrames(3);
  }
  EXPECT_THAT(entries->names, ElementsAre("Walker", "Walker"));
}

TEST(Physics, QueriesFindTheNearestColliderOnTheGivenLayers) {
  const auto floor = Place<BoxCollider>("Floor", {0, 0, 0});
  floor->SetSize({100, 0, 100});
  const auto ball = Place<SphereCollider>("Ball", {0, 5, 5});
  ball->Object().SetLayer(3);
  ball->GetTransform().SetLocalScale(Vec3(2));
  const Ray ray{{0, 10, 0}, {0, -1, 1}};

  EXPECT_EQ(Physics::Raycast(ray).value().collider, ball);
  // The ray runs through the ball's centre, sqrt(50) away, and the scale of 2 makes the radius 1.
  // The direction isn't of unit length, yet the distance is in world units.
  EXPECT_NEAR(Physics::Raycast(ray).value().distance, std::sqrt(50.0f) - 1, 1e-3f);
  EXPECT_LT(Distance(Physics::Raycast(ray, 100, Layers::Mask(0)).value().point, Vec3(0, 0, 10)), 1e-3f);
  // The nearest hit is about 6.07 away, past the limit of 5.
  EXPECT_FALSE(Physics::Raycast(ray, 5));
  EXPECT_FALSE(Physics::Raycast({{0, 10, 0}, kUp}));

  EXPECT_THAT(Physics::OverlapSphere({0, 3, 5}, 1.5f), ElementsAre(ball));
  EXPECT_FALSE(Physics::CheckSphere({0, 3, 5}, 1.5f, Layers::Mask(0)));
}

TEST(Physics, ALevelDistanceIsTheDistanceFromThePointBroughtLevelToTheBit) {
  const Quat tilted = AngleAxis(30, kRight);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<Shape> shapes = {
      {.center = {1, 1, 2}, .radius = 0.5f},
      {.center = {-3.25f, 0.9f, 0.1f}, .half_extents = {0, 0.45f, 0}, .radius = 0.45f},
      {.center = {0, 0, 0}, .half_extents = {-0.0f, 0, -0.0f}, .radius = 0},
      {.center = {0.5f, 1, 0}, .rotation = AngleAxis(90, kUp), .half_extents = {0, 0.5f, 0}, .radius = 0.4f},
      {.center = {2, 1, 2}, .rotation = tilted, .half_extents = {0, 0.5f, 0}, .radius = 0.4f},
      {.center = {0, 0.5f, 0}, .half_extents = {2, 0.5f, 0.05f}},
      {.center = {0, nan, 0}, .half_extents = {0, 0.5f, 0}, .radius = 0.4f},
      {.center = {0, 1, 0}, .half_extents = {0, nan, 0}, .radius = 0.4f},
      {.center = {0, 1, 0}, .half_extents = {0, inf, 0}, .radius = 0.4f},
  };
  const std::vector<Vec3> points = {
      {0, 0, 0},      {1, 1, 2},          {-0.0f, 5, -0.0f}, {1.37f, -2, 2.9f}, {-3.6f, 0.9f, 0.3f},
      {1e-20f, 0, 0}, {1e19f, 0, -1e19f}, {inf, 0, 0},       {nan, 1, 1},       {0.333f, 100, -7.77f},
  };
  for (const Shape& shape : shapes) {
    for (const Vec3& point : points) {
      // The point's own height must not matter here, which is why the points range from -2 to 100
      // in height.
      const float level = shape.LevelDistanceTo(point);
      const float long_way = shape.DistanceTo({point.x, shape.center.y, point.z});
      // Compared as bits, since NaN never equals itself and -0 equals 0 as floats: the first would
      // fail a match, the second would hide a difference.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(level), std::bit_cast<std::uint32_t>(long_way))
          << shape.center.x << " " << shape.half_extents.y << " from " << point.x << "," << point.z;
    }
  }
}

}  // namespace
}  // namespace tavu
