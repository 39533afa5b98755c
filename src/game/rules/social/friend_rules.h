#pragma once

#include "engine/core/ref.h"

namespace tavu {

struct pet_info;

namespace UIFeatureFriend {

/// The player has blocked that character.
bool CheckHaveIsShield(int CharaId);
/// The first pet lent by a friend who still lends: one whose friendliness reaches the lenders' threshold.
Ref<pet_info> GetUsedFriendPetInfo();

}  // namespace UIFeatureFriend
}  // namespace tavu
