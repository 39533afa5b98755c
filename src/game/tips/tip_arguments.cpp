// The nodes that a tip type grows: one for each mail, pet, slot or task that it can be about.
#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "game/player/quests/quest.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/activity/activity_quests.h"
#include "game/rules/activity/activity_rules.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "game/rules/character/potions.h"
#include "game/rules/equipment/star_formations.h"
#include "game/rules/equipment/suits.h"
#include "game/tips/tip_conditions.h"
#include "game/tips/tips_manager.h"

namespace tavu {
namespace {

using namespace tips;
using Numbers = std::vector<int>;

// Slots are numbered from 1, so the loops run from 1 to the count inclusive; the same holds for
// the stamps.
constexpr int kEquipSlotCount = 8;
constexpr int kStampSlotCount = 6;
/// A type of activity quest that `ENUM_TASK_TYPE` has no name for.
constexpr int kUnnamedQuestType = 114;

// Keys grow by one number a level: Below("a", 3) is "a_3", and 2 below that is "a_3_2". Nodes find
// their parents by these strings, so a key spelled another way would not meet its container.
std::string Below(const std::string& key, int number) { return key + "_" + ToText(number); }

Numbers Range(int first, int last) {
  // An empty range such as 1 to 0 gives a count of 0. For 5 to 3 the count would be -1, which the
  // vector would take as a huge size, so it is held at 0.
  Numbers numbers(std::max(last - first + 1, 0));
  std::iota(numbers.begin(), numbers.end(), first);
  return numbers;
}

/// That field of the rows that `FindAll` gives for the filter, or of all without one.
template <class Rows, class Row, class... Filter>
Numbers Column(const Rows& rows, int Row::* field, Filter... filter) {
  Numbers numbers;
  // Without a filter the rows need only be iterable, so plain lists work as well as tables;
  // FindAll is compiled in just for calls that pass a filter. Repeated values are kept in both
  // cases.
  if constexpr (sizeof...(filter) == 0) {
    for (const Ref<Row>& row : rows) numbers.push_back((*row).*field);
  } else {
    for (const Ref<Row>& row : rows.FindAll(filter...)) numbers.push_back((*row).*field);
  }
  return numbers;
}

Numbers Tasks(ENUM_TASK_TYPE type) {
  return Column(Tables().dict_task_config, &task_config::id, &task_config::type, type);
}
Numbers Activities(int catalog) {
  return Column(Tables().dict_activity_config, &activity_config::id, &activity_config::catalog, catalog);
}
Numbers QuestsOf(int activity) {
  return Column(UIFeatureActivity::QuestsOfActivity(activity), &activity_quest_config::id);
}
// Rows with a friend_id other than 0 are left out, so pets that belong to a friend grow no nodes.
Numbers OwnPets() { return Column(Store().my_pet_info_arr, &pet_info::pet_id, &pet_info::friend_id, 0); }

Numbers ActivityDays() {
  Numbers days;
  for (const Ref<activity_config>& row : Tables().dict_activity_config) {
    // DayOf gives 0 for an activity that belongs to no day. A day shared by two activities is
    // listed twice.
    if (const int day = DayOf(*row)) days.push_back(day);
  }
  return days;
}

Numbers MazeTasks() {
  Numbers ids;
  // CanClaimMazeTask searches this same list, so a candidate from here is judged by its own quest.
  for (const Ref<Quest>& task : UIFeatureActivity::GetMazeProTask()) ids.push_back(task->Id);
  return ids;
}

Numbers RankingsWithRecords() {
  Numbers rankings;
  // These candidates come from the stored tip records and not from a table: the record's parameter
  // is the ranking's number as text. The condition then asks just for a number above 0.
  for (const Ref<tips_info>& record :
       Store().my_tips_info_arr.FindAll(&tips_info::tips_type, static_cast<int>(TIPS_LEADERBOARD))) {
    rankings.push_back(ParseInt(record->parameter));
  }
  return rankings;
}

/// The candidates of the types that have one level of nodes, directly under their own.
Numbers FirstArguments(ENUM_TIPS_TYPE type) {
  constexpr int kFirstChestLimit = 1031;
  constexpr int kLastChestLimit = 1034;
  const DataStorage& store = Store();
  const PrototypeStorage& tables = Tables();
  const int me = DataManager::my_character_id();
  // clang-format off
  switch (type) {
    case TIPS_TASK:                 return Tasks(ENUM_TASK_TYPE_DAILY);
    case TIPS_TASK_ONCE:            return Tasks(ENUM_TASK_TYPE_ACHIEVEMENT);
    case TIPS_ARENA_DAILY:          return Tasks(ENUM_TASK_TYPE_STAGE_ARENA_TASK);
    case TIPS_TASK_GROW_UP:         return Tasks(ENUM_TASK_TYPE_NEWBIE_HELP_TASK);
    case TIPS_TASK_BATTLEPOWER_UP:  return Tasks(ENUM_TASK_TYPE_BATTLE_POWER_TASK);
    case TIPS_TASK_STAGE_UP:        return Tasks(ENUM_TASK_TYPE_STAGE_PROGRESS_TASK);
    case TIPS_TASK_GUILD_PRAY:      return Tasks(ENUM_TASK_TYPE_GUILD_PRAY_PROGRESS);
    case TIPS_TASK_PURCHASE:        return Tasks(ENUM_TASK_TYPE_PURCHASE_TASK);
    case TIPS_NIGHT_ACTIIVTY_TASK:  return Tasks(ENUM_TASK_TYPE_EVENING_TASK);
    case TIPS_MAZE_ACTIIVTY_TASK:   return Tasks(ENUM_TASK_TYPE_MAZE_TASK);
    case TIPS_STAMP_AWARD:          return Tasks(ENUM_TASK_TYPE_STAMP_TEMPLE_TASK);
    case TIPS_GUILD_BATTLE_AWARD:   return Tasks(ENUM_TASK_TYPE_GUILD_BATTLE_DAILY_TASK);
    // The arguments are positions and not task ids: four such tasks give 1 to 4, whatever their
    // ids are.
    case TIPS_ADVENTURE_PROGRESS:   return Range(1, std::ssize(Tasks(ENUM_TASK_TYPE_PET_ADVENTURE_TASK)));
    case TIPS_MAZE_PRO_TASK:        return MazeTasks();
    case TIPS_ACTIVITY:             return Activities(kGeneralCatalog);
    case TIPS_WELFAREACTIVITY:      return Activities(kWelfareCatalog);
    case TIPS_OPENSERVICECARNIVALACTIVITY: return ActivityDays();

    case TIPS_SKILL_SLOT:
    case TIPS_SKILL_SLOT_PVP:       return Range(1, 3);
    // The five slots match the five unlock levels in CanFillSlot. A sixth would have to be added
    // in both places, as the condition refuses numbers beyond its list.
    case TIPS_PET_SLOT:             return Range(1, 5);
    case TIPS_FORMATION_LEFT:
    case TIPS_FORMATION_RIGHT:      return Range(1, kFormationCount);
    case TIPS_NEW_SUIT:             return Range(1, 7);
    // This range and the two after it repeat the numbers of FirstAdmired in the social conditions.
    // If one side moves without the other, candidates are offered that CanAdmire refuses.
    case TIPS_ADMIRE_PRESTIGE:      return Range(1, 3);
    case TIPS_ADMIRE_LADDER:        return Range(4, 6);
    case TIPS_ADMIRE_ARENA:         return Range(7, 9);
    case TIPS_SHOP_CHEST:           return Range(kFirstChestLimit, kLastChestLimit);
    case TIPS_EMBLEM_AWARD:         return {1};
    // The present suit level is the single candidate, so the node's argument changes as the level
    // rises.
    case TIPS_UNLOCK_SUIT_LEVELUP:  return {UIFeatureSuit::GetSuitLevel()};

    case TIPS_NOTICE:               return tables.dict_notice_config.Keys();
    case TIPS_SKILL:                return tables.dict_skill_unlock_config.Keys();
    case TIPS_PET_COMBINE:          return tables.dict_pet_config.Keys();
    case TIPS_STORY_UNLOCK:         return tables.dict_story_chapter_config.Keys();
    // The keys cover the rows of every skill and level. The conditions cut them down to the row
    // above the present level for the operation, and to the row at that level for the unlock.
    case TIPS_GUILD_TECH_OPERATION:
    case TIPS_GUILD_TECH_UNLOCK:    return tables.dict_guild_tech_config.Keys();
    case TIPS_UNLOCK_SUIT:          return tables.dict_enchant_config.Keys();
    case TIPS_TECH_LEVEL_UP:        return tables.dict_tech_level_config.Keys();
    case TIPS_RESEARCH_LAB:         return tables.dict_tech_research_slot_config.Keys();
    case TIPS_ELF_LEVEL_UP:         return tables.dict_wing_config.Keys();
    case TIPS_CONSELLATION:
    case TIPS_CONSELLATION_LEFTREWARD:
    case TIPS_CONSELLATION_RIGHTREWARD:
    case TIPS_CONSELLATION_REWARD:  return tables.dict_constellation_config.Keys();

    case TIPS_MAIL:                 return Column(store.my_mail_info_arr, &mail_info::id);
    case TIPS_PET_ADVENTREUE_DONE:  return Column(store.my_pet_adventure_info_arr, &pet_adventure_info::id);
    case TIPS_PET_SPECIAL_LEVELUP:  return OwnPets();
    case TIPS_FRIEND_REQUEST:       return Column(AllRows(store.dict_friends_info_arr), &friends_info::my_character_id);
    case TIPS_MAZE_DEFENCE_RECORD:  return Column(AllRows(store.dict_rob_result_info_arr), &rob_result_info::id);
    case TIPS_ELITE_FULL:           return Column(store.my_elite_stage_info_arr, &elite_stage_info::stage_id);
    case TIPS_LEADERBOARD:          return RankingsWithRecords();
    // clang-format on
    case TIPS_SKYTOWER:
      // Each tower level has several sub-level rows; taking those with sub_level 1 names a level
      // once. The elves below use their level 1 rows in the same way.
      return Column(tables.dict_sky_tower_config, &sky_tower_config::tower_level, &sky_tower_config::sub_level, 1);
    case TIPS_NEW_ELF:
      return Column(tables.dict_wing_config, &wing_config::type, &wing_config::level, 1);
    case TIPS_POTION:
      return Column(tables.dict_potion_config, &potion_config::id, &potion_config::potion_type,
                    UIFeatureCommon::kPermanentPotion);
    case TIPS_CHAT:
      // The stored chats are filtered by character_id, so that chats kept for another character
      // don't light here.
      return Column(store.my_chat_recent_info_arr, &chat_recent_info::target_id, &chat_recent_info::character_id, me);
    case TIPS_GUILD_APPLICATION:
      return Column(store.my_guild_received_application_info_arr, &guild_received_application_info::character_id);
    case TIPS_GUILD_BATTLE_LOG:
      return Column(store.my_guild_battle_log_info_arr, &guild_battle_log_info::id,
                    &guild_battle_log_info::target_character_id, me);
    case TIPS_PRESTIGE_FAILED_LOG:
      // A field with a value can't express two conditions, so FindAll gets a predicate here.
      return Column(store.my_prestige_battle_log_info_arr, &prestige_battle_log_info::id,
                    [&](const prestige_battle_log_info& log) { return log.target_id == me && log.result == 1; });
    case TIPS_EMBLEM_UPGRADE: {
      // There may be no emblem yet, and then there is no candidate.
      const Ref<emblem_config> emblem = UIFeatureChara::GetMyEmblemConfig();
      return emblem ? Numbers{emblem->id} : Numbers();
    }
    case TIPS_FLASH_SALE_AWARD:
      // Without a running sale the stored quest id is not looked at, so an id left from earlier
      // grows no node.
      if (!UIFeatureActivity::GetLimitTimeDisCountActivity()) return {};
      return {store.my_character_daily_info->flash_sale_activity_quest_id};
    default:
      // Types without candidates grow nothing. Those with two levels of nodes have their own
      // branches in AddArg1Tips and don't come here.
      return {};
  }
}

/// The memo is empty when the tip is asked about alone.
Numbers SecondArguments(ENUM_TIPS_TYPE type, int arg1, Memo* memo) {
  const DataStorage& store = Store();
  const PrototypeStorage& tables = Tables();
  switch (type) {
    case TIPS_RUNE:
    case TIPS_RUNE_UPGRADE:
      return Column(tables.dict_rune_config, &rune_config::id, &rune_config::skillid, arg1);
    case TIPS_PET_STAR:
      // The candidates are numbered from the count of rows, which relies on the stars running from
      // 1 without gaps. CanStarUp then keeps the next star alone.
      return Range(1, tables.dict_pet_star_upgrade_config.Count());
    case TIPS_PET_AWAKEN:
      return Column(tables.dict_pet_awaken_upgrade_config, &pet_awaken_upgrade_config::awaken,
                    &pet_awaken_upgrade_config::pet_id, arg1);
    case TIPS_GIFT:
    case TIPS_PET_POTENTIAL_LEVEL:
      // For gifts these are the two types, for potentials the two slots; CanLevelUpPotential takes
      // 1 as the first buff and 2 as the second.
      return {1, 2};
    case TIPS_PET_FIGHTSKILL_LEVEL:
      return {1, 2, 3};
    case TIPS_EQUIP_BETTER:
      // Only pieces for the slot can be better there.
      return BagPiecesFor(arg1, memo);
    case TIPS_SLOT_UPGRADE: {
      Numbers grades = Column(store.my_equipslot_info_arr, &equipslot_info::grade, &equipslot_info::equip_type, arg1);
      // The argument is the grade to reach and not the one held: a slot at grade 4 offers 5. The
      // column is a copy, so the stored rows stay as they are.
      for (int& grade : grades) ++grade;
      return grades;
    }
    case TIPS_JEWEL_SLOT:
    case TIPS_JEWEL_SLOT_UNLOCK:
      return Range(1, kSocketCount);
    case TIPS_FORMATION_UNLOCK:
      return Range(1, UIFeatureStarArray::kStepsPerFormation);
    case TIPS_ACTIVITY_QUEST1:
    case TIPS_ACTIVITY_QUEST2:
      return QuestsOf(arg1);
    case TIPS_ACTIVITY_QUEST3: {
      // The first argument has two meanings for this type. As a day, it yields the ids of that
      // day's activities; as the id of an activity in the seven-day catalog, it yields that
      // activity's quests. AddSevenDayTips passes both kinds, which is why both lookups run.
      Numbers ids = Column(tables.dict_activity_config, &activity_config::id,
                           [&](const activity_config& row) { return DayOf(row) == arg1; });
      const Ref<activity_config> event = tables.dict_activity_config.Get(arg1);
      if (event && event->catalog == kSevenDayCatalog) std::ranges::copy(QuestsOf(arg1), std::back_inserter(ids));
      return ids;
    }
    case TIPS_SKYTOWER_TASK:
      return Column(tables.dict_sky_tower_config, &sky_tower_config::sub_level, &sky_tower_config::tower_level, arg1);
    case TIPS_STAMP_LEVELUP:
      // Unlike the equipment grades above, the stamp's present level is passed on unchanged, and
      // so is its tier below.
      return Column(store.my_stamp_info_arr, &stamp_info::level, &stamp_info::slot, arg1);
    case TIPS_STAMP_UPGRADE:
      return Column(store.my_stamp_info_arr, &stamp_info::tier_level, &stamp_info::slot, arg1);
    default:
      return {};
  }
}

/// The kinds of quest that have something to claim.
Numbers ClaimableQuestTypes(int catalog) {
  Numbers types = {ENUM_TASK_TYPE_PURCHASE_RMB_VALUE, ENUM_TASK_TYPE_COST_DIAMOND_VALUE,
                   ENUM_TASK_TYPE_PURCHASE_RMB_DAYS, ENUM_TASK_TYPE_LUCRATIVE_TASK, ENUM_TASK_TYPE_SUB_CHARACTER_TASK};
  // The two additional kinds count in the general catalog alone, so a welfare activity that has
  // just these grows no nodes.
  if (catalog == kGeneralCatalog) types.insert(types.end(), {ENUM_TASK_TYPE_HAPPY_ROLL_TASK, kUnnamedQuestType});
  return types;
}

}  // namespace

void TipsManager::AddArg1Tips(ENUM_TIPS_TYPE type, const std::string& parent) {
  // The type's own key and the given parent are separate places in the tree. Branches that build
  // their containers from one must not be switched to the other, or their nodes would hang
  // elsewhere.
  const std::string own = getTipsKeyStr(type);
  switch (type) {
    case TIPS_RUNE:
    case TIPS_RUNE_UPGRADE:
      // The last argument is false, so the skill's node holds its runes without counting as a dot
      // itself.
      for (const Ref<skill_info>& skill : Store().my_skill_info_arr)
        AddBothLevels(type, skill->skill_id, Below(own, skill->skill_id), false);
      break;
    case TIPS_PET_STAR:
    case TIPS_PET_AWAKEN:
    case TIPS_PET_FIGHTSKILL_LEVEL:
    case TIPS_PET_POTENTIAL_LEVEL:
      for (const int pet : OwnPets()) AddBothLevels(type, pet, Below(parent, pet));
      break;
    case TIPS_SKYTOWER_TASK:
      for (const Ref<sky_tower_config>& row : Tables().dict_sky_tower_config)
        AddBothLevels(type, row->tower_level, Below(parent, row->sub_level));
      break;
    case TIPS_ACTIVITY_QUEST1:
      return AddQuestTips(type, kGeneralCatalog, parent);
    case TIPS_ACTIVITY_QUEST2:
      return AddQuestTips(type, kWelfareCatalog, parent);
    case TIPS_ACTIVITY_QUEST3:
      return AddSevenDayTips(parent);
    case TIPS_GIFT:
      for (const auto& gift : Store().my_friends_gift_log_info_arr) AddArg2Tips(type, gift->my_character_id, own);
      break;
    case TIPS_EQUIP_BETTER:
      // Scores are cleared out before the slots are walked, since the walk reaches the memo again
      // through SecondArguments. Just this type needs it; the others enter below.
      ForgetGoneScores(item_score_, memo_);
      [[fallthrough]];
    case TIPS_EQUIP_LEVELUP:
    case TIPS_EQUIP_STARUP:
    case TIPS_SLOT_UPGRADE:
    case TIPS_JEWEL_SLOT:
    case TIPS_JEWEL_SLOT_UNLOCK:
      return AddEquipSlotTips(type, parent);
    case TIPS_FORMATION_UNLOCK:
      // The formation's node is added lit or not, with a second argument of 0, and before its
      // steps, so that the steps have something to hang under even when the doubling is out of
      // reach.
      for (int formation = 1; formation <= kFormationCount; ++formation) {
        // The formation's own node stands for its doubling, and holds its steps.
        AddTipsItem(type, formation, 0, isActive(type, formation, 0), own);
        AddArg2Tips(type, formation, Below(own, formation));
      }
      break;
    case TIPS_STAMP_EQUIP:
    case TIPS_STAMP_BETTER:
    case TIPS_STAMP_LEVELUP:
    case TIPS_STAMP_UPGRADE:
      return AddStampSlotTips(type, parent);
    case TIPS_STORY_CHAPTER_COMPLETE:
      return AddStoryChapterTips();
    case TIPS_GUILD_BATTLE_COUNT:
      // This type has no candidates to go through, and the rule is asked directly instead of
      // through isActive, so the gates have to be checked here by hand.
      if (!SystemUnlockManager::IsLocked(GATE(MAIN_TOWN)) && !SystemUnlockManager::IsLocked(GATE(GUILD)) &&
          CanChallengeInGuildBattle()) {
        AddTipsItem(type, 0, 0, true, own);
      }
      break;
    default:
      for (const int arg1 : FirstArguments(type)) AddIfLit(type, arg1);
  }
}

// The result tells whether at least one child was added. Callers use it to decide on the node
// above, so that no container is grown for an argument with nothing lit below it.
bool TipsManager::AddArg2Tips(ENUM_TIPS_TYPE type, int arg1, const std::string& parent) {
  bool any = false;
  for (const int arg2 : SecondArguments(type, arg1, memo_)) {
    if (!isActive(type, arg1, arg2)) continue;
    AddTipsItem(type, arg1, arg2, true, parent);
    any = true;
  }
  return any;
}

void TipsManager::AddIfLit(ENUM_TIPS_TYPE type, int arg1) {
  if (isActive(type, arg1, 0)) AddTipsItem(type, arg1, 0, true, getTipsKeyStr(type));
}

void TipsManager::AddBothLevels(ENUM_TIPS_TYPE type, int arg1, const std::string& parent, bool countsItself) {
  // The children are tried first because growing them is also the test for their parent: if none
  // is lit, the first argument gets no node either. countsItself settles whether that node is a
  // dot or a mere holder.
  if (AddArg2Tips(type, arg1, parent)) AddTipsItem(type, arg1, 0, countsItself, getTipsKeyStr(type));
}

void TipsManager::AddQuestTips(ENUM_TIPS_TYPE type, int catalog, const std::string& parent) {
  const Numbers claimable = ClaimableQuestTypes(catalog);
  // The nodes hang under the activity's first such quest: the others would only find them added.
  std::unordered_set<int> grown;
  for (const Ref<activity_quest_config>& quest : Tables().dict_activity_quest_config) {
    // This comes before the lookup, so the remaining quests of an activity already handled cost no
    // more than a set query.
    if (grown.contains(quest->activity_id)) continue;
    const Ref<activity_config> activity = UIFeatureActivity::GetActivityConfigByActivityId(quest->activity_id);
    if (activity && activity->catalog == catalog && std::ranges::count(claimable, quest->quest_type) > 0) {
      AddBothLevels(type, activity->id, Below(parent, quest->id));
      // The activity is marked even if nothing was lit. The second arguments depend on the
      // activity and not on the quest, so another try would give the same answer. With quests 201
      // of an unlisted kind and 202 and 203 of listed ones, 201 is passed over, the nodes hang
      // below 202, and 203 is skipped.
      grown.insert(activity->id);
    }
  }
}

void TipsManager::AddSevenDayTips(const std::string& parent) {
  for (const Ref<activity_config>& activity : Tables().dict_activity_config) {
    if (const int day = DayOf(*activity)) {
      // The argument is the day while the container carries the activity's id, so two activities
      // of one day ask about the same day but hang in different containers.
      AddBothLevels(TIPS_ACTIVITY_QUEST3, day, Below(parent, activity->id));
    } else if (activity->catalog == kSevenDayCatalog) {
      // An activity without a day has its own id as the argument and gets a container for each
      // quest. The branch is reached just when DayOf gives 0, so no activity is grown in both
      // ways.
      for (const int quest : QuestsOf(activity->id))
        AddBothLevels(TIPS_ACTIVITY_QUEST3, activity->id, Below(parent, quest));
    }
  }
}

void TipsManager::AddEquipSlotTips(ENUM_TIPS_TYPE type, const std::string& parent) {
  // These hang their containers under the same slot's container one level up.
  const bool nests = type == TIPS_EQUIP_BETTER || type == TIPS_JEWEL_SLOT || type == TIPS_JEWEL_SLOT_UNLOCK;
  // For nesting types the parent must be in tips_dict_ before this call, as at() fails on an
  // unknown key. The string is a copy and doesn't depend on the entry while nodes are added below.
  const std::string grandparent = nests ? tips_dict_.at(parent).parent : std::string();
  for (int slot = 1; slot <= kEquipSlotCount; ++slot) {
    const std::string container = Below(parent, slot);
    // The container is added unlit, so it is no dot by itself. For slot 3 with parent P under G, a
    // nesting type hangs P_3 under G_3, and the line after puts G_3 under G; the other types hang
    // P_3 straight under P.
    AddTipsItem(type, slot, 0, false, nests ? Below(grandparent, slot) : parent, container);
    // The roll-up drops the upper container while it is dark, and its own types may not be due.
    if (nests) AddTipsItem(TIPS_PARENT, slot, 0, false, grandparent, Below(grandparent, slot));
    // Levelling and starring have no second argument, so for them the slot itself is tested and
    // becomes the dot; the remaining types grow their lit second arguments in the container.
    if (type != TIPS_EQUIP_LEVELUP && type != TIPS_EQUIP_STARUP) {
      AddArg2Tips(type, slot, container);
    } else if (isActive(type, slot, 0)) {
      AddTipsItem(type, slot, 0, true, container);
    }
  }
}

void TipsManager::AddStampSlotTips(ENUM_TIPS_TYPE type, const std::string& parent) {
  const bool has_levels = type == TIPS_STAMP_LEVELUP || type == TIPS_STAMP_UPGRADE;
  for (int slot = 1; slot <= kStampSlotCount; ++slot) {
    const std::string slot_key = Below(parent, slot);
    // For types with levels, the call that tests also adds the children, so it must run once per
    // slot and not be repeated to ask again. A slot with nothing lit is left without a container,
    // unlike the equipment slots.
    if (!(has_levels ? AddArg2Tips(type, slot, slot_key) : isActive(type, slot, 0))) continue;
    // Types without levels have no children to carry the dot, so the slot gets a node under the
    // type's own key besides the container added next.
    if (!has_levels) AddTipsItem(type, slot, 0, true, getTipsKeyStr(type));
    AddTipsItem(type, slot, 0, true, parent, slot_key);
  }
}

void TipsManager::AddStoryChapterTips() {
  for (const int chapter : Tables().dict_story_chapter_config.Keys()) {
    if (!isActive(TIPS_STORY_CHAPTER_COMPLETE, chapter, 0)) continue;
    // The two story types are hung crosswise: the chapter's unlock node goes under the completion
    // type as an unlit holder, and the completion node goes under that chapter's unlock key as the
    // dot. The holder comes first, so that its key is there for the dot.
    AddTipsItem(TIPS_STORY_UNLOCK, chapter, 0, false, getTipsKeyStr(TIPS_STORY_CHAPTER_COMPLETE));
    AddTipsItem(TIPS_STORY_CHAPTER_COMPLETE, chapter, 0, true, getTipsKeyStr(TIPS_STORY_UNLOCK, chapter));
  }
}

}  // namespace tavu
