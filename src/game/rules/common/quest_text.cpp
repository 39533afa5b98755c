/*
 * Derives what the quest panels show from the live quest and objective objects: progress, status,
 * rewards and descriptions. The quest versions combine their objectives, while the status of a
 * quest also depends on its type and its predecessor. The sign-in checks at the end count the
 * rewarded tasks of one type.
 */
#include "game/rules/common/quest_text.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/task_type.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/common/amount_text.h"

namespace tavu::UIFeatureCommon {
namespace {

using enum UIEnum_Missionstatus;

// An objective reports this as its progress when there is no count to show.
constexpr int kNotCounted = -1;

}  // namespace

std::pair<int, int> GetQuestProgress(Quest& q) {
  std::pair<int, int> sums;
  for (const Ref<CommonObjective>& objective : q.Objectives().Objectives()) {
    sums.first += objective->Progress();
    sums.second += objective->CompleteValue();
  }
  return sums;
}

std::pair<int, int> GetQuestProgress(CommonObjective& o) {
  return {o.Progress() == kNotCounted ? 0 : o.Progress(), o.CompleteValue()};
}

// The order matters: hidden or rewarded quests leave first, so a completed quest that was already
// rewarded isn't offered again. A newbie help task that is completed still shows as in progress
// until its predecessor's check passes, and it has no `G0` state.
UIEnum_Missionstatus GetQuestStatus(Quest& q) {
  if (q.HideAnim || q.Rewarded()) return Done;
  if (q.TaskType == ENUM_TASK_TYPE_NEWBIE_HELP_TASK) {
    const bool isDue = q.PreQuestId == 0 || UIFeatureActivity::CheckNewBieHelpTaskPreTaskCompleteStatus(q.PreQuestId);
    return q.Completed() && isDue ? Reward : Ing;
  }
  if (q.Completed()) return Reward;
  return q.RelatedUI != 0 ? G0 : Ing;
}

UIEnum_Missionstatus GetQuestStatus(CommonObjective& o) {
  if (o.Completed()) return Done;
  return o.RelatedUI != 0 ? G0 : Ing;
}

std::string GetQuestAwardDes(Quest& q) {
  std::string text;
  for (const Ref<Item>& item : GetQuestAwardLst(q)) {
    text += UIFeatureCommon::NameTimes(item->Name, item->Stack) + " ";
  }
  return text;
}

// Rewards for which no item can be created are left out, so the list may be shorter than the
// quest's rewards.
std::vector<Ref<Item>> GetQuestAwardLst(Quest& q) {
  std::vector<Ref<Item>> items;
  for (const Ref<CommonReward>& reward : q.Rewards().Rewards()) {
    if (Ref<Item> item = ItemManager::CreateItem(reward->RewardId, reward->Value)) items.push_back(std::move(item));
  }
  return items;
}

std::string GetQuestCompleteDes(Quest& q) {
  std::string text;
  for (const Ref<CommonObjective>& objective : q.Objectives().Objectives()) text += GetQuestCompleteDes(*objective);
  return text;
}

std::string GetQuestCompleteDes(CommonObjective& o) { return o.Description + " "; }

int Check7DaysSignedDays() {
  return std::ranges::count_if(UIFeatureActivity::GetTaskByTaskType(ENUM_TASK_TYPE_SIGNIN_ONCE),
                               [](const Ref<Quest>& day) { return day->Rewarded(); });
}

// Compares the days signed with the days available, capped at 14. On day 3 with 2 signed a gift is
// waiting; on day 20 with 14 signed, 14 < 14 is false.
bool CheckHave7DaysGiftsCanGet() {
  return Check7DaysSignedDays() < std::min(DataGetHelper::GetConditionValue(ENUM_CONDITION_CREATE_DAYS), kSignInDays);
}

}  // namespace tavu::UIFeatureCommon
