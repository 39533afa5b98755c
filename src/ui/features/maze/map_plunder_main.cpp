// The maze map, Map_PlunderMain, with its room cells, ItemMazeRoom: the floor's rooms, the walk to an opened one and
// the floor's plunder doors.
#include "ui/features/maze/map_plunder_main.h"

#include <utility>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/scroll_view.h"
#include "engine/platform/input.h"
#include "engine/scene/scene_object.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_types.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/maze/room_rules.h"
#include "game/rules/maze/seek_path.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

using UIFeatureSeekPath::MapGrid;
using Ways = std::vector<MapGrid>;
using EnterRecord = std::pair<int, int>;

// The side by which a room is entered, as the mode's doors read it.
enum ENUM_MAZE_ROOM_ENTER {
  ENUM_MAZE_ROOM_ENTER_ROOM_DOWN = 0,
  ENUM_MAZE_ROOM_ENTER_ROOM_UP = 1,
  ENUM_MAZE_ROOM_ENTER_ROOM_LEFT = 2,
  ENUM_MAZE_ROOM_ENTER_ROOM_RIGHT = 3,
};

// The room being walked to and the side it is entered by. ToHere stores the pair, and the map
// hands it to the mode as it closes, or ForgetRefusedMove drops it.
constexpr std::string_view kGotoKey = "GotoRoom_InCloseMazeMap";

// Side of a room cell in pixels. The marker's size and the scroll position are worked out from it,
// so it has to agree with the cells as the list lays them out.
constexpr float kCell = 98;
constexpr float kSpeed = 0.98f;  // Pixels a millisecond: a room each 100 ms.

constexpr MessageId kPlunderDoors{10103}, kRevealed{10104}, kPlundered{10105}, kReveal{10235};
constexpr MessageId kBossGone{10403}, kRevealAsk{10236}, kAllRevealed{10238};
constexpr MessageId kBuyReveal{10237};
constexpr MessageId kNotOpened{10161}, kRobbed{10214}, kRaidOver{3037}, kBossLabel{10402};
constexpr int kMonsterLabels = 10182;  // 10182 to 10184: easy, normal and hard.

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

Ref<maze_room_info> Room(int index) { return DataStorage::Instance().dict_maze_room_info.Get(index); }

int CurrentIndex() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  // Rooms count from 1, so 0 matches none while there is no maze info.
  return maze ? maze->current_index : 0;
}

using UIFeaturePlunder::BossCleared, UIFeaturePlunder::RoomShowsMonster, UIFeaturePlunder::GetRoomMonsterIcon;
using UIFeaturePlunder::GetRoomIcon;

// Fractions of a second are cut off, and a time already past may come out negative, which is why
// ShowCountdown clamps it.
int SecondsUntil(const std::string& time) { return static_cast<int>(TimeManager::GetDurationFromNow(time)); }

bool IsOver(const std::string& time) {
  const std::optional<DateTime> end = DateTime::TryParse(time);
  // A time that can't be read counts as not over.
  return end && *end < TimeManager::Now();
}

class UIBinderMap_PlunderMain;

/// A room of the map: what the player knows of it; a tap walks there, a long press describes it.
class UIBinderItemMazeRoom final : public ItemBinder<int> {
 public:
  enum Slot {
    Img_Open = 1,
    Img_Icon = 2,
    Img_Statusbg = 3,
    Img_star1 = 4,
    Img_star2 = 5,
    Img_star3 = 6,
    Img_Failed = 7,
    Txt_Failed = 8,
    Txt_MonsterDifficulty = 9,
    Img_Current = 10,
    Img_IconOverlay = 11,
  };
  enum Event { DoClick_ItemMazeRoom = 1 };

  int GetRoomIndex() const { return data; }
  void Refresh() override { initRoom(); }
  /// `initRoom` hides every mark before it shows the room's own.
  bool RefillsWholly() const override { return true; }
  void OnEnd() override {
    // Drops the cell's own fields only. The path and the room to enter stay under their TD keys,
    // which the map clears as it closes.
    ways_.clear();
    OverTimeFlag = false;
    EnterRoonReCord = {0, 0};
  }

