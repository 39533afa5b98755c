/*
 * Fills stage records from the configuration tables. Each UpdateByPrototype overwrites what it
 * takes from its table and leaves the rest of the record as it was. The stage table patches only
 * the first monster group, whereas the guild and melting tables replace all groups through
 * TakeWaves.
 */
#include "game/modes/stages/stage_asset.h"

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"

namespace tavu {
namespace {

/// For the tables that list a stage's waves column by column.
template <class Row>
void TakeWaves(StageAsset& asset, const Row& row) {
  // Clearing lets a repeated update replace the waves instead of doubling them. An empty column
  // adds no group: with only columns 1 and 3 filled, their groups get indices 0 and 1.
  asset.MonsterGroups.clear();
  for (const std::string* ids :
       {&row.monster_id_1, &row.monster_id_2, &row.monster_id_3, &row.monster_id_4, &row.monster_id_5,
        &row.monster_id_6, &row.monster_id_7, &row.monster_id_8, &row.monster_id_9, &row.monster_id_10}) {
    asset.AddMonsterGroup(*ids);
  }
  asset.PlayerStartId = row.player_start;
  asset.SpawnerIds = DataParserHelper::getIntListFromString(row.monster_spawn);
}

/// An unknown monster leaves the old id in its place if the list keeps its length, and is skipped otherwise.
void PatchGroup(MonsterGroup& group, const std::vector<int>& ids) {
  // The lengths are compared before the list is cleared. If 99 is unknown, {5, 6} patched with {7,
  // 99} becomes {7, 6}, but with {7, 99, 8} it becomes {7, 8}. An empty list empties the group.
  const bool inPlace = group.MonsterIds.size() == ids.size();
  if (!inPlace) group.MonsterIds.clear();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (!PrototypeStorage::Instance().dict_monster_config.Get(ids[i])) continue;
    if (inPlace) {
      group.MonsterIds[i] = ids[i];
    } else {
      group.AddMonster(ids[i]);
    }
  }
}

}  // namespace

TAVU_REFLECT(MonsterGroup, void, MonsterLevel, MonsterIds);
TAVU_REFLECT(StageAsset, BaseDatabaseAsset, StageLevel, Rebirth, DisplayLevel, stageType, PlayerStartId, BossId,
             BossLevel, MonsterGroups, SpawnerIds, MonstersToKill, MonsterLevel, MonsterCountMin, MonsterCountMax,
             OverwriteMap, MapName, TemplateMapId, Fog, FogStart, FogEnd, FogColor, AmbientSC, AmbientEC, AmbientGC,
             OverwriteCharcterLight, CharacterLightIntensity, CharacterLightRange, CharacterLightColor, UseWaterEffect,
             WaterEffectMat);

void MonsterGroup::RemoveMonster(int id) {
  // Of an id listed twice, only the first copy goes.
  if (const auto found = std::ranges::find(MonsterIds, id); found != MonsterIds.end()) MonsterIds.erase(found);
}

int MonsterGroup::RandomGetMonsterId() const {
  // Repeated ids weigh more: {3, 3, 4} gives 3 two times out of three. An empty group gives 0.
  return MonsterIds.empty() ? 0 : MonsterIds[Random::Range(0, static_cast<int>(MonsterIds.size()))];
}

void StageAsset::UpdateByPrototype(const stage_config& row) {
  Id = row.id;
  Name = row.name;
  DisplayLevel = row.progress;
  StageLevel = row.level;
  Rebirth = row.reborn;
  BossId = row.bossid;
  MapName = row.map;
  TemplateMapId = row.map_id;
  MonsterLevel = row.monster_level;

  const float_range count = DataParserHelper::getRangeFromString(row.monster_number);
  // Fractions are cut off, so 2.9 becomes 2.
  MonsterCountMin = TruncateToInt(count.min);
  MonsterCountMax = TruncateToInt(count.max);
  // The patch below needs a first group to work on; later groups keep their monsters.
  if (MonsterGroups.empty()) MonsterGroups.emplace_back();
  PatchGroup(MonsterGroups.front(), DataParserHelper::getIntListFromString(row.monster_type));
}

void StageAsset::UpdateByPrototype(const maze_map_config& row) {
  Id = row.id;
  Name = row.name;
  Rebirth = row.reborn;
}

void StageAsset::UpdateByPrototype(const guild_stage_config& row) { TakeWaves(*this, row); }

void StageAsset::UpdateByPrototype(const melting_stage_config& row) { TakeWaves(*this, row); }

void StageAsset::AddMonsterGroup(std::string_view ids) {
  MonsterGroup group;
  for (const int id : DataParserHelper::getIntListFromString(ids)) {
    // Ids of 0 or less are dropped, and a list with nothing else adds no group.
    if (id > 0) group.AddMonster(id);
  }
  if (!group.MonsterIds.empty()) MonsterGroups.push_back(std::move(group));
}

}  // namespace tavu
