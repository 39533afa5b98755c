#pragma once

#include <functional>

namespace tavu {

inline constexpr float kTestFrameSeconds = 1.0f / 30.0f;

// These step the world on a stepped clock, and hold each frame until workers and loopback replies are in.

void StepFrames(int count = 1, float frame_seconds = kTestFrameSeconds);
/// The fewest frames that cover so much real time.
void StepSeconds(float seconds);
/// False if the condition doesn't come true within the limit, which is stepped time.
[[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float limit_seconds = 30);

}  // namespace tavu
