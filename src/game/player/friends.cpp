/*
 * Reaches the friend lists and the referral data that the current player manager owns. Referral
 * points have no field of their own: both accessors go straight to the spread point currency, so
 * the wallet holds the one copy.
 */
#include "game/player/friends.h"

#include "data/prototype_storage.h"
#include "game/player/items/currency_manager.h"
#include "game/player/player_manager.h"

namespace tavu {
namespace {

Currency& SpreadPoints() { return *CurrencyManager::Instance().GetCurrency(CurrencyType::SpreadPoint); }

}  // namespace

FriendManager& FriendManager::Instance() { return PlayerManager::Instance()->FriendMgr(); }

Ref<FriendCollection> FriendManager::GetFriends(FriendType type) {
  if (type == FriendType::None) return nullptr;
  Ref<FriendCollection>& friends = friends_[type];
  // `friends` refers into the map, so the new list is stored there and later calls share it.
  if (!friends) friends = MakeRef<FriendCollection>();
  return friends;
}

SpreadManager& SpreadManager::Instances() { return PlayerManager::Instance()->SpreadMgr(); }

void SpreadManager::UpdateByPrototype() {
  if (const Ref<spread_setting> setting = PrototypeStorage::Instance().s_spread_setting) URL = setting->url;
}

int SpreadManager::SpreadPoint() const { return SpreadPoints().Value(); }
void SpreadManager::SetSpreadPoint(int points) { SpreadPoints().SetValue(points); }

}  // namespace tavu
