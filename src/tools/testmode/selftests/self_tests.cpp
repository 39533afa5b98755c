#include "tools/testmode/selftests/self_tests.h"

#include "engine/core/reflect.h"
#include "tools/testmode/selftests/device_tests.h"

namespace tavu {

void RegisterChatDemo();

void RegisterSelfTests() {
  RegisterTypes<MessagerTest>();
  RegisterChatDemo();
  RegisterDeviceTests();
}

}  // namespace tavu
