#pragma once

#include "engine/core/handle.h"

namespace tavu {

class CurrencyManager;
class Player;
class ShopManager;

/// The root of one player's state.
class PlayerManager : public Tracked {
 public:
  /// The current manager; empty until a character is chosen.
  static const Ref<PlayerManager>& Instance() { return instance_; }
  /// The current manager's player; empty without either.
  static Ref<Player> LocalPlayer() { return instance_ ? instance_->player_ : nullptr; }

  const Ref<Player>& player() const { return player_; }
  CurrencyManager& CurrencyMgr();
  ShopManager& ShopMgr();

 private:
  static inline Ref<PlayerManager> instance_;

  Ref<Player> player_;
};

}  // namespace tavu
