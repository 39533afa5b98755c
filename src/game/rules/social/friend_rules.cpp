/*
 * Answers questions about friends, blocked players, applications, gifts, help and lent pets by
 * reading the rows in DataStorage and the settings in PrototypeStorage. List getters gather
 * references into a fresh vector, filter it and mostly order it with ExchangeOrder, so the store's
 * own order is left alone. Rows the player holds come from my_friends_info_arr, while rows that
 * others hold toward the player, such as applications and gift senders, are found by scanning
 * every owner's list. Most questions about the current game day go through DayMark, and what is
 * left of an allowance is DailyLimit less a counter from Daily.
 */
#include "game/rules/social/friend_rules.h"

#include <algorithm>
#include <optional>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/time_text.h"
#include "game/rules/pet/roster.h"
#include "game/rules/science/science_rules.h"
#include "game/rules/social/exchange_order.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureFriend {
namespace {

// Keys into dict_search_result_info_arr, which holds both lists side by side.
constexpr int kRecommended = 1;
constexpr int kSearched = 2;
// Technology ids for TechEffect: the first reads the level's effect, the other two its
// delta_effect.
constexpr int kFriendLimitTech = 13;
constexpr int kFriendCoinTech = 14;
constexpr int kFriendshipTech = 15;
// Both limits apply to the absolute gap: exactly 99 days already reads as long ago, while exactly
// 4 minutes is shown as a number.
constexpr int kLongAgoDays = 99;
constexpr int kJustNowMinutes = 4;

constexpr MessageId kLongAgo{4821};
constexpr MessageId kDaysAgo{4822};
constexpr MessageId kHoursAgo{4823};
constexpr MessageId kMinutesAgo{4824};
constexpr MessageId kJustNow{4825};
constexpr MessageId kHoursLeft{10088};
constexpr MessageId kMinutesLeft{10089};

constexpr std::size_t kHelpShown = 6;

DataStorage& Store() { return DataStorage::Instance(); }
int Me() { return DataManager::my_character_id(); }

// Goes through the lists of all owners, because a row toward the player is filed under the other
// character. The result follows the order of the keys, then that of each list.
template <class Matches>
FriendRows EveryonesRows(Matches matches) {
  FriendRows rows;
  const auto& lists = Store().dict_friends_info_arr;
  for (const int owner : lists.Keys()) {
    for (const Ref<friends_info>& row : lists.Get(owner)) {
      if (matches(*row)) rows.push_back(row);
    }
  }
  return rows;
}

// Without a record this gives the default DateTime. Both comparators that call it check for the
// records first, so a missing one is not taken for a very old login.
DateTime LastOnline(int character) {
  const Ref<character_info> record = Store().dict_character_info.Get(character);
  return record ? TimeManager::ParseTime(record->last_online) : DateTime();
}

// True when j must move ahead of i, in the argument order ExchangeOrder uses. Points decide first:
// 120 goes ahead of 80 whatever the login times. With equal points and a record missing on either
// side it answers false, which leaves that pair where it is.
bool ComesFirstAmongFriends(const Ref<friends_info>& j, const Ref<friends_info>& i) {
  if (j->relationship_point != i->relationship_point) return j->relationship_point > i->relationship_point;
  const auto& characters = Store().dict_character_info;
  if (!characters.Get(j->target_character_id) || !characters.Get(i->target_character_id)) return false;
  return LastOnline(j->target_character_id) > LastOnline(i->target_character_id);
}

// Turns the ids of the result rows into character records. An id whose record isn't in the store
// is skipped, so the list can be shorter than the search result but holds no null.
Characters Searched(int kind) {
  Characters found;
  for (const Ref<search_result_info>& row : Store().dict_search_result_info_arr.Get(kind)) {
    if (const Ref<character_info> record = Store().dict_character_info.Get(row->id)) found.push_back(record);
  }
  return found;
}

/// The research's value at its current level, the fraction dropped; none without the research or its level's row.
std::optional<int> TechEffect(int tech, bool delta) {
  // No value is kept apart from an effect of 0: GetFriendMaxNum falls back to the setting only
  // when there is no value, so a level whose effect is 0 gives a limit of 0.
  const Ref<tech_info> learnt = UIFeaturePersonalScience::GetTechInfoById(tech);
  if (!learnt) return std::nullopt;
  const Ref<tech_level_config> level = UIFeaturePersonalScience::GetTechLevelConfigById(tech, learnt->level);
  if (!level) return std::nullopt;
  return static_cast<int>(delta ? level->delta_effect : level->effect);
}

std::string WithNumber(MessageId message, int number) {
  return Replace(DataParserHelper::getMessage(message), "%num%", ToText(number));
}

/// The 05:00 on the game clock that began the game day: before five in the morning, yesterday's, as the server counts
/// the day's gifts and bonuses.
DateTime DayMark() {
  const DateTime now = TimeManager::Now();
  // At 03:00 on the 10th this gives 05:00 on the 10th, which is still ahead, so the mark returned
  // is 05:00 on the 9th. At 05:00 sharp the mark equals now and stays.
  const DateTime mark = TimeManager::RoundTimeDateHour(now, UIFeatureCommon::DailyRefreshOclock);
  return mark > now ? mark.AddDays(-1) : mark;
}

}  // namespace

