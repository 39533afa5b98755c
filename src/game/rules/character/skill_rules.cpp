/*
 * Answers the questions of the skill and rune screens: which unlock row belongs to a skill level,
 * which skills are learned or locked, and what a rune's text says with its numbers filled in.
 * Unlock lookups share one index, which compares itself with the table at each lookup and refills
 * itself when the table has changed. That index is unguarded shared state, so lookups must come
 * from one thread at a time. The order of locked skills depends on the local player's level-up
 * conditions as they stand at the call.
 */
#include "game/rules/character/skill_rules.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "game/character/player.h"
#include "game/player/player_manager.h"
#include "game/player/quests/objective.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"

namespace tavu::UIFeatureChara_Skill {
namespace {

constexpr int kCharacterLevel = 113;

// Takes the first objective whose condition is kCharacterLevel and gives the value that completes
// it. With no local player, no condition or no such objective the result is 0, so GetLockedSkills
// puts those skills ahead of the ones that ask for a level.
int LevelNeeded(const Skill& skill) {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  ObjectiveCollection* const condition = player ? player->SkillMgr().GetSkillLevelupCondition(skill.Id()) : nullptr;
  if (!condition) return 0;
  for (const Ref<CommonObjective>& objective : condition->Objectives()) {
    if (objective && objective->ConditionEnum() == kCharacterLevel) return objective->CompleteValue();
  }
  return 0;
}

/// The first unlock row of each skill level, in table order. The skills list asks for two levels of every skill it
/// shows, and a scan of thousands of rows each time takes it past its frame budget. A new table has other rows, so the
/// index is made again when the first or the last row, or the count, is another.
class UnlockIndex {
 public:
  Ref<skill_unlock_config> Find(int skillId, int level) {
    const auto& rows = PrototypeStorage::Instance().dict_skill_unlock_config.AllRows();
    const int count = rows.Count();
    const Ref<Record>& first = rows.RowAt(0);
    const Ref<Record>& last = rows.RowAt(count - 1);
    if (count != count_ || first != first_ || last != last_) Build(count, first, last);
    const auto found = rows_.find(Key(skillId, level));
    return found != rows_.end() ? found->second : nullptr;
  }

 private:
  static std::int64_t Key(int skillId, int level) {
    // The id fills the upper 32 bits and the level the lower ones: skill 1000 at level 2 gives
    // 1000 * 2^32 + 2. The unsigned cast keeps a negative level from spreading its sign bits over
    // the id.
    return (static_cast<std::int64_t>(skillId) << 32) | static_cast<std::uint32_t>(level);
  }

  void Build(int count, const Ref<Record>& first, const Ref<Record>& last) {
    // try_emplace leaves a key that is already there alone. That keeps the first of duplicate
    // rows, but it would also keep rows of the old table if they were not cleared here.
    rows_.clear();
    for (const Ref<skill_unlock_config>& row : PrototypeStorage::Instance().dict_skill_unlock_config) {
      rows_.try_emplace(Key(row->skill_id, row->skill_level), row);
    }
    count_ = count;
    first_ = first;
    last_ = last;
  }

  std::unordered_map<std::int64_t, Ref<skill_unlock_config>> rows_;
  // No table has this count, so the first lookup builds the index.
  int count_ = -1;
  // Held, so that no new row can come at their addresses.
  Ref<Record> first_, last_;
};

UnlockIndex& Unlocks() {
  static UnlockIndex index;
  return index;
}

}  // namespace

int GetSkillUnLockConfigId(int skillid, int level) {
  const Ref<skill_unlock_config> row = GetSkillUnLockConfigBySkillIdAndLevel(skillid, level);
  return row ? row->id : -1;
}

Ref<skill_unlock_config> GetSkillUnLockConfigBySkillIdAndLevel(int skillid, int level) {
  return Unlocks().Find(skillid, level);
}

Ref<skill_config> GetSkillBySkillId(int SkillId) { return PrototypeStorage::Instance().dict_skill_config.Get(SkillId); }

std::vector<Ref<Skill>> GetLearnedSkills(const std::vector<Ref<Skill>>& skills) {
  std::vector<Ref<Skill>> learned;
  for (const Ref<Skill>& skill : skills) {
    if (skill->Level() > 0) learned.push_back(skill);
  }
  return learned;
}

std::vector<Ref<Skill>> GetLockedSkills(const std::vector<Ref<Skill>>& skills) {
  std::vector<std::pair<Ref<Skill>, int>> locked;
  for (const Ref<Skill>& skill : skills) {
    if (skill->Level() == 0) locked.emplace_back(skill, LevelNeeded(*skill));
  }
  for (std::size_t i = 0; i + 1 < locked.size(); ++i) {
    for (std::size_t j = i + 1; j < locked.size(); ++j) {
      // Equal levels are not traded with each other, yet their order can still change: A at 5, B
      // at 5 and C at 3 trade A with C and end as C, B, A.
      if (locked[j].second < locked[i].second) std::swap(locked[i], locked[j]);
    }
  }
  std::vector<Ref<Skill>> ordered;
  for (auto& [skill, level] : locked) ordered.push_back(std::move(skill));
  return ordered;
}

std::string GenerateRuneDescription(int rune_id, int level_offset, int detaile) {
  const Ref<rune_config> rune = PrototypeStorage::Instance().dict_rune_config.Get(rune_id);
  if (!rune) return {};
  float step = 0;
  if (level_offset >= 0) {
    const Ref<rune_info> record = DataStorage::Instance().my_rune_info_arr.Find(&rune_info::rune_id, rune_id);
    // A rune without a record counts as level 1. At level 4 with an offset of 1 the step is 4, so
    // a base of 10 with 2 per level shows 18.
    step = static_cast<float>(level_offset + (record ? record->level : 1) - 1);
  }
  const float p1 = rune->param_value1 + step * rune->param_value1_per_level;
  const float p2 = rune->param_value2 + step * rune->param_value2_per_level;
  const float p3 = rune->param_value3 + step * rune->param_value3_per_level;
  const float p4 = rune->param_value4 + step * rune->param_value4_per_level;
  return DataParserHelper::getStrReplaceParams(detaile == 1 ? rune->descripition : rune->levelup_desc, p1, p2, p3, p4);
}

}  // namespace tavu::UIFeatureChara_Skill
