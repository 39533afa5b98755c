/*
 * Builds a pet's stats from a template, then scales them to the pet itself. ConfigurateStats(int)
 * picks the template id and hands over to the overload without arguments, which fills the base
 * stats and borrows the master's speed. UpdatePetStats works on the stats those two have set up,
 * and it can be repeated, since it replaces its own quality modifiers.
 */
#include "game/player/pets/pet_stats.h"

#include "data/prototype_storage.h"
#include "game/character/entity_level.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_database.h"

namespace tavu {

Handle<Pet> PetStats::ParentPet() const { return Parent.As<Pet>(); }

void PetStats::UpdatePetStats() {
  Pet& pet = *ParentPet();
  const Ref<ActorAttribute> growth = GetStat(ActorStatType::LevelParam);
  const Ref<pet_star_upgrade_config> star = pet.GetPetStarUpgradeConfig();
  // The star's rate is applied to a Power curve alone; with another scaler StarLevel stays as it
  // was too.
  if (star && growth && growth->LevelScaler && growth->LevelScaler->Type == StatLevelScalerType::Power) {
    pet.StarLevel = star->id;
    growth->SetScalerParameter(star->attrib_rate);
    growth->UpdateLinkers();
  }
  if (!pet.PrototypeData) return;

  // Taking the old quality modifiers out first keeps a second call from stacking them.
  ClearAllModifiersBySource(StatModifierSource::PetQuality, false);
  if (const auto model = PrototypeStorage::Instance().dict_pet_self_attrib_config.Get(pet.PrototypeData->model_id)) {
    for (const auto& [type, percent] : DataParserHelper::getIdAndFloatsFromString(model->array)) {
      const Ref<ActorAttribute>& stat = CreateOrGetAttribute(static_cast<ActorStatType>(type));
      if (!stat) continue;
      // The rows hold percentages: 20 becomes a ratio of 0.2.
      stat->AddModifier(StatModifier::CreateInstance(StatModifierType::StatModifierBasePercentFinal, percent / 100,
                                                     StatModifierSource::PetQuality));
    }
  }
  SetCharacterLevel(pet.Level().Level());
  UpdateAllStatModifiers();
}

void PetStats::ConfigurateStats(int id) {
  const Handle<Pet> pet = ParentPet();
  const CharacterDatabase& templates = CharacterDatabase::Instance();
  const Ref<CharacterAsset> asset =
      pet && pet->PrototypeData ? PetDatabase::Instance().GetById(pet->PetId) : templates.GetById(id);
  if (!asset) return;
  // An unset or unknown TemplateStatsId falls back to the id that was passed in.
  SetId(asset->TemplateStatsId > 0 && templates.GetById(asset->TemplateStatsId) ? asset->TemplateStatsId : id);
  ConfigurateStats();
}

void PetStats::ConfigurateStats() {
  CharacterStats::ConfigurateStats();
  const Handle<Pet> pet = ParentPet();
  if (!pet || !Template()) return;
  pet->UpdateAttackSpeed();
  if (!pet->Master()) return;

  // Copies the master's speed as it is now; the copy doesn't follow later changes.
  if (const Ref<ActorAttribute> pace = pet->Master()->Stats().GetStat(ActorStatType::MoveSpeed)) {
    CreateOrGetAttribute(ActorStatType::MoveSpeed)->SetStatBaseValue(pace->StatValue());
  }
  AddModifier(ActorStatType::SightRange,
              StatModifier::CreateInstance(StatModifierType::StatModifierBasePercent, 1, StatModifierSource::Pet),
              true);
  // A starting level; UpdatePetStats puts the pet's own in its place.
  SetCharacterLevel(1);
}

}  // namespace tavu
