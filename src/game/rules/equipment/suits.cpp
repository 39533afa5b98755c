/*
 * Turns the suit and enchant tables, together with the player's item records, into suit levels,
 * lists of pieces and lines of bonus text. A held piece is an item record with an amount above 0,
 * whose part is 0 while unworn and the place it is worn otherwise. The path runs from the item
 * through its enchant row to a suit id, then from suit id and level to the row whose effect
 * columns hold the bonus for each number of pieces. Storage is read afresh on each call and never
 * written.
 */
#include "game/rules/equipment/suits.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/player/items/item_types.h"
#include "game/rules/common/colors.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/maze/plunder_rules.h"

namespace tavu {
namespace UIFeatureSuit {
namespace {

constexpr MessageId kPieces{10394};
/// The tiers that the seven parts can reach.
constexpr int kTiers = 7;

std::string PieceLabel(int tier) { return ToText(tier) + DataParserHelper::getMessage(kPieces); }

// The code comes without its "#": "5" with "4babdd" becomes "<color=#4babdd>5</color>", while an
// empty code leaves the text bare.
std::string Wrapped(const std::string& text, std::string_view code) {
  return code.empty() ? text : "<color=#" + std::string(code) + ">" + text + "</color>";
}

// Records can stay in the store with an amount of 0, so holding a piece has to be tested by amount
// and not by the record's presence.
bool IsPiece(const item_info& item) { return item.bag == ENUM_ITEM_TYPE_ENCHANT && item.amount > 0; }
bool IsWornPiece(const item_info& item) { return IsPiece(item) && item.part > 0; }

/// Suits add nothing at some numbers of pieces.
std::optional<std::pair<std::string, std::string>> Bonus(const suit_config& row, int tier) {
  const std::string effect = EffectColumn(row, tier);
  if (effect.empty()) return std::nullopt;
  return UIFeatureChara_Equip::ParseAttr(effect);
}

/// Every tier as label and "name" + value, the value in that colour.
TextLines TierLines(const Ref<suit_config>& row, std::string_view code) {
  TextLines lines;
  // Testing the row in the loop condition makes a null row yield no lines. Tiers without a bonus
  // are skipped, so a line's position doesn't tell its tier; its label does.
  for (int tier = 1; row && tier <= kTiers; ++tier) {
    if (const auto bonus = Bonus(*row, tier)) {
      lines.emplace_back(PieceLabel(tier), bonus->first + Wrapped(bonus->second, code));
    }
  }
  return lines;
}

// The suit isn't asked for, so rows of one level have to agree on grade and star for the callers'
// answers to hold for every suit.
Ref<suit_config> FirstOfLevel(int level) {
  return PrototypeStorage::Instance().dict_suit_config.Find(&suit_config::level, level);
}

}  // namespace

// The shared level is kept in the record of suit 0, the overall suit; a player without that record
// is at level 1.
int GetSuitLevel() {
  const Ref<suit_info> shared = DataStorage::Instance().my_suit_info_arr.Find(&suit_info::suit_id, 0);
  return shared ? shared->level : 1;
}

Ref<suit_info> GetSuitInfoBySuitId(int SuitId) {
  return DataStorage::Instance().my_suit_info_arr.Find(&suit_info::suit_id, SuitId);
}

int GetSuitGradeByLevel(int level) {
  const Ref<suit_config> row = FirstOfLevel(level);
  return row ? row->grade : 1;
}

int GetSuitStarByLevel(int level) {
  const Ref<suit_config> row = FirstOfLevel(level);
  return row ? row->star : 1;
}

int GetSuitMaxLevel() {
  const auto& table = PrototypeStorage::Instance().dict_suit_config;
  int last = 0;
  // The first pass ends with the suit id of the last row, and the second takes the highest level
  // among that suit's rows. If the last row is of suit 9 and its rows run from level 1 to 30, the
  // result is 30 whatever the other suits reach.
  for (const Ref<suit_config>& row : table) last = row->suit_id;
  int top = 1;
  for (const Ref<suit_config>& row : table) {
    if (row->suit_id == last) top = std::max(top, row->level);
  }
  return top;
}

std::vector<int> GetAllSuitIds() {
  std::vector<int> ids{0};
  // The overall level's own rows, of suit 0, would list it twice.
  for (const Ref<suit_config>& row : PrototypeStorage::Instance().dict_suit_config) {
    // Taking just the level 1 row lists each suit once although it has a row per level; a suit
    // without a level 1 row would not appear.
    if (row->level == 1 && row->suit_id != 0) ids.push_back(row->suit_id);
  }
  return ids;
}

std::string GetSuitFrameByRare(int rare) {
  switch (rare) {
    case 1:
      return "UI_Icon_Suit_Frame_White";
    case 2:
      return "UI_Icon_Suit_Frame_Green";
    case 3:
      return "UI_Icon_Suit_Frame_Blue";
    case 4:
      return "UI_Icon_Suit_Frame_purple";
    case 5:
      return "UI_Icon_Suit_Frame_Orange";
    default:
      return "UI_Icon_Suit_Frame_Gray";
  }
}

Ref<enchant_config> GetEnchantConfigById(int id) { return PrototypeStorage::Instance().dict_enchant_config.Get(id); }

std::vector<Ref<enchant_config>> GetEnchantConfigBySuitId(int suitId) {
  return PrototypeStorage::Instance().dict_enchant_config.FindAll(&enchant_config::suitid, suitId);
}

std::vector<int> GetSuitPartItemIdsInBagSuitMenu() {
  std::vector<int> ids;
  for (const Ref<item_info>& item : DataStorage::Instance().my_item_info_arr) {
    // The id is added once per record whatever its amount, so an item held in two unworn records
    // appears twice.
    if (IsPiece(*item) && item->part == 0) ids.push_back(item->item_id);
  }
  return ids;
}

std::vector<int> GetOwnedSuitsId() {
  std::vector<int> suits;
  for (const Ref<item_info>& item : DataStorage::Instance().my_item_info_arr) {
    // A suit is added at its first piece and found again at later ones, which keeps the list free
    // of duplicates without sorting it. Worn and unworn pieces both count.
    const Ref<enchant_config> piece = IsPiece(*item) ? GetEnchantConfigByItemId(item->item_id) : nullptr;
    if (piece && std::ranges::find(suits, piece->suitid) == suits.end()) suits.push_back(piece->suitid);
  }
  return suits;
}

bool CheckHaveOwnedThisPaper(int itemid) {
  return static_cast<bool>(DataStorage::Instance().my_item_info_arr.Find([&](const item_info& item) {
    return item.bag == ENUM_ITEM_TYPE_RECIPE && item.item_id == itemid && item.amount > 0;
  }));
}

// Status here means worn, not merely held; the variant for held pieces is
// `GetOwnedSuitsStatusBySuitId`.
PieceLines GetSuitsStatusBySuitId(int suitid) { return GetEquipedSuitsStatusBySuitId(suitid); }

PieceLines GetOwnedSuitsStatusBySuitId(int suitid) {
  PieceLines pieces;
  for (const Ref<enchant_config>& piece : GetEnchantConfigBySuitId(suitid)) {
    pieces.emplace_back(CheckHaveOwnedThisSuit(*piece), piece->name);
  }
  return pieces;
}

// Levels are per suit in the table, so it takes both values to single out a row. The result is
// null past the suit's last level, and callers have to expect that.
Ref<suit_config> GetSuitConfig(int suitId, int suitLevel) {
  return PrototypeStorage::Instance().dict_suit_config.Find(
      [&](const suit_config& row) { return row.suit_id == suitId && row.level == suitLevel; });
}

// The `enchant` field of the row is the item id of the piece, which is what links the config to
// the player's records.
bool CheckHaveEquipedThisSuit(const enchant_config& piece) {
  return static_cast<bool>(DataStorage::Instance().my_item_info_arr.Find(
      [&](const item_info& item) { return item.item_id == piece.enchant && item.amount > 0 && item.part > 0; }));
}

PieceLines GetEquipedSuitsStatusBySuitId(int suitid) {
  PieceLines pieces;
  for (const Ref<enchant_config>& piece : PrototypeStorage::Instance().dict_enchant_config) {
    if (piece->suitid == suitid) pieces.emplace_back(CheckHaveEquipedThisSuit(*piece), piece->name);
  }
  return pieces;
}

TextLines GetCurSuitAttrs(const Ref<suit_config>& config) {
  TextLines lines;
  // The bound is the row's own `maxnum` and not `kTiers`, so a suit with fewer pieces stops
  // earlier.
  for (int tier = 1; config && tier <= config->maxnum; ++tier) {
    // Most suits add nothing at some numbers of pieces.
    const std::string effect = EffectColumn(*config, tier);
    if (effect.empty()) continue;
    if (const auto bonus = UIFeatureChara_Equip::ParseAttr(effect)) {
      // `Colored` is given its code with the "#", unlike `Wrapped`, which adds it.
      lines.emplace_back(PieceLabel(tier), bonus->first + UIFeatureColor::Colored(bonus->second, "#ee7427ff"));
    }
  }
  return lines;
}

TextLines GetSuitsEffectsBySuitIdAndLevel(int suitid, int level) {
  const Ref<suit_config> row = GetSuitConfig(suitid, level);
  if (!row) return {};
  // Each worn record adds one, whatever its amount. With three worn and bonuses at tiers 2 and 4,
  // the line for 2 is highlighted and the line for 4 stays plain.
  const int worn =
      static_cast<int>(std::ranges::count_if(DataStorage::Instance().my_item_info_arr, [&](const auto& item) {
        const Ref<enchant_config> piece = IsWornPiece(*item) ? GetEnchantConfigByItemId(item->item_id) : nullptr;
        return piece && piece->suitid == suitid;
      }));
  TextLines lines;
  for (int tier = 1; tier <= kTiers; ++tier) {
    const auto bonus = Bonus(*row, tier);
    if (!bonus) continue;
    if (tier <= worn) {
      lines.emplace_back(Wrapped(PieceLabel(tier), "ee7427ff"), Wrapped(bonus->first + bonus->second, "ee7427ff"));
    } else {
      lines.emplace_back(PieceLabel(tier), bonus->first + bonus->second);
    }
  }
  return lines;
}

TextLines GetCurrentevelSuitsEffects(const Ref<suit_config>& suitcf) { return TierLines(suitcf, "4babdd"); }
TextLines GetNextLevelSuitsEffects(const Ref<suit_config>& suitcf) { return TierLines(suitcf, "EA5F00FF"); }

// Sorts the worn pieces by suit, counts them per suit, then writes the bonuses from tier 1 up to
// each count. The sort decides the order of the output, as the counts are kept in the order in
// which suits are first met.
TextLines GetEquipedSuitEffect(int level, bool needname, const std::string& color1, const std::string& color2) {
  std::vector<Ref<item_info>> worn = DataStorage::Instance().my_item_info_arr.FindAll(IsWornPiece);
  // An exchange sort by suit, highest first, that leaves pieces of no suit where they are.
  for (std::size_t i = 0; i + 1 < worn.size(); ++i) {
    for (std::size_t j = i + 1; j < worn.size(); ++j) {
      const Ref<enchant_config> first = GetEnchantConfigByItemId(worn[i]->item_id);
      const Ref<enchant_config> second = GetEnchantConfigByItemId(worn[j]->item_id);
      if (first && second && first->suitid < second->suitid) std::swap(worn[i], worn[j]);
    }
  }
  // A vector of suit and count rather than a map, which would bring the suits back into ascending
  // order.
  std::vector<std::pair<int, int>> counts;
  for (const Ref<item_info>& item : worn) {
    const Ref<enchant_config> piece = GetEnchantConfigByItemId(item->item_id);
    if (!piece) continue;
    const auto known = std::ranges::find(counts, piece->suitid, &std::pair<int, int>::first);
    if (known == counts.end()) {
      counts.emplace_back(piece->suitid, 1);
    } else {
      ++known->second;
    }
  }
  TextLines lines;
  for (const auto [suit, pieces] : counts) {
    const Ref<suit_config> row = GetSuitConfig(suit, level);
    // A suit without a row at this level, or with more worn records than there are tiers, is left
    // out whole rather than cut short.
    if (!row || pieces > kTiers) continue;
    // The opening bracket is what `IsSuitLabel` recognises, so the two have to change together.
    const std::string label = Wrapped("(" + row->name + ")", color1);
    for (int tier = 1; tier <= pieces; ++tier) {
      const auto bonus = Bonus(*row, tier);
      if (!bonus) continue;
      const std::string text = bonus->first + Wrapped(bonus->second, color2);
      // With names the suit takes the first text and the tier label moves into the second; without
      // them the tier label comes first.
      if (needname) {
        lines.emplace_back(label, PieceLabel(tier) + text);
      } else {
        lines.emplace_back(PieceLabel(tier), text);
      }
    }
  }
  return lines;
}

bool IsSuitLabel(std::string_view text) {
  constexpr std::string_view kColour = "<color=";
  // Skips the opening tag, so "<color=#ee7427ff>(Name)</color>" is judged from its bracket. If the
  // tag has no ">", `find` gives npos and adding 1 wraps to 0, so nothing is removed and the
  // answer is false.
  if (text.starts_with(kColour)) text.remove_prefix(std::min(text.find('>') + 1, text.size()));
  return text.starts_with('(');
}

// The part isn't tested, so a worn piece counts as owned as well.
bool CheckHaveOwnedThisSuit(const enchant_config& piece) {
  return static_cast<bool>(DataStorage::Instance().my_item_info_arr.Find([&](const item_info& item) {
    return item.bag == ENUM_ITEM_TYPE_ENCHANT && item.amount > 0 && item.item_id == piece.enchant;
  }));
}

// `partId` has to be above 0, because 0 is the mark of an unworn piece.
Ref<item_info> GetEquipedItemInfoByPartId(int partId) {
  return DataStorage::Instance().my_item_info_arr.Find(
      [&](const item_info& item) { return IsPiece(item) && item.part == partId; });
}

std::vector<Ref<item_info>> GetSuitInfoByPart(int PartId) {
  std::vector<Ref<item_info>> pieces = DataStorage::Instance().my_item_info_arr.FindAll([&](const item_info& item) {
    // Worn pieces are excluded here because the one worn at this part is put in front below;
    // otherwise it would be listed twice. For an unworn piece the place it fits comes from its
    // enchant row, as its own part is 0.
    if (item.bag != ENUM_ITEM_TYPE_ENCHANT || item.amount <= 0 || item.part != 0) return false;
    const Ref<enchant_config> piece = GetEnchantConfigByItemId(item.item_id);
    return piece && piece->part == PartId;
  });
  if (const Ref<item_info> worn = GetEquipedItemInfoByPartId(PartId)) pieces.insert(pieces.begin(), worn);
  return pieces;
}

std::vector<Ref<Item>> GetSuitLevelUpCost(int Level) {
  // The price of a step is stored on the level it leads to: going from 3 to 4 reads the first row
  // of level 4, whichever suit that belongs to.
  const Ref<suit_config> next = PrototypeStorage::Instance().dict_suit_config.Find(&suit_config::level, Level + 1);
  return UIFeaturePlunder::GetItemsByIdAndNumString(next ? next->cost : "");
}

}  // namespace UIFeatureSuit

int UIFeatureChara_Equip::GetEquipSlotSuitid(EquipmentSlotType part) {
  for (const Ref<item_info>& item : DataStorage::Instance().my_item_info_arr) {
    if (item->bag != ENUM_ITEM_TYPE_ENCHANT || item->amount <= 0 || item->part != static_cast<int>(part)) continue;
    // A record without an enchant row is passed over and the search goes on. None is -1 because 0
    // is already the id of the overall suit.
    if (const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigByItemId(item->item_id)) return piece->suitid;
  }
  return -1;
}

}  // namespace tavu
