#pragma once

#include <cstdint>
#include <cstdlib>

namespace testing {
class TestEventListener;
}

namespace tavu {

/// What every test and every journey draws from unless it seeds its own, so that a run repeats. TAVU_TEST_SEED gives
/// another, to look for a test that passes only by chance.
inline std::uint64_t TestSeed() {
  const char* asked = std::getenv("TAVU_TEST_SEED");
  return asked && *asked ? std::strtoull(asked, nullptr, 10) : 1;
}

/// The calendar a test starts on unless it steps its own: Wednesday 4 June 2025, 12:00 UTC, as the journeys. Far from
/// the game day's turn at 05:00, so that no test passes or fails by the hour it runs at.
inline constexpr std::int64_t kTestStartMilliseconds = 1'749'038'400'000;

/// For the test program's main: every test starts on the seed and the calendar above, and so does each reset of the
/// program's state. A failing test names its seed.
testing::TestEventListener* StartEachTestAlike();

}  // namespace tavu
