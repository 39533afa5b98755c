/*
 * Names the kinds of training, picks the partners, prices an early finish and keeps the choice of
 * awards. The choice lives in two shared variables, the ticket switch and a pair of award ids in
 * which 0 marks a free place. `ResetTrainingAwards` clears both, and the other two functions
 * change them step by step, so their answers depend on the calls before.
 */
#include "game/rules/guild/guild_train_rules.h"

#include <algorithm>
#include <cmath>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "engine/core/text.h"

namespace tavu::UIFeatureGuild {
namespace {

constexpr int kKinds = 3;
// Indexed by kind less 1; the picture numbers don't follow the kinds, as kind 2 takes 003.
constexpr const char* kIcons[] = {"UI_Training_House_001", "UI_Training_House_003", "UI_Training_House_002"};
constexpr int kTitles = 3026;  // 3026 to 3028.
constexpr int kKindNames = 3200;
constexpr int kMinutesPerPrice = 10, kPricePerStep = 6;

bool IsKind(int type) { return type >= 1 && type <= kKinds; }

std::string Message(int id) { return DataParserHelper::getMessage(MessageId{id}); }

}  // namespace

std::string GetTrainTypeIcon(int type) { return IsKind(type) ? kIcons[type - 1] : std::string(); }

std::string GetTrainType(int type) {
  // Kind 2 takes title 3027 and puts name 3202 in place of its "%num%".
  return IsKind(type) ? Replace(Message(kTitles + type - 1), "%num%", GetTrainKindName(type)) : std::string();
}

std::string GetTrainKindName(int type) { return Message(kKindNames + type); }

std::vector<Ref<guild_member_info>> GetTrainingPartners(const std::vector<int>& friendIds, int myId) {
  std::vector<Ref<guild_member_info>> members;
  for (const Ref<guild_member_info>& member : DataStorage::Instance().my_guild_member_info_arr) {
    // The store's rows stay as they are: the member list shows their levels too.
    const Ref<guild_member_info> copy = MakeRef<guild_member_info>(*member);
    // A raw level of 2035, two rebirths and level 35, becomes 35.
    copy->raw_level %= kLevelsPerRebirth;
    members.push_back(copy);
  }
  // Sorted before the split, so friends and others each come out by ascending level.
  std::ranges::stable_sort(members, {}, &guild_member_info::raw_level);
  std::vector<Ref<guild_member_info>> friends, others;
  for (const Ref<guild_member_info>& member : members) {
    // The limit applies to the level without rebirths: a member at 1012 counts as level 12 and is
    // left out.
    if (member->character_id == myId || member->raw_level < kTrainingLevel) continue;
    (std::ranges::find(friendIds, member->character_id) != friendIds.end() ? friends : others).push_back(member);
  }
  friends.insert(friends.end(), others.begin(), others.end());
  return friends;
}

int QuickFinishPrice(double minutesLeft) {
  // A part of ten minutes is charged in full: 25 minutes make 2.5, rounded up to 3, for a price of
  // 18.
  return minutesLeft <= 0 ? 0 : kPricePerStep * static_cast<int>(std::ceil(minutesLeft / kMinutesPerPrice));
}

void ResetTrainingAwards() {
  isUseTrainingTicket = false;
  train_award_id = {0, 0};
}

bool ChooseTrainingAward(int award, bool chosen) {
  auto& [first, second] = train_award_id;
  // Without the ticket only the first place is used: a new choice replaces the old one, and the
  // answer is true even when nothing was unchosen.
  if (!isUseTrainingTicket) {
    if (chosen) {
      first = award;
    } else if (first == award) {
      first = 0;
    }
    return true;
  }
  if (chosen) {
    // The first free place is filled. After the first of two awards is unchosen, the second stays
    // put and the next choice goes in front of it.
    if (first == 0) {
      first = award;
    } else if (second == 0) {
      second = award;
    } else {
      return false;
    }
    return true;
  }
  if (first == award) {
    first = 0;
  } else if (second == award) {
    second = 0;
  } else {
    return false;
  }
  return true;
}

bool ToggleTrainingTicket() {
  isUseTrainingTicket = !isUseTrainingTicket;
  // Only switching the ticket off with both places filled clears them; a single choice is kept.
  if (isUseTrainingTicket || train_award_id[0] <= 0 || train_award_id[1] <= 0) return false;
  train_award_id = {0, 0};
  return true;
}

}  // namespace tavu::UIFeatureGuild
