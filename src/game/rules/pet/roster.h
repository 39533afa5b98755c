#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct pet_config;
struct pet_info;

namespace UIFeaturePet {

// None of these reorders the store's list: the sums and specials of the pet page follow the server's order.

/// Every own pet, in store order.
std::vector<Ref<pet_info>> GetAllMyPetsExceptFriendsPet();
/// The big stars of the own pets together.
int GetAllMyPetsStar();
/// Those big stars stand on a threshold of the star bonus.
bool CheckPetStarBonusReached();
Ref<pet_config> GetPetConfigByPetId(int petId);
bool CheckHaveThisPet(int petId);
/// The item id of the kind's pieces; 0 if it has none.
int GetPetPieceId(int petId);

std::vector<Ref<pet_info>> GetAllMyPetsInSlots();
/// Sorted by level.
std::vector<Ref<pet_info>> GetAllMyPetsNotInSlots();
std::vector<Ref<pet_info>> GetAllMyPetsInSlotsButNotInFightSlot();
/// Those in carry slots and those in none, sorted as one list by level.
std::vector<Ref<pet_info>> GetAllMyPetsNotInFightSlot();

// The sorts swap each entry with any later one that goes before it, so the order of equal entries is fixed.
/// Higher level first, then higher rarity.
std::vector<Ref<pet_info>>& SortPetLstByLevel(std::vector<Ref<pet_info>>& pets);
/// More pieces held first, then higher rarity.
std::vector<Ref<pet_config>>& SortPetConfigListByPieceCount(std::vector<Ref<pet_config>>& PetList);
std::vector<Ref<pet_config>>& SortPetListByPetQuality(std::vector<Ref<pet_config>>& PetList);

// The storage's lists. A kind shows once the character's level reaches its `unlock_level`, or when it is owned.
/// Kinds that can be made from the pieces held, then the owned ones.
std::vector<Ref<pet_config>> GetAllGetPetList();
/// Kinds short of pieces.
std::vector<Ref<pet_config>> GetAllNotGetPetList();
/// Kinds that can be made, the owned ones, then those short of pieces.
std::vector<Ref<pet_config>> GetAllPetList();

/// Own pets other than that one with food or pieces spent on them, by level, the idle ones first.
std::vector<Ref<pet_info>> GetAllCanRebornPetsInfoExceptOne(int ExceptPetId);
/// What the pet is busy with; empty when idle.
std::string GetPetCurrentWorkStatus(const pet_info& pet);

std::string GetPetNameWithColor(const std::string& name, int rare);
std::string GetPetIcon(int PetId);
std::string getPetItemIcon(int pet_id);
std::string GetPetRace(int race);
/// Ends in 0.
std::vector<int> GetOrangePetIds();

}  // namespace UIFeaturePet

/// The pet slot whose pet fights beside the character.
inline constexpr int kFightSlot = 3;

/// The rarest pets' rarity.
inline constexpr int kOrange = 5;

}  // namespace tavu
