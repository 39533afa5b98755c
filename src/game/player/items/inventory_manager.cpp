/*
 * Sorts a player's item records into bags and equipment slots whenever the store announces a new
 * list. `UpdateItems` is the centre: equipment goes to its bag and slots, the local player's other
 * items to the loose bags, and the change in stats is then announced. `built_` remembers which
 * record made which loose item, so that an unchanged record gets its object back. The temporary
 * bag and the price of expansion follow events of their own.
 */
#include "game/player/items/inventory_manager.h"

#include <algorithm>
#include <unordered_set>

#include "data/data_storage.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/equipment/stats_change.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {

InventoryManager& InventoryManager::Instance() { return PlayerManager::LocalPlayer()->InventoryMgr(); }

Ref<Inventory> InventoryManager::GetInventoryBag(InventoryType type) {
  // Undefined values are turned away before the lookup, which would otherwise add a bag for them.
  if (type == InventoryType::None || !IsEnumDefined(type)) return nullptr;
  Ref<Inventory>& bag = inventories_[type];
  // `equipmentBag()` casts this entry and dereferences the result, so it has to be made as an
  // `EquipmentBag`.
  if (!bag) bag = type == InventoryType::EquipmentBag ? MakeRef<EquipmentBag>() : MakeRef<Inventory>();
  return bag;
}

Inventory& InventoryManager::BagOf(ItemType type) {
  switch (type) {
    case ItemType::Avatar:
      return avatarBag();
    case ItemType::Jewel:
      return jewelBag();
    case ItemType::Equipment:
      return equipmentBag();
    default:
      return commonBag();
  }
}

Ref<Item> InventoryManager::GetItem(int uid) const {
  for (const auto& [type, bag] : inventories_) {
    if (type == InventoryType::TempBag) continue;
    if (Ref<Item> item = bag->GetItem(uid)) return item;
  }
  return nullptr;
}

std::vector<Ref<Item>> InventoryManager::GetItemById(int itemId) const {
  std::vector<Ref<Item>> found;
  for (const auto& [type, bag] : inventories_) {
    if (type != InventoryType::TempBag) std::ranges::copy(bag->GetItemById(itemId), std::back_inserter(found));
  }
  return found;
}

int InventoryManager::GetItemCountByProtoId(int itemId) const {
  int count = 0;
  // Counts pieces, not entries: stacks of 20 and 5 give 25.
  for (const Ref<Item>& item : GetItemById(itemId)) count += item->Stack;
  return count;
}

bool InventoryManager::IsDressEquiped(int itemProtoId) {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  return me && std::ranges::any_of(me->equipmentSlots().Dresses(),
                                   [=](const Ref<Dress>& dress) { return dress->Id == itemProtoId; });
}

void InventoryManager::RegisterServerEvents() {
  NotifyMgr::AddListener(Events::StorageMyItemInfoArr, this, &InventoryManager::ServerUpdateItems);
  NotifyMgr::AddListener(Events::StorageMyTempBagInfoArr, this, &InventoryManager::ServerUpdateTempBag);
  NotifyMgr::AddListener(Events::StorageMyCharacterStatisticInfo, this, &InventoryManager::ServerUpdateStatistic);
}

void InventoryManager::UnRegisterServerEvents() { NotifyMgr::RemoveListeners(this); }

void InventoryManager::UpdateByStorage() {
  const RecordListMap<item_info>& others = DataStorage::Instance().dict_item_info_arr;
  if (ParentChara->IsLocalPlayer()) {
    ServerUpdateItems();
  } else if (others.Contains(ParentChara->UID)) {
    UpdateItems(others.Get(ParentChara->UID).ToVector());
  }
}

