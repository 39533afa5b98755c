/*
 * Fills the steps of a chain from their assets or table rows and takes them apart again. A
 * Profession gets its ProfessionId later, from EvolveManager, since its constructor sets just Id.
 */
#include "game/character/evolve.h"

#include "data/prototype_storage.h"
#include "game/character/icons.h"
#include "game/player/quests/quest.h"

namespace tavu {

Ref<gui::Sprite> Evolve::Icon() const { return IconOrDummy(IconName); }

void Evolve::Release() {
  if (UpgradeQuest) UpgradeQuest->Release();
  UpgradeQuest = nullptr;
  // Each step keeps the next one alive, so a step still held elsewhere would otherwise hold on to
  // the rest of the chain.
  NextEvolve = nullptr;
}

Profession::Profession(const ProfessionAsset& asset) : ProfessionLevel(asset.ProfessionLevel), Limits(asset.Limits) {
  Id = asset.Id;
  Name = asset.Name;
  Description = asset.Description;
  IconName = asset.IconName;
  Model = asset.Model;
  CharaClass = asset.CharaClass;
  RebirthLevel = asset.RebirthLevel;
}

void Rebirth::UpdateByPrototype(int rebirthLevel) {
  const auto row = PrototypeStorage::Instance().dict_reborn_config.Find(&reborn_config::reborn, rebirthLevel);
  if (row) UpdateByPrototype(*row);
}

void Rebirth::UpdateByPrototype(const reborn_config& row) {
  Id = row.id;
  LevelMax = row.maxlevel;
  RebirthLevel = row.reborn;
  Description = row.description;
}

}  // namespace tavu
