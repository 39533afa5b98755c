#include "engine/core/random.h"

#include <algorithm>
#include <random>

namespace tavu::Random {
namespace {

// The standard fixes this generator's output but not the distributions', so the ranges below are mapped by hand.
std::mt19937_64& Generator() {
  thread_local std::mt19937_64 generator(std::random_device{}());
  return generator;
}

float Signed() { return Range(-1.0f, 1.0f); }

}  // namespace

void Seed(std::uint64_t seed) { Generator().seed(seed); }

int Range(int min, int max) {
  if (min == max) return min;
  const std::int64_t span = std::int64_t{max} - min;
  const auto offset = static_cast<std::int64_t>(Generator()() % static_cast<std::uint64_t>(std::abs(span)));
  return static_cast<int>(span > 0 ? min + offset : min - offset);
}

float Range(float min, float max) {
  return std::clamp(min + (max - min) * Value(), std::min(min, max), std::max(min, max));
}

float Value() {
  constexpr std::uint64_t kLargest = (1 << 24) - 1;  // As many steps as a float holds exactly.
  return static_cast<float>(Generator()() & kLargest) / static_cast<float>(kLargest);
}

Vec2 InsideUnitCircle() {
  for (;;) {
    const Vec2 point{Signed(), Signed()};
    if (glm::dot(point, point) <= 1) return point;
  }
}

Vec3 InsideUnitSphere() {
  for (;;) {
    const Vec3 point{Signed(), Signed(), Signed()};
    if (glm::dot(point, point) <= 1) return point;
  }
}

Vec3 OnUnitSphere() {
  constexpr float kShortest = 1e-3f;
  for (;;) {
    const Vec3 point = InsideUnitSphere();
    if (const float length = glm::length(point); length > kShortest) return point / length;
  }
}

}  // namespace tavu::Random
