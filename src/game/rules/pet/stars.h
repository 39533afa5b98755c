#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavu {

struct pet_info;
struct pet_star_buff_config;

namespace UIFeaturePet {

/// The steps within that big star, its first aside.
int GetBigStarsSmallStarCount(int bigStar);
/// The pieces still needed from that step to the next big star.
int GetUpBigStarNeed(int bigStar, int smallStar);
int GetMaxBigStar();
/// The pet's pieces and the universal ones of its rarity; neither counts below 0.
int GetPetStarPieces(const pet_info& pet);
/// Pieces enough for the next step; gold is the caller's to check.
bool CheckCanUpStar(const pet_info& pet);
/// What the pet's next step will bring, one "icon|text" line each.
std::vector<std::string> GetPetAbilityChangeByUpStar(const pet_info& pet);
/// What the step the pet has just reached brought, one "icon|text" or "icon|frame|text" line each.
std::vector<std::string> GetPetAbilityChangeStarUped(const pet_info& pet);
/// "Health:" and "150" for each stat that a tier of the stars' bonus gives.
std::vector<std::pair<std::string, std::string>> StarTierBonus(const pet_star_buff_config& tier);

// Awakening, by the kind's own steps.
int GetMaxBigWakeUpStar(int petid);
/// The steps within that big awakening, its first aside.
int GetBigWakeUpStarsSmallStarCount(int bigStar, int petid);
/// The pieces still needed from that step to the next big awakening.
int GetUpBigAwakenPieceNeed(int bigawaken, int smallawaken, int petid);
/// Over the same steps, the first item other than gold in each step's cost.
int GetUpBigAwakenOtherNeed(int bigawaken, int smallawaken, int petid);

}  // namespace UIFeaturePet
}  // namespace tavu