// The bound is inclusive, so a time of exactly 05:00 belongs to the new game day. There is no
// upper bound: a time ahead of the clock counts as today as well.
bool CheckGiftIsTodaySend(std::string_view time) { return TimeManager::ParseTime(time) >= DayMark(); }

namespace {

/// The first friend row toward that character with that kind's send time set decides.
bool SentToday(int CharaId, std::string friends_info::* sent) {
  // The member pointer lets both kinds of gift share this search. The test for an empty time is
  // part of the search, so a friend row without that time is passed over instead of ending it.
  const Ref<friends_info> row = Store().my_friends_info_arr.Find([&](const friends_info& row) {
    return row.relationship == kFriends && row.target_character_id == CharaId && !(row.*sent).empty();
  });
  return row && CheckGiftIsTodaySend((*row).*sent);
}

// In the gift log my_character_id is the sender, hence the comparison with CharaId. The gift's day
// isn't looked at: a taken gift counts for as long as its log row is in the store.
bool Taken(int CharaId, int type) {
  return Store().my_friends_gift_log_info_arr.Find([&](const friends_gift_log_info& gift) {
    return gift.my_character_id == CharaId && gift.taken == 1 && gift.type == type;
  }) != nullptr;
}

/// The module's limit at the player's VIP level: the last of its rows, or 0.
int DailyLimit(int module) {
  const auto rows = UIFeatureCommon::GetMyRefreshListByVipLv(module);
  return rows.empty() ? 0 : rows.back()->num;
}

// Gives an empty record while there are no counters for the day, so callers need no null test.
// Otherwise the reference points into the stored record, so read the count at once rather than
// keep the reference.
const character_daily_info& Daily() {
  static const character_daily_info none;
  const Ref<character_daily_info>& daily = Store().my_character_daily_info;
  return daily ? *daily : none;
}

// Without the setting the threshold is 0, and every friend whose points aren't negative then
// counts as a lender.
int LendersThreshold() {
  const Ref<friend_setting>& setting = PrototypeStorage::Instance().s_friend_setting;
  return setting ? setting->relationship_point_lv3 : 0;
}

}  // namespace

bool CheckHaveIsShield(int CharaId) {
  const auto row = Store().my_friends_info_arr.Find(&friends_info::target_character_id, CharaId);
  return CharaId != Me() && row && row->relationship == kBlocked;
}

int GetHaveShieldedCount() {
  int count = 0;
  for (const Ref<friends_info>& row : Store().my_friends_info_arr) {
    count += row->relationship == kBlocked && row->target_character_id != Me() ? 1 : 0;
  }
  return count;
}

FriendRows GetMyShieldFriends() {
  // The scan covers everyone's rows, so the owner must be tested too; without that, other players'
  // blocks would be listed.
  return EveryonesRows(
      [](const friends_info& row) { return row.relationship == kBlocked && row.my_character_id == Me(); });
}

