/*
 * Looks up the player's wings and the config rows that describe their levels, looks and buffs.
 * Both kinds of lookup meet in the row id, which is the wing type times 1000 plus the level. The
 * functions that scan for changes of look or buff go through the table once and depend on a wing's
 * rows being in level order.
 */
#include "game/rules/equipment/wings.h"

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/character/stats/stat_type_database.h"

namespace tavu::UIFeatureChara_Equip {
namespace {

Ref<wing_info> OwnWing(int type) { return DataStorage::Instance().my_wing_info_arr.Find(&wing_info::wing_type, type); }

}  // namespace

bool IsWingGot(int wingsType) { return static_cast<bool>(OwnWing(wingsType)); }

int GetEquippedWingType() {
  const auto worn = DataStorage::Instance().my_wing_info_arr.Find([](const wing_info& wing) { return wing.slot > 0; });
  return worn ? worn->wing_type : 0;
}

Ref<wing_config> GetWingConfigByLevel(int wingsType, bool isNext) {
  const Ref<wing_info> wing = OwnWing(wingsType);
  const int level = (wing ? wing->inner_level : 0) + (isNext ? 1 : 0);
  // Type 3 at level 12 reads row 3012, or 3013 for the next level. The result is null when the
  // table has no such row, as past the last level.
  return PrototypeStorage::Instance().dict_wing_config.Get(wingsType * kRowsPerWing + level);
}

Ref<wing_config> GetWingConfigPrototype(int wingsType) {
  return PrototypeStorage::Instance().dict_wing_config.Get(wingsType * kRowsPerWing);
}

std::vector<Ref<wing_config>> GetWingModelChangeConfig(int wingsType) {
  std::vector<Ref<wing_config>> looks;
  int lastLook = 0;
  for (const Ref<wing_config>& row : PrototypeStorage::Instance().dict_wing_config) {
    // Row 0 is the wing before it is owned, so it doesn't count as a look.
    if (row->id / kRowsPerWing != wingsType || row->id % kRowsPerWing == 0) continue;
    if (row->editor_model_id == lastLook) continue;
    looks.push_back(row);
    lastLook = row->editor_model_id;
  }
  return looks;
}

std::vector<Ref<wing_config>> GetWingBuffChangeConfig(int wingsType) {
  std::vector<Ref<wing_config>> rows;
  const Ref<wing_config> current = GetWingConfigByLevel(wingsType, false);
  if (!current) return rows;
  // Once the first row is found, the wanted level goes up by one. With buff levels 2, 2, 3 and a
  // present level of 2, the second row is skipped and the first and third are returned.
  int wanted = current->buff_level;
  for (const Ref<wing_config>& row : PrototypeStorage::Instance().dict_wing_config) {
    if (row->id / kRowsPerWing != wingsType || row->buff_level != wanted) continue;
    rows.push_back(row);
    if (rows.size() == 2) break;
    ++wanted;
  }
  return rows;
}

std::pair<std::string, std::string> GetWingFirstStat(const wing_config& row) {
  const std::vector<DataParserHelper::id_and_str> stats = DataParserHelper::GetIdAndNumStrFromString(row.attrib);
  if (stats.empty()) return {};
  const auto type = static_cast<ActorStatType>(stats.front().id);
  return {ActorStatTypeDatabase::Instance().GetStatDisplayName(type), stats.front().numStr};
}

}  // namespace tavu::UIFeatureChara_Equip
