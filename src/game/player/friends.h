#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"

namespace tavu {

TAVU_ENUM(FriendType, None, GameFriend, BlockFriend, BattleFriend, SpreadFriend);

struct Friend {};

class FriendCollection {
 public:
  const std::vector<Ref<Friend>>& Friends() const { return friends_; }
  void AddFriend(Ref<Friend> entry) { friends_.push_back(std::move(entry)); }
  void RemoveFriend(const Ref<Friend>& entry) { std::erase(friends_, entry); }

 private:
  std::vector<Ref<Friend>> friends_;
};

/// Lists of friends by kind. They don't follow the store: the social panels read the friend records themselves.
class FriendManager {
 public:
  /// The current player manager's.
  static FriendManager& Instance();

  /// Made on first use; empty for `None`.
  Ref<FriendCollection> GetFriends(FriendType type);

 private:
  std::map<FriendType, Ref<FriendCollection>> friends_;
};

struct SpreadPlayer {
  int CharacterId = 0;
  std::string Ip;
};

/// The player's referrals.
class SpreadManager {
 public:
  /// The current player manager's.
  static SpreadManager& Instances();

  void UpdateByPrototype();
  /// The currency of that name.
  int SpreadPoint() const;
  void SetSpreadPoint(int points);

  /// Who referred the player; may be empty.
  Ref<SpreadPlayer> MasterPlayer;
  std::string URL;
};

}  // namespace tavu
