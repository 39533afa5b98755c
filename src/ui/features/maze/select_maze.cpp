// SelectMaze, the choice of the floor that the maze is laid out afresh on, with its floor cells, ItemSelectMaze; and
// MazeChallengeMode, whether a floor that allows it is walked in peace or as prey.
#include "ui/features/maze/select_maze.h"

#include <algorithm>
#include <string_view>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/mode_types.h"
#include "game/modes/mode_views.h"
#include "game/rules/maze/plunder_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/maze/maze_reset.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Lets the player pick a floor and lay the maze out afresh on it, then choose between peace and
// prey. The picked floor lives in temporary data under one key: a cell writes it and broadcasts,
// and the panel and its cells read it back to redraw. The panel also works out whether the reset
// is free, paid or used up, and keeps the price for the request. The challenge panel is opened by
// a signal from the mode and sends its choice as it ends.
constexpr std::string_view kFloorKey = "SelectFloor_InSelectMaze";
constexpr MessageId kTitle{13105}, kReset{9526};
constexpr MessageId kShownFloor{10407}, kTooDeep{10408}, kFloorName{10409}, kFought{10456}, kInProgress{10457};
constexpr int kChapterNames = 12000;
constexpr MessageId kModeTitle{13163}, kPeaceWords{10247}, kPreyWords{10249};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }
std::string WithNum(MessageId id, int num) { return Replace(Message(id), "%num%", ToText(num)); }

// Without a maze record this is 0, so floors from level 1 up count as locked until the record is
// there.
int DeepestFloor() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  return maze ? maze->maze_level : 0;
}

// Does nothing outside the maze mode, which lets the panel open and close elsewhere without
// touching Instance().
void AllowControl(bool allowed) {
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().ActiveControl(allowed);
}

using UIFeaturePlunder::FreeResetsLeft, UIFeaturePlunder::PaidResetsLeft, UIFeaturePlunder::NextResetPrice;

// Holds what the reset button will send, the price and the floor. Steering is off from OnStart to
// OnEnd, so both ends must stay paired.
class UIBinderSelectMaze final : public ClosableBinder {
 public:
  enum Slot {
    Lst_Mazes = 1,
    Txt_CurrentFloor = 2,
    Btn_Reset = 3,
    Img_CostIcon = 4,
    Txt_Cost = 5,
    Txt_Free = 6,
    Txt_LeftTime = 7,
    Txt_Title = 8,
  };
  enum Event { Close_SelectMaze = 1, DoReset_SelectMaze = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Reset, kReset);
    AllowControl(false);
    // The free branch below does not set a price, so this zero is what DoReset sends for a free
    // reset.
    Cost = 0;
    SelectedFloor = 0;
    // Has to come before InitSelectFloor and before the list is filled: the first reads the key
    // for its text, and the cells compare it with their own level to show the mark. It also
    // replaces a pick left from an earlier opening.
    TD::val.Set(kFloorKey, UIFeaturePlunder::GetCurrentFloor());
    InitSelectFloor();
    onUpdateLst(Lst_Mazes, UIFeaturePlunder::GetMazes());
    onUpdateTxt(Txt_Free, Messages::kFree);
    const int free = FreeResetsLeft();
    const int buy = PaidResetsLeft();
    // Free resets are used up before paid ones are offered. With 2 free left the price icon is
    // hidden and the text tells 2; with none free but some to buy, InitCost shows the price; with
    // neither, the button is disabled.
    if (free > 0) {
      onUpdateState_ShowOrHide(Img_CostIcon, false);
      onUpdateState_ShowOrHide(Txt_Free, true);
      onUpdateTxt(Txt_LeftTime, WithNum(Messages::kFreeResetsLeft, free));
      onUpdateState(Btn_Reset, UIStateType::Enable);
    } else if (buy != 0) {
      InitCost();
      onUpdateState(Btn_Reset, UIStateType::Enable);
    } else {
      onUpdateState_ShowOrHide(Img_CostIcon, false);
      onUpdateState_ShowOrHide(Txt_Free, true);
      onUpdateTxt(Txt_Free, Messages::kNoneLeftToday);
      onUpdateState(Btn_Reset, UIStateType::Disable);
    }
  }

  void OnEnd() override { AllowControl(true); }

  // Runs at the start and again whenever a cell broadcasts a new pick, which keeps SelectedFloor,
  // the floor DoReset sends, in step with the shared key.
  void InitSelectFloor() {
    SelectedFloor = TD::val.Get<int>(kFloorKey);
    onUpdateTxt(Txt_CurrentFloor, WithNum(kShownFloor, SelectedFloor));
  }

  // Used when no free reset is left. A price of 0 is still possible and is shown as free, without
  // the icon.
  void InitCost() {
    Cost = NextResetPrice();
    onUpdateState_ShowOrHide(Img_CostIcon, Cost != 0);
    onUpdateState_ShowOrHide(Txt_Free, Cost == 0);
    if (Cost != 0) {
      onUpdateTxt(Txt_Cost, Cost);
    } else {
      onUpdateTxt(Txt_Free, Messages::kFree);
    }
    // The lower bound keeps a negative count from being shown: -1 is told as 0.
    onUpdateTxt(Txt_LeftTime, WithNum(Messages::kFreeResetsLeft, std::max(0, FreeResetsLeft())));
  }

  void DoReset() {
    // A reset is allowed just while a room is being explored in the maze. The mode is checked
    // first, because the second test calls on its instance; in other cases the player gets a tip
    // and nothing is sent.
    if (!GameRoot::ModeInSlot(GameModeType::MazeAdventure) || !GameModeMazeAdventure::Instance().IsExploreRoom()) {
      UIHudText_ValsChangeTip::Instance().Show(Message(Messages::kBusyFighting));
      return;
    }
    // The request needs the id of the floor's configuration, not its level. A level without a
    // configuration sends nothing.
    if (const Ref<maze_map_config> floor = UIFeaturePlunder::GetMazeMapConfigByFloor(SelectedFloor))
      UIFeaturePlunder::DoReset(Cost, floor->id, UIFeaturePlunder::kFromSelectMaze);
  }

  int Cost = 0;
  int SelectedFloor = 0;
};