// Order matters here: the first snapshot comes before anything moves, and the second after the
// slots and bags are done, so that their difference covers the whole update.
void InventoryManager::UpdateItems(const std::vector<Ref<item_info>>& records) {
  Character& chara = *ParentChara;
  const bool isLocal = chara.IsLocalPlayer();
  // Both ways out put the earlier value back instead of setting true, so a caller that had already
  // switched it off finds it still off.
  const bool wasSyncingPower = std::exchange(chara.IsSyncPower, false);
  CharacterStatsChangeArg change;
  change.ChangeSource = StatsChangeSource::Equipment;
  if (isLocal) change.MakeBeforeData(chara);

  if (!isLocal) {
    for (Inventory* bag : {&commonBag(), &jewelBag(), &avatarBag(), &dressBag()}) bag->Clear();
    // Goes with the bags just emptied, or a later rebuild could hand out items that were recycled
    // here.
    built_.clear();
  }
  equipmentBag().UpdateBag(records);
  chara.equipmentSlots().UpdateByStorage(records);
  if (!isLocal) {
    // One of the account's characters may yet become the local player.
    chara.IsSyncPower = wasSyncingPower;
    return;
  }

  RebuildLooseBags(records);
  chara.IsSyncPower = wasSyncingPower;
  NotifyMgr::Broadcast(Events::GameInventoryUpdated);
  change.MakeAfterData(chara);
  AnnounceStatsChange(chara, change);
}

namespace {

/// An item is made from its record alone, so an equal record makes an equal item.
bool SameRecord(const item_info& a, const item_info& b) {
  // A record field that starts to affect how an item is made or placed must be compared here too,
  // or a change to it would leave the old item in use.
  return a.id == b.id && a.item_id == b.item_id && a.character_id == b.character_id && a.amount == b.amount &&
         a.item_arg == b.item_arg && a.bag == b.bag && a.part == b.part;
}

}  // namespace

// Empties the loose bags and refills them in record order. Say record 5 is unchanged, 6 went from
// amount 3 to 2, and 7 is gone: 5 gets its old object back, 6 gets a new one, and the old items of
// 6 and 7 are recycled.
void InventoryManager::RebuildLooseBags(const std::vector<Ref<item_info>>& records) {
  // What the bags held is let go below, unless a record that is still the same takes it back.
  std::vector<Ref<Item>> held;
  for (Inventory* bag : {&commonBag(), &jewelBag(), &avatarBag(), &dressBag()}) {
    // Takes the items out without recycling them, since a reused one must keep its stats.
    std::ranges::move(bag->TakeItems(), std::back_inserter(held));
  }
  std::unordered_map<int, BuiltItem> last = std::exchange(built_, {});
  // A record id that comes twice pairs with no item of its own.
  std::unordered_map<int, int> uses;
  for (const Ref<item_info>& record : records) ++uses[record->id];
  std::unordered_set<const Item*> reused;

  for (const Ref<item_info>& record : records) {
    // The equipment bag and the slots have already dealt with these in `UpdateItems`.
    if (record->bag == ENUM_ITEM_TYPE_EQUIP) continue;
    // Items with id 0 or a repeated id are made anew each time, as the id can't tell which object
    // belongs to which record.
    const bool single = record->id != 0 && uses[record->id] == 1;
    const auto kept = single ? last.find(record->id) : last.end();
    if (kept != last.end() && SameRecord(*kept->second.record, *record)) {
      BuiltItem again = std::move(kept->second);
      last.erase(kept);
      again.bag->AddItem(again.item);
      reused.insert(again.item.Get());
      // The next rebuild compares with the newest record, and the old one can be let go.
      again.record = record;
      built_.emplace(record->id, std::move(again));
      continue;
    }
    // An amount below 1 makes no item, so the record's former item, if any, is recycled below.
    const Ref<Item> item = record->amount < 1 ? nullptr : ItemManager::GetItemByStorage(*record);
    if (!item) continue;
    Inventory* bag = Place(*record, item);
    if (single && bag) built_.emplace(record->id, BuiltItem{record, item, bag});
  }
  // Has to wait until all records are seen, since only then is it known which items were reused.
  // Items that `built_` didn't know are recycled here as well.
  for (const Ref<Item>& item : held) {
    if (!reused.contains(item.Get())) item->Recycle();
  }
}

// Leaves `built_` alone, so the local player's next `UpdateItems` makes a loose item added here
// anew.
void InventoryManager::AddItemByStorage(const item_info& record) {
  const Ref<Item> item = record.amount < 1 ? nullptr : ItemManager::GetItemByStorage(record);
  if (item) Place(record, item);
}

