#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "shell/asset_manager.h"
#include "shell/deployment.h"
#include "shell/game_debug.h"
#include "shell/game_manager.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"
#include "shell/time_manager.h"
#include "tests/support/engine/program_state.h"

namespace tavu {
namespace {

// After the world, since objects drop their listeners and pooled objects as they go.
void ResetShell() {
  NotifyMgr::Clear();
  NotifyMgr::SetTestMode(false);
  ScenePool::ClearAll();
  ScenePool::AutoGrow = true;
  AssetManager::Instance().Reset();
  TimeManager::ForgetServerTime();
  Deployment::Reread();
  // The clock is back at scale 1; the speeds under it must say so too, or the next speed set may not reach it.
  GameManager::SetGameSpeed(1);
  GameDebug::SetGameSpeed(1);
}

void ResetStores() {
  DataStorage::Instance().Clear();
  PrototypeStorage::Instance().Clear();
}

const bool kAdded = (ProgramState::AddReset("shell", ProgramState::kShell, ResetShell),
                     ProgramState::AddReset("stores", ProgramState::kStores, ResetStores), true);

}  // namespace
}  // namespace tavu
