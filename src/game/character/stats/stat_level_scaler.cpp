/*
 * Computes the part of an attribute that follows the level. ScaleStat stores the level and, for
 * the Database kind, copies the stat's column from a level table into the scaler. Value then works
 * from the stored fields alone, so it needs no lookup.
 */
#include "game/character/stats/stat_level_scaler.h"

#include <cmath>

#include "game/character/character.h"
#include "game/character/character_database.h"
#include "game/character/stats/stat_collection.h"
#include "game/character/stats/stat_level_database.h"

namespace tavu {
namespace {

// A fight pet tries the table named in its pet settings first and falls back to the template's
// common one if that name is empty or finds nothing.
Ref<StatLevelAsset> FindLevelTable(int templateId, const ActorStatsCollection* stats) {
  const Ref<CharacterAsset> asset = CharacterDatabase::Instance().GetById(templateId);
  if (!asset) return nullptr;
  const auto& tables = StatLevelDatabase::Instance();
  const bool isFightPet = stats && stats->Parent && stats->Parent->CharaType() == CharacterType::FightPet;
  if (isFightPet && !asset->petConfig.StatCSV.empty()) {
    if (Ref<StatLevelAsset> table = tables.GetByName(asset->petConfig.StatCSV)) return table;
  }
  return tables.GetByName(asset->StatCSV);
}

}  // namespace

float StatLevelScaler::Value() const {
  const auto level = static_cast<float>(level_);
  switch (Type) {
    case StatLevelScalerType::Multiple:
      return level * Parameter;
    case StatLevelScalerType::Power:
      return std::pow(level, Parameter);
    // None lands here as well and gives the stored table value, which starts at 0.
    default:
      return tableValue_;
  }
}

void StatLevelScaler::ScaleStat(const ActorAttribute& parent, int level) {
  if (Type == StatLevelScalerType::Database) {
    const Ref<StatLevelAsset> table = FindLevelTable(CharaId, parent.ParentStats);
    const Ref<CharacterLevelStatsAsset> row = table ? table->GetByLevel(level) : nullptr;
    if (!row) return;
    // A row without this stat keeps the previous number, while the level below still moves on.
    tableValue_ = row->ValueOf(parent.StatType).value_or(tableValue_);
  }
  level_ = level;
}

}  // namespace tavu