bool CharaIsMyFriend(int CharaId) {
  // A pending application counts as well, so true doesn't prove a friendship. GetFriendness
  // accepts only kFriends.
  return Store().my_friends_info_arr.Find([&](const friends_info& row) {
    return row.target_character_id == CharaId && (row.relationship == kApplying || row.relationship == kFriends);
  }) != nullptr;
}

int GetFriendness(int CharaId) {
  const auto row = Store().my_friends_info_arr.Find(
      [&](const friends_info& row) { return row.relationship == kFriends && row.target_character_id == CharaId; });
  return row ? row->relationship_point : 0;
}

FriendRows GetMyFriendInfoLst() {
  FriendRows rows;
  for (const Ref<friends_info>& row : Store().my_friends_info_arr) {
    if (row->relationship == kFriends && row->target_character_id != Me()) rows.push_back(row);
  }
  return rows;
}

Characters GetMyFriendCharaInfoLst() {
  FriendRows rows = GetMyFriendInfoLst();
  Characters friends;
  // The points are on the friend rows and not on the records, so the rows are sorted first and
  // then exchanged for records in that order.
  for (const int id : SortFriendLstByFriendnessAndOffLineTime(rows)) {
    if (const Ref<character_info> record = Store().dict_character_info.Get(id)) {
      friends.push_back(record);
    } else {
      LogInfo("friend id ={}", id);
    }
  }
  return friends;
}

std::vector<int> SortFriendLstByFriendnessAndOffLineTime(FriendRows& rows) {
  std::vector<int> ids;
  // The sort works in place, so the caller's rows are reordered along with the ids returned.
  for (const Ref<friends_info>& row : SortFriendInfoLstByFriendnessAndOffLineTime(rows)) {
    ids.push_back(row->target_character_id);
  }
  return ids;
}

FriendRows& SortFriendInfoLstByFriendnessAndOffLineTime(FriendRows& rows) {
  return ExchangeOrder(rows, ComesFirstAmongFriends);
}

Characters& SortFriendLstOffLineTime(Characters& characters) {
  // The comparison is turned round: j moves forward when i was online later, which brings the
  // earliest login to the front.
  return ExchangeOrder(characters, [](const Ref<character_info>& j, const Ref<character_info>& i) {
    return TimeManager::ParseTime(i->last_online) > TimeManager::ParseTime(j->last_online);
  });
}

FriendRows GetFriendApplyList() {
  // An application belongs to the applicant and has the player as its target, so it has to be
  // looked for among all owners.
  FriendRows rows = EveryonesRows(
      [](const friends_info& row) { return row.relationship == kApplying && row.target_character_id == Me(); });
  return SortFriendInfoLstApplyTime(rows);
}

FriendRows& SortFriendInfoLstApplyTime(FriendRows& rows) {
  return ExchangeOrder(rows, [](const Ref<friends_info>& j, const Ref<friends_info>& i) {
    return TimeManager::ParseTime(j->like_time) > TimeManager::ParseTime(i->like_time);
  });
}

Characters GetRecommendSearchLst() { return Searched(kRecommended); }
Characters GetSearchLst() { return Searched(kSearched); }

std::string ShowOffLineTime(std::string_view time) {
  // A time that can't be read is as none.
  const std::optional<DateTime> then = time.empty() ? std::nullopt : DateTime::TryParse(time);
  if (!then) return DataParserHelper::getMessage(kLongAgo);
  TimeSpan span = TimeManager::Now() - *then;
  // A time ahead of the game clock gives a negative span. Its sign is dropped, so two minutes
  // ahead reads as just now.
  if (span < TimeSpan()) span = -span;
  if (span.Days() >= kLongAgoDays) return DataParserHelper::getMessage(kLongAgo);
  // The largest unit wins and the rest is dropped: 1 day 23 hours shows 1 day. The order of the
  // tests matters, since Hours() and Minutes() hold only what the larger units leave over.
  if (span.Days() >= 1) return WithNumber(kDaysAgo, span.Days());
  if (span.Hours() >= 1) return WithNumber(kHoursAgo, span.Hours());
  if (span.Minutes() < kJustNowMinutes) return DataParserHelper::getMessage(kJustNow);
  return WithNumber(kMinutesAgo, span.Minutes());
}

