#pragma once

namespace tavu {

/// The values of `item_config::item_type`, which `item_info::bag` shares and the
/// practice server files items by.
enum ENUM_ITEM_TYPE : int {
  ENUM_ITEM_TYPE_NONE,
  ENUM_ITEM_TYPE_EQUIP,
  ENUM_ITEM_TYPE_JEWEL,
  ENUM_ITEM_TYPE_MATERIAL,
  ENUM_ITEM_TYPE_RECIPE,
  ENUM_ITEM_TYPE_PET_SEGMENT,
  ENUM_ITEM_TYPE_PET_FOOD,
  ENUM_ITEM_TYPE_POTION,
  ENUM_ITEM_TYPE_OTHER,
  ENUM_ITEM_TYPE_CHEST,
  ENUM_ITEM_TYPE_AVATAR,
  ENUM_ITEM_TYPE_ENCHANT,
  ENUM_ITEM_TYPE_STAMP,
  ENUM_ITEM_TYPE_RUNE = 21,
  ENUM_ITEM_TYPE_SKILL,
  ENUM_ITEM_TYPE_WING_ITEM,
};

}  // namespace tavu
