#pragma once

#include "engine/core/enum_names.h"

namespace tavu {

TAVU_ENUM(ItemType, None, Equipment, Jewel, Avatar, Currency, PetPiece, PetCard, Recipe, Dress);
TAVU_ENUM(ItemQualityType, None, White, Green, Blue, Purple, Orange, Red);
TAVU_ENUM(DressType, None, Attachment, Bodypart, Shifting);
TAVU_ENUM(CurrencyType, None, Gold, Diamond, Melting, SpreadPoint, FriendCoin, ArenaCoin, Relationship, GuildCoin);
TAVU_ENUM(InventoryType, None, CommonBag, EquipmentBag, JewelBag, AvatarBag, TempBag, DressBag);

/// The values of `item_config::item_type`, which `item_info::bag` shares.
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

/// The `dress_config::dress_part` of a portrait.
inline constexpr int kAvatarIconPart = 101;

}  // namespace tavu
