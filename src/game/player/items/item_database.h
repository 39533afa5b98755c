#pragma once

#include <string>

#include "data/databases/database.h"
#include "game/character/character_types.h"
#include "game/player/items/item_types.h"

namespace tavu {

class Item;
struct item_config;

/// What all items of one id share.
class ItemAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(ItemAsset);

  void UpdateByPrototype(const item_config& row);

  ItemType itemType = ItemType::None;
  std::string IconName;
  std::string IconOverlayName;
  /// The selling price of an item that is bound to no server record. Only ever authored.
  int ItemValue = 0;
  int ItemLevel = 0;
  int StackMax = 0;
  ItemQualityType Quality = ItemQualityType::None;
  EquipmentSlotType Slot = EquipmentSlotType::None;
  CharacterClassType ClassLimit = CharacterClassType::None;
  std::string PrefabName;
  std::string Description;
  int DianmondCost = 0;
  std::string BuyLimit;
};

/// A record for each `item_config` row.
class ItemDatabase final : public BaseDatabase<ItemAsset> {
 public:
  static constexpr std::string_view kFileName = "ItemDatabase";
  static ItemDatabase& Instance() { return DatabaseManager::Instance().Get<ItemDatabase>(); }

  void UpdateByPrototype() override;
  /// An item of the record's kind; empty for an unknown id.
  Ref<Item> CreateItemInstance(int id) const;
};

}  // namespace tavu