  // Goes from the general to the particular: a room without info shows nothing, one not yet shown
  // tells no more than whether it is open and current, a robbed one still closed shows the loss,
  // and the rest show their monster or their kind.
  void initRoom() {
    for (const Slot slot : {Img_Icon, Img_Statusbg, Img_star1, Img_star2, Img_star3, Img_Failed, Txt_MonsterDifficulty,
                            Img_Current, Img_IconOverlay}) {
      onUpdateState_ShowOrHide(slot, false);
    }
    onUpdatePos(Img_Icon, {0, 0});
    const Ref<maze_room_info> room = Room(data);
    if (!room) {
      onUpdateState_ShowOrHide(Img_Open, false);
      return;
    }
    UpdateRoomOpen();
    onUpdateState_ShowOrHide(Img_Open, room->open == 1);
    if (room->show != 1) return;
    // Comes before the room's type is looked at, so a robbed room that isn't open shows the loss
    // whatever it holds.
    if (room->robbed == 1 && room->open == 0) {
      ShowIcon("UI_Icon_Plunder_Loser");
      onUpdateState_ShowOrHide(Img_Failed, true);
      onUpdateTxt(Txt_Failed, kRobbed);
      return;
    }
    if (RoomShowsMonster(*room)) return ShowMonster(*room);
    ShowKind(*room);
  }

  void UpdateRoomOpen() { onUpdateState_ShowOrHide(Img_Current, data == CurrentIndex()); }

  // Keeps the countdown of a plunder door running while its target has been neither fought nor
  // lost. Once the time is over, OverTimeFlag ends the work for this cell.
  void OnUpdate() override {
    const Ref<maze_room_info> room = Room(data);
    if (OverTimeFlag || !room || room->type != ENUM_MAZE_ROOM_TYPE_ROOM_ROB || room->battle != 0 || room->robbed != 0)
      return;
    const Ref<rob_target_info> target = UIFeaturePlunder::GetRobTargetInfoByMazeRoomIndex(data);
    if (!target || target->target_id == 0) return;
    ShowCountdown(*target);
  }

  void OnClick(Btn_EvtTyp kind) {
    if (kind == Btn_EvtTyp::LongPress_MouseDown) return ShowRoomInfo();
    if (kind == Btn_EvtTyp::NormalClick) ToHere();
  }

  void ShowRoomInfo() const {
    const Ref<maze_room_info> room = Room(data);
    if (!room || room->show != 1) return;
    // Plunder doors and the guardian's hall can be described at any time, other rooms until they
    // are looted.
    const bool described = room->type == ENUM_MAZE_ROOM_TYPE_ROOM_ROB ||
                           room->type == ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_BOSS || room->looted == 0;
    if (described) UINotifyMgr::Broadcast(Events::ShowMazeRoomDetail, data);
  }

  /// The map hides the detail by itself as the touch ends; this asks every open map to hide it now.
  void HideRoomInfo() const { UINotifyMgr::Broadcast(Events::HideMazeRoomDetail); }

  // Defined after the map, whose complete type it needs in order to close it.
  void ToHere();
  // Besides returning the path it stores it under kWaysKey, which blocks further taps until the
  // key is removed.
  Ways FindWay();

 private:
  void ShowIcon(const std::string& icon) {
    // Without a name the icon stays hidden, as initRoom left it.
    if (icon.empty()) return;
    onUpdateImg(Img_Icon, icon);
    onUpdateState_ShowOrHide(Img_Icon, true);
  }

  void ShowMonster(const maze_room_info& room) {
    const std::string icon = GetRoomMonsterIcon(room);
    if (icon.empty()) return;
    ShowIcon(icon);
    onUpdateState_ShowOrHide(Img_Statusbg, true);
    onUpdateState_ShowOrHide(Txt_MonsterDifficulty, true);
    if (room.type == ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_BOSS) return onUpdateTxt(Txt_MonsterDifficulty, kBossLabel);
    const Ref<maze_monster_config> monster = PrototypeStorage::Instance().dict_maze_monster_config.Get(room.monster);
    // The easy, normal and hard types have to follow one another as their labels do: the easy type
    // gives 10182 and the one two above it 10184.
    const MessageId label{kMonsterLabels + room.type - ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_EASY};
    // A monster without a configuration is shown with level 0.
    const std::string level = Message(Messages::kLevelWord) + ToText(monster ? monster->monster_level : 0);
    onUpdateTxt(Txt_MonsterDifficulty, Replace(Message(label), "%level%", level));
  }

