/*
 * Declares the entry point that binds the pets' panel types to their binders. RegisterPet calls
 * each of the other functions here once with the same handler table, so a new one takes effect
 * only when RegisterPet calls it too.
 */
#pragma once

namespace tavu {

class UIHandler;

/// The pets' panels and the jumps to them.
void RegisterPet(UIHandler& handlers);
void RegisterPetMain(UIHandler& handlers);
void RegisterSelectPet(UIHandler& handlers);
void RegisterItemPetInfo(UIHandler& handlers);
void RegisterItemFightSpecial(UIHandler& handlers);
void RegisterPetStorage(UIHandler& handlers);
void RegisterPetDetail(UIHandler& handlers);
void RegisterFeedPet(UIHandler& handlers);
void RegisterPetSource(UIHandler& handlers);
// Binds seven panel types in one go: the star-up, both success panels, the bonus notice, the tier
// list and the two row items.
void RegisterPetStarResult(UIHandler& handlers);
void RegisterFightSkillDetail(UIHandler& handlers);
void RegisterItemPetBasicAttr(UIHandler& handlers);
void RegisterItemOtherPetInfo(UIHandler& handlers);
void RegisterPotentials(UIHandler& handlers);
void RegisterPetReborn(UIHandler& handlers);
void RegisterRefining(UIHandler& handlers);
void RegisterItemPetMission(UIHandler& handlers);
void RegisterItemPetAndMonster(UIHandler& handlers);
void RegisterPetTreasureHuntingMain(UIHandler& handlers);
void RegisterPetTreasureHuntDetail(UIHandler& handlers);
void RegisterSelectMissionPet(UIHandler& handlers);
void RegisterAwardNormalPet(UIHandler& handlers);
void RegisterWishFluore(UIHandler& handlers);
void RegisterWishBox(UIHandler& handlers);
void RegisterPetExchange(UIHandler& handlers);

}  // namespace tavu
