/*
 * Derives the star and pet databases from the configuration tables; a pet looks its star up here
 * to learn which battle skills are unlocked.
 */
#include "game/player/pets/pet_database.h"

#include "data/prototype_storage.h"
#include "engine/core/reflect.h"

namespace tavu {

TAVU_REFLECT(PetStarData, BaseDatabaseAsset, SkillLevels, EnableMasterSkill);

void PetStarDatabase::UpdateByPrototype() {
  Clear();
  PetStarData unlocked;
  // One running total is copied into an entry per row: rows that add skill 1 and then 3 give {1}
  // and {1, 0, 1}.
  for (const Ref<pet_star_upgrade_config>& row : PrototypeStorage::Instance().dict_pet_star_upgrade_config) {
    unlocked.Id = row->id;
    if (const int skill = row->add_battle_skill; skill > 0) {
      if (std::ssize(unlocked.SkillLevels) < skill) unlocked.SkillLevels.resize(skill);
      ++unlocked.SkillLevels[skill - 1];
    }
    unlocked.EnableMasterSkill |= row->enable_master_skill > 0;
    Add(MakeRef<PetStarData>(unlocked));
  }
}

void PetDatabase::UpdateByPrototype() {
  CharacterDatabase::UpdateByPrototype();
  for (const auto& row : PrototypeStorage::Instance().dict_pet_config) GetOrAdd(row->id)->UpdateByPrototype(*row);
}

}  // namespace tavu
