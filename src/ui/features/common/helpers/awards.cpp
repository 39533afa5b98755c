/*
 * Decides how obtained items are presented, judging by the source each entry carries. ShowAward
 * has ScanBag read the bag in order, up to the first entry whose source settles the matter, and
 * then picks one presentation: text lines, at once or after a delay, or a copy of the bag parked
 * in TD::obj, often with a panel loaded to take it. DestinationOf is the table behind both steps,
 * as it ends the scan and names the key and panel. The list functions at the end merge a bag's
 * entries for display.
 */
#include "ui/features/common/helpers/awards.h"

#include <algorithm>

#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/wire/income_source.h"
#include "data/wire/pet_items.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/modes/game_mode_world_boss.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/amount_text.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu::UIFeatureCommon {
namespace {

using Panel = UIPanelType;

constexpr int kResearchSound = 900001;
constexpr std::size_t kLongestUnfoldedList = 5;
/// Pet cards' ids lie between `kPetItemBase` and this.
constexpr int kPetCardEnd = 600000;

// These delays are in milliseconds.
constexpr std::uint32_t kSimulateModeTime = 10000;
constexpr std::uint32_t kGuildShopDelay = 900;
constexpr std::uint32_t kConstellationDelay = 5000;
constexpr std::uint32_t kMeltingDelay = 500;

/// Where a bag is parked, and the panel that takes it at once, if one does.
struct Destination {
  // Only a view, so it must point at text that outlives the Destination, as literals and constants
  // do.
  std::string_view key;
  Panel panel = Panel::None;
};

/// What a bag's entries ask for, up to the first whose source decides for the whole bag.
struct Scan {
  std::vector<std::string> lines;
  /// Constellation lines don't count.
  int lineCount = 0;
  // Marks which kinds of entry were met. Several can be set at once; the order of the tests in
  // ShowAward then decides.
  bool plainLines = false;
  bool guildShop = false;
  bool constellation = false;
  bool stampTemple = false;
  bool mazeRoomTask = false;
  // Source of the entry that ended the scan, or 0 if the whole bag was read.
  int stop = 0;
};

bool IsOneOf(int source, std::initializer_list<int> sources) { return std::ranges::count(sources, source) > 0; }

bool IsPlainLine(int source) {
  return IsOneOf(source,
                 {ENUM_INCOME_SOURCE_TASK_COMMIT, ENUM_INCOME_SOURCE_CUTSCENE_COMPLETE, ENUM_INCOME_SOURCE_SIGNIN_GET,
                  ENUM_INCOME_SOURCE_SIGNIN_ONCE_GET, ENUM_INCOME_SOURCE_PET_WISH, ENUM_INCOME_SOURCE_GM_SIMULATE,
                  ENUM_INCOME_SOURCE_GUILD_PRAY_INCOME, ENUM_INCOME_SOURCE_GUILD_TRAIN_INCOME,
                  ENUM_INCOME_SOURCE_GUILD_TRAIN_FRIEND_INCOME, ENUM_INCOME_SOURCE_GUILD_DONATE_INCOME,
                  ENUM_INCOME_SOURCE_CHEST_NORMAL, ENUM_INCOME_SOURCE_TECH_RESEARCH_AWARD,
                  ENUM_INCOME_SOURCE_ITEM_DIAMOND_BUY, ENUM_INCOME_SOURCE_GUIDE_SKIP, kIncomeSourceOther});
}

// A source listed here also ends the scan, though NORMAL_TIME does so only for equipment. Where no
// panel is named, the bag is just parked under its key. A new source without a case here is
// presented only if ScanBag or ShowAward handles it by itself.
std::optional<Destination> DestinationOf(int source) {
  switch (source) {
    case ENUM_INCOME_SOURCE_NORMAL_TIME:
      return Destination{kEquipLootKey, Panel::AwardEquipLoot};
    case ENUM_INCOME_SOURCE_ARENA_WIN:
      return Destination{"TempBag_InFightArena_InArena"};
    case ENUM_INCOME_SOURCE_NORMAL_BOSS:
      return Destination{kBossFightIncomeKey};
    case ENUM_INCOME_SOURCE_SKY_TOWER_WIN:
    case ENUM_INCOME_SOURCE_DEMON_SPACE_WIN:
    case ENUM_INCOME_SOURCE_ROB_WIN:
    case ENUM_INCOME_SOURCE_STORY_CHAPTER:
    case ENUM_INCOME_SOURCE_ELITE_BOSS:
      return Destination{kFightIncome1Key};
    case ENUM_INCOME_SOURCE_MELTING_STAGE_INCOME:
      return Destination{kFightIncomeKey, Panel::AwardBattle};
    case ENUM_INCOME_SOURCE_FARM_AWARD:
    case ENUM_INCOME_SOURCE_FARM_DAILY_BUY:
    case ENUM_INCOME_SOURCE_GUILD_STAGE_FARM:
      return Destination{kFightIncome1Key, Panel::AwardBattle};
    case ENUM_INCOME_SOURCE_GUILD_STAGE_WIN:
      return Destination{kGuildStageAwardKey};
    case ENUM_INCOME_SOURCE_DEMON_SPACE_LOSE:
      return Destination{"TempBag_INCOME_FightFailed", Panel::AwardBattle};
    case ENUM_INCOME_SOURCE_MAZE_MONSTER_LEVEL:
      return Destination{"TempBag_Maze_Monster_LevelUp", Panel::AwardBattle};
    case ENUM_INCOME_SOURCE_MAZE_ANSWER:
      return Destination{"TempBag_Maze_Question", Panel::AnswerVictory};
    case ENUM_INCOME_SOURCE_ADVENTURE_COMMIT_EXP:
    case ENUM_INCOME_SOURCE_ADVENTURE_COMMIT:
    case ENUM_INCOME_SOURCE_ADVENTURE_COMMIT_EX:
      return Destination{"TempBag_INCOME_Pet_Adventure", Panel::AwardNormalPet};
    case ENUM_INCOME_SOURCE_MAZE_LOOT:
    case ENUM_INCOME_SOURCE_MAIL_GET:
    case ENUM_INCOME_SOURCE_MAIL_GET_ALL:
    case ENUM_INCOME_SOURCE_MAZE_BOSS_LOOT:
    case ENUM_INCOME_SOURCE_RMB_SHOP_BUY:
      return Destination{"TempBag_INCOME_GetAllMailAward", Panel::AwardNormal};
    case ENUM_INCOME_SOURCE_GIFT_CODE:
    case ENUM_INCOME_SOURCE_LEFT_TASK:
      return Destination{"TempBag_INCOME_AwardNormal", Panel::AwardNormal};
    case ENUM_INCOME_SOURCE_PET_REBORN:
      return Destination{"TempBag_PetRebornINCOME_AwardNormal", Panel::AwardNormal};
    case ENUM_INCOME_SOURCE_MAZE_FARM_MONSTER:
      return Destination{"TempBag_INCOME_MazeSweep"};
    case ENUM_INCOME_SOURCE_SHOP_BUY:
    case ENUM_INCOME_SOURCE_MARKET_CHEST:
    case ENUM_INCOME_SOURCE_CHEST_PET_EGG:
      return Destination{"TempBag_INCOME_AwardRBMShop", Panel::AwardNormal};
    case ENUM_INCOME_SOURCE_ELITE_LOOT:
      return Destination{"TempBag_INCOME_AwardNormal_AllItem", Panel::AwardNormal};
    case ENUM_INCOME_SOURCE_WORLD_BOSS_AWARD:
      return Destination{"TempBag_INCOME_WorldBoss_AllItem", Panel::WorldBossResult};
    default:
      return std::nullopt;
  }
}

/// Whether a maze room's task is shown in place of what the scan stopped at.
bool YieldsToMazeRoomTask(int stop) {
  // A stop without a destination yields, and so do the six sources named here. After a maze room
  // task's entry, a stop at SHOP_BUY shows the task's award, while a stop at MAIL_GET shows the
  // mail's.
  return !DestinationOf(stop) || IsOneOf(stop, {ENUM_INCOME_SOURCE_MAZE_FARM_MONSTER, ENUM_INCOME_SOURCE_SHOP_BUY,
                                                ENUM_INCOME_SOURCE_MARKET_CHEST, ENUM_INCOME_SOURCE_CHEST_PET_EGG,
                                                ENUM_INCOME_SOURCE_ELITE_LOOT, ENUM_INCOME_SOURCE_WORLD_BOSS_AWARD});
}

bool StopsScan(const Item& item) {
  const int source = item.ObtainSource;
  // Other NORMAL_TIME entries, such as materials, let the scan go on and add no line.
  if (source == ENUM_INCOME_SOURCE_NORMAL_TIME) return item.Type == ItemType::Equipment && item.Stack >= 1;
  return DestinationOf(source) || source == ENUM_INCOME_SOURCE_MELTING_ROLL ||
         source == ENUM_INCOME_SOURCE_HAPPY_ROLL_INCOME;
}

void ProlongSimulateMode() {
  // Removing the old timer first restarts the ten seconds, so the mode ends ten seconds after the
  // last entry scanned under it.
  TimeWatcher::Instance().RemoveWatcher("SimulateMode_Reset");
  TimeWatcher::Instance().AddWatcher("SimulateMode_Reset", kSimulateModeTime, false, [] { SimulateMode = false; });
}

// Side effects of the entry that ends the scan. They happen during the scan, so they take place
// even if ShowAward then presents the bag by an earlier entry's mark. For HAPPY_ROLL_INCOME, which
// has no destination, the parked item is what carries the prize on.
void NoteStop(const Ref<Item>& item) {
  if (item->ObtainSource == ENUM_INCOME_SOURCE_SKY_TOWER_WIN) UINotifyMgr::Broadcast(Events::SkyTownerRefresh);
  if (item->ObtainSource == ENUM_INCOME_SOURCE_WORLD_BOSS_AWARD) TD::val.Remove(kWorldBossChallengingKey);
  if (item->ObtainSource == ENUM_INCOME_SOURCE_HAPPY_ROLL_INCOME) TD::obj.Set(kLotteryItemKey, item);
}

Scan ScanBag(const Inventory& bag) {
  Scan scan;
  const auto addLine = [&](const Item& item, bool& mark, int counts) {
    scan.lines.push_back(UIFeatureCommon::NameTimes(item.Name, item.Stack));
    scan.lineCount += counts;
    mark = true;
  };
  for (const Ref<Item>& item : bag.Items()) {
    const int source = item->ObtainSource;
    // In this mode each entry becomes a line whatever its source, and none ends the scan.
    if (SimulateMode) {
      addLine(*item, scan.plainLines, 1);
      ProlongSimulateMode();
    } else if (StopsScan(*item)) {
      scan.stop = source;
      NoteStop(Ref<Item>(item));
      // Later entries go unread, so their order in the bag matters: TASK_COMMIT before MAIL_GET
      // gives a text line, while MAIL_GET first sends the whole bag to its award panel.
      break;
    } else if (IsPlainLine(source)) {
      addLine(*item, scan.plainLines, 1);
      if (source == ENUM_INCOME_SOURCE_TECH_RESEARCH_AWARD) AudioManager::Instance().PlayUISE(kResearchSound);
    } else if (source == ENUM_INCOME_SOURCE_GUILD_SHOP_INCOME) {
      addLine(*item, scan.guildShop, 1);
    } else if (source == ENUM_INCOME_SOURCE_CONSTELLATION_AWARD) {
      addLine(*item, scan.constellation, 0);
    } else {
      // These two only leave a mark and let the scan go on, so a later entry can still settle the
      // bag.
      scan.stampTemple |= source == ENUM_INCOME_SOURCE_STAMP_TEMPLE_INCOME;
      scan.mazeRoomTask |= source == kIncomeSourceMazeRoomTask;
    }
  }
  return scan;
}

void ShowLineBox(const Scan& scan) {
  UIHudText_ValsChangeTip::Instance().Show(scan.lines, gui::TextAnchor::MiddleLeft);
}

// Call it only for a scan with plain or guild shop lines: addLine stores a line before it sets
// either mark, so front() has something to return.
void ShowLines(const Scan& scan) { scan.lineCount > 1 ? ShowLineBox(scan) : ShowTip(scan.lines.front()); }

/// One bag has one timer of each kind, so a second award within the delay isn't shown.
void ShowLater(std::string_view timer, const Inventory& bag, std::uint32_t delay, std::function<void()> show) {
  const std::string name = std::string(timer) + ToText(std::hash<const Inventory*>()(&bag));
  TimeWatcher::Instance().AddWatcher(name, delay, false, std::move(show), true);
}

void Deliver(const Inventory& bag, const Destination& to) {
  // Parked before the panel loads, so that the panel finds it. The copy is a separate bag, so
  // entries added to the original later don't appear in it.
  TD::obj.Set(to.key, CopyTempBag(bag));
  if (to.panel != Panel::None) UIHub::LoadUI(to.panel);
}

void ShowHatchedEgg(const Inventory& bag, const Destination& otherwise) {
  const std::vector<Ref<Item>> items = GetTempBagItemList(bag);
  if (items.empty()) return;
  const int id = items.front()->Id;
  // Only a single kind of item is celebrated, and both bounds are exclusive. Equal ids are merged
  // beforehand, so two of the same card still count as one kind. The id minus kPetItemBase is the
  // pet's config id: kPetItemBase + 12 looks up pet 12.
  if (items.size() > 1 || id <= kPetItemBase || id >= kPetCardEnd) return Deliver(bag, otherwise);
  TD::obj.Set(kPetToCelebrate, PrototypeStorage::Instance().dict_pet_config.Get(id - kPetItemBase));
  UIHub::LoadUI(Panel::CelebratePetUnlock);
}

void ShowBySource(const Inventory& bag, int source, const Destination& to) {
  if (source == ENUM_INCOME_SOURCE_CHEST_PET_EGG) return ShowHatchedEgg(bag, to);
  if (source == ENUM_INCOME_SOURCE_NORMAL_TIME) {
    // Without an enabled main camera the loot is neither parked nor shown.
    const Handle<CameraManager> cameras = CameraManager::Existing();
    if (!cameras || !cameras->IsMainCameraEnabled()) return;
  }
  // Testing the panel covers all three adventure sources, which share it.
  if (to.panel == Panel::AwardNormalPet) UINotifyMgr::Broadcast(Events::UIAwardNormalSuccAdventure);
  if (source == ENUM_INCOME_SOURCE_MAZE_LOOT) TD::val.Set(kRefreshHadItemsKey, true);
  Deliver(bag, to);
}

// Builds a new entry, because the bags share theirs and a changed stack would show up in each of
// them. If the id yields no item, a blank one is filled from the original. The stack is set last,
// so it holds whatever CopyFrom wrote.
Ref<Item> CopyWithStack(Item& item, int stack) {
  Ref<Item> copy = ItemManager::CreateItem(item.Id);
  if (!copy) copy = MakeRef<Item>();
  copy->CopyFrom(item);
  copy->ObtainSource = item.ObtainSource;
  copy->SourceValue = item.SourceValue;
  copy->Stack = stack;
  return copy;
}

}  // namespace

