#pragma once

#include <map>
#include <vector>

#include "game/player/items/inventory.h"

namespace tavu {

/// A player's bags, rebuilt from the item records. Another player keeps only the equipment bag. See docs/items.md.
class InventoryManager final : public Tracked {
 public:
  /// The local player's; throws without one.
  static InventoryManager& Instance();

  /// Made on first use; empty for `None`.
  Ref<Inventory> GetInventoryBag(InventoryType type);
  Inventory& commonBag() { return *GetInventoryBag(InventoryType::CommonBag); }
  EquipmentBag& equipmentBag() { return *GetInventoryBag(InventoryType::EquipmentBag).As<EquipmentBag>(); }
  Inventory& jewelBag() { return *GetInventoryBag(InventoryType::JewelBag); }
  Inventory& avatarBag() { return *GetInventoryBag(InventoryType::AvatarBag); }
  /// What was just obtained.
  Inventory& tempBag() { return *GetInventoryBag(InventoryType::TempBag); }
  Inventory& dressBag() { return *GetInventoryBag(InventoryType::DressBag); }

  // These search what the player holds, and so not the temporary bag, which only repeats it.

  Ref<Item> GetItem(int uid) const;
  std::vector<Ref<Item>> GetItemById(int itemId) const;
  int GetItemCountByProtoId(int itemId) const;

  /// The whole bag in which that type is kept.
  const std::vector<Ref<Item>>& GetItems(ItemType type) { return BagOf(type).Items(); }
  template <class Kind>
  std::vector<Ref<Kind>> GetItems(ItemType type) {
    return BagOf(type).template GetItems<Kind>();
  }
  /// Whether the local player wears that costume.
  static bool IsDressEquiped(int itemProtoId);

  void RegisterServerEvents();
  void UnRegisterServerEvents();
  /// Takes its owner's records from the store.
  void UpdateByStorage();
  void UpdateItems(const std::vector<Ref<item_info>>& records);
  void AddItemByStorage(const item_info& record);
  void ClearAllBags();
  void Release();

  Handle<Character> ParentChara;

 private:
  Inventory& BagOf(ItemType type);
  void AddCostume(const Ref<Item>& item, bool worn);
  void ServerUpdateItems();
  void ServerUpdateTempBag();
  void ServerUpdateStatistic();

  std::map<InventoryType, Ref<Inventory>> inventories_;
};

}  // namespace tavu
