// MazaResources: what the floor has given, its rooms opened with the three chests they earn, and either the floor laid
// out afresh or the way down to the next.
#include "ui/features/maze/maza_resources.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/reward.h"
#include "game/player/quests/objective.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/campaign/stage_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/maze/plunder_items.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/maze/run_awards.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/maze/maze_reset.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr MessageId kSourceTitle{10147}, kSourceWords{10145}, kRestart{10146};
constexpr MessageId kResourcesTitle{13085}, kGoNextTitle{13086}, kGoNext{10410};
constexpr MessageId kRoomsOpened{10224}, kChestWords{10225}, kNoFloorBelow{10416};
constexpr MessageId kChapterClosed{10415};
constexpr MessageId kNoneGathered{211103};
// InitMazeProTask keeps a quest only when its first objective carries this condition, so it
// decides which quests become chests.
constexpr int kRoomsOpenedCondition = 460;
constexpr int kMazeRoomTask = 17;
constexpr int kChests = 3;
constexpr int kClosedChapterTipWidth = 700;
// The award box grows by one line per reward: two rewards give 30 * 2 + 70 = 130 high, at a fixed
// width of 300.
constexpr float kAwardWidth = 300, kAwardLine = 30, kAwardPadding = 70;
// Positions for the first two chests only. The third has its own box, so ShowAward must not index
// this array with 2.
constexpr Vec2 kAwardPlaces[] = {{307, 946}, {398, 946}};
constexpr std::string_view kNewKeyPrefix = "103_";

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }
// Fills the "%num%" mark of a message, so a text such as "%num% left" with 3 reads "3 left".
std::string WithNum(MessageId id, int num) { return Replace(Message(id), "%num%", ToText(num)); }

// Switches the player's control of the maze. Without the maze mode in its slot this does nothing,
// so the panel can also open and close outside it.
void AllowControl(bool allowed) {
  if (GameRoot::ModeInSlot(GameModeType::MazeAdventure)) GameModeMazeAdventure::Instance().ActiveControl(allowed);
}

// One panel with two faces, picked in OnStart: resetting the current floor, or going on to the
// next. InitMazeProTask fills MazeProTask, and the chest handlers index that list, so a chest
// number means a position in it. InitCost and InitNextCost set the price that DoReset and GoNext
// later send.
class UIBinderMazaResources final : public UIBinder {
 public:
  // The groups of three for 50, 75 and 100 must stay consecutive and in that order, because the
  // code reaches a chest's slot by adding 0, 1 or 2 to the first one: Img_MazePro50New + 2 is 33,
  // Img_MazePro100New.
  enum Slot {
    Txt_SourceTitle = 1,
    Lst_AllSource = 2,
    Txt_SourceDes = 3,
    Btn_Settlement = 4,
    Txt_LeftTime = 5,
    Txt_TitleMazeResources = 6,
    Txt_TitleGoNext = 7,
    Btn_GoNext = 8,
    Progress_Maze = 9,
    Img_MazePro50Received = 10,
    Img_MazePro75Received = 11,
    Img_MazePro100Received = 12,
    Img_MazePro50NotReach = 13,
    Img_MazePro75NotReach = 14,
    Img_MazePro100NotReach = 15,
    Img_MazeAwardCon = 16,
    Txt_MazeProAwardDes = 17,
    Txt_MazeProTitle = 18,
    Txt_MazePro = 19,
    Img_CostIcon = 20,
    Txt_Cost = 21,
    Txt_SubName = 22,
    Img_MazeAward3Con = 23,
    Txt_MazeProAward3Des = 24,
    Txt_NextFree = 25,
    Img_NextCost = 26,
    Txt_NextCost = 27,
    Img_MazePro50CanGet = 28,
    Img_MazePro75CanGet = 29,
    Img_MazePro100CanGet = 30,
    Img_MazePro50New = 31,
    Img_MazePro75New = 32,
    Img_MazePro100New = 33,
    Btn_Award50 = 34,
    Btn_Award75 = 35,
    Btn_Award100 = 36,
    Btn_Award50_1 = 37,
    Btn_Award75_1 = 38,
    Btn_Award100_1 = 39,
    // Said in the gains' box while it is empty.
    Txt_NoneGathered = 40,
    // The rooms each chest takes, under it.
    Txt_MazePro50Rooms = 41,
    Txt_MazePro75Rooms = 42,
    Txt_MazePro100Rooms = 43,
  };
  // The events with _1 come from the buttons shown on claimed chests, which can be pressed to look
  // but not to claim.
  enum Event {
    Close_MazaResources = 1,
    Settlement_MazaResources = 2,
    ShowAward50_MazaResources = 3,
    ShowAward75_MazaResources = 4,
    ShowAward100_MazaResources = 5,
    GoNext_MazaResources = 6,
    ShowAward50_1_MazaResources = 7,
    ShowAward75_1_MazaResources = 8,
    ShowAward100_1_MazaResources = 9,
  };

