#include "tests/support/engine/program_state.h"
#include "ui/framework/ui_handler.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

// Panels close as they do when the interface is cleared, before the world takes their objects.
void ResetInterface() {
  UIHub::Clear();
  // The next start registers every panel again.
  UIHandler::Instance().Clear();
  UIHooks& hooks = UIHooks::Get();
  hooks.onUpdate.RemoveLambdas();
  hooks.onMissingContent.RemoveLambdas();
}

const bool kAdded = (ProgramState::AddReset("interface", ProgramState::kInterface, ResetInterface), true);

}  // namespace
}  // namespace tavu
