// The battle panel's maze menu: the moves and their countdown, the way out, and the bars and speed around room fights;
// with the small map's rooms, ItemMazeRoom_1, and its marker, ItemMazeCurrent.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/game_variant.h"
#include "data/local_data.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/daily_buy.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/actors/audio/audio_manager.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_types.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/player/player_manager.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/time_text.h"
#include "game/rules/guide_state.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/maze/room_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/game_manager.h"
#include "ui/events.h"
#include "ui/features/battle/battle_keys.h"
#include "ui/features/battle/controls/buff_icons.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/features/battle/rewards/rewards.h"
#include "ui/features/common/dialogs/select_buy_count.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr MessageId kNoMovesToSweep{9228}, kAllRoomsOpen{9267};
constexpr int kSweepTipWidth = 560;
constexpr char kDefensiveDot[] = "80", kFightRecordDot[] = "81", kMazeResourcesDot[] = "103";
constexpr int kResourcesLesson = 19;
constexpr int kBoughtAtOnce = 5;
constexpr int kWinSound = 100006;
constexpr int kLossSound = 100002;
constexpr std::uint32_t kLossTipMs = 1500;
constexpr std::string_view kSpeedKey = "MazeBattleSpeed_InMaze";

// Gives each character a saved speed of its own: id 42 makes "MazeBattleSpeed_InMaze42". With no
// character loaded the id part is 0. InitMazeSpeed and AddMazeFightSpeed both build their key
// here, so what one saves the other finds.
std::string SpeedKey() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return fmt::format("{}{}", kSpeedKey, me ? me->id : 0);
}

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

using Binder = UIBinderBattleMain;

// ListenMazeMenu ties each number to its handler. Not every name tells the action: ResetPlunder
// opens the defence settings, and ShowMonsterDes shows the help on peace and prey.
enum Event {
  ToPVE_BattleMain = 11,
  ShowMazeResources_BattleMain = 12,
  ShowMazeMap_BattleMain = 13,
  AddStrength_BattleMain = 14,
  FightRecord_BattleMain = 15,
  ResetPlunder_BattleMain = 16,
  AddMazeFightSpeed_BattleMain = 17,
  ShowMonsterDes_BattleMain = 18,
  SweepAll_BattleMain = 19
};
constexpr MessageId kMovesHelp{10316};
constexpr MessageId kPeaceOrPreyHelp{10317};

constexpr Vec2 kMarkerSize{30, 30};
// UpdateCurrentMapPos turns row numbers into scroll offsets with this, so it has to match the
// height of the cells in the list, or the view drifts away from the marker.
constexpr float kRowHeight = 30;

/// A room of the small map: lit once opened, with what it holds once revealed.
class UIBinderItemMazeRoom_1 final : public ItemBinder<int> {
  enum Slot { Img_Open = 1, Img_Icon = 2, Img_IconOverlay = 3 };

 public:
  // The cell's data is the room's index, counted from 1 as InitSmallMazeMap fills the list; the
  // same numbering as current_index, which is how the marker finds its cell.
  int GetRoomIndex() const { return data; }
  void Refresh() override { initRoom(); }

  // Runs on a refresh of the cell and again whenever the room store changes, so it starts by
  // hiding both icons: one shown by an earlier run would otherwise stay on a room that no longer
  // has it.
  void initRoom() {
    onUpdateState_ShowOrHide(Img_Icon, false);
    onUpdateState_ShowOrHide(Img_IconOverlay, false);
    const Ref<maze_room_info> room = DataStorage::Instance().dict_maze_room_info.Get(data);
    // A room without a record is drawn as closed and empty.
    if (!room) {
      onUpdateState_ShowOrHide(Img_Open, false);
      return;
    }
    onUpdateState_ShowOrHide(Img_Open, room->open == 1);
    const UIFeaturePlunder::SmallMapLook look = UIFeaturePlunder::GetSmallMapRoomLook(*room);
    // The overlay is only looked at once there is an icon, so it never stands alone.
    if (look.icon.empty()) return;
    onUpdateImg(Img_Icon, look.icon);
    onUpdateState_ShowOrHide(Img_Icon, true);
    if (look.overlay.empty()) return;
    onUpdateImg(Img_IconOverlay, look.overlay);
    onUpdateState_ShowOrHide(Img_IconOverlay, true);
  }
};

