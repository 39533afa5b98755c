#pragma once

#include <map>

#include "engine/core/ordered_map.h"
#include "game/player/items/daily_cost.h"
#include "game/player/quests/quest.h"

namespace tavu {

class Character;

/// A player's quests by group, and the prices of the daily purchases.
class QuestManager : public Tracked {
 public:
  /// The local player's.
  static QuestManager& Instance();
  static Ref<CommonObjective> CreateObjective(int condition, int completeValue);
  static Ref<CommonObjective> CreateObjective(const task_config& config);
  static int GetDailyUsedCount(ENUM_DAILY_BUY type);

  /// Made on first use.
  QuestCollection& GetQuests(QuestType type) { return *Group(type); }
  /// Empty if the group is of another kind.
  template <class Kind>
  Ref<Kind> GetQuests(QuestType type) {
    return Group(type).template As<Kind>();
  }
  /// The stored group for daily tasks and achievements; for any other type, a new collection.
  Ref<QuestCollection> GetQuestsByTaskType(int taskType);
  Ref<Quest> GetQuestById(int id) const;
  /// Brought up to date by the call.
  Ref<DailyCost> GetDailyCost(ENUM_DAILY_BUY type);

  /// Builds the tasks, then has the skills, the professions and the shops add their quests.
  void Init();
  void Release();
  void RegisterServerEvents();
  void UnRegisterServerEvents();

  Handle<Character> ParentChara;

 private:
  Ref<QuestCollection> Group(QuestType type);
  void OnServerUpdateQuest();
  void OnServerUpdateDailyBuy();

  OrderedMap<QuestType, Ref<QuestCollection>> quests_;
  std::map<ENUM_DAILY_BUY, Ref<DailyCost>> dailyCosts_;
};

}  // namespace tavu
