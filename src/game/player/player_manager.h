#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "game/modes/battle_results.h"

namespace tavu {

class AvatarItem;
class CurrencyManager;
class CutSceneManager;
class FriendManager;
class MailManager;
class Player;
class PlayerManager;
class QuestManager;
class ShopManager;
class SignInManager;
class SpreadManager;
class StageManager;
class StatisticManager;
struct character_info;

/// What one character knows of its account.
struct PlayerAccount {
  int UID = 0;
  std::string Name;
  std::string AccountToken;
  Ref<AvatarItem> Avatar;
};

/// How managers outside this folder join the current player manager's life. See docs/player.md.
struct PlayerHooks {
  /// True as it becomes current and false as it stops being so.
  Signal<PlayerManager&, bool> onServerEvents;
  Signal<PlayerManager&, bool> onUIEvents;
  /// After the quests are built.
  Signal<PlayerManager&> onInit;
  /// The teardown: before the quests go, after them while the player still exists, and when nothing is left.
  Signal<PlayerManager&> beforeRelease;
  Signal<PlayerManager&> onRelease;
  Signal<PlayerManager&> afterRelease;
};

/// The root of one player's state. Each character of the account has one, and only the current one follows the store.
class PlayerManager : public Tracked {
 public:
  /// The current manager; empty until a character is chosen.
  static const Ref<PlayerManager>& Instance() { return instance_; }
  /// Unregisters and releases the current one, then registers and initialises this one, which may be empty.
  static void SetInstance(Ref<PlayerManager> manager);
  /// The current manager's player; empty without either.
  static Ref<Player> LocalPlayer() { return instance_ ? instance_->player_ : nullptr; }
  static PlayerHooks& Hooks();

  const Ref<Player>& player() const { return player_; }
  void SetPlayer(Ref<Player> player);
  /// Throws without a player.
  int PlayerUID() const;

  // Each is made on first use.
  CurrencyManager& CurrencyMgr();
  ShopManager& ShopMgr();
  QuestManager& QuestMgr();
  MailManager& MailMgr();
  SignInManager& SignInMgr();
  StatisticManager& StatisticMgr();
  FriendManager& FriendMgr();
  SpreadManager& SpreadMgr();
  StageManager& StageMgr();
  CutSceneManager& CutSceneMgr();

  /// A new player of that class, which doesn't become `player`. Empty for a class without a template.
  Ref<Player> Create(int classType, const PlayerAccount& account);
  /// Builds `player` from the stored records; does nothing for a class without a template.
  void CreateByStorage(const character_info& info);
  void UpdateStoragePlayerInfo(const character_info& info);
  /// Replaces the buffs that the server gave a player character, if it has a body.
  void UpdateBuffs(const Ref<Player>& chara);
  /// Recycles its player. Only for the current manager does it also end the game, as signing out does.
  void Release();

  PlayerAccount Account;
  SingleplayStatus singleplayStatus;
  /// The maze has placed the player.
  bool InMaze = false;

 private:
  struct Managers {
    Ref<CurrencyManager> currencies;
    Ref<ShopManager> shops;
    Ref<QuestManager> quests;
    Ref<MailManager> mails;
    Ref<SignInManager> signIn;
    Ref<StatisticManager> statistics;
    Ref<FriendManager> friends;
    Ref<SpreadManager> spread;
    Ref<StageManager> stages;
    Ref<CutSceneManager> cutScenes;
  };

  void RegisterServerEvents();
  void UnRegisterServerEvents();
  void RegisterUIEvents();
  void UnRegisterUIEvents();
  void ListenToStore(bool listening);
  void Init();
  void TearDown();
  void ReleasePlayer();

  void OnUISignOut() { SetInstance(nullptr); }
  void ServerUpdatePlayer();
  void ServerUpdatePlayerProfessionInfo();
  void ServerUpdateBuff();
  void OnServerUpdateDailyInfo();
  void OnServerUpdateStatistic();
  void OnServerUpdateMyStampInfo();

  static inline Ref<PlayerManager> instance_;

  Ref<Player> player_;
  Managers managers_;
};

/// One character slot of the account.
class PlayerSlot {
 public:
  const Ref<PlayerManager>& PlayerInfo() const { return playerInfo_; }
  /// Releases the manager that it held.
  void SetPlayerInfo(Ref<PlayerManager> manager);
  /// Gives it a new manager with a new player.
  Ref<PlayerManager> CreatePlayer(int classType, const PlayerAccount& account);

 private:
  Ref<PlayerManager> playerInfo_;
};

/// Registers the pets' databases.
void RegisterPlayer();

}  // namespace tavu