/// The first open cell of the small map for that room.
Handle<gui::RectTransform> CellOf(int index) {
  for (const Ref<UIBinderItemMazeRoom_1>& cell :
       UIHub::GetBinders<UIBinderItemMazeRoom_1>(UIPanelType::ItemMazeRoom_1)) {
    // Null comes back both when no open cell has that index and when the cell's holder is gone, so
    // callers have to test the result.
    if (cell->GetRoomIndex() != index) continue;
    const Handle<UIHolder> holder = UIHub::GetHolder(cell->insID);
    return holder ? holder->Object().GetComponent<gui::RectTransform>() : nullptr;
  }
  return nullptr;
}

/// A tap buys moves; holding the button explains them.
void OnMoreMoves(Binder& panel, Btn_EvtTyp kind) {
  switch (kind) {
    case Btn_EvtTyp::NormalClick:
      return panel.AddStrength();
    case Btn_EvtTyp::LongPress_MouseDown:
      return panel.ShowMazeDes(kMovesHelp);
    // Any other kind of event hides the help, which is how it closes when a long press ends.
    default:
      return panel.HideMazeDes();
  }
}

// The help stays up only while the button is held: the press opens it, and whatever event follows
// closes it.
void OnPeaceOrPrey(Binder& panel, Btn_EvtTyp kind) {
  if (kind == Btn_EvtTyp::Pressed_MouseDown) return panel.ShowMazeDes(kPeaceOrPreyHelp);
  panel.HideMazeDes();
}

}  // namespace

// Runs on each change of the character's maze info, so the moves and the peace or prey badge
// follow the store without being asked.
void UIBinderBattleMain::UpdateMazeMove() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  if (!maze) return;
  UpdatemazeMoveCoolDown();
  const bool prey = maze->pvp_mode == kPreyMode;
  onUpdateImg(Img_PeaceOrPrey, prey ? "UI_Icon_Prey" : "UI_Icon_Peace");
  onUpdateTxt(Txt_PeaceOrPrey, prey ? Messages::kPrey : Messages::kPeace);
}

// Besides the text, this refreshes canSweepAll_, the flag SweepAll tests before it sends anything.
// Without moves to show, both keep their last values.
void UIBinderBattleMain::UpdatemazeMoveCoolDown() {
  const std::optional<UIFeaturePlunder::MazeMoves> moves = UIFeaturePlunder::GetMazeMoves();
  if (!moves) return;
  canSweepAll_ = moves->canSweep;
  std::string text = fmt::format("{}/{}", moves->shown, moves->max);
  // A negative secondsToNext means no countdown, and the text is then plain, such as "50/50". At 0
  // or more the time follows in brackets.
  if (moves->secondsToNext >= 0) text += "(" + UIFeatureCommon::GetTimeStringNoMinutes(moves->secondsToNext) + ")";
  onUpdateTxt(Txt_MazeMoves, text);
}

// Two limits are checked before the purchase dialog opens: first the room left below the maximum,
// then the purchases left today. Each has a message of its own.
void UIBinderBattleMain::AddStrength() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  if (!maze) return;
  const int most = PrototypeStorage::Instance().s_maze_setting->maze_move_max;
  // There must be room for a whole purchase of five. With a maximum of 50, 45 moves pass (45 + 5 =
  // 50), while 46 are refused (51).
  if (maze->maze_move + kBoughtAtOnce > most) {
    UIHudText_ValsChangeTip::Instance().Show(Replace(Message(Messages::kTooManyMoves), "%num%", ToText(most)));
    return;
  }
  const int left = UIFeatureSysCost::GetLeftCanBuyTime(ENUM_DAILY_BUY_DAILY_BUY_MAZE_MOVE);
  // The unlimited value is tested by name, so it passes whether or not it is a positive number.
  if (left > 0 || left == UIFeatureSysCost::kUnlimited) {
    // The dialog sells more than one kind of thing, so the kind is stored before it loads.
    TD::val.Set(kBuyKindKey, static_cast<int>(ENUM_DAILY_BUY_DAILY_BUY_MAZE_MOVE));
    UIHub::LoadUI(UIPanelType::SelectBuyCount);
    return;
  }
  UIHub::LoadCheckDialog_Notify(Message(Messages::kNoMorePurchasesToday),
                                {{UIEnum_CheckDlgBtnType::Confirm, Message(Messages::kConfirm)}});
}

