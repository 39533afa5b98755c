#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "game/character/character_types.h"

namespace tavu {

struct equipslot_info;
class Equipment;
class EquipmentSlot;
class Jewel;
class JewelSlot;
struct equipslot_star_up_config;

/// Questions about the local player's equipment slots.
namespace UIFeatureChara_Equip {

/// Empty for the costume slots after the wings.
std::string GetEquipSlotName(EquipmentSlotType type);
/// The slot that holds this very item, if one does.
Ref<EquipmentSlot> GetBelongEquipSlot(const Ref<Equipment>& equip);

std::vector<Ref<JewelSlot>> GetOpenedJewelSlots(EquipmentSlotType slotType);
/// The sockets that are open or can be opened now, up to the first that can't.
std::vector<Ref<JewelSlot>> GetSlotsForInlay(EquipmentSlotType slotType, bool withNextLockedSlot);

/// Whether the player can pay for the next level of some worn slot that is below the character's level.
bool CheckEquipCanLevelUp();

/// What the slot's levels and passed sections add to its main attribute.
int GetMyEquipSlotLevelUpScoreAndLevelSectionUpScore(EquipmentSlotType type);

int GetEquipInnerStar(EquipmentSlotType type);
Ref<equipslot_star_up_config> GetEquipSlotStarUpConfigByInnerStar(int star);
std::string GetEquipSlotStarEffect(const equipslot_star_up_config& cf, EquipmentSlotType type);

std::string GetPaperAttrName(int attrid);
/// The name and the signed value of the first pair of an effect. Empty, with an error, if it has none.
std::optional<std::pair<std::string, std::string>> ParseAttr(std::string_view idnum);

/// Something is worn there, the slot is below the character's level, and its next level is affordable.
bool CanLevelUp(const equipslot_info& record);

}  // namespace UIFeatureChara_Equip

namespace UIFeatureBag {

/// The small sprite of a jewel's colour; empty for a stat that has none.
std::string GetJewelImg_S(const Jewel& jewel);

}  // namespace UIFeatureBag

/// The column `effect1` to `effect7` of a row; empty for any other number.
template <class Row>
std::string EffectColumn(const Row& row, int number) {
  const std::string* const columns[] = {&row.effect1, &row.effect2, &row.effect3, &row.effect4,
                                        &row.effect5, &row.effect6, &row.effect7};
  return number >= 1 && number <= std::ssize(columns) ? *columns[number - 1] : std::string();
}

}  // namespace tavu
