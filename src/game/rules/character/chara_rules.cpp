#include "game/rules/character/chara_rules.h"

#include <algorithm>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/character/evolve.h"
#include "game/character/evolve_manager.h"
#include "game/character/profession_database.h"
#include "game/player/items/cost.h"

namespace tavu::UIFeatureChara {

const std::vector<Ref<Profession>>& GetProfs() { return EvolveManager::GetAvailableBaseProfessions(); }

std::vector<Ref<profession_config>> GetCareerTypeList() {
  const auto& offered = GetProfs();
  std::vector<Ref<profession_config>> rows;
  for (const Ref<profession_config>& row : PrototypeStorage::Instance().dict_profession_config) {
    if (row->reborn != 0 || ProfessionLevelOf(row->profession_id) != 0) continue;
    const auto is_its = [&](const Ref<Profession>& base) { return static_cast<int>(base->CharaClass) == row->career; };
    if (offered.empty() || std::ranges::any_of(offered, is_its)) rows.push_back(row);
  }
  return rows;
}

Ref<profession_config> GetProfessionConfigByProfressionId(int profession_id) {
  return PrototypeStorage::Instance().dict_profession_config.Find(&profession_config::profession_id, profession_id);
}

int IsVip(int CharaId) {
  const Ref<character_info> record = DataStorage::Instance().dict_character_info.Get(CharaId);
  return record ? record->is_vip : 0;
}

bool CheckHaveReachMaxLevel(int level, int reborn) {
  const Ref<reborn_config> next = PrototypeStorage::Instance().dict_reborn_config.Get(reborn + 1);
  return next && level >= next->maxlevel;
}

int GetCurrency(int CharacterID, int cID) {
  const Ref<character_info> character = DataStorage::Instance().dict_character_info.Get(CharacterID);
  if (cID == ENUM_COST_GOLD) return character->gold;
  return cID == ENUM_COST_DIAMOND ? character->diamond : 0;
}

}  // namespace tavu::UIFeatureChara
