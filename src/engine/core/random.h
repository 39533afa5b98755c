#pragma once

#include <cstdint>

#include "engine/core/math.h"

/// The one source of chance; a seed gives one sequence on every platform. Each thread has its own. Not for secrets.
namespace tavu::Random {

/// Seeds both sequences, the game's and the cosmetic one.
void Seed(std::uint64_t seed);

/// In [min, max); equal bounds give that bound, and reversed ones a value in (max, min].
int Range(int min, int max);
/// In [min, max].
float Range(float min, float max);
/// In [0, 1].
float Value();

Vec2 InsideUnitCircle();
Vec3 InsideUnitSphere();
Vec3 OnUnitSphere();

/// The seed that `std::seed_seq{word}` gives a `std::minstd_rand`, worked out as the standard's seed sequence does
/// but without its heap copy of the words: an engine seeded with either draws the same.
std::uint32_t MinstdSeedOf(std::uint32_t word);

/// The same draws from a sequence of their own, for what is only seen or heard (sounds, shakes, sparks), so that
/// how often those run never changes what the game's own draws give.
namespace Cosmetic {
int Range(int min, int max);
float Range(float min, float max);
float Value();
Vec2 InsideUnitCircle();
}  // namespace Cosmetic

}  // namespace tavu::Random