// Each dot added here is taken off in EndMazeMenu with the same key, id and slot. A new dot needs
// its line in both.
void UIBinderBattleMain::StartMazeMenu() {
  UIFeatureNew& dots = UIFeatureNew::Instance();
  dots.Add(kFightRecordDot, insID, Img_FightRecordDot);
  dots.Add(kDefensiveDot, insID, Img_DefensiveDot);
  dots.Add(kMazeResourcesDot, insID, Img_MazeResourcesDot);
}

void UIBinderBattleMain::EndMazeMenu() {
  UIFeatureNew& dots = UIFeatureNew::Instance();
  dots.Remove(kFightRecordDot, insID, Img_FightRecordDot);
  dots.Remove(kDefensiveDot, insID, Img_DefensiveDot);
  dots.Remove(kMazeResourcesDot, insID, Img_MazeResourcesDot);
}

// Each of these panels may be missing from this version, which the player is then told.
void UIBinderBattleMain::ShowMazeResources() {
  if (!UIFeatureCommon::CheckAvailable(UIPanelType::MazaResources)) return;
  // Stored before the panel loads, so the mode is there when it opens.
  TD::val.Set(kMazeResourceModeKey, 1);
  UIHub::LoadUI(UIPanelType::MazaResources);
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  // The panel is already open at this point. Only a player who hasn't completed the lesson goes on
  // to it, and only if the guide exists.
  if (!guide || GuideState::HasCompleted(kResourcesLesson)) return;
  guide->CheckEnterPanel(UIPanelType::MazaResources);
  guide->TriggerEvt("Guide_MazeResource");
}

void UIBinderBattleMain::ShowMazeMap() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  if (guide && !GuideState::HasCompleted(kMapLesson)) guide->GoNext("BattleMain", "Btn_MazeMap");
  if (UIFeatureCommon::CheckAvailable(UIPanelType::Map_PlunderMain)) UIHub::LoadUI(UIPanelType::Map_PlunderMain);
}

void UIBinderBattleMain::ToDefensiveSetting() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  // Unlike ShowMazeMap, this also asks that the guide is playing, so a tap outside a running
  // lesson doesn't move it on.
  if (guide && guide->isPlaying() && !GuideState::HasCompleted(kDefenceLesson)) {
    guide->GoNext("BattleMain", "Btn_Defensive");
  }
  if (UIFeatureCommon::CheckAvailable(UIPanelType::DefensiveSetting)) UIHub::LoadUI(UIPanelType::DefensiveSetting);
}

void UIBinderBattleMain::ShowFightRecord() {
  if (UIFeatureCommon::CheckAvailable(UIPanelType::PlunderRecord)) UIHub::LoadUI(UIPanelType::PlunderRecord);
}

// Refuses with a tip when there are no moves to sweep with or no rooms left to open, and only then
// sends the request. The award waits for the reply, in MazeFarmCallBack.
void UIBinderBattleMain::SweepAll() {
  if (!canSweepAll_) {
    UIHudText_ValsChangeTip::Instance().Show(Message(kNoMovesToSweep), kSweepTipWidth);
    return;
  }
  const Ref<maze_map_config> map = UIFeaturePlunder::GetMazeMapConfig();
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  if (!map || !maze) return;
  // Every cell of the grid counts as a room: a map of 10 by 12 is done at 120 opened rooms.
  if (maze->room_opened >= map->width * map->height) {
    UIHudText_ValsChangeTip::Instance().Show(Message(kAllRoomsOpen), kSweepTipWidth);
    return;
  }
  Protocol_character::MazeFarm();
  ProtocolManager::SetHttpCallback(this, [this] { MazeFarmCallBack(); });
}