  void ShowKind(const maze_room_info& room) {
    // A guardian's hall known but not yet entered shows its kind, as any other room does.
    if (room.type == ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_BOSS && room.open == 1) {
      // An entered hall gets the way down once its guardian is beaten, and no icon before that.
      if (BossCleared()) ShowIcon("UI_Icon_Door_down");
      return;
    }
    if (room.type == ENUM_MAZE_ROOM_TYPE_ROOM_CHEST_10) {
      if (room.looted == 1) return;
      // A chest shows the first item of its loot in place of a general picture, with the item's
      // overlay if it has one.
      const std::vector<Ref<Item>> loot = UIFeaturePlunder::GetItemsByIdAndNumString(room.loot);
      if (loot.empty()) return;
      ShowIcon(loot.front()->IconName);
      if (!loot.front()->IconOverlayName.empty()) {
        onUpdateImg(Img_IconOverlay, loot.front()->IconOverlayName);
        onUpdateState_ShowOrHide(Img_IconOverlay, true);
      }
      return;
    }
    if (room.type == ENUM_MAZE_ROOM_TYPE_ROOM_ROB) return ShowPlunderDoor(room);
    // A looted room and a type without a configuration are left without an icon.
    if (room.looted == 1 || !PrototypeStorage::Instance().dict_maze_room_config.Get(room.type)) return;
    ShowIcon(GetRoomIcon(room.type));
  }

  void ShowPlunderDoor(const maze_room_info& room) {
    const Ref<rob_target_info> target = UIFeaturePlunder::GetRobTargetInfoByMazeRoomIndex(data);
    // Before the fight there are two cases: with no target found yet the plain door is shown, and
    // with one its avatar and the time left. After the fight the result decides.
    if (room.battle == 0) {
      if (!target || target->target_id == 0) return ShowIcon(GetRoomIcon(room.type));
      ShowIcon(target->target_avatar);
      onUpdateState_ShowOrHide(Img_Failed, true);
      return ShowCountdown(*target);
    }
    if (!target) return;
    ShowIcon(target->target_avatar);
    // Results are matched by the target's own id. No result, or one without stars, means the raid
    // failed.
    const Ref<rob_result_info> result =
        DataStorage::Instance().my_rob_result_info_arr.Find(&rob_result_info::rob_id, target->id);
    if (!result || result->star <= 0) {
      onUpdateState_ShowOrHide(Img_Failed, true);
      onUpdateTxt(Txt_Failed, Messages::kMonstersHoldRoom);
      return;
    }
    onUpdateState_ShowOrHide(Img_Statusbg, true);
    const Slot stars[] = {Img_star1, Img_star2, Img_star3};
    // The stars are whole pictures, one for each result: 2 stars show Img_star2 alone. The test
    // above rules out 0 and less, so the index can't fall below 0.
    if (result->star <= 3) onUpdateState_ShowOrHide(stars[result->star - 1], true);
  }

  void ShowCountdown(const rob_target_info& target) {
    if (IsOver(target.over_time)) {
      onUpdateTxt(Txt_Failed, kRaidOver);
      // Stops OnUpdate from writing the same text every frame.
      OverTimeFlag = true;
      return;
    }
    onUpdateTxt(Txt_Failed, UIFeaturePlunder::GetPlunderCoolDownTimeStr(std::max(SecondsUntil(target.over_time), 0)));
  }

  Ways ways_;
  bool OverTimeFlag = false;
  EnterRecord EnterRoonReCord{0, 0};
};

/// The map of the floor being explored.
class UIBinderMap_PlunderMain final : public ClosableBinder {
 public:
  enum Slot {
    Txt_MapTitle = 1,
    Lst_MazeRoom = 2,
    Txt_PlunderDoor = 3,
    Txt_Verify = 4,
    Txt_Plunder = 5,
    Con_RoomDetail = 6,
    Txt_RommDes = 7,
    Scroll_MazeRoom = 8,
    Img_RoomDetailBgLeft = 9,
    Img_RoomDetailBgRight = 10,
    Btn_ShowBePlunderedChara = 11,
    Con_PlunderInfo = 12,
    Txt_ShowItemCount = 13,
  };
  enum Event { Close_Map_PlunderMain = 1, MazeInfo_Map_PlunderMain = 2, ShowBePlunderedChara_Map_PlunderMain = 3 };

