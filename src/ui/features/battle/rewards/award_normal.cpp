/*
 * Shows one kind of reward per opening, picked by which key the caller left in the shared TD
 * stores. OnStart hides the sections and ShowVariant then uncovers those its reward needs. A chest
 * with pets is played in steps: ShowLst lists some items, a timer leads to Celebrate, and
 * ShowNextChestStepOfAwards calls ShowLst again for the next step. OnEnd clears what a broken-off
 * chest left behind, moves the guide on and sends the follow-ups that some rewards have.
 */
#include <algorithm>
#include <utility>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "data/wire/income_source.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/maze/room_rules.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/battle/battle_keys.h"
#include "ui/features/battle/rewards/rewards.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/widgets/lists/ui_list.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

// Keys by which the code below addresses the panel's controls. The numbers are written out, so
// reordering the lines doesn't shift them.
enum Slot {
  Lst_Small = 1,
  Btn_Confirm = 2,
  Obj_Reward = 3,
  Obj_Chest = 4,
  Obj_ChestSmall = 5,
  Obj_ChestLarge = 6,
  Lst_ChestSmall = 7,
  Lst_ChestLarge = 8,
  Btn_ChestConfirm = 9,
  Btn_ChestSkip = 10,
  Obj_Large = 11,
  Btn_LargeConfirm = 12,
  Lst_Large = 13,
  Txt_More = 14,
  Txt_RoomsOpened = 15,
  Txt_NextTask = 16,
  Lst_Maze = 17,
  Txt_Title = 18,
  Txt_BannerTitle = 19,
  Obj_Sweep = 20,
  Txt_RoomsSwept = 21,
  Txt_MonsterLoot = 22,
  Lst_MonsterLoot = 23,
  Txt_MonsterMore = 24,
  Txt_ChestLoot = 25,
  Lst_ChestLoot = 26,
  Txt_ChestMore = 27,
  Btn_SweepConfirm = 28,
  Txt_SweepNote = 29,
  Img_Banner = 30,
  Lst_GuildReward = 31,
  Btn_GuildBattle = 32,
  Btn_GuildConfirm = 33,
  Obj_MonsterLoot = 34,
  Obj_ChestLoot = 35
};
// RegisterAwardNormal binds these: five are a plain close, while Close2, SkipAnim and Back have
// handlers of their own.
enum Event {
  Close1_AwardNormal = 1,
  Close2_AwardNormal = 2,
  SkipAnim_AwardNormal = 3,
  Close3_AwardNormal = 4,
  SweepAllClose_AwardNormal = 5,
  Close4_AwardNormal = 6,
  Back_AwardNormal = 7,
  BackClose_AwardNormal = 8
};

constexpr MessageId kGuildBattleJoinReward{9348};
constexpr MessageId kRoomsSwept{9229};
constexpr MessageId kMonsterRoomLoot{9230};
constexpr MessageId kChestRoomLoot{9231};
constexpr MessageId kSweepNote{9293};
constexpr MessageId kToGuildBattle{9502};
constexpr MessageId kRoomsOpened{3701};
constexpr MessageId kRoomsToNextTask{3702};
constexpr int kSmallChest = 5;
constexpr int kPetPieceIdsAbove = 510000;
// The two guide numbers here are compared with a step's group, kLastShopGuideStep with a step's
// id, and kMonsterRoomsGuideStep is the step id reported to the server.
constexpr int kMonsterRoomsGuide = 16;
constexpr int kShopGuide = 36;
constexpr int kLastShopGuideStep = 1366;
constexpr int kMonsterRoomsGuideStep = 1161;
// Both ends of a range count: type 20 is still a chest room, 21 to 23 are monster rooms.
constexpr int kLastChestRoom = 20, kFirstMonsterRoom = 21, kLastMonsterRoom = 23;

// The number put into the text is the one passed in, and the callers pass the full count, not the
// count of items left out.
std::string MoreItemsText(std::size_t count) {
  return Replace(DataParserHelper::getMessage(Messages::kMoreItems), "%num%", ToText(static_cast<int>(count)));
}

