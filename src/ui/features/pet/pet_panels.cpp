#include "ui/features/pet/pet_panels.h"

#include "data/wire/system_unlock.h"
#include "ui/features/common/helpers/feature_hooks.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/pet/pet_star_up.h"
#include "ui/framework/ui_browsing.h"
#include "ui/framework/ui_hub.h"

namespace tavu {

void RegisterPet(UIHandler& handlers) {
  // The picker, the storage with its star bonuses, a pet's detail with its feeding, its skills', its next star's and
  // what a star or an awakening brings, its sources' and its refining's windows, and the rebirth's windows stand over
  // the page they open from, the Pets page most often, which stays in view under their dimmed screen; as pages of
  // their own they hid it and stood over the bare town.
  for (const UIPanelType type :
       {UIPanelType::SelectPet, UIPanelType::PetStorage, UIPanelType::PetStarAttributeAward, UIPanelType::PetDetail,
        UIPanelType::FeedPet, UIPanelType::FightSkillDetail, UIPanelType::FightSpecialDetail,
        UIPanelType::PotentialDetail, UIPanelType::PetSeekSkillDetail, UIPanelType::PetRisingStar,
        UIPanelType::PetRisingStarSuccess, UIPanelType::PetAwakenSuccess, UIPanelType::PetRisingStarAddAttrNotify,
        UIPanelType::PetSource, UIPanelType::PetRefining, UIPanelType::PetRefiningSuccess, UIPanelType::PetReborn,
        UIPanelType::PetRebornCanGetSources}) {
    UIHub::Browsing().StandOverPages(type);
  }
  RegisterPetMain(handlers);
  RegisterSelectPet(handlers);
  RegisterItemPetInfo(handlers);
  RegisterItemFightSpecial(handlers);
  RegisterPetStorage(handlers);
  RegisterPetDetail(handlers);
  RegisterFeedPet(handlers);
  RegisterPetSource(handlers);
  RegisterPetStarResult(handlers);
  RegisterFightSkillDetail(handlers);
  RegisterItemPetBasicAttr(handlers);
  RegisterItemOtherPetInfo(handlers);
  RegisterPotentials(handlers);
  RegisterPetReborn(handlers);
  RegisterRefining(handlers);
  RegisterItemPetMission(handlers);
  RegisterItemPetAndMonster(handlers);
  RegisterPetTreasureHuntingMain(handlers);
  RegisterPetTreasureHuntDetail(handlers);
  RegisterSelectMissionPet(handlers);
  RegisterAwardNormalPet(handlers);
  RegisterWishFluore(handlers);
  RegisterWishBox(handlers);
  RegisterPetExchange(handlers);
  PetHooks::PetToRecover = UIFeaturePet::PetToRecover;
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  using Panel = UIPanelType;
  AddJumpRoute(Jump::PetStorage, [](int) {
    return JumpRoute{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET, .panel = Panel::PetStorage};
  });
  AddJumpRoute(Jump::WishFluore, [](int) {
    return JumpRoute{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_WISH, .panel = Panel::WishFluore};
  });
  AddJumpRoute(Jump::TaskTreasure, [](int) {
    return JumpRoute{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_ADVENTURE, .panel = Panel::PetTreasureHuntingMain};
  });
}

}  // namespace tavu
