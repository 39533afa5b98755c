#include "game/rules/social/friend_rules.h"

#include "data/data_manager.h"

namespace tavu::UIFeatureFriend {

bool CheckHaveIsShield(int CharaId) {
  constexpr int kBlocked = 9;
  const auto row = DataStorage::Instance().my_friends_info_arr.Find(&friends_info::target_character_id, CharaId);
  return CharaId != DataManager::my_character_id() && row && row->relationship == kBlocked;
}

}  // namespace tavu::UIFeatureFriend
