// The condition values that are counted or derived rather than stored.
#include <algorithm>
#include <map>
#include <optional>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/shared_rules.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/math.h"
#include "shell/time_manager.h"

namespace tavu::DataGetHelper {
namespace {

// Tells an absent record apart from a real 0. GetMoreConditionValue also returns it for ids that
// no topic knows.
constexpr int kNoValue = -1;
// The game day turns at this hour, not at midnight. GuildStageProgress repeats it as text in its
// date format, so the two must change together.
constexpr int kDayStartHour = 5;
constexpr int kEveningStartHour = 19;
constexpr int kEveningEndHour = 22;
// Slots with a higher equip_type are ignored by the lowest-level and jewel conditions.
constexpr int kLastMainSlot = 7;
constexpr int kJewelBag = 2;
constexpr int kSuitBag = 11;
constexpr int kWeaponPart = 1;
constexpr int kMutualFriend = 2;
constexpr int kPetBattleSlot = 3;
constexpr int kSpecialPet = 19;

DataStorage& Store() { return DataStorage::Instance(); }

// Built on first use, so a provider can be registered even while other static objects are still
// being initialised.
std::map<int, std::function<int()>>& Providers() {
  static std::map<int, std::function<int()>> providers;
  return providers;
}

/// At least 0.
template <class Rows, class Measure>
int Highest(const Rows& rows, Measure measure) {
  int highest = 0;
  // std::invoke accepts a plain member pointer as well as a lambda, which is why callers can pass
  // &pet_info::level directly.
  for (const auto& row : rows) highest = std::max<int>(highest, std::invoke(measure, *row));
  return highest;
}

template <class Rows, class Predicate>
int Count(const Rows& rows, Predicate matches) {
  int count = 0;
  for (const auto& row : rows) count += matches(*row) ? 1 : 0;
  return count;
}

template <class Rows, class Predicate>
int Any(const Rows& rows, Predicate matches) {
  return Count(rows, matches) > 0 ? 1 : 0;
}

template <class Row>
int FieldOrNone(const Ref<Row>& row, int Row::* field) {
  return row ? (*row).*field : kNoValue;
}

// A friend_id of 0 marks the player's own pets. The pet values below all start from this filter,
// so rows with another friend_id never count.
std::vector<Ref<pet_info>> OwnPets() { return Store().my_pet_info_arr.FindAll(&pet_info::friend_id, 0); }

int CountOwnPets(int pet_info::* field, int at_least) {
  return Count(OwnPets(), [&](const pet_info& pet) { return pet.*field >= at_least; });
}

// An empty optional means that the id belongs to another topic, and the search goes on. A value of
// 0 is an answer and ends it. The other topic functions follow the same rule.
std::optional<int> PetValue(int id) {
  switch (id) {
    case ENUM_CONDITION_MAX_PET_LV:
      return Highest(OwnPets(), &pet_info::level);
    case ENUM_CONDITION_MAX_PET_LV_B:
    case ENUM_CONDITION_MAX_PET_LV_P:
    case ENUM_CONDITION_MAX_PET_LV_O:
      // The last two digits of the id are a rarity that the pet must exceed: an id ending in 03
      // looks at pets of rarity 4 and up. Pets below that count as level 0.
      return Highest(OwnPets(), [&](const pet_info& pet) { return pet.rare > id % 100 ? pet.level : 0; });
    case ENUM_CONDITION_AWAKEN_PET_NUM:
      return CountOwnPets(&pet_info::awaken, 1);
    case ENUM_CONDITION_TOTAL_PET_NUM:
      return static_cast<int>(OwnPets().size());
    case ENUM_CONDITION_MAX_PAT_STAR:
      return Highest(OwnPets(), &pet_info::star);
    case ENUM_CONDITION_PET_NUM_LV_10:
      return CountOwnPets(&pet_info::level, 10);
    case ENUM_CONDITION_PET_NUM_LV_20:
      return CountOwnPets(&pet_info::level, 20);
    case ENUM_CONDITION_PET_NUM_LV_30:
      return CountOwnPets(&pet_info::level, 30);
    case ENUM_CONDITION_PET_NUM_STAR_2:
      return CountOwnPets(&pet_info::big_star, 2);
    case ENUM_CONDITION_PET_NUM_STAR_3:
      return CountOwnPets(&pet_info::big_star, 3);
    case ENUM_CONDITION_PET_IN_BATTLE_SLOT:
      return Any(OwnPets(), [](const pet_info& pet) { return pet.slot == kPetBattleSlot; });
    case ENUM_CONDITION_SPECIAL_PET_TO_BATTLE_SLOT:
      return Any(OwnPets(), [](const pet_info& pet) { return pet.pet_id == kSpecialPet && pet.slot == 0; });
    case ENUM_CONDITION_MAX_PET_ATTRIB_LEVEL:
      return Highest(OwnPets(), &pet_info::battle_special_level);
    case ENUM_CONDITION_MAX_PET_BATTLE_SKILL_LEVEL:
      // Takes the best of each pet's three skills, then the best pet.
      return Highest(OwnPets(), [](const pet_info& pet) {
        return std::max({pet.battle_skill_1_level, pet.battle_skill_2_level, pet.battle_skill_3_level});
      });
    case ENUM_CONDITION_MAX_PET_BATTLE_BUFF_LEVEL:
      return Highest(OwnPets(), [](const pet_info& pet) {
        return std::max(pet.battle_buff_slot_1_level, pet.battle_buff_slot_2_level);
      });
    default:
      return std::nullopt;
  }
}

// The weakest main slot decides: levels 12, 9 and 15 give 9, so raising the value means raising
// the slot that lags behind.
int LowestMainSlotLevel() {
  constexpr int kUnset = 9999;
  int lowest = kUnset;
  for (const Ref<equipslot_info>& slot : Store().my_equipslot_info_arr) {
    if (slot->equip_type <= kLastMainSlot) lowest = std::min(lowest, slot->level);
  }
  // With no main slot the start value would remain and pass for a very high level, so it becomes
  // 0.
  return lowest == kUnset ? 0 : lowest;
}

bool IsSpareSuitWeapon(const item_info& item) {
  // The item's own part must be 0. Which body part the piece belongs to comes from its
  // enchant_config row, and an item without such a row isn't counted.
  if (item.bag != kSuitBag || item.amount <= 0 || item.part != 0) return false;
  const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigByItemId(item.item_id);
  return piece && piece->part == kWeaponPart;
}

std::optional<int> EquipmentValue(int id) {
  const RecordList<item_info>& items = Store().my_item_info_arr;
  // Tested ahead of the switch because ten ids share one rule. It needs the ids to be consecutive
  // and to end in the same two digits as the jewels' item ids: an id ending in 03 counts item
  // 40203. Records are counted, not their amounts.
  if (id >= ENUM_CONDITION_JEWEL_NUM_LV_1 && id <= ENUM_CONDITION_JEWEL_NUM_LV_10) {
    return Count(items, [&](const item_info& item) { return item.bag == kJewelBag && item.item_id % 100 == id % 100; });
  }
  switch (id) {
    case ENUM_CONDITION_MAX_EQUIP_LV:
      return LowestMainSlotLevel();
    case ENUM_CONDITION_JEWEL_EQUIPED:
      return Any(Store().my_equipslot_info_arr, [](const equipslot_info& slot) {
        // The largest of the four sockets is at least 1 as soon as one of them is filled.
        return slot.equip_type <= kLastMainSlot && std::max({slot.slot1, slot.slot2, slot.slot3, slot.slot4}) >= 1;
      });
    case ENUM_CONDITION_MAX_EQUIP_STAR:
      return Highest(Store().my_equipslot_info_arr, &equipslot_info::star);
    case ENUM_CONDITION_SUIT_STAR: {
      const Ref<suit_info> suit = Store().my_suit_info_arr.Find(&suit_info::suit_id, 0);
      // Without a record for suit 0 the level counts as 1, not as 0 or as no value.
      return suit ? suit->level : 1;
    }
    case ENUM_CONDITION_SUIT_NUM:
      return Count(items, [](const item_info& item) { return item.bag == kSuitBag && item.amount > 0; });
    case ENUM_CONDITION_SUIT_WEAPON_PART_COUNT:
      return Count(items, IsSpareSuitWeapon);
    case ENUM_CONDITION_BAG_SLOT_FULL:
    case ENUM_CONDITION_EQUIP_SLOT_CAN_LEVELUP:
      // These two values come from callbacks set through SetConditionProvider. Until one is
      // registered the answer is 0; the check comes first because at() throws for an absent id.
      return Providers().contains(id) ? Providers().at(id)() : 0;
    default:
      return std::nullopt;
  }
}

// Moving the clock back five hours puts the early morning into the previous day: 04:30 on 2 May
// belongs to 1 May, 05:00 to 2 May.
DateTime GameDayOf(DateTime time) { return time.AddHours(-kDayStartHour).Date(); }

std::vector<Ref<guild_member_info>> OwnMemberships() {
  const Ref<character_info>& me = Store().my_character_info;
  if (!me) return {};
  return Store().my_guild_member_info_arr.FindAll(&guild_member_info::character_id, me->id);
}

int GuildContribution(int guild_member_info::* field) {
  const auto memberships = OwnMemberships();
  // Reads the first membership, while ClearedSinceJoining reads the last. The difference shows
  // only if the character has several rows.
  return memberships.empty() ? kNoValue : FieldOrNone(memberships.front(), field);
}

int GuildStageProgress(int days_ago) {
  const Ref<character_info>& me = Store().my_character_info;
  // Rows are matched by text, so the format must equal the stored time exactly. At 03:00 on 2 May,
  // 0 days ago looks for 1 May 05:00:00 and 1 day ago for 30 April 05:00:00.
  const std::string day = GameDayOf(TimeManager::Now()).AddDays(-days_ago).ToString("yyyy-MM-dd 05:00:00");
  const auto progress = Store().my_guild_stage_progress_info_arr.Find(
      [&](const guild_stage_progress_info& row) { return me && row.guild_id == me->guild_id && row.time == day; });
  return progress ? progress->guild_stage_progress : 0;
}

bool ClearedSinceJoining(int chapter) {
  const auto memberships = OwnMemberships();
  const auto cleared = Store().my_guild_chapter_info_arr.Find(
      [&](const guild_chapter_info& row) { return row.chapter == chapter && !row.clear_time.empty(); });
  // A chapter counts only if the guild cleared it strictly after the character joined. A missing
  // record or a time that can't be parsed makes the answer no.
  if (memberships.empty() || !cleared) return false;
  const std::optional<DateTime> enter_time = DateTime::TryParse(memberships.back()->enter_time);
  const std::optional<DateTime> clear_time = DateTime::TryParse(cleared->clear_time);
  return enter_time && clear_time && *enter_time < *clear_time;
}

std::optional<int> GuildValue(int id) {
  if (id >= ENUM_CONDITION_GUILD_CHAPTER_CLEAR_1 && id <= ENUM_CONDITION_GUILD_CHAPTER_CLEAR_5) {
    // The chapter number is the last two digits of the id, and the yes or no becomes 1 or 0.
    return ClearedSinceJoining(id % 100);
  }
  switch (id) {
    case ENUM_CONDITION_GUILD_CONTRIBUTE_MONEY:
      return GuildContribution(&guild_member_info::contribution_money);
    case ENUM_CONDITION_GUILD_CONTRIBUTE_HISTORY:
      return GuildContribution(&guild_member_info::contribution_total);
    case ENUM_CONDITION_GUILD_STAGE_PROGRESSS_YESTERDAY:
      return GuildStageProgress(1);
    case ENUM_CONDITION_GUILD_STAGE_PROGRESSS_TODAY:
      return GuildStageProgress(0);
    default:
      return std::nullopt;
  }
}

// Null without a maze record; FieldOrNone then turns it into -1, so callers need no check of their
// own. CurrentStage works the same way.
Ref<maze_room_info> CurrentMazeRoom() {
  const Ref<character_maze_info>& maze = Store().my_character_maze_info;
  return maze ? Store().dict_maze_room_info.Get(maze->current_index) : nullptr;
}

Ref<stage_config> CurrentStage() {
  const Ref<character_info>& me = Store().my_character_info;
  return me ? PrototypeStorage::Instance().dict_stage_config.Get(me->stage) : nullptr;
}

std::optional<int> StageValue(int id) {
  switch (id) {
    case ENUM_CONDITION_ELITE_STAGE_ONE_CLEAR: {
      const Ref<elite_stage_config> first = PrototypeStorage::Instance().dict_elite_stage_config.First();
      return Any(Store().my_elite_stage_info_arr, [&](const elite_stage_info& stage) {
        return stage.cleared > 0 && stage.stage_id == (first ? first->id : 0);
      });
    }
    case ENUM_CONDITION_ELITE_STAGE_PROGRESS:
      return Highest(Store().my_elite_stage_info_arr,
                     [](const elite_stage_info& stage) { return stage.cleared == 1 ? stage.stage_id : 0; });
    case ENUM_CONDITION_TOTAL_OPEN_MAZE_ROOM:
      return Count(Store().dict_maze_room_info, [](const maze_room_info& room) { return room.open > 0; });
    case ENUM_CONDITION_CURRENT_MAZE_MAP_ID:
      return FieldOrNone(Store().my_character_maze_info, &character_maze_info::current_maze);
    case ENUM_CONDITION_CURRENT_MAZE_ROOM_TYPE:
      return FieldOrNone(CurrentMazeRoom(), &maze_room_info::type);
    case ENUM_CONDITION_CURRENT_MAZE_ROOM_BATTLE: {
      const Ref<maze_room_info> room = CurrentMazeRoom();
      // Gives 1 or -1, never 0, unlike the yes-or-no values made by Any.
      return room && room->monster >= 2 && room->battle == 0 ? 1 : kNoValue;
    }
    case ENUM_CONDITION_GOLD_BY_STAGE:
      return FieldOrNone(CurrentStage(), &stage_config::gold);
    case ENUM_CONDITION_EXP_BY_STAGE:
      return FieldOrNone(CurrentStage(), &stage_config::exp);
    default:
      return std::nullopt;
  }
}

std::optional<int> CharacterValue(int id) {
  const Ref<character_info>& me = Store().my_character_info;
  switch (id) {
    case ENUM_CONDITION_PROFESSION_GRADE:
      // Only the last two digits are the grade: profession 203 has grade 3.
      return me ? me->profession % 100 : kNoValue;
    case ENUM_CONDITION_TOTAL_RUNE_NUM:
      return Store().my_rune_info_arr.Count();
    case ENUM_CONDITION_TOTAL_FRIEND_NUM:
      return Count(Store().my_friends_info_arr,
                   [](const friends_info& row) { return row.relationship == kMutualFriend; });
    case ENUM_CONDITION_TOTAL_PVE_SKILL_IN_SLOT:
      return Count(Store().my_skill_info_arr, [](const skill_info& skill) { return skill.slot_id > 0; });
    case ENUM_CONDITION_NEWBIE_HELP_INTERVAL: {
      const Ref<character_statistic_info>& statistics = Store().my_character_statistic_info;
      const auto last = statistics ? DateTime::TryParse(statistics->last_newbie_task_time) : std::nullopt;
      // Whole seconds since the recorded time. A missing or unreadable time gives -1 instead of a
      // huge interval.
      return last ? TruncateToInt((TimeManager::Now() - *last).TotalSeconds()) : kNoValue;
    }
    case ENUM_CONDITION_CREATE_DAYS: {
      const auto created = me ? DateTime::TryParse(me->create_time) : std::nullopt;
      // Counts game days, with the day of creation as 1. A character created at 04:00 on 2 May is
      // already on day 2 at 06:00, because its first game day was 1 May.
      return created ? (GameDayOf(TimeManager::Now()) - GameDayOf(*created)).Days() + 1 : kNoValue;
    }
    case ENUM_CONDITION_IS_EVENING: {
      const int hour = TimeManager::Now().Hour();
      // The end hour is excluded: 19:00 to 21:59 count as evening.
      return hour >= kEveningStartHour && hour < kEveningEndHour;
    }
    case ENUM_CONDITION_ARENA_STARTED:
      return !UIFeatureArena::CheckIsCoolDown();
    default:
      return std::nullopt;
  }
}

}  // namespace

int GetMoreConditionValue(int id) {
  // Asks the topics in turn, and the first that knows the id answers. A new topic must have the
  // same signature to join this list.
  for (const auto topic : {PetValue, EquipmentValue, GuildValue, StageValue, CharacterValue}) {
    if (const std::optional<int> value = topic(id)) return *value;
  }
  return kNoValue;
}

// A second call for an id replaces its provider. Only the two ids that EquipmentValue looks up are
// ever asked. The function is kept until replaced, so whatever it captures must live as long, and
// it must not be empty, as calling an empty one throws.
void SetConditionProvider(int id, std::function<int()> provider) { Providers()[id] = std::move(provider); }

}  // namespace tavu::DataGetHelper
