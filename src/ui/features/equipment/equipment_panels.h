#pragma once

#include "engine/core/ref.h"

namespace tavu {

class Equipment;
class EquipmentSlot;
class Jewel;
class UIHandler;

namespace UIFeatureChara_Equip {

/// Puts the piece on its slot; nothing for none.
void EquipSlotWear(const Ref<Equipment>& equip);
/// Takes off every set jewel of this one's item id.
void RemoveEquipedSameJewels(const Ref<Jewel>& j);

// The offers to wear a piece before it is melted or once it is bought: only a piece that beats the worn one.

/// Queues the pieces picked for melting that beat what is worn, best first; whether there are any.
bool HasHigherEquips();
/// Offers the next queued piece; declining the last goes on with the melting.
void EquipHighScoreItemOrNot_New();
void EquipHighScoreItem(const Ref<Equipment>& equip);
void EquipHighScoreItemForMeltShopExchange(const Ref<Equipment>& item);

}  // namespace UIFeatureChara_Equip

/// The equipment screens, and the reactions to the replies that several of them share.
void RegisterEquipment(UIHandler& handlers);
void RegisterEquipmentJumps();
void RegisterItemEquipSlot(UIHandler& handlers);
void RegisterEquipSelect_Chara(UIHandler& handlers);
void RegisterDetailEquip_Chara(UIHandler& handlers);
void RegisterEquipLvUp(UIHandler& handlers);
void RegisterEquipLevelupMeterial(UIHandler& handlers);
void RegisterJewelInlay(UIHandler& handlers);
void RegisterJewelSelect(UIHandler& handlers);
void RegisterItemSuitSlot(UIHandler& handlers);
void RegisterEquipLvSectionUp(UIHandler& handlers);
void RegisterJewelSelect_Combine(UIHandler& handlers);
void RegisterStarArray(UIHandler& handlers);
void RegisterEquipSuitDetail(UIHandler& handlers);
void RegisterMeltingShop(UIHandler& handlers);
void RegisterMeltingShop_Suit(UIHandler& handlers);
void RegisterMeltShop_SuitLevelUp(UIHandler& handlers);
void RegisterItemSuitCells(UIHandler& handlers);

/// The slot of the detail panel that opened last; empty before the first.
Ref<EquipmentSlot> DetailEquipSlot();

/// After the character's one-tap level-up of every slot: each open slot cell whose level rose plays its effect.
void UpdateEquipSlotLevelEffects();

}  // namespace tavu
