/*
 * Turns the object met in the current room into the next step for the player. OpenChest finds the
 * room, leaves the object type for the panel to read, and either takes loot on the spot or asks
 * PanelOf for a panel and opens it if available. For raids PanelOf also stores the target or tells
 * why none can be made, so it must run just when a panel is about to be opened.
 */
#include "ui/features/maze/open_chest.h"

#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_types.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/guide_state.h"
#include "game/rules/maze/plunder_rules.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/maze/maze_keys.h"
#include "ui/features/maze/plunder_units.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu::UIFeaturePlunder {
namespace {

constexpr MessageId kRaidsNeedPrey{10276};
// The lesson whose completion stops the guide from moving on at the boss door.
constexpr int kNextFloorLesson = 30;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// Looted where it lies, with no panel.
void TakeLoot(const character_maze_info& maze, const maze_room_info& room) {
  Protocol_character::MazeRoomLoot(maze.current_index);
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().RemoveCenterObject(false);
  std::vector<std::string> lines;
  for (const Ref<Item>& item : GetItemsByIdAndNumString(room.loot)) {
    // One line for each item, its name with its stack, all shown in a single tip.
    lines.push_back(UIFeatureCommon::NameTimes(item->Name, item->Stack));
  }
  UIHudText_ValsChangeTip::Instance().Show(lines, gui::TextAnchor::MiddleCenter);
}

// Gives None for a type without a panel and for a raid refused by the maze's mode; OpenChest then
// opens nothing. The raid and boss door cases also change stored values that their panels depend
// on.
UIPanelType PanelOf(int type, const character_maze_info& maze) {
  switch (type) {
    case ENUM_MAZE_OBJECT_TYPE_ROOM_ROB:
      // Raiding needs the maze to be in kPreyMode; in another mode the player gets a tip in place
      // of a panel.
      if (maze.pvp_mode != kPreyMode) {
        UIHudText_ValsChangeTip::Instance().Show(Message(kRaidsNeedPrey));
        return UIPanelType::None;
      }
      // The old target goes first, so that if this room has none yet, the door panel doesn't open
      // with the target of another room.
      TD::obj.Remove(PlunderKeys::kTarget);
      if (const Ref<rob_target_info> target = GetCurrentRoomRobTargetInfo()) {
        TD::obj.Set(PlunderKeys::kTarget, target);
        TD::val.Set(PlunderKeys::kMode, 1);
        return UIPanelType::PlunderedChara;
      }
      return UIPanelType::PlunderDoor;
    case ENUM_MAZE_OBJECT_TYPE_ROOM_SHOP:
      return UIPanelType::MazeShop;
    case ENUM_MAZE_OBJECT_TYPE_ROOM_GAMBLE_1:
      return UIPanelType::MazeGameble1;
    case ENUM_MAZE_OBJECT_TYPE_ROOM_GAMBLE_2:
      return UIPanelType::MazeGameble2;
    case ENUM_MAZE_OBJECT_TYPE_ROOM_GAMBLE_3:
      return UIPanelType::MazeGameble3;
    case ENUM_MAZE_OBJECT_TYPE_ROOM_GOBLIN:
      return UIPanelType::MazeGoblin;
    // Types 11, 12, 13 and 19 share the key chest panel, and 14 to 18 the normal one; the exact
    // type still reaches the panel through kObjectKey.
    case 11:
    case 12:
    case 13:
    case 19:
      return UIPanelType::MazeNeedKeyChest;
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
      return UIPanelType::MazeNormalChest;
    case ENUM_MAZE_OBJECT_TYPE_ROOM_MONSTER:
    case ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_CLEAR:
      return UIPanelType::MazeMonster;
    case ENUM_MAZE_OBJECT_TYPE_ROOM_CAMP_BUFF:
      return UIPanelType::MazeBuff;
    case ENUM_MAZE_OBJECT_TYPE_ROOM_CAMP_HELP:
      return UIPanelType::MazeCampHelp;
    case ENUM_MAZE_OBJECT_TYPE_ROOM_CAMP_SHOP:
      return UIPanelType::MazeCampShop;
    case ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_DOOR:
      // Without the resources key the panel opens on the way down.
      TD::val.Remove(kMazeResourceModeKey);
      return UIPanelType::MazaResources;
    default:
      return UIPanelType::None;
  }
}

}  // namespace

void OpenChest(int ObjectType) {
  const DataStorage& store = DataStorage::Instance();
  const Ref<character_maze_info>& maze = store.my_character_maze_info;
  const Ref<maze_room_info> room = maze ? store.dict_maze_room_info.Get(maze->current_index) : nullptr;
  // With no maze or no data for its current room, nothing is stored, sent or opened.
  if (!room) return;
  // Written before the panel loads, so the panel can tell which object it was opened for.
  TD::val.Set(kObjectKey, ObjectType);
  if (ObjectType == ENUM_MAZE_OBJECT_TYPE_ROOM_LOOT) return TakeLoot(*maze, *room);
  const UIPanelType panel = PanelOf(ObjectType, *maze);
  if (panel == UIPanelType::None) return;
  // The raids' panels come with the plunder.
  if (!UIFeatureCommon::CheckAvailable(panel)) return;
  UIHub::LoadUI(panel);
  if (ObjectType != ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_DOOR) return;
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  // Comes after LoadUI, so the guide moves on with the door's panel already asked for, and only
  // while the lesson is not completed.
  if (guide && !GuideState::HasCompleted(kNextFloorLesson)) guide->GoNext("ItemMazeCurrent", "");
}

}  // namespace tavu::UIFeaturePlunder
