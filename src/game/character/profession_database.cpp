/*
 * Fills the profession assets from the prototype table and finds them by class, profession level
 * and rebirth level. The database picks or adds an asset for a row and lets the asset copy the
 * row's columns; new Profession objects are then built from the asset that GetAsset finds.
 */
#include "game/character/profession_database.h"

#include "data/prototype_storage.h"
#include "engine/core/reflect.h"
#include "game/character/evolve.h"

namespace tavu {

TAVU_REFLECT(ProfessionLimit, void, RebirthLevel, PlayerLevel);
TAVU_REFLECT(ProfessionAsset, BaseDatabaseAsset, CharaClass, ProfessionLevel, RebirthLevel, IconName, Model,
             Description, Limits);

// Model is not among the columns copied, so an authored one is kept and a newly added asset has
// none.
void ProfessionAsset::UpdateByPrototype(const profession_config& row) {
  Id = row.id;
  Name = row.name;
  Description = row.description;
  CharaClass = static_cast<CharacterClassType>(row.career);
  IconName = row.icon;
  // A profession_id of 203 gives level 2: 203 % 100 is 3, less 1.
  ProfessionLevel = ProfessionLevelOf(row.profession_id);
  RebirthLevel = row.reborn;
  // front() needs an element to exist. Limits after the first are left as they are.
  if (Limits.empty()) Limits.emplace_back();
  Limits.front() = {.RebirthLevel = row.reborn, .PlayerLevel = row.minlevel};
}

Ref<ProfessionAsset> ProfessionDatabase::GetAsset(CharacterClassType classType, int professionLevel, int rebirthLevel) {
  // Scans in stored order, so the first of several matches wins.
  for (const Ref<ProfessionAsset>& asset : Objects()) {
    if (asset->CharaClass == classType && asset->ProfessionLevel == professionLevel &&
        asset->RebirthLevel == rebirthLevel) {
      return asset;
    }
  }
  return nullptr;
}

Ref<Profession> ProfessionDatabase::CreateProfessionInstance(CharacterClassType classType, int professionLevel,
                                                             int rebirthLevel) {
  const Ref<ProfessionAsset> asset = GetAsset(classType, professionLevel, rebirthLevel);
  return asset ? MakeRef<Profession>(*asset) : nullptr;
}

void ProfessionDatabase::UpdateByPrototype() {
  BaseDatabase::UpdateByPrototype();
  const auto& rows = PrototypeStorage::Instance().dict_profession_config;
  // With an asset for each row, the authored set is taken to be complete.
  const bool isComplete = Count() == rows.Count();
  for (const auto& row : rows) {
    // With 20 assets for 20 rows, a row whose id has no asset is skipped; with 19 assets it would
    // get a new one.
    if (const Ref<ProfessionAsset> asset = isComplete ? GetById(row->id) : GetOrAdd(row->id)) {
      asset->UpdateByPrototype(*row);
    }
  }
}

}  // namespace tavu
