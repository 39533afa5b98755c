#include "game/rules/social/friend_rules.h"

#include <optional>

#include "data/conditions/data_parser_helper.h"
#include "data/data_manager.h"
#include "data/prototype_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureFriend {

namespace {

constexpr int kApplied = 1, kFriends = 2, kBlocked = 9;
constexpr int kMostDays = 98, kFewestMinutes = 4;
constexpr MessageId kLongAgo{4821}, kDaysAgo{4822}, kHoursAgo{4823}, kMinutesAgo{4824}, kJustNow{4825};

std::string WithNumber(MessageId message, int number) {
  return Replace(DataParserHelper::getMessage(message), "%num%", ToText(number));
}

}  // namespace

bool CheckHaveIsShield(int CharaId) {
  const auto row = DataStorage::Instance().my_friends_info_arr.Find(&friends_info::target_character_id, CharaId);
  return CharaId != DataManager::my_character_id() && row && row->relationship == kBlocked;
}

int GetHaveShieldedCount() {
  const int me = DataManager::my_character_id();
  return static_cast<int>(DataStorage::Instance()
                              .my_friends_info_arr
                              .FindAll([&](const friends_info& row) {
                                return row.relationship == kBlocked && row.target_character_id != me;
                              })
                              .size());
}

bool CharaIsMyFriend(int CharaId) {
  return static_cast<bool>(DataStorage::Instance().my_friends_info_arr.Find([&](const friends_info& row) {
    return row.target_character_id == CharaId && (row.relationship == kApplied || row.relationship == kFriends);
  }));
}

int GetFriendness(int CharaId) {
  const auto row = DataStorage::Instance().my_friends_info_arr.Find([&](const friends_info& friends) {
    return friends.relationship == kFriends && friends.target_character_id == CharaId;
  });
  return row ? row->relationship_point : 0;
}

std::string ShowOffLineTime(std::string_view time) {
  const std::optional<DateTime> then = time.empty() ? std::nullopt : DateTime::TryParse(time);
  if (!then) return DataParserHelper::getMessage(kLongAgo);
  TimeSpan span = TimeManager::Now() - *then;
  if (span.Ticks() < 0) span = -span;
  if (span.Days() > kMostDays) return DataParserHelper::getMessage(kLongAgo);
  if (span.Days() >= 1) return WithNumber(kDaysAgo, span.Days());
  if (span.Hours() >= 1) return WithNumber(kHoursAgo, span.Hours());
  if (span.Minutes() < kFewestMinutes) return DataParserHelper::getMessage(kJustNow);
  return WithNumber(kMinutesAgo, span.Minutes());
}

Ref<pet_info> GetUsedFriendPetInfo() {
  const Ref<friend_setting>& setting = PrototypeStorage::Instance().s_friend_setting;
  const int threshold = setting ? setting->relationship_point_lv3 : 0;
  const auto& friends = DataStorage::Instance().my_friends_info_arr;
  return DataStorage::Instance().my_pet_info_arr.Find([&](const pet_info& pet) {
    if (pet.friend_id == 0) return false;
    const Ref<friends_info> lender = friends.Find(&friends_info::target_character_id, pet.friend_id);
    return lender && lender->relationship_point >= threshold;
  });
}

}  // namespace tavu::UIFeatureFriend
