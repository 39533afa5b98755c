/*
 * Answers from the `tips_info` records whether a tip has been read, whether the server has lit it,
 * and whether its subject is newer than the last reading of its type. The manager's `isActive`
 * puts these together: a tip lights when it is unread, its condition holds, and it is either new
 * or enabled by the server. The read and enable flags belong to one type with its exact arguments,
 * whereas the read time is shared by the whole type.
 */
#include "game/tips/tip_freshness.h"

#include <algorithm>

#include "game/rules/activity/activity_rules.h"
#include "game/rules/common/time_text.h"
#include "game/tips/tip_conditions.h"
#include "game/tips/tips_manager.h"
#include "shell/time_manager.h"

namespace tavu::tips {
namespace {

// These types can be read, are the only ones whose `enable` flag is looked at, and are never new
// of themselves. The last holds because none of them has a case in `IsNewTime`; a type given one
// there would follow its case instead.
constexpr ENUM_TIPS_TYPE kServerLit[] = {TIPS_LEADERBOARD,       TIPS_GUILD_NOITCE,        TIPS_GUILD_JOIN,
                                         TIPS_GUILD_BATTLE_STAT, TIPS_GUILD_STAGE_CHAPTER, TIPS_GUILD_STAGE_AWARD};

/// Besides those that the server lights.
constexpr ENUM_TIPS_TYPE kReadable[] = {TIPS_NOTICE,
                                        TIPS_SKILL,
                                        TIPS_RUNE,
                                        TIPS_SKYTOWER,
                                        TIPS_PET_COMBINE,
                                        TIPS_PET_STAR,
                                        TIPS_PET_AWAKEN,
                                        TIPS_SLOT_UPGRADE,
                                        TIPS_JEWEL_SLOT,
                                        TIPS_JEWEL_SLOT_UNLOCK,
                                        TIPS_PROFESSION,
                                        TIPS_REBORN,
                                        TIPS_PET_SLOT,
                                        TIPS_EQUIP_LEVELUP,
                                        TIPS_GUILD_TECH_OPERATION,
                                        TIPS_GUILD_TECH_UNLOCK,
                                        TIPS_UNLOCK_GUILD,
                                        TIPS_UNLOCK_MARKET,
                                        TIPS_UNLOCK_RUNE,
                                        TIPS_UNLOCK_MELTING_SHOP,
                                        TIPS_UNLOCK_SUIT,
                                        TIPS_UNLOCK_PET_ADVENTURE,
                                        TIPS_UNLOCK_GUILD_STAGE,
                                        TIPS_UNLOCK_GUILD_DONATE,
                                        TIPS_UNLOCK_GUILD_TRAIN,
                                        TIPS_UNLOCK_ARENA,
                                        TIPS_UNLOCK_MAZE,
                                        TIPS_MAZE_DEFENCE_RECORD,
                                        TIPS_NEW_ELF,
                                        TIPS_ELF_LEVEL_UP,
                                        TIPS_UNLOCK_CONSTELLATION,
                                        TIPS_UNLOCK_TECH,
                                        TIPS_UNLOCK_ELITE_STAGE,
                                        TIPS_UNLOCK_ELF,
                                        TIPS_UNLOCK_SUIT_BAG,
                                        TIPS_UNLOCK_SUIT_CHARACTER,
                                        TIPS_UNLOCK_SUIT_LEVELUP,
                                        TIPS_WELFAREACTIVITY,
                                        TIPS_OPENSERVICECARNIVALACTIVITY,
                                        TIPS_PRESTIGE_FAILED_LOG,
                                        TIPS_EMBLEM_UPGRADE,
                                        TIPS_STAMP_LEVELUP,
                                        TIPS_STAMP_UPGRADE,
                                        TIPS_GUILD_BATTLE_LOG};

bool IsServerLit(ENUM_TIPS_TYPE type) { return std::ranges::count(kServerLit, type) > 0; }

// The arguments are compared as text, so 3 and 2 match only a record whose parameter is "3_2", and
// 0 and 0 only one whose parameter is empty. The result is null when no record matches.
Ref<tips_info> RecordOf(ENUM_TIPS_TYPE type, int arg1, int arg2) {
  const std::string parameter = TipsManager::getTipsArgStr(arg1, arg2);
  return Store().my_tips_info_arr.Find([&](const tips_info& record) {
    return record.tips_type == static_cast<int>(type) && record.parameter == parameter;
  });
}

}  // namespace

bool IsRead(ENUM_TIPS_TYPE type, int arg1, int arg2) {
  // For a type in neither list a read flag in the records is ignored, so its dot goes out only
  // through its condition or its freshness.
  if (!IsServerLit(type) && std::ranges::count(kReadable, type) == 0) return false;
  const Ref<tips_info> record = RecordOf(type, arg1, arg2);
  // A tip without a record counts as unread.
  return record && record->read != 0;
}

bool isServerEnable(ENUM_TIPS_TYPE type, int arg1, int arg2) {
  const Ref<tips_info> record = IsServerLit(type) ? RecordOf(type, arg1, arg2) : nullptr;
  return record && record->enable != 0;
}

DateTime GetReadTime(ENUM_TIPS_TYPE type) {
  // The first record of the type with a readable time decides, whatever its arguments, so reading
  // one tip of a type can age the others too. Records whose time doesn't parse are passed over.
  for (const Ref<tips_info>& record : Store().my_tips_info_arr.FindAll(&tips_info::tips_type, static_cast<int>(type))) {
    if (const auto time = DateTime::TryParse(record->read_time)) return *time;
  }
  const Ref<character_info> me = Store().my_character_info;
  return me ? DateTime::Parse(me->create_time) : DateTime();
}

// What the arguments mean follows from the type: `arg1` is a mail's id for `TIPS_MAIL`, a day for
// the opening carnival and a character's id for a friend request. Some cases look at neither and
// ask only whether any record of the list is new.
bool IsNewTime(ENUM_TIPS_TYPE type, int arg1, int arg2) {
  // The comparison is strict: after a reading at 10:00, something dated 10:00 is old and something
  // dated 10:01 is new.
  const auto is_new = [&](std::string_view time) { return DateTime::Parse(time) > GetReadTime(type); };
  const auto starts_new = [&](const activity_config& row) {
    return is_new(UIFeatureActivity::AbsoluteTime(row, row.starttime));
  };
  const DataStorage& store = Store();
  const int me = DataManager::my_character_id();
  switch (type) {
    case TIPS_MAIL:
      return Any(store.my_mail_info_arr, [&](const auto& mail) {
        // A mail with an attachment is new however old it is, so a later read time doesn't put its
        // dot out. A mail without one stops being new once the type is read after its start time.
        return mail.id == arg1 && (!mail.attachment.empty() || is_new(mail.start_time));
      });
    case TIPS_NOTICE:
      return Any(Tables().dict_notice_config, [&](const auto& row) { return row.id == arg1 && is_new(row.starttime); });
    case TIPS_ACTIVITY:
    case TIPS_WELFAREACTIVITY:
      return Any(Tables().dict_activity_config, [&](const auto& row) { return row.id == arg1 && starts_new(row); });
    case TIPS_OPENSERVICECARNIVALACTIVITY:
      // Here `arg1` is a day, not an activity's id: day 3 looks through catalogue `kDayCatalogBase
      // + 3`, and one activity there that started since the last reading is enough.
      return Any(Tables().dict_activity_config,
                 [&](const auto& row) { return row.catalog == kDayCatalogBase + arg1 && starts_new(row); });
    case TIPS_FRIEND_REQUEST:
      return Any(AllRows(store.dict_friends_info_arr),
                 [&](const auto& row) { return IsFriendRequest(row, arg1) && is_new(row.like_time); });
    case TIPS_GIFT:
      // The kind of gift comes in `arg2`, and `arg1` isn't looked at. A gift already taken doesn't
      // count, even if it was sent after the last reading.
      return Any(store.my_friends_gift_log_info_arr,
                 [&](const auto& gift) { return gift.type == arg2 && gift.taken == 0 && is_new(gift.send_time); });
    case TIPS_GUILD_APPLICATION:
      return Any(store.my_guild_received_application_info_arr,
                 [&](const auto& row) { return is_new(row.request_time); });
    case TIPS_GUILD_PET_DONATE:
      return Any(store.my_guild_request_info_arr, [&](const auto& row) {
        return row.character_id == me && row.current > 0 && is_new(row.last_refresh_time);
      });
    case TIPS_GUILD_DONATE_TIMEOUT:
      return Any(store.my_guild_request_info_arr,
                 [&](const auto& row) { return row.character_id == me && is_new(row.end_time); });
    case TIPS_GUILD_PRAY:
      // Dated by the clock and not by a record: the tip is new while the last reading lies before
      // the moment worked out from the current time and the daily refresh hour.
      return GetReadTime(type) <
             TimeManager::RoundTimeDateHour(TimeManager::Now(), UIFeatureCommon::DailyRefreshOclock);
    case TIPS_MAZE_DEFENCE_RECORD:
      return Any(AllRows(store.dict_rob_result_info_arr), [&](const auto& raid) {
        return raid.id == arg1 && raid.target_id == me && is_new(raid.battle_end_time);
      });
    case TIPS_GUILD_STAGE_WISH:
      return Any(store.my_guild_stage_wish_info_arr, [&](const auto& wish) { return is_new(wish.wish_time); });
    case TIPS_PRESTIGE_FAILED_LOG:
      return Any(store.my_prestige_battle_log_info_arr,
                 [&](const auto& log) { return log.id == arg1 && is_new(log.battle_time); });
    case TIPS_GUILD_BATTLE_LOG:
      return Any(store.my_guild_battle_log_info_arr,
                 [&](const auto& log) { return log.id == arg1 && is_new(log.log_time); });
    default:
      // Apart from `TIPS_ROBED`, a type that gets here and isn't lit by the server is new at all
      // times, which leaves the decision to its condition and, if it can be read, its read flag.
      // For a server-lit type the false makes `isActive` go on to ask `isServerEnable`.
      return type != TIPS_ROBED && !IsServerLit(type);
  }
}

}  // namespace tavu::tips
