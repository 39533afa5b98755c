#pragma once

#include <string_view>

// The parameters that the pet panels leave each other in `TD::val`, unless said otherwise.
namespace tavu::PetKeys {

/// The slot being filled: set by a slot cell, or by the card's change action.
inline constexpr std::string_view kSlotIndex = "PetSlotIndex_PetSlot";
/// The pet that the detail opens on.
inline constexpr std::string_view kDetailPet = "PetId_PetDetail";
/// 0 from a slot, 1 paging through the storage.
inline constexpr std::string_view kDetailMode = "ToPetDetailMode";
/// The pet whose sources the source page shows.
inline constexpr std::string_view kSourcePet = "PetId_InPetSource";
/// The storage's kinds in its order, in `TD::obj`, for the detail to page through.
inline constexpr std::string_view kStorageOrder = "PetIdLst_InPetStorage";
/// The pet of the star-up success panel, and in `TD::obj` its record before the step.
inline constexpr std::string_view kRisingStarPet = "PetId_PetRisingStar";
/// The record of the pet whose next star the rising star panel shows, in `TD::obj`.
inline constexpr std::string_view kRisingStarOpen = "RisingStarPet_InPetDetail";
inline constexpr std::string_view kRisingStarRecord = "PetChangeStr_PetRisingStar";
/// Set when the step sent completes a big star, for the card's effect.
inline constexpr std::string_view kBigStarFx = "PetId_showPetRisingStar";
/// Set when the awakening sent completes a big awakening, for the card's effect; then the pet of its success panel.
inline constexpr std::string_view kAwakenFx = "PetId_showPetAwaken";
inline constexpr std::string_view kAwakenSuccessPet = "PetId_showPetAwakenInPetAwakenSuccess";
/// The pet being refined.
inline constexpr std::string_view kRefiningPet = "PetRefining_InPetDetail";
/// The special of the special's level-up, in `TD::obj`, and its pet.
inline constexpr std::string_view kSpecialDetail = "FightSpecial_InFightSpecialDetail";
inline constexpr std::string_view kSpecialDetailPet = "PetId_InFightSpecialDetail";
/// The rebirth's pick; 0 for none. Its presence puts the picker in rebirth mode.
inline constexpr std::string_view kRebornPick = "SelectedPetId_InPetReborn";
/// The pet being fed, in `TD::obj`.
inline constexpr std::string_view kFeedPet = "FeedPet_InPetDetail";
/// The experience of the food being fed, while the feeding previews it.
inline constexpr std::string_view kFeedExp = "FeedPetFood_FeedExp";

}  // namespace tavu::PetKeys
