// Unlock announcements, tasks, mail and daily counters.
#include <algorithm>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/task_type.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/activity/activity_rules.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/bag/recipes.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/quest_text.h"
#include "game/rules/guide_state.h"
#include "game/tips/tip_conditions.h"

namespace tavu::tips {
namespace {

// Decides when unlock announcements, task rewards, mail and daily counters light their dots. Much
// of the table in GeneralConditions is filled by small factories such as Unlockable, Task,
// ActivityTask and NotDoneToday, which return a predicate with its feature, type or counter built
// in. Ordinary tasks pass through OpenTask, where the mere presence of a record closes them;
// adventure and stamp tasks pass through CanTurnIn instead. InGuild wraps another predicate and
// adds the guild test in front of it.
enum Guide { kMazeGuide = 14, kSuitMakingGuide = 34, kSuitWearingGuide = 35, kChestGuide = 36 };
// Ids handed to CheckActivityIsActive. Being a type of their own, they keep ActivityTask from
// being called with a plain number, or with its two arguments swapped.
enum Activity {
  kGrowUp = 1020,
  kBattlePower = 1021,
  kStageProgress = 1022,
  kPurchase = 1023,
  kMazeTasks = 1025,
  kEvening = 1026
};
constexpr int kDailyGoldExchange = ENUM_CONDITION_DAILY_GOLD_EXCHANGE;
constexpr int kGuildTrainLevel = 30;

bool IsUnlockable(ENUM_SYSTEM_UNLOCK feature) { return SystemUnlockManager::CheckUnlock(feature, 0); }

// Captures by value, since the predicate is called long after this function and its parameter are
// gone.
auto Unlockable(ENUM_SYSTEM_UNLOCK feature) {
  return [=](const Tip&) { return IsUnlockable(feature); };
}

// The argument is the item id of a recipe. The dot is held back while the player is being guided
// through suit making.
bool CanMakeSuitPiece(const Tip& tip) {
  return IsUnlockable(GATE(SUIT)) && !UIFeatureBag::IsGuidingSuitMaking() &&
         std::ranges::any_of(UIFeatureBag::GetMelthSuit(),
                             [&](const Ref<item_info>& recipe) { return recipe->item_id == tip.arg1; });
}

bool IsMet(const task_config& task) { return Value(task.condition_type) >= task.condition_num; }

/// Empty once the player has a record of it.
Ref<task_config> OpenTask(int id) {
  // Empty also for an id without a row, so callers can't tell an unknown task from one already
  // recorded and treat both as nothing to claim.
  return Any(Store().my_task_info_arr, &task_info::task_id, id) ? nullptr : Tables().dict_task_config.Get(id);
}

bool CanClaimTask(int id, ENUM_TASK_TYPE type) {
  const Ref<task_config> task = OpenTask(id);
  // The type is compared so that a tip of one kind can't light for the id of a task of another
  // kind.
  return task && task->type == type && IsMet(*task);
}

auto Task(ENUM_TASK_TYPE type) {
  return [=](const Tip& tip) { return CanClaimTask(tip.arg1, type); };
}

// The activity is asked about each time the tip is judged, not when the table is built, so the dot
// follows its opening and closing.
auto ActivityTask(Activity activity, ENUM_TASK_TYPE type) {
  return [=](const Tip& tip) {
    return UIFeatureActivity::CheckActivityIsActive(activity) && CanClaimTask(tip.arg1, type);
  };
}

bool CanClaimGrowUpTask(const Tip& tip) {
  // ActivityTask returns a predicate, which is called on the spot with this tip.
  return Value(ENUM_CONDITION_SHOP_GROW_UP_PACK_1_COUNT) > 0 &&
         ActivityTask(kGrowUp, ENUM_TASK_TYPE_NEWBIE_HELP_TASK)(tip);
}

bool CanClaimArenaTask(const Tip& tip) {
  const Ref<task_config> task = OpenTask(tip.arg1);
  // Measures the arena score directly and does not consult the row's own `condition_type` or
  // `type`.
  return task && Value(ENUM_CONDITION_TASK_AREAN_SCORE_COUNT) >= task->condition_num;
}

/// For the tasks that may have a record before they are turned in.
bool CanTurnIn(const task_config& task) { return !UIFeatureArena::CheckTaskFinished(task.id) && IsMet(task); }

/// The argument is the task's place among its kind, from 1.
bool CanClaimAdventureProgress(const Tip& tip) {
  const auto tasks = Tables().dict_task_config.FindAll(&task_config::type, ENUM_TASK_TYPE_PET_ADVENTURE_TASK);
  // The place is checked before it is used as an index. With 5 such tasks, 1 reads `tasks[0]`, 5
  // reads `tasks[4]`, and 0 or 6 give false.
  return tip.arg1 >= 1 && tip.arg1 <= std::ssize(tasks) && CanTurnIn(*tasks[tip.arg1 - 1]);
}

bool CanClaimStampTask(const Tip& tip) {
  const Ref<task_config> task = Tables().dict_task_config.Get(tip.arg1);
  return task && task->type == ENUM_TASK_TYPE_STAMP_TEMPLE_TASK && CanTurnIn(*task);
}

// Without a current guide state the lesson is not asked about, and the remaining free uses alone
// decide.
bool HasFreeChest(const Tip& tip) {
  // The chests' lesson leads to the first free draw; only the guide module holds the chests back for it.
  if (IGuideState::current && WaitsForLesson(kChestGuide)) return false;
  return tip.arg1 > 0 && UIFeatureSysCost::GetLeftCanUseTime(tip.arg1) > 0;
}

// Lit while the counter stands at 0; the first use puts the dot out.
auto NotDoneToday(ENUM_CONDITION counter) {
  return [=](const Tip&) { return Value(counter) < 1; };
}

/// The guild's own features open with a level, in a guild or not, and only the guild's page reads their dots or lets
/// the player pray: outside a guild those dots could not be cleared.
template <class Test>
auto InGuild(Test test) {
  // Guild id 0 means no guild. It is tested first, so the wrapped predicate runs for members
  // alone.
  return [=](const Tip& tip) { return DataManager::my_guild_id() != 0 && test(tip); };
}

}  // namespace

// Entries with an empty gate list rest on their predicate alone, so an unlock test dropped from
// one of those would leave it unguarded. The mail entry holds for as long as a mail with that id
// is in the list, whatever state the mail is in.
Conditions GeneralConditions() {
  constexpr auto town = GATE(MAIN_TOWN);
  return {
      {TIPS_ROBED, {}},
      {TIPS_MAIL,
       {{GATE(MAIL), town}, [](const Tip& tip) { return Any(Store().my_mail_info_arr, &mail_info::id, tip.arg1); }}},

      {TIPS_UNLOCK_GUILD, {{town}, Unlockable(GATE(GUILD))}},
      {TIPS_UNLOCK_MARKET, {{town}, Unlockable(GATE(MARKET))}},
      {TIPS_UNLOCK_RUNE, {{}, Unlockable(GATE(RUNE_BOOK))}},
      {TIPS_UNLOCK_MELTING_SHOP, {{town}, Unlockable(GATE(MELTING_SHOP))}},
      {TIPS_UNLOCK_SUIT, {{}, CanMakeSuitPiece}},
      {TIPS_UNLOCK_PET_ADVENTURE, {{}, Unlockable(GATE(PET_ADVENTURE))}},
      {TIPS_UNLOCK_GUILD_STAGE, {{town}, InGuild(Unlockable(GATE(GUILD_STAGE)))}},
      {TIPS_UNLOCK_GUILD_DONATE, {{town}, InGuild(Unlockable(GATE(GUILD_DONATE)))}},
      {TIPS_UNLOCK_GUILD_TRAIN, {{town}, InGuild([](const Tip&) {
                                   // The level is required on top of the feature's own unlock: at
                                   // level 29 the dot stays out even if CheckUnlock agrees.
                                   return Value(ENUM_CONDITION_LEVEL) >= kGuildTrainLevel &&
                                          IsUnlockable(GATE(GUILD_TRAIN));
                                 })}},
      {TIPS_UNLOCK_ARENA, {{town}, Unlockable(GATE(ARENA))}},
      {TIPS_UNLOCK_MAZE, {{}, [](const Tip&) { return IsPastGuide(kMazeGuide) && IsUnlockable(GATE(MAZE)); }}},
      {TIPS_UNLOCK_CONSTELLATION, {{}, Unlockable(GATE(CONSTELLATION))}},
      {TIPS_UNLOCK_TECH, {{town}, Unlockable(GATE(TECH))}},
      {TIPS_UNLOCK_ELITE_STAGE, {{town}, Unlockable(GATE(ELITE_STAGE))}},
      {TIPS_UNLOCK_ELF, {{}, Unlockable(GATE(ELF))}},
      {TIPS_UNLOCK_SUIT_BAG,
       {{},
        [](const Tip&) {
          // Both suit lessons have to be past, so the bag is not announced between making a suit
          // and putting it on.
          return IsPastGuide(kSuitMakingGuide) && IsPastGuide(kSuitWearingGuide) && IsUnlockable(GATE(SUIT));
        }}},

      {TIPS_TASK, {{town, GATE(TASK)}, Task(ENUM_TASK_TYPE_DAILY)}},
      {TIPS_TASK_ONCE, {{town, GATE(TASK)}, Task(ENUM_TASK_TYPE_ACHIEVEMENT)}},
      {TIPS_TASK_GROW_UP, {{town}, CanClaimGrowUpTask}},
      {TIPS_TASK_BATTLEPOWER_UP, {{town}, ActivityTask(kBattlePower, ENUM_TASK_TYPE_BATTLE_POWER_TASK)}},
      {TIPS_TASK_STAGE_UP, {{town}, ActivityTask(kStageProgress, ENUM_TASK_TYPE_STAGE_PROGRESS_TASK)}},
      {TIPS_TASK_GUILD_PRAY, {{town, GATE(GUILD_PRAY)}, Task(ENUM_TASK_TYPE_GUILD_PRAY_PROGRESS)}},
      {TIPS_TASK_PURCHASE, {{town}, ActivityTask(kPurchase, ENUM_TASK_TYPE_PURCHASE_TASK)}},
      {TIPS_NIGHT_ACTIIVTY_TASK, {{town}, ActivityTask(kEvening, ENUM_TASK_TYPE_EVENING_TASK)}},
      {TIPS_MAZE_ACTIIVTY_TASK, {{town}, ActivityTask(kMazeTasks, ENUM_TASK_TYPE_MAZE_TASK)}},
      {TIPS_GUILD_BATTLE_AWARD, {{GATE(GUILD_BATTLE)}, Task(ENUM_TASK_TYPE_GUILD_BATTLE_DAILY_TASK)}},
      {TIPS_ARENA_DAILY, {{town, GATE(ARENA)}, CanClaimArenaTask}},
      {TIPS_ADVENTURE_PROGRESS, {{GATE(PET_ADVENTURE)}, CanClaimAdventureProgress}},
      {TIPS_STAMP_AWARD, {{GATE(STAMP_TEMPLE)}, CanClaimStampTask}},

      {TIPS_SIGNIN, {{town}, NotDoneToday(ENUM_CONDITION_DAILY_SIGNIN_COUNT)}},
      {TIPS_SIGNIN_ONCE, {{town}, [](const Tip&) { return UIFeatureCommon::CheckHave7DaysGiftsCanGet(); }}},
      {TIPS_SHOP_CHEST, {{GATE(SHOP), GATE(RMB_CHEST)}, HasFreeChest}},
      {TIPS_SHOP_GOLD,
       {{town, GATE(SHOP)}, [](const Tip&) { return UIFeatureSysCost::GetLeftCanUseTime(kDailyGoldExchange) > 0; }}},
      {TIPS_GUILD_PRAY, {{town, GATE(GUILD_PRAY)}, InGuild(NotDoneToday(ENUM_CONDITION_DAILY_PRAY))}},
      {TIPS_PET_WISH, {{town, GATE(PET_WISH)}, NotDoneToday(ENUM_CONDITION_DAILY_PET_WISH)}},
      {TIPS_EMBLEM_AWARD,
       {{GATE(EMBLEM)}, [](const Tip& tip) { return tip.arg1 == 1 && Value(ENUM_CONDITION_EMBLEM_AWARD_COUNT) < 1; }}},
  };
}

}  // namespace tavu::tips
