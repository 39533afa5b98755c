/*
 * Derives both answers from the stored version record at each call, so they follow whatever record
 * is held.
 */
#include "data/game_variant.h"

#include "data/data_storage.h"

namespace tavu {

bool GameManager::IsMajia() { return !DataStorage::Instance().my_version_info || GetMajiaIndex() > 0; }

int GameManager::GetMajiaIndex() {
  const Ref<version_info>& version = DataStorage::Instance().my_version_info;
  return version ? version->client_control : 0;
}

}  // namespace tavu
