/*
 * Lays ground, blockers and obstacles in the scene and checks the points and paths that Navigation
 * then finds among them. Place leaves its object in the scene after the handle is dropped, so
 * ground laid through a temporary handle still counts. The first query expects no ground at all,
 * so objects left over from another test would break it.
 */
#include "engine/navigation/navigation.h"

#include <gmock/gmock.h>

namespace tavu {
namespace {

template <class T>
Handle<T> Place(Vec3 position) {
  const auto object = SceneObject::Create();
  object->GetTransform().SetPosition(position);
  return object->AddComponent<T>();
}

/// How near the path between two points comes to the origin.
float Clearance(Vec3 start, Vec3 end) {
  std::vector<Vec3> corners;
  EXPECT_TRUE(Navigation::FindPath(start, end, corners));
  // One bound on the sum of both gaps: a path that stops short of its goal fails here.
  EXPECT_LT(Distance(corners.at(0), start) + Distance(corners.back(), end), 0.01f);
  float nearest = Length(start);
  for (size_t i = 1; i < corners.size(); ++i) {
    // A leg can pass nearer the origin than either of its corners, so it is sampled in hundredths.
    for (float t = 0; t <= 1; t += 0.01f) nearest = std::min(nearest, Length(Lerp(corners[i - 1], corners[i], t)));
  }
  return nearest;
}

TEST(Navigation, TheNearestPointIsOnTheGroundWithinTheDistance) {
  EXPECT_FALSE(Navigation::NearestPoint({0, 0, 0}, 10));
  const auto ground = Place<NavGround>({0, 0, 0});
  ground->size = {40, 40};
  EXPECT_EQ(Navigation::NearestPoint({3, 1, -7}, 2), Vec3(3, 0, -7));
  EXPECT_FALSE(Navigation::NearestPoint({3, 3, -7}, 2));
  // The ground ends at x = 20, yet points on it stop about half a unit inside that edge.
  EXPECT_NEAR(Navigation::NearestPoint({25, 0, 0}, 10).value().x, 19.5f, 0.3f);
  EXPECT_FALSE(Navigation::NearestPoint({25, 0, 25}, 6));
  ground->Object().DestroyNow();
  EXPECT_FALSE(Navigation::NearestPoint({0, 0, 0}, 10));
}

TEST(Navigation, PathsGoRoundBlockersAndSwitchedOnObstacles) {
  Place<NavGround>({0, 0, 0})->size = {40, 40};
  // The straight line between these runs through the origin, so an open path has a clearance near
  // 0.
  const Vec3 start(-15, 0, -3), end(15, 0, 3);
  EXPECT_LT(Clearance(start, end), 0.2f);

  const auto obstacle = Place<NavObstacle>({0, 0, 0});
  obstacle->radius = 2;
  EXPECT_NEAR(Clearance(start, end), 2.6f, 0.6f);
  obstacle->GetTransform().SetPosition({0, 0, 12});
  EXPECT_LT(Clearance(start, end), 0.2f);
  obstacle->GetTransform().SetPosition({0, 0, 0});
  EXPECT_GT(Clearance(start, end), 2);
  obstacle->SetEnabled(false);
  EXPECT_LT(Clearance(start, end), 0.2f);

  const auto blocker = Place<NavBlocker>({0, 0, 0});
  blocker->outline = NavArea::Outline::Ellipse;
  blocker->size = {8, 8};
  EXPECT_NEAR(Clearance(start, end), 4.6f, 0.6f);
}

TEST(Navigation, APathToAnIslandStopsAtTheShore) {
  Place<NavGround>({0, 0, 0})->size = {6, 6};
  Place<NavGround>({8, 0, 0})->size = {6, 6};
  std::vector<Vec3> corners;
  ASSERT_TRUE(Navigation::FindPath({0, 0, 0}, {7, 0, 0}, corners));
  EXPECT_NEAR(corners.back().x, 2.5f, 0.3f);
  EXPECT_TRUE(Navigation::NearestPoint({7, 0, 0}, 0.1f));
  EXPECT_FALSE(Navigation::FindPath({0, 0, 0}, {50, 0, 0}, corners));
  // The vector still held the path found above, so a failed search has to empty it.
  EXPECT_TRUE(corners.empty());
}

}  // namespace
}  // namespace tavu
