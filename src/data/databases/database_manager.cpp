/*
 * Loads the authored databases by two routes: a routine that walks the start-up set, and a
 * blocking load at the first request for one. Both end in Adopt, which keeps one instance per
 * file, so whichever route comes first creates it and the other shares it. The start-up route also
 * lists its databases in order, and UpdateByPrototype patches them in that order.
 */
#include "data/databases/database_manager.h"

#include "data/databases/database.h"

#include "engine/core/ordered_map.h"
#include "engine/core/routine.h"
#include "engine/core/type_name.h"
#include "shell/asset_manager.h"

namespace tavu {
namespace {

// A missing required file leaves an empty entry, which UpdateByPrototype reports; a missing
// optional one leaves no trace.
struct StartUpDatabase {
  std::string_view file_name;
  bool required = false;
};

/// Patches run in this order too, and later ones read the results of earlier ones.
constexpr StartUpDatabase kStartUpSet[] = {
    {"ItemDatabase"},
    {"skillDatabase"},
    {"skillRuneDatabase"},
    {"buffDatabase"},
    {"CharacterDatabase", true},
    {"NormalStageDatabase"},
    {"ArenaStageDatabase", true},
    {"DevilSpaceDatabase"},
    {"SkyTowerDatabase", true},
    {"MazeStageDatabase"},
    {"EliteStageDatabase", true},
    {"EquipmentSetDatabase"},
    {"EquipmentSlot"},
    {"ProfessionDatabase", true},
    {"petStarDatabase"},
    {"MonsterDatabase", true},
    {"PetDatabase"},
    {"GuildRaidStageDatabase"},
    {"GuildWarStageDatabase"},
    {"WorldBossStageDatabase"},
    {"StageDatabase"},
    {"StatTypeDatabase"},
    {"ItemQualityDatabase"},
    {"statLevelDatabase"},
    {"MeltingStageDatabase"},
    {"PrestigeStageDatabase"},
    {"AdventurerQuestStageDatabase"},
};

std::string PathOf(std::string_view file_name) { return fmt::format("databases/{}.json", file_name); }

}  // namespace

DatabaseManager& DatabaseManager::Instance() {
  static DatabaseManager instance;
  return instance;
}

void DatabaseManager::InitDatabases() {
  // The flag is set before loading begins, so a second call during the load starts nothing.
  if (std::exchange(started_, true)) return;
  StartRoutine(LoadStartUpSet());
}

void DatabaseManager::UpdateByPrototype() {
  for (const Ref<ScriptableDatabase>& database : databases_) {
    if (database) {
      database->UpdateByPrototype();
    } else {
      LogError("Database is null!");
    }
  }
}

// The map keeps only a view, so the name must outlive the manager, as a kFileName constant does.
void DatabaseManager::RegisterFactory(std::string_view file_name, Factory create) { factories_[file_name] = create; }

ScriptableDatabase& DatabaseManager::GetDatabase(std::string_view file_name, Factory create,
                                                 const std::type_info& type) {
  if (const auto loaded = instances_.find(file_name); loaded != instances_.end()) return *loaded->second;
  const Ref<TextAsset> file = AssetManager::Instance().LoadAsset<TextAsset>(PathOf(file_name));
  if (!file) LogWarning("No database found of type {}", ReadableName(type));
  // An empty array stands in for a missing file. The empty instance is kept, so later requests
  // find it and the warning isn't repeated.
  return *Adopt(file_name, create, file ? std::string_view(file->text) : "[]");
}

Ref<ScriptableDatabase> DatabaseManager::Adopt(std::string_view file_name, Factory create, std::string_view json) {
  Ref<ScriptableDatabase>& database = instances_[file_name];
  // An instance may exist already, made by Get while the routine was waiting for the file; the
  // text is then ignored.
  if (!database) {
    database = create();
    database->ReadRecords(json, PathOf(file_name));
  }
  return database;
}

void DatabaseManager::Unload() {
  instances_.clear();
  databases_.clear();
  started_ = false;
  inited_ = false;
}

Routine DatabaseManager::LoadStartUpSet() {
  for (const StartUpDatabase& entry : kStartUpSet) {
    const Factory create = ValueOr(factories_, entry.file_name);
    // A file without a registered class is skipped even when it is required, and leaves no empty
    // entry.
    if (!create) continue;
    const Ref<AssetLoadOp> request =
        AssetManager::Instance().LoadAssetAsync(PathOf(entry.file_name), typeid(TextAsset));
    // Waiting for each file before asking for the next keeps databases_ in the order of the set.
    co_await request;
    if (const Ref<TextAsset> file = request->Asset.As<TextAsset>()) {
      databases_.push_back(Adopt(entry.file_name, create, file->text));
    } else if (entry.required) {
      databases_.emplace_back();
    }
  }
  inited_ = true;
}

}  // namespace tavu
