#pragma once

#include "game/player/quests/quest.h"

namespace tavu {

struct rune_config;
struct skill_unlock_config;

/// What it takes to raise a skill to one level.
class QuestSkillLevelup final : public Quest {};

class SkillQuests final : public QuestCollection {
 public:
  Ref<QuestSkillLevelup> AddQuestByPrototype(const skill_unlock_config& row);
  /// The first for the level after `level` that the rebirth level allows; may be empty.
  Ref<QuestSkillLevelup> GetQuest(int skillId, int level, int rebirth) const;
};

class RuneQuests final : public QuestCollection {
 public:
  void AddQuestByPrototype(const rune_config& row);
};

}  // namespace tavu
