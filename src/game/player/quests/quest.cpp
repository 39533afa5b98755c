/*
 * Turns configuration rows into quests and passes their progress on. Objectives report to
 * OnObjectiveUpdated, which announces the update and, once the quest is complete, the completion.
 * Being rewarded is a separate step that comes with the commit time in the server's record. The
 * skill, rune and evolve quests reuse this path and add events of their own, and the collections
 * look quests up by id or by skill, rune and level.
 */
#include "game/player/quests/quest.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/records/records.h"
#include "engine/gui/sprite.h"
#include "game/events.h"
#include "game/player/items/item_database.h"
#include "game/player/items/item_manager.h"
#include "game/player/quests/quest_manager.h"
#include "game/rules/guild/guild_train_rules.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

// A task's `level` is its rebirth level times this, plus its level.

void Require(ObjectiveCollection& objectives, int condition, int value) {
  // A zero or negative requirement adds no objective, so it can't hold the quest back.
  if (value > 0) objectives.AddObjective(QuestManager::CreateObjective(condition, value));
}

void Drop(ObjectiveCollection& objectives) {
  // Releasing first unbinds the listeners, which Clear leaves alone.
  objectives.Release();
  objectives.Clear();
}

template <class Kind, class Row>
Ref<Kind> AddFromRow(QuestCollection& quests, const Row& row) {
  const auto quest = MakeRef<Kind>();
  quest->InitByPrototype(row);
  quests.AddQuest(quest);
  return quest;
}

template <class Kind, class Predicate>
Ref<Kind> FindQuest(const QuestCollection& quests, Predicate matches) {
  for (const Ref<Quest>& entry : quests.Quests()) {
    // Entries of another kind are skipped, and the first match in list order wins.
    if (const Ref<Kind> quest = entry.As<Kind>(); quest && matches(*quest)) return quest;
  }
  return nullptr;
}

}  // namespace

int Quest::Progress() const {
  // Different goals are simply added up: 3 of 5 and 1 of 2 give 4 of 7.
  int sum = 0;
  for (const Ref<CommonObjective>& goal : objectives_.Objectives()) sum += goal->Progress();
  return sum;
}

int Quest::CompleteValue() const {
  int sum = 0;
  for (const Ref<CommonObjective>& goal : objectives_.Objectives()) sum += goal->CompleteValue();
  return sum;
}

Ref<gui::Sprite> Quest::Icon() const {
  const Ref<CommonReward> reward = rewards_.GetReward(0);
  const Ref<ItemAsset> asset = reward ? ItemDatabase::Instance().GetById(reward->RewardId) : nullptr;
  return asset ? gui::FindSprite(asset->IconName) : nullptr;
}

void Quest::SetCompleteTime(const std::string& time) {
  // A record repeated with the same time ends here, so the reward isn't announced twice.
  if (time == completeTime_) return;
  completeTime_ = time;
  if (Rewarded()) {
    ClearCallbacks();
    Announce(Events::GameQuestRewarded);
  }
  TriggerQuestUpdateCallback();
}

void Quest::InitByPrototype(const task_config& row) {
  Id = row.id;
  Name = row.name;
  TaskType = row.type;
  PreQuestId = row.pre_condition_task_id;
  Description = row.task_desc;
  QuestPoint = row.point;
  RelatedUI = row.ui_layer;
  RelatedUIValue = row.ui_layer_arg;
  HasTimeLimit = row.has_time_limit != 0;
  limitTime = row.limit_time;
  TaskIcon = row.icon;
  PreShowTask = row.pre_task_id;
  Condition = row.condition;

  Drop(beginCondition_);
  // If a rebirth took 100 levels, 205 would ask for rebirth 2 and level 5, and 200 for rebirth 2
  // alone, as Require drops the zero.
  Require(beginCondition_, ENUM_CONDITION_LEVEL, row.level % kLevelsPerRebirth);
  Require(beginCondition_, ENUM_CONDITION_REBORN, row.level / kLevelsPerRebirth);
  // The begin conditions follow the store from here on; the objectives below are only built and
  // still need their own Init.
  beginCondition_.Init();

  Drop(objectives_);
  objectives_.AddObjective(QuestManager::CreateObjective(row));
  if (PreQuestId > 0) {
    const auto previous = MakeRef<QuestCompleteObjective>();
    // The target id has to be set before the objective is initialised, since both its first
    // reading and its listener look for that quest.
    previous->TargetQuestId = PreQuestId;
    objectives_.AddObjective(previous);
  }

  rewards_.Clear();
  rewards_.Description = row.award_desc;
  // The single item is added ahead of the award list; Icon draws reward 0.
  if (row.item_id != 0 && row.item_num != 0) rewards_.AddReward(row.item_id, row.item_num);
  for (const auto& [id, num] : DataParserHelper::getIdAndNumsFromString(row.award)) rewards_.AddReward(id, num);
}

void Quest::UpdateByStorage(const task_info& record) { SetCompleteTime(record.commit_time); }

