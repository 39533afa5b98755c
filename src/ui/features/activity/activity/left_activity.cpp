// LeftActivity: the shortcuts beside the battle, with their entries ItemLeftActivity and the dialog of a timed task
// LeftActivityDetail.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "data/wire/task_type.h"
#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "game/events.h"
#include "game/player/items/item.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/common/quest_text.h"
#include "game/rules/common/time_text.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/activity/activity/first_purchase.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Keeps the shortcuts beside the battle up to date and lets the player claim, open or watch the
// quest behind one. The list hands out the quests, an entry's click passes its own on through
// TD::obj under a shared key, and the detail dialog takes it from there when it opens. Time left
// is worked out anew at each update from the clock and the player's last gift time, by helpers
// that entry and dialog share, so both follow the same time. Claims go to the server as a task
// completion, and its success redraws list and dialog.
constexpr int ENUM_UI_PANEL_UI_ACTIVITY = 25;

/// The first goal's condition, 0 without one.
int FirstCondition(Quest& task) {
  const auto& goals = task.Objectives().Objectives();
  return goals.empty() ? 0 : goals.front()->ConditionEnum();
}

/// Seconds since the player's last timed gift; empty while none is counting.
std::optional<double> NewbieElapsed() {
  const Ref<character_statistic_info>& statistics = DataStorage::Instance().my_character_statistic_info;
  if (!statistics || statistics->last_newbie_task_time.empty()) return std::nullopt;
  return (TimeManager::Now() - DateTime::Parse(statistics->last_newbie_task_time)).TotalSeconds();
}

/// The whole seconds left of a timed task, or none once it is due.
std::optional<int> NewbieSecondsLeft(Quest& task, double elapsed) {
  // The due test uses the exact time and the display a truncated one, so the rest is rounded up: a
  // 300 second task gives 180 at 120.7 and still 1 at 299.5, then none from 300 on.
  if (elapsed - task.CompleteValue() >= 0) return std::nullopt;
  return task.CompleteValue() - TruncateToInt(static_cast<float>(elapsed));
}

class UIBinderLeftActivity final : public UIBinder {
 public:
  enum Slot { Lst_LeftActivity = 1 };

  void OnStart() override { UpdateActivity(); }
  void UpdateActivity() { onUpdateLst(Lst_LeftActivity, UIFeatureActivity::GetLeftTask()); }

  /// The first week's entry names the last gift reached, and a new game day reaches the next one.
  void OnQuestComplete(const Ref<Quest>& task) {
    if (task && task->TaskType == ENUM_TASK_TYPE_SIGNIN_ONCE) UpdateActivity();
  }
};

class UIBinderItemLeftActivity final : public UIBinder {
 public:
  enum Slot {
    Img_Icon = 1,
    Con_HaveCountDown = 2,
    Txt_TaskName1 = 3,
    Txt_CountDownTime = 4,
    Con_NoCountDown = 5,
    Txt_TaskName2 = 6,
    Img_Receieve = 7,
    Txt_Receieve = 8,
    Fx_shine = 9,
    Img_Icon1 = 10,
    Img_Des1Bg = 11,
    Txt_Des1 = 12,
  };
  enum Event { ClickActivityButton_ItemLeftActivity = 1 };

  void OnStart(const AnyValue& info) override {
    task_ = info.Object<Quest>();
    UpdateTask(task_);
  }

