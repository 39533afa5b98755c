#pragma once

#include <string>
#include <vector>

#include "data/wire/task_type.h"
#include "engine/core/enum_names.h"
#include "game/character/character_types.h"
#include "game/events.h"
#include "game/player/items/cost.h"
#include "game/player/items/reward.h"
#include "game/player/quests/objective.h"
#include "shell/bus_event.h"

namespace tavu {

namespace gui {
struct Sprite;
}
struct rune_config;
struct skill_unlock_config;
struct task_info;

TAVU_ENUM(QuestType, None, Daily, Achievement, Skill, Rune, Shop, Evolve, Other);

struct QuestEventArgs {
  Ref<Quest> quest;
};

/// Goals to meet, and then to turn in to the server. It is broadcast, as a `Ref<Quest>`, with "game_quest_update",
/// "game_quest_complete" and "game_quest_rewarded".
class Quest : public Tracked, public std::enable_shared_from_this<Quest> {
 public:
  explicit Quest(QuestType type = QuestType::None) : Type(type) { objectives_.ParentQuest = this; }
  Quest(const Quest&) = delete;
  Quest& operator=(const Quest&) = delete;
  virtual ~Quest() = default;

  ObjectiveCollection& Objectives() { return objectives_; }
  /// What it takes to be offered. It raises no quest events.
  ObjectiveCollection& BeginCondition() { return beginCondition_; }
  CostCollection& Costs() { return costs_; }
  RewardCollection& Rewards() { return rewards_; }

  bool Completed() const { return Rewarded() || objectives_.Completed(); }
  bool Rewarded() const { return !completeTime_.empty(); }
  /// Summed over the goals.
  int Progress() const;
  int CompleteValue() const;
  bool CheckCosts() const { return costs_.Check(); }
  /// The first reward's; may be empty.
  Ref<gui::Sprite> Icon() const;

  /// When it was turned in; empty until then.
  const std::string& CompleteTime() const { return completeTime_; }
  void SetCompleteTime(const std::string& time);

  void InitByPrototype(const task_config& row);
  void UpdateByStorage(const task_info& record);
  /// The goals start following the store.
  void Init() { objectives_.Init(); }
  void Reset() { SetCompleteTime(""); }
  void Release();
  void ClearCallbacks() { OnQuestComplete.Clear(); }
  void OnObjectiveUpdated();

  int Id = 0;
  /// `None` for a task.
  QuestType Type;
  /// An `ENUM_TASK_TYPE`.
  int TaskType = 0;
  std::string Name;
  std::string Description;
  std::string TaskIcon;
  /// An expression that panels evaluate.
  std::string Condition;
  /// Turning that quest in is one of the goals.
  int PreQuestId = 0;
  /// Panels hide it until that quest is turned in.
  int PreShowTask = 0;
  int QuestPoint = 0;
  /// The `ENUM_UI_PANEL` that leads to the task, and its argument.
  int RelatedUI = 0;
  int RelatedUIValue = 0;
  bool HasTimeLimit = false;
  std::string limitTime;
  /// Kept for the mission panels.
  bool HideAnim = false;
  bool MoveUpAnim = false;
  Signal<const QuestEventArgs&> OnQuestComplete;

 protected:
  virtual void TriggerQuestUpdateCallback() { Announce(Events::GameQuestUpdate); }
  virtual void TriggerQuestComplete();
  void Announce(const BusEvent<Ref<Quest>>& event);

 private:
  ObjectiveCollection beginCondition_;
  ObjectiveCollection objectives_;
  CostCollection costs_;
  RewardCollection rewards_;
  std::string completeTime_;
};

/// One level of a skill.
class QuestSkillLevelup final : public Quest {
 public:
  QuestSkillLevelup() : Quest(QuestType::Skill) {}
  void InitByPrototype(const skill_unlock_config& row);

  int SkillId = 0;
  int SkillLevel = 0;
  int Rebirth = 0;
  CharacterClassType ClassType = CharacterClassType::None;

 private:
  void TriggerQuestUpdateCallback() override;
  void TriggerQuestComplete() override;
};

/// The price of a rune.
class QuestRune final : public Quest {
 public:
  QuestRune() : Quest(QuestType::Rune) {}
  void InitByPrototype(const rune_config& row);

  int RuneId = 0;
  int RuneLevel = 0;
  int SkillId = 0;

 private:
  void TriggerQuestUpdateCallback() override;
  void TriggerQuestComplete() override;
};

/// Unlocks a profession or a rebirth.
class QuestEvolve final : public Quest {
 public:
  QuestEvolve() : Quest(QuestType::Evolve) {}

 private:
  void TriggerQuestUpdateCallback() override;
  void TriggerQuestComplete() override;
};

/// Quests in the order of adding.
class QuestCollection {
 public:
  virtual ~QuestCollection() = default;

  const std::vector<Ref<Quest>>& Quests() const { return quests_; }
  int Count() const { return static_cast<int>(quests_.size()); }
  Ref<Quest> GetQuest(int id) const;
  /// True when it is empty.
  bool Completed() const;

  void AddQuest(const Ref<Quest>& quest) { quests_.push_back(quest); }
  void AddQuestByPrototype(const task_config& row);
  void Init();
  void Release();
  /// Releases the quests too.
  void Clear();

 private:
  std::vector<Ref<Quest>> quests_;
};

class SkillQuests final : public QuestCollection {
 public:
  Ref<QuestSkillLevelup> AddQuestByPrototype(const skill_unlock_config& row);
  /// Of the level after `level`, if that rebirth level can reach it.
  Ref<QuestSkillLevelup> GetQuest(int skillId, int level, int rebirth) const;
};

class RuneQuests final : public QuestCollection {
 public:
  Ref<QuestRune> AddQuestByPrototype(const rune_config& row);
  Ref<QuestRune> GetQuest(int runeId, int level) const;
};

}  // namespace tavu
