/*
 * Gives each kind of stage a database type of its own, all holding StageAsset records and sharing
 * one base's code for loading and creation. A class template supplies the two answers that tell
 * them apart, the stage type they hand out and the kind of row they take, so a concrete database
 * adds just its name. The base is also used directly, for the templates. Callers reach an instance
 * by its class or by its kind, then ask it for a new stage.
 */
#pragma once

#include "data/databases/database.h"
#include "data/databases/database_manager.h"
#include "game/modes/stages/stage_asset.h"

namespace tavu {

class Stage;

/// The templates, whose look other stages borrow; and the base of the database of each kind of stage.
class StageDatabase : public BaseDatabase<StageAsset> {
 public:
  // Each concrete database hides this with its own name; one that left it out would share the
  // templates' name.
  static constexpr std::string_view kFileName = "StageDatabase";
  static StageDatabase& Instance() { return DatabaseManager::Instance().Get<StageDatabase>(); }
  /// Null for a kind that has no database.
  static StageDatabase* OfKind(StageKind kind);

  // The shared code asks this and Kind() through virtual calls, which is how one implementation
  // serves every database.
  virtual StageType DataStageType() const { return StageType::Template; }
  /// The rows of `stage_config` that it takes.
  virtual StageKind Kind() const { return StageKind::None; }

  // With Kind() at None it ends after the base class's pass, so no row of stage_config reaches the
  // templates.
  void UpdateByPrototype() override;

  // Each is empty if no record matches, which only the first logs.
  Ref<Stage> CreateStageInstance(int id);
  // Const, unlike CreateStageInstance, which for some kinds writes the type into the record.
  Ref<Stage> CreateStageByLevel(int level) const;
  /// The stage has its record's type.
  Ref<Stage> CreateStageByDisplayLevel(int rebirth, int level) const;
};

// Self is the concrete class itself, so that SkyTowerDatabase::Instance() looks up and returns a
// SkyTowerDatabase.
template <class Self, StageType kType, StageKind kKind>
class StageDatabaseOf : public StageDatabase {
 public:
  static Self& Instance() { return DatabaseManager::Instance().Get<Self>(); }
  StageType DataStageType() const override { return kType; }
  StageKind Kind() const override { return kKind; }
};

// As a struct it inherits publicly by default, which OfKind relies on to return it as a
// StageDatabase pointer.
struct NormalStageDatabase final
    : StageDatabaseOf<NormalStageDatabase, StageType::SingleplayStage, StageKind::Singleplay> {
  static constexpr std::string_view kFileName = "NormalStageDatabase";
};
struct SkyTowerDatabase final : StageDatabaseOf<SkyTowerDatabase, StageType::SkyTower, StageKind::SkyTower> {
  static constexpr std::string_view kFileName = "SkyTowerDatabase";
};
struct DevilSpaceDatabase final : StageDatabaseOf<DevilSpaceDatabase, StageType::DevilSpace, StageKind::DevilSpace> {
  static constexpr std::string_view kFileName = "DevilSpaceDatabase";
};
struct ArenaStageDatabase final : StageDatabaseOf<ArenaStageDatabase, StageType::ArenaStage, StageKind::Arena> {
  static constexpr std::string_view kFileName = "ArenaStageDatabase";
};
struct GuildRaidStageDatabase final
    : StageDatabaseOf<GuildRaidStageDatabase, StageType::GuildRaidStage, StageKind::GuildRaid> {
  static constexpr std::string_view kFileName = "GuildRaidStageDatabase";
};
struct MazeStageDatabase final : StageDatabaseOf<MazeStageDatabase, StageType::MazeStage, StageKind::Maze> {
  static constexpr std::string_view kFileName = "MazeStageDatabase";
};
struct EliteStageDatabase final : StageDatabaseOf<EliteStageDatabase, StageType::EliteStage, StageKind::Elite> {
  static constexpr std::string_view kFileName = "EliteStageDatabase";
};
struct WorldBossStageDatabase final
    : StageDatabaseOf<WorldBossStageDatabase, StageType::WorldBoss, StageKind::WorldBoss> {
  static constexpr std::string_view kFileName = "WorldBossStageDatabase";
};
struct PrestigeStageDatabase final
    : StageDatabaseOf<PrestigeStageDatabase, StageType::PrestigeStage, StageKind::Prestige> {
  static constexpr std::string_view kFileName = "PrestigeStageDatabase";
};
struct MeltingStageDatabase final : StageDatabaseOf<MeltingStageDatabase, StageType::MeltingStage, StageKind::Melting> {
  static constexpr std::string_view kFileName = "MeltingStageDatabase";
};
struct AdventurerQuestDatabase final
    : StageDatabaseOf<AdventurerQuestDatabase, StageType::AdventurerQuest, StageKind::AdventurerQuest> {
  // Unlike its siblings' names, this one differs from the class name, so neither can be worked out
  // from the other.
  static constexpr std::string_view kFileName = "AdventurerQuestStageDatabase";
};
struct GuildWarStageDatabase final
    : StageDatabaseOf<GuildWarStageDatabase, StageType::GuildWarStage, StageKind::GuildWar> {
  static constexpr std::string_view kFileName = "GuildWarStageDatabase";
};

// Covers the templates as well as the twelve kinds.
void RegisterStageDatabases();

/// `None` for an id without a row.
StageKind KindOfStage(int stageId);

}  // namespace tavu
