#include "tools/testmode/selftests/self_tests.h"

#include "engine/core/reflect.h"

namespace tavu {

void RegisterSelfTests() { RegisterTypes<MessagerTest>(); }

}  // namespace tavu