/// A floor of the maze: passed, the deepest reached, or still locked.
class UIBinderItemSelectMaze final : public ItemBinder<Ref<maze_map_config>> {
 public:
  enum Slot {
    Txt_Chapter = 1,
    Txt_Floor = 2,
    Txt_Fighteed = 3,
    Txt_Progress = 4,
    Con_Locked = 5,
    Img_SelectedStatus = 6,
  };
  enum Event { DoSelect_ItemSelectMaze = 1, Btn_Detail = 2 };

  void Refresh() override {
    Maze = data;
    if (!Maze) return;
    onUpdateTxt(Txt_Floor, WithNum(kFloorName, Maze->level));
    onUpdateTxt(Txt_Fighteed, kFought);
    onUpdateTxt(Txt_Progress, kInProgress);
    // Chapter names lie in a row after the base number, so chapter 2 takes message 12002.
    onUpdateTxt(Txt_Chapter, MessageId{kChapterNames + Maze->chapter});
    const int deepest = DeepestFloor();
    // Exactly one of the three marks is shown. With floor 4 as the deepest, floor 3 is fought, 4
    // is in progress and 5 is locked.
    onUpdateState_ShowOrHide(Txt_Fighteed, Maze->level < deepest);
    onUpdateState_ShowOrHide(Txt_Progress, Maze->level == deepest);
    onUpdateState_ShowOrHide(Con_Locked, Maze->level > deepest);
    UpdateSelectedStatus();
  }

  void UpdateSelectedStatus() {
    // The key is looked for before it is read, so a cell drawn while no pick is stored simply
    // shows no mark.
    const bool picked = Maze && TD::val.Contains(kFloorKey) && TD::val.Get<int>(kFloorKey) == Maze->level;
    onUpdateState_ShowOrHide(Img_SelectedStatus, picked);
  }

  void DoSelect() {
    if (!Maze) return;
    if (Maze->level > DeepestFloor()) {
      UIHudText_ValsChangeTip::Instance().Show(Message(kTooDeep));
      return;
    }
    // Picking the same floor again ends here and spares the panel and its cells a redraw.
    if (TD::val.Contains(kFloorKey) && TD::val.Get<int>(kFloorKey) == Maze->level) return;
    // The key is written before the broadcast, since the listeners take the new floor from it and
    // not from the event.
    TD::val.Set(kFloorKey, Maze->level);
    UINotifyMgr::Broadcast(Events::SelectFloorInSelectMaze);
  }

