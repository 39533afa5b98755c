/*
 * Holds a bag's items in the order of adding and raises events as single items come and go. The
 * equipment bag also follows the server's records as a whole, keeping the objects of pieces that
 * are still there. Additions go through `AddItem` and raise its event, while removing many at once
 * raises nothing.
 */
#include "game/player/items/inventory.h"

#include <algorithm>
#include <unordered_set>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/player/items/item_database.h"
#include "game/player/items/item_manager.h"

namespace tavu {

int Inventory::ItemMax() const {
  const Ref<character_statistic_info>& statistic = DataStorage::Instance().my_character_statistic_info;
  return statistic ? statistic->bagslot_num : 0;
}

Ref<Item> Inventory::GetItem(int uid) const {
  const auto found = std::ranges::find(items_, uid, [](const Ref<Item>& item) { return item->UId; });
  return uid == 0 || found == items_.end() ? nullptr : *found;
}

std::vector<Ref<Item>> Inventory::GetItemById(int itemId) const {
  std::vector<Ref<Item>> found;
  std::ranges::copy_if(items_, std::back_inserter(found), [=](const Ref<Item>& item) { return item->Id == itemId; });
  return found;
}

void Inventory::AddItem(const Ref<Item>& item) {
  // Compares references, so two items with equal ids can both be in the bag, but one object can't
  // be in it twice.
  if (!item || std::ranges::count(items_, item) > 0) return;
  if (item->Type == ItemType::Equipment && IsFull()) return;
  items_.push_back(item);
  OnAddItem.Raise({item});
}

// Taken by value, so that the item outlives the erasure even if the caller passed an element of
// `items_`, and the event can still carry it.
void Inventory::RemoveItem(Ref<Item> item) {
  if (std::erase(items_, item) > 0) OnRemoveItem.Raise({item});
}

void Inventory::Clear() {
  for (const Ref<Item>& item : items_) item->Recycle();
  items_.clear();
}

void Inventory::ClearEvents() {
  OnAddItem.Clear();
  OnRemoveItem.Clear();
}

void Inventory::Release() {
  ClearEvents();
  ExpandCost.Clear();
  Clear();
}

void EquipmentBag::UpdateByPrototype() {
  const Ref<package_setting> setting = PrototypeStorage::Instance().s_package_setting;
  if (!setting) return;
  ItemMaxBase = setting->initial_size;
  SizePerExpand = setting->expand_size;
  DiamondCosts = {setting->expand_cost1, setting->expand_cost2, setting->expand_cost3, setting->expand_cost4,
                  setting->expand_cost5};
}

// Works by difference. If the bag holds 4 and 9 and the unworn records are 9 and 12, then 4 is
// dropped, 9 keeps its object and 12 is made.
void EquipmentBag::UpdateBag(const std::vector<Ref<item_info>>& records) {
  // A bag of a thousand pieces is bound whole on every change, so what it holds is looked up in sorted ids.
  const auto sorted = [](std::vector<int> ids) {
    std::ranges::sort(ids);
    return ids;
  };
  std::vector<int> unworn;
  unworn.reserve(records.size());
  for (const Ref<item_info>& record : records) {
    if (record->part <= 0) unworn.push_back(record->id);
  }
  unworn = sorted(std::move(unworn));
  // Runs before `held` is gathered, so that the pieces dropped here free their places before
  // `AddItem` tests the capacity.
  std::erase_if(items_, [&](const Ref<Item>& item) {
    return item.As<Equipment>() && !std::ranges::binary_search(unworn, item->UId);
  });

  std::vector<int> held;
  held.reserve(items_.size());
  for (const Ref<Item>& item : items_) held.push_back(item->UId);
  held = sorted(std::move(held));
  std::unordered_set<int> added;
  for (const Ref<item_info>& record : records) {
    // Id 0 names no record, so it never counts as held. `added` catches an id that comes twice in
    // the same list.
    if (record->part != 0 ||
        (record->id != 0 && (std::ranges::binary_search(held, record->id) || added.contains(record->id)))) {
      continue;
    }
    const Ref<ItemAsset> asset = ItemDatabase::Instance().GetById(record->item_id);
    if (!asset) {
      LogInfo("Item not exist prototype. ID:{}", record->item_id);
    } else if (asset->itemType == ItemType::Equipment) {
      const Ref<Item> item = ItemManager::GetItemByStorage(*record);
      AddItem(item);
      // `AddItem` doesn't tell whether it refused the piece, so the last element is checked before
      // the id counts as added.
      if (item && !items_.empty() && items_.back() == item) added.insert(item->UId);
    }
  }
}

}  // namespace tavu