void UIBinderBattleMain::MazeFarmCallBack() {
  UpdateCurrentPos();
  // Makes sure the award panel finds the key. An income already stored is kept; a sweep that left
  // none gets an empty value.
  if (!TD::obj.Contains(kMazeSweepIncomeKey)) TD::obj.Set(kMazeSweepIncomeKey, AnyValue());
  UIHub::LoadUI(UIPanelType::AwardNormal);
}

// Both helps share this one box, so a second one replaces the text of the first, and HideMazeDes
// closes whichever is up.
void UIBinderBattleMain::ShowMazeDes(MessageId message) {
  onUpdateTxt(Txt_MazeDes, message);
  onUpdateState_ShowOrHide(Obj_MazeDes, true);
}

void UIBinderBattleMain::HideMazeDes() { onUpdateState_ShowOrHide(Obj_MazeDes, false); }

// Ends a fight against a room's monsters: announces the outcome, then undoes what
// HideCommonTopAndBottom set up for the fight and brings the maze menu back. The second half is
// the same for a win and a loss.
void UIBinderBattleMain::ShowBattleResult(int result) {
  if (GameManager::IsMajia()) return;
  // The buff chosen for this fight is forgotten here; left in place, AddMazeUsedBuff would look it
  // up again at the next spawn.
  TD::val.Remove(kPlunderBuffKey);
  const DataStorage& store = DataStorage::Instance();
  const Ref<character_maze_info>& maze = store.my_character_maze_info;
  // Null when the maze info or the room's record is absent. A win then passes without an award
  // panel or sound.
  const Ref<maze_room_info> room = maze ? store.dict_maze_room_info.Get(maze->current_index) : nullptr;
  if (result == static_cast<int>(BattleResultType::Win)) {
    // A boss room's win opens no award panel and plays no sound here.
    if (room && room->type != ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_BOSS) {
      // The loot has to be stored before AwardNormal loads, as the panel is opened without
      // arguments.
      TD::obj.Set(kMazeMonsterAwardKey, UIFeaturePlunder::GetItemsByIdAndNumString(room->loot));
      UIHub::LoadUI(UIPanelType::AwardNormal);
      AudioManager::Instance().PlayUISE(kWinSound);
    }
  } else {
    // Every result other than Win ends up here, not only a defeat.
    UIHudText_ValsChangeTip::Instance().Show(Message(Messages::kMonstersHoldRoom),
                                             UIHudText_ValsChangeTip::kNarrowWidth, kLossTipMs);
    AudioManager::Instance().PlayUISE(kLossSound);
  }
  // The faster speed lasts for the fight only. The player's saved choice isn't touched, so
  // InitMazeSpeed brings it back in the next one.
  if (GameManager::GameSpeed() != 1) GameManager::SetGameSpeed(1);
  RemoveMazeBuffOrDeBuff();
  onUpdateState_ShowOrHide(Obj_SkillMenu, false);
  UIHub::ShowPanel(UIPanelType::CommonTop);
  UIHub::ShowPanel(UIPanelType::CommonBottom);
  ShowOrHideAllChat(true);
  onUpdateState_ShowOrHide(Obj_MazeFightMenu, false);

  // Keeps the flag in step with Obj_MazeMenu, which is shown directly a few lines down.
  showMazeMenu_ = true;
  if (const Handle<Module_Guide> guide = Module_Guide::Instance()) guide->CheckEnterPanel(UIPanelType::ItemMazeCurrent);
  onUpdateState_ShowOrHide(Obj_MazeMenu, true);
  ShowSweep();
  onUpdateState_ShowOrHide(Obj_MazeMenuSecond, true);
  UINotifyMgr::Broadcast(Events::ShowMazeStageInfoInBattleMain);
}

