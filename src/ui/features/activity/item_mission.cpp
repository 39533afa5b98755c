// ItemMission: one row of a mission, task or condition list: a quest with its progress, rewards and claim, or a single
// condition with its progress.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/sprite.h"
#include "game/events.h"
#include "game/player/items/item.h"
#include "game/player/quests/objective.h"
#include "game/player/quests/quest.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/quest_text.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

using Status = UIEnum_Missionstatus;

enum Slot {
  Img_Icon = 1,
  Img_Frame = 2,
  Txt_MissionTxt = 3,
  Txt_CompleteDes = 4,
  Txt_AwardDes = 5,
  Btn_MissionGet = 6,
  Txt_MissionGet = 7,
  Btn_MissionProg = 8,
  Txt_MissionProg = 9,
  Txt_Progress = 10,
  Prog_Progress = 11,
  Img_Complete = 12,
  Txt_AwardTitle = 13,
  Img_Receieved = 14,
  Txt_Receieved = 15,
  Txt_NotReached = 16,
  Lst_Award = 17,
  Img_TaskIcon = 18,
  Txt_Progress_InActivity = 19,
  Txt_FinishedCondition = 20,
  Img_FinishedConditionIcon = 21,
  Txt_FinishedConditionNum = 22,
  Txt_complete = 23,
  Obj_con = 24,
};
enum Event { GetMissionAward_ItemMission = 1, GoToMissionLayer_ItemMission = 2 };

constexpr MessageId kComplete{4193};
constexpr MessageId kProgressWord{4459};
constexpr MessageId kFinishedCondition{4460};
constexpr int kDailyTask = 0, kOtherTask = 1;