/// Equal ids merged, empty entries dropped.
std::vector<Ref<Item>> Combined(const std::vector<Ref<Item>>& items) {
  Inventory bag;
  for (const Ref<Item>& item : items) bag.AddItem(item);
  return UIFeatureCommon::GetTempBagItemListNotCombineEquips(bag);
}

// Null both when the player has no maze record and when the table lacks the current maze, so
// callers check the result.
Ref<maze_map_config> CurrentMazeMap() {
  const Ref<character_maze_info> maze = DataStorage::Instance().my_character_maze_info;
  return maze ? PrototypeStorage::Instance().dict_maze_map_config.Get(maze->current_maze) : nullptr;
}

// Hands out a copy: changing the result leaves the stored queue as it was.
std::vector<Ref<pet_config>> PetsToCelebrate() { return TD::obj.Value<std::vector<Ref<pet_config>>>(kPetsToCelebrate); }

class UIBinderAwardNormal : public UIBinder {
 public:
  void OnStart() override {
    isMazeMonsterAward = false;
    isPetReborn = false;
    Bag = nullptr;
    // The order in OnStart matters: defaults first, ShowVariant last. A variant only touches what
    // differs from the defaults, as the guild war result does when it swaps the usual confirm
    // button for its own two.
    for (const Slot button : {Btn_Confirm, Btn_ChestConfirm, Btn_LargeConfirm, Btn_SweepConfirm, Btn_GuildConfirm}) {
      onUpdateName(button, Messages::kConfirm);
    }
    onUpdateName(Btn_GuildBattle, kToGuildBattle);
    onUpdateState(Btn_Confirm, UIStateType::Show);
    for (const Slot hidden : {Lst_Small, Obj_Reward, Obj_Chest, Obj_Large, Txt_RoomsOpened, Txt_NextTask, Lst_Maze,
                              Obj_Sweep, Lst_GuildReward, Btn_GuildBattle, Btn_GuildConfirm}) {
      onUpdateState(hidden, UIStateType::Hide);
    }
    onUpdateTxt(Txt_Title, Messages::kRewardItems);
    onUpdateTxt(Txt_BannerTitle, Messages::kRewardItems);
    onUpdateTxt(Txt_SweepNote, kSweepNote);
    ShowVariant();
  }

  // The first call settles the chest lists' animation interval and disables the chest's buttons;
  // _close keeps a repeated call from doing that again. Close() runs on every call.
  void OnBtnClose() override {
    if (!_close) {
      for (const Slot list : {Lst_ChestSmall, Lst_ChestLarge}) {
        if (const auto widget = GetComponent<UIList>(list)) widget->UpdateAnimationInterval();
      }
      onUpdateState(Btn_ChestConfirm, UIStateType::Disable);
      onUpdateState(Btn_ChestSkip, UIStateType::Disable);
      _close = true;
    }
    Close();
  }

  /// The chest's confirm control waits for the last pet's celebration.
  void OnConfirmChest() {
    if (!TD::obj.Contains(kPetsToCelebrate)) OnBtnClose();
  }

  void OnBtnSkip() {
    if (!playToIndex.empty()) return;
    if (const auto animator = Holder()->GetComponent<UIStateAnimator>()) animator->Skip(UIStateType::Open);
    for (const Slot list : {Lst_ChestSmall, Lst_ChestLarge}) {
      if (const auto widget = GetComponent<UIList>(list)) widget->SkipItemsAnimation(UIStateType::Open);
    }
  }

  // Take removes the temple's number as it reads it, so one stored number leads to one jump.
  // Without a stored number this only closes the panel.
  void Back() {
    if (TD::val.Contains(kLastTempleKey)) {
      UIFeatureCommon::JumpTo(UIEnum_JumpType::Guild_Battle, TD::val.Take<int>(kLastTempleKey), true);
    }
    Close();
  }

