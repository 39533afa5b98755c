// Space is in metres: +y up, +z forward and north, +x right and east. Angles are degrees; positive yaw turns +z
// towards +x.
#pragma once

#include <cstdint>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tavu {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // The default is no rotation.
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// Channels from 0 to 1, not premultiplied.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  bool operator==(const Color&) const = default;
};

struct Rect {
  Vec2 min;
  Vec2 max;

  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  /// The point at these fractions of its size.
  Vec2 At(Vec2 fraction) const { return {min.x + Width() * fraction.x, min.y + Height() * fraction.y}; }
  Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 point) const { return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y; }
  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};

  Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// Conversions to integers saturate, and turn NaN into 0.
int TruncateToInt(double value);
std::int64_t TruncateToInt64(double value);
int FloorToInt(double value);
int CeilToInt(double value);
/// Halves go to the even neighbour.
int RoundToInt(double value);
float Round(float value);

/// Unlike std::clamp, it accepts `low > high`: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
  return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
/// Equal but for rounding errors.
bool Approximately(float a, float b);
/// Wraps into [0, length].
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);

// Interpolation clamps `t` to [0, 1].
float Lerp(float from, float to, float t);
Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Color Lerp(Color from, Color to, float t);
Quat Slerp(Quat from, Quat to, float t);
float LerpAngle(float from, float to, float t);
float InverseLerp(float from, float to, float value);

float MoveTowards(float from, float to, float max_step);
Vec2 MoveTowards(Vec2 from, Vec2 to, float max_step);
Vec3 MoveTowards(Vec3 from, Vec3 to, float max_step);

/// A critically damped spring that arrives in about `smooth_time` and never overshoots.
float SmoothDamp(float from, float to, float& velocity, float smooth_time, float delta_time);
Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smooth_time, float delta_time);

/// Zero stays zero.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
inline float Length(Vec2 vector) { return glm::length(vector); }
inline float Length(Vec3 vector) { return glm::length(vector); }
inline float SqrLength(Vec3 vector) { return vector.x * vector.x + vector.y * vector.y + vector.z * vector.z; }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
/// The vector on the ground plane.
inline Vec3 Flattened(Vec3 vector) { return {vector.x, 0, vector.z}; }
Vec3 ClampLength(Vec3 vector, float max_length);
/// From 0 to 180; 0 if either is zero.
float Angle(Vec3 a, Vec3 b);
float Angle(Quat a, Quat b);

/// Roll about z, then pitch about x, then yaw about y.
Quat FromEuler(Vec3 degrees);
/// Each angle from 0 to 360.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns +z to `forward`; no rotation for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat RotateTowards(Quat from, Quat to, float max_degrees);

}  // namespace tavu
