/*
 * Checks rounding, quaternion and damping helpers against worked numbers. Rotations and vectors
 * are mostly compared by distance under a tolerance, because they come out of float arithmetic.
 * The damping tests keep the velocity in a variable that each call both reads and rewrites, so one
 * call's result feeds the next.
 */
#include "engine/core/math.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

namespace tavu {
namespace {

TEST(Math, RoundsHalvesToEvenAndSaturates) {
  // Rounding halves away from zero would give 1 and -3 for 0.5 and -2.5. The huge values and NAN
  // have no int equivalent, and a plain cast of them would be undefined.
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {-2.5, -2}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {NAN, 0}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt(value), rounded) << value;
}

TEST(Math, RotationsFollowTheWorldsAxes) {
  EXPECT_LT(Distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5f);
  EXPECT_LT(Distance(ToEuler(FromEuler({30, 200, 350})), Vec3{30, 200, 350}), 1e-2f);
  // Straight up, straight down and straight back are the degenerate directions: parallel to the up
  // axis or opposite to forward.
  for (const Vec3& direction : {kRight, kUp, -kUp, -kForward, Normalized(Vec3{1, 2, 3})}) {
    EXPECT_LT(Distance(LookRotation(direction) * kForward, direction), 1e-5f);
  }
  EXPECT_EQ(LookRotation({}), Quat{});
  EXPECT_NEAR(ToEuler(RotateTowards({}, FromEuler({0, 90, 0}), 30)).y, 30, 1e-2f);
}

TEST(Math, SmoothDampArrivesWithoutOvershooting) {
  // At 500 units a second, one frame of 1/30 s covers about 16.7 units, so an unclamped first step
  // could pass 10.
  float value = 0, velocity = 500;
  for (int frame = 0; frame < 60; ++frame) {
    value = SmoothDamp(value, 10.0f, velocity, 0.2f, 1 / 30.0f);
    EXPECT_LE(value, 10);
  }
  EXPECT_NEAR(value, 10, 1e-3f);
}

TEST(Math, SmoothDampStepsByTheCubicDecay) {
  struct Case {
    float from, to, velocity, smooth_time, delta_time;
    float value, next_velocity;
  };
  // The first and last differ from an exponential decay by more than 1e-3; the second passes its target.
  const Case cases[] = {{0, 10, 0, 0.2f, 1 / 30.0f, 0.44459152f, 23.888523f},
                        {0, 10, 500, 0.2f, 1 / 30.0f, 10, 0},
                        {5, -3, 2, 0.5f, 0.1f, 4.6415701f, -7.7756333f},
                        {0, 10, 0, 0.05f, 1 / 60.0f, 1.4513683f, 136.77811f}};
  for (const Case& step : cases) {
    SCOPED_TRACE(testing::Message() << step.from << " to " << step.to << " at " << step.velocity);
    float velocity = step.velocity;
    EXPECT_NEAR(SmoothDamp(step.from, step.to, velocity, step.smooth_time, step.delta_time), step.value, 1e-5f);
    EXPECT_NEAR(velocity, step.next_velocity, 1e-3f);
  }

  // A vector passes its target only as a whole: here z runs past its goal while the whole still falls short.
  Vec3 velocity{0, 0, 500};
  // The x results equal those of the first scalar case, so the sideways velocity in z does not
  // disturb them.
  EXPECT_LT(Distance(SmoothDamp(Vec3{}, Vec3{10, 0, 0}, velocity, 0.2f, 1 / 30.0f), Vec3{0.44459152f, 0, 11.944262f}),
            1e-4f);
  EXPECT_LT(Distance(velocity, Vec3{23.888523f, 0, 238.88519f}), 1e-3f);
}

}  // namespace
}  // namespace tavu
