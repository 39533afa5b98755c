#pragma once

#include <cstdint>

#include "engine/core/math.h"

/// The one source of chance; a seed gives one sequence on every platform. Each thread has its own. Not for secrets.
namespace tavu::Random {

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

}  // namespace tavu::Random
