#include "game/rules/social/friend_rules.h"

#include <optional>

#include "data/conditions/data_parser_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/rules/science/science_rules.h"
#include "game/rules/social/exchange_order.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureFriend {
namespace {

constexpr int kRecommended = 1;
constexpr int kSearched = 2;
constexpr int kFriendLimitTech = 13;
constexpr int kFriendCoinTech = 14;
constexpr int kFriendshipTech = 15;
constexpr int kLongAgoDays = 99;
constexpr int kJustNowMinutes = 4;

constexpr MessageId kLongAgo{4821};
constexpr MessageId kDaysAgo{4822};
constexpr MessageId kHoursAgo{4823};
constexpr MessageId kMinutesAgo{4824};
constexpr MessageId kJustNow{4825};

DataStorage& Store() { return DataStorage::Instance(); }
int Me() { return DataManager::my_character_id(); }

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

DateTime LastOnline(int character) {
  const Ref<character_info> record = Store().dict_character_info.Get(character);
  return record ? TimeManager::ParseTime(record->last_online) : DateTime();
}

bool ComesFirstAmongFriends(const Ref<friends_info>& j, const Ref<friends_info>& i) {
  if (j->relationship_point != i->relationship_point) return j->relationship_point > i->relationship_point;
  const auto& characters = Store().dict_character_info;
  if (!characters.Get(j->target_character_id) || !characters.Get(i->target_character_id)) return false;
  return LastOnline(j->target_character_id) > LastOnline(i->target_character_id);
}

Characters Searched(int kind) {
  Characters found;
  for (const Ref<search_result_info>& row : Store().dict_search_result_info_arr.Get(kind)) {
    if (const Ref<character_info> record = Store().dict_character_info.Get(row->id)) found.push_back(record);
  }
  return found;
}

/// The research's value at its current level, the fraction dropped; none without the research or its level's row.
std::optional<int> TechEffect(int tech, bool delta) {
  const Ref<tech_info> learnt = UIFeaturePersonalScience::GetTechInfoById(tech);
  if (!learnt) return std::nullopt;
  const Ref<tech_level_config> level = UIFeaturePersonalScience::GetTechLevelConfigById(tech, learnt->level);
  if (!level) return std::nullopt;
  return static_cast<int>(delta ? level->delta_effect : level->effect);
}

std::string WithNumber(MessageId message, int number) {
  return Replace(DataParserHelper::getMessage(message), "%num%", ToText(number));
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
  return EveryonesRows(
      [](const friends_info& row) { return row.relationship == kBlocked && row.my_character_id == Me(); });
}

bool CharaIsMyFriend(int CharaId) {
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
  for (const Ref<friends_info>& row : SortFriendInfoLstByFriendnessAndOffLineTime(rows)) {
    ids.push_back(row->target_character_id);
  }
  return ids;
}

FriendRows& SortFriendInfoLstByFriendnessAndOffLineTime(FriendRows& rows) {
  return ExchangeOrder(rows, ComesFirstAmongFriends);
}

Characters& SortFriendLstOffLineTime(Characters& characters) {
  return ExchangeOrder(characters, [](const Ref<character_info>& j, const Ref<character_info>& i) {
    return TimeManager::ParseTime(i->last_online) > TimeManager::ParseTime(j->last_online);
  });
}

FriendRows GetFriendApplyList() {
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
  if (span < TimeSpan()) span = -span;
  if (span.Days() >= kLongAgoDays) return DataParserHelper::getMessage(kLongAgo);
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

Ref<pet_info> GetUsedFriendPetInfo() {
  const Ref<friend_setting>& setting = PrototypeStorage::Instance().s_friend_setting;
  const int threshold = setting ? setting->relationship_point_lv3 : 0;
  const auto& friends = Store().my_friends_info_arr;
  return Store().my_pet_info_arr.Find([&](const pet_info& pet) {
    if (pet.friend_id == 0) return false;
    const Ref<friends_info> lender = friends.Find(&friends_info::target_character_id, pet.friend_id);
    return lender && lender->relationship_point >= threshold;
  });
}

}  // namespace tavu::UIFeatureFriend
