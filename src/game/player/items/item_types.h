/*
 * Names the kinds, grades and bags of items; several of these enums are cast straight from table
 * or server numbers, so their values must match that data.
 */
#pragma once

#include "data/wire/item_type.h"
#include "engine/core/enum_names.h"

namespace tavu {

TAVU_ENUM(ItemType, None, Equipment, Jewel, Avatar, Currency, PetPiece, PetCard, Recipe, Dress);
TAVU_ENUM(ItemQualityType, None, White, Green, Blue, Purple, Orange, Red);
TAVU_ENUM(DressType, None, Attachment, Bodypart, Shifting);
// `Shop::AddGoods` passes these values to `CreateCost` as `ENUM_COST` ids.
TAVU_ENUM(CurrencyType, None, Gold, Diamond, Melting, SpreadPoint, FriendCoin, ArenaCoin, Relationship, GuildCoin);
TAVU_ENUM(InventoryType, None, CommonBag, EquipmentBag, JewelBag, AvatarBag, TempBag, DressBag);

/// The `dress_config::dress_part` of a portrait.
inline constexpr int kAvatarIconPart = 101;

}  // namespace tavu
