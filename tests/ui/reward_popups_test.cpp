/*
 * Puts awards into TD::obj and TD::val under the keys that choose a pop-up's form, opens the panel
 * and reads its slots back. The fixture loads the game content, starts the UI and builds the items
 * and bags. Slots and events are numbers that belong to one panel, so the same number means
 * something else on another. Many tests also check that a key is gone after the opening, since one
 * left behind would still be there for the next. Time moves only when a test steps it, which lets
 * a delay be checked from both sides.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "engine/gui/image.h"
#include "engine/gui/sprite.h"
#include "game/character/stats/stat_snapshots.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item_manager.h"
#include "game/rules/maze/plunder_rules.h"
#include "shell/game_manager.h"
#include "shell/notify_mgr.h"
#include "shell/time_watcher.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/lobby/stat_change_tips.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

constexpr int kFirstGem = 200101;
constexpr int kSword = 111102;
// A card's id is its pet's id plus 510000: 510306 holds pet 306, as the rows added in SetUp say.
constexpr int kPhoenixCard = 510306, kFoxCard = 510301;

// Slots of AwardNormal for its common and chest forms. Slots of its other forms are passed as
// plain numbers in the tests below.
enum AwardSlot {
  Lst_Small = 1,
  Obj_Reward = 3,
  Obj_Large = 11,
  Lst_ChestLarge = 8,
  Btn_ChestConfirm = 9,
  Lst_Large = 13,
  Txt_More = 14,
  Obj_ChestSmall = 5,
  Lst_ChestSmall = 7
};
// Click events of AwardNormal: the tests close the common form with Close1 and the chest form with
// Close2.
enum AwardEvent { Close1 = 1, Close2 = 2 };

class RewardPopups : public testing::Test {
 protected:
  void SetUp() override {
    LoadGameContent();
    StartUi();
    BindReply({{"character_info", R"({"id": 1, "career": 1, "level": 10})"}});
    // Cards that hold a whole pet, as chests give them.
    AddTableRows("pet_piece_config", R"([{"id": 510306, "pet_id": 306, "piece_count": 1},
        {"id": 510301, "pet_id": 301, "piece_count": 1}])");
  }

  // A card is built from the item whose id is 10000 lower, 500306 for 510306, and then given the
  // card's id. Other ids are created as they are.
  static Ref<Item> MakeItem(int id, int stack = 1) {
    if (id == kPhoenixCard || id == kFoxCard) {
      const Ref<Item> card = ItemManager::CreateItem(id - 10000, stack);
      card->Id = id;
      return card;
    }
    return ItemManager::CreateItem(id, stack);
  }
  // Adds the ids in the order given, all with the same stack. An id may be repeated: the pet
  // rebirth case adds one gem six times and expects six entries.
  static Ref<Inventory> Bag(const std::vector<int>& ids, int stack = 1) {
    const Ref<Inventory> bag = MakeRef<Inventory>();
    for (const int id : ids) bag->AddItem(MakeItem(id, stack));
    return bag;
  }
  // The ids are all different, so no two of them can merge and the count asked for is the count of
  // entries. Index 9 gives 200110 and index 10 gives 200201.
  static std::vector<int> Gems(int count) {
    std::vector<int> ids;
    // Ten of each kind.
    for (int i = 0; i < count; ++i) ids.push_back(kFirstGem + i / 10 * 100 + i % 10);
    return ids;
  }

  // Looks at the parents too, so a slot inside a hidden block counts as hidden even if it is
  // active itself.
  static bool Shown(const UIHolder& view, int slot) { return view.GetObj(slot)->ActiveInHierarchy(); }
  // Steps three frames before it counts, so that the list can fill. Those frames also use up a
  // little of any delay that the calling test is measuring.
  static int Listed(const UIHolder& view, int slot) {
    StepFrames(3);
    return view.GetObj(slot)->GetComponent<ListBase>()->ShownCount();
  }
  // Goes from the panel's binder to the ids of the entries under that list's slot, then to the
  // entry's own holder, where slot 2 is the text.
  static std::string TextOfItem(const UIHolder& view, int slot, int index) {
    const auto& items = UIHub::GetBinder(view.insID)->lstItems[slot];
    return TextOf(*UIHub::GetHolder(items.at(index)), 2);
  }
  // The bag has to be in place before the panel opens, because the panel chooses its form from the
  // key it finds then.
  static UIHolder& OpenAward(std::string_view key, const Ref<Inventory>& bag) {
    TD::obj.Set(key, bag);
    return OpenPanel(UIPanelType::AwardNormal);
  }
};

// Three items fit the row; 11 go to the grid, which lists 10 and names the total in a line of its
// own. The mail case keeps its three swords as separate entries, unlike the gift in the next test.
TEST_F(RewardPopups, FiveOrFewerInARowMoreInAGridOfTen) {
  const struct {
    std::string_view key;
    std::vector<int> ids;
    int stack;
    bool small;
    int listed;
    std::string more;
  } cases[] = {
      {"TempBag_INCOME_AwardNormal", Gems(3), 1, true, 3, ""},
      {"TempBag_INCOME_AwardNormal_AllItem", Gems(11), 1, false, 10, "11 items in all"},
      // A pet rebirth's return is shown as it came.
      {"TempBag_PetRebornINCOME_AwardNormal", std::vector<int>(6, kFirstGem), 1, false, 6, ""},
      {"TempBag_INCOME_GetAllMailAward",
       {kSword, kSword + 1, kSword + 2, kFirstGem, kFirstGem + 1, kFirstGem + 2},
       1,
       false,
       6,
       ""},
  };
  for (const auto& test : cases) {
    UIHolder& view = OpenAward(test.key, Bag(test.ids, test.stack));
    EXPECT_FALSE(TD::obj.Contains(test.key));
    EXPECT_EQ(Shown(view, Obj_Reward), test.small) << test.key;
    EXPECT_EQ(Shown(view, Obj_Large), !test.small) << test.key;
    EXPECT_EQ(Listed(view, test.small ? Lst_Small : Lst_Large), test.listed) << test.key;
    EXPECT_EQ(Shown(view, Txt_More), !test.more.empty());
    // The shown text may hold no-break spaces, which do not compare equal to plain ones, so they
    // are replaced first.
    if (!test.more.empty()) EXPECT_EQ(Replace(TextOf(view, Txt_More), "\u00A0", " "), test.more);
    Click(view, Close1);
    StepFrames(2);
    EXPECT_FALSE(UIHub::IsOpen(UIPanelType::AwardNormal));
  }
}

TEST_F(RewardPopups, AGiftOfSevenFoldsItsEquipmentIntoOneEntry) {
  UIHolder& view =
      OpenAward("TempBag_INCOME_AwardNormal",
                Bag({kFirstGem, kSword, kFirstGem + 1, kSword + 1, kFirstGem + 2, kSword + 2, kFirstGem + 3}, 2));
  EXPECT_TRUE(Shown(view, Obj_Reward));
  // Four gems and one entry for the three swords: seven items become five entries, which is few
  // enough for the row.
  ASSERT_EQ(Listed(view, Lst_Small), 5);
  // The folded entry comes last, at index 4, although the swords lie between the gems in the bag.
  EXPECT_EQ(Replace(TextOfItem(view, Lst_Small, 4), "\u00A0", " "), "Equipment");
}

TEST_F(RewardPopups, AChestPausesForEachPetItHolds) {
  // The third item is a pet's card.
  UIHolder& view =
      OpenAward("TempBag_INCOME_AwardRBMShop",
                Bag({kFirstGem, kFirstGem + 1, kPhoenixCard, kFirstGem + 2, kFirstGem + 3, kFirstGem + 4}));
  // The list stops at the card, the third item, with three more held back. The confirm button
  // stays hidden as long as something is still to come.
  EXPECT_EQ(Listed(view, Lst_ChestLarge), 3);
  EXPECT_FALSE(Shown(view, Btn_ChestConfirm));
  Click(view, Close2);
  StepFrames(2);
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::AwardNormal)) << "refused until the last pet has been celebrated";

  // The celebration is due at 2.8 s. The wait ends at 2.4 s and a few frames, just before it, and
  // the next one reaches up to 0.6 s further, just past it.
  StepSeconds(2.4f);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CelebratePetUnlock)) << "3 items: 2800 ms";
  ASSERT_TRUE(StepUntil([] { return UIHub::IsOpen(UIPanelType::CelebratePetUnlock); }, 0.6f));
  UIHolder& pet = *UIHub::GetHolders(UIPanelType::CelebratePetUnlock).front();
  // The card's id leads to the pet through pet_piece_config: 510306 to 306.
  EXPECT_EQ(TextOf(pet, 1), PrototypeStorage::Instance().dict_pet_config.Get(306)->name);
  EXPECT_EQ(pet.GetObj(4)->GetComponent<gui::Image>()->GetSprite()->name, "UI_Pet_CardFrame_Orange");
  EXPECT_TRUE(Shown(pet, 5) && Shown(pet, 6)) << "a legendary pet";

  // Closing the celebration lets the chest go on: the last three items come out, and as no other
  // pet follows, the confirm button appears.
  Click(pet, 1);
  StepFrames(2);
  EXPECT_EQ(Listed(view, Lst_ChestLarge), 6);
  EXPECT_TRUE(Shown(view, Btn_ChestConfirm));
  EXPECT_FALSE(TD::obj.Contains("PetCereberate_PetConfigLst"));
  // Longer than the 2.8 s pause before, so a second celebration of the same pet would have opened
  // by now.
  StepSeconds(4);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CelebratePetUnlock));
  Click(view, Close2);
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::AwardNormal));
}

TEST_F(RewardPopups, AChestOfPetsAloneCelebratesEachInTurn) {
  UIHolder& view = OpenAward("TempBag_INCOME_AwardRBMShop", Bag({kFoxCard, kPhoenixCard}));
  EXPECT_TRUE(Shown(view, Obj_ChestSmall));
  // Only the first card is out: the chest pauses at it before it shows the second.
  EXPECT_EQ(Listed(view, Lst_ChestSmall), 1);
  std::vector<std::string> celebrated;
  // Closing one celebration is what lets the chest move on to the next, so the loop waits, notes
  // the name and closes, once for each pet. The names must come in the order of the bag, 301 and
  // then 306.
  for (int pet = 0; pet < 2; ++pet) {
    ASSERT_TRUE(StepUntil([] { return UIHub::IsOpen(UIPanelType::CelebratePetUnlock); }, 3)) << pet;
    UIHolder& shown = *UIHub::GetHolders(UIPanelType::CelebratePetUnlock).front();
    celebrated.push_back(TextOf(shown, 3));
    UIHub::GetBinder(shown.insID)->OnBtnClose();  // By its background.
    StepFrames(2);
  }
  const auto& pets = PrototypeStorage::Instance().dict_pet_config;
  EXPECT_EQ(celebrated, (std::vector{pets.Get(301)->name, pets.Get(306)->name}));
  EXPECT_EQ(Listed(view, Lst_ChestSmall), 2);
  EXPECT_TRUE(Shown(view, Btn_ChestConfirm));
  EXPECT_FALSE(TD::obj.Contains("PetCereberate_PetConfigLst"));
}

TEST_F(RewardPopups, AChestClosedInMidShowHoldsUpNothingAfter) {
  UIHolder& chest = OpenAward("TempBag_INCOME_AwardRBMShop", Bag({kFirstGem, kFoxCard, kFirstGem + 1, kPhoenixCard}));
  // Kept as a copy, because the checks below need the id after the chest has closed, when its
  // holder should no longer be read.
  const int chestId = chest.insID;
  UIHub::GetBinder(chestId)->OnBtnClose();  // By its background, during the first pause.
  StepFrames(2);
  // The list of pets still to celebrate and the pause's timer both outlive the panel unless its
  // closing removes them. The timer's key ends in the chest's own id, so it is looked up by that.
  EXPECT_FALSE(TD::obj.Contains("PetCereberate_PetConfigLst"));
  EXPECT_FALSE(TimeWatcher::Instance().ContainKey("CelebratePetUnLockDelay" + ToText(chestId)));
  // Time enough for a pause that had survived the closing to run out and open a celebration over
  // nothing.
  StepSeconds(4);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CelebratePetUnlock));

  // A chest without pets has nothing to pause for: its three items and the confirm button are
  // there without a wait, which shows that the chest before left no pet behind.
  UIHolder& next = OpenAward("TempBag_INCOME_AwardRBMShop", Bag({kFirstGem, kFirstGem + 1, kFirstGem + 2}));
  EXPECT_TRUE(Shown(next, Btn_ChestConfirm));
  EXPECT_EQ(Listed(next, Lst_ChestSmall), 3);
  Click(next, Close2);
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::AwardNormal));
}

TEST_F(RewardPopups, AMazeSweepSortsItsLootByRoom) {
  AddTableRows("maze_map_config", R"([{"id": 7, "chapter": 2}])");
  AddTableRows("task_config", R"([{"id": 41, "chapter": 2, "condition_num": 10}])");
  BindReply(
      {{"character_info", R"({"id": 1, "career": 1, "level": 10})"},
       {"character_maze_info", R"({"id": 1, "maze_room_farmed": "3,4,5,6", "current_maze": 7, "room_opened": 4})"},
       {"maze_room_info", R"rows([{"character_id": 1, "index": 3, "type": 11, "looted": 1, "loot": "(200101,2)"},
                 {"character_id": 1, "index": 4, "type": 21, "looted": 1, "loot": "(200102,1)&(200103,1)"},
                 {"character_id": 1, "index": 5, "type": 22, "looted": 0, "loot": "(200104,1)"},
                 {"character_id": 1, "index": 6, "type": 30, "looted": 1, "loot": "(200105,1)"}])rows"}});
  UIHolder& sweep = OpenAward("TempBag_INCOME_MazeSweep", Bag({kFirstGem, kFirstGem + 6}));
  EXPECT_EQ(Replace(TextOf(sweep, 21), "\u00A0", " "), "Rooms swept: 4") << "looted or not";
  EXPECT_EQ(Listed(sweep, 23), 2) << "the monster rooms'";
  // Room 3's loot is 200101, which the sweep's own bag holds as well. Merged, 200101 and 200107
  // make two entries, where unmerged loot would make three.
  EXPECT_EQ(Listed(sweep, 26), 2) << "the chest room's merged with the sweep's";
  EXPECT_FALSE(Shown(sweep, 24) || Shown(sweep, 27));
  Click(sweep, 5);
  StepFrames(2);

  // The id set is 40, and the row added for 41 asks for 10 rooms. With room_opened at 4, 10 - 4 =
  // 6 are left to open.
  TD::val.Set("MazeOpenRoomTask_Id", 40);
  UIHolder& task = OpenAward("TempBag_INCOME_MazeOpenRoomTask", Bag({kFirstGem}));
  EXPECT_EQ(Replace(TextOf(task, 15), "\u00A0", " "), "Rooms opened: 4");
  EXPECT_TRUE(Shown(task, 16));
  EXPECT_EQ(Replace(TextOf(task, 16), "\u00A0", " "), "6 more rooms to open for the next task");
  // Unlike the bags' keys in the first test, this one is still there after the pop-up has opened.
  EXPECT_TRUE(TD::val.Contains("MazeOpenRoomTask_Id"));
}

TEST_F(RewardPopups, TheGuildBattleHasItsOwnBannersAndControls) {
  for (const auto& [key, banner] : {std::pair("GuildWard_SuccessIncome", "Font_title_bar_TZSL"),
                                    {"GuildWard_FailedIncome", "Font_title_bar_TZSB"}}) {
    // These two keys hold a plain vector of items, where the TempBag keys above hold an inventory.
    TD::obj.Set(key, std::vector{MakeItem(kFirstGem, 5)});
    UIHolder& view = OpenPanel(UIPanelType::AwardNormal);
    EXPECT_FALSE(Shown(view, 2));
    EXPECT_TRUE(Shown(view, 32) && Shown(view, 33));
    EXPECT_FALSE(Shown(view, 18));
    EXPECT_EQ(view.GetObj(30)->GetComponent<gui::Image>()->GetSprite()->name, banner);
    EXPECT_EQ(Listed(view, Lst_Small), 1);
    Click(view, 6);
    StepFrames(2);
  }
  // No items are handed over here: the flag alone chooses the form, and the entries come from the
  // guild setting's reward string.
  TD::val.Set("guild_battle_join_reward", 1);
  UIHolder& join = OpenPanel(UIPanelType::AwardNormal);
  EXPECT_FALSE(TD::val.Contains("guild_battle_join_reward"));
  EXPECT_EQ(Replace(TextOf(join, 18), "\u00A0", " "), "Guild Battle Reward");
  EXPECT_FALSE(Shown(join, 30));
  const std::string& reward = PrototypeStorage::Instance().s_guild_setting->guild_battle_join_reward;
  // The count is worked out from the loaded setting, so the test still holds when the content's
  // reward changes.
  EXPECT_EQ(Listed(join, 31), std::ssize(UIFeaturePlunder::GetItemsByIdAndNumString(reward))) << reward;
  // Nothing to go back to.
  Click(join, 7);
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::AwardNormal));
}

TEST_F(RewardPopups, DroppedEquipmentShowsForASecondOfGameTime) {
  for (const float scale : {1.0f, 2.0f}) {
    // The toast's time is game time, so the real waits below are divided by the speed. At speed 2
    // it must still be open after 0.35 s and be gone within another 0.25 s; at speed 1 the two
    // figures are 0.7 s and 0.5 s.
    GameManager::SetGameSpeed(scale);
    TD::obj.Set("TempBag_INCOME_EquipLoot",
                Bag({kFirstGem, kSword, kFirstGem + 1, kSword, kFirstGem + 2, kFirstGem + 3, kFirstGem + 4}));
    UIHolder& toast = OpenPanel(UIPanelType::AwardEquipLoot);
    // Of five gems and two swords, the toast shows the swords alone, folded into one entry.
    ASSERT_EQ(Listed(toast, 1), 1);
    EXPECT_EQ(Replace(TextOfItem(toast, 1, 0), "\u00A0", " "), "Equipment");
    StepSeconds(0.7f / scale);
    EXPECT_TRUE(UIHub::IsOpen(UIPanelType::AwardEquipLoot)) << scale;
    EXPECT_TRUE(StepUntil([] { return !UIHub::IsOpen(UIPanelType::AwardEquipLoot); }, 0.5f / scale)) << scale;
  }
}

TEST_F(RewardPopups, EquipmentCelebrationsCloseThemselvesOrWhenTapped) {
  OpenPanel(UIPanelType::CelebrateUpgrade);
  // Open at 4.1 s and closed by 4.8 s, on either side of the 4.5 s that the next test counts with.
  StepSeconds(4.1f);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::CelebrateUpgrade));
  EXPECT_TRUE(StepUntil([] { return !UIHub::IsOpen(UIPanelType::CelebrateUpgrade); }, 0.7f));

  UIHolder& early = OpenPanel(UIPanelType::CelebrateUpgrade);
  StepSeconds(1);
  Click(early, 1);
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CelebrateUpgrade));
  // A tap has to remove the timer along with the panel, or it would still run with nothing left to
  // close.
  EXPECT_FALSE(TimeWatcher::Instance().ContainKey("UIBinder_CelebrateUpgrade"));

  std::vector<int> refreshes;
  // Listens before the panel opens and gathers the values sent. Closing by the background and
  // closing by time must each send one 0, hence two of them at the end.
  NotifyMgr::AddListener(Events::UIEquipSlotAddJewelSlot, [&](int value) { refreshes.push_back(value); });
  UIHolder& slot = OpenPanel(UIPanelType::CelebrateAddSlot);
  UIHub::GetBinder(slot.insID)->OnBtnClose();  // By its background.
  StepFrames(2);
  EXPECT_EQ(refreshes, std::vector{0});
  EXPECT_FALSE(TimeWatcher::Instance().ContainKey("UIBinder_CelebrateAddSlot"));
  OpenPanel(UIPanelType::CelebrateAddSlot);
  StepSeconds(1.6f);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::CelebrateAddSlot));
  EXPECT_TRUE(StepUntil([] { return !UIHub::IsOpen(UIPanelType::CelebrateAddSlot); }, 0.7f));
  EXPECT_EQ(refreshes, (std::vector{0, 0}));
}

// One of a kind opened while another's time runs has no time of its own and waits for its button; whichever closes
// first, the other's time still runs.
TEST_F(RewardPopups, ACelebrationOverAnotherOfItsKindWaitsForItsButton) {
  const auto shown = [](UIPanelType type) { return std::ssize(UIHub::GetHolders(type)); };
  // Each call loads another copy of the panel, so two of a kind can be open at once, and shown
  // counts them.
  const auto open = [](UIPanelType type) -> UIHolder& { return *UIHub::LoadUI(type)->GetComponent<UIHolder>(); };
  for (const auto& [type, delay] :
       {std::pair(UIPanelType::CelebrateUpgrade, 4.5f), {UIPanelType::CelebrateAddSlot, 2}}) {
    open(type);
    StepSeconds(0.5f);
    // The first opens at 0 s and the second at 0.5 s. After the next wait, at delay - 0.3 s, both
    // are open; within 0.6 s more the first has gone at its own time.
    UIHolder& second = open(type);
    StepSeconds(delay - 0.8f);
    EXPECT_EQ(shown(type), 2) << EnumName(type);
    EXPECT_TRUE(StepUntil([&] { return shown(type) == 1; }, 0.6f)) << EnumName(type);
    // A whole delay later the second is still there, so it has no time of its own, and its button
    // is what closes it.
    StepSeconds(delay);
    EXPECT_EQ(shown(type), 1) << EnumName(type);
    Click(second, 1);
    EXPECT_TRUE(StepUntil([&] { return shown(type) == 0; }, 1)) << EnumName(type);

    // The other way round: the second is closed by its button at once, and the first must still
    // close by itself at about its full delay.
    open(type);
    StepFrames(1);
    Click(open(type), 1);
    StepSeconds(delay - 0.3f);
    EXPECT_EQ(shown(type), 1) << EnumName(type);
    EXPECT_TRUE(StepUntil([&] { return shown(type) == 0; }, 0.6f)) << EnumName(type);
  }
}

TEST_F(RewardPopups, AnEggsPetIsFramedByItsRarity) {
  for (const auto& [pet, frame, crowned] :
       {std::tuple(306, "UI_Pet_CardFrame_Orange", true), {301, "UI_Pet_CardFrame_Green", false}}) {
    // An egg's pet comes singly under this key, while a chest's pets wait under the one that ends
    // in Lst.
    TD::obj.Set("PetCereberate_PetConfig", PrototypeStorage::Instance().dict_pet_config.Get(pet));
    UIHolder& view = OpenPanel(UIPanelType::CelebratePetUnlock);
    EXPECT_FALSE(TD::obj.Contains("PetCereberate_PetConfig"));
    EXPECT_EQ(view.GetObj(4)->GetComponent<gui::Image>()->GetSprite()->name, frame);
    EXPECT_EQ(Shown(view, 5), crowned);
    EXPECT_FALSE(Shown(view, 8)) << "sharing is for one publisher only";
    Click(view, 1);
    StepFrames(2);
  }
}

// The battle result's arena and maze forms

enum BattleAwardSlot {
  // Slots of AwardBattle: 1 is the block for five items or fewer, 4 to 17 belong to the arena's
  // form and 18 to 21 to the maze's.
  Obj_BattleSmall = 1,
  Obj_Arena = 4,
  Txt_League = 6,
  Txt_LadderScore = 8,
  Txt_PointsWon = 10,
  Txt_MedalsWon = 11,
  Obj_MedalsWon = 14,
  Obj_NoMedals = 15,
  Txt_PointsWonAlone = 17,
  Txt_MazeLevel = 18,
  Lst_MazeRoom = 19,
  Lst_MazeLevelUp = 20,
  Obj_MazeLevelUp = 21
};
// Item ids that the arena's form writes out as lines of text with their amounts.
constexpr int kLadderPoints = 116, kArenaMedals = 6;

// Makes no-break spaces plain, so that expected texts can be written with ordinary ones.
std::string Plain(const UIHolder& view, int slot) { return Replace(TextOf(view, slot), "\u00A0", " "); }

TEST_F(RewardPopups, AFightsSpoilsCloseThemselvesOrWaitAsTheirFormAsks) {
  // Slot 26 is the small block's countdown line and 27 the large one's, hence Txt_ClosesIn + 1
  // below.
  enum { Lst_BattleSmall = 2, Obj_BattleLarge = 22, Lst_BattleLarge = 23, Txt_BattleMore = 24, Txt_ClosesIn = 26 };
  // Five items take the small block and six the large one, which lists 10 at most, so 11 items
  // also get the line with the total. FightSuccess counts down and FightSuccess1 waits, while
  // FightFailed waits with 3 items and counts down with 7.
  const struct {
    std::string_view key;
    int count;
    bool closes;
  } cases[] = {{"TempBag_INCOME_FightSuccess", 5, true},
               {"TempBag_INCOME_FightSuccess", 6, true},
               {"TempBag_INCOME_FightSuccess1", 11, false},
               {"TempBag_INCOME_FightFailed", 3, false},
               {"TempBag_INCOME_FightFailed", 7, true}};
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.key << " " << test.count);
    TD::obj.Set(test.key, Bag(Gems(test.count)));
    UIHolder& view = OpenPanel(UIPanelType::AwardBattle);
    EXPECT_FALSE(TD::obj.Contains(test.key));
    const bool small = test.count <= 5;
    EXPECT_EQ(Shown(view, Obj_BattleSmall), small);
    EXPECT_EQ(Shown(view, Obj_BattleLarge), !small);
    EXPECT_EQ(Listed(view, small ? Lst_BattleSmall : Lst_BattleLarge), std::min(test.count, 10));
    EXPECT_EQ(Plain(view, Txt_BattleMore), test.count > 10 ? "11 items in all" : "");
    EXPECT_EQ(Plain(view, small ? Txt_ClosesIn : Txt_ClosesIn + 1), test.closes ? "Closing in 4 s" : "");
    // Lines with nothing to say take no room.
    EXPECT_EQ(Shown(view, Txt_BattleMore), test.count > 10);
    EXPECT_EQ(Shown(view, small ? Txt_ClosesIn : Txt_ClosesIn + 1), test.closes);
    // Past the 4 s that the line announces, so a panel that is still open now is one that waits
    // for the player.
    StepSeconds(5.5f);
    EXPECT_EQ(UIHub::IsOpen(UIPanelType::AwardBattle), !test.closes);
    // The forms that wait are still open here and must be gone before the next case opens the
    // panel.
    UIHub::CloseUI(UIPanelType::AwardBattle);
    StepFrames(2);
  }

  // With both, the one that counts down comes first and the other waits for the next opening.
  TD::obj.Set("TempBag_INCOME_FightSuccess", Bag(Gems(2)));
  TD::obj.Set("TempBag_INCOME_FightSuccess1", Bag(Gems(3)));
  UIHolder& first = OpenPanel(UIPanelType::AwardBattle);
  EXPECT_EQ(Listed(first, Lst_BattleSmall), 2);
  EXPECT_TRUE(TD::obj.Contains("TempBag_INCOME_FightSuccess1"));
  UIHub::CloseUI(UIPanelType::AwardBattle);
  StepFrames(2);
  // Every confirming control closes it, the next battle's too.
  for (const int event : {1, 2, 3, 5, 6}) {
    SCOPED_TRACE(event);
    // The first of these openings finds the bag left under FightSuccess1. The other four have no
    // award set, and their controls must close the panel all the same.
    UIHolder& view = OpenPanel(UIPanelType::AwardBattle);
    Click(view, event);
    StepFrames(2);
    EXPECT_FALSE(UIHub::IsOpen(UIPanelType::AwardBattle));
  }
}

TEST_F(RewardPopups, ALevelUpThatComesWithTheSpoilsLeavesThemInSight) {
  enum { Lst_BattleSmall = 2, Lst_BattleLarge = 23 };
  constexpr int kTitledBox = 1;
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  // Power and the five stats that a level raises in the sample game.
  LevelUpEventArgs levelUp;
  levelUp.LevelBefore = 8, levelUp.LevelAfter = 9, levelUp.PowerBefore = 1422, levelUp.PowerAfter = 1511;
  for (const auto type : {ActorStatType::Health, ActorStatType::AttackPower, ActorStatType::SpellPower,
                          ActorStatType::ArmorClass, ActorStatType::MagicalDefense}) {
    // Before and after differ for all five stats, so each one is a change to report.
    levelUp.BeforeStats[type] = 10;
    levelUp.AfterStats[type] = 20;
  }
  // The small and the large form of both panels. Ten entries fill the grid, which leaves the tip
  // the least room.
  const struct {
    UIPanelType panel;
    std::string_view key;
    int count, list;
  } cases[] = {{UIPanelType::AwardBattle, "TempBag_INCOME_FightSuccess", 3, Lst_BattleSmall},
               {UIPanelType::AwardBattle, "TempBag_INCOME_FightSuccess", 10, Lst_BattleLarge},
               {UIPanelType::AwardNormal, "TempBag_INCOME_AwardNormal", 5, Lst_Small},
               {UIPanelType::AwardNormal, "TempBag_INCOME_AwardNormal_AllItem", 10, Lst_Large}};
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.key << " " << test.count);
    TD::obj.Set(test.key, Bag(Gems(test.count)));
    UIHolder& view = OpenPanel(test.panel);
    ASSERT_EQ(Listed(view, test.list), test.count);
    // The level-up is reported once the spoils are on screen, so the tip has to find a place
    // beside entries that are already there.
    UIFeatureChara::CompareOldProps_LvUp(levelUp);
    StepSeconds(2);
    const std::vector<int> tips = UIHub::GetHolderInsIDs(UIPanelType::Tip_ValsChange);
    ASSERT_EQ(tips.size(), 1u);
    const Rect tip = OnScreen(*UIHub::GetHolder(tips[0])->GetObj(kTitledBox));
    // An empty rectangle overlaps nothing, so without this check the loop below would pass for a
    // tip that was not there.
    ASSERT_FALSE(tip.IsEmpty());
    for (const int item : UIHub::GetBinder(view.insID)->lstItems[test.list]) {
      EXPECT_TRUE(tip.Intersection(OnScreen(UIHub::GetHolder(item)->Object())).IsEmpty());
    }
    UIHub::CloseUI(test.panel);
    // The tip is closed too, as the next case expects to find exactly one.
    UIHub::CloseUI(UIPanelType::Tip_ValsChange);
    StepFrames(2);
  }
}

TEST_F(RewardPopups, AnArenaWinShowsTheLeagueThePointsAndTheMedalsIfAny) {
  BindReply({{"character_challenge_info", R"({"id": 1, "ladder_level": 1, "ladder_score": 40})"}});
  const struct {
    std::vector<std::pair<int, int>> won;
    bool medals;
  } cases[] = {{{{kLadderPoints, 20}, {kArenaMedals, 10}}, true}, {{{kLadderPoints, 20}}, false}};
  for (const auto& test : cases) {
    const Ref<Inventory> bag = MakeRef<Inventory>();
    for (const auto [id, amount] : test.won) bag->AddItem(MakeItem(id, amount));
    // The form draws on two keys: the challenge record gives the league and the score, here 40 of
    // 100, and the bag gives the points and medals won.
    TD::obj.Set("ArenaChallengeInfo_InArena", DataStorage::Instance().my_character_challenge_info);
    TD::obj.Set("TempBag_InFightArena_InArena", bag);
    UIHolder& view = OpenPanel(UIPanelType::AwardBattle);
    EXPECT_TRUE(Shown(view, Obj_Arena));
    EXPECT_FALSE(Shown(view, Obj_BattleSmall));
    EXPECT_EQ(Plain(view, Txt_League), "Bronze League");
    EXPECT_EQ(Plain(view, Txt_LadderScore), "40/100");
    EXPECT_EQ(Shown(view, Obj_MedalsWon), test.medals);
    EXPECT_EQ(Shown(view, Obj_NoMedals), !test.medals);
    // Points won together with medals stand in slot 10, beside the medals; points won alone have
    // slot 17 in a block of their own.
    EXPECT_EQ(Plain(view, test.medals ? Txt_PointsWon : Txt_PointsWonAlone), "Ladder points +20");
    if (test.medals) EXPECT_EQ(Plain(view, Txt_MedalsWon), "10Arena Medals");
    EXPECT_FALSE(TD::obj.Contains("ArenaChallengeInfo_InArena") || TD::obj.Contains("TempBag_InFightArena_InArena"));
    // It waits for the player.
    StepSeconds(6);
    ASSERT_TRUE(UIHub::IsOpen(UIPanelType::AwardBattle));
    UIHub::CloseUI(UIPanelType::AwardBattle);
    StepFrames(2);
  }

  // Without what the win brought, the block still shows, and the challenge is done with.
  TD::obj.Set("ArenaChallengeInfo_InArena", DataStorage::Instance().my_character_challenge_info);
  // Just the challenge record is set this time. Its key must be taken even so, or the next
  // battle's pop-up would find it.
  UIHolder& bare = OpenPanel(UIPanelType::AwardBattle);
  EXPECT_TRUE(Shown(bare, Obj_Arena));
  EXPECT_FALSE(TD::obj.Contains("ArenaChallengeInfo_InArena"));
}

TEST_F(RewardPopups, TheMazesMonstersGrowingShowsItsAwardBesideTheRooms) {
  BindReply({{"character_maze_info", R"({"id": 1, "monster_level": 3})"}});
  const std::vector<Ref<Item>> room{MakeItem(kFirstGem), MakeItem(kFirstGem + 1)};
  TD::obj.Set("MazeMosterAward_INCOME_InMaze", room);
  TD::obj.Set("TempBag_Maze_Monster_LevelUp", Bag({kFirstGem + 2}));
  UIHolder& view = OpenPanel(UIPanelType::AwardBattle);
  EXPECT_TRUE(Shown(view, Obj_MazeLevelUp));
  EXPECT_FALSE(Shown(view, Obj_Arena) || Shown(view, Obj_BattleSmall));
  EXPECT_EQ(Plain(view, Txt_MazeLevel), "The maze's monsters have grown to level 3!");
  // The two awards stay apart: the level-up's single gem in one list and the room's two in the
  // other.
  EXPECT_EQ(Listed(view, Lst_MazeLevelUp), 1);
  EXPECT_EQ(Listed(view, Lst_MazeRoom), 2);
  // Of the two keys, this pop-up takes the level-up's and reads the room's without removing it.
  EXPECT_FALSE(TD::obj.Contains("TempBag_Maze_Monster_LevelUp"));
  // The common reward pop-up takes the room's award.
  EXPECT_TRUE(TD::obj.Contains("MazeMosterAward_INCOME_InMaze"));
}

}  // namespace
}  // namespace tavu