Inventory* InventoryManager::Place(const item_info& record, const Ref<Item>& item) {
  const bool worn = record.part != 0;
  Inventory* bag = nullptr;
  if (record.bag == ENUM_ITEM_TYPE_AVATAR) return AddCostume(item, worn);
  if (record.bag != ENUM_ITEM_TYPE_EQUIP) {
    // Either sign is enough: a jewel by type goes to the jewel bag even when its record names
    // another one.
    const bool isJewel = record.bag == ENUM_ITEM_TYPE_JEWEL || item->Type == ItemType::Jewel;
    bag = &(isJewel ? jewelBag() : commonBag());
  } else if (!worn) {
    bag = &equipmentBag();
  } else if (const Ref<Equipment> equipment = item.As<Equipment>()) {
    // Worn pieces go to the character and not to a bag, so there is nothing for `built_` to
    // remember.
    ParentChara->Equip(equipment);
    return nullptr;
  } else {
    return nullptr;
  }
  bag->AddItem(item);
  // The equipment bag is answered with null as well, though the item was added: `built_` covers
  // only the loose bags.
  return bag == &equipmentBag() ? nullptr : bag;
}

Inventory* InventoryManager::AddCostume(const Ref<Item>& item, bool worn) {
  const Ref<Dress> dress = item.As<Dress>();
  if (worn) {
    if (dress) ParentChara->EquipDress(dress);
    return nullptr;
  }
  // An item that is neither a costume nor a portrait is put nowhere.
  Inventory* bag = dress ? &dressBag() : item->Type == ItemType::Avatar ? &avatarBag() : nullptr;
  if (bag) bag->AddItem(item);
  return bag;
}

void InventoryManager::ServerUpdateItems() { UpdateItems(DataStorage::Instance().my_item_info_arr.ToVector()); }

void InventoryManager::ServerUpdateTempBag() {
  const Ref<Inventory> bag = GetInventoryBag(InventoryType::TempBag);
  // Comes before the test for records, so an empty list still empties the bag, but without an
  // announcement.
  bag->Clear();
  const RecordList<temp_bag_info> records = DataStorage::Instance().my_temp_bag_info_arr;
  if (records.empty()) return;
  for (const Ref<temp_bag_info>& record : records) {
    const Ref<Item> item = ItemManager::CreateItem(record->item_id, record->amount);
    if (!item || item->ItemLevel <= 0) continue;
    // `CreateItem` was given only an id and an amount, so what is particular to this piece is
    // filled in by hand.
    item->UId = record->item_instance_id;
    if (item->Type == ItemType::Equipment) item.As<Equipment>()->SetupAttribute(record->item_arg);
    item->ObtainSource = record->source;
    bag->AddItem(item);
  }
  NotifyMgr::Broadcast(Events::GameObtainItems, bag);
}

void InventoryManager::ServerUpdateStatistic() {
  const Ref<character_statistic_info> statistic = DataStorage::Instance().my_character_statistic_info;
  if (!statistic) return;
  EquipmentBag& bag = equipmentBag();
  bag.SizeExpandCount = statistic->bag_expand;
  bag.ExpandCost.Clear();
  // Without prices the upper bound below would be -1, and `std::clamp` needs bounds in order. The
  // cost then stays empty.
  if (bag.DiamondCosts.empty()) return;
  // The last price holds for all later expansions.
  const int next = std::clamp<int>(bag.SizeExpandCount, 0, std::ssize(bag.DiamondCosts) - 1);
  bag.ExpandCost.AddCost(ItemManager::CreateCost(ENUM_COST_DIAMOND, bag.DiamondCosts[next]));
}

void InventoryManager::ClearAllBags() {
  equipmentBag().Clear();
  for (Inventory* bag : {&commonBag(), &jewelBag(), &avatarBag()}) bag->Clear();
  // If these entries stayed, the next rebuild would put recycled items back into the bags.
  built_.clear();
}

// Listening stops first, so that no update can make new bags. `built_` holds plain pointers to the
// bags and so can't outlive them.
void InventoryManager::Release() {
  UnRegisterServerEvents();
  for (const auto& [type, bag] : inventories_) bag->Release();
  inventories_.clear();
  built_.clear();
}

}  // namespace tavu
