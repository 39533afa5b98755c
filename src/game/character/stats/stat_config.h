#pragma once

#include <optional>
#include <vector>

#include "game/character/character_types.h"
#include "game/character/stats/stat_level_scaler.h"
#include "game/character/stats/stat_linker.h"
#include "game/skills/value_list_assets.h"

namespace tavu {

struct attribute_config;

/// An authored linker, listed by the attribute that it feeds. `ValuesFloat` holds its `Params`; for the rate kinds
/// `ValuesInt` starts with the level-parameter stat.
class StatLinkerAsset final : public ValueListAssets {
  TAVU_REFLECTED(StatLinkerAsset);

  /// Empty for a type that is no kind of linker.
  static Ref<StatLinkerAsset> CreateStatLinkerAsset(ActorStatLinkerType type);
  /// Creates the stats that it reads; nothing if one of them can't be had.
  std::optional<ActorStatLinker> CreateLinker(ActorStatsCollection& stats) const;

  /// The stat that is read.
  ActorStatType LinkStat = ActorStatType::None;
  ActorStatLinkerType LinkerType = ActorStatLinkerType::None;
};

/// An authored level scaler; `ValuesFloat` starts with its ratio or exponent.
class StatLevelScalerAsset final : public ValueListAssets {
  TAVU_REFLECTED(StatLevelScalerAsset);

  /// Nothing for a type that is no kind of scaler.
  std::optional<StatLevelScaler> CreateStatLevelScaler(int charaId) const;

  StatLevelScalerType LevelScalerType = StatLevelScalerType::None;
};

/// One stat of a template.
class AttributeAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(AttributeAsset);

  /// Numbers a linker that has no id yet.
  void AddLinker(const Ref<StatLinkerAsset>& linker);
  void UpdateByPrototype(const attribute_config& row);

  ActorStatType StatType = ActorStatType::None;
  float BaseValue = 0;
  /// The coefficients of the rate linkers that read this stat: the scale of the level term, and the ceiling.
  float ValueA = 0;
  float ValueC = 0;
  /// The power that one point is worth.
  float PowerRatio = 0;
  float MaxValue = 0;
  std::vector<Ref<StatLinkerAsset>> StatLinkers;
  /// May be empty.
  Ref<StatLevelScalerAsset> LevelScaler;
};

/// A stat and an amount.
class AttributeSimpleAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(AttributeSimpleAsset);

  ActorStatType StatType = ActorStatType::None;
  float Value = 0;
};

/// The stats of one template. Content may leave out the rows that are blank.
class StatConfigAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(StatConfigAsset);

  StatConfigAsset() { AddMissingRows(); }
  void OnAfterLoad() override { AddMissingRows(); }

  /// Empty only for a number that is no `ActorStatType`.
  Ref<AttributeAsset> GetAttribute(ActorStatType type) const;

  /// One row for every enumerator, in their order.
  std::vector<Ref<AttributeAsset>> StatConfigs;

 private:
  void AddMissingRows();
};

}  // namespace tavu
