#pragma once

#include <chrono>
#include <functional>

namespace tavu {

inline constexpr float kTestFrameSeconds = 1.0f / 30.0f;
/// How long a frame holds for a reply: under the sanitizers on a busy machine a loopback reply can take seconds, and
/// a reply given up on is a request timed out in game time. As long as the journeys'.
inline constexpr std::chrono::seconds kReplyPatience{30};

/// While one lives, frames hold for a reply only two seconds: for a test whose server stalls on purpose.
struct BriefReplyPatience {
  BriefReplyPatience();
  ~BriefReplyPatience();
  BriefReplyPatience(const BriefReplyPatience&) = delete;
  BriefReplyPatience& operator=(const BriefReplyPatience&) = delete;
};

// These step the world on a stepped clock, and hold each frame until workers and loopback replies are in.

void StepFrames(int count = 1, float frame_seconds = kTestFrameSeconds);
/// The fewest frames that cover so much real time.
void StepSeconds(float seconds);
/// False if the condition doesn't come true within the limit, which is stepped time.
[[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float limit_seconds = 30);

}  // namespace tavu