  // Works in a fixed order: choose the face, price its button, load the chest quests, then
  // register their new markers, which need the quest ids. The list of gains comes last, since it
  // waits for a reply.
  void OnStart() override {
    AllowControl(false);
    onUpdateTxt(Txt_SourceTitle, kSourceTitle);
    onUpdateTxt(Txt_SourceDes, kSourceWords);
    onUpdateName(Btn_Settlement, kRestart);
    onUpdateTxt(Txt_TitleMazeResources, kResourcesTitle);
    onUpdateTxt(Txt_TitleGoNext, kGoNextTitle);
    onUpdateName(Btn_GoNext, kGoNext);
    const int free = UIFeaturePlunder::FreeResetsLeft();
    const int buy = UIFeaturePlunder::PaidResetsLeft();
    // The opener leaves this key to ask for the reset face. It is removed as soon as it is read,
    // otherwise the next opening would show the reset face too.
    const bool resources = TD::val.Contains(kMazeResourceModeKey);
    TD::val.Remove(kMazeResourceModeKey);
    onUpdateState_ShowOrHide(Btn_Settlement, resources);
    onUpdateState_ShowOrHide(Txt_TitleMazeResources, resources);
    onUpdateState_ShowOrHide(Btn_GoNext, !resources);
    onUpdateState_ShowOrHide(Txt_TitleGoNext, !resources);
    if (resources) {
      if (free > 0) {
        // A free reset needs no price, so cost keeps its initial 0, and that is what DoReset
        // sends.
        onUpdateState_ShowOrHide(Img_CostIcon, false);
        ShowText(Txt_SubName, Messages::kFree);
        onUpdateTxt(Txt_LeftTime, WithNum(Messages::kFreeResetsLeft, free));
        onUpdateState(Btn_Settlement, UIStateType::Enable);
      } else if (buy != 0) {
        // Reached with no free reset left but a paid one still available, so the button stays
        // enabled and shows its price.
        InitCost();
        onUpdateState(Btn_Settlement, UIStateType::Enable);
      } else {
        onUpdateState_ShowOrHide(Img_CostIcon, false);
        ShowText(Txt_SubName, Messages::kNoneLeftToday);
        onUpdateState(Btn_Settlement, UIStateType::Disable);
      }
    } else if (const Ref<maze_map_config> floor = UIFeaturePlunder::GetMazeMapConfig()) {
      const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
      // Going down again to a floor reached before is a reset, which the day's allowances pay for.
      if (maze && floor->level < maze->maze_level && free <= 0 && buy == 0) {
        // Example: on floor 3 with maze_level 5 the next floor counts as a reset, and with both
        // allowances used up the button is disabled.
        onUpdateState_ShowOrHide(Img_NextCost, false);
        ShowText(Txt_NextFree, Messages::kNoneLeftToday);
        onUpdateState(Btn_GoNext, UIStateType::Disable);
      } else if (maze && floor->level < maze->maze_level && free <= 0) {
        // The same return to a known floor, now with paid resets left. InitNextCost stores the
        // price that GoNext passes on.
        InitNextCost();
        onUpdateState(Btn_GoNext, UIStateType::Enable);
      } else {
        // Free in two cases: a free reset is left, or the floor is not below maze_level, so going
        // on is no reset. Missing maze data also lands here.
        onUpdateState_ShowOrHide(Img_NextCost, false);
        ShowText(Txt_NextFree, Messages::kFree);
        onUpdateState(Btn_GoNext, UIStateType::Enable);
      }
    }
    InitMazeProTask();
    // Markers are added only when all three chests have a quest. With fewer, none is registered
    // and OnEnd has none to remove.
    if (MazeProTask.size() >= kChests) {
      for (int chest = 0; chest < kChests; ++chest) {
        // The key joins the prefix and the quest id, so quest 5001 gives "103_5001". It is stored
        // because OnEnd must remove the same key.
        newKeys_[chest] = std::string(kNewKeyPrefix) + ToText(MazeProTask[chest]->Id);
        UIFeatureNew::Instance().Add(newKeys_[chest], insID, Img_MazePro50New + chest);
      }
    }
    Protocol_character::RobGetLog();
    // The gains are drawn from this callback, so Lst_AllSource is not filled until the reply has
    // come.
    ProtocolManager::SetHttpCallback(this, [this] { RobGetLogCallBack(); });
  }

