// The battle panel in the maze: the campaign's menus give way, and each room offers its lesson.
#include "data/data_storage.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/rules/guide_state.h"
#include "game/rules/maze/plunder_rules.h"
#include "ui/features/battle/battle_keys.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_holder.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr MessageId kNoMoves{10196};

// The lessons of the rooms, by guide group.
constexpr int kBattleLesson = 54, kCampLesson = 14, kDoorLesson = 53, kGambleLesson = 29;
constexpr int kNextDoorLesson = 30;

bool Done(int group) { return GuideState::HasCompleted(group); }

/// In the maze the stage card goes under a dimming window as the maze menu does, whose windows' tops would fall on it;
/// the campaign's dialogs leave it, as some read it.
void TagStageCard(const Handle<SceneObject>& card, bool inMaze) {
  if (card) card->SetTag(inMaze ? std::string(kCornerTag) : std::string());
}

}  // namespace

void UIBinderBattleMain::EnterMaze() {
  SetFightBossBtnActive(false, true);
  for (const Slot slot : {Obj_SkillMenu, Obj_MazeFightMenu, Obj_LeftMenu, Obj_SinglePlayMenu}) {
    onUpdateState_ShowOrHide(slot, false);
  }
  UpdateMazeMove();
  if (chatIsLocked_) {
    onUpdateState_ShowOrHide(Obj_ChatStrip, false);
    onUpdateState_ShowOrHide(Btn_ChatReopen, false);
  } else {
    Hide_ShortChat();
  }
  TagStageCard(GetObj(Son_StageInfo), true);
  isMaze_ = true;
  haveInitSingleMenu_ = false;
}

void UIBinderBattleMain::LeaveMaze() {
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().ExitMaze(true);
  showMazeMenu_ = false;
  for (const Slot slot : {Obj_MazeMenu, Obj_MazeMenuSecond, Obj_MazeInterface}) onUpdateState_ShowOrHide(slot, false);
  TagStageCard(GetObj(Son_StageInfo), false);
  isMaze_ = false;
}

void UIBinderBattleMain::ShowOrHideMazeMenu(bool flag) {
  showMazeMenu_ = flag;
  onUpdateState_ShowOrHide(Obj_MazeMenu, flag);
  onUpdateState_ShowOrHide(Obj_MazeInterface, true);
  onUpdateState_ShowOrHide(Obj_MazeMenuSecond, flag);
  if (!flag) return;
  ShowSweep();
  UpdateCurrentPos();
  StartMazeGuide();
}

void UIBinderBattleMain::ShowSweep() {
  // A floor's rooms can be swept once its monsters have grown.
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  onUpdateState_ShowOrHide(Btn_SweepAll, maze && maze->monster_level > 1);
}

void UIBinderBattleMain::ShowStrengthNotEnough() {
  ShowTip(kNoMoves);
  AudioManager::Instance().PlayUISE(UISound::kRefuse);
}

void UIBinderBattleMain::StartMazeGuide() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  if (!showMazeMenu_ || !guide || UIScene_Lobby::Instance().bottomMenu != UIEnum_MainMenu::Battle ||
      !UIFeatureModule_Guide::CheckMazeGuideCanGuide()) {
    return;
  }
  const DataStorage& store = DataStorage::Instance();
  const Ref<character_maze_info>& maze = store.my_character_maze_info;
  const Ref<maze_room_info> room = maze ? store.dict_maze_room_info.Get(maze->current_index) : nullptr;
  if (!room) return;
  const auto enter = [&] { guide->CheckEnterPanel(UIPanelType::ItemMazeCurrent); };
  const auto fire = [&](std::string_view event) {
    enter();
    guide->TriggerEvt(event);
  };

  if (room->type == ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_EASY) {
    if (room->battle != 0 && !Done(kMapLesson)) fire("Guide_MazeRoom_Map");
    if (room->battle == 0 && !Done(kBattleLesson)) fire("Guide_MazeRoom_Battle");
  } else if (room->type == ENUM_MAZE_ROOM_TYPE_ROOM_CAMP) {
    if (Done(kCampLesson) && !Done(kDoorLesson)) fire("Guide_MazeRoom_EnterDoor");
    if (!Done(kCampLesson) && guide->isPlaying()) guide->GoNext("BattleMain", "Btn_Maze");
  }
  if (room->type == ENUM_MAZE_ROOM_TYPE_ROOM_GAMBLE_1 && room->looted == 0 && !Done(kGambleLesson)) {
    fire("Guide_MazeROOM_GAMBLE1");
  }
  if (room->type == ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_BOSS && maze->boss_clear == 1) {
    if (!Done(kNextDoorLesson)) fire("Guide_MazeROOM_NextDoor");
    return;
  }
  // Whatever was taught, entering the room's marker lets a lesson that starts on entry begin.
  if (room->type != ENUM_MAZE_ROOM_TYPE_ROOM_ROB || maze->pvp_mode != kPreyMode) return enter();
  if (UIFeaturePlunder::GetCurrentRoomRobTargetInfo() || room->battle != 0) return;
  fire("Guide_OpenMazeRoom_Rob");
}

}  // namespace tavu
