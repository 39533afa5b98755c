// SignMain: the month's sign-in calendar, with its days ItemSign.
#include <vector>

#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/sign_in.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Shows the month's sign-in days as a grid and signs today's on a press of the button or of a day.
// Either press ends in SignToday, which sends one request that names no day. The answer reaches
// the panel, which checks the shared SignInManager, works out which day was just signed and
// broadcasts its index; the cell with that index then marks itself. The panel keeps its own copy
// of the manager's signed flag, and the difference between the two tells it that something has
// changed.
constexpr int kMonthly = 1;
// The step between two days of one column, as the month's list runs row by row.
constexpr int kWeekDays = SignInManager::WeekDays;

// An empty list gives false, so no request goes out before the month's days are there.
bool IsAnyDayUnsigned() {
  for (const Ref<SignIn>& day : SignInManager::Instance().SignInMonthList) {
    if (!day->Signed) return true;
  }
  return false;
}

/// A press anywhere signs today's day, whichever was pressed; the server decides which day that is.
void SignToday() {
  if (IsAnyDayUnsigned()) Protocol_activity::SignIn(kMonthly);
}

class UIBinderSignMain final : public ClosableBinder {
 public:
  enum Slot { Lst_Days = 1, Lst_LastColumn = 2, Btn_Sign = 3, Txt_Des = 4 };
  enum Event { Sign_SignMain = 1, Close_SignMain = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Des, kDescription);
    InitSignLst();
  }

  // Goes by the panel's copy of the flag, which also sets the button; the cells, having no copy,
  // ask the manager.
  void Sign() const {
    if (!todayHaveSignedMonth_) SignToday();
  }

  // Acts only on the change from unsigned to signed. A failed answer, or another one after the day
  // is marked, ends at the first line, so the cells' effect isn't played twice.
  void UpdateSignStatus(int code) {
    if (code != 0 || todayHaveSignedMonth_ || !SignInManager::Instance().TodaySignedMonth) return;
    SetTodayHaveSignedMonth(true);
    // The day before the first unsigned one is the one just signed.
    const std::vector<Ref<SignIn>>& days = SignInManager::Instance().SignInMonthList;
    // Ends as the last day of the signed run at the front: with days 1 to 4 signed and day 5 not,
    // it holds day 4. It stays null when the first day is unsigned.
    Ref<SignIn> signedDay;
    for (const Ref<SignIn>& day : days) {
      if (!day->Signed) break;
      signedDay = day;
    }
    // With no day signed there is no day to tell of.
    if (signedDay) NotifyMgr::Broadcast(Events::UIDailySigned, signedDay->DayIndex);
    onUpdateState(Btn_Sign, UIStateType::Disable);
  }

  /// The server's first answer of a new game day has today unsigned, and may come with the panel open.
  void OnUpdate() override {
    // InitSignLst copies the manager's flag, so the condition turns false again and the lists are
    // rebuilt once per change, not on each update.
    if (todayHaveSignedMonth_ && !SignInManager::Instance().TodaySignedMonth) InitSignLst();
  }

 private:
  static constexpr MessageId kDescription{13144};
  static constexpr MessageId kSign{4196};
  static constexpr MessageId kSigned{4197};

  // The month is a grid of five weeks; the first six columns go in one list, column by column, the last in another.
  void InitSignLst() {
    const std::vector<Ref<SignIn>>& days = SignInManager::Instance().SignInMonthList;
    std::vector<Ref<SignIn>> columns, lastColumn;
    // With seven columns and 30 days, column 0 takes indexes 0, 7, 14, 21 and 28, and column 6
    // takes 6, 13, 20 and 27 for the separate list. The bounds let a short or empty month through.
    for (int column = 0; column < kWeekDays && column < std::ssize(days); ++column) {
      for (int index = column; index < std::ssize(days); index += kWeekDays) {
        (column == kWeekDays - 1 ? lastColumn : columns).push_back(days[index]);
      }
    }
    SetTodayHaveSignedMonth(SignInManager::Instance().TodaySignedMonth);
    onUpdateLst(Lst_Days, columns);
    onUpdateLst(Lst_LastColumn, lastColumn);
  }

  // The one place that writes the flag, so caption, button state and flag can't drift apart.
  void SetTodayHaveSignedMonth(bool signedToday) {
    todayHaveSignedMonth_ = signedToday;
    onUpdateName(Btn_Sign, signedToday ? kSigned : kSign);
    onUpdateState(Btn_Sign, signedToday ? UIStateType::Disable : UIStateType::Enable);
  }

  bool todayHaveSignedMonth_ = false;
};