  void OnBtnClose() override {
    Close();
    AllowControl(true);
  }

  // Gives control back here as well as in OnBtnClose, so an ending that does not pass through the
  // close button still releases the player. Then it takes off the markers OnStart added.
  void OnEnd() override {
    AllowControl(true);
    if (MazeProTask.size() < kChests) return;
    for (int chest = 0; chest < kChests; ++chest)
      UIFeatureNew::Instance().Remove(newKeys_[chest], insID, Img_MazePro50New + chest);
  }

  void RobGetLogCallBack() {
    // The award entries are combined before they are listed. An empty result brings up the
    // Txt_NoneGathered line in the same box.
    const auto gathered = UIFeaturePlunder::CombineItemLst(UIFeaturePlunder::GetMazaAwardItems());
    onUpdateLst(Lst_AllSource, gathered);
    onUpdateTxt(Txt_NoneGathered, kNoneGathered);
    onUpdateState_ShowOrHide(Txt_NoneGathered, gathered.empty());
  }

  // Prices the reset button. The cost icon and the free label exclude each other: a price of 0
  // hides the icon and shows the label instead.
  void InitCost() {
    cost = UIFeaturePlunder::NextResetPrice();
    onUpdateState_ShowOrHide(Img_CostIcon, cost != 0);
    onUpdateState_ShowOrHide(Txt_SubName, cost == 0);
    if (cost != 0) {
      onUpdateTxt(Txt_Cost, cost);
    } else {
      onUpdateTxt(Txt_SubName, Messages::kFree);
    }
    // The count is held at 0 or above, so a negative remainder is never shown to the player.
    onUpdateTxt(Txt_LeftTime, WithNum(Messages::kFreeResetsLeft, std::max(0, UIFeaturePlunder::FreeResetsLeft())));
  }

  // Does for the next-floor button what InitCost does for the reset button, with its own slots but
  // the same cost field. OnStart calls at most one of the two.
  void InitNextCost() {
    cost = UIFeaturePlunder::NextResetPrice();
    onUpdateState_ShowOrHide(Txt_NextFree, cost == 0);
    onUpdateState_ShowOrHide(Img_NextCost, cost != 0);
    if (cost != 0) {
      onUpdateTxt(Txt_NextCost, cost);
    } else {
      onUpdateTxt(Txt_NextFree, Messages::kFree);
    }
  }