void Quest::Release() {
  ClearCallbacks();
  beginCondition_.Release();
  // The objectives are dropped, while the begin conditions are only unbound, so a released quest
  // needs InitByPrototype to get its objectives back.
  Drop(objectives_);
}

void Quest::OnObjectiveUpdated() {
  // Holds the quest through both calls, because a listener may drop the last other reference.
  const Ref<Quest> self = RefTo(this);
  TriggerQuestUpdateCallback();
  if (Completed()) TriggerQuestComplete();
}

void Quest::TriggerQuestComplete() {
  // The quest's own listeners hear of it before those on the bus.
  OnQuestComplete.Raise({RefTo(this)});
  Announce(Events::GameQuestComplete);
}

void Quest::Announce(const BusEvent<Ref<Quest>>& event) { NotifyMgr::Broadcast(event, RefTo(this)); }

void QuestSkillLevelup::InitByPrototype(const skill_unlock_config& row) {
  SkillId = row.skill_id;
  SkillLevel = row.skill_level;
  Rebirth = row.reborn;
  ClassType = static_cast<CharacterClassType>(row.career);
  Drop(Objectives());
  // Here level and rebirth are the objectives themselves, not begin conditions, so reaching them
  // is what moves the quest forward.
  Require(Objectives(), ENUM_CONDITION_LEVEL, row.unlock_level);
  Require(Objectives(), ENUM_CONDITION_REBORN, row.reborn);
  if (row.cost > 0) Costs().AddCost(ItemManager::CreateCost(ENUM_COST_GOLD, row.cost));
}

void QuestSkillLevelup::TriggerQuestUpdateCallback() {
  // General listeners are told first, then those that follow only skill quests.
  Quest::TriggerQuestUpdateCallback();
  Announce(Events::GameSkillQuestUpdate);
}

void QuestSkillLevelup::TriggerQuestComplete() {
  Quest::TriggerQuestComplete();
  Announce(Events::GameSkillQuestComplete);
}

void QuestRune::InitByPrototype(const rune_config& row) {
  RuneId = row.id;
  SkillId = row.skillid;
  // No objectives are added after this; a rune quest's row gives it just costs.
  Drop(Objectives());
  Costs().AddCosts(row.cost);
}

void QuestRune::TriggerQuestUpdateCallback() {
  Quest::TriggerQuestUpdateCallback();
  Announce(Events::GameRuneQuestUpdate);
}

void QuestRune::TriggerQuestComplete() {
  Quest::TriggerQuestComplete();
  Announce(Events::GameRuneQuestComplete);
}

void QuestEvolve::TriggerQuestUpdateCallback() {
  Quest::TriggerQuestUpdateCallback();
  // Carries no quest, unlike the skill and rune events, so a listener has to look it up itself.
  NotifyMgr::Broadcast(Events::GameEvolveQuestUpdate);
}

void QuestEvolve::TriggerQuestComplete() {
  Quest::TriggerQuestComplete();
  NotifyMgr::Broadcast(Events::GameEvolveQuestUpdate);
}

Ref<Quest> QuestCollection::GetQuest(int id) const {
  return FindQuest<Quest>(*this, [&](const Quest& quest) { return quest.Id == id; });
}

bool QuestCollection::Completed() const {
  return std::ranges::all_of(quests_, [](const Ref<Quest>& quest) { return quest->Completed(); });
}

void QuestCollection::AddQuestByPrototype(const task_config& row) { AddFromRow<Quest>(*this, row); }

void QuestCollection::Init() {
  // Walks a copy, as starting a quest may raise events whose listeners add or remove quests.
  for (const Ref<Quest>& quest : std::vector(quests_)) quest->Init();
}

void QuestCollection::Release() {
  for (const Ref<Quest>& quest : quests_) quest->Release();
}

void QuestCollection::Clear() {
  // Released first, so that a quest still held elsewhere has its objectives unbound.
  Release();
  quests_.clear();
}

Ref<QuestSkillLevelup> SkillQuests::AddQuestByPrototype(const skill_unlock_config& row) {
  return AddFromRow<QuestSkillLevelup>(*this, row);
}

Ref<QuestSkillLevelup> SkillQuests::GetQuest(int skillId, int level, int rebirth) const {
  return FindQuest<QuestSkillLevelup>(*this, [&](const QuestSkillLevelup& quest) {
    // The level passed in is the one already reached: level 3 with rebirth 1 finds the quest for
    // level 4 that needs rebirth 1 or less.
    return quest.SkillId == skillId && quest.SkillLevel == level + 1 && quest.Rebirth <= rebirth;
  });
}

Ref<QuestRune> RuneQuests::AddQuestByPrototype(const rune_config& row) { return AddFromRow<QuestRune>(*this, row); }

Ref<QuestRune> RuneQuests::GetQuest(int runeId, int level) const {
  // The level is matched as given, where SkillQuests looks one above it.
  return FindQuest<QuestRune>(
      *this, [&](const QuestRune& quest) { return quest.RuneId == runeId && quest.RuneLevel == level; });
}

}  // namespace tavu