// What opens depends on the keys left in TD::val. A settlement takes precedence over a started
// plunder; with neither key, only the fight's icons and menus are cleared away.
void UIBinderBattleMain::ShowPlunderResult() {
  RemoveMazeBuffOrDeBuff();
  onUpdateState_ShowOrHide(Obj_SkillMenu, false);
  onUpdateState_ShowOrHide(Obj_MazeFightMenu, false);
  if (TD::val.Contains("PlunderSettleMent")) {
    // All three keys go together. Were StartPlunder left behind, the next end of a battle would
    // open ResultInPlunder for a plunder already settled.
    for (const char* key : {"PlunderSettleMent", "StartPlunder", "PlunderUsedBuffId"}) TD::val.Remove(key);
    UIHub::CloseUI(UIPanelType::ResultInPlunder);
    UIHub::LoadUI(UIPanelType::PlunderSettlement);
  } else if (TD::val.Contains("StartPlunder")) {
    // Taken out before the panel opens, so the same event arriving twice doesn't open it twice.
    TD::val.Remove("StartPlunder");
    UIHub::LoadUI(UIPanelType::ResultInPlunder);
  }
}

void UIBinderBattleMain::ShowSkillMenu() {
  onUpdateState_ShowOrHide(Obj_SkillMenu, true);
  // In the maze adventure the skills come with the fight menu and its speed button, and the common
  // bars make way. Other modes show the skills and hide that menu.
  if (GameRoot::CurrentModeType() == GameModeType::MazeAdventure) return HideCommonTopAndBottom();
  onUpdateState_ShowOrHide(Obj_MazeFightMenu, false);
}

void UIBinderBattleMain::HideCommonTopAndBottom() {
  UIHub::HidePanel(UIPanelType::CommonTop);
  UIHub::HidePanel(UIPanelType::CommonBottom);
  ShowOrHideAllChat(false);
  onUpdateState_ShowOrHide(Obj_MazeFightMenu, true);
  // Only a starting state: InitMazeSpeed, called last, sets both again from the speed that really
  // applies.
  onUpdateState_ShowOrHide(Obj_MazeSpeedOne, true);
  onUpdateState_ShowOrHide(Obj_MazeSpeedTwo, false);
  InitMazeSpeed();
}

void UIBinderBattleMain::ShowTopAndButtom() {
  UIHub::ShowPanel(UIPanelType::CommonTop);
  UIHub::ShowPanel(UIPanelType::CommonBottom);
  ShowOrHideAllChat(true);
  // Only a speed of 2 is put back to 1. The change isn't saved, so the player's choice survives
  // for the next fight.
  if (GameManager::GameSpeed() == 2) {
    GameManager::SetGameSpeed(1);
    onUpdateState_ShowOrHide(Obj_MazeSpeedOne, true);
    onUpdateState_ShowOrHide(Obj_MazeSpeedTwo, false);
  }
}

// The saved speed wins over the current one. On a character's first fight nothing is saved yet, so
// the current speed is stored instead. A saved 2, for instance, sets the game to 2 and shows
// Obj_MazeSpeedTwo.
void UIBinderBattleMain::InitMazeSpeed() {
  const std::string key = SpeedKey();
  if (LD::Has(key)) {
    GameManager::SetGameSpeed(LD::GetFloat(key));
  } else {
    LD::Set(key, GameManager::GameSpeed());
  }
  const bool single = GameManager::GameSpeed() == 1;
  onUpdateState_ShowOrHide(Obj_MazeSpeedOne, single);
  onUpdateState_ShowOrHide(Obj_MazeSpeedTwo, !single);
}

void UIBinderBattleMain::AddMazeFightSpeed() {
  // A toggle between 1 and 2: anything other than 1 goes back to 1.
  const float speed = GameManager::GameSpeed() != 1 ? 1.0f : 2.0f;
  GameManager::SetGameSpeed(speed);
  onUpdateState_ShowOrHide(Obj_MazeSpeedOne, speed == 1);
  onUpdateState_ShowOrHide(Obj_MazeSpeedTwo, speed != 1);
  // Saved at once, under the key InitMazeSpeed reads when the next fight's bars are set up.
  LD::Set(SpeedKey(), speed);
}

