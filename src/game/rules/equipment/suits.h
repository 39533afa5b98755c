#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/conditions/shared_rules.h"
#include "game/character/character_types.h"

namespace tavu {

class Item;
struct item_info;
struct suit_config;
struct suit_info;

namespace UIFeatureSuit {

using TextLines = std::vector<std::pair<std::string, std::string>>;
using PieceLines = std::vector<std::pair<bool, std::string>>;

/// The level that all the player's suits share.
int GetSuitLevel();
Ref<suit_info> GetSuitInfoBySuitId(int SuitId);
Ref<suit_config> GetSuitConfig(int suitId, int suitLevel);
/// Of any suit's first row of that level; 1 when none has it.
int GetSuitGradeByLevel(int level);
int GetSuitStarByLevel(int level);
/// The highest level of the suit of the table's last row; at least 1.
int GetSuitMaxLevel();
/// 0, the overall suit, then every suit.
std::vector<int> GetAllSuitIds();
std::string GetSuitFrameByRare(int rare);

Ref<enchant_config> GetEnchantConfigById(int id);
std::vector<Ref<enchant_config>> GetEnchantConfigBySuitId(int suitId);
/// The unworn pieces of the bag's suit tab, one per record.
std::vector<int> GetSuitPartItemIdsInBagSuitMenu();
/// Each suit of which a piece is held, in store order.
std::vector<int> GetOwnedSuitsId();
bool CheckHaveOwnedThisPaper(int itemid);
PieceLines GetSuitsStatusBySuitId(int suitid);
PieceLines GetOwnedSuitsStatusBySuitId(int suitid);
bool CheckHaveEquipedThisSuit(const enchant_config& piece);
/// Whether each piece of the suit is worn, and its name.
PieceLines GetEquipedSuitsStatusBySuitId(int suitid);
/// A label and a coloured bonus for each tier.
TextLines GetCurSuitAttrs(const Ref<suit_config>& config);
/// The seven tiers, those that the worn pieces reach highlighted; empty without a row.
TextLines GetSuitsEffectsBySuitIdAndLevel(int suitid, int level);
TextLines GetCurrentevelSuitsEffects(const Ref<suit_config>& suitcf);
TextLines GetNextLevelSuitsEffects(const Ref<suit_config>& suitcf);
/// The tiers that the worn pieces reach, suit by suit, the highest suit id first. Colours are codes without "#",
/// empty for none.
TextLines GetEquipedSuitEffect(int level, bool needname, const std::string& color1, const std::string& color2);
/// Whether a bonus line's first text is its suit's name in brackets, as `GetEquipedSuitEffect` writes it with names
/// (in a colour or not), rather than the label of a tier.
bool IsSuitLabel(std::string_view text);

/// Worn or not.
bool CheckHaveOwnedThisSuit(const enchant_config& piece);
/// The piece worn there, if any.
Ref<item_info> GetEquipedItemInfoByPartId(int partId);
/// The piece worn there, then those in the bag that fit.
std::vector<Ref<item_info>> GetSuitInfoByPart(int PartId);
/// The price of the level after `Level`; empty at the highest.
std::vector<Ref<Item>> GetSuitLevelUpCost(int Level);

}  // namespace UIFeatureSuit

namespace UIFeatureChara_Equip {

/// The suit of the piece worn there, or -1.
int GetEquipSlotSuitid(EquipmentSlotType part);

}  // namespace UIFeatureChara_Equip

/// A suit grade's name is the message of this id plus the grade.
inline constexpr int kGradeNames = 15000;

}  // namespace tavu
