#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/player/items/item_types.h"

namespace tavu {

class Item;
class Jewel;

namespace UIFeatureBag {

/// The first loose jewel of that id; empty without one.
Ref<Jewel> GetJewelInBag(int jewelID);
int GetJewelItemAmount(int itemID);
/// The kind (`item_info::bag`) of one item record of that character; 0 when it has no such record.
int GetItemTypeByID(int characterID, int itemid);
/// `item_config::item_type`; 0 for an unknown id.
int GetItemTypeByItemId(int ItemId);
/// The common bag's materials, recipes, food, potions, chests and others, in bag order.
std::vector<Ref<Item>> GetBagProps(int characterID);

/// The common bag's potions whose buff is of the maze's battles (`isBuff` 1) or else of plunder traps, in bag order.
std::vector<Ref<Item>> GetBagPotion(int characterID, int isBuff);
/// Whether the pets stored for that character hold one of that id.
bool CheckIsPet(int characterID, int itemid);
/// The colour of the jewel's attribute; white for one that has none of the four.
Color GetJewelColor(const Jewel& jewel);
/// By attribute, keeping the order of those alike.
std::vector<Ref<Jewel>> Order4Jewels(const std::vector<Ref<Jewel>>& jewels);

/// Strength, agility, intelligence, then endurance; the best first within each. Other stat types are left out.
std::vector<Ref<Item>> GetOrderJewelList(const std::vector<Ref<Item>>& jewels);
/// By kind from the highest down, and the best first within a kind.
std::vector<Ref<Item>> OrderProps(const std::vector<Ref<Item>>& props);

/// Minutes until the equipment bag is full while the campaign drops `interval` minutes apart, weighing each quality's
/// share of the drops; none when nothing kept would fill it.
std::optional<double> MinutesUntilFull(int interval, int leftCount, const std::vector<id_and_float>& rare,
                                       const std::map<ItemQualityType, bool>& autoSell);

/// What one combine into a jewel takes: pieces of the one below, and gold.
struct JewelStep {
  int count = 0;
  int cost = 0;
};
struct CombineAllCost {
  bool canCombine = false;
  int needCost = 0;
  /// The cheapest single combine.
  int oneCombineCost = 0;
};
/// Plays every combine of the loose jewels (id, count) through to the top, each made jewel feeding the next level.
CombineAllCost SimulateCombineAll(std::vector<std::pair<int, int>> jewels,
                                  const std::function<std::optional<JewelStep>(int jewelId)>& stepInto);

}  // namespace UIFeatureBag

inline constexpr int kQualities = 5;

}  // namespace tavu
