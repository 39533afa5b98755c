#pragma once

#include <optional>

#include "data/data_manager.h"
#include "game/character/character.h"

namespace tavu {

/// Whether the store's `my_` records are that character's. This holds while it is being built, too.
inline bool OwnsMyRecords(const Character& chara) {
  return chara.UID != 0 && chara.UID == DataManager::my_character_id();
}

/// A player character's rows; nothing for another player's that the store has never been sent.
template <class T>
std::optional<RecordList<T>> RecordsOf(const Character& chara, const RecordList<T>& mine,
                                       const RecordListMap<T>& byOwner) {
  if (OwnsMyRecords(chara)) return mine;
  if (byOwner.Contains(chara.UID)) return byOwner.Get(chara.UID);
  return std::nullopt;
}

}  // namespace tavu