  /// One step of a chest: its items up to the next pet piece, then, after a pause, that pet's celebration.
  void ShowLst() {
    // Only a panel that Celebrate has hidden is shown again, and the flag is cleared in the same
    // move. The first step, called from ShowChest, finds it false.
    if (std::exchange(hiddenForPet_, false)) UIHub::ShowPanel(insID);
    if (ShowListIndex < std::ssize(playToIndex)) {
      // playToIndex holds the last item of each step, both ends included. With {1, 3, 5} the steps
      // are items 0 to 1, 2 to 3 and 4 to 5.
      const int from = ShowListIndex == 0 ? 0 : playToIndex[ShowListIndex - 1] + 1;
      const int to = playToIndex[ShowListIndex];
      const std::vector<Ref<Item>> step(RMBChestItems.begin() + from, RMBChestItems.begin() + to + 1);
      const bool small = std::ssize(RMBChestItems) < kSmallChest;
      const Slot list = small ? Lst_ChestSmall : Lst_ChestLarge;
      const std::uint32_t perItem = static_cast<std::uint32_t>(step.size()) * 100;
      // Milliseconds. A large chest whose first two steps have two items each waits 200 + 2500 =
      // 2700 and then 200 + 1000 = 1200; a small chest waits 2500 at each step.
      const std::uint32_t wait = small ? 2500 : perItem + (ShowListIndex == 0 ? 2500 : 1000);
      // The first step fills the list and later ones add to it, so items already shown stay in
      // place.
      ShowListIndex == 0 ? onUpdateLst(list, step) : AppendLst(list, step);
      ++ShowListIndex;
      // The queue is read afresh at each step. While it holds a pet, the timer is set and the
      // confirm button stays hidden. Once it is empty, or no step is left, control falls through
      // to the line that shows the button.
      if (!PetsToCelebrate().empty()) {
        // The pause is in real time, whatever the game speed.
        TimeWatcher::Instance().AddWatcher(TimerName(), wait, false, WhileAlive(this, &UIBinderAwardNormal::Celebrate));
        return;
      }
    }
    onUpdateState_ShowOrHide(Btn_ChestConfirm, true);
  }

  void OnEnd() override {
    // A chest closed in mid-show leaves no timer and no pets behind, which would refuse later pop-ups' confirm.
    TimeWatcher::Instance().RemoveWatcher(TimerName());
    // OrangePets is filled only by a panel that stored the queue itself, so a pop-up without pets
    // doesn't wipe the queue of another one.
    if (!OrangePets.empty()) TD::obj.Remove(kPetsToCelebrate);
    AdvanceGuide();
    if (isMazeMonsterAward) {
      const Handle<Module_Guide> guide = Module_Guide::Instance();
      // A game without the lesson has no step to record it by, and the server refuses an unknown step.
      const bool taught = PrototypeStorage::Instance().dict_guide_config.Get(kMonsterRoomsGuideStep) != nullptr;
      if (guide && taught && !guide->CheckHasComplete(kMonsterRoomsGuide)) {
        Protocol_character::GuideComplete(kMonsterRoomsGuideStep);
      }
    }
    if (isPetReborn) UINotifyMgr::Broadcast(Events::UpdatePetRebornByClosePetRebornAward);
    // Only the first item's source is looked at. Variants that read their items from a plain list
    // leave Bag null and skip this. For maze loot on a map with a pvp value above 0, the challenge
    // mode panel is opened next.
    if (Bag && !Bag->Items().empty() && Bag->Items().front()->ObtainSource == ENUM_INCOME_SOURCE_MAZE_LOOT) {
      if (const Ref<maze_map_config> map = CurrentMazeMap(); map && map->pvp > 0) {
        UIHub::LoadUI(UIPanelType::MazeChallengeMode);
      }
    }
  }

  Ref<Inventory> Bag;
  std::vector<Ref<Item>> RMBChestItems;
  std::vector<int> playToIndex;
  std::vector<Ref<pet_config>> OrangePets;
  int ShowListIndex = 0;
  bool isMazeMonsterAward = false;
  bool isPetReborn = false;