int GetFriendMaxNum() {
  const Ref<friend_setting>& setting = PrototypeStorage::Instance().s_friend_setting;
  return TechEffect(kFriendLimitTech, false).value_or(setting ? setting->friend_max : 0);
}

int GetAddFriendCoinNumByPersonalScience() { return TechEffect(kFriendCoinTech, true).value_or(0); }
int GetAddFriendShipNumByPersonalScience() { return TechEffect(kFriendshipTech, true).value_or(0); }

bool GetCanHelloCount() {
  // One friend not yet greeted is enough, and with no friends the answer is false. The day is
  // judged by IsInCurrentDailyCD here and not by DayMark, so a change to the day's boundary has to
  // cover both.
  for (const Ref<friends_info>& row : GetMyFriendInfoLst()) {
    if (row->send_normal_gift_time.empty() || !UIFeatureCommon::IsInCurrentDailyCD(row->send_normal_gift_time)) {
      return true;
    }
  }
  return false;
}

bool CheckSendNormalGift(int CharaId) { return SentToday(CharaId, &friends_info::send_normal_gift_time); }
bool CheckSendDiamondGift(int CharaId) { return SentToday(CharaId, &friends_info::send_diamond_gift_time); }
bool CheckReceiveNormalGift(int CharaId) { return Taken(CharaId, kNormalGift); }
bool CheckReceiveDiamondGift(int CharaId) { return Taken(CharaId, kDiamondGift); }

FriendRows GetMyFriendGiftLst() {
  FriendRows gifts;
  // A gift is shown only if its sender still has a friend row toward the player; log entries from
  // others find no match below.
  const FriendRows senders = EveryonesRows(
      [](const friends_info& row) { return row.relationship == kFriends && row.target_character_id == Me(); });
  for (const Ref<friends_info>& sender : senders) {
    for (const Ref<friends_gift_log_info>& gift : Store().my_friends_gift_log_info_arr) {
      if (gift->my_character_id != sender->my_character_id) continue;
      if (gift->type != kNormalGift && gift->type != kDiamondGift) continue;
      // Each gift gets a row of its own. The sender's row belongs to the store and must not be
      // altered, and one sender may have several gifts to show.
      auto entry = MakeRef<friends_info>();
      entry->id = sender->id;
      entry->my_character_id = sender->my_character_id;
      entry->target_character_id = sender->target_character_id;
      entry->relationship = sender->relationship;
      entry->relationship_point = sender->relationship_point;
      entry->buff_time = sender->buff_time;
      entry->like_time = sender->like_time;
      (gift->type == kNormalGift ? entry->send_normal_gift_time : entry->send_diamond_gift_time) = gift->send_time;
      gifts.push_back(entry);
    }
  }
  return SortFriendGiftLstByFriendnessAndOffLineTime(gifts);
}

FriendRows SortFriendGiftLstByFriendnessAndOffLineTime(FriendRows& rows) {
  // These rows belong to the sender, so the logins compared are those of my_character_id, where
  // the friend order uses target_character_id.
  ExchangeOrder(rows, [](const Ref<friends_info>& j, const Ref<friends_info>& i) {
    if (j->relationship_point != i->relationship_point) return j->relationship_point > i->relationship_point;
    const auto& characters = Store().dict_character_info;
    if (!characters.Get(j->my_character_id) || !characters.Get(i->my_character_id)) return false;
    return LastOnline(j->my_character_id) > LastOnline(i->my_character_id);
  });
  FriendRows ordered;
  // Two passes over the sorted rows put the earlier gifts before today's and keep the order within
  // each part. A row is added once for each send time it has, so one with both appears twice and
  // one with neither drops out.
  for (const bool today : {false, true}) {
    for (const Ref<friends_info>& row : rows) {
      for (const std::string* sent : {&row->send_normal_gift_time, &row->send_diamond_gift_time}) {
        if (!sent->empty() && CheckGiftIsTodaySend(*sent) == today) ordered.push_back(row);
      }
    }
  }
  return ordered;
}

