#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace tavu {

struct pet_info;

namespace UIFeatureFriend {

/// The player has blocked that character.
bool CheckHaveIsShield(int CharaId);
/// How many characters the player has blocked.
int GetHaveShieldedCount();
/// A friend, or one the player has asked to be.
bool CharaIsMyFriend(int CharaId);
/// The friendliness points with a friend; 0 for anyone else.
int GetFriendness(int CharaId);
/// How long ago a time was, in days, hours or minutes, or "long ago"; a time that can't be read is as none.
std::string ShowOffLineTime(std::string_view time);
/// The first pet lent by a friend who still lends: one whose friendliness reaches the lenders' threshold.
Ref<pet_info> GetUsedFriendPetInfo();

}  // namespace UIFeatureFriend
}  // namespace tavu
