// SevenDaySign: the gifts of a character's first seven days, with their cells Item7DayGifts.
#include <algorithm>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/player/quests/objective.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/activity_rules.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/quest_text.h"
#include "game/rules/guide_state.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {

namespace UIFeatureCommon {
// A gift's claim is on its way: one at a time, from the panel or any of its cells.
bool Day7SignLock = false;
}  // namespace UIFeatureCommon

namespace {

using UIFeatureCommon::Day7SignLock;

constexpr int kFirstGift = 4000;
// Compared with the day taken from the task id, so the pet layout follows the gift's number and
// not the kind of item it gives.
constexpr int kPetDay = 7;
constexpr int kClaimSound = 900001;

// Takes the lock before it sends, so a second press from the button or a cell is turned away while
// the answer is out. It doesn't test the lock itself: a caller must do that first, as Sign and
// Get7DaysGift do.
void Claim(int taskId) {
  Day7SignLock = true;
  Protocol_activity::CompleteTask(taskId, ENUM_TASK_TYPE_SIGNIN_ONCE);
}

// The panel fetches the sign-in tasks, hands them to its list of cells and keeps its own button in
// step with them. A claim, from here or from a cell, goes out through Claim, and its successful
// answer brings InitSignLst back to rebuild everything from the quests. Nothing is marked as
// claimed before that answer.
class UIBinderSevenDaySign final : public ClosableBinder {
 public:
  // The day captions run on in pairs past the last name here. Day index 2 uses slot 3 + 2 * 2 = 7
  // for its caption and 8 for its number, so a new slot must stay clear of the numbers the
  // kEventDays pairs take.
  enum Slot { Lst_Gifts = 1, Btn_Sign = 2, Txt_FirstDay = 3, Txt_FirstDayNumber = 4 };
  enum Event { Close_SevenDaySign = 1, Sign_SevenDaySign = 2 };

  void OnStart() override {
    for (int day = 0; day < kEventDays; ++day) {
      onUpdateTxt(Txt_FirstDay + 2 * day, kDay);
      // The numbers' messages lie in a row from kFirstDayNumber: day index 2 reads message 13186.
      onUpdateTxt(Txt_FirstDayNumber + 2 * day, MessageId{static_cast<int>(kFirstDayNumber) + day});
    }
    InitSignLst();
  }

  // Closing frees the lock even while an answer is still out, so the panel opens unlocked next
  // time.
  void OnEnd() override {
    Day7SignLock = false;
    // The guide module may be absent. The welcome guide is set off at each close until it counts
    // as complete.
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    if (guide && !guide->CheckHasComplete(kWelcomeGuide)) guide->TriggerEvt("Guide_BattleMain_Welcome");
  }

  // Runs at start, after a successful claim and when the daily record comes in, so it must be
  // repeatable. The goals are updated before the button is judged and before the list goes out,
  // since the cells read Completed() when they refresh.
  void InitSignLst() {
    taskList_ = UIFeatureActivity::GetTaskByTaskType(ENUM_TASK_TYPE_SIGNIN_ONCE);
    // A gift's day comes with the clock, which no record follows until the server's first answer of the day: the
    // cells read the days as of now, as the button does.
    for (const Ref<Quest>& task : taskList_) {
      for (const Ref<CommonObjective>& goal : task->Objectives().Objectives()) goal->UpdateProgress();
    }
    // Used both as a count and as Sign's index: with three gifts claimed, element 3 is the fourth
    // gift. That holds as long as the claimed gifts lead the list.
    weekDaysSignedDay_ =
        static_cast<int>(std::ranges::count_if(taskList_, [](const Ref<Quest>& task) { return task->Rewarded(); }));
    // Caption and state come from one answer, so the button can be pressed only while it reads
    // kCollect.
    const bool can = UIFeatureCommon::CheckHave7DaysGiftsCanGet();
    onUpdateName(Btn_Sign, can ? Messages::kCollect : kCollected);
    onUpdateState(Btn_Sign, can ? UIStateType::Enable : UIStateType::Disable);
    onUpdateLst(Lst_Gifts, taskList_);
  }

  // The first gift after those claimed, in the list's order.
  void Sign() const {
    // With all gifts claimed the count equals the list's size, one past the last element; an empty
    // list stops here too, at 0 >= 0.
    if (weekDaysSignedDay_ >= std::ssize(taskList_) || Day7SignLock) return;
    Claim(taskList_[weekDaysSignedDay_]->Id);
    AudioManager& audio = AudioManager::Instance();
    // Set before the claim's sound plays, so that sound stands in for the button's usual one. It
    // is heard when the request goes out, not when the answer comes.
    audio.Skip_Default_Button_Sound = true;
    audio.PlayUISE(kClaimSound);
  }

 private:
  static constexpr MessageId kDay{13183};
  static constexpr MessageId kFirstDayNumber{13184};
  static constexpr MessageId kCollected{4198};

