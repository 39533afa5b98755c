#pragma once

#include "engine/core/ref.h"

namespace tavu {

class Equipment;
class Jewel;
class UIHandler;

namespace UIFeatureChara_Equip {

/// Puts the piece on its slot; nothing for none.
void EquipSlotWear(const Ref<Equipment>& equip);
/// Takes off every set jewel of this one's item id.
void RemoveEquipedSameJewels(const Ref<Jewel>& j);

}  // namespace UIFeatureChara_Equip

/// The equipment screens, and the reactions to the replies that several of them share.
void RegisterEquipment(UIHandler& handlers);
void RegisterEquipmentJumps();

}  // namespace tavu
