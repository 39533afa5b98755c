#include "game/rules/equipment/suits.h"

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

int GetSuitLevel() {
  const Ref<suit_info> shared = DataStorage::Instance().my_suit_info_arr.Find(&suit_info::suit_id, 0);
  return shared ? shared->level : 1;
}

Ref<suit_config> GetSuitConfig(int suitId, int suitLevel) {
  return PrototypeStorage::Instance().dict_suit_config.Find(
      [&](const suit_config& row) { return row.suit_id == suitId && row.level == suitLevel; });
}

bool CheckHaveEquipedThisSuit(const enchant_config& piece) {
  return static_cast<bool>(DataStorage::Instance().my_item_info_arr.Find(
      [&](const item_info& item) { return item.item_id == piece.enchant && item.amount > 0 && item.part > 0; }));
}

std::vector<std::pair<bool, std::string>> GetEquipedSuitsStatusBySuitId(int suitid) {
  std::vector<std::pair<bool, std::string>> pieces;
  for (const Ref<enchant_config>& piece : PrototypeStorage::Instance().dict_enchant_config) {
    if (piece->suitid == suitid) pieces.emplace_back(CheckHaveEquipedThisSuit(*piece), piece->name);
  }
  return pieces;
}

std::vector<std::pair<std::string, std::string>> GetCurSuitAttrs(const Ref<suit_config>& config) {
  constexpr MessageId kPieces{10394};
  std::vector<std::pair<std::string, std::string>> lines;
  for (int tier = 1; config && tier <= config->maxnum; ++tier) {
    // Most suits add nothing at some numbers of pieces.
    const std::string effect = EffectColumn(*config, tier);
    if (effect.empty()) continue;
    if (const auto bonus = UIFeatureChara_Equip::ParseAttr(effect)) {
      lines.emplace_back(ToText(tier) + DataParserHelper::getMessage(kPieces),
                         bonus->first + UIFeatureColor::Colored(bonus->second, "#ee7427ff"));
    }
  }
  return lines;
}

bool CheckHaveOwnedThisSuit(const enchant_config& piece) {
  return static_cast<bool>(DataStorage::Instance().my_item_info_arr.Find([&](const item_info& item) {
    return item.bag == ENUM_ITEM_TYPE_ENCHANT && item.amount > 0 && item.item_id == piece.enchant;
  }));
}

Ref<item_info> GetEquipedItemInfoByPartId(int partId) {
  return DataStorage::Instance().my_item_info_arr.Find([&](const item_info& item) {
    return item.bag == ENUM_ITEM_TYPE_ENCHANT && item.amount > 0 && item.part == partId;
  });
}

std::vector<Ref<item_info>> GetSuitInfoByPart(int PartId) {
  std::vector<Ref<item_info>> pieces = DataStorage::Instance().my_item_info_arr.FindAll([&](const item_info& item) {
    if (item.bag != ENUM_ITEM_TYPE_ENCHANT || item.amount <= 0 || item.part != 0) return false;
    const Ref<enchant_config> piece = GetEnchantConfigByItemId(item.item_id);
    return piece && piece->part == PartId;
  });
  if (const Ref<item_info> worn = GetEquipedItemInfoByPartId(PartId)) pieces.insert(pieces.begin(), worn);
  return pieces;
}

std::vector<Ref<Item>> GetSuitLevelUpCost(int Level) {
  const Ref<suit_config> next = PrototypeStorage::Instance().dict_suit_config.Find(&suit_config::level, Level + 1);
  return UIFeaturePlunder::GetItemsByIdAndNumString(next ? next->cost : "");
}

}  // namespace UIFeatureSuit

int UIFeatureChara_Equip::GetEquipSlotSuitid(EquipmentSlotType part) {
  for (const Ref<item_info>& item : DataStorage::Instance().my_item_info_arr) {
    if (item->bag != ENUM_ITEM_TYPE_ENCHANT || item->amount <= 0 || item->part != static_cast<int>(part)) continue;
    if (const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigByItemId(item->item_id)) return piece->suitid;
  }
  return -1;
}

}  // namespace tavu