// Waits for the spawn to complete, since the icon is made from the buff found on the local player.
// If the player doesn't carry the stored id, no icon is added.
void UIBinderBattleMain::AddMazeUsedBuff() {
  const Handle<MazeBuffPanel> panel = GetComponent<MazeBuffPanel>(Obj_MazeBuffs);
  const Ref<Player> me = PlayerManager::LocalPlayer();
  if (!panel || !me || !TD::val.Contains(kPlunderBuffKey)) return;
  if (const Ref<Buff> buff = me->Buffs().GetBuff(TD::val.Get<int>(kPlunderBuffKey))) panel->AddBuffIcon(buff);
}

void UIBinderBattleMain::ShowTrapBuff(const Ref<Character>& /*character*/, const Ref<Buff>& buff) {
  constexpr MessageId kTrapTitle{10273};
  constexpr std::uint32_t kTrapTipMs = 3000;
  if (!buff) return;
  // The icon needs its panel, the tip doesn't: the player is told of the trap even when there is
  // no panel to hold the icon.
  if (const Handle<MazeBuffPanel> panel = GetComponent<MazeBuffPanel>(Obj_MazeTraps)) panel->AddBuffIcon(buff);
  UIHudText_ValsChangeTip::Instance().Show(Message(kTrapTitle), buff->Name, buff->Description, buff->IconName,
                                           kTrapTipMs);
}

// Called at the end of both monster fights and plunders, so icons from one fight don't pile up in
// the next.
void UIBinderBattleMain::RemoveMazeBuffOrDeBuff() {
  for (const Slot slot : {Obj_MazeBuffs, Obj_MazeTraps}) {
    if (const Handle<MazeBuffPanel> panel = GetComponent<MazeBuffPanel>(slot)) panel->ClearAllBuff();
  }
}

void UIBinderBattleMain::InitSmallMazeMap() {
  maze_map = UIFeaturePlunder::GetMazeMapConfig();
  std::vector<int> rooms;
  if (maze_map) {
    // The list fills from the top while rooms are numbered from the bottom, so the highest row
    // goes in first. A width of 3 and a height of 2 give 4, 5, 6, 1, 2, 3, with room 1 at the
    // bottom left.
    for (int row = maze_map->height; row >= 1; --row) {
      for (int index = (row - 1) * maze_map->width + 1; index <= row * maze_map->width; ++index) rooms.push_back(index);
    }
  }
  onUpdateLst(Lst_SmallMap, rooms);
  // The marker and its place, as once the list has been built.
  OnListInited(Lst_SmallMap);
}

void UIBinderBattleMain::OnListInited(int slot) {
  if (slot != Lst_SmallMap) return;
  // The marker is made once and kept when the list is rebuilt. If loading fails, newObject stays
  // empty and the next call tries again.
  if (!newObject) {
    newObject = UIHub::LoadUI(UIPanelType::ItemMazeCurrent, "UI_ItemMazeCurrent_Small");
    if (newObject) {
      // As a child of the list it scrolls along with the cells and shares their coordinates.
      onSetParent(newObject, Lst_SmallMap);
      newObject->GetComponent<gui::RectTransform>()->SetSize(kMarkerSize);
      newObject->SetActive(true);
    }
  }
  UpdateCurrentPos();
}

Vec2 UIBinderBattleMain::GetItemRoomPosbyRoomIndex(int index) const {
  const Handle<gui::RectTransform> cell = CellOf(index);
  // Without a cell for the room, the marker falls back to the origin of its anchors.
  return cell ? cell->AnchoredPosition() : Vec2(0);
}

void UIBinderBattleMain::UpdateCurrentPos() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  if (newObject && maze) {
    const Handle<gui::RectTransform> marker = newObject->GetComponent<gui::RectTransform>();
    // Placed as the cells are, which the list pins to its top left.
    if (const Handle<gui::RectTransform> cell = CellOf(1)) marker->SetAnchors(cell->AnchorMin(), cell->AnchorMax());
    // Comes after the anchors, because an anchored position is measured from them: the cell's
    // value only fits once both share the same ones.
    marker->SetAnchoredPosition(GetItemRoomPosbyRoomIndex(maze->current_index));
  }
  // Runs even without a marker, so the view still follows the current room.
  UpdateCurrentMapPos();
}

