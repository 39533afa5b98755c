#pragma once

#include <string>
#include <vector>

#include "data/conditions/stat_types.h"
#include "data/databases/database.h"

namespace tavu {

/// How one kind of stat is shown; `Id` is its `ActorStatType`.
class ActorStatTypeAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(ActorStatTypeAsset);

  std::string NameShort;
  /// Shown when the message table has no text for `LocalizedTextId`.
  std::string DisplayName;
  std::string Description;
  std::string Icon;
  /// A group, picked by `GetAssetsByLevel`.
  int StatLevel = 0;
  /// 1 for the stats that level-up and change summaries report.
  int StatDisplayLevel = 0;
  /// Only orders above 0 are listed.
  int DisplayOrder = 0;
  int LocalizedTextId = 0;
  ActorStatDisplayType DisplayType = ActorStatDisplayType::FloatValue;
  bool AllowBelowZero = true;
};

class ActorStatTypeDatabase final : public BaseDatabase<ActorStatTypeAsset> {
 public:
  static constexpr std::string_view kFileName = "StatTypeDatabase";
  static ActorStatTypeDatabase& Instance() { return DatabaseManager::Instance().Get<ActorStatTypeDatabase>(); }

  /// The enumerator's name for a type that has no asset.
  std::string GetStatDisplayName(ActorStatType type) const;
  ActorStatDisplayType GetStatDisplayType(ActorStatType type) const;
  std::vector<Ref<ActorStatTypeAsset>> GetAssetsByLevel(int level) const;
  /// The listed types by display order.
  const std::vector<ActorStatType>& SortedDisplayStatTypes();

 private:
  std::vector<ActorStatType> sortedTypes_;
};

}  // namespace tavu