void ShowAward(Ref<Inventory> bag) {
  const Scan scan = ScanBag(*bag);
  // The order of these tests is the priority. Plain lines win over everything else, and they bring
  // along guild shop or constellation lines from the same scan, since all lines share one list.
  if (scan.plainLines) {
    ShowLines(scan);
  } else if (scan.guildShop) {
    // The scan is captured by value, as the timer fires after this call has returned.
    ShowLater("GuildShopDelay", *bag, kGuildShopDelay, [scan] { ShowLines(scan); });
  } else if (scan.constellation) {
    ShowLater("ValsWithDelay", *bag, kConstellationDelay, [scan] { ShowLineBox(scan); });
  } else if (scan.stop == ENUM_INCOME_SOURCE_MELTING_ROLL) {
    // The captured Ref keeps the bag alive until the timer fires, and its entries are read only
    // then.
    ShowLater("ValsWithColorDelay", *bag, kMeltingDelay,
              [bag] { UIHudText_ValsChangeTip::Instance().Show(bag->Items()); });
  } else if (scan.mazeRoomTask && YieldsToMazeRoomTask(scan.stop)) {
    Deliver(*bag, {"TempBag_INCOME_MazeOpenRoomTask", Panel::AwardNormal});
  } else if (const std::optional<Destination> to = DestinationOf(scan.stop)) {
    ShowBySource(*bag, scan.stop, *to);
  } else if (scan.stampTemple) {
    Deliver(*bag, {"StampTempleAward"});
    // Follows the parking, so that listeners find the bag; no panel is loaded here.
    UINotifyMgr::Broadcast(Events::UpdateStampTempleAward);
  }
}

