#pragma once

#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Item;
struct pet_info;

namespace UIFeaturePet {

/// The highest level that has an experience row; 0 without rows.
int GetPetMaxLevel();
/// What that level takes to pass; 0 for a level without a row.
int GetPetLevelUpExpByLevel(int level);
/// The level and the experience within it that the own pet would reach with that much more; (0, 0) without the pet.
/// The character's cap is the caller's to apply.
std::pair<int, int> CheckPetUpToLevelByFeedFood(int pet_id, int Foodexp);
/// The food fed to the pet and the pieces spent on it, one item of each id.
std::vector<Ref<Item>> GetPetLevelUpAllCost(const pet_info& pet);

}  // namespace UIFeaturePet
}  // namespace tavu