  // Rebuilds the chests from the quest data. It runs at start and again after each successful
  // ServerCompleteTask, so it has to clear everything an earlier run has shown.
  void InitMazeProTask() {
    const Ref<maze_map_config> floor = UIFeaturePlunder::GetMazeMapConfig();
    MazeProTask.clear();
    for (const Ref<Quest>& quest : UIFeatureActivity::GetMazeProTask()) {
      const Ref<CommonObjective> first = quest->Objectives().GetObjective(0);
      // Takes the first three matching quests in the order they are handed over, and that order
      // alone decides which chest each one fills. A fourth match is skipped.
      if (!first || first->ConditionEnum() != kRoomsOpenedCondition || MazeProTask.size() >= kChests) continue;
      MazeProTask.push_back(quest);
    }
    // Hides every state of all three chests first. A chest without a quest then stays blank, and
    // one just claimed loses its old picture and button.
    for (int chest = 0; chest < kChests; ++chest) {
      onUpdateState_ShowOrHide(Img_MazePro50Received + chest, false);
      onUpdateState_ShowOrHide(Img_MazePro50CanGet + chest, false);
      onUpdateState_ShowOrHide(Img_MazePro50NotReach + chest, false);
      onUpdateState_ShowOrHide(Btn_Award50 + chest, false);
      onUpdateState_ShowOrHide(Btn_Award50_1 + chest, false);
      onUpdateState_ShowOrHide(Txt_MazePro50Rooms + chest, false);
    }
    for (int chest = 0; chest < std::ssize(MazeProTask); ++chest) {
      const Quest& quest = *MazeProTask[chest];
      onUpdateState_ShowOrHide(Txt_MazePro50Rooms + chest, true);
      onUpdateTxt(Txt_MazePro50Rooms + chest, ToText(quest.CompleteValue()));
      // A claimed chest swaps Btn_Award50 for Btn_Award50_1, whose handler only shows the
      // contents. An unclaimed one keeps the button that can claim, whether or not it is reached
      // yet.
      if (quest.Rewarded()) {
        onUpdateState_ShowOrHide(Img_MazePro50Received + chest, true);
        onUpdateState_ShowOrHide(Btn_Award50_1 + chest, true);
      } else {
        onUpdateState_ShowOrHide(Btn_Award50 + chest, true);
        // For chest 1 with a completed quest this is 28 + 1 = 29, Img_MazePro75CanGet; if not
        // completed it is 13 + 1 = 14, Img_MazePro75NotReach.
        onUpdateState_ShowOrHide((quest.Completed() ? Img_MazePro50CanGet : Img_MazePro50NotReach) + chest, true);
      }
    }
    onUpdateTxt(Txt_MazeProTitle, kRoomsOpened);
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    // The area test also keeps the division below from dividing by zero. If it fails, the room
    // count and the bar stay as they were.
    if (floor && maze && floor->width * floor->height > 0) {
      const int total = floor->width * floor->height;
      onUpdateTxt(Txt_MazePro, ToText(maze->room_opened) + "/" + ToText(total));
      // The cast to float comes before the division, as whole numbers would give 0 until the last
      // room. A floor of 5 by 4 with 7 rooms opened shows "7/20" and sets the bar to 35 of 100.
      onUpdateProgress(Progress_Maze, static_cast<float>(maze->room_opened) / static_cast<float>(total) * 100, 100.0f);
    }
    HideAward();
  }

  // Writes the rooms needed and one line per reward into the award box. The range check matters
  // because MazeProTask may hold fewer than three quests while the events always name chests 0 to
  // 2.
  void ShowAward(int chest) {
    if (chest < 0 || chest >= std::ssize(MazeProTask)) return;
    Quest& quest = *MazeProTask[chest];
    std::string text = WithNum(kChestWords, quest.CompleteValue());
    for (const Ref<CommonReward>& reward : quest.Rewards().Rewards()) {
      const Ref<Item> item = ItemManager::CreateItem(reward->RewardId);
      if (!item) continue;
      text += "\n" + UIFeatureCommon::NameTimes(item->Name, reward->Value);
    }
    const Vec2 size{kAwardWidth, kAwardLine * static_cast<float>(quest.Rewards().Count()) + kAwardPadding};
    const bool last = chest == kChests - 1;
    // Only one of the two boxes is visible at a time, so showing one always hides the other.
    onUpdateState_ShowOrHide(Img_MazeAward3Con, last);
    onUpdateState_ShowOrHide(Img_MazeAwardCon, !last);
    if (last) {
      onUpdateSize(Img_MazeAward3Con, size);
      onUpdateTxt(Txt_MazeProAward3Des, text);
    } else {
      onUpdatePos(Img_MazeAwardCon, kAwardPlaces[chest]);
      onUpdateSize(Img_MazeAwardCon, size);
      onUpdateTxt(Txt_MazeProAwardDes, text);
    }
  }

  void HideAward() {
    onUpdateState_ShowOrHide(Img_MazeAwardCon, false);
    onUpdateState_ShowOrHide(Img_MazeAward3Con, false);
  }

  // Claims a chest only when its quest is completed and not yet rewarded, so a tap in any other
  // state sends nothing. The picture does not change here: InitMazeProTask redraws it once the
  // server confirms.
  void ReceivedAward(int chest) {
    if (chest < 0 || chest >= std::ssize(MazeProTask)) return;
    const Quest& quest = *MazeProTask[chest];
    if (!quest.Completed() || quest.Rewarded()) return;
    Protocol_activity::CompleteTask(quest.Id, kMazeRoomTask);
    TD::obj.Set(kMazeRoomTaskKey, quest.Id);
  }

  // Resets the floor the player is on, as current_maze is passed as the target. cost must already
  // be set by OnStart, and 0 means free.
  void DoReset() {
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    if (maze) UIFeaturePlunder::DoReset(cost, maze->current_maze, UIFeaturePlunder::kFromMazaResources);
  }

