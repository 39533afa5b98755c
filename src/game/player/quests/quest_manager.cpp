/*
 * Sorts the task table into daily, achievement and other groups and keeps their quests in step
 * with the server's records. Init needs `ParentChara` set, because after building the tasks it has
 * that character's skill and evolve managers add their own quests. From then on two listeners
 * carry the changes: one replays task records onto the quests, the other refreshes the daily
 * prices that have been asked for so far.
 */
#include "game/player/quests/quest_manager.h"

#include "data/conditions/data_get_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/character/character.h"
#include "game/character/evolve_manager.h"
#include "game/events.h"
#include "game/player/items/shop.h"
#include "game/player/player_manager.h"
#include "game/skills/skill_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

// The groups filled from the task table. Init clears and refills just these, and server records
// are matched against them alone.
constexpr QuestType kTaskGroups[] = {QuestType::Daily, QuestType::Achievement, QuestType::Other};

QuestType GroupOfTask(int taskType) {
  if (taskType == ENUM_TASK_TYPE_DAILY) return QuestType::Daily;
  return taskType == ENUM_TASK_TYPE_ACHIEVEMENT ? QuestType::Achievement : QuestType::Other;
}

// Skill and rune quests need their own collection kinds, or the templated GetQuests could not cast
// the group to them.
Ref<QuestCollection> MakeGroup(QuestType type) {
  if (type == QuestType::Skill) return MakeRef<SkillQuests>();
  if (type == QuestType::Rune) return MakeRef<RuneQuests>();
  return MakeRef<QuestCollection>();
}

}  // namespace

QuestManager& QuestManager::Instance() { return PlayerManager::Instance()->QuestMgr(); }

Ref<CommonObjective> QuestManager::CreateObjective(int condition, int completeValue) {
  const auto objective = MakeRef<CommonObjective>();
  objective->SetConditionEnum(condition);
  objective->SetCompleteValue(completeValue);
  return objective;
}

Ref<CommonObjective> QuestManager::CreateObjective(const task_config& config) {
  const Ref<CommonObjective> objective = CreateObjective(config.condition_type, config.condition_num);
  objective->InitByPrototype(config);
  return objective;
}

int QuestManager::GetDailyUsedCount(ENUM_DAILY_BUY type) { return DataGetHelper::GetConditionValue(type); }

Ref<QuestCollection> QuestManager::Group(QuestType type) {
  if (!quests_.contains(type)) quests_[type] = MakeGroup(type);
  return quests_[type];
}

// Daily tasks and achievements come back as the live group. For another type the result is a
// snapshot: it shares the quests, but adding to it leaves the manager's group unchanged.
Ref<QuestCollection> QuestManager::GetQuestsByTaskType(int taskType) {
  if (const QuestType group = GroupOfTask(taskType); group != QuestType::Other) return Group(group);
  const auto found = MakeRef<QuestCollection>();
  for (const Ref<Quest>& quest : GetQuests(QuestType::Other).Quests()) {
    if (quest->TaskType == taskType) found->AddQuest(quest);
  }
  return found;
}

// Ids are compared across all groups, so if two groups hold the same id, the group met first wins.
Ref<Quest> QuestManager::GetQuestById(int id) const {
  for (const auto& [type, group] : quests_) {
    if (const Ref<Quest> quest = group->GetQuest(id)) return quest;
  }
  return nullptr;
}

// The price object stays in the map, so callers share one per type and OnServerUpdateDailyBuy can
// refresh it later.
Ref<DailyCost> QuestManager::GetDailyCost(ENUM_DAILY_BUY type) {
  Ref<DailyCost>& cost = dailyCosts_[type];
  if (!cost) cost = MakeRef<DailyCost>(type);
  cost->UpdateByStorage();
  cost->UpdateUsedCountByStorage();
  return cost;
}

void QuestManager::Init() {
  // Without this, a second Init would add each task again.
  for (const QuestType type : kTaskGroups) GetQuests(type).Clear();
  for (const Ref<task_config>& row : PrototypeStorage::Instance().dict_task_config) {
    GetQuests(GroupOfTask(row->type)).AddQuestByPrototype(*row);
  }
  // A separate pass, so no goal starts following the store before the tasks of all three groups
  // exist.
  for (const QuestType type : kTaskGroups) GetQuests(type).Init();
  ParentChara->SkillMgr().InitQuest();
  ParentChara->EvolveMgr().InitQuest();
  ShopManager::Instance().InitQuest();
}

void QuestManager::Release() {
  for (const auto& [type, group] : quests_) group->Release();
  quests_.clear();
}

void QuestManager::RegisterServerEvents() {
  NotifyMgr::AddListener(Events::StorageMyTaskInfoArr, this, &QuestManager::OnServerUpdateQuest);
  NotifyMgr::AddListener(Events::StorageMyCharacterDailyBuyInfo, this, &QuestManager::OnServerUpdateDailyBuy);
}

void QuestManager::UnRegisterServerEvents() { NotifyMgr::RemoveListeners(this); }

void QuestManager::OnServerUpdateQuest() {
  const RecordList<task_info> records = DataStorage::Instance().my_task_info_arr;
  for (const QuestType type : kTaskGroups) {
    // Walks a copy of the list, since an update can raise quest events and a handler may change
    // the group meanwhile.
    for (const Ref<Quest>& quest : std::vector(GetQuests(type).Quests())) {
      if (const Ref<task_info> record = records.Find(&task_info::task_id, quest->Id)) {
        quest->UpdateByStorage(*record);
      } else if (type == QuestType::Daily) {
        // The server drops the daily records when the day turns.
        quest->Reset();
        // Reset only empties the turn-in time; Init sets the goals following the store again for
        // the new day.
        quest->Init();
      } else if (quest->TaskType == ENUM_TASK_TYPE_GUILD_BATTLE_DAILY_TASK) {
        // These tasks sit in the `Other` group, so the daily branch misses them. The remaining
        // tasks without a record keep their state.
        quest->Reset();
      }
    }
  }
}

void QuestManager::OnServerUpdateDailyBuy() {
  for (const auto& [type, cost] : dailyCosts_) cost->UpdateUsedCountByStorage();
}

}  // namespace tavu
