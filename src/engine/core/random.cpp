/*
 * Draws numbers and points from two generators per thread, one for the game and one for cosmetic
 * effects. The public functions pass one of them to shared helpers, which turn its raw 64-bit
 * output into ints, floats and points. A draw advances its generator, so adding, dropping or
 * reordering calls changes what follows for the same seed.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <array>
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
  // Equal bounds return before the modulo, which would divide by zero, and use up no draw. The
  // 64-bit span can't overflow as an int could. Range(5, 2) has span -3 and offsets 0 to 2, so it
  // gives 5, 4 or 3.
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
  // Rounding could step past a bound, hence the clamp; std::clamp needs its bounds in order, and
  // these may be reversed.
  return std::clamp(min + (max - min) * ValueOf(generator), std::min(min, max), std::max(min, max));
}

Vec2 InsideUnitCircleOf(std::mt19937_64& generator) {
  for (;;) {
    // Braces fix the order of the draws, x before y, which call arguments would not.
    const Vec2 point{RangeOf(generator, -1.0f, 1.0f), RangeOf(generator, -1.0f, 1.0f)};
    if (glm::dot(point, point) <= 1) return point;
  }
}

float Signed() { return Range(-1.0f, 1.0f); }

}  // namespace

// Reaches only the calling thread's generators; other threads keep their random_device start.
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
    // Dividing by a length near zero would magnify rounding errors, so such points are drawn
    // again.
    if (const float length = glm::length(point); length > kShortest) return point / length;
  }
}

std::uint32_t MinstdSeedOf(std::uint32_t word) {
  // std::seed_seq::generate for one word in, and the four words out that std::minstd_rand::seed asks for, of which it
  // takes the last.
  constexpr std::size_t n = 4;
  constexpr std::size_t s = 1;
  constexpr std::size_t t = (n - 1) / 2;
  constexpr std::size_t p = (n - t) / 2;
  constexpr std::size_t q = p + t;
  constexpr std::size_t m = std::max(s + 1, n);
  const auto mix = [](std::uint32_t x) { return x ^ (x >> 27); };
  std::array<std::uint32_t, n> out;
  out.fill(0x8b8b8b8b);
  for (std::size_t k = 0; k < m; ++k) {
    const std::uint32_t r1 = 1664525u * mix(out[k % n] ^ out[(k + p) % n] ^ out[(k + n - 1) % n]);
    // Pass 0 adds the word count, pass 1 adds k and the word itself, and later passes add k alone.
    const std::uint32_t r2 = r1 + static_cast<std::uint32_t>(k == 0 ? s : k % n) + (k > 0 && k <= s ? word : 0);
    out[(k + p) % n] += r1;
    out[(k + q) % n] += r2;
    out[k % n] = r2;
  }
  for (std::size_t k = m; k < m + n; ++k) {
    const std::uint32_t r3 = 1566083941u * mix(out[k % n] + out[(k + p) % n] + out[(k + n - 1) % n]);
    const std::uint32_t r4 = r3 - static_cast<std::uint32_t>(k % n);
    out[(k + p) % n] ^= r3;
    out[(k + q) % n] ^= r4;
    out[k % n] = r4;
  }
  // Not reduced here: the engine takes its seed modulo 2^31 - 1 itself.
  return out[n - 1];
}

namespace Cosmetic {

int Range(int min, int max) { return RangeOf(CosmeticGenerator(), min, max); }

float Range(float min, float max) { return RangeOf(CosmeticGenerator(), min, max); }

float Value() { return ValueOf(CosmeticGenerator()); }

Vec2 InsideUnitCircle() { return InsideUnitCircleOf(CosmeticGenerator()); }

}  // namespace Cosmetic

}  // namespace tavu::Random
