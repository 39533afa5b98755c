#include "engine/core/math.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

namespace tavu {
namespace {

TEST(Math, RoundsHalvesToEvenAndSaturates) {
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {-2.5, -2}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {NAN, 0}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt(value), rounded) << value;
}

TEST(Math, RotationsFollowTheWorldsAxes) {
  EXPECT_LT(Distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5f);
  EXPECT_LT(Distance(ToEuler(FromEuler({30, 200, 350})), Vec3{30, 200, 350}), 1e-2f);
  for (const Vec3& direction : {kRight, kUp, -kUp, -kForward, Normalized(Vec3{1, 2, 3})}) {
    EXPECT_LT(Distance(LookRotation(direction) * kForward, direction), 1e-5f);
  }
  EXPECT_EQ(LookRotation({}), Quat{});
  EXPECT_NEAR(ToEuler(RotateTowards({}, FromEuler({0, 90, 0}), 30)).y, 30, 1e-2f);
}

TEST(Math, SmoothDampArrivesWithoutOvershooting) {
  float value = 0, velocity = 500;
  for (int frame = 0; frame < 60; ++frame) {
    value = SmoothDamp(value, 10.0f, velocity, 0.2f, 1 / 30.0f);
    EXPECT_LE(value, 10);
  }
  EXPECT_NEAR(value, 10, 1e-3f);
}

}  // namespace
}  // namespace tavu
