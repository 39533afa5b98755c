#include "tools/testmode/selftests/self_tests.h"

#include "engine/core/reflect.h"

namespace tavu {

void RegisterChatDemo();

void RegisterSelfTests() {
  RegisterTypes<MessagerTest>();
  RegisterChatDemo();
}

}  // namespace tavu
