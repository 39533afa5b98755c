#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/conditions/shared_rules.h"
#include "game/character/character_types.h"

namespace tavu {

class Item;
struct item_info;
struct suit_config;

namespace UIFeatureSuit {

/// The level that all the player's suits share.
int GetSuitLevel();
Ref<suit_config> GetSuitConfig(int suitId, int suitLevel);
bool CheckHaveEquipedThisSuit(const enchant_config& piece);
/// Whether each piece of the suit is worn, and its name.
std::vector<std::pair<bool, std::string>> GetEquipedSuitsStatusBySuitId(int suitid);
/// A label and a coloured bonus for each tier.
std::vector<std::pair<std::string, std::string>> GetCurSuitAttrs(const Ref<suit_config>& config);

/// Worn or not.
bool CheckHaveOwnedThisSuit(const enchant_config& piece);
/// The piece worn there, if any.
Ref<item_info> GetEquipedItemInfoByPartId(int partId);
/// The piece worn there, then those in the bag that fit.
std::vector<Ref<item_info>> GetSuitInfoByPart(int PartId);
/// The price of the level after `Level`; empty at the highest.
std::vector<Ref<Item>> GetSuitLevelUpCost(int Level);

}  // namespace UIFeatureSuit

namespace UIFeatureChara_Equip {

/// The suit of the piece worn there, or -1.
int GetEquipSlotSuitid(EquipmentSlotType part);

}  // namespace UIFeatureChara_Equip
}  // namespace tavu