// Scrolls the small map so that the current room is in view: pinned to the bottom or the top near
// those edges, and centred on the room's row in between.
void UIBinderBattleMain::UpdateCurrentMapPos() {
  const Handle<gui::RectTransform> list = GetRect(Lst_SmallMap);
  const Handle<gui::RectTransform> view = GetRect(Obj_SmallMapView);
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  // Besides absent data this keeps out a width of 0, by which the row below would be divided.
  if (!view || !maze_map || !maze || maze_map->width <= 0) return;
  const float listHeight = list ? list->Height() : 0;
  const float viewHeight = view->Height();
  const int index = maze->current_index;
  const int width = maze_map->width;
  const int height = maze_map->height;
  // Counted from 0 at the bottom: with a width of 10, rooms 1 to 10 are row 0 and room 11 starts
  // row 1.
  const int row = (index - 1) / width;
  // The top of the list, kept for the rooms that neither branch below takes.
  Vec2 position(0, 0);
  if (index <= kEdgeRows * width) {
    // The furthest scroll down: a list 600 high in a view of 150 moves by 450.
    position = {0, listHeight - viewHeight};
  } else if (index < width * (height - kEdgeRows)) {
    // The distance from the list's top to the middle of the row, less half the view. For 20 rows,
    // row 9 and a view of 150: 11 * 30 - 15 = 315, and 315 - 75 = 240.
    position = {0, static_cast<float>(height - row) * kRowHeight - kRowHeight / 2 - viewHeight / 2};
  }
  onUpdateLstPos(Lst_SmallMap, position);
}

// Three events keep the small map current at different costs: new maze info rebuilds the list, a
// maze refresh only moves the marker, and a change in the room store makes the cells redraw
// themselves in place.
void ListenMazeMenu(UIHandler& handlers, PanelRegistration<Binder>& panel) {
  handlers.Panel<UIBinderItemMazeRoom_1>(UIPanelType::ItemMazeRoom_1)
      .Listen(Events::StorageDictMazeRoomInfo, &UIBinderItemMazeRoom_1::initRoom);
  // Registered without a binder of its own, as the battle panel places the marker itself.
  handlers.Panel(UIPanelType::ItemMazeCurrent);
  panel.On(ToPVE_BattleMain, &Binder::ToPVE)
      .On(ShowMazeResources_BattleMain, &Binder::ShowMazeResources)
      .On(ShowMazeMap_BattleMain, &Binder::ShowMazeMap)
      .On(FightRecord_BattleMain, &Binder::ShowFightRecord)
      .On(ResetPlunder_BattleMain, &Binder::ToDefensiveSetting)
      .On(SweepAll_BattleMain, &Binder::SweepAll)
      .On(AddStrength_BattleMain, OnMoreMoves)
      .On(AddMazeFightSpeed_BattleMain, &Binder::AddMazeFightSpeed)
      .On(ShowMonsterDes_BattleMain, OnPeaceOrPrey)
      .Listen(Events::ShowOrHideMazeMenuInBattleMain, &Binder::ShowOrHideMazeMenu)
      .Listen(Events::StorageMyCharacterMazeInfo, &Binder::UpdateMazeMove)
      .Listen(Events::GameMazeMonsterBattleEnd, &Binder::ShowBattleResult)
      .Listen(Events::ServerRobEndBattle, &Binder::ShowPlunderResult)
      .Listen(Events::ShowLeftActivityInBattleMain, &Binder::ShowLeftActivity)
      .Listen(Events::ShowSkillMenuInBattleMain, &Binder::ShowSkillMenu)
      .Listen(Events::HideCommonTopAndBottomInBattleMain, &Binder::HideCommonTopAndBottom)
      .Listen(Events::ShowTopAndBottomInBattleMain, &Binder::ShowTopAndButtom)
      .Listen(Events::GameFightSpawnComplete, &Binder::AddMazeUsedBuff)
      .Listen(Events::GameAddTrapBuff, &Binder::ShowTrapBuff)
      .OnSuccess(Events::ServerMazeGetInfo, &Binder::InitSmallMazeMap)
      .OnSuccess(Events::ServerMazeRefresh, &Binder::UpdateCurrentPos);
}

}  // namespace tavu
