/*
 * Keeps the list of melting candidates in step with the equipment bag and judges whether a new
 * piece beats the worn one. Pieces sent to melting move from equipMeltList to pendingEquipMeltList
 * and stay there until the bag no longer has them. Both lists are shared globals, so a rebuild
 * sees what earlier calls left.
 */
#include "game/rules/bag/melting.h"

#include <algorithm>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"

namespace tavu::UIFeatureBag {
namespace {

constexpr int kPicked = 6;
constexpr int kEquipmentKind = 1;

}  // namespace

void ResetEquipMeltList() {
  InventoryManager& bags = InventoryManager::Instance();
  std::vector<Ref<Item>> pieces = bags.GetItems(ItemType::Equipment);
  std::ranges::stable_sort(pieces, {}, [](const Ref<Item>& item) {
    return std::pair(static_cast<int>(item->Quality.QualityType()), item->SourceValue);
  });
  // Must run before the loop below: pieces gone from the bag are forgotten, while those still in
  // it remain pending and are skipped.
  std::erase_if(pendingEquipMeltList, [&](const Ref<Equipment>& piece) { return !bags.GetItem(piece->UId); });
  int appended = 0;
  for (const Ref<Item>& item : pieces) {
    const Ref<Equipment> piece = item.As<Equipment>();
    if (!piece || std::ranges::find(pendingEquipMeltList, piece) != pendingEquipMeltList.end()) continue;
    // The counter rises only for pieces really added, so skipped ones use up none of the six
    // picks.
    equipMeltList.emplace_back(appended++ < kPicked, piece);
  }
}

void RemoveEquipMeltListByEquipSlotWare(const Ref<Item>& equippedOne) {
  const Ref<Equipment> piece = equippedOne.As<Equipment>();
  std::erase_if(equipMeltList, [&](const auto& pair) { return pair.second == piece; });
}

void RemoveEquipMeltListByMelting(const std::vector<Ref<Equipment>>& equips) {
  std::erase_if(equipMeltList,
                [&](const auto& pair) { return std::ranges::find(equips, pair.second) != equips.end(); });
  pendingEquipMeltList.insert(pendingEquipMeltList.end(), equips.begin(), equips.end());
}

bool isBetterEquip(int item_proto, int new_score) {
  const Ref<equip_config> row = PrototypeStorage::Instance().dict_equip_config.Get(item_proto);
  if (!row) return new_score > 0;
  const Ref<item_info> worn = DataStorage::Instance().my_item_info_arr.Find(
      [&](const item_info& info) { return info.bag == kEquipmentKind && info.part == row->part && info.amount >= 1; });
  const Ref<Equipment> piece = worn ? ItemManager::GetItemByStorage(*worn).As<Equipment>() : nullptr;
  // With nothing worn in that part, any score above 0 is better; against a worn piece, an equal
  // score is not.
  if (!piece) return new_score > 0;
  return piece->Score() < new_score;
}

}  // namespace tavu::UIFeatureBag
