#pragma once

#include <string>

#include "data/databases/database.h"
#include "engine/core/math.h"
#include "game/player/items/item_types.h"

namespace tavu {

namespace gui {
struct Sprite;
}

/// One grade: `Id` is its `ItemQualityType` and `Name` its display name.
class ItemQualityAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(ItemQualityAsset);

  /// The sprite of the frame round an item.
  std::string Icon;
  Color color{1, 1, 1, 1};
  /// Scales a pet's stats.
  float QualityRatio = 1;
};

class ItemQualityDatabase final : public BaseDatabase<ItemQualityAsset> {
 public:
  static constexpr std::string_view kFileName = "ItemQualityDatabase";
  static ItemQualityDatabase& Instance() { return DatabaseManager::Instance().Get<ItemQualityDatabase>(); }

  Ref<ItemQualityAsset> GetByQuality(ItemQualityType quality) const { return GetById(static_cast<int>(quality)); }
  void UpdateByPrototype() override;
};

/// The grade of an item or a pet, with its looks.
class ItemQuality {
 public:
  ItemQualityType QualityType() const { return type_; }
  /// A grade without a record keeps the previous looks.
  void SetQualityType(ItemQualityType type);
  void InitWithAsset(const ItemQualityAsset& asset);
  /// The frame, or the dummy icon.
  Ref<gui::Sprite> Icon() const;

  int Id = 0;
  std::string Name;
  std::string IconName;
  Color color{1, 1, 1, 1};
  float QualityRatio = 0;

 private:
  ItemQualityType type_ = ItemQualityType::None;
};

}  // namespace tavu
