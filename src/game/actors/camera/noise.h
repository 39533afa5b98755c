#pragma once

namespace tavu::Noise {

/// 3D simplex noise, from 0 to 1.
float GetNoise(double x, double y, double z);

}  // namespace tavu::Noise
