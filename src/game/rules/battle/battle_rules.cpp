/*
 * Looks up buff rows, and reads from the stage table which buffs the player's current stage may
 * roll.
 */
#include "game/rules/battle/battle_rules.h"

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"

namespace tavu::UIFeatureBattle {

Ref<buff_config> GetBuffConfigByBuffId(int BuffId) { return PrototypeStorage::Instance().dict_buff_config.Get(BuffId); }

std::vector<int> GetRandBuffIdList() {
  const int stageId = PlayerManager::Instance()->StageMgr().CurrentStageId();
  // Both ends of the range count, so a row from 1 to 10 covers stage 10.
  const Ref<stage_buff_config> row = PrototypeStorage::Instance().dict_stage_buff_config.Find(
      [&](const stage_buff_config& each) { return each.stage_id_min <= stageId && stageId <= each.stage_id_max; });
  std::vector<int> buffids;
  for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(row ? row->buff_roll : "")) {
    // An entry whose number is 0 or less can't be rolled and is left out.
    if (entry.num > 0) buffids.push_back(entry.id);
  }
  return buffids;
}

}  // namespace tavu::UIFeatureBattle
