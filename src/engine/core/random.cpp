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

std::mt19937_64& CosmeticGenerator() {
  thread_local std::mt19937_64 generator(std::random_device{}());
  return generator;
}

/// Any constant keeps the two sequences of one seed apart.
constexpr std::uint64_t kCosmeticSalt = 0x9e3779b97f4a7c15;

int RangeOf(std::mt19937_64& generator, int min, int max) {
  if (min == max) return min;
  const std::int64_t span = std::int64_t{max} - min;
  const auto offset = static_cast<std::int64_t>(generator() % static_cast<std::uint64_t>(std::abs(span)));
  return static_cast<int>(span > 0 ? min + offset : min - offset);
}

float ValueOf(std::mt19937_64& generator) {
  constexpr std::uint64_t kLargest = (1 << 24) - 1;  // As many steps as a float holds exactly.
  return static_cast<float>(generator() & kLargest) / static_cast<float>(kLargest);
}

float RangeOf(std::mt19937_64& generator, float min, float max) {
  return std::clamp(min + (max - min) * ValueOf(generator), std::min(min, max), std::max(min, max));
}

Vec2 InsideUnitCircleOf(std::mt19937_64& generator) {
  for (;;) {
    const Vec2 point{RangeOf(generator, -1.0f, 1.0f), RangeOf(generator, -1.0f, 1.0f)};
    if (glm::dot(point, point) <= 1) return point;
  }
}

float Signed() { return Range(-1.0f, 1.0f); }

}  // namespace

void Seed(std::uint64_t seed) {
  Generator().seed(seed);
  CosmeticGenerator().seed(seed ^ kCosmeticSalt);
}

int Range(int min, int max) { return RangeOf(Generator(), min, max); }

float Range(float min, float max) { return RangeOf(Generator(), min, max); }

float Value() { return ValueOf(Generator()); }

Vec2 InsideUnitCircle() { return InsideUnitCircleOf(Generator()); }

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

namespace Cosmetic {

int Range(int min, int max) { return RangeOf(CosmeticGenerator(), min, max); }

float Range(float min, float max) { return RangeOf(CosmeticGenerator(), min, max); }

float Value() { return ValueOf(CosmeticGenerator()); }

Vec2 InsideUnitCircle() { return InsideUnitCircleOf(CosmeticGenerator()); }

}  // namespace Cosmetic

}  // namespace tavu::Random
