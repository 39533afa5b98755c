/*
 * Tracks progress towards a quest's goals and reports it upward. A store event calls
 * UpdateProgress, which reads the condition's value and passes it to SetProgress; that decides
 * completion, then tells the parent quest and the objective's own listeners.
 * QuestCompleteObjective takes its progress from another quest's reward instead. Init starts an
 * objective, and Release unbinds the listeners that it added.
 */
#include "game/player/quests/objective.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/prototype_storage.h"
#include "data/special_notify.h"
#include "game/events.h"
#include "game/player/quests/quest_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

bool TurnsWithTheDay(int condition) {
  return condition == ENUM_CONDITION_CREATE_DAYS || condition == ENUM_CONDITION_GUILD_STAGE_PROGRESSS_YESTERDAY ||
         condition == ENUM_CONDITION_GUILD_STAGE_PROGRESSS_TODAY;
}

}  // namespace

void CommonObjective::SetConditionEnum(int condition) {
  if (condition == condition_) return;
  condition_ = condition;
  if (const auto row = PrototypeStorage::Instance().dict_condition_desc_config.Get(condition)) {
    RelatedUI = row->ui_panel;
    RelatedUIValue = row->ui_panel_arg;
  }
  Describe();
}

void CommonObjective::SetCompleteValue(int value) {
  if (value == completeValue_) return;
  completeValue_ = value;
  Describe();
}

void CommonObjective::Describe() {
  // A condition without a row keeps the text it has, such as the one InitByPrototype took from the
  // task.
  if (!PrototypeStorage::Instance().dict_condition_desc_config.Contains(condition_)) return;
  Description =
      DataParserHelper::getConditionDescription(condition_, CompleteValue(), DataParserHelper::ConditionText::Base);
}

void CommonObjective::SetProgress(int progress) {
  progress = std::max(progress, 0);
  if (progress == progress_) return;
  progress_ = progress;
  // With a target of 10, going from 8 to 10 completes and reports an update; from 10 to 12 changes
  // only the number; from 12 to 7 takes completion back. The last two raise no signal.
  const bool reached = Progress() >= CompleteValue();
  if (completed_) {
    completed_ = reached;
    return;
  }
  // A listener may release the quest that holds it.
  const auto self = weak_from_this().lock();
  // Completion comes first because the parent quest checks Completed() when the update reaches it.
  if (reached) CompleteProgress();
  TriggerObjectiveUpdate();
}

void CommonObjective::SetCompleted(bool completed) {
  if (completed == completed_) return;
  completed_ = completed;
  if (completed) TriggerObjectiveComplete();
}

void CommonObjective::InitByPrototype(const task_config& task) {
  Name = task.name;
  Description = task.task_desc;
  SetConditionEnum(task.condition_type);
  SetCompleteValue(task.condition_num);
}

void CommonObjective::Init() {
  // Starting from 0 lets an objective that was complete announce it again if the value still
  // reaches a positive target.
  SetProgress(0);
  UpdateProgress();
  BindCallbacks();
}

void CommonObjective::BindCallbacks() {
  const std::string event = SpecialNotify::getConditionNotifyName(condition_);
  // Binding twice adds no second listener. With an empty name there is no event to follow.
  if (!event.empty() && std::ranges::count(events_, event) == 0) {
    events_.push_back(event);
    NotifyMgr::AddListener(BusEvent<>{event}, this, [this] { UpdateProgress(); });
  }
  // These read the game day from the clock, and their record needn't change when the day turns; the daily record is
  // renewed by the server's first answer of the new day.
  if (TurnsWithTheDay(condition_) && !std::exchange(followsTheDay_, true)) {
    NotifyMgr::AddListener(Events::StorageMyCharacterDailyInfo, this, [this] { UpdateProgress(); });
  }
}

void CommonObjective::UnbindCallbacks() {
  // The list is emptied before the walk, so a second call finds nothing to remove.
  for (const std::string& event : std::exchange(events_, {})) NotifyMgr::RemoveListeners(event, this);
  if (std::exchange(followsTheDay_, false)) NotifyMgr::RemoveListeners(Events::StorageMyCharacterDailyInfo, this);
}

void CommonObjective::UpdateProgress() { SetProgress(DataGetHelper::GetConditionValue(condition_)); }

void CommonObjective::TriggerObjectiveUpdate() {
  if (ParentQuest) ParentQuest->OnObjectiveUpdated();
  OnObjectiveUpdate.Raise({this});
}

void QuestCompleteObjective::BindCallbacks() {
  // Removes an earlier listener, so that repeated binding leaves just one.
  UnbindCallbacks();
  NotifyMgr::AddListener(Events::GameQuestRewarded, this, &QuestCompleteObjective::OnQuestRewarded);
}

void QuestCompleteObjective::UnbindCallbacks() { NotifyMgr::RemoveListeners(Events::GameQuestRewarded, this); }

void QuestCompleteObjective::UpdateProgress() {
  const Ref<Quest> target = QuestManager::Instance().GetQuestById(TargetQuestId);
  // Covers a quest turned in before this objective listened; a later one arrives through
  // OnQuestRewarded.
  if (target && target->Rewarded()) SetProgress(1);
}

void QuestCompleteObjective::OnQuestRewarded(const Ref<Quest>& quest) {
  if (quest->Id == TargetQuestId) SetProgress(1);
}

bool ObjectiveCollection::Completed() const {
  return std::ranges::all_of(objectives_, [](const auto& objective) { return objective->Completed(); });
}

void ObjectiveCollection::AddObjective(const Ref<CommonObjective>& objective) {
  const auto isSame = [&](const auto& held) { return held->ConditionEnum() == objective->ConditionEnum(); };
  // The first objective for a condition wins; the later one isn't linked to the quest either.
  if (std::ranges::any_of(objectives_, isSame)) return;
  objectives_.push_back(objective);
  objective->ParentQuest = ParentQuest;
}

void ObjectiveCollection::Init() {
  // Walks a copy, because the progress read in Init may raise signals whose listeners change the
  // list.
  for (const Ref<CommonObjective>& objective : std::vector(objectives_)) objective->Init();
}

void ObjectiveCollection::Release() {
  for (const Ref<CommonObjective>& objective : objectives_) objective->Release();
}

}  // namespace tavu
