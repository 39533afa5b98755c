/*
 * Answers how a kind of stat is named, formatted, grouped and ordered for display. Lookups cast
 * the ActorStatType to the asset's id, and the sorted list casts it back. That list is kept after
 * it is built, while the other queries read the assets on each call.
 */
#include "game/character/stats/stat_type_database.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "engine/core/reflect.h"

namespace tavu {

TAVU_REFLECT(ActorStatTypeAsset, BaseDatabaseAsset, NameShort, DisplayName, Description, Icon, StatLevel,
             StatDisplayLevel, DisplayOrder, LocalizedTextId, DisplayType, AllowBelowZero);

std::string ActorStatTypeDatabase::GetStatDisplayName(ActorStatType type) const {
  const Ref<ActorStatTypeAsset> asset = GetById(static_cast<int>(type));
  if (!asset) return EnumName(type);
  const std::string localized = asset->LocalizedTextId > 0 ? DataParserHelper::getMessage(asset->LocalizedTextId) : "";
  return localized.empty() ? asset->DisplayName : localized;
}

ActorStatDisplayType ActorStatTypeDatabase::GetStatDisplayType(ActorStatType type) const {
  const Ref<ActorStatTypeAsset> asset = GetById(static_cast<int>(type));
  return asset ? asset->DisplayType : ActorStatDisplayType::None;
}

std::vector<Ref<ActorStatTypeAsset>> ActorStatTypeDatabase::GetAssetsByLevel(int level) const {
  std::vector<Ref<ActorStatTypeAsset>> assets = Objects();
  // Filters a copy, so the database keeps its full list.
  std::erase_if(assets, [level](const auto& asset) { return asset->StatLevel != level; });
  return assets;
}

const std::vector<ActorStatType>& ActorStatTypeDatabase::SortedDisplayStatTypes() {
  // A list once filled is reused as it is, so later changes to the assets don't show in it.
  if (!sortedTypes_.empty()) return sortedTypes_;
  std::vector<Ref<ActorStatTypeAsset>> assets = Objects();
  // Equal orders keep their database order. Orders 3, 0 and 1 give the types of 1 and 3, in that
  // sequence.
  std::ranges::stable_sort(assets, {}, [](const auto& asset) { return asset->DisplayOrder; });
  for (const Ref<ActorStatTypeAsset>& asset : assets) {
    if (asset->DisplayOrder > 0) sortedTypes_.push_back(static_cast<ActorStatType>(asset->Id));
  }
  return sortedTypes_;
}

}  // namespace tavu
