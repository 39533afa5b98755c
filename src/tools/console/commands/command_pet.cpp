#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/ai/uai_manager.h"
#include "game/character/animation_manager.h"
#include "game/character/character_manager.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/character/stats/stat_modifier.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/player_manager.h"
#include "tools/console/commands/game_command.h"
#include "ui/features/guild/guild_keys.h"

namespace tavu {
namespace {

constexpr int kElfTemplate = 501;
constexpr float kElfDistance = 3;
constexpr int kElfAIs[] = {6, 7, 8};

void SetAttackSpeed(Character& pet, float percent) {
  CharacterStats& stats = pet.Stats();
  if (!stats.ContainStat(ActorStatType::AttackSpeed)) return;
  stats.ClearModifiers(ActorStatType::AttackSpeed);
  if (percent != 0) {
    stats.AddModifier(ActorStatType::AttackSpeed,
                      StatModifier::CreateInstance(StatModifierType::StatModifierTotalPercent, percent));
  }
  stats.UpdateStatModifiers(ActorStatType::AttackSpeed);
}

void SetPetAttackSpeed(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const float percent = LenientFloat(arguments[0]);
  for (const Ref<Character>& pet : ActorManager::Instance().Pets()) {
    if (pet) SetAttackSpeed(*pet, percent);
  }
  for (const Ref<Pet>& pet : PetManager::Instance().Pets().Pets()) {
    if (pet) SetAttackSpeed(*pet, percent);
  }
}

void ShowDonationUid(const ConsoleArguments&) {
  const Ref<bool> shown = TD::obj.Get<bool>(kShowDonationUidKey);
  TD::obj.Set(kShowDonationUidKey, !(shown && *shown));
}

void SetElf(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const int number = LenientInt(arguments[0]);
  ActorManager& actors = ActorManager::Instance();
  actors.RemoveElfPets();
  const Ref<Player> player = PlayerManager::LocalPlayer();
  if (number == 0 || !player) return;
  const Ref<ElfPet> elf = CharacterManager::CreateElfPet(player, kElfTemplate);
  if (!elf) return;
  elf->ChangeModel();
  elf->SetPosition(ActorManager::GetEmptyPosition(player->Position(), kElfDistance));
  if (elf->OwnerActor) {
    elf->OwnerActor->Object().SetActive(true);
    elf->OwnerActor->Init();
  }
  if (const Handle<UAIManager> brain = elf->UAI()) {
    brain->Clear();
    for (const int id : kElfAIs) brain->AddAI(id);
    brain->RunAI(true);
  }
  actors.AddElfPet(elf);
}

}  // namespace

void CommandPet::Register(CommandRegistry& registry) {
  registry.Add({"set movespeed rate", "", [](const ConsoleArguments& arguments) {
                  if (!arguments.empty()) AnimationManager::AddMoveSpeedRate = LenientFloat(arguments[0]);
                }});
  registry.Add({"pet attackspeed", "", &SetPetAttackSpeed});
  registry.Add({"show donation uid", "", &ShowDonationUid});
  registry.Add({"pet count", "", [](const ConsoleArguments& arguments) {
                  if (arguments.empty()) return;
                  if (const std::optional<int> count = TryParseInt(arguments[0])) PetManager::FightPetCount = *count;
                }});
  registry.Add({"set elf", "", &SetElf});
  registry.Add({"set ui elf", "", [](const ConsoleArguments&) {}});
}

}  // namespace tavu
