#pragma once

#include <string>
#include <vector>

#include "game/player/player_manager.h"

namespace tavu {

/// The account that is logged in, with a slot for each of its characters. It follows the store only while it is
/// registered: from start-up or signing out until a character is entered.
class AccountManager : public Tracked {
 public:
  static AccountManager& Instance();

  /// Builds `NewPlayers`, once the character database has loaded.
  void Init();
  /// One character of each class, for the creation panels.
  const std::vector<Ref<Player>>& NewPlayers() const { return newPlayers_; }
  /// In the store's order, and all new after each change of the character table. A slot's manager has no player if the
  /// class is unknown, or after signing out of it.
  const std::vector<Ref<PlayerSlot>>& PlayerSlots() const { return slots_; }

  Ref<PlayerSlot> AddSlot() { return slots_.emplace_back(MakeRef<PlayerSlot>()); }
  /// Empty once there are `PlayerMax` slots.
  Ref<PlayerManager> CreatePlayer(int classType, const PlayerAccount& account);
  // For an id that no slot has, these give nothing and change nothing.
  Ref<PlayerManager> GetPlayer(int uid) const;
  void SelectPlayer(int uid);
  void DeletePlayer(int uid);

  bool Registed() const { return registered_; }
  void RegisterServerEvents();
  /// Also clears `CurrentPlayer`.
  void UnRegisterServerEvents();
  void OnPlayerInfoUpdateCallback();
  void OnAccountInfoUpdateCallback();

  int AccountId = 0;
  std::string AccountName;
  std::string ServerToken;
  int PlayerMax = 0;
  /// The selected slot; may be empty.
  Ref<PlayerSlot> CurrentPlayer;

 private:
  Ref<PlayerSlot> FindSlot(int uid) const;
  void Select(const Ref<PlayerSlot>& slot);
  void ReleaseIfUnused(const Ref<PlayerSlot>& slot) const;

  std::vector<Ref<PlayerSlot>> slots_;
  std::vector<Ref<Player>> newPlayers_;
  bool registered_ = false;
};

/// Keeps the game clock on the server's through a GM time move, which would otherwise show only at the next entry,
/// when the account record comes again. For good, from start-up.
void FollowServerTimeMoves();

}  // namespace tavu
