/*
 * Puts an item's icon and its optional overlay on two images, leaving the main one as it is when
 * the item names no icon.
 */
#include "game/character/icon_object.h"

#include "engine/core/reflect.h"
#include "engine/gui/image.h"
#include "game/player/items/item_database.h"

namespace tavu {

TAVU_REFLECT(IconObject, Component, image, ImgFragment);

void IconObject::SetIconByItem(int itemId) {
  const Ref<ItemAsset> item = ItemDatabase::Instance().GetById(itemId);
  if (!item) return;
  if (image && !item->IconName.empty()) image->SetSprite(gui::FindSprite(item->IconName));
  if (!ImgFragment) return;
  const bool hasOverlay = !item->IconOverlayName.empty();
  if (hasOverlay) ImgFragment->SetSprite(gui::FindSprite(item->IconOverlayName));
  // Switched off without an overlay, or the previous item's would stay visible.
  ImgFragment->SetEnabled(hasOverlay);
}

}  // namespace tavu