  // Locked floors can be looked at too, as there is no test against the deepest floor here. The
  // level is stored before the panel loads, so it is there for the panel to read.
  void ToDetail() {
    if (!Maze) return;
    TD::val.Set(kLootDetailFloorKey, Maze->level);
    if (UIFeatureCommon::CheckAvailable(UIPanelType::MazeLootDetail)) UIHub::LoadUI(UIPanelType::MazeLootDetail);
  }

  Ref<maze_map_config> Maze;
};

/// Peace or prey for the floor just laid out; the choice goes to the server as the panel closes.
class UIBinderMazeChallengeMode final : public UIBinder {
 public:
  enum Slot {
    Txt_MazeMode1Name = 1,
    Txt_MazeMode1Des = 2,
    Img_MazeMode1Selected = 3,
    Txt_MazeMode2Name = 4,
    Txt_MazeMode2Des = 5,
    Img_MazeMode2Selected = 6,
    Btn_MakeSure = 7,
    Txt_Title = 8,
  };
  enum Event {
    Close_MazeChallengeMode = 1,
    Close1_MazeChallengeMode = 2,
    Select1_MazeChallengeMode = 3,
    Select2_MazeChallengeMode = 4
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kModeTitle);
    onUpdateTxt(Txt_MazeMode1Name, Messages::kPeace);
    onUpdateTxt(Txt_MazeMode1Des, kPeaceWords);
    onUpdateTxt(Txt_MazeMode2Name, Messages::kPrey);
    onUpdateTxt(Txt_MazeMode2Des, kPreyWords);
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    // Peace is the starting choice. Closing the panel without touching it therefore sends 0.
    IsPVP = false;
    UpdateSelectedStatus();
  }

  // Sent on whatever way the panel ends, so the close buttons have no way to cancel: they confirm
  // the choice as it stands.
  void OnEnd() override { Protocol_character::MazeSetPvp(IsPVP ? 1 : 0); }

  void UpdateSelectedStatus() {
    onUpdateState_ShowOrHide(Img_MazeMode1Selected, !IsPVP);
    onUpdateState_ShowOrHide(Img_MazeMode2Selected, IsPVP);
  }

  void Select1() {
    // The mode already chosen needs no redraw. Nothing goes to the server here, so the player may
    // switch back and forth freely before closing.
    if (!IsPVP) return;
    IsPVP = false;
    UpdateSelectedStatus();
  }

  void Select2() {
    if (IsPVP) return;
    IsPVP = true;
    UpdateSelectedStatus();
  }

  bool IsPVP = false;
};

void CloseChallengeMode() { UIHub::CloseUI(UIPanelType::MazeChallengeMode); }
// A named function, because registration looks this very address up in the signal to see whether
// it was added before; a fresh lambda could not be found that way.
void OpenChallengeMode() { UIHub::LoadUI(UIPanelType::MazeChallengeMode); }

}  // namespace

void RegisterSelectMaze(UIHandler& handlers) {
  using Panel = UIBinderSelectMaze;
  using Cell = UIBinderItemSelectMaze;
  using Mode = UIBinderMazeChallengeMode;
  handlers.Panel<Panel>(UIPanelType::SelectMaze)
      .On(Panel::Close_SelectMaze, &Panel::OnBtnClose)
      .On(Panel::DoReset_SelectMaze, &Panel::DoReset)
      .Listen(Events::SelectFloorInSelectMaze, &Panel::InitSelectFloor);
  // Cells listen to the same event as the panel: the newly picked one shows its mark while the one
  // picked before drops it.
  handlers.Panel<Cell>(UIPanelType::ItemSelectMaze)
      .On(Cell::DoSelect_ItemSelectMaze, &Cell::DoSelect)
      .On(Cell::Btn_Detail, &Cell::ToDetail)
      .Listen(Events::SelectFloorInSelectMaze, &Cell::UpdateSelectedStatus);
  handlers.Panel<Mode>(UIPanelType::MazeChallengeMode)
      .On(Mode::Close_MazeChallengeMode, CloseChallengeMode)
      .On(Mode::Close1_MazeChallengeMode, CloseChallengeMode)
      .On(Mode::Select1_MazeChallengeMode, &Mode::Select1)
      .On(Mode::Select2_MazeChallengeMode, &Mode::Select2);
  // The interface registers again at each start; the mode keeps its listeners.
  if (Signal<>& offer = ModeViews::Instance().OnShowMazeChallengeMode; !offer.Contains(nullptr, OpenChallengeMode))
    offer.Add(OpenChallengeMode);
}

}  // namespace tavu
