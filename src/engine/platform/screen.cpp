/*
 * Keeps the device's size and the render resolution in two static variables, both 720 x 1280 until
 * set.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace tavu::screen {
namespace {

struct Pixels {
  int width = 720;
  int height = 1280;
};

constinit Pixels device;
constinit Pixels resolution;

}  // namespace

int Width() { return resolution.width; }
int Height() { return resolution.height; }
Vec2 Size() { return Vec2(resolution.width, resolution.height); }
void SetResolution(int width, int height) { resolution = {std::max(width, 1), std::max(height, 1)}; }

int DeviceWidth() { return device.width; }
int DeviceHeight() { return device.height; }

void SetDeviceSize(int width, int height) {
  // Goes first so that the device takes the clamped size: 0 x 500 becomes 1 x 500.
  SetResolution(width, height);
  device = resolution;
}

}  // namespace tavu::screen
