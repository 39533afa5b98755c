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
struct equipslot_upgrade_config;

enum class UIEnum_EquipLvState { Up = 0, SectionUp = 1, Topest = 2 };

/// Questions about the local player's equipment slots.
namespace UIFeatureChara_Equip {

/// Empty for the costume slots after the wings.
std::string GetEquipSlotName(EquipmentSlotType type);
/// The slot that holds this very item, if one does.
Ref<EquipmentSlot> GetBelongEquipSlot(const Ref<Equipment>& equip);

/// The part its row names; 0 for none.
int GetEquipEnumType(const Ref<Equipment>& eq);

/// The pieces of `eqs` that beat what is worn where they go, or that would fill an empty slot: slot by slot from the
/// weapon to the wings, each slot's in list order.
std::vector<Ref<Equipment>> GetCurHigherEquips(const std::vector<Ref<Equipment>>& eqs);

/// The open ones, in order.
std::vector<Ref<JewelSlot>> GetEquipJewelSlotsForShow(const std::vector<Ref<JewelSlot>>& allSlots);
std::vector<Ref<JewelSlot>> GetOpenedJewelSlots(EquipmentSlotType slotType);
/// The sockets that are open or can be opened now, up to the first that can't.
std::vector<Ref<JewelSlot>> GetSlotsForInlay(EquipmentSlotType slotType, bool withNextLockedSlot);
bool HasSlots(EquipmentSlotType slotType);
/// In slot order, empty sockets skipped.
std::vector<Ref<Jewel>> GetEquipedJewels(const std::vector<Ref<JewelSlot>>& _slotList);
/// Each stat once, in order of first appearance.
std::vector<ActorStatType> GetEquipedJewelTypes(const std::vector<Ref<Jewel>>& jewels);
bool HasJewels(const std::vector<Ref<JewelSlot>>& _slotList);
/// Whether this very jewel, not one like it, sits in a socket within reach.
bool IsEquipedJewel(const Ref<Jewel>& j);

/// Whether the player can pay for the next level of some worn slot below its section's and the character's level.
bool CheckEquipCanLevelUp();

/// The level the slot's section lets it reach: the section's limit, or the slot's own cap once every section is
/// passed. The slot's own cap follows the character, so it can't tell when a section-up is due.
int GetSectionCap(const EquipmentSlot& slot);
/// -1 waits for the section or the character, 0 needs a section-up, 1 has one level left, 2 several, 3 is at the top.
int GetEquipLvUpTpye(const EquipmentSlot& slot);
UIEnum_EquipLvState GetEquipLvState(const EquipmentSlot& slot);
/// The section of the slot counted from 0; 0 when there is no record.
int getGradeByEquipSlotId(int EquipSlotId);

/// The section the local player's slot is in: its level limit, bonus and price. Empty where the tables have none.
Ref<equipslot_upgrade_config> GetSectionRow(EquipmentSlotType type);

/// What the slot's levels and passed sections add to its main attribute.
int GetMyEquipSlotLevelUpScoreAndLevelSectionUpScore(EquipmentSlotType type);
/// What a piece has of a stat: its main attribute when that is the stat, else what was rolled of it; 0 for none. A
/// slot's levels may raise another stat than its piece's main attribute.
float GetEquipStatValue(Equipment& piece, ActorStatType stat);

int GetEquipInnerStar(EquipmentSlotType type);
int GetEquipBigStarByInnerStar(int star);
Ref<equipslot_star_up_config> GetEquipSlotStarUpConfigByInnerStar(int star);
/// How many inner stars make up that big star.
int GetEquipSlotStarProgressByBigStar(int star);
/// The highest big star of the table.
int GetBigStar();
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
