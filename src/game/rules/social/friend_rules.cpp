#include "game/rules/social/friend_rules.h"

#include "data/data_manager.h"
#include "data/prototype_storage.h"

namespace tavu::UIFeatureFriend {

bool CheckHaveIsShield(int CharaId) {
  constexpr int kBlocked = 9;
  const auto row = DataStorage::Instance().my_friends_info_arr.Find(&friends_info::target_character_id, CharaId);
  return CharaId != DataManager::my_character_id() && row && row->relationship == kBlocked;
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
