#include <gmock/gmock.h>

#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/keyrings.h"
#include "tests/support/engine/program_state.h"
#include "tests/support/engine/test_start.h"

// SDL_image loses a few bytes over a malformed SVG, and the software GL driver now and then.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0\nleak:swrast_dri"; }

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  tavu::ExpectedError::FailOnOtherErrors();
  tavu::keyring::Use(std::make_shared<tavu::NoKeyring>());
  testing::UnitTest::GetInstance()->listeners().Append(tavu::ProgramState::ResetAfterEachTest());
  testing::UnitTest::GetInstance()->listeners().Append(tavu::StartEachTestAlike());
  return RUN_ALL_TESTS();
}
