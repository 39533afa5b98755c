#include <string>

#include "server/core/features.h"

namespace tavu::server {
namespace {

constexpr int kApplied = 1, kFriends = 2, kBlocked = 9;
constexpr int kMostBlocked = 50;

Ref<friends_info> RowTo(Player owner, int target) {
  return owner.Rows<friends_info>().Find(&friends_info::target_character_id, target);
}

void RequireOtherCharacter(Request& request, int target) {
  Require(target != request.Me().Id(), "That is you.", ErrorCode::BadRequest);
  Require(request.Character(target).Exists(), "There is no such character.", ErrorCode::BadRequest);
}

/// Asks a character to be friends: the request is the applicant's row, which the other side sees.
void FriendApply(Request& request, int target_id) {
  RequireOtherCharacter(request, target_id);
  const Player me = request.Me();
  const Ref<friends_info> mine = RowTo(me, target_id);
  Require(!mine || mine->relationship != kBlocked, "Unblock them first.");
  Require(!mine, "You have asked them already.");
  const Ref<friends_info> theirs = RowTo(request.Character(target_id), me.Id());
  Require(!theirs || theirs->relationship != kBlocked, "They aren't taking friend requests from you.");
  const Ref<friend_setting>& setting = request.tables.s_friend_setting;
  const int most = setting ? setting->friend_max : 0;
  Require(static_cast<int>(me.Rows<friends_info>().FindAll(&friends_info::relationship, kFriends).size()) < most,
          "Your friend list is full.");
  friends_info& row = me.Add<friends_info>();
  row.target_character_id = target_id;
  row.relationship = kApplied;
  row.like_time = request.now.ToString();
}

/// Blocks a character, or unblocks one already blocked. A block ends a friendship and its requests both ways.
void BlockCharacter(Request& request, int character_id) {
  RequireOtherCharacter(request, character_id);
  const Player me = request.Me();
  const auto toIt = [&](const friends_info& row) { return row.target_character_id == character_id; };
  if (const Ref<friends_info> mine = RowTo(me, character_id); mine && mine->relationship == kBlocked) {
    me.Rows<friends_info>().RemoveIf(toIt);
    return;
  }
  Require(static_cast<int>(me.Rows<friends_info>()
                               .FindAll([&](const friends_info& row) {
                                 return row.relationship == kBlocked && row.target_character_id != me.Id();
                               })
                               .size()) < kMostBlocked,
          "You have blocked as many as you can.");
  me.Rows<friends_info>().RemoveIf(toIt);
  request.Character(character_id).Rows<friends_info>().RemoveIf([&](const friends_info& row) {
    return row.target_character_id == me.Id() && row.relationship != kBlocked;
  });
  friends_info& row = me.Add<friends_info>();
  row.target_character_id = character_id;
  row.relationship = kBlocked;
}

}  // namespace

void RegisterFriendRequests(Features& features) {
  features.On("FriendApply", FriendApply);
  features.On("BlockCharacter", BlockCharacter);
}

}  // namespace tavu::server