  void UpdateTask(const Ref<Quest>& temptask) {
    // OnStart passes the cell's own task, but the quest event passes whichever quest it reports,
    // so the Id test keeps an entry from taking over another's quest.
    if (!temptask || !task_ || temptask->Id != task_->Id) return;
    task_ = temptask;
    t_ = UIFeatureActivity::GetTaskConfigByTaskId(task_->Id);
    if (IsSignInEntry()) {
      haveCountDown_ = false;
      SetHaveComPleted(false);
      onUpdateState_ShowOrHide(Img_Icon1, true);
      onUpdateState_ShowOrHide(Img_Des1Bg, !t_->name.empty());
      onUpdateTxt(Txt_Des1, t_->name);
      // Has to follow SetHaveComPleted, which may just have shown one of the countdown containers
      // that this entry goes without.
      for (const Slot slot : {Img_Icon, Con_NoCountDown, Con_HaveCountDown, Img_Receieve, Fx_shine})
        onUpdateState_ShowOrHide(slot, false);
      return;
    }
    onUpdateState_ShowOrHide(Img_Icon1, false);
    onUpdateState_ShowOrHide(Img_Des1Bg, false);
    onUpdateTxt(Txt_TaskName1, task_->Name);
    onUpdateTxt(Txt_TaskName2, task_->Name);
    haveCountDown_ = false;
    // An entry that leads to the activity screen starts as not completed even when its quest is,
    // because a click on a completed entry commits the task instead of jumping.
    SetHaveComPleted(task_->RelatedUI != ENUM_UI_PANEL_UI_ACTIVITY && task_->Completed());
    onUpdateImg(Img_Icon, task_->TaskIcon);
    onUpdateTxt(Txt_Receieve, Messages::kClaim);
    const bool shines = task_->Id == 13000 || task_->Id == 13001 || task_->Id == 13013;
    onUpdateState_ShowOrHide(Fx_shine, shines);
    // Undoes what SetHaveComPleted may just have shown, so it must stay after that call.
    if (shines) onUpdateState_ShowOrHide(Con_NoCountDown, false);
    haveCountDown_ = FirstCondition(*task_) == ENUM_CONDITION_NEWBIE_HELP_INTERVAL;
  }

  void OnUpdate() override {
    if (haveComPleted_ || !haveCountDown_ || !task_) return;
    const std::optional<double> elapsed = NewbieElapsed();
    if (!elapsed) return;
    const std::optional<int> left = NewbieSecondsLeft(*task_, *elapsed);
    // The clock alone makes the entry claimable, with no quest event needed. The flag then stops
    // this update until UpdateTask sets it anew.
    if (!left) return SetHaveComPleted(true);
    onUpdateTxt(Txt_CountDownTime, UIFeatureCommon::GetTimeString(*left));
  }

  void ClickActivityButton() const {
    if (!task_) return;
    if (IsSignInEntry()) {
      UIHub::LoadUI(UIPanelType::SevenDaySign);
      return;
    }
    if (haveComPleted_) return Protocol_activity::CompleteTask(task_->Id, task_->TaskType);
    if (task_->RelatedUI == ENUM_UI_PANEL_UI_ACTIVITY) {
      // RelatedUIValue is passed unchanged here, whereas the jump at the end lowers a position
      // counted from 1: 3 becomes 2, and 0 and 1 both give 0.
      return UIFeatureCommon::JumpTo(UIEnum_JumpType::Activity, task_->RelatedUIValue, true);
    }
    // Stored before the jump, since a panel such as FirstPurchase or LeftActivityDetail takes the
    // task from this key in its OnStart.
    TD::obj.Set(kLeftActivityTaskKey, task_);
    if (task_->RelatedUIValue < 0) return;
    UIFeatureCommon::JumpTo(static_cast<UIEnum_JumpType>(task_->RelatedUI),
                            task_->RelatedUIValue == 0 ? 0 : task_->RelatedUIValue - 1, true);
  }

 private:
  bool IsSignInEntry() const { return t_ && t_->type == ENUM_TASK_TYPE_SIGNIN_ONCE; }

  void SetHaveComPleted(bool completed) {
    haveComPleted_ = completed;
    onUpdateState_ShowOrHide(Img_Receieve, completed);
    // Worked out from the task, as haveCountDown_ is still false when UpdateTask calls this. Of
    // the claim mark, the countdown and the plain container, exactly one is left visible.
    const bool timed = task_ && FirstCondition(*task_) == ENUM_CONDITION_NEWBIE_HELP_INTERVAL;
    onUpdateState_ShowOrHide(Con_HaveCountDown, timed && !completed);
    onUpdateState_ShowOrHide(Con_NoCountDown, !timed && !completed);
  }

  Ref<Quest> task_;
  Ref<task_config> t_;
  bool haveComPleted_ = false;
  bool haveCountDown_ = false;
};

