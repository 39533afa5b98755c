#pragma once

#include <utility>
#include <vector>

#include "data/wire/pet_items.h"
#include "engine/core/ref.h"

namespace tavu {

class Item;
struct item_info;
struct pet_info;

namespace UIFeaturePet {

/// The highest level that has an experience row; 0 without rows.
int GetPetMaxLevel();
/// What that level takes to pass; 0 for a level without a row.
int GetPetLevelUpExpByLevel(int level);
/// The level and the experience within it that the own pet would reach with that much more; (0, 0) without the pet.
/// The character's cap is the caller's to apply.
std::pair<int, int> CheckPetUpToLevelByFeedFood(int pet_id, int Foodexp);
/// 0 while the own pet can still grow; 1 at the character's level with its experience full; 2 at its highest.
int CheckCurrentPetHaveUpToMaxLevel(int pet_id);
/// The food in the bag, best first.
std::vector<Ref<item_info>> GetMyPetFood();
int GetFoodExpByFoodId(int Id);
/// The food fed to the pet and the pieces spent on it, one item of each id.
std::vector<Ref<Item>> GetPetLevelUpAllCost(const pet_info& pet);

}  // namespace UIFeaturePet

}  // namespace tavu
