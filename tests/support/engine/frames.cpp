/*
 * Advances the world frame by frame on a stepped clock, holding each frame for outstanding replies
 * and background work so that results depend little on the machine's speed. The timed calls all go
 * through StepFrames.
 */
#include "tests/support/engine/frames.h"

#include "engine/core/dispatcher.h"
#include "engine/core/time.h"
#include "engine/device/http.h"
#include "engine/device/web_socket.h"
#include "engine/scene/world.h"
#include "tests/support/engine/test_start.h"

namespace tavu {
namespace {

std::chrono::milliseconds reply_patience = kReplyPatience;

}  // namespace

BriefReplyPatience::BriefReplyPatience() { reply_patience = std::chrono::seconds(2); }

BriefReplyPatience::~BriefReplyPatience() { reply_patience = kReplyPatience; }

void StepFrames(int count, float frame_seconds) {
  // Leaves a date that the test has already set as it is.
  if (!Time::IsDateStepped()) Time::StepDateFrom(kTestStartMilliseconds);
  for (int i = 0; i < count; ++i) {
    HttpRequest::WaitForAll(reply_patience);
    WebSocket::WaitForAll();
    Dispatcher::WaitForPendingWork();
    World::Step(frame_seconds);
  }
}

void StepSeconds(float seconds) {
  // The condition never holds, so this runs to the limit, and the false result carries no news.
  static_cast<void>(StepUntil([] { return false; }, seconds));
}

bool StepUntil(const std::function<bool()>& condition, float limit_seconds) {
  const double deadline = Time::PreciseRealNow() + limit_seconds;
  // Checked before the deadline, so a condition that already holds steps no frame, and one met by
  // the last frame still counts.
  while (!condition()) {
    if (Time::HasReached(Time::PreciseRealNow(), deadline)) return false;
    StepFrames();
  }
  return true;
}

}  // namespace tavu
