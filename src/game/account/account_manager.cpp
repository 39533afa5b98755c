#include "game/account/account_manager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/data_storage.h"
#include "game/character/character_database.h"
#include "game/character/player.h"
#include "game/events.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

constexpr int kClassTemplates[] = {1, 2, 3};

/// The reply carries the character record, last seen at the server's time as moved. That time is never later than
/// the server's now, so it only ever moves the clock on: a move of no minutes leaves the clock as it is.
void OnTimeMoved(int errorCode) {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  if (errorCode != 0 || !me) return;
  const std::optional<DateTime> seen = DateTime::TryParse(me->last_online);
  if (seen && *seen > TimeManager::Now()) TimeManager::SyncServerTime(me->last_online);
}

}  // namespace

AccountManager& AccountManager::Instance() {
  static auto& instance = *new AccountManager;  // Never freed, like the pools that its characters come from.
  return instance;
}

void AccountManager::Init() {
  if (!newPlayers_.empty()) return;
  for (const int id : kClassTemplates) {
    newPlayers_.push_back(Character::Create<Player>(CharacterDatabase::Instance().GetById(id)));
  }
}

Ref<PlayerManager> AccountManager::CreatePlayer(int classType, const PlayerAccount& account) {
  return std::ssize(slots_) < PlayerMax ? AddSlot()->CreatePlayer(classType, account) : nullptr;
}

Ref<PlayerSlot> AccountManager::FindSlot(int uid) const {
  for (const Ref<PlayerSlot>& slot : slots_) {
    const Ref<PlayerManager>& manager = slot->PlayerInfo();
    if (manager && manager->player() && manager->PlayerUID() == uid) return slot;
  }
  return nullptr;
}

Ref<PlayerManager> AccountManager::GetPlayer(int uid) const {
  const Ref<PlayerSlot> slot = FindSlot(uid);
  return slot ? slot->PlayerInfo() : nullptr;
}

void AccountManager::SelectPlayer(int uid) {
  if (const Ref<PlayerSlot> slot = FindSlot(uid)) Select(slot);
}

void AccountManager::Select(const Ref<PlayerSlot>& slot) {
  const Ref<PlayerSlot> previous = std::exchange(CurrentPlayer, slot);
  // Being selected may be all that kept it through a rebuild.
  if (previous && std::ranges::count(slots_, previous) == 0) ReleaseIfUnused(previous);
}

void AccountManager::DeletePlayer(int uid) {
  const Ref<PlayerSlot> slot = FindSlot(uid);
  if (std::erase(slots_, slot) > 0) ReleaseIfUnused(slot);
}

// A character and its pets hold each other, so one that is merely dropped would stay for good.
void AccountManager::ReleaseIfUnused(const Ref<PlayerSlot>& slot) const {
  if (slot != CurrentPlayer && slot->PlayerInfo() != PlayerManager::Instance()) slot->SetPlayerInfo(nullptr);
}

void AccountManager::RegisterServerEvents() {
  if (std::exchange(registered_, true)) return;
  NotifyMgr::AddListener(Events::StorageDictCharacterInfo, this, &AccountManager::OnPlayerInfoUpdateCallback);
  NotifyMgr::AddListener(Events::StorageMyAccountInfo, this, &AccountManager::OnAccountInfoUpdateCallback);
}

void AccountManager::UnRegisterServerEvents() {
  NotifyMgr::RemoveListeners(this);
  registered_ = false;
  Select(nullptr);
}

void AccountManager::OnPlayerInfoUpdateCallback() {
  for (const Ref<PlayerSlot>& slot : std::exchange(slots_, {})) ReleaseIfUnused(slot);
  for (const auto& record :
       DataStorage::Instance().dict_character_info.FindAll(&character_info::account_id, AccountId)) {
    const auto manager = MakeRef<PlayerManager>();
    manager->CreateByStorage(*record);
    AddSlot()->SetPlayerInfo(manager);
  }
}

void AccountManager::OnAccountInfoUpdateCallback() {
  const Ref<account_info> account = DataStorage::Instance().my_account_info;
  AccountName = account->account;
  AccountId = account->id;
  ServerToken = account->account_token;
  if (DateTime::TryParse(account->last_online)) TimeManager::SyncServerTime(account->last_online);
}

void FollowServerTimeMoves() { NotifyMgr::AddListener(Events::ServerGMTimeForward, OnTimeMoved); }

}  // namespace tavu
