#pragma once

#include <map>
#include <unordered_map>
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
  /// An item that a record put into a bag, kept while the record stays as it was.
  struct BuiltItem {
    Ref<item_info> record;
    Ref<Item> item;
    Inventory* bag = nullptr;
  };

  Inventory& BagOf(ItemType type);
  /// The bag that the record's item went to, or null when it went nowhere or was worn.
  Inventory* Place(const item_info& record, const Ref<Item>& item);
  Inventory* AddCostume(const Ref<Item>& item, bool worn);
  /// The loose bags as a full rebuild leaves them, making items only for the records that changed.
  void RebuildLooseBags(const std::vector<Ref<item_info>>& records);
  void ServerUpdateItems();
  void ServerUpdateTempBag();
  void ServerUpdateStatistic();

  std::map<InventoryType, Ref<Inventory>> inventories_;
  /// By record id, the items that the last rebuild put into the loose bags.
  std::unordered_map<int, BuiltItem> built_;
};

}  // namespace tavu