 private:
  // Shared by ShowLst, Celebrate and OnEnd, which have to agree on it; the instance id keeps the
  // timers of several open panels apart.
  std::string TimerName() const { return "CelebratePetUnLockDelay" + ToText(insID); }

  void Celebrate() {
    // ShowLst uses the same name for the next step's pause, so the finished watcher is taken out
    // first.
    TimeWatcher::Instance().RemoveWatcher(TimerName());
    // The pet stands alone in its rays, as a hatched egg's does; the chest comes back for its next step. A
    // celebration that didn't open leaves the chest in sight, whose close is then the way on.
    if (UIHub::LoadUI(UIPanelType::CelebratePetUnlock)) {
      UIHub::HidePanel(insID);
      hiddenForPet_ = true;
    }
  }

  bool hiddenForPet_ = false;

  // The first key found wins, and the order of the branches is their priority. Keys further down
  // stay stored for a later opening. Each Take that finds nothing also sets Bag to null, so the
  // branches that test with Contains start without a bag. If no key is present, the sections stay
  // hidden as OnStart left them.
  void ShowVariant() {
    if ((Bag = TD::obj.Take<Inventory>("TempBag_INCOME_AwardNormal"))) {
      ShowList(UIFeatureCommon::GetTempBagItemList(*Bag));
    } else if ((Bag = TD::obj.Take<Inventory>("TempBag_INCOME_GetAllMailAward"))) {
      ShowList(UIFeatureCommon::GetTempBagItemListNotCombineEquips(*Bag));
    } else if ((Bag = TD::obj.Take<Inventory>("TempBag_INCOME_AwardRBMShop"))) {
      ShowChest();
    } else if (TD::obj.Contains(kMazeMonsterAwardKey)) {
      const auto items = TD::obj.Value<std::vector<Ref<Item>>>(kMazeMonsterAwardKey);
      // The list was copied out above, so the key can go; left in place, it would bring the same
      // reward up again at the next opening.
      TD::obj.Remove(kMazeMonsterAwardKey);
      ShowBanner();
      onUpdateState(Obj_Reward, UIStateType::Show);
      onUpdateLst(Lst_Maze, items);
      onUpdateState(Lst_Maze, UIStateType::Show);
      isMazeMonsterAward = true;
    } else if (TD::obj.Contains(kSuccessIncomeKey)) {
      ShowGuildWarResult("GuildWard_SuccessIncome", "Font_title_bar_TZSL");
    } else if (TD::obj.Contains("GuildWard_FailedIncome")) {
      ShowGuildWarResult("GuildWard_FailedIncome", "Font_title_bar_TZSB");
    } else if ((Bag = TD::obj.Take<Inventory>("TempBag_INCOME_MazeOpenRoomTask"))) {
      ShowRoomOpeningTask();
    } else if ((Bag = TD::obj.Take<Inventory>("TempBag_INCOME_AwardNormal_AllItem"))) {
      ShowList(UIFeatureCommon::GetTempBagItemListNotCombineEquips(*Bag));
    } else if (TD::val.Contains(kGuildBattleJoinRewardKey)) {
      ShowGuildBattleJoinReward();
    } else if ((Bag = TD::obj.Take<Inventory>("TempBag_PetRebornINCOME_AwardNormal"))) {
      isPetReborn = true;
      ShowList(Bag->Items());
    } else if (TD::obj.Contains(kMazeSweepIncomeKey)) {
      ShowSweep();
    }
  }

  void ShowBanner() {
    onUpdateState_ShowOrHide(Txt_Title, false);
    onUpdateState_ShowOrHide(Img_Banner, true);
    onUpdateImg(Img_Banner, "Font_title_bar_GXHD");
  }

