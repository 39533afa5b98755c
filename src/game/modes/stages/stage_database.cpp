/*
 * Fills the stage databases from the configuration tables and turns their records into playable
 * stages. A refresh runs the base class's pass first, then lays each matching table row over the
 * record of the same id, adding a record where there is none. Creation looks a record up by id, by
 * level or by rebirth and display level, and wraps it in a new stage whose type comes from the
 * record or from the database. One mapping ties a kind of stage to the database that takes its
 * rows.
 */
#include "game/modes/stages/stage_database.h"

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "data/table_bounds.h"
#include "engine/core/math.h"
#include "game/modes/stages/stage.h"

namespace tavu {
namespace {

/// Each wave's monsters are made at once, and the field is budgeted for a few hundred fighters.
constexpr int kMostMonstersInAWave = 100;

// A record without a row in the table keeps what stage_config gave it.
template <class Row>
void PatchWaves(StageAsset& record, const RecordMap<Row>& table) {
  if (const Ref<Row> row = table.Get(record.Id)) record.UpdateByPrototype(*row);
}

/// A stage of the database's type, except from those that leave the type to the record.
Ref<Stage> MakeStage(const StageDatabase& database, const Ref<StageAsset>& record) {
  const Ref<Stage> stage = MakeRef<Stage>(record);
  switch (database.Kind()) {
    case StageKind::None:
    case StageKind::Arena:
    case StageKind::Elite:
    case StageKind::WorldBoss:
      break;
    default:
      stage->stageType = database.DataStageType();
  }
  return stage;
}

}  // namespace

StageDatabase* StageDatabase::OfKind(StageKind kind) {
  switch (kind) {
    case StageKind::Singleplay:
      return &NormalStageDatabase::Instance();
    case StageKind::SkyTower:
      return &SkyTowerDatabase::Instance();
    case StageKind::DevilSpace:
      return &DevilSpaceDatabase::Instance();
    case StageKind::Arena:
      return &ArenaStageDatabase::Instance();
    case StageKind::GuildRaid:
      return &GuildRaidStageDatabase::Instance();
    case StageKind::Maze:
      return &MazeStageDatabase::Instance();
    case StageKind::Elite:
      return &EliteStageDatabase::Instance();
    case StageKind::WorldBoss:
      return &WorldBossStageDatabase::Instance();
    case StageKind::Prestige:
      return &PrestigeStageDatabase::Instance();
    case StageKind::Melting:
      return &MeltingStageDatabase::Instance();
    case StageKind::AdventurerQuest:
      return &AdventurerQuestDatabase::Instance();
    case StageKind::GuildWar:
      return &GuildWarStageDatabase::Instance();
    default:
      return nullptr;
  }
}

void StageDatabase::UpdateByPrototype() {
  BaseDatabase::UpdateByPrototype();
  const StageKind kind = Kind();
  // The templates stop here; otherwise they would go on to claim the rows whose type_enum equals
  // None.
  if (kind == StageKind::None) return;

  const PrototypeStorage& tables = PrototypeStorage::Instance();
  for (const Ref<stage_config>& row : tables.dict_stage_config) {
    if (row->type_enum != static_cast<int>(kind)) continue;
    const float_range wave = DataParserHelper::getRangeFromString(row->monster_number);
    // Tested before GetOrAdd, so a refused row neither adds a record nor changes one that exists,
    // and its row in the mode's own table isn't applied either.
    if (!WithinBound("stage_config", row->id, "monster_number", TruncateToInt(wave.max), kMostMonstersInAWave)) {
      continue;
    }
    StageAsset& record = *GetOrAdd(row->id);
    record.UpdateByPrototype(*row);
    // The mode's own table comes second, so where both tables set a field, its value is the one
    // that stays.
    if (kind == StageKind::GuildRaid || kind == StageKind::GuildWar || kind == StageKind::Prestige) {
      PatchWaves(record, tables.dict_guild_stage_config);
    } else if (kind == StageKind::Melting) {
      PatchWaves(record, tables.dict_melting_stage_config);
    }
  }
  // Maze rows run in a pass of their own because GetOrAdd also makes records for ids that
  // stage_config lacks, which PatchWaves can't do.
  if (kind != StageKind::Maze) return;
  for (const Ref<maze_map_config>& row : tables.dict_maze_map_config) GetOrAdd(row->id)->UpdateByPrototype(*row);
}

Ref<Stage> StageDatabase::CreateStageInstance(int id) {
  const Ref<StageAsset> record = GetById(id);
  if (!record) {
    LogInfo("No stage data. id: {}", id);
    return nullptr;
  }
  const StageKind kind = Kind();
  // This writes to the shared record, so the type outlasts this one stage. It has to precede
  // MakeStage, which leaves the type to the record for Arena and WorldBoss.
  if (kind == StageKind::Singleplay || kind == StageKind::Arena || kind == StageKind::WorldBoss) {
    record->stageType = DataStageType();
  }
  const Ref<Stage> stage = MakeStage(*this, record);
  // A world boss stands on a campaign stage; the request's mode type is what chooses its mode.
  if (kind == StageKind::WorldBoss) stage->stageType = StageType::SingleplayStage;
  return stage;
}

// Levels needn't be unique: the first match in the order of Objects() wins.
Ref<Stage> StageDatabase::CreateStageByLevel(int level) const {
  for (const Ref<StageAsset>& record : Objects()) {
    if (record->StageLevel == level) return MakeStage(*this, record);
  }
  return nullptr;
}

// Both numbers must match: asking for rebirth 1, level 5 passes over a record with rebirth 0,
// level 5.
Ref<Stage> StageDatabase::CreateStageByDisplayLevel(int rebirth, int level) const {
  for (const Ref<StageAsset>& record : Objects()) {
    if (record->DisplayLevel == level && record->Rebirth == rebirth) return MakeRef<Stage>(record);
  }
  return nullptr;
}

// The Instance() functions find their database in this manager by type, so this belongs before
// their first use. A new kind needs an entry here and a case in OfKind.
void RegisterStageDatabases() {
  DatabaseManager::Instance()
      .Register<StageDatabase, NormalStageDatabase, SkyTowerDatabase, DevilSpaceDatabase, ArenaStageDatabase,
                GuildRaidStageDatabase, MazeStageDatabase, EliteStageDatabase, WorldBossStageDatabase,
                PrestigeStageDatabase, MeltingStageDatabase, AdventurerQuestDatabase, GuildWarStageDatabase>();
}

StageKind KindOfStage(int stageId) {
  const Ref<stage_config> row = PrototypeStorage::Instance().dict_stage_config.Get(stageId);
  // The cast doesn't check the number; OfKind answers null for one that it has no case for.
  return row ? static_cast<StageKind>(row->type_enum) : StageKind::None;
}

}  // namespace tavu
