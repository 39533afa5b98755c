#include "game/modes/modes.h"

#include "engine/core/reflect.h"
#include "game/modes/flow_states.h"
#include "game/modes/game_mode_singleplay.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/path_grid.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage_database.h"

namespace tavu {

void RegisterModes() {
  RegisterTypes<GameRoot, GameModeSingleplay, GameModeDevilSpace, MonsterSpawner, PlayerSpawner, PathGrid>();
  RegisterFlowStates();
  RegisterStageDatabases();
  GameRoot::RegisterMode(GameModeType::Singleplay, "GameModeSingleplay");
  GameRoot::RegisterMode(GameModeType::DevilSpace, "GameModeDevilSpace");
}

}  // namespace tavu