  // Goes to the floor one level down. A level below maze_level goes through the priced reset; from
  // maze_level on, the next floor costs nothing but its chapter must be open.
  void GoNext() {
    const Ref<maze_map_config> floor = UIFeaturePlunder::GetMazeMapConfig();
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    if (!floor || !maze) return;
    const Ref<maze_map_config> next = UIFeaturePlunder::GetMazeMapConfigByFloor(floor->level + 1);
    if (floor->level < maze->maze_level) {
      // Sends the price from InitNextCost, or 0 if a free reset was left when the panel opened.
      // Without a next floor the tap does nothing.
      if (next) UIFeaturePlunder::DoReset(cost, next->id, UIFeaturePlunder::kFromMazaResources);
      return;
    }
    if (!next) {
      UIHudText_ValsChangeTip::Instance().Show(Message(kNoFloorBelow));
      return;
    }
    const Ref<stage_config> stage = UIFeatureBattle::GetCurrentStageConfig();
    // With no current stage the player counts as being in chapter 1.
    const int chapter = stage ? stage->chapter_id : 1;
    const int start = UIFeatureBattle::GetChapterStartProgressNumByChapterId(next->chapter);
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    // Either test opens the floor: the current stage lies in the needed chapter or a later one, or
    // the player's progress has reached that chapter's start. Otherwise a tip names both the
    // chapter and the progress required.
    if (chapter >= next->chapter || (me && me->progress >= start)) {
      UIFeaturePlunder::DoReset(0, next->id, UIFeaturePlunder::kFromMazaResources);
      return;
    }
    UIHudText_ValsChangeTip::Instance().Show(
        Replace(Replace(Message(kChapterClosed), "%num1%", ToText(next->chapter)), "%num2%", ToText(start)),
        kClosedChapterTipWidth);
  }

  // Holds up to three quests, where index 0 to 2 is the chest number. InitMazeProTask replaces the
  // content, so do not keep references into it across a server reply.
  std::vector<Ref<Quest>> MazeProTask;
  // Price for the next DoReset or GoNext. Only InitCost and InitNextCost write it, so the free
  // paths rely on the initial 0.
  int cost = 0;

 private:
  void ShowText(int slot, MessageId message) {
    onUpdateState_ShowOrHide(slot, true);
    onUpdateTxt(slot, message);
  }

  std::string newKeys_[kChests];
};

/// A tap claims the chest, a hold shows what it holds.
template <int Chest>
void OnChest(UIBinderMazaResources& panel, Btn_EvtTyp kind) {
  if (kind == Btn_EvtTyp::NormalClick) return panel.ReceivedAward(Chest);
  if (kind == Btn_EvtTyp::LongPress_MouseDown) return panel.ShowAward(Chest);
  // Sliding off the button has to hide the box as well as letting go, or it would stay open after
  // the hold.
  if (kind == Btn_EvtTyp::LongPress_MouseUp || kind == Btn_EvtTyp::LongPress_MouseOutside) panel.HideAward();
}

/// A claimed chest only shows what it held, while pressed.
template <int Chest>
void OnClaimedChest(UIBinderMazaResources& panel, Btn_EvtTyp kind) {
  // No claim is possible here, so the box opens at once on press instead of waiting for a long
  // press.
  if (kind == Btn_EvtTyp::Pressed_MouseDown) return panel.ShowAward(Chest);
  if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) panel.HideAward();
}

}  // namespace

// Both buttons of a chest carry the same index, fixed as a template argument. The success listener
// at the end is what moves a chest to its claimed look.
void RegisterMazaResources(UIHandler& handlers) {
  using Panel = UIBinderMazaResources;
  handlers.Panel<Panel>(UIPanelType::MazaResources)
      .On(Panel::Close_MazaResources, &Panel::OnBtnClose)
      .On(Panel::Settlement_MazaResources, &Panel::DoReset)
      .On(Panel::GoNext_MazaResources, &Panel::GoNext)
      .On(Panel::ShowAward50_MazaResources, OnChest<0>)
      .On(Panel::ShowAward75_MazaResources, OnChest<1>)
      .On(Panel::ShowAward100_MazaResources, OnChest<2>)
      .On(Panel::ShowAward50_1_MazaResources, OnClaimedChest<0>)
      .On(Panel::ShowAward75_1_MazaResources, OnClaimedChest<1>)
      .On(Panel::ShowAward100_1_MazaResources, OnClaimedChest<2>)
      .OnSuccess(Events::ServerCompleteTask, &Panel::InitMazeProTask);
}

}  // namespace tavu