  /// Five or fewer in a row, else a grid of ten and a line that counts them all.
  void ShowList(std::vector<Ref<Item>> items) {
    onUpdateState_ShowOrHide(Txt_More, false);
    // Taken before the list is cut, because the line below the grid names the total: of 14 items
    // ten are shown and the text says 14.
    const std::size_t count = items.size();
    if (count <= kSmallLayoutItems) {
      ShowBanner();
      onUpdateState(Obj_Reward, UIStateType::Show);
      onUpdateLst(Lst_Small, items);
      onUpdateState(Lst_Small, UIStateType::Show);
      return;
    }
    onUpdateState(Obj_Large, UIStateType::Show);
    if (count > kLargeLayoutItems) {
      items.resize(kLargeLayoutItems);
      onUpdateTxt(Txt_More, MoreItemsText(count));
      onUpdateState_ShowOrHide(Txt_More, true);
    }
    onUpdateLst(Lst_Large, items);
  }

  // Splits the chest into steps that each end at a pet piece, plus one for the items after the
  // last pet. Six items with pet pieces at 1 and 3 give playToIndex {1, 3, 5} and two entries in
  // OrangePets. If the last item is itself a pet piece, there is no extra step.
  void ShowChest() {
    onUpdateState(Obj_Chest, UIStateType::Show);
    RMBChestItems = Bag->Items();
    // Fewer than five items use the small layout, five or more the large one. ShowLst makes the
    // same test on the same list, and the two must agree or the steps would go to the hidden list.
    const bool small = std::ssize(RMBChestItems) < kSmallChest;
    onUpdateState(Obj_ChestLarge, UIStateType::Hide);
    if (small) {
      onUpdateState(Obj_ChestSmall, UIStateType::Show);
      onUpdateState(Lst_Small, UIStateType::Show);
    } else {
      onUpdateState(Obj_ChestLarge, UIStateType::Show);
    }
    playToIndex.clear();
    OrangePets.clear();
    const PrototypeStorage& tables = PrototypeStorage::Instance();
    int lastPet = 0;
    for (int i = 0; i < std::ssize(RMBChestItems); ++i) {
      const int id = RMBChestItems[i]->Id;
      // The id bound spares most lookups but decides nothing alone: an item counts as a pet only
      // if its piece and that piece's pet are both in the tables.
      const Ref<pet_piece_config> piece = id > kPetPieceIdsAbove ? tables.dict_pet_piece_config.Get(id) : nullptr;
      if (const Ref<pet_config> pet = piece ? tables.dict_pet_config.Get(piece->pet_id) : nullptr) {
        playToIndex.push_back(i);
        OrangePets.push_back(pet);
        lastPet = i;
      }
      // Closes the tail: a last item that isn't a pet piece ends a step of its own, so the items
      // behind the last pet get shown too.
      if (i != lastPet && i == std::ssize(RMBChestItems) - 1) playToIndex.push_back(i);
    }
    // Without pets the whole list is filled at once, no timer is set and the confirm button stays
    // as it was.
    if (OrangePets.empty()) {
      onUpdateLst(small ? Lst_ChestSmall : Lst_ChestLarge, RMBChestItems);
      return;
    }
    // The queue must be stored before ShowLst runs, since ShowLst reads it to choose between a
    // pause and the confirm button. With the queue missing, the button would come up after the
    // first step.
    TD::obj.Set(kPetsToCelebrate, OrangePets);
    onUpdateState_ShowOrHide(Btn_ChestConfirm, false);
    ShowListIndex = 0;
    ShowLst();
  }

  // Serves victory and defeat alike; they differ only in the key and the banner image. The list is
  // copied before its key is removed, and all of it goes into the small row without a cut.
  void ShowGuildWarResult(std::string_view key, const std::string& banner) {
    const auto items = TD::obj.Value<std::vector<Ref<Item>>>(key);
    TD::obj.Remove(key);
    onUpdateState(Btn_Confirm, UIStateType::Hide);
    onUpdateState(Btn_GuildConfirm, UIStateType::Show);
    onUpdateState(Btn_GuildBattle, UIStateType::Show);
    onUpdateState_ShowOrHide(Txt_Title, false);
    onUpdateState_ShowOrHide(Img_Banner, true);
    onUpdateImg(Img_Banner, banner);
    onUpdateState(Obj_Reward, UIStateType::Show);
    onUpdateLst(Lst_Small, items);
    onUpdateState(Lst_Small, UIStateType::Show);
  }

