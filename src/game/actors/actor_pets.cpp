// How the actor manager puts a player's pets on the field.
#include <algorithm>

#include "data/data_storage.h"
#include "engine/core/log.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/bodies.h"
#include "game/actors/character_movement.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/ai/uai_manager.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_manager.h"
#include "game/character/player.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_root.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_manager.h"
#include "game/skills/cool_down.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"

namespace tavu {
namespace {

// Puts a player's pets and elf pet beside the owner and clears away the old ones. `UpdatePets`
// lists candidates from the pet slots, keeps or marks deleted what is on the field, and has
// `BuildPet` make each one still wanted, either as a fight pet from a record or as a copy from
// `CreatePet`. `JoinOwner` then binds it to its master, places it and starts it. What was built is
// noted in `slotPets_`, by which another player's pets are found for removal. Elf pets take a
// separate, shorter path.
constexpr float kPetSpawnDistance = 5;
constexpr float kElfSpawnDistance = 3;
constexpr float kShortestStartCoolDown = 5;
constexpr float kLongestStartCoolDown = 15;
constexpr int kElfUtilityAIs[] = {6, 7, 8};

bool MaySpawnPets(const Player& owner) {
  if (!owner.OwnerActor) return false;
  const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
  return mode && mode->ModeType() != GameModeType::EliteFight && !mode->IsExploreRoom();
}

/// The fighting pet, even if there is none, and then those of the other slots: as many as may take the field.
std::vector<Ref<Pet>> PetCandidates(PetManager& pets) {
  std::vector<Ref<Pet>> candidates = {pets.GetFightPet()};
  int slotted = 0;
  for (const auto& [key, slot] : pets.PetSlots()) {
    if (!slot->pet) continue;
    ++slotted;
    if (slot->Id != PetSlot::kFightSlotId) candidates.push_back(slot->pet);
  }
  // The fight pet's entry at the front stands even when null, since `UpdatePets` takes index 0 for
  // it. With three slots filled, the fight slot among them, and a `FightPetCount` of 2, the fight
  // pet and the first other remain. With no slot filled the clamp gives 0 and the null entry goes
  // too.
  candidates.resize(Clamp(PetManager::FightPetCount, 0, slotted));
  return candidates;
}

Ref<FightPet> FightPetFromRecord(const Player& owner, int petId) {
  const Ref<pet_info> record = DataStorage::Instance().dict_pet_info_arr.Get(owner.UID).Find(&pet_info::pet_id, petId);
  return record ? CharacterManager::CreateFightPet(record) : nullptr;
}

void ReadyPetBody(Pet& pet) {
  pet.Movement()->Init();
  pet.SetAI(kDefaultAIName);
  pet.SkillMgr().SetActiveEquipBag(false);
  if (pet.AwakeBigStar() > 0) pet.ActiveAwakenEffect(true);
}

/// A fresh pet casts nothing for about as long as its slowest skill would take to come back.
void StartCoolDown(Pet& pet) {
  // Only learned skills count, and the result stays between 5 and 15: cooldowns of 8 and 40 give
  // 15, a lone one of 3 gives 5.
  float seconds = kShortestStartCoolDown;
  for (const Ref<Skill>& skill : pet.SkillMgr().activeEquipBag().Skills()) {
    if (skill && skill->Level() >= 1) seconds = std::max(seconds, skill->CD());
  }
  pet.CoolDowns().AddCoolDown(CoolDownType::Common, 0, std::min(seconds, kLongestStartCoolDown));
}

// Both must have bodies already. The AI and the navigation agent are stopped before the pet is
// moved, and started again at the end only if the owner is active; otherwise the pet is
// deactivated instead.
void JoinOwner(Pet& pet, const Ref<Player>& owner, bool behindOwner) {
  pet.Recover(0);
  pet.SetMaster(owner);
  pet.SetAI("AI_Pet");
  pet.SetActorAlignment(owner->ActorAlignment());
  if (pet.AI()) pet.AI()->Stop();
  Actor& actor = *pet.OwnerActor;
  actor.aiNaviAgent()->Disable();
  if (const auto animator = actor.ActorAnimator()) animator->Rebind();

  const Actor& ownerActor = *owner->OwnerActor;
  const Vec3 place = behindOwner ? ownerActor.GetPositionFromBack(kPetSpawnDistance)
                                 : ownerActor.GetRandomPositionAround(kPetSpawnDistance);
  actor.Movement()->LookTowardsInstant(owner->Position());
  pet.SetPosition(place);
  actor.Init();
  StartCoolDown(pet);

  if (!owner->IsActive) return pet.Deactive();
  actor.aiNaviAgent()->Enable();
  if (pet.AI()) pet.AI()->Run();
}

}  // namespace

// Any side but the player's, `None` included, leads to the monster list, so `GetPet` doesn't find
// the pets of such owners.
CharacterType ActorManager::PetListOf(const Character& owner) {
  return owner.ActorAlignment() == Alignment::Player ? CharacterType::Pet : CharacterType::Monster;
}

Handle<Actor> ActorManager::CreatePet(const Ref<Character>& owner, Pet& pet) {
  const Ref<Pet> copy = CharacterManager::CreatePet(owner, pet.PetId);
  if (!copy) return {};
  copy->SetActorAlignment(owner->ActorAlignment());
  copy->CopyFrom(pet);
  copy->Recover(0);
  const Handle<SceneObject> model = copy->CreatePrefabObject();
  if (!model) {
    LogInfo("Model not found! Id={}", pet.MonsterId);
    copy->Recycle();
    return {};
  }
  Actor& actor = LinkBody(*model, copy, copy->ScaleSize);
  ReadyPetBody(*copy);
  if (owner->ActorAlignment() == Alignment::Player) copy->ActivePetAura();
  Add(PetListOf(*owner), copy);
  return &actor;
}

Handle<Actor> ActorManager::CreateFightPet(const Ref<FightPet>& pet) {
  if (!pet) return {};
  const Handle<SceneObject> model = pet->CreatePrefabObject();
  if (!model) {
    LogError("Pet Model not found! Id={}", pet->PetId);
    return {};
  }
  Actor& actor = LinkBody(*model, pet, 1);
  ReadyPetBody(*pet);
  pet->AddPetBuffs();
  return &actor;
}

// `CreateFightPet` doesn't register, so that is done here, while `CreatePet` adds its copy itself.
// A missing record, or a fight pet without a model, falls through to the plain copy.
Ref<Pet> ActorManager::BuildPet(const Ref<Player>& owner, Pet& candidate) {
  if (const Ref<FightPet> fighter = UseFightPet ? FightPetFromRecord(*owner, candidate.PetId) : nullptr) {
    if (CreateFightPet(fighter)) {
      Add(PetListOf(*owner), fighter);
      return fighter;
    }
    fighter->Recycle();
  }
  const Handle<Actor> actor = CreatePet(owner, candidate);
  return actor ? actor->Chara().As<Pet>() : nullptr;
}

// Keeps a pet only while no more than one may fight and it is the one slotted. With pet 7 on the
// field and 7 slotted, it is refreshed from storage; with 9 slotted, all pets are marked deleted
// and the null answer makes `UpdatePets` build 9.
Ref<Pet> ActorManager::KeepFightPet(const Ref<Pet>& fightPet) {
  Ref<Pet> kept;
  for (const Ref<Character>& entry : CharacterList(Pets())) {
    if (entry->IsDeleted) continue;
    kept = entry.As<Pet>();
    if (!kept || !fightPet || PetManager::FightPetCount > 1 || kept->PetId != fightPet->PetId) {
      RemovePets();
      return nullptr;
    }
    kept->UpdateByStorage(fightPet->PetInfo);
  }
  return kept;
}

// Goes by `slotPets_` and not by the registry, so pets that a game mode registered itself stay.
void ActorManager::RemovePetsOf(const Ref<Player>& owner) {
  for (const Handle<Character>& pet : slotPets_) {
    if (pet && pet->Master() == owner) pet->IsDeleted = true;
  }
}

void ActorManager::UpdatePets(const Ref<Player>& ownerPlayer) {
  PetManager& pets = ownerPlayer->PetMgr();
  const bool maySpawn = MaySpawnPets(*ownerPlayer);
  std::erase(slotPets_, nullptr);
  Ref<Pet> current;
  // The local player's old pets are dealt with even where none may spawn; another player's stay
  // until new ones may take their place.
  if (ownerPlayer->IsLocalPlayer()) {
    current = KeepFightPet(pets.GetFightPet());
  } else if (maySpawn) {
    RemovePetsOf(ownerPlayer);
  }

  const std::vector<Ref<Pet>> candidates = PetCandidates(pets);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const bool isFightPet = i == 0;
    // A kept fight pet isn't built again, but `current` holds it, so its buffs and awakening are
    // still refreshed below. Pets of the other slots are built afresh whenever pets may spawn.
    const bool isWanted = maySpawn && candidates[i] && !(isFightPet && current);
    if (const Ref<Pet> built = isWanted ? BuildPet(ownerPlayer, *candidates[i]) : nullptr) {
      slotPets_.push_back(built.Get());
      JoinOwner(*built, ownerPlayer, isFightPet);
      current = built;
    }
    if (!current) continue;
    current->AddPetBuffs();
    current->Buffs().Init();
    current->ActiveAwakenEffect(true);
  }
  pets.UpdatePetAttributes();
  pets.UpdatePetBuffs();
}