// Shows one task with its rewards and its time left. The task should be one timed by the player's
// last gift, as OnUpdate here counts down without looking at its condition.
class UIBinderLeftActivityDetail final : public ClosableBinder {
 public:
  enum Slot {
    Txt_ActivityTitle = 1,
    Txt_CountDownTime = 2,
    Txt_CountDes = 3,
    Lst_Items = 4,
    Btn_MakeSure = 5,
    Btn_Receieve = 6,
    Txt_Title = 7,
  };
  enum Event { Close1_LeftActivityDetail = 1, Close2_LeftActivityDetail = 2, ReceieveAward_LeftActivityDetail = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    onUpdateTxt(Txt_CountDes, kCountDescription);
    // Opened without a task, it shows its fixed words alone.
    task_ = TD::obj.Take<Quest>(kLeftActivityTaskKey);
    if (!task_) return;
    onUpdateTxt(Txt_ActivityTitle, task_->Name);
    onUpdateLst(Lst_Items, UIFeatureCommon::GetQuestAwardLst(*task_));
    UpdateActivity();
  }

  void UpdateActivity() {
    if (!task_) return;
    // Looks the quest up again to get its present state; if the list no longer has it, the panel
    // keeps what it shows.
    const Ref<Quest> current = UIFeatureActivity::GetLeftTaskByTaskId(task_->Id);
    if (!current) return;
    task_ = current;
    SetHaveComPleted(task_->Completed());
    SetHaveReceieved(task_->Rewarded());
    // A starting value: OnUpdate replaces it while the task is running, and for a completed one it
    // stays.
    ShowTime("00:00:00");
  }

  void OnUpdate() override {
    if (haveComPleted_ || !task_) return;
    const std::optional<double> elapsed = NewbieElapsed();
    if (!elapsed) return;
    const std::optional<int> left = NewbieSecondsLeft(*task_, *elapsed);
    if (!left) {
      SetHaveComPleted(true);
      // Zero is written here because later updates return at the flag, which would leave the last
      // second on screen.
      return ShowTime("00:00:00");
    }
    ShowTime(UIFeatureCommon::GetTimeString(*left));
  }

  // Sends the claim without touching the buttons; UpdateActivity changes them once the success
  // event arrives.
  void ReceiveAward() const {
    if (task_) Protocol_activity::CompleteTask(task_->Id, task_->TaskType);
  }

 private:
  static constexpr MessageId kTitle{13150};
  static constexpr MessageId kCountDescription{4421};
  static constexpr MessageId kCountDown{4422};

  void ShowTime(const std::string& time) const {
    onUpdateTxt(Txt_CountDownTime, Replace(DataParserHelper::getMessage(kCountDown), "%time%", time));
  }

  void SetHaveComPleted(bool completed) {
    haveComPleted_ = completed;
    onUpdateState_ShowOrHide(Btn_MakeSure, !completed);
    onUpdateState_ShowOrHide(Btn_Receieve, completed);
  }

  void SetHaveReceieved(bool received) const {
    onUpdateName(Btn_Receieve, received ? Messages::kClaimed : Messages::kClaim);
    onUpdateEnabled(Btn_Receieve, !received);
  }

  Ref<Quest> task_;
  bool haveComPleted_ = false;
};

}  // namespace

void RegisterLeftActivity(UIHandler& handlers) {
  using List = UIBinderLeftActivity;
  // The list is rebuilt after a claim, while a single entry follows its own quest through the
  // quest event.
  handlers.Panel<List>(UIPanelType::LeftActivity)
      .Listen(Events::StorageDictActivityConfig, &List::UpdateActivity)
      .OnSuccess(Events::ServerCompleteTask, &List::UpdateActivity)
      .Listen(Events::GameQuestComplete, &List::OnQuestComplete);
  using Entry = UIBinderItemLeftActivity;
  handlers.Panel<Entry>(UIPanelType::ItemLeftActivity)
      .On(Entry::ClickActivityButton_ItemLeftActivity, &Entry::ClickActivityButton)
      .Listen(Events::GameQuestComplete, &Entry::UpdateTask);
  using Detail = UIBinderLeftActivityDetail;
  handlers.Panel<Detail>(UIPanelType::LeftActivityDetail)
      .OnClose(Detail::Close1_LeftActivityDetail)
      .OnClose(Detail::Close2_LeftActivityDetail)
      .On(Detail::ReceieveAward_LeftActivityDetail, &Detail::ReceiveAward)
      .OnSuccess(Events::ServerCompleteTask, &Detail::UpdateActivity);
}

}  // namespace tavu