  void ShowRoomOpeningTask() {
    ShowBanner();
    onUpdateState(Obj_Reward, UIStateType::Show);
    onUpdateLst(Lst_Maze, UIFeatureCommon::GetTempBagItemList(*Bag));
    onUpdateState(Lst_Maze, UIStateType::Show);
    onUpdateState(Txt_RoomsOpened, UIStateType::Show);
    const Ref<character_maze_info> maze = DataStorage::Instance().my_character_maze_info;
    const int opened = maze ? maze->room_opened : 0;
    onUpdateTxt(Txt_RoomsOpened, Replace(DataParserHelper::getMessage(kRoomsOpened), "%num%", ToText(opened)));
    // The claimed task's id stays for the maze's own panels.
    const int claimed = TD::val.Get<int>(kMazeRoomTaskKey);
    // The next task is looked up as the claimed id plus one, and named only if it belongs to the
    // chapter of the current map. If it asks for 30 rooms and 24 are open, the text says 6.
    const Ref<task_config> next = PrototypeStorage::Instance().dict_task_config.Get(claimed + 1);
    const Ref<maze_map_config> map = CurrentMazeMap();
    if (next && map && map->chapter == next->chapter) {
      onUpdateState(Txt_NextTask, UIStateType::Show);
      onUpdateTxt(Txt_NextTask, Replace(DataParserHelper::getMessage(kRoomsToNextTask), "%num%",
                                        ToText(next->condition_num - opened)));
    }
  }

  // The stored key is only a signal, and the items come from the guild settings. Without settings
  // the list is empty, but the key is removed all the same, so the reward doesn't come up again.
  void ShowGuildBattleJoinReward() {
    onUpdateTxt(Txt_Title, kGuildBattleJoinReward);
    const Ref<guild_setting> setting = PrototypeStorage::Instance().s_guild_setting;
    const std::vector<Ref<Item>> items =
        setting ? UIFeaturePlunder::GetItemsByIdAndNumString(setting->guild_battle_join_reward)
                : std::vector<Ref<Item>>();
    TD::val.Remove(kGuildBattleJoinRewardKey);
    onUpdateState_ShowOrHide(Txt_More, false);
    onUpdateState_ShowOrHide(Txt_Title, true);
    onUpdateState_ShowOrHide(Img_Banner, false);
    onUpdateState(Obj_Reward, UIStateType::Show);
    onUpdateLst(Lst_GuildReward, items);
    onUpdateState(Lst_GuildReward, UIStateType::Show);
  }

