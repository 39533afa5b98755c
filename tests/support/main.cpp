#include <gmock/gmock.h>

#include "tests/support/engine/expected_error.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  tavu::ExpectedError::FailOnOtherErrors();
  return RUN_ALL_TESTS();
}