class UIBinderItemMission final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    onUpdateTxt(Txt_complete, kComplete);
    onUpdateTxt(Txt_AwardTitle, Messages::kRewardsLabel);
    if (!moveRt_) moveRt_ = GetRect(Obj_con);
    if (const Ref<Quest> quest = info.Object<Quest>()) {
      quest_ = quest;
    } else if (const Ref<CommonObjective> objective = info.Object<CommonObjective>()) {
      objective_ = objective;
    } else {
      LogError("quest/objective data is missing!");
      return;
    }
    if (!quest_) {
      const auto [reached, required] = UIFeatureCommon::GetQuestProgress(*objective_);
      UpdateTaskinfo(objective_->Name, "", reached, required, UIFeatureCommon::GetQuestStatus(*objective_),
                     UIFeatureCommon::GetQuestCompleteDes(*objective_), "", ItemQualityType::None);
      return;
    }
    std::string icon;
    if (const auto sprite = quest_->Icon()) icon = sprite->name;
    onUpdateImg(Img_TaskIcon, quest_->TaskIcon);
    const std::vector<Ref<Item>> awards = UIFeatureCommon::GetQuestAwardLst(*quest_);
    ItemQualityType quality = ItemQualityType::None;
    if (!awards.empty()) {
      quality = awards.front()->Quality.QualityType();
      icon = awards.front()->IconName;
    }
    const auto [reached, required] = UIFeatureCommon::GetQuestProgress(*quest_);
    UpdateTaskinfo(quest_->Name, icon, reached, required, UIFeatureCommon::GetQuestStatus(*quest_),
                   UIFeatureCommon::GetQuestCompleteDes(*quest_), UIFeatureCommon::GetQuestAwardDes(*quest_), quality);
    onUpdateLst(Lst_Award, awards);
    onUpdateTxt(Txt_FinishedCondition, kFinishedCondition);
    if (!awards.empty()) {
      onUpdateImg(Img_FinishedConditionIcon, awards.front()->IconName);
      onUpdateTxt(Txt_FinishedConditionNum,
                  DataParserHelper::getMessage(Messages::kTimes) + ToText(awards.front()->Stack));
    }
    onUpdateSkipAnim(Obj_con, UIStateType::Action1);
    onUpdateSkipAnim(Obj_con, UIStateType::Action3);
    if (quest_->HideAnim) {
      onUpdateState(Obj_con, UIStateType::Action1);
    } else if (quest_->MoveUpAnim) {
      moveUpTime_ = Time::Now();
      onUpdateState(Obj_con, UIStateType::Action3);
    }
  }

  // After a wait the row rises into the place of the one above it, easing in: by its own height and the list's gap
  // between rows, so that it comes to rest on that row's place and the list's last row stands whole, not a gap low.
  void OnUpdate() override {
    if (!quest_ || !quest_->MoveUpAnim || !moveRt_) return;
    const float t = Time::Now() - moveUpTime_;
    const float eased =
        t <= kMissionRiseWait
            ? 0
            : (std::min(t, kMissionRiseWait + kMissionRiseDuration) - kMissionRiseWait) / kMissionRiseDuration;
    moveRt_->SetPivot({0.5f, 0.5f - eased * eased * RiseInHeights()});
  }

  /// The rise to the place of the row above, in the row's own heights.
  float RiseInHeights() const {
    const Handle<UIHolder> holder = Holder();
    const Handle<SceneObject> content = holder ? holder->Object().Parent() : nullptr;
    const Handle<ListBase> list = content ? content->GetComponent<ListBase>() : nullptr;
    const float height = moveRt_->Height();
    return list && height > 0 ? (height + list->vOffset) / height : 1;
  }

  void UpdateMission(const Ref<Quest>& quest) {
    if (!quest_ || !quest || quest->Id != quest_->Id) return;
    quest_ = quest;
    const auto [reached, required] = UIFeatureCommon::GetQuestProgress(*quest_);
    SetProgress(reached, required);
    SetStatus(UIFeatureCommon::GetQuestStatus(*quest_));
    onUpdateTxt(Txt_CompleteDes, UIFeatureCommon::GetQuestCompleteDes(*quest_));
  }

  void UpdateButtonEnable(int errorCode) {
    if (errorCode == 0 || !quest_) return;
    status_.reset();
    SetStatus(UIFeatureCommon::GetQuestStatus(*quest_));
  }

  void GetMissionAward() {
    if (!quest_) return;
    Protocol_activity::CompleteTask(quest_->Id, quest_->Type == QuestType::Daily ? kDailyTask : kOtherTask);
    // Once: the reply decides what the button shows next.
    onUpdateState(Btn_MissionGet, UIStateType::Disable);
  }

  void GoToMissionLayer() {
    UIHub::CloseUI(UIPanelType::MissionMain);
    const int place = quest_ ? quest_->RelatedUI : objective_ ? objective_->RelatedUI : 0;
    const int argument = quest_ ? quest_->RelatedUIValue : objective_ ? objective_->RelatedUIValue : 0;
    if (place == 0 || argument < 0) return;
    UIFeatureCommon::JumpTo(place, argument == 0 ? 0 : argument - 1, true);
  }

 private:
  void UpdateTaskinfo(const std::string& name, const std::string& icon, int reached, int required, Status status,
                      const std::string& completeDes, const std::string& awardDes, ItemQualityType quality) {
    // A condition has no picture: its row keeps the template's.
    if (!icon.empty()) onUpdateImg(Img_Icon, icon);
    if (quality != ItemQualityType::None) onUpdateImg(Img_Frame, UIFeatureCommon::GetQualityImg(quality));
    onUpdateTxt(Txt_MissionTxt, name);
    SetProgress(reached, required);
    SetStatus(status);
    onUpdateTxt(Txt_CompleteDes, completeDes);
    onUpdateTxt(Txt_AwardDes, awardDes);
  }

  void SetProgress(int reached, int required) {
    const int shown = std::min(reached, required);
    onUpdateTxt(Txt_Progress, ToText(shown) + "/" + ToText(required));
    onUpdateTxt(Txt_Progress_InActivity,
                DataParserHelper::getMessage(kProgressWord) + ToText(shown) + "/" + ToText(required));
    onUpdateProgress(Prog_Progress, reached, required);
  }

  void SetStatus(Status status) {
    onUpdateState(Btn_MissionGet, UIStateType::Enable);
    if (status_ == status) return;
    status_ = status;
    const auto show = [this](Slot slot, bool shown) { onUpdateState_ShowOrHide(slot, shown); };
    show(Btn_MissionGet, status == Status::Reward);
    show(Btn_MissionProg, status == Status::Ing || status == Status::G0);
    show(Img_Complete, status == Status::Done);
    show(Img_Receieved, status == Status::Done);
    show(Txt_NotReached, status == Status::Ing);
    switch (status) {
      case Status::Ing:
        onUpdateState(Btn_MissionProg, UIStateType::Disable);
        onUpdateTxt(Txt_NotReached, Messages::kNotYet);
        onUpdateTxt(Txt_Receieved, Messages::kClaimed);
        onUpdateTxt(Txt_MissionProg, Messages::kInProgress);
        break;
      case Status::G0:
        onUpdateState(Btn_MissionProg, UIStateType::Enable);
        onUpdateTxt(Txt_MissionProg, Messages::kGo);
        break;
      case Status::Reward:
        onUpdateTxt(Txt_MissionGet, Messages::kClaim);
        break;
      case Status::Done:
        onUpdateTxt(Txt_Receieved, Messages::kClaimed);
        onUpdateTxt(Txt_MissionGet, kComplete);
        break;
    }
  }

  Ref<Quest> quest_;
  Ref<CommonObjective> objective_;
  std::optional<Status> status_;
  float moveUpTime_ = 0;
  Handle<gui::RectTransform> moveRt_;
};

}  // namespace

void RegisterItemMission(UIHandler& handlers) {
  using Cell = UIBinderItemMission;
  handlers.Panel<Cell>(UIPanelType::ItemMission)
      .On(GetMissionAward_ItemMission, &Cell::GetMissionAward)
      .On(GoToMissionLayer_ItemMission, &Cell::GoToMissionLayer)
      .Listen(Events::GameQuestComplete, &Cell::UpdateMission)
      .Listen(Events::GameQuestUpdate, &Cell::UpdateMission)
      .Listen(Events::ServerCompleteTask, &Cell::UpdateButtonEnable);
}

}  // namespace tavu
