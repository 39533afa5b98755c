/*
 * Supplies saturating number conversions, interpolation, damping and rotation helpers on top of
 * glm. Templates in the unnamed namespace hold the logic shared by the scalar and vector
 * overloads. Degenerate input is mostly given a defined result: Normalized returns a zero vector
 * for a negligible one, and the angle and rotation functions test for that zero instead of
 * dividing by a tiny length.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavu {
namespace {

constexpr float kNegligibleLength = 1e-5f;

// Truncates towards zero, with NaN giving 0 and 3e9 as an int giving 2147483647. The comparisons
// include equality because INT64_MAX rounds up to 2^63 as a double, and casting that would be
// undefined.
template <class Integer>
Integer Saturate(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<Integer>(value);
}

template <class Vector>
Vector StepTowards(Vector from, Vector to, float max_step) {
  const float distance = glm::length(to - from);
  // Lands exactly on the target when it is within reach, so repeated steps don't jitter around it.
  // The zero test prevents a division by zero when max_step is negative.
  return distance <= max_step || distance == 0 ? to : from + (to - from) / distance * max_step;
}

// Moves like a critically damped spring, carrying the velocity between calls, so the caller must
// keep it per moving value. From 0 to 10 at rest, with smooth_time 1 and delta_time 0.5, x is 1
// and decay about 0.368, giving a result near 2.63 and a velocity near 7.37.
template <class Vector>
Vector Spring(Vector from, Vector to, Vector& velocity, float smooth_time, float delta_time) {
  if (delta_time <= 0) return from;
  const float omega = 2 / std::max(smooth_time, 1e-4f);
  const float x = omega * delta_time;
  // The cubic, not exp(-x): the smoothing times of the camera, glides, turns and fog are tuned to it.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector offset = from - to;
  const Vector drift = (velocity + omega * offset) * delta_time;
  velocity = (velocity - omega * drift) * decay;
  const Vector result = to + (offset + drift) * decay;
  // A positive product means the step went past the target; stopping there with no velocity
  // prevents oscillation.
  if (glm::dot(to - from, result - to) > 0) {
    velocity = Vector{};
    return to;
  }
  return result;
}

template <class Vector>
Vector UnitOrZero(Vector vector) {
  const float length = glm::length(vector);
  return length > kNegligibleLength ? vector / length : Vector{};
}

}  // namespace

int TruncateToInt(double value) { return Saturate<int>(value); }
std::int64_t TruncateToInt64(double value) { return Saturate<std::int64_t>(value); }
int FloorToInt(double value) { return Saturate<int>(std::floor(value)); }
int CeilToInt(double value) { return Saturate<int>(std::ceil(value)); }
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(double value) { return Saturate<int>(std::nearbyint(value)); }
float Round(float value) { return std::nearbyint(value); }

bool Approximately(float a, float b) {
  // The tolerance grows with the larger operand; the tiny floor lets the strict comparison hold
  // for 0 and 0.
  return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float Repeat(float value, float length) {
  // Flooring wraps negatives upwards, so -30 over 360 gives 330. The clamp catches rounding that
  // would leave the range.
  return length > 0 ? Clamp(value - std::floor(value / length) * length, 0.0f, length) : 0;
}

// With length 3, the value 5 repeats within 6 as 5, lies 2 from the middle and gives 1.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

// Picks the shorter way round, above -180 and up to 180: from 350 to 10 is 20, not -340.
float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * Clamp01(t); }
Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }

Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }
// The result is not wrapped: going from 350 to 10 ends at 370.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }
float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float MoveTowards(float from, float to, float max_step) { return StepTowards(from, to, max_step); }
Vec2 MoveTowards(Vec2 from, Vec2 to, float max_step) { return StepTowards(from, to, max_step); }
Vec3 MoveTowards(Vec3 from, Vec3 to, float max_step) { return StepTowards(from, to, max_step); }

float SmoothDamp(float from, float to, float& velocity, float smooth_time, float delta_time) {
  return Spring(from, to, velocity, smooth_time, delta_time);
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smooth_time, float delta_time) {
  return Spring(from, to, velocity, smooth_time, delta_time);
}

Vec2 Normalized(Vec2 vector) { return UnitOrZero(vector); }
Vec3 Normalized(Vec3 vector) { return UnitOrZero(vector); }

Vec3 ClampLength(Vec3 vector, float max_length) {
  return Length(vector) > max_length ? Normalized(vector) * max_length : vector;
}

float Angle(Vec3 a, Vec3 b) {
  const Vec3 unit_a = Normalized(a);
  const Vec3 unit_b = Normalized(b);
  if (unit_a == Vec3{} || unit_b == Vec3{}) return 0;
  // atan2 stays accurate for nearly parallel vectors, where an arccosine would lose precision.
  return std::atan2(Length(glm::cross(unit_a, unit_b)), glm::dot(unit_a, unit_b)) * kRadToDeg;
}

float Angle(Quat a, Quat b) {
  const Quat turn = glm::conjugate(a) * b;
  // A quaternion and its negation are the same rotation; the absolute value makes both give the
  // smaller angle, at most 180.
  return 2 * std::atan2(Length(Vec3{turn.x, turn.y, turn.z}), std::abs(turn.w)) * kRadToDeg;
}

// The rightmost factor acts first, so z is applied, then x, then y. ToEuler extracts angles for
// this same order.
Quat FromEuler(Vec3 degrees) {
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  const float level = std::hypot(axes[2].x, axes[2].z);
  Vec3 radians{std::atan2(-axes[2].y, level), 0, 0};
  if (level > 1e-4f) {
    radians.y = std::atan2(axes[2].x, axes[2].z);
    radians.z = std::atan2(axes[0].y, axes[1].y);
  } else {
    // Looking straight up or down, yaw and roll are the same turn.
    radians.y = std::atan2(-axes[0].z, axes[0].x);
  }
  // Snapping tiny angles to 0 keeps a rounding error such as -1e-7 from showing up as almost 360.
  const auto wrap = [](float angle) { return std::abs(angle) < 1e-6f ? 0 : Repeat(angle * kRadToDeg, 360); };
  return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  return unit == Vec3{} ? Quat{} : glm::angleAxis(degrees * kDegToRad, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3{}) return {};
  Vec3 x = Normalized(glm::cross(up, z));
  // If up is parallel to forward their cross product vanishes, so another up direction is chosen
  // to get a usable sideways axis.
  if (x == Vec3{}) x = Normalized(glm::cross(std::abs(z.z) < 0.5f ? kForward * -z.y + kUp * z.x : kUp, z));
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat RotateTowards(Quat from, Quat to, float max_degrees) {
  const float angle = Angle(from, to);
  // With 90 degrees to go and a limit of 30, the fraction is one third. A zero angle returns early
  // under any non-negative limit, so it never becomes the divisor there.
  return angle <= max_degrees ? to : Slerp(from, to, max_degrees / angle);
}

}  // namespace tavu
