// The hooks of the maze's graph (graphs/GameModeMazeAdventure.xml).
#include "engine/animation/state_hook.h"
#include "engine/core/reflect.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"

namespace tavu {
namespace {

// Looked up at every call, so the hooks hold no state and the mode's own fields stay the only
// record of progress.
GameModeMazeAdventure& Maze() { return GameModeMazeAdventure::Instance(); }

class SBMazeInitGame final : public StateHook {
  TAVU_REFLECTED(SBMazeInitGame);
  void OnStateEnter(Animator&, const StateInfo&) override { Maze().GameInit(); }
};

class SBMazeInitLevel final : public StateHook {
  TAVU_REFLECTED(SBMazeInitLevel);
  void OnStateEnter(Animator&, const StateInfo&) override { Maze().InitLevel(); }
};

class SBMazeInitRoom final : public StateHook {
  TAVU_REFLECTED(SBMazeInitRoom);
  void OnStateEnter(Animator&, const StateInfo&) override { Maze().InitRoom(); }
};

class SBMazeEnterRoom final : public StateHook {
  TAVU_REFLECTED(SBMazeEnterRoom);
  void OnStateEnter(Animator&, const StateInfo&) override { Maze().EnterRoom(); }
};

// The one state here that also works while it lasts and on leaving. What ExploreRoom sets up is
// paired with ExitExploreRoom, which runs however the graph leaves the state.
class SBMazeExploreRoom final : public StateHook {
  TAVU_REFLECTED(SBMazeExploreRoom);
  void OnStateEnter(Animator&, const StateInfo&) override { Maze().ExploreRoom(); }
  void OnStateUpdate(Animator&, const StateInfo&) override { Maze().UpdateExploreRoom(); }
  void OnStateExit(Animator&, const StateInfo&) override { Maze().ExitExploreRoom(); }
};

// Only passes the graph's step on; which room comes next was settled earlier in the mode, by
// nextRoomIndex_ when a door was used.
class SBMazeToNextRoom final : public StateHook {
  TAVU_REFLECTED(SBMazeToNextRoom);
  void OnStateEnter(Animator&, const StateInfo&) override { Maze().ToNextRoom(); }
};

TAVU_REFLECT(SBMazeInitGame, void);
TAVU_REFLECT(SBMazeInitLevel, void);
TAVU_REFLECT(SBMazeInitRoom, void);
TAVU_REFLECT(SBMazeEnterRoom, void);
TAVU_REFLECT(SBMazeExploreRoom, void);
TAVU_REFLECT(SBMazeToNextRoom, void);

}  // namespace

// The hooks are registered along with the mode because the graph refers to them. The root is given
// the mode by name, so that string has to stay in step with the class.
void RegisterMaze() {
  RegisterTypes<GameModeMazeAdventure, SBMazeInitGame, SBMazeInitLevel, SBMazeInitRoom, SBMazeEnterRoom,
                SBMazeExploreRoom, SBMazeToNextRoom>();
  RegisterMazeLayout();
  GameRoot::RegisterMode(GameModeType::MazeAdventure, "GameModeMazeAdventure");
}

}  // namespace tavu
