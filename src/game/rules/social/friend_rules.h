#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct character_info;
struct friends_info;
struct pet_info;

namespace UIFeatureFriend {

// Relationships of `friends_info`: from its owner to its target.
inline constexpr int kApplying = 1;
inline constexpr int kFriends = 2;
inline constexpr int kBlocked = 9;

using FriendRows = std::vector<Ref<friends_info>>;
using Characters = std::vector<Ref<character_info>>;

/// The player has blocked that character; never the player's own id.
bool CheckHaveIsShield(int CharaId);
int GetHaveShieldedCount();
/// The block list of the chat: the player's rows of relationship 9 among everyone's.
FriendRows GetMyShieldFriends();
/// A friend, or an application pending with that character.
bool CharaIsMyFriend(int CharaId);
/// 0 unless a friend.
int GetFriendness(int CharaId);
/// The friend rows, in the store's order.
FriendRows GetMyFriendInfoLst();
/// The friends' records in the friend order; a friend without a record is left out.
Characters GetMyFriendCharaInfoLst();

// The friend order: friendliness, highest first, then the most recently online first.
std::vector<int> SortFriendLstByFriendnessAndOffLineTime(FriendRows& rows);
FriendRows& SortFriendInfoLstByFriendnessAndOffLineTime(FriendRows& rows);
/// Offline longest first: the order of the list to delete from.
Characters& SortFriendLstOffLineTime(Characters& characters);

/// The applications to the player, newest first.
FriendRows GetFriendApplyList();
FriendRows& SortFriendInfoLstApplyTime(FriendRows& rows);

/// The recommended players, and the last search's result.
Characters GetRecommendSearchLst();
Characters GetSearchLst();

/// How long ago, in either direction: "long ago" for a time that is empty or can't be read, or 99 days and more.
std::string ShowOffLineTime(std::string_view time);

/// The research of technology 13 sets it; without it, the setting's.
int GetFriendMaxNum();
int GetAddFriendCoinNumByPersonalScience();
int GetAddFriendShipNumByPersonalScience();

/// The first pet lent by a friend who still lends: one whose friendliness reaches the lenders' threshold.
Ref<pet_info> GetUsedFriendPetInfo();

}  // namespace UIFeatureFriend
}  // namespace tavu
