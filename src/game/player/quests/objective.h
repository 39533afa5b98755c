#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"

namespace tavu {

class CommonObjective;
class Quest;
struct task_config;

struct ObjectiveEventArgs {
  Handle<CommonObjective> Objective;
};

/// Follows the value of one condition, and is complete while that reaches its target.
class CommonObjective : public Tracked, public std::enable_shared_from_this<CommonObjective> {
 public:
  virtual ~CommonObjective() = default;

  /// An `ENUM_CONDITION` or an item id.
  int ConditionEnum() const { return condition_; }
  /// A change of the condition or the target rewrites `Description`.
  void SetConditionEnum(int condition);
  virtual int CompleteValue() const { return completeValue_; }
  virtual void SetCompleteValue(int value);
  virtual int Progress() const { return progress_; }
  /// Falling below the target takes completion back, silently.
  virtual void SetProgress(int progress);
  bool Completed() const { return completed_; }
  void SetCompleted(bool completed);

  virtual void InitByPrototype(const task_config& task);
  /// Reads its progress afresh and starts following the store.
  virtual void Init();
  virtual void Release() { UnbindCallbacks(); }
  virtual void BindCallbacks();
  virtual void UnbindCallbacks();
  virtual void UpdateProgress();
  virtual void CompleteProgress() { SetCompleted(true); }
  virtual void TriggerObjectiveUpdate();
  virtual void TriggerObjectiveComplete() { OnObjectiveComplete.Raise({this}); }

  int Id = 0;
  std::string Name;
  std::string Description;
  Handle<Quest> ParentQuest;
  /// The `ENUM_UI_PANEL` where progress is made, and its argument.
  int RelatedUI = 0;
  int RelatedUIValue = 0;
  Signal<const ObjectiveEventArgs&> OnObjectiveComplete;
  Signal<const ObjectiveEventArgs&> OnObjectiveUpdate;

 private:
  void Describe();

  int condition_ = 0;
  int completeValue_ = 0;
  int progress_ = 0;
  bool completed_ = false;
  std::vector<std::string> events_;
  bool followsTheDay_ = false;
};

/// Met once another quest has been turned in.
class QuestCompleteObjective final : public CommonObjective {
 public:
  void BindCallbacks() override;
  void UnbindCallbacks() override;
  void UpdateProgress() override;

  int TargetQuestId = 0;

 private:
  void OnQuestRewarded(const Ref<Quest>& quest);
};

/// At most one objective for each condition.
class ObjectiveCollection {
 public:
  const std::vector<Ref<CommonObjective>>& Objectives() const { return objectives_; }
  int Count() const { return static_cast<int>(objectives_.size()); }
  /// Empty outside the list.
  Ref<CommonObjective> GetObjective(int idx) const { return idx >= 0 && idx < Count() ? objectives_[idx] : nullptr; }
  /// True when it is empty.
  bool Completed() const;

  /// Ignores an objective whose condition it already has.
  void AddObjective(const Ref<CommonObjective>& objective);
  /// These two release nothing.
  void RemoveObjective(const Ref<CommonObjective>& objective) { std::erase(objectives_, objective); }
  void Clear() { objectives_.clear(); }
  void Init();
  void Release();

  Handle<Quest> ParentQuest;

 private:
  std::vector<Ref<CommonObjective>> objectives_;
};

}  // namespace tavu
