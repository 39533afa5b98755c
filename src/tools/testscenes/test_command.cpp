#include "tools/testscenes/test_command.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "game/player/activities.h"
#include "protocol/config_sync.h"

namespace tavu {
namespace {

constexpr std::uint8_t kFirstByte = 108;

}  // namespace

TAVU_REFLECT(TestCommand, Component);

void TestCommand::OnStarted() {
  testArr[0] = kFirstByte;
  // The whole buffer, read as text: its letter and then the zeros.
  LogInfo(std::string(testArr.begin(), testArr.end()));
  ActivityManager::Instance().RegisterServerEvents();
  DataManager::initPrototype(true);
}

}  // namespace tavu
