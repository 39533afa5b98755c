/*
 * Adds a reset at the shell's stage that removes the platform plugin between tests.
 */
#include "net/platform_manager.h"
#include "tests/support/engine/program_state.h"

namespace tavu {
namespace {

void ResetNet() { PlatformManager::Instance().RemovePlugin(); }

const bool kAdded = (ProgramState::AddReset("net", ProgramState::kShell, ResetNet), true);

}  // namespace
}  // namespace tavu