std::string GetLeftReceievdTime() {
  TimeSpan left = DayMark().AddDays(1) - TimeManager::Now();
  if (left < TimeSpan()) left = -left;
  // Any remainder rounds the larger unit up, so the text doesn't promise too little: 3 hours 20
  // minutes shows 4 hours, and 12 minutes 5 seconds shows 13 minutes.
  const bool partHour = left.Minutes() != 0 || left.Seconds() != 0 || left.Milliseconds() != 0;
  if (left.Hours() >= 1) {
    return ToText(left.Hours() + (partHour ? 1 : 0)) + DataParserHelper::getMessage(kHoursLeft);
  }
  if (left.Minutes() >= 1) {
    const bool partMinute = left.Seconds() != 0 || left.Milliseconds() != 0;
    return ToText(left.Minutes() + (partMinute ? 1 : 0)) + DataParserHelper::getMessage(kMinutesLeft);
  }
  // The last minute still shows 1, not 0.
  return "1" + DataParserHelper::getMessage(kMinutesLeft);
}

// Without limit rows for the VIP level the limit is 0, so 3 gifts sent give 0 - 3 = -3. Callers
// should test for above 0, not for unequal to 0.
int GetLeftSendNormalGiftTime() {
  return DailyLimit(ENUM_CONDITION_DAILY_NORMAL_SEND_GIFT) - Daily().normal_gift_send_count;
}
int GetLeftSendDiamondGiftTime() {
  return DailyLimit(ENUM_CONDITION_DAILY_DIAMOND_SEND_GIFT) - Daily().diamond_gift_send_count;
}
int GetLeftReceiveNormalGiftTime() {
  return DailyLimit(ENUM_CONDITION_DAILY_NORMAL_RECEIVE_GIFT) - Daily().normal_gift_receive_count;
}
int GetLeftReceiveDiamondGiftTime() {
  return DailyLimit(ENUM_CONDITION_DAILY_DIAMOND_RECEIVE_GIFT) - Daily().diamond_gift_receive_count;
}
int GetLeftNormalHelpTime() {
  return DailyLimit(ENUM_CONDITION_DAILY_NORMAL_FRIEND_BE_HELPED) - Daily().daily_normal_friend_be_helped;
}
int GetLeftDiamondHelpTime() {
  return DailyLimit(ENUM_CONDITION_DAILY_DIAMOND_FRIEND_BE_HELPED) - Daily().daily_diamond_friend_be_helped;
}
// These four give the day's whole limit; the counts already used are not taken off.
int GetSendNormalGiftValidTime() { return DailyLimit(ENUM_CONDITION_DAILY_NORMAL_SEND_GIFT); }
int GetLeftSendDiamondGiftValidTime() { return DailyLimit(ENUM_CONDITION_DAILY_DIAMOND_SEND_GIFT); }
int GetLeftReceiveNormalGiftValidTime() { return DailyLimit(ENUM_CONDITION_DAILY_NORMAL_RECEIVE_GIFT); }
int GetLeftReceiveDiamondGiftValidTime() { return DailyLimit(ENUM_CONDITION_DAILY_DIAMOND_RECEIVE_GIFT); }

std::vector<Ref<friends_help_info>> GetMyHelpLst() {
  std::vector<Ref<friends_help_info>> help;
  for (const Ref<friends_help_info>& row : Store().my_friends_help_info_arr) {
    if (help.size() == kHelpShown) break;
    help.push_back(row);
  }
  return help;
}

FriendRows GetMyFriendStrengthLst() {
  FriendRows rows = GetMyFriendInfoLst();
  // Works on the copy from GetMyFriendInfoLst, so the store keeps the friends erased here.
  std::erase_if(rows, [](const Ref<friends_info>& row) { return row->friend_help_level <= 0; });
  return rows;
}

