/*
 * Starts a map in one routine that, with initPrototype set, first waits frame by frame for the
 * tables and then the databases; the test controller is left to the stage change callback, which
 * the routine adds after setting the stage.
 */
#include "tools/testscenes/local_game_entry.h"

#include "data/databases/database_manager.h"
#include "engine/core/reflect.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor_manager.h"
#include "game/modes/stages/stage_manager.h"
#include "protocol/config_sync.h"

namespace tavu {

TAVU_REFLECT(LocalGameEntry, Component, mapName, testController, initPrototype);

void LocalGameEntry::OnStarted() { StartRoutine(StartUp()); }

Routine LocalGameEntry::StartUp() {
  if (initPrototype) {
    // What the test controller builds needs the tables and the databases patched from them, so they come first.
    DataManager::initPrototype(false);
    while (DataManager::IsSynchronising()) co_await NextFrame();
    DatabaseManager& databases = DatabaseManager::Instance();
    // Databases that are already set up aren't built again, but are still patched below.
    if (!databases.Inited()) databases.InitDatabases();
    while (!databases.Inited()) co_await NextFrame();
    databases.UpdateByPrototype();
  }
  StageManager& stages = StageManager::Instance();
  stages.SetCurrentStage(StageManager::CreateStage(mapName));
  stages.OnStageChange.Add(this, &LocalGameEntry::OnStageChangeCallback);
  ActorManager::Instance();
}

void LocalGameEntry::OnStageChangeCallback(const StageChangeEventArgs& /*args*/) {
  // The controller is optional; a map can be started without one.
  if (testController) testController->SetActive(true);
}

}  // namespace tavu