  void OnStart() override {
    startmove_ = false;
    onUpdateName(Btn_ShowBePlunderedChara, kReveal);
    // The player's control of the maze is off while the map is open; OnEnd gives it back.
    SetControl(false);
    onUpdateState_ShowOrHide(Con_RoomDetail, false);
    showRoomDetail_ = false;
    maze_map_ = UIFeaturePlunder::GetMazeMapConfig();
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    onUpdateState_ShowOrHide(Con_PlunderInfo, maze && maze->pvp_mode != 0);
    if (!maze_map_) return;
    onUpdateTxt(Txt_MapTitle, maze_map_->name);
    std::vector<int> rooms;
    // Room numbers start in the bottom row but the list fills from the top, so rows go in
    // backwards. A map 7 wide and 3 high gives 15 to 21, then 8 to 14, then 1 to 7.
    for (int row = maze_map_->height; row >= 1; --row) {
      for (int index = (row - 1) * maze_map_->width + 1; index <= row * maze_map_->width; ++index)
        rooms.push_back(index);
    }
    if (const Handle<ListBase> list = GetComponent<ListBase>(Lst_MazeRoom)) {
      // Set before the list is filled, so that the cells are laid out in the map's own width.
      list->columns = maze_map_->width;
      list->fitColumns = false;
    }
    onUpdateLst(Lst_MazeRoom, rooms);
    speed_ = kSpeed;
    if (GetObj(Scroll_MazeRoom)) ScrollToCurrent();
    InitUI();
  }

  void OnEnd() override {
    // A path left behind would make ToHere ignore every tap on the next map.
    TD::obj.Remove(UIFeatureSeekPath::kWaysKey);
    // The mode moves the player only now, as the map closes, not when the marker arrives. The key
    // goes even if the maze mode isn't running, so that it can't send the player anywhere later.
    if (TD::obj.Contains(kGotoKey)) {
      const EnterRecord room = TD::obj.Value<EnterRecord>(kGotoKey);
      if (GameRoot::ModeInSlot(GameModeType::MazeAdventure))
        GameModeMazeAdventure::Instance().GotoRoom(room.first, room.second);
      TD::obj.Remove(kGotoKey);
    }
    SetControl(true);
  }

  void OnListInited(int slot) override {
    if (slot != Lst_MazeRoom) return;
    // Made at the first filling, when there are cells to place it by; later fillings just move it.
    if (!marker_) {
      marker_ = UIHub::LoadUI(UIPanelType::ItemMazeCurrent, "UI_ItemMazeCurrent");
      if (marker_) {
        onSetParent(marker_, Lst_MazeRoom);
        marker_->GetComponent<gui::RectTransform>()->SetSize({kCell, kCell});
        marker_->SetActive(true);
      }
    }
    UpdateCurrentPos();
  }

  void OnUpdate() override {
    if (startmove_) Walk();
    if (showRoomDetail_ && !input::Touches().empty() && input::Touches().front().phase == TouchPhase::Ended)
      HideRoomDetail();
  }

  void InitUI() {
    const UIFeaturePlunder::MazePlunderRoomInfo doors = UIFeaturePlunder::GetPlunderRoomInfo();
    onUpdateTxt(Txt_PlunderDoor, Message(kPlunderDoors) + ToText(doors.PlunderDoor));
    onUpdateTxt(Txt_Verify, Message(kRevealed) + ToText(doors.Show));
    onUpdateTxt(Txt_Plunder, Message(kPlundered) + ToText(doors.Plundered));
    UpdateShowItemCount();
  }

  void UpdateShowItemCount() {
    const int item = PrototypeStorage::Instance().s_maze_setting->maze_show_item;
    // An item that can't be made leaves the name empty, but the number held is still shown.
    const Ref<Item> reveal = ItemManager::CreateItem(item, 1);
    onUpdateTxt(Txt_ShowItemCount, Message(Messages::kHeld) + (reveal ? reveal->Name : std::string()) + ":" +
                                       ToText(DataGetHelper::GetConditionValue(item)));
  }

  // Runs whenever the character's maze info is stored. Only a path left by FindWay makes that a
  // walk; any other change finds no key and does nothing.
  void StartUpdatePos() {
    if (!TD::obj.Contains(UIFeatureSeekPath::kWaysKey)) return;
    ways_ = TD::obj.Value<Ways>(UIFeatureSeekPath::kWaysKey);
    // The clock starts here, so the wait for the server's answer isn't walked in the first step.
    lastPosTime_ = TimeManager::Now();
    // Entry 0 is the room the player stands in, so the first target is entry 1.
    currentWayIndex_ = 1;
    startmove_ = true;
  }

