/*
 * Registers the components of the self-tests and demos and adds their four scenes by name to the
 * test scenes.
 */
#include "tools/testmode/selftests/self_tests.h"

#include "engine/core/reflect.h"
#include "tools/testmode/selftests/device_tests.h"
#include "tools/testscenes/test_scenes.h"

namespace tavu {

// Defined in chat_demo.cpp; self_tests.h doesn't declare it.
void RegisterChatDemo();

void RegisterSelfTests() {
  RegisterTypes<MessagerTest>();
  RegisterChatDemo();
  RegisterDeviceTests();
  for (const char* scene : {"MessagerTest", "ChatDemo", "CommonTest", "AssetBundleTest"}) TestScenes::Add(scene);
}

}  // namespace tavu
