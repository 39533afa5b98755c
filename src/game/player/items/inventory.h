#pragma once

#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "game/player/items/item.h"

namespace tavu {

struct ItemEventArgs {
  Ref<Item> item;
};

/// One bag. "game_obtain_items" carries the temporary one as a `Ref<Inventory>`.
class Inventory {
 public:
  virtual ~Inventory() = default;

  /// In the order of adding.
  const std::vector<Ref<Item>>& Items() const { return items_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  /// The local player's capacity, which limits only equipment; 0 for no limit.
  int ItemMax() const;
  bool IsFull() const { return ItemMax() > 0 && ItemCount() >= ItemMax(); }

  /// Empty for uid 0.
  Ref<Item> GetItem(int uid) const;
  std::vector<Ref<Item>> GetItemById(int itemId) const;
  /// Those of one kind.
  template <class Kind>
  std::vector<Ref<Kind>> GetItems() const {
    std::vector<Ref<Kind>> found;
    for (const Ref<Item>& item : items_) {
      if (Ref<Kind> match = item.template As<Kind>()) found.push_back(match);
    }
    return found;
  }

  /// A full bag silently refuses equipment.
  void AddItem(const Ref<Item>& item);
  void RemoveItem(Ref<Item> item);
  /// Recycles the items, and raises nothing.
  void Clear();
  /// Empties the bag without recycling, and raises nothing.
  std::vector<Ref<Item>> TakeItems() { return std::exchange(items_, {}); }
  void ClearEvents();
  void Release();

  int ItemMaxBase = 0;
  int SizePerExpand = 0;
  int SizeExpandCount = 0;
  CostCollection ExpandCost;
  Signal<const ItemEventArgs&> OnAddItem;
  Signal<const ItemEventArgs&> OnRemoveItem;

 protected:
  std::vector<Ref<Item>> items_;
};

/// The equipment that isn't worn.
class EquipmentBag final : public Inventory {
 public:
  EquipmentBag() { UpdateByPrototype(); }

  void UpdateByPrototype();
  /// Follows the records, keeping the items that are still there.
  void UpdateBag(const std::vector<Ref<item_info>>& records);

  /// The price of each expansion in turn.
  std::vector<int> DiamondCosts;
};

}  // namespace tavu
