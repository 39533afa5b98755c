/*
 * Gathers the maze feature's panels under one registration call and provides the jump into the
 * maze. RegisterMaze passes the same UIHandler to each panel group in turn, then ties the maze
 * object event to opening chests and adds the Maze_Shop jump route. That route runs JumpToMaze,
 * which checks entry, follows the route to the battle page and then requests the maze.
 */
#include "ui/features/maze/maze_panels.h"

#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/maze/defensive_setting.h"
#include "ui/features/maze/map_plunder_main.h"
#include "ui/features/maze/maza_resources.h"
#include "ui/features/maze/maze_buff.h"
#include "ui/features/maze/maze_camps.h"
#include "ui/features/maze/maze_chests.h"
#include "ui/features/maze/maze_gambles.h"
#include "ui/features/maze/maze_goods.h"
#include "ui/features/maze/maze_monster.h"
#include "ui/features/maze/maze_question.h"
#include "ui/features/maze/maze_season_award.h"
#include "ui/features/maze/medicinal.h"
#include "ui/features/maze/open_chest.h"
#include "ui/features/maze/plunder_record.h"
#include "ui/features/maze/plundered_chara.h"
#include "ui/features/maze/result_in_plunder.h"
#include "ui/features/maze/select_maze.h"
#include "ui/features/maze/start_plunder.h"

namespace tavu::UIFeatureCommon {
namespace {

constexpr int kMazeShopTip = 82;

void JumpToMaze() {
  // The entry check comes first and short-circuits: when it fails, Follow is not called and the
  // player stays on the current page. If Follow fails, no request is sent either.
  if (!CheckCanEnterMaze() ||
      !Follow(
          {.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE, .closesEquipment = false, .page = UIEnum_MainMenu::Battle}))
    return;
  RequestMaze();
  // Marks the shop tip as read on arrival, but sends the request just when the tip's value is at
  // least 1, which spares a call when there is nothing to clear.
  if (UIFeatureTips::getTipsValue(ToText(kMazeShopTip)) >= 1) Protocol_character::TipsRead(kMazeShopTip, "");
}

}  // namespace
}  // namespace tavu::UIFeatureCommon

namespace tavu {

void RegisterMaze(UIHandler& handlers) {
  RegisterMapPlunderMain(handlers);
  RegisterMazeMonster(handlers);
  RegisterSelectMaze(handlers);
  RegisterMazaResources(handlers);
  RegisterMazeChests(handlers);
  RegisterMazeGambles(handlers);
  RegisterMazeQuestion(handlers);
  RegisterMazeGoods(handlers);
  RegisterMazeBuff(handlers);
  RegisterMazeCamps(handlers);
  RegisterMedicinal(handlers);
  RegisterMazeSeasonAward(handlers);
  RegisterPlunderedChara(handlers);
  RegisterStartPlunder(handlers);
  RegisterResultInPlunder(handlers);
  RegisterDefensiveSetting(handlers);
  RegisterPlunderRecord(handlers);
  handlers.Listen(Events::GameInteractMazeObject, UIFeaturePlunder::OpenChest);
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  // The route needs neither of the arguments a jump passes, so the lambda drops them to fit
  // JumpToMaze to the expected signature.
  AddJump(Jump::Maze_Shop, [](int, bool) { JumpToMaze(); });
}

}  // namespace tavu
