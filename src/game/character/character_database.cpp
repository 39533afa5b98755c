/*
 * Registers the asset fields for reflection and lays rows of the prototype tables over the
 * database entries. The character pass patches the stats of each entry it finds. The monster
 * database runs that pass first and then writes each monster row into the entry of the same id.
 */
#include "game/character/character_database.h"

#include "data/prototype_storage.h"
#include "engine/core/reflect.h"

namespace tavu {

TAVU_REFLECT(BodyPartAsset, void, Slot, Model);
TAVU_REFLECT(PetConfig, void, MoveAnimationRate, AttackSpeedRate, AttackSpeedBase, StatCSV);
TAVU_REFLECT(CharacterAsset, BaseDatabaseAsset, StatAsset, ClassType, Race, Skills, StatCSV, petConfig, TemplateId,
             TemplateStatsId, Description, IconName, ModelName, BodyParts, Height, Radius, BossScale, DieDisappearDelay,
             DeathEffect, DefaultSE, DeathSE, WinSE, LoseSE);
TAVU_REFLECT(CharacterInstanceAsset, BaseDatabaseAsset, CharaType, ModelId, Level, PetStarBig, PetStarSmall, Skills,
             Buffs);

// The rows for the class come first and those for this id second, so the second pass has the last
// word where both write the same value. An attribute that the asset lacks is skipped, not created.
void CharacterAsset::UpdateByPrototype() {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  for (const auto& row : tables.dict_attrib_rate_config.FindAll(&attrib_rate_config::career, int(ClassType))) {
    if (const Ref<AttributeAsset> attribute = StatAsset.GetAttribute(static_cast<ActorStatType>(row->attrib))) {
      attribute->PowerRatio = row->power_rate;
      attribute->MaxValue = row->max_value;
    }
  }
  for (const auto& row : tables.dict_attribute_config.FindAll(&attribute_config::char_id, Id)) {
    if (const Ref<AttributeAsset> attribute = StatAsset.GetAttribute(static_cast<ActorStatType>(row->attrib_type))) {
      attribute->UpdateByPrototype(*row);
    }
  }
}

void CharacterAsset::UpdateByPrototype(const monster_config& row) {
  Id = row.id;
  TemplateId = row.template_;
  Description = row.desc;
  IconName = row.icon;
  Name = row.name;
  BossScale = row.scale;
  Race = static_cast<ENUM_RACE>(row.race);
  // A row without a sound keeps the one the entry already has.
  if (!row.sound_effect.empty()) DefaultSE = row.sound_effect;
}

void CharacterAsset::UpdateByPrototype(const pet_config& row) {
  Id = row.id;
  Name = row.name;
  Description = row.descripition;
  Race = static_cast<ENUM_RACE>(row.race);
  if (row.attack_speed > 0) petConfig.AttackSpeedBase = row.attack_speed;
  // The stats row is found by the pet's `model_id`, not by its id. Without such a row
  // `TemplateStatsId` stays as it was.
  if (const auto stats = PrototypeStorage::Instance().dict_pet_self_attrib_config.Get(row.model_id)) {
    TemplateStatsId = stats->modle;
  }
}

Ref<CharacterAsset> CharacterDatabase::GetByClass(CharacterClassType classType) const {
  for (const Ref<CharacterAsset>& asset : Objects()) {
    if (asset->ClassType == classType) return asset;
  }
  return nullptr;
}

void CharacterDatabase::UpdateByPrototype() {
  BaseDatabase::UpdateByPrototype();
  for (const Ref<CharacterAsset>& asset : Objects()) asset->UpdateByPrototype();
}

void MonsterDatabase::UpdateByPrototype() {
  CharacterDatabase::UpdateByPrototype();
  // A row whose id is not in the database yet gets a new entry.
  for (const auto& row : PrototypeStorage::Instance().dict_monster_config) GetOrAdd(row->id)->UpdateByPrototype(*row);
}

}  // namespace tavu
