#pragma once

#include <map>

#include "game/player/items/item.h"

namespace tavu {

/// The player's wallet. It follows the first five currencies; the others are read from their records.
class CurrencyManager final : public Tracked {
 public:
  /// The current player manager's.
  static CurrencyManager& Instance();

  /// Made on first use.
  const Ref<Currency>& GetCurrency(CurrencyType type);

  void RegisterServerEvents();
  void UnRegisterServerEvents();

 private:
  void OnUpdateCharacterInfo();

  std::map<CurrencyType, Ref<Currency>> currencies_;
};

}  // namespace tavu
