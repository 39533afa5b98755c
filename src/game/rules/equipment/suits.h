#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/conditions/shared_rules.h"
#include "game/character/character_types.h"

namespace tavu {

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

}  // namespace UIFeatureSuit

namespace UIFeatureChara_Equip {

/// The suit of the piece worn there, or -1.
int GetEquipSlotSuitid(EquipmentSlotType part);

}  // namespace UIFeatureChara_Equip
}  // namespace tavu