Ref<Inventory> CopyTempBag(const Inventory& bag) {
  const Ref<Inventory> copy = MakeRef<Inventory>();
  // Filled while it has no limit, which could refuse equipment.
  for (const Ref<Item>& item : bag.Items()) copy->AddItem(item);
  copy->SizeExpandCount = bag.SizeExpandCount;
  copy->SizePerExpand = bag.SizePerExpand;
  copy->ItemMaxBase = bag.ItemMaxBase;
  copy->ExpandCost = bag.ExpandCost;
  return copy;
}

// Entries keep the order in which their ids first appear, and equipment is merged by id like the
// rest. Stacks of 2 and 3 become a new entry of 5 in the first one's place. An entry with no
// positive stack can't open a new place in the list. Unmerged entries are the bag's own, not
// copies.
std::vector<Ref<Item>> GetTempBagItemListNotCombineEquips(const Inventory& bag) {
  std::vector<Ref<Item>> merged;
  for (const Ref<Item>& item : bag.Items()) {
    const auto same = std::ranges::find_if(merged, [&](const Ref<Item>& other) { return other->Id == item->Id; });
    if (same != merged.end()) {
      *same = CopyWithStack(**same, (*same)->Stack + item->Stack);
    } else if (item->Stack > 0) {
      merged.push_back(item);
    }
  }
  return merged;
}

std::vector<Ref<Item>> GetTempBagItemList(const Inventory& bag) {
  std::vector<Ref<Item>> merged = GetTempBagItemListNotCombineEquips(bag);
  // The length is taken after merging. Four materials and three kinds of equipment make seven
  // entries, which fold into five: the materials, then the summary. Without equipment a long list
  // stays as long as it is.
  if (merged.size() <= kLongestUnfoldedList) return merged;
  std::vector<Ref<Item>> folded;
  Ref<Item> summary;
  for (const Ref<Item>& item : merged) {
    if (item->Type != ItemType::Equipment) {
      folded.push_back(item);
      continue;
    }
    if (!summary) {
      summary = MakeRef<Item>();
      summary->Name = DataParserHelper::getMessage(Messages::kEquipment);
      // The first piece of equipment lends its icon to the whole summary.
      summary->IconName = item->IconName;
      summary->Type = ItemType::Equipment;
      // Of mixed grades, so the plainest: without a grade its name would be drawn black on the dark award window.
      summary->Quality.SetQualityType(ItemQualityType::White);
    }
    summary->Stack += item->Stack;
  }
  if (summary) folded.push_back(summary);
  return folded;
}

}  // namespace tavu::UIFeatureCommon