  void UpdateCurrentPos() {
    if (!marker_) return;
    const Handle<gui::RectTransform> marker = marker_->GetComponent<gui::RectTransform>();
    // Placed as the cells are, which the list pins to its top left.
    if (const Handle<gui::RectTransform> cell = CellOf(1)) marker->SetAnchors(cell->AnchorMin(), cell->AnchorMax());
    // Kept in last_ as well, because Walk goes on from there.
    last_ = GetItemRoomPosbyRoomIndex(CurrentIndex());
    marker->SetAnchoredPosition(last_);
  }

  void ShowRoomDetail(int index) {
    const Ref<maze_room_info> room = Room(index);
    if (!room) return;
    const Ref<maze_room_config> kind = PrototypeStorage::Instance().dict_maze_room_config.Get(room->type);
    const bool told = room->show == 1 && kind;
    // The words go in first: the box is as tall as they are, and is kept within the map at that height.
    if (told) {
      const bool bossGone = room->type == ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_BOSS && BossCleared();
      onUpdateTxt(Txt_RommDes, bossGone ? Message(kBossGone) : kind->description);
    }
    const Handle<gui::RectTransform> cell = CellOf(index);
    const Vec2 local = cell ? cell->AnchoredPosition() : Vec2(0);
    const Handle<gui::RectTransform> list = GetRect(Lst_MazeRoom);
    const float listY = list ? list->AnchoredPosition().y : 0;
    const Handle<gui::RectTransform> scroll = GetRect(Scroll_MazeRoom);
    const Vec2 size = scroll ? scroll->Size() : Vec2(0);
    // The remainder by 7 picks the side: room 9 gives 2 and puts the box 150 to the right with the
    // left background, while room 7 gives 0 and puts it 100 to the left with the other.
    const bool left = index % 7 >= 1 && index % 7 <= 3;
    onUpdateState_ShowOrHide(Img_RoomDetailBgLeft, left);
    onUpdateState_ShowOrHide(Img_RoomDetailBgRight, !left);
    // The cell is measured from the list's top left and the box from the middle of the view, hence
    // half the view's size; listY accounts for how far the list is scrolled, and 110 lifts the box
    // above the room.
    Vec2 at{local.x - size.x / 2 + (left ? 150.0f : -100.0f), local.y + listY + size.y / 2 + 110};
    // Kept within the map, so that the words of a room at its edge can be read.
    if (const Handle<gui::RectTransform> box = GetRect(Con_RoomDetail)) {
      // The distance the box may move from the middle: a view 700 wide and a box 300 wide leave
      // 200 to either side. The lower bound of 0 centres a box larger than the view and keeps the
      // limits in order for the clamp.
      const Vec2 room = glm::max((size - box->Size()) / 2.0f, Vec2(0));
      at = glm::clamp(at, -room, room);
    }
    onUpdatePos(Con_RoomDetail, at);
    if (!told) return;
    onUpdateState_ShowOrHide(Con_RoomDetail, true);
    showRoomDetail_ = true;
    // Held still while the detail is shown, so that the room doesn't slide away from its box;
    // HideRoomDetail frees it again.
    SetScrolling(false);
  }

  // Also called by an event when nothing is shown, so it does no more than set the hidden state.
  void HideRoomDetail() {
    showRoomDetail_ = false;
    onUpdateState_ShowOrHide(Con_RoomDetail, false);
    SetScrolling(true);
  }

