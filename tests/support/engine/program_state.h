#pragma once

#include <functional>

namespace testing {
class TestEventListener;
}

namespace tavu {

/// Puts what lives for the whole program back as a test program finds it at launch, so that its tests can run one
/// after another in one process. The test program's main resets before every test but the first. A fixture whose
/// objects write into its members resets in its `TearDown` too, while they are still there. Each layer's
/// tests/support/*/resets.cpp adds what that layer keeps.
namespace ProgramState {

/// What sits on top is taken down before what it stands on, and what outlives the world's objects after them.
enum Order {
  kInterface = 200,
  kGame = 100,
  kWorld = 0,     ///< Objects, routines, queues, the clock, input, screen, light, sound, environment, folders.
  kShell = -100,  ///< The bus, pools, packages, the server's time.
  kStores = -200,
  kTest = -300,  ///< What a test program keeps of its own.
};

/// Resets run by falling `order`. Adding a key again does nothing.
void AddReset(const char* key, int order, std::function<void()> reset);

/// Safe to run again.
void Reset();

/// For the test program's main: resets between tests, and first notes the environment to restore.
testing::TestEventListener* ResetAfterEachTest();

}  // namespace ProgramState
}  // namespace tavu
