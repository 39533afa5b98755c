#pragma once

namespace tavu {

namespace UIFeatureFriend {

/// The player has blocked that character.
bool CheckHaveIsShield(int CharaId);

}  // namespace UIFeatureFriend
}  // namespace tavu
