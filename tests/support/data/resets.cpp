#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/databases/database_manager.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "shell/asset_manager.h"
#include "shell/deployment.h"
#include "shell/game_debug.h"
#include "shell/game_manager.h"
#include "shell/level_loader.h"
#include "shell/notify_mgr.h"
#include "shell/object_pool.h"
#include "shell/scene_pool.h"
#include "shell/time_manager.h"
#include "tests/support/engine/program_state.h"

namespace tavu {
namespace {

// After the world, whose objects drop their listeners and pooled objects as they go. What listens with a
// receiver that lives on keeps listening, as in a program that runs on.
void ResetShell() {
  Messenger::RemoveLambdas();
  NotifyMgr::SetTestMode(false);
  ScenePool::ClearAll();
  ScenePool::AutoGrow = true;
  PoolManager::DebugObjectPool = false;
  AssetManager::Instance().Reset();
  TimeManager::ForgetServerTime();
  Deployment::Reread();
  LevelLoader& levels = LevelLoader::Instance();
  for (SignalBase* signal :
       std::initializer_list<SignalBase*>{&levels.OnLoadBegin, &levels.OnLoading, &levels.OnLoadComplete,
                                          &levels.OnUnloadBegin, &levels.OnUnloadScene}) {
    signal->RemoveLambdas();
  }
  // The clock is back at scale 1; the speeds under it must say so too, or the next speed set may not reach it.
  GameDebug::ResetSwitches();
  GameManager::SetGameSpeed(1);
  GameManager::IsSyncPower = true;
}

void ResetStores() {
  DataStorage::Instance().Clear();
  PrototypeStorage::Instance().Clear();
  DatabaseManager::Instance().Unload();
  DataParserHelper::OnMissingMessage().RemoveLambdas();
  TD::Clear();
}

const bool kAdded = (ProgramState::AddReset("shell", ProgramState::kShell, ResetShell),
                     ProgramState::AddReset("stores", ProgramState::kStores, ResetStores), true);

}  // namespace
}  // namespace tavu
