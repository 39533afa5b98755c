#include "game/rules/character/emblems_and_stamps.h"

#include "data/data_storage.h"
#include "data/prototype_storage.h"

namespace tavu::UIFeatureChara {

Ref<emblem_config> GetEmblemConfigByEmblemGradeAndEmblemStar(int grade, int star) {
  const int career = DataStorage::Instance().my_character_info->career;
  return PrototypeStorage::Instance().dict_emblem_config.Find(
      [&](const emblem_config& row) { return row.career == career && row.grade == grade && row.star == star; });
}

Ref<emblem_config> GetMyEmblemConfig() {
  const Ref<profession_info> mine = DataStorage::Instance().my_profession_info;
  return mine ? GetEmblemConfigByEmblemGradeAndEmblemStar(mine->emblem_grade, mine->emblem_star) : nullptr;
}

Ref<emblem_config> GetNextEmblemConfigId(int id) {
  const int career = DataStorage::Instance().my_character_info->career;
  return PrototypeStorage::Instance().dict_emblem_config.Find(
      [&](const emblem_config& row) { return row.career == career && row.id > id; });
}

Ref<stamp_config> GetStampConfigByStampId(int id) { return PrototypeStorage::Instance().dict_stamp_config.Get(id); }

Ref<stamp_level_config> GetStampLevelConfigByStampIdAndStampLevel(int stampId, int level) {
  return PrototypeStorage::Instance().dict_stamp_level_config.Find(
      [&](const stamp_level_config& row) { return row.stamp_id == stampId && row.level == level; });
}

Ref<stamp_tier_config> GetStampTierConfigByStampIdAndLevel(int stampId, int tierLevel) {
  const Ref<stamp_config> stamp = GetStampConfigByStampId(stampId);
  if (!stamp) return nullptr;
  return PrototypeStorage::Instance().dict_stamp_tier_config.Find(
      [&](const stamp_tier_config& row) { return row.tier_id == stamp->tier && row.tier_level == tierLevel; });
}

}  // namespace tavu::UIFeatureChara