  void ShowMazeInfo() {
    TD::val.Set(kMazeRuleKey, 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  void ShowBePlunderedChara() {
    const DialogButtons buttons{{UIEnum_CheckDlgBtnType::Confirm, Message(Messages::kYes)},
                                {UIEnum_CheckDlgBtnType::Cancel, Message(Messages::kNo)}};
    UIHub::LoadCheckDialog_Notify(Message(kRevealAsk), buttons,
                                  UIHub::OnConfirm([self = RefTo(this)] { self->Reveal(); }));
  }

  // Buying doesn't use the item: the new count is shown, and the player has to ask for the reveal
  // again.
  void MazeShopBuyCallBack() {
    UpdateShowItemCount();
    UIHudText_ValsChangeTip::Instance().Show(Message(Messages::kPurchased));
  }

  Vec2 GetItemRoomPosbyRoomIndex(int index) const {
    const Handle<gui::RectTransform> cell = CellOf(index);
    return cell ? cell->AnchoredPosition() : Vec2(0);
  }

 private:
  // Searches the cells now open and gives null if there is none for the room, which the callers
  // have to allow for.
  static Handle<gui::RectTransform> CellOf(int index) {
    for (const Ref<UIBinderItemMazeRoom>& cell : UIHub::GetBinders<UIBinderItemMazeRoom>(UIPanelType::ItemMazeRoom)) {
      if (cell->GetRoomIndex() != index) continue;
      const Handle<UIHolder> holder = UIHub::GetHolder(cell->insID);
      return holder ? holder->Object().GetComponent<gui::RectTransform>() : nullptr;
    }
    return nullptr;
  }

  // Does nothing unless the maze mode is running, so the map can also open and close without it.
  static void SetControl(bool on) {
    if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().ActiveControl(on);
  }

  void SetScrolling(bool on) const {
    const Handle<SceneObject> scroll = GetObj(Scroll_MazeRoom);
    if (const Handle<gui::ScrollView> view = scroll ? scroll->GetComponent<gui::ScrollView>() : nullptr)
      view->vertical = on;
  }

  void ScrollToCurrent() {
    const Handle<gui::RectTransform> scroll = GetRect(Scroll_MazeRoom);
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    if (!scroll || !maze || maze_map_->width <= 0) return;
    const int w = maze_map_->width, h = maze_map_->height, c = maze->current_index;
    const float view = scroll->Height();
    const int row = (c - 1) / w;
    // 0 shows the top of the map, and the uppermost rows keep it.
    float y = 0;
    if (c <= kEdgeRows * w) {
      // The lowest rooms, which have the smallest numbers, scroll to the very bottom.
      y = static_cast<float>(h) * kCell - view;
    } else if (c < w * (h - kEdgeRows)) {
      // Puts the middle of the room's row in the middle of the view. On a map 7 wide and 10 high,
      // room 31 is in row 4 from the bottom, its middle 6 * 98 - 49 = 539 below the top; a view
      // 500 high then gives 289.
      y = static_cast<float>(h - row) * kCell - kCell / 2 - view / 2;
    }
    onUpdateLstPos(Lst_MazeRoom, {0, y});
  }

  void Reveal() {
    const UIFeaturePlunder::MazePlunderRoomInfo doors = UIFeaturePlunder::GetPlunderRoomInfo();
    // Checked before anything is spent: with every door already shown, an item would be used for
    // nothing.
    if (doors.Show >= doors.PlunderDoor) {
      UIHub::LoadSysNotifyUI(Message(kAllRevealed), 2);
      return;
    }
    // A held item is used straight away; the shop is offered only to a player without one.
    if (DataGetHelper::GetConditionValue(PrototypeStorage::Instance().s_maze_setting->maze_show_item) >= 1) {
      Protocol_character::MazeRoomShow(ENUM_MAZE_ROOM_TYPE_ROOM_ROB);
      return;
    }
    const Ref<maze_shop_config> good = UIFeaturePlunder::GetMazeShowItemGood();
    if (!good) return;
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(good->cost);
    if (costs.empty()) return;
    const auto [costId, costNum] = costs.front();
    const Ref<Item> diamond = ItemManager::CreateItem(ENUM_CONDITION_DIAMOND, 1);
    const DialogButtons buttons{{UIEnum_CheckDlgBtnType::Confirm, Message(Messages::kConfirm)},
                                {UIEnum_CheckDlgBtnType::Cancel, Message(Messages::kCancel)}};
    UIHub::LoadCheckCostDialogUI(
        Message(Messages::kCost), diamond ? diamond->IconName : std::string(), costNum, Message(kBuyReveal), buttons,
        UIHub::OnConfirm([self = RefTo(this), id = good->id, costId, costNum] {
          // Checked on confirming and not before the dialog opens, since the amount held may
          // change while it is up.
          if (DataGetHelper::GetConditionValue(costId) < costNum) {
            UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, costNum, false);
            return;
          }
          Protocol_character::MazeShopBuy(id, 1);
          ProtocolManager::SetHttpCallback(self.Get(), &UIBinderMap_PlunderMain::MazeShopBuyCallBack);
        }));
  }

  void Walk();

  Ref<maze_map_config> maze_map_;
  Handle<SceneObject> marker_;
  bool startmove_ = false;
  Ways ways_;
  DateTime lastPosTime_;
  float speed_ = 0.1f;
  // Where the marker stood after the last step; the next step starts from it.
  Vec2 last_{0, 0};
  // The entry of ways_ being walked to; the one before it is where the step comes from, so it has
  // to be at least 1 during a walk.
  int currentWayIndex_ = 0;
  bool showRoomDetail_ = false;
};

// Moves the marker by the time since the last frame, along one axis at a time, and takes at most
// one entry off the path per call.
void UIBinderMap_PlunderMain::Walk() {
  const DateTime now = TimeManager::Now();
  const TimeSpan since = now - lastPosTime_;
  // If the clock was set back, the frame is skipped until time has caught up with the last step.
  if (since.TotalMilliseconds() < 0) return;
  const int ms = since.Milliseconds();
  lastPosTime_ = now;
  // At 0.98 pixels a millisecond, a frame of 16 ms moves the marker 15.68 pixels.
  const float step = static_cast<float>(ms) * speed_;
  if (!maze_map_ || !marker_) return;
  // A path with no step to take ends the walk at once, so that taps aren't ignored for good.
  if (currentWayIndex_ >= std::ssize(ways_)) {
    startmove_ = false;
    TD::obj.Remove(UIFeatureSeekPath::kWaysKey);
    return;
  }
  const MapGrid& prev = ways_[currentWayIndex_ - 1];
  const MapGrid& next = ways_[currentWayIndex_];
  // Grid places count from 0 and rooms from 1: x 2 and y 1 on a map 7 wide is room 10. FindWay
  // does the reverse.
  const Vec2 target = GetItemRoomPosbyRoomIndex(next.x + next.y * maze_map_->width + 1);
  const bool horizontal = prev.y == next.y;
  // A higher y is a higher row on the screen, as the list was filled from the top row down, so
  // walking up is positive.
  const float sign = horizontal ? (prev.x < next.x ? 1.0f : -1.0f) : (prev.y < next.y ? 1.0f : -1.0f);
  const int axis = horizontal ? 0 : 1;
  const Handle<gui::RectTransform> marker = marker_->GetComponent<gui::RectTransform>();
  Vec2 position = last_;
  const float reached = last_[axis] + sign * step;
  // Compared in the direction of travel, because the target is a lower limit one way and an upper
  // one the other.
  const bool passes = sign > 0 ? reached >= target[axis] : reached <= target[axis];
  if (!passes) {
    position[axis] = reached;
  } else {
    ++currentWayIndex_;
    if (currentWayIndex_ >= std::ssize(ways_)) {
      startmove_ = false;
      // Arriving frees the map for taps again. The marker is set on the room exactly, and whatever
      // the step had left over is dropped.
      TD::obj.Remove(UIFeatureSeekPath::kWaysKey);
      position[axis] = target[axis];
    } else {
      const MapGrid& after = ways_[currentWayIndex_];
      const bool nextHorizontal = next.y == after.y;
      if (nextHorizontal == horizontal) {
        // Going straight on, the distance beyond the room is kept, so the marker doesn't stop at
        // every room.
        position[axis] = reached;
      } else {
        // At a corner the distance left over goes round it: with the target at 98 and 104 reached,
        // the marker stands at 98 on the old axis and 6 along the new one, so its speed stays
        // even.
        const float past = std::abs(reached - target[axis]);
        const int turn = 1 - axis;
        const float turnSign = nextHorizontal ? (next.x < after.x ? 1.0f : -1.0f) : (next.y < after.y ? 1.0f : -1.0f);
        position[axis] = target[axis];
        position[turn] += turnSign * past;
      }
    }
  }
  marker->SetAnchoredPosition(position);
  last_ = marker->AnchoredPosition();
}

void UIBinderItemMazeRoom::ToHere() {
  // A tap on the room the player is in closes the map.
  if (data == CurrentIndex()) {
    for (const Ref<UIBinderMap_PlunderMain>& map :
         UIHub::GetBinders<UIBinderMap_PlunderMain>(UIPanelType::Map_PlunderMain)) {
      map->OnBtnClose();
    }
    return;
  }
  // The key is there from the search until the walk ends or is refused, so a second tap can't
  // start another move meanwhile.
  if (TD::obj.Contains(UIFeatureSeekPath::kWaysKey)) return;
  const Ref<maze_room_info> room = Room(data);
  if (!room || room->open != 1) {
    UIHudText_ValsChangeTip::Instance().Show(Message(kNotOpened));
    return;
  }
  const Ways path = FindWay();
  if (path.size() < 2) {
    LogInfo("Not Found Path");
    // FindWay has stored even this path, and leaving it would block every later tap. The side of
    // entry also needs two rooms to compare.
    TD::obj.Remove(UIFeatureSeekPath::kWaysKey);
    return;
  }
  // The last step of the path gives the side of entry: from (2, 1) to (3, 1) the room is entered
  // from the left, from (3, 0) to (3, 1) from below. A step down keeps the value set first, up.
  const MapGrid& from = path[path.size() - 2];
  const MapGrid& to = path.back();
  int enter = ENUM_MAZE_ROOM_ENTER_ROOM_UP;
  if (to.x > from.x) {
    enter = ENUM_MAZE_ROOM_ENTER_ROOM_LEFT;
  } else if (to.x < from.x) {
    enter = ENUM_MAZE_ROOM_ENTER_ROOM_RIGHT;
  } else if (to.y > from.y) {
    enter = ENUM_MAZE_ROOM_ENTER_ROOM_DOWN;
  }
  // The walk doesn't start here. It begins when the character's maze info is stored and
  // StartUpdatePos finds the path.
  Protocol_character::MazeRoomOpen(data, enter);
  EnterRoonReCord = {data, enter};
  TD::obj.Set(kGotoKey, EnterRoonReCord);
}

Ways UIBinderItemMazeRoom::FindWay() {
  const Ref<maze_map_config> map = UIFeaturePlunder::GetMazeMapConfig();
  if (!map || map->width <= 0) return {};
  const int w = map->width;
  const int here = CurrentIndex();
  UIFeatureSeekPath::AStar search;
  // Turns room numbers into grid places: on a map 7 wide, room 10 becomes x 2 and y 1.
  search.initMap(w, map->height, (here - 1) % w, (here - 1) / w, (data - 1) % w, (data - 1) / w);
  ways_ = search.GetWays();
  TD::obj.Set(UIFeatureSeekPath::kWaysKey, ways_);
  return ways_;
}

/// A refused move starts no walk: the map takes taps again and its closing sends the mode nowhere.
void ForgetRefusedMove(int code) {
  // Code 0 is a move that was granted, whose path and room are still needed.
  if (code == 0) return;
  TD::obj.Remove(UIFeatureSeekPath::kWaysKey);
  TD::obj.Remove(kGotoKey);
}

void OnRoomClick(UIBinderItemMazeRoom& cell, Btn_EvtTyp kind) { cell.OnClick(kind); }

}  // namespace

