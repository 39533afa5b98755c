#pragma once

#include "engine/core/ref.h"

namespace tavu {

class Item;

namespace UIFeatureGuild {

/// The item whose sources were shown last.
inline Ref<Item> item;

/// Opens the material panel on where the item is had; nothing for an id that is no item.
void ShowGuildShopItemResources(int item_id);

}  // namespace UIFeatureGuild
}  // namespace tavu
