/*
 * Turns authored stat rows into the linkers and level scalers that a stat collection works with.
 * UpdateByPrototype fills a row from a config table; CreateLinker and CreateStatLevelScaler later
 * build the runtime values from it, or return nothing for a kind that isn't defined.
 * StatConfigAsset rebuilds its rows on construction and after loading, so that a row's position
 * equals its stat type.
 */
#include "game/character/stats/stat_config.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/records/records.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "game/character/stats/stat_collection.h"

namespace tavu {
namespace {

// Types are also cast from table numbers, so a value may match no enumerator at all.
bool IsLinkerKind(ActorStatLinkerType type) { return type != ActorStatLinkerType::None && IsEnumDefined(type); }

// Depends on the order of the enumerators: a kind placed after CriticalRate counts as reading a
// level parameter unless it is excluded here, as DPS is.
bool ReadsLevelParam(ActorStatLinkerType type) {
  return type >= ActorStatLinkerType::CriticalRate && type != ActorStatLinkerType::DPS;
}

// Two of the rate kinds know their stats without being told.
ActorStatType DefaultLinkStat(ActorStatLinkerType type) {
  if (type == ActorStatLinkerType::SkillHitRate) return ActorStatType::SkillHitPower;
  if (type == ActorStatLinkerType::ResistenceRate) return ActorStatType::ResistencePower;
  return ActorStatType::None;
}

}  // namespace

TAVU_REFLECT(StatLinkerAsset, ValueListAssets, LinkStat, LinkerType);
TAVU_REFLECT(StatLevelScalerAsset, ValueListAssets, LevelScalerType);
TAVU_REFLECT(AttributeAsset, BaseDatabaseAsset, StatType, BaseValue, ValueA, ValueC, PowerRatio, MaxValue, StatLinkers,
             LevelScaler);
TAVU_REFLECT(AttributeSimpleAsset, BaseDatabaseAsset, StatType, Value);
TAVU_REFLECT(StatConfigAsset, BaseDatabaseAsset, StatConfigs);

Ref<StatLinkerAsset> StatLinkerAsset::CreateStatLinkerAsset(ActorStatLinkerType type) {
  if (!IsLinkerKind(type)) return nullptr;
  auto asset = MakeRef<StatLinkerAsset>();
  asset->LinkerType = type;
  asset->Name = EnumName(type);
  return asset;
}

std::optional<ActorStatLinker> StatLinkerAsset::CreateLinker(ActorStatsCollection& stats) const {
  if (!IsLinkerKind(LinkerType)) return std::nullopt;
  const ActorStatType defaultStat = DefaultLinkStat(LinkerType);
  ActorStatLinker linker;
  linker.LinkerType = LinkerType;
  linker.Params = {GetParamFloat(0), GetParamFloat(1), GetParamFloat(2)};
  // With neither an authored nor a default stat this asks for `None` and gets an empty reference,
  // which the last line turns into no linker.
  linker.Stat = stats.CreateOrGetAttribute(LinkStat == ActorStatType::None ? defaultStat : LinkStat).Get();
  if (ReadsLevelParam(LinkerType)) {
    auto levelStat = static_cast<ActorStatType>(GetParamInt(0));
    // Only the kinds with a default stat fall back to LevelParam. A SkillHitRate linker with no
    // LinkStat and a 0 here reads SkillHitPower and LevelParam; a CriticalRate linker with a 0 is
    // dropped.
    if (levelStat == ActorStatType::None && defaultStat != ActorStatType::None) levelStat = ActorStatType::LevelParam;
    linker.LevelParam = stats.CreateOrGetAttribute(levelStat).Get();
    if (!linker.LevelParam) return std::nullopt;
  }
  return linker.Stat ? std::optional(linker) : std::nullopt;
}

std::optional<StatLevelScaler> StatLevelScalerAsset::CreateStatLevelScaler(int charaId) const {
  // ConfigurateStat assigns the result as it is, so a type that is no scaler leaves the attribute
  // without one.
  if (LevelScalerType == StatLevelScalerType::None || !IsEnumDefined(LevelScalerType)) return std::nullopt;
  StatLevelScaler scaler;
  scaler.Type = LevelScalerType;
  scaler.Parameter = GetParamFloat(0);
  scaler.CharaId = charaId;
  return scaler;
}

void AttributeAsset::AddLinker(const Ref<StatLinkerAsset>& linker) {
  // The new id is the linker's place in the list, counted from 1: with two linkers present, the
  // next gets 3.
  if (linker->Id <= 0) linker->Id = static_cast<int>(StatLinkers.size()) + 1;
  StatLinkers.push_back(linker);
}

void AttributeAsset::UpdateByPrototype(const attribute_config& row) {
  BaseValue = row.base_value;
  ValueA = row.value_a;
  ValueC = row.value_c;
  PowerRatio = row.power;

  // An empty column keeps the linkers that the asset already has.
  if (!row.link_attrib_type.empty()) {
    StatLinkers.clear();
    const std::vector<int> stats = DataParserHelper::getIntListFromString(row.link_attrib_type);
    const std::vector<int> methods = DataParserHelper::getIntListFromString(row.link_method);
    const std::vector<float> values = DataParserHelper::getFloatListFromString(row.link_value);
    // The three lists run in parallel: stats {3, 5}, methods {1, 2} and values {0.5, 10} make two
    // linkers, the first reading stat 3 by method 1 with 0.5 as its first parameter. Unequal
    // lengths end the update here, with the linkers cleared and the level scaler untouched.
    if (stats.size() != methods.size() || stats.size() != values.size()) {
      LogError("attribute_config link error! id = {}", row.id);
      return;
    }
    for (std::size_t i = 0; i < stats.size(); ++i) {
      const auto linker = StatLinkerAsset::CreateStatLinkerAsset(static_cast<ActorStatLinkerType>(methods[i]));
      // Skips just this entry; the others still pair up by index.
      if (!linker) continue;
      linker->LinkStat = static_cast<ActorStatType>(stats[i]);
      linker->SetParamFloat(0, values[i]);
      AddLinker(linker);
    }
  }

  if (row.level_scaler_type > 0) {
    LevelScaler = MakeRef<StatLevelScalerAsset>();
    LevelScaler->LevelScalerType = static_cast<StatLevelScalerType>(row.level_scaler_type);
    LevelScaler->SetParamFloat(0, row.level_scaler_value);
  }
}

Ref<AttributeAsset> StatConfigAsset::GetAttribute(ActorStatType type) const {
  // A negative number becomes a huge unsigned index and fails the bound check too.
  const auto index = static_cast<std::size_t>(type);
  return index < StatConfigs.size() ? StatConfigs[index] : nullptr;
}

void StatConfigAsset::AddMissingRows() {
  // Moves the authored rows out and refills the list in enumerator order, which GetAttribute's
  // indexing needs. If two rows share a type, the first is kept; a type without a row gets a blank
  // one.
  const std::vector<Ref<AttributeAsset>> authored = std::exchange(StatConfigs, {});
  for (const ActorStatType type : EnumValues<ActorStatType>()) {
    const auto found = std::ranges::find(authored, type, [](const auto& row) { return row->StatType; });
    const Ref<AttributeAsset> row = found != authored.end() ? *found : MakeRef<AttributeAsset>();
    row->StatType = type;
    row->Id = static_cast<int>(type);
    StatConfigs.push_back(row);
  }
}

}  // namespace tavu
