#pragma once

#include <string>

#include "data/databases/database.h"

namespace tavu {

/// The template of an item.
class ItemAsset : public BaseDatabaseAsset {
  TAVU_REFLECTED(ItemAsset);

  std::string IconName;
  std::string IconOverlayName;
};

class ItemDatabase final : public BaseDatabase<ItemAsset> {
 public:
  static constexpr std::string_view kFileName = "ItemDatabase";
  static ItemDatabase& Instance() { return DatabaseManager::Instance().Get<ItemDatabase>(); }
};

}  // namespace tavu
