#pragma once

#include "data/wire/guide_step.h"

namespace tavu {

struct pet_awaken_upgrade_config;
struct pet_info;

namespace UIFeaturePet {

/// Refuses with a tip when pieces or gold are short; else sends the next star step, marking a big star for the card.
void DoPetUpStar(const pet_info& pet);
/// Refuses with tips when pieces or a cost item are short; else sends that awakening step, marking a big awakening.
void DoAwakenPet(const pet_awaken_upgrade_config& cf);
/// Opens the notice of the pets' star bonus when the big stars of the player's own pets have just reached one. A
/// borrowed pet's stars earn nothing.
void CheckToLoadPetUpStarAddAttrNotify();
/// Asks, then sends the recovery of a pet that fought a raid today: free while today's free recoveries last, else at
/// the day's price, refused with the shortage warning when the currency is short.
void PetToRecover(int PetId);

}  // namespace UIFeaturePet

/// The red dot of a pet's next star.
inline constexpr int kStarTip = 14;

}  // namespace tavu