  // weekDaysSignedDay_ is counted from this very list and indexes it, so replace the two together.
  std::vector<Ref<Quest>> taskList_;
  int weekDaysSignedDay_ = 0;
};

// One gift, drawn in the item layout or the pet layout. Claimed and claimable marks are set on
// both layouts alike, and the hidden one simply doesn't show them.
class UIBinderItem7DayGifts final : public ItemBinder<Ref<Quest>> {
 public:
  enum Slot {
    Obj_ItemLayout = 1,
    Img_Quality = 2,
    Img_Icon = 3,
    Img_IconOverlay = 4,
    Txt_Name = 5,
    Obj_NumberBg = 6,
    Txt_Count = 7,
    Img_Claimed = 8,
    Efx_Claimed = 9,
    Img_Claimable = 10,
    Obj_PetLayout = 11,
    Img_PetIcon = 12,
    Img_PetQuality = 13,
    Txt_PetName = 14,
    Txt_PetLevel = 15,
    Img_PetStar = 16,
    Img_PetClaimed = 17,
    Img_PetClaimable = 18,
    Efx_PetClaimed = 19,
  };
  enum Event { Sign1_Item7DayGifts = 1, Sign2_Item7DayGifts = 2 };

  // Both layouts are hidden first and ShowReward brings back one, so a cell given another gift
  // keeps nothing of the last, and a gift without rewards shows neither. Only the first reward is
  // drawn.
  void Refresh() override {
    if (!data) return;
    // Gift ids count up from kFirstGift, so task 4003 is day 3 and task 4007 is the pet's day.
    day_ = data->Id - kFirstGift;
    onUpdateState(Obj_ItemLayout, UIStateType::Hide);
    onUpdateState(Obj_PetLayout, UIStateType::Hide);
    const std::vector<Ref<Item>> rewards = UIFeatureCommon::GetQuestAwardLst(*data);
    if (!rewards.empty()) ShowReward(*rewards.front());
    const bool claimable = !data->Rewarded() && data->Completed();
    // A cell that offered its gift has just given it.
    if (!claimable && lastActive_) {
      onPlayEfx(Efx_Claimed);
      onPlayEfx(Efx_PetClaimed);
    }
    // Remembered for the next refresh, since the effects belong to the change from claimable to
    // not. A gift already claimed when the cell first refreshes finds false here and plays
    // nothing.
    lastActive_ = claimable;
    for (const Slot slot : {Img_Claimable, Img_PetClaimable}) onUpdateState_ShowOrHide(slot, claimable);
    for (const Slot slot : {Img_Claimed, Img_PetClaimed}) onUpdateState_ShowOrHide(slot, data->Rewarded());
  }

  void Get7DaysGift() const {
    // On the character's third day the gift of day 4 is refused, as 3 < 4, while those of days 1
    // to 3 pass this test.
    if (!data || DataGetHelper::GetConditionValue(ENUM_CONDITION_CREATE_DAYS) < day_ || Day7SignLock) return;
    Claim(data->Id);
  }

 private:
  void ShowReward(const Item& item) const {
    if (day_ == kPetDay) {
      onUpdateState(Obj_PetLayout, UIStateType::Show);
      onUpdateTxt(Txt_PetName, item.Name);
      onUpdateImg(Img_PetIcon, item.IconName);
      onUpdateTxt(Txt_PetLevel, DataParserHelper::getMessage(Messages::kLevel) + ToText(item.ItemLevel));
      // The star picture is the one for 1, whatever the item.
      onUpdateImg(Img_PetStar, UIFeatureCommon::GetStarIcon(1));
      onUpdateImg(Img_PetQuality, UIFeatureCommon::GetPetQualityImg(item.Quality.QualityType()));
      return;
    }
    onUpdateState(Obj_ItemLayout, UIStateType::Show);
    onUpdateTxt(Txt_Name, item.Name);
    onUpdateImg(Img_Icon, item.IconName);
    onUpdateImg(Img_IconOverlay, item.IconOverlayName);
    // The overlay has to be hidden when the name is empty, or a reused cell would keep the overlay
    // of its former gift.
    onUpdateState_ShowOrHide(Img_IconOverlay, !item.IconOverlayName.empty());
    onUpdateTxt(Txt_Count, UIFeatureCommon::GetAmountStyle(item.Stack));
    onUpdateImg(Img_Quality, UIFeatureCommon::GetQualityImg(item.Quality.QualityType()));
    UIFeatureCommon::ReSizeNumberBg(insID, Obj_NumberBg, item.Stack);
  }

  int day_ = 0;
  bool lastActive_ = false;
};

}  // namespace

void RegisterSevenDaySign(UIHandler& handlers) {
  using Panel = UIBinderSevenDaySign;
  // Any answer, a refusal too, lets the next claim go, whether or not the panel is open.
  handlers.Listen(Events::ServerCompleteTask, [](int) { Day7SignLock = false; });
  handlers.Panel<Panel>(UIPanelType::SevenDaySign)
      .OnClose(Panel::Close_SevenDaySign)
      .On(Panel::Sign_SevenDaySign, &Panel::Sign)
      .OnSuccess(Events::ServerCompleteTask, &Panel::InitSignLst)
      // A new game day, as the server's first answer of it tells, may bring the next gift.
      .Listen(Events::StorageMyCharacterDailyInfo, &Panel::InitSignLst);
  using Gift = UIBinderItem7DayGifts;
  // Each layout has its own press event, and both lead to the same claim.
  handlers.Panel<Gift>(UIPanelType::Item7DayGifts)
      .On(Gift::Sign1_Item7DayGifts, &Gift::Get7DaysGift)
      .On(Gift::Sign2_Item7DayGifts, &Gift::Get7DaysGift);
}

}  // namespace tavu
