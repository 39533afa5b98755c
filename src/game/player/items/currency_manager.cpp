/*
 * Keeps one currency object for each type asked for, and copies five amounts from the local
 * character's record whenever the store announces it.
 */
#include "game/player/items/currency_manager.h"

#include "data/data_storage.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {

CurrencyManager& CurrencyManager::Instance() { return PlayerManager::Instance()->CurrencyMgr(); }

const Ref<Currency>& CurrencyManager::GetCurrency(CurrencyType type) {
  // Inserts an empty entry for a new type and fills it in place. Map entries don't move, so the
  // returned reference survives later insertions.
  Ref<Currency>& currency = currencies_[type];
  if (currency) return currency;
  currency = MakeRef<Currency>();
  currency->Id = static_cast<int>(type);
  currency->InitById(currency->Id);
  // Set after `InitById`, which would overwrite the name if an item had the same id.
  currency->Name = EnumName(type);
  return currency;
}

void CurrencyManager::RegisterServerEvents() {
  NotifyMgr::AddListener(Events::StorageMyCharacterInfo, this, &CurrencyManager::OnUpdateCharacterInfo);
}

void CurrencyManager::UnRegisterServerEvents() { NotifyMgr::RemoveListeners(this); }

void CurrencyManager::OnUpdateCharacterInfo() {
  const Ref<character_info> me = DataStorage::Instance().my_character_info;
  // Without a record the last known amounts stay.
  if (!me) return;
  GetCurrency(CurrencyType::Gold)->SetValue(me->gold);
  GetCurrency(CurrencyType::Diamond)->SetValue(me->diamond);
  GetCurrency(CurrencyType::SpreadPoint)->SetValue(me->spread_money);
  GetCurrency(CurrencyType::Melting)->SetValue(me->melting_money);
  GetCurrency(CurrencyType::FriendCoin)->SetValue(me->friend_money);
}

}  // namespace tavu