  /// What the sweep took from chest rooms and from monster rooms.
  void ShowSweep() {
    Bag = TD::obj.Take<Inventory>(kMazeSweepIncomeKey);
    onUpdateState(Obj_Sweep, UIStateType::Show);
    // A copy of the bag's list: the room loot added below doesn't get into Bag, which OnEnd still
    // looks at. Whatever the bag holds is counted with the chest rooms.
    std::vector<Ref<Item>> chests = Bag ? Bag->Items() : std::vector<Ref<Item>>();
    std::vector<Ref<Item>> monsters;
    const Ref<character_maze_info> maze = DataStorage::Instance().my_character_maze_info;
    const std::vector<int> farmed =
        maze ? DataParserHelper::getIntListFromString(maze->maze_room_farmed) : std::vector<int>();
    for (const int id : farmed) {
      const Ref<maze_room_info> room = DataStorage::Instance().dict_maze_room_info.Get(id);
      // Rooms that are unknown or not looted add no items, yet they still count in the number of
      // rooms swept, which is the size of the farmed list.
      if (!room || !room->looted) continue;
      // The room's type picks the list: 20 goes to the chests, 22 to the monsters, and 24 to
      // neither, so its loot isn't listed.
      std::vector<Ref<Item>>* into = room->type >= kFirstChestRoom && room->type <= kLastChestRoom       ? &chests
                                     : room->type >= kFirstMonsterRoom && room->type <= kLastMonsterRoom ? &monsters
                                                                                                         : nullptr;
      if (into) std::ranges::copy(UIFeaturePlunder::GetItemsByIdAndNumString(room->loot), std::back_inserter(*into));
    }
    // Merging comes before the cut to the small layout and before the counts, so the "more" lines
    // speak of merged entries, not of single drops.
    chests = Combined(chests);
    monsters = Combined(monsters);
    const auto firstFive = [](const std::vector<Ref<Item>>& items) {
      return std::vector(items.begin(), items.begin() + std::min<std::size_t>(items.size(), kSmallLayoutItems));
    };
    onUpdateLst(Lst_MonsterLoot, firstFive(monsters));
    onUpdateLst(Lst_ChestLoot, firstFive(chests));
    onUpdateTxt(Txt_RoomsSwept,
                Replace(DataParserHelper::getMessage(kRoomsSwept), "%num%", ToText(static_cast<int>(farmed.size()))));
    onUpdateTxt(Txt_MonsterLoot, kMonsterRoomLoot);
    onUpdateTxt(Txt_ChestLoot, kChestRoomLoot);
    // A caption over nothing reads as a fault: a kind of room that gave nothing is left out.
    onUpdateState_ShowOrHide(Obj_MonsterLoot, !monsters.empty());
    onUpdateState_ShowOrHide(Obj_ChestLoot, !chests.empty());
    onUpdateState_ShowOrHide(Txt_MonsterMore, monsters.size() > kSmallLayoutItems);
    if (monsters.size() > kSmallLayoutItems) onUpdateTxt(Txt_MonsterMore, MoreItemsText(monsters.size()));
    onUpdateState_ShowOrHide(Txt_ChestMore, chests.size() > kSmallLayoutItems);
    if (chests.size() > kSmallLayoutItems) onUpdateTxt(Txt_ChestMore, MoreItemsText(chests.size()));
  }

  // Runs at each close but acts only while a guide is playing and has a current step. In the shop
  // group, steps up to 1366 are moved on by naming two buttons, first the shop's and then this
  // panel's; the monster rooms group moves on without a name.
  void AdvanceGuide() const {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    if (!guide || !guide->isPlaying() || !guide->gc()) return;
    const guide_config& step = *guide->gc();
    if (step.group == kShopGuide && step.id <= kLastShopGuideStep) {
      guide->GoNext("RMBShop", "Button_buy_diamond");
      guide->GoNext("AwardNormal", "Btn_MakeSure");
    } else if (step.group == kMonsterRoomsGuide) {
      guide->GoNext();
    }
  }

  bool _close = false;
};

}  // namespace

// Carries a chest on to its next step, since Celebrate only opens the celebration and doesn't call
// ShowLst itself. A panel without chest steps has nothing to list and merely gets its chest
// confirm button shown.
void ShowNextChestStepOfAwards() {
  for (const Ref<UIBinderAwardNormal>& award : UIHub::GetBinders<UIBinderAwardNormal>(UIPanelType::AwardNormal)) {
    award->ShowLst();
  }
}

// Close2 goes through OnConfirmChest, which refuses while pets are still queued; the events bound
// with OnClose have no such check.
void RegisterAwardNormal(UIHandler& handlers) {
  handlers.Panel<UIBinderAwardNormal>(UIPanelType::AwardNormal)
      .OnClose(Close1_AwardNormal)
      .On(Close2_AwardNormal, &UIBinderAwardNormal::OnConfirmChest)
      .On(SkipAnim_AwardNormal, &UIBinderAwardNormal::OnBtnSkip)
      .OnClose(Close3_AwardNormal)
      .OnClose(SweepAllClose_AwardNormal)
      .OnClose(Close4_AwardNormal)
      .On(Back_AwardNormal, &UIBinderAwardNormal::Back)
      .OnClose(BackClose_AwardNormal);
}

}  // namespace tavu
