#pragma once

#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Equipment;
class Item;

namespace UIFeatureBag {

/// The melting candidates: whether each is picked, and the piece. The melting shop rebuilds it and the equipment cells
/// pick from it, six at most.
inline std::vector<std::pair<bool, Ref<Equipment>>> equipMeltList;
/// Pieces sent to melting whose going from the bag hasn't been seen yet, so that they aren't offered again.
inline std::vector<Ref<Equipment>> pendingEquipMeltList;

/// Appends the equipment bag's pieces, the lowest quality first, the first six picked; the caller clears the list.
void ResetEquipMeltList();
/// A piece put on is no candidate; for anything but equipment the empty pairs go.
void RemoveEquipMeltListByEquipSlotWare(const Ref<Item>& equippedOne);
/// Just before they are sent to melting.
void RemoveEquipMeltListByMelting(const std::vector<Ref<Equipment>>& equips);
/// Whether a piece of that score beats the one worn where it would go.
bool isBetterEquip(int item_proto, int new_score);

}  // namespace UIFeatureBag
}  // namespace tavu