// A day of the calendar. It draws itself from its record on a refresh, and afterwards turns to
// signed when the panel's broadcast names its day.
class UIBinderItemSign final : public ItemBinder<Ref<SignIn>> {
 public:
  enum Slot {
    Img_Quality = 1,
    Img_Icon = 2,
    Obj_NumberBg = 3,
    Txt_Name = 4,
    Txt_Count = 5,
    Img_Signed = 6,
    Txt_Des = 7,
    Img_Active = 8,
    Img_IconOverlay = 9,
    Efx_Signed = 10,
  };
  enum Event { Sign_ItemSign = 1 };

  void Refresh() override {
    if (!data) return;
    day_ = data->DayIndex;
    // Without an item for the reward the pictures and texts stay as they were, but the signed
    // state below is still applied.
    if (const Ref<Item> item = ItemManager::CreateItem(data->Reward.RewardId)) {
      onUpdateImg(Img_Quality, UIFeatureCommon::GetQualityImg(item->Quality.QualityType()));
      // Must come before SetHaveSigned, which takes the mark off again for a signed day.
      onUpdateState_ShowOrHide(Img_Active, data->Active);
      onUpdateImg(Img_Icon, item->IconName);
      onUpdateImg(Img_Signed, item->IconName);
      onUpdateImg(Img_IconOverlay, item->IconOverlayName);
      onUpdateState_ShowOrHide(Img_IconOverlay, !item->IconOverlayName.empty());
      onUpdateTxt(Txt_Name, item->Name);
      onUpdateTxt(Txt_Count, UIFeatureCommon::GetAmountStyle(data->Reward.Value));
      onUpdateTxt(Txt_Des, data->Description);
      UIFeatureCommon::ReSizeNumberBg(insID, Obj_NumberBg, data->Reward.Value);
    }
    SetHaveSigned(data->Signed);
  }

  static void Sign() {
    if (!SignInManager::Instance().TodaySignedMonth) SignToday();
  }

  // The broadcast reaches the other cells too, so each compares the index with its own. The record
  // isn't read again here.
  void DoSign(int day) {
    if (day != day_) return;
    SetHaveSigned(true);
    onPlayEfx(Efx_Signed);
  }

 private:
  void SetHaveSigned(bool signedDay) {
    onUpdateState_ShowOrHide(Img_Signed, signedDay);
    // The signed picture carries the same icon as the plain one, so the two change places, and the
    // amount goes with the plain one.
    for (const Slot slot : {Img_Icon, Obj_NumberBg, Txt_Count}) onUpdateState_ShowOrHide(slot, !signedDay);
    // Only ever hidden here: an unsigned day keeps what Refresh chose from its record.
    if (signedDay) onUpdateState_ShowOrHide(Img_Active, false);
  }

  int day_ = 0;
};

}  // namespace

void RegisterSignMain(UIHandler& handlers) {
  using Panel = UIBinderSignMain;
  handlers.Panel<Panel>(UIPanelType::SignMain)
      .OnClose(Panel::Close_SignMain)
      .On(Panel::Sign_SignMain, &Panel::Sign)
      .Listen(Events::ServerSignIn, &Panel::UpdateSignStatus);
  using Day = UIBinderItemSign;
  handlers.Panel<Day>(UIPanelType::ItemSign)
      .On(Day::Sign_ItemSign, &Day::Sign)
      .Listen(Events::UIDailySigned, &Day::DoSign);
}

}  // namespace tavu