void RegisterMapPlunderMain(UIHandler& handlers) {
  using Map = UIBinderMap_PlunderMain;
  using Cell = UIBinderItemMazeRoom;
  handlers.Panel<Map>(UIPanelType::Map_PlunderMain)
      .On(Map::Close_Map_PlunderMain, &Map::OnBtnClose)
      .On(Map::MazeInfo_Map_PlunderMain, &Map::ShowMazeInfo)
      .On(Map::ShowBePlunderedChara_Map_PlunderMain, &Map::ShowBePlunderedChara)
      .Listen(Events::ShowMazeRoomDetail, &Map::ShowRoomDetail)
      .Listen(Events::HideMazeRoomDetail, &Map::HideRoomDetail)
      .Listen(Events::StorageDictMazeRoomInfo, &Map::InitUI)
      .Listen(Events::StorageMyCharacterMazeInfo, &Map::StartUpdatePos);
  // The same stored maze info reaches both panels: the cells shift the mark of the current room,
  // and the map starts the walk.
  handlers.Panel<Cell>(UIPanelType::ItemMazeRoom)
      .On(Cell::DoClick_ItemMazeRoom, OnRoomClick)
      .Listen(Events::StorageDictMazeRoomInfo, &Cell::initRoom)
      .Listen(Events::StorageMyCharacterMazeInfo, &Cell::UpdateRoomOpen);
  // Bound to no panel, so a refusal clears the keys even if the map has been closed in the
  // meantime.
  handlers.Listen(Events::ServerMazeRoomOpen, ForgetRefusedMove);
}

}  // namespace tavu
