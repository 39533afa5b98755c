/*
 * Evaluates 3D simplex noise by adding up what the four corners of the tetrahedron around a point
 * contribute. GetNoise skews space to find the cell and ranks the offset's axes to choose the
 * corners; Contribution hashes each corner to a gradient and fades it with distance. Nothing is
 * stored between calls, so equal coordinates give equal values.
 */
#include "game/actors/camera/noise.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace tavu {
namespace {

constexpr double kSkew = 1.0 / 3;
constexpr double kUnskew = 1.0 / 6;

constexpr std::array<glm::dvec3, 12> kGradients{{{1, 1, 0},
                                                 {-1, 1, 0},
                                                 {1, -1, 0},
                                                 {-1, -1, 0},
                                                 {1, 0, 1},
                                                 {-1, 0, 1},
                                                 {1, 0, -1},
                                                 {-1, 0, -1},
                                                 {0, 1, 1},
                                                 {0, -1, 1},
                                                 {0, 1, -1},
                                                 {0, -1, -1}}};

/// Ken Perlin's reference permutation.
constexpr std::array<std::uint8_t, 256> kPermutation{
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps the index into the table's 256 entries, negative ones too: -1 becomes 255.
int Permute(int index) { return kPermutation[index & 255]; }

double Contribution(glm::ivec3 corner, glm::dvec3 offset) {
  // From a squared distance of 0.6 on, a corner adds nothing. At 0.2 the falloff is 0.4, and its
  // fourth power 0.0256.
  const double falloff = std::max(0.0, 0.6 - glm::dot(offset, offset));
  const int hash = Permute(corner.x + Permute(corner.y + Permute(corner.z)));
  return falloff * falloff * falloff * falloff * glm::dot(kGradients[hash % kGradients.size()], offset);
}

}  // namespace

float Noise::GetNoise(double x, double y, double z) {
  const glm::dvec3 point(x, y, z);
  const glm::dvec3 cell = glm::floor(point + (x + y + z) * kSkew);
  // For the point (0.5, 0.2, 0.1) the skew adds 0.27 to each axis, the cell is (0, 0, 0) and the
  // offset is the point itself.
  const glm::dvec3 offset = point - (cell - (cell.x + cell.y + cell.z) * kUnskew);

  // The simplex's corners are reached by a step along each axis, the axis of the largest offset first.
  std::array axes{0, 1, 2};
  // That point visits (1, 0, 0), (1, 1, 0) and (1, 1, 1). Equal offsets keep the order x, y, z.
  std::ranges::stable_sort(axes, [&](int a, int b) { return offset[a] > offset[b]; });
  glm::dvec3 step(0);
  double sum = Contribution(cell, offset);
  for (int i = 0; i < 3; ++i) {
    step[axes[i]] = 1;
    // A grid step along one axis is, in plain space, 1 on that axis less 1/6 on all three, so the
    // last corner lies 0.5 along each.
    sum += Contribution(cell + step, offset - step + (i + 1) * kUnskew);
  }
  // A sum of 0, as at the origin, gives 0.5.
  return static_cast<float>((32 * sum + 1) / 2);
}

}  // namespace tavu