void ActorManager::UpdateElfPets(const Ref<Player>& ownerPlayer, const Ref<wing_config>& config) {
  if (!ownerPlayer || !ownerPlayer->OwnerActor) return;
  // Done before the config is looked at, so that a null one simply removes the elf.
  RemoveElfPetsByPlayerID(ownerPlayer->PlayerUID());
  const Ref<ElfPet> elf = config ? CharacterManager::CreateElfPet(ownerPlayer, config->editor_model_id) : nullptr;
  if (!elf) return;

  elf->ChangeModel();
  // The elf is registered only at the end, so this search can't take its own body for an obstacle.
  elf->SetPosition(GetEmptyPosition(ownerPlayer->Position(), kElfSpawnDistance));
  elf->OwnerActor->Object().SetActive(true);
  elf->OwnerActor->Init();
  UAIManager& brain = *elf->UAI();
  brain.Clear();
  for (const int id : kElfUtilityAIs) brain.AddAI(id);
  brain.RunAI(true);
  AddElfPet(elf);
}

Ref<Pet> ActorManager::GetPet(int playerId, int petId) {
  for (const Ref<Character>& entry : Pets()) {
    if (entry->CharaType() != CharacterType::Pet || !entry->Master() || entry->Master()->UID != playerId) continue;
    if (const Ref<Pet> pet = entry.As<Pet>(); pet->PetId == petId) return pet;
  }
  return nullptr;
}

}  // namespace tavu
