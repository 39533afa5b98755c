/*
 * Keeps the records of the item grades and copies their looks into `ItemQuality`, the grade that
 * an item or a pet carries. The ratios come from the pet settings, while `SetQualityType` looks up
 * the record and `InitWithAsset` copies it.
 */
#include "game/player/items/item_quality.h"

#include "data/prototype_storage.h"
#include "engine/core/reflect.h"
#include "game/character/icons.h"

namespace tavu {

TAVU_REFLECT(ItemQualityAsset, BaseDatabaseAsset, Icon, color, QualityRatio);

void ItemQualityDatabase::UpdateByPrototype() {
  BaseDatabase::UpdateByPrototype();
  const Ref<pet_attrib_rate_setting> rates = PrototypeStorage::Instance().s_pet_attrib_rate_setting;
  if (!rates) return;
  const auto setRatio = [this](ItemQualityType quality, float ratio) {
    if (const Ref<ItemQualityAsset> asset = GetByQuality(quality)) asset->QualityRatio = ratio;
  };
  // Only these four grades take a ratio from the settings; the others, `White` and `Red` among
  // them, keep the authored one.
  setRatio(ItemQualityType::Green, rates->pet_attrib_rate_1);
  setRatio(ItemQualityType::Blue, rates->pet_attrib_rate_2);
  setRatio(ItemQualityType::Purple, rates->pet_attrib_rate_3);
  setRatio(ItemQualityType::Orange, rates->pet_attrib_rate_4);
}

void ItemQuality::SetQualityType(ItemQualityType type) {
  if (type == type_) return;
  // Set before the lookup, so without a record the type changes while `Id` still names the
  // previous grade.
  type_ = type;
  if (const Ref<ItemQualityAsset> asset = ItemQualityDatabase::Instance().GetByQuality(type)) InitWithAsset(*asset);
}

void ItemQuality::InitWithAsset(const ItemQualityAsset& asset) {
  Id = asset.Id;
  Name = asset.Name;
  IconName = asset.Icon;
  color = asset.color;
  QualityRatio = asset.QualityRatio;
  type_ = static_cast<ItemQualityType>(asset.Id);
}

Ref<gui::Sprite> ItemQuality::Icon() const { return IconOrDummy(IconName); }

}  // namespace tavu