bool CheckFriendStrengthUsed(const Ref<friends_info>& friendinfo) {
  if (!friendinfo) return false;
  // The row is looked up again by id, so the answer rests on the store's present buff_time and not
  // on that of the row passed in.
  const Ref<friends_info> row = Store().my_friends_info_arr.Find(&friends_info::id, friendinfo->id);
  return row && !row->buff_time.empty() && CheckGiftIsTodaySend(row->buff_time);
}

std::string GetBufDesByBufId(int BufId) {
  const Ref<buff_config> buff = PrototypeStorage::Instance().dict_buff_config.Get(BufId);
  return buff ? buff->descripition : "";
}

FriendRows GetMyFriendStrengthLV3Lst() {
  FriendRows rows = GetMyFriendInfoLst();
  // Reaching the threshold is enough: with a threshold of 500, a friend at 500 stays and one at
  // 499 goes.
  std::erase_if(rows, [](const Ref<friends_info>& row) { return row->relationship_point < LendersThreshold(); });
  return SortFriendInfoLstByPower(rows);
}

/// A friend without a card counts as of no power.
FriendRows& SortFriendInfoLstByPower(FriendRows& rows) {
  const auto power = [](const Ref<friends_info>& row) {
    const Ref<character_info> record = Store().dict_character_info.Get(row->target_character_id);
    return record ? record->battle_power : 0;
  };
  return ExchangeOrder(rows,
                       [&](const Ref<friends_info>& j, const Ref<friends_info>& i) { return power(j) > power(i); });
}

bool CheckIsMyFriend(int friendId) {
  // Builds and sorts the whole lender list for each call, so avoid it in long loops.
  return std::ranges::any_of(GetMyFriendStrengthLV3Lst(),
                             [&](const Ref<friends_info>& row) { return row->target_character_id == friendId; });
}

/// A help level without its row lends nothing.
bool CanUseFriendPet() {
  // The first friend whose help level has a row with pet_rare above 0 settles the answer as false.
  // With no friends it is true.
  for (const Ref<friends_info>& row : GetMyFriendInfoLst()) {
    if (row->friend_help_level < 1) continue;
    const Ref<friend_help_config> level =
        PrototypeStorage::Instance().dict_friend_help_config.Get(row->friend_help_level);
    if (level && level->pet_rare > 0) return false;
  }
  return true;
}

bool CheckHaveFriendPet() { return GetUsedFriendPetInfo() != nullptr; }

Ref<pet_info> GetUsedFriendPetInfo() {
  // A friend_id of 0 is ruled out first, which also spares the costly lender check for those pets.
  // A pet whose friend has dropped below the threshold is passed over.
  return Store().my_pet_info_arr.Find(
      [](const pet_info& pet) { return pet.friend_id != 0 && CheckIsMyFriend(pet.friend_id); });
}

std::vector<Ref<pet_info>> GetMySelectedFriendPetInfo(int CharaId) {
  std::vector<Ref<pet_info>> pets;
  // Copied into a vector of its own, so that sorting leaves the stored list as it is.
  for (const Ref<pet_info>& pet : Store().dict_pet_info_arr.Get(CharaId)) pets.push_back(pet);
  return UIFeaturePet::SortPetLstByLevel(pets);
}

int GetMyFriendPetInstanceIdByPetId(int petId, int CharaId) {
  // pet_id is the kind and id the single pet; the first pet of that kind in the character's list
  // is taken.
  const Ref<pet_info> pet = Store().dict_pet_info_arr.Get(CharaId).Find(&pet_info::pet_id, petId);
  return pet ? pet->id : -1;
}

bool CheckMyThisClassPetHaveInSlot(int friendPetid) {
  return std::ranges::any_of(UIFeaturePet::GetAllMyPetsInSlots(),
                             [&](const Ref<pet_info>& pet) { return pet->pet_id == friendPetid; });
}

}  // namespace tavu::UIFeatureFriend
