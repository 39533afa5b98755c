#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/stat_types.h"
#include "data/databases/database.h"

namespace tavu {

/// The primary stats at one level.
class CharacterLevelStatsAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(CharacterLevelStatsAsset);

  /// Nothing for a stat that has no column.
  std::optional<float> ValueOf(ActorStatType type) const;

  int Level = 0;
  int Strength = 0;
  int Agility = 0;
  int Stamina = 0;
  int Intellegence = 0;
  int ArmorClass = 0;
  float AttackSpeed = 0;
  /// The power that this level adds; the arena shifts an opponent's level by it.
  int DeltaPower = 0;
};

/// A level table. Templates name theirs in `StatCSV`; a profession's also has the id of its template.
class StatLevelAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(StatLevelAsset);

  Ref<CharacterLevelStatsAsset> GetByLevel(int level) const;
  /// Replaces the rows by the lines after the header, whose cells are a row's fields in order. Skips a bad line.
  void UpdateByCSV(std::string_view text);
  void OnAfterLoad() override;

  std::vector<Ref<CharacterLevelStatsAsset>> LevelStats;

 private:
  /// The rows as authored, when they are given as comma-separated text.
  std::string csv_;
};

class StatLevelDatabase final : public BaseDatabase<StatLevelAsset> {
 public:
  static constexpr std::string_view kFileName = "statLevelDatabase";
  static StatLevelDatabase& Instance() { return DatabaseManager::Instance().Get<StatLevelDatabase>(); }

  Ref<StatLevelAsset> GetByName(std::string_view name) const;
};

}  // namespace tavu
