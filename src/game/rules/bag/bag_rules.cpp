/*
 * Answers questions about the player's bags: what kind an item is, which items a tab shows and in
 * what order, how long until the bag is full, and what combining all jewels costs. Live items come
 * from the InventoryManager, while their kinds come from the stored item records or the item
 * table. An item's UId finds its record and its Id finds its config row, and the two must not be
 * swapped. The last two functions work on their arguments alone and touch no storage.
 */
#include "game/rules/bag/bag_rules.h"

#include <algorithm>
#include <unordered_map>

#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/rules/battle/battle_rules.h"

namespace tavu::UIFeatureBag {
namespace {

// The player's own records live in a separate store from those kept by character id, so the id
// decides which one is read.
RecordList<item_info> ItemRows(int characterID) {
  const DataStorage& stores = DataStorage::Instance();
  if (characterID == DataManager::my_character_id()) return stores.my_item_info_arr;
  return stores.dict_item_info_arr.Get(characterID);
}

int QualityOf(const Item& item) { return static_cast<int>(item.Quality.QualityType()); }

// Higher quality first, then higher item level. Pieces equal in both keep the order they came in,
// so a list doesn't shuffle between calls.
void BestFirst(std::vector<Ref<Item>>& items) {
  std::ranges::stable_sort(items, [](const Ref<Item>& a, const Ref<Item>& b) {
    if (QualityOf(*a) != QualityOf(*b)) return QualityOf(*a) > QualityOf(*b);
    return a->ItemLevel > b->ItemLevel;
  });
}

}  // namespace

Ref<Jewel> GetJewelInBag(int jewelID) {
  for (const Ref<Item>& item : InventoryManager::Instance().jewelBag().Items()) {
    if (item->Id == jewelID) return item.As<Jewel>();
  }
  return nullptr;
}

int GetJewelItemAmount(int itemID) {
  const Ref<Jewel> jewel = GetJewelInBag(itemID);
  return jewel ? jewel->Stack : 0;
}

int GetItemTypeByID(int characterID, int itemid) {
  const Ref<item_info> row = ItemRows(characterID).Find(&item_info::id, itemid);
  return row ? row->bag : 0;
}

int GetItemTypeByItemId(int ItemId) {
  const Ref<item_config> row = PrototypeStorage::Instance().dict_item_config.Get(ItemId);
  return row ? row->item_type : 0;
}

std::vector<Ref<Item>> GetBagProps(int characterID) {
  // A kind for each record, read once: a bag may hold a thousand.
  std::unordered_map<int, int> kinds;
  for (const Ref<item_info>& row : ItemRows(characterID)) kinds.try_emplace(row->id, row->bag);
  std::vector<Ref<Item>> props;
  for (const Ref<Item>& item : InventoryManager::Instance().commonBag().Items()) {
    const auto kind = kinds.find(item->UId);
    // An item without a record counts as kind 0, the same answer that GetItemTypeByID gives.
    switch (kind == kinds.end() ? 0 : kind->second) {
      case ENUM_ITEM_TYPE_MATERIAL:
      case ENUM_ITEM_TYPE_RECIPE:
      case ENUM_ITEM_TYPE_PET_FOOD:
      case ENUM_ITEM_TYPE_POTION:
      case ENUM_ITEM_TYPE_OTHER:
      case ENUM_ITEM_TYPE_CHEST:
        props.push_back(item);
        break;
      default:
        break;
    }
  }
  return props;
}

std::vector<Ref<Item>> GetBagPotion(int characterID, int isBuff) {
  constexpr int kMazeBattleBuff = 7;  // ENUM_BUFF_TYPE_BUFF_MAZE_BATTLE
  constexpr int kRobTrapBuff = 4;     // ENUM_BUFF_TYPE_BUFF_ROB_TRAP
  // Any value of isBuff other than 1 selects the trap potions, not only 0.
  const int wanted = isBuff == 1 ? kMazeBattleBuff : kRobTrapBuff;
  std::vector<Ref<Item>> potions;
  for (const Ref<Item>& item : InventoryManager::Instance().commonBag().Items()) {
    // The record, found by UId, tells whether this is a potion; the potion row, found by Id, then
    // leads to the buff whose type decides.
    if (GetItemTypeByID(characterID, item->UId) != ENUM_ITEM_TYPE_POTION) continue;
    const Ref<potion_config> potion = PrototypeStorage::Instance().dict_potion_config.Get(item->Id);
    if (!potion) continue;
    const Ref<buff_config> buff = UIFeatureBattle::GetBuffConfigByBuffId(potion->buff_id);
    if (buff && buff->buff_type == wanted) potions.push_back(item);
  }
  return potions;
}

bool CheckIsPet(int characterID, int itemid) {
  return static_cast<bool>(DataStorage::Instance().dict_pet_info_arr.Get(characterID).Find(&pet_info::id, itemid));
}

Color GetJewelColor(const Jewel& jewel) {
  switch (jewel.StatType) {
    case ActorStatType::Strength:
      return Color::FromBytes(232, 61, 102);
    case ActorStatType::Agility:
      return Color::FromBytes(69, 163, 87);
    case ActorStatType::Endurance:
      return Color::FromBytes(249, 162, 82);
    case ActorStatType::Intellegence:
      return Color::FromBytes(18, 49, 254);
    default:
      return Color::White();
  }
}

std::vector<Ref<Jewel>> Order4Jewels(const std::vector<Ref<Jewel>>& jewels) {
  std::vector<Ref<Jewel>> ordered = jewels;
  // Sorts by the numeric value of the enum, whereas GetOrderJewelList spells out its own order of
  // attributes.
  std::ranges::stable_sort(ordered, {}, [](const Ref<Jewel>& jewel) { return static_cast<int>(jewel->StatType); });
  return ordered;
}

std::vector<Ref<Item>> GetOrderJewelList(const std::vector<Ref<Item>>& jewels) {
  std::vector<Ref<Item>> ordered;
  ordered.reserve(jewels.size());
  for (const ActorStatType stat :
       {ActorStatType::Strength, ActorStatType::Agility, ActorStatType::Intellegence, ActorStatType::Endurance}) {
    std::vector<Ref<Item>> group;
    for (const Ref<Item>& item : jewels) {
      const Ref<Jewel> jewel = item.As<Jewel>();
      // Anything that isn't a jewel is dropped along with the other stat types, so the result can
      // be shorter than the input.
      if (jewel && jewel->StatType == stat) group.push_back(item);
    }
    BestFirst(group);
    ordered.insert(ordered.end(), group.begin(), group.end());
  }
  return ordered;
}

std::vector<Ref<Item>> OrderProps(const std::vector<Ref<Item>>& props) {
  std::vector<std::pair<int, Ref<Item>>> byKind;
  byKind.reserve(props.size());
  // The kind here is the item table's item_type, not the record's bag value that GetBagProps
  // filters by. It is looked up once for each item, before the sort needs it.
  for (const Ref<Item>& item : props) byKind.emplace_back(GetItemTypeByItemId(item->Id), item);
  std::ranges::stable_sort(byKind, std::greater{}, &std::pair<int, Ref<Item>>::first);
  // Stable sorting by kind keeps each kind's items together; within a kind the best come first.
  std::vector<Ref<Item>> ordered;
  ordered.reserve(byKind.size());
  for (auto first = byKind.begin(); first != byKind.end();) {
    // Finds the end of the run of equal kinds. With kinds 9, 9, 4 the first pass sorts two items
    // and the second pass one.
    const auto last = std::find_if(first, byKind.end(), [&](const auto& entry) { return entry.first != first->first; });
    std::vector<Ref<Item>> group;
    for (auto entry = first; entry != last; ++entry) group.push_back(entry->second);
    BestFirst(group);
    ordered.insert(ordered.end(), group.begin(), group.end());
    first = last;
  }
  return ordered;
}

std::optional<double> MinutesUntilFull(int interval, int leftCount, const std::vector<id_and_float>& rare,
                                       const std::map<ItemQualityType, bool>& autoSell) {
  float total = 0;
  float weights[kQualities + 1] = {};
  for (const id_and_float& entry : rare) {
    // Ids outside 1 to kQualities would index past the weights, and they stay out of the total as
    // well.
    if (entry.id < 1 || entry.id > kQualities) continue;
    total += entry.value;
    weights[entry.id] = entry.value;
  }
  float kept = 0;
  bool anyKept = false;
  for (int quality = 1; quality <= kQualities; ++quality) {
    const auto sold = autoSell.find(static_cast<ItemQualityType>(quality));
    // A quality missing from the map counts as kept; only an entry set to true takes its drops
    // out.
    if (sold != autoSell.end() && sold->second) continue;
    anyKept = true;
    kept += weights[quality];
  }
  // Nothing kept, or no roll to weigh: the bag never fills from drops.
  if (!anyKept || total <= 0 || kept <= 0) return std::nullopt;
  // With 30 free places, a drop every 2 minutes and weights 60, 30 and 10 of which the first is
  // sold, the share is 40 / 100. The 60 minutes that 30 drops take become 60 / 0.4 = 150.
  const float share = kept / total;
  return static_cast<double>(static_cast<float>(interval * leftCount) / share);
}

CombineAllCost SimulateCombineAll(std::vector<std::pair<int, int>> jewels,
                                  const std::function<std::optional<JewelStep>(int jewelId)>& stepInto) {
  CombineAllCost result;
  // Looks at the starting counts only, which is enough: if no pile can combine now, no higher pile
  // can grow. The costs then stay 0.
  for (const auto& [id, count] : jewels) {
    const std::optional<JewelStep> next = stepInto(id + 1);
    if (next && count >= next->count) result.canCombine = true;
  }
  if (!result.canCombine) return result;
  // Say seven jewels of id 1, where id 2 takes 3 pieces and 10 gold, id 3 takes 2 pieces and 50
  // gold, and id 4 has no step. Seven make two of id 2 with one left, for 20 gold; those two make
  // one of id 3, for 50. The result is needCost 70 and oneCombineCost 10.
  for (std::size_t i = 0; i < jewels.size();) {
    // The pair is copied, since the emplace_back below may move the vector's storage.
    const auto [id, count] = jewels[i];
    const std::optional<JewelStep> next = stepInto(id + 1);
    // A step that takes less than one piece is passed over, which also keeps the division below
    // from dividing by zero.
    if (!next || next->count < 1 || count < next->count) {
      ++i;
      continue;
    }
    const int made = count / next->count;
    const int rest = count % next->count;
    result.needCost += next->cost * made;
    // Here 0 means that no price has been noted yet, so the first combine sets it and cheaper ones
    // lower it.
    if (result.oneCombineCost == 0 || result.oneCombineCost > next->cost) result.oneCombineCost = next->cost;
    const auto higher = std::ranges::find(jewels, id + 1, &std::pair<int, int>::first);
    if (higher != jewels.end()) {
      higher->second += made;
    } else {
      jewels.emplace_back(id + 1, made);
    }
    if (rest > 0) {
      jewels[i].second = rest;
    } else {
      jewels.erase(jewels.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Starts over because the pile that just grew may stand before this one and have been passed
    // over as too small.
    i = 0;
  }
  return result;
}

}  // namespace tavu::UIFeatureBag
