// SevenDayActivityMain: the seven-day event, its days ItemDay, each day's tabs ItemTaskTitle, the purchases of a
// purchase tab ItemSevenDayActivityMain, and the four awards of the event's progress.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/temp_data.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/gui/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/activity/activity_quests.h"
#include "game/rules/activity/activity_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/time_text.h"
#include "game/tips/tips_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Shows a seven-day event as a row of days, the chosen day's tabs, and the chosen tab's quests or
// purchases, beside four awards for progress. The choice lives on the shared board TD::val under
// two keys, a day counted from 1 and a tab counted from 0. A day or tab cell writes the board
// first and then broadcasts; the panel and the cells answer by reading the board again. Award
// claims and purchases both go out as ActivityQuestCommit, and a successful commit redraws the
// awards.
constexpr std::string_view kDayKey = "SelectedDayIndex_SevenDayActivity";
constexpr std::string_view kTabKey = "SelectedDayTabIndex_SevenDayActivity";
// Sizes the button, position and key tables, and the runs of award slots, so another count needs
// all of them changed together.
constexpr int kAwards = 4;
constexpr int kPurchaseTab = 12;
constexpr int kNewDayTip = 112;

// Day 3 gives "112_3". TipsRead gets the same two parts separately, so the number and the day must
// match in both places.
std::string NewDayKey(int day) { return ToText(kNewDayTip) + "_" + ToText(day); }
std::string DayDoneKey(int day) { return "114_" + ToText(day); }
// A catalog of 13 and an id of 501 give "114_3_501".
std::string TabKey(const activity_config& tab) { return "114_" + ToText(tab.catalog - 10) + "_" + ToText(tab.id); }

// A null event gives no tabs, so callers pass on what Get7DayActivity returns without a check.
std::vector<Ref<activity_config>> DayTabs(const Ref<activity_config>& event, int day) {
  return event ? UIFeatureActivity::Get7DayActivityEachDay(event->id, day) : std::vector<Ref<activity_config>>();
}

/// The tab that the board names, if the day has it.
Ref<activity_config> SelectedTab(const std::vector<Ref<activity_config>>& tabs) {
  // The board keeps a position, not an id: position 4 on a day with three tabs gives null, which
  // callers take as no tab chosen.
  const int tab = TD::val.Get(kTabKey);
  return tab >= 0 && tab < std::ssize(tabs) ? tabs[tab] : nullptr;
}

class UIBinderSevenDayActivityMain final : public ClosableBinder {
 public:
  // Some slots are reached by arithmetic from the first award's: the looks take 6 to 17, three for
  // each award, the points' texts 25 to 28 and the dots 29 to 32. A new slot must stay out of
  // these runs, and their order must hold.
  enum Slot {
    Lst_Tabs = 1,
    Con_Quests = 2,
    Lst_Quests = 3,
    Con_Purchases = 4,
    Proc_Points = 5,
    Img_Award0Below = 6,
    Txt_Points = 18,
    Txt_Intro = 19,
    Lst_Days = 20,
    Txt_Ends = 21,
    Obj_AwardTip = 22,
    Txt_AwardTip = 23,
    Btn_Back = 24,
    Txt_Award0Points = 25,
    Obj_Award0Dot = 29,
    Img_Picture = 33,
    Lst_Purchases = 34,
  };
  enum Event {
    ShowAward25_1_SevenDayActivityMain = 1,
    ShowAward25_2_SevenDayActivityMain = 2,
    ShowAward50_1_SevenDayActivityMain = 3,
    ShowAward50_2_SevenDayActivityMain = 4,
    ShowAward75_1_SevenDayActivityMain = 5,
    ShowAward75_2_SevenDayActivityMain = 6,
    ShowAward100_1_SevenDayActivityMain = 7,
    ShowAward100_2_SevenDayActivityMain = 8,
    Close_SevenDayActivityMain = 9,
  };
  // Each award's button that shows it and the one that claims it.
  static constexpr Event kAwardButtons[kAwards][2] = {
      {ShowAward25_1_SevenDayActivityMain, ShowAward25_2_SevenDayActivityMain},
      {ShowAward50_1_SevenDayActivityMain, ShowAward50_2_SevenDayActivityMain},
      {ShowAward75_1_SevenDayActivityMain, ShowAward75_2_SevenDayActivityMain},
      {ShowAward100_1_SevenDayActivityMain, ShowAward100_2_SevenDayActivityMain}};

  void OnStart() override {
    onUpdateTxt(Txt_Intro, kIntro);
    onUpdateName(Btn_Back, Messages::kBack);
    acConfig_ = UIFeatureActivity::Get7DayActivity();
    // Hides the tip and both containers before the return below, so that a panel without an event
    // doesn't show them.
    InitStartUI();
    // The event may have ended between the town's button and here: then there is nothing to show.
    if (!acConfig_) return;
    // The picture field is a comma-separated list whose second part belongs here: "a,b" shows b,
    // and a single part leaves the picture as it is.
    const std::vector<std::string> picture = Split(acConfig_->picurl, ',');
    if (picture.size() >= 2) onUpdateImg(Img_Picture, picture[1]);
    const DateTime ends = DateTime::Parse(UIFeatureActivity::AbsoluteTime(*acConfig_, acConfig_->expiretime));
    onUpdateTxt(Txt_Ends, DataParserHelper::getMessage(kEnds) + ToText(ends.Month()) +
                              DataParserHelper::getMessage(Messages::kAfterMonth) + ToText(ends.Day()) +
                              DataParserHelper::getMessage(Messages::kAfterDay));
    // Must come before the loop, which builds the dots' keys from the list that this call fills.
    UpdatePro();
    for (int award = 0; award < kAwards && award < std::ssize(proquestLst_); ++award) {
      // The key is kept because OnEnd must remove the dot under the same key, while UpdatePro may
      // have fetched the list again by then.
      awardKeys_[award] = "114_" + ToText(proquestLst_[award]->activity_id) + "_" + ToText(proquestLst_[award]->id);
      UIFeatureNew::Instance().Add(awardKeys_[award], insID, Obj_Award0Dot + award, false);
    }
    // Both keys must stand before the lists are filled, since the day cells and SelectActivity
    // read them.
    TD::val.Set(kDayKey, 1);
    TD::val.Set(kTabKey, 0);
    std::vector<int> days;
    // The day number itself is the cell's data.
    for (int day = 1; day <= kEventDays; ++day) days.push_back(day);
    onUpdateLst(Lst_Days, days);
    // Called directly, as setting the board raises no event by itself.
    SelectActivity();
  }

  void InitStartUI() const {
    for (const Slot slot : {Obj_AwardTip, Con_Quests, Con_Purchases}) onUpdateState_ShowOrHide(slot, false);
  }

  void OnEnd() override {
    // Day cells check that this key is present, so one that updates after the panel's end leaves
    // its mark alone.
    TD::val.Remove(kDayKey);
    TD::val.Remove(kTabKey);
    for (int award = 0; award < kAwards; ++award) {
      if (!awardKeys_[award].empty())
        UIFeatureNew::Instance().Remove(awardKeys_[award], insID, Obj_Award0Dot + award, false);
    }
  }

  // Each award's three looks: below its points, ready, claimed.
  void UpdatePro() {
    if (!acConfig_) return;
    proquestLst_ = UIFeatureActivity::GetActivityQuestConfigNotSortListByActivityId(acConfig_->id);
    // The code below reads indices 0 to 3, so a shorter list leaves the awards and the bar as they
    // were.
    if (proquestLst_.size() < kAwards) return;
    // The fourth award's points are the bar's full length, so the order of the list matters.
    const activity_quest_config& last = *proquestLst_[kAwards - 1];
    const int progress = UIFeatureActivity::GetActivityActivityProgress(last.activity_id);
    const int max = last.activity_progress;
    onUpdateTxt(Txt_Points, ToText(progress) + "/" + ToText(max));
    // The bar stops at full while the text doesn't: 120 points of 100 read "120/100" with the bar
    // at 100. The cast keeps the division from dropping its fraction.
    onUpdateProgress(Proc_Points, std::min(static_cast<float>(progress) / static_cast<float>(max) * 100, 100.0f),
                     100.0f);
    for (int award = 0; award < kAwards; ++award) {
      const activity_quest_config& quest = *proquestLst_[award];
      onUpdateTxt(Txt_Award0Points + award, quest.activity_progress);
      // Award 2 starts at 6 + 3 * 2 = 12: slot 12 is below, 13 ready and 14 claimed.
      const int below = Img_Award0Below + 3 * award;
      const bool reached = progress >= quest.activity_progress;
      const bool claimed = UIFeatureActivity::GetActivityQuestCompleteTime(quest) >= quest.limit;
      // The three conditions exclude each other, so exactly one look shows; an award not reached
      // reads as below whatever its completion count.
      onUpdateState_ShowOrHide(below, !reached);
      onUpdateState_ShowOrHide(below + 1, reached && !claimed);
      onUpdateState_ShowOrHide(below + 2, reached && claimed);
    }
  }

  // Answers both the day's and the tab's broadcast, and takes the choice from the board, so it
  // needs no argument.
  void SelectActivity() {
    const std::vector<Ref<activity_config>> tabs = DayTabs(acConfig_, TD::val.Get(kDayKey));
    onUpdateLst(Lst_Tabs, tabs);
    const Ref<activity_config> tab = SelectedTab(tabs);
    // A day without tabs shows no quests.
    acQuestList_ = tab ? UIFeatureActivity::GetActivityQuestConfigListByActivityId(tab->id)
                       : std::vector<Ref<activity_quest_config>>();
    // Without a tab this is false, so the quest list is the one shown, and it gets the empty list
    // in place of the previous day's rows.
    const bool purchases = tab && tab->type_enum == kPurchaseTab;
    onUpdateState_ShowOrHide(Con_Quests, !purchases);
    onUpdateState_ShowOrHide(Con_Purchases, purchases);
    onUpdateLst(purchases ? Lst_Purchases : Lst_Quests, acQuestList_);
  }

  // Letting go outside the button hides the tip too, otherwise it would stay open.
  void ShowAward(int index, Btn_EvtTyp press) {
    if (press == Btn_EvtTyp::Pressed_MouseDown) return ShowAward(index);
    if (press == Btn_EvtTyp::Pressed_MouseUp || press == Btn_EvtTyp::Pressed_MouseOutSide) HideAward();
  }

  // A short click claims and a long press only shows the tip, so looking at an award doesn't claim
  // it.
  void ClaimOrShowAward(int index, Btn_EvtTyp press) {
    if (press == Btn_EvtTyp::NormalClick) return CompleteActivityQuest(index);
    if (press == Btn_EvtTyp::LongPress_MouseDown) return ShowAward(index);
    if (press == Btn_EvtTyp::LongPress_MouseUp || press == Btn_EvtTyp::LongPress_MouseOutside) HideAward();
  }

 private:
  static constexpr MessageId kIntro{9245};
  static constexpr MessageId kEnds{9244};
  static constexpr std::array<float, kAwards> kAwardTipX{160, 307, 450, 690};
  // The tip grows with its entries: two of them make it 30 * 2 + 70 = 130 high.
  static constexpr float kAwardTipY = -59, kAwardTipWidth = 220, kAwardTipLine = 30, kAwardTipPadding = 70;

  // The last award's tip opens to the left, its text upright.
  void ShowAward(int index) {
    // The list is empty when no event was found, and the award buttons are registered all the
    // same.
    if (index < 0 || index >= std::ssize(proquestLst_)) return;
    const activity_quest_config& quest = *proquestLst_[index];
    // A scale of -1 on the tip mirrors its text as well; the same scale on the text cancels that,
    // as -1 * -1 = 1. Both objects must exist, or one would be mirrored alone.
    if (GetObj(Obj_AwardTip) && GetObj(Txt_AwardTip)) {
      const Vec3 scale = index == kAwards - 1 ? Vec3(-1, 1, 1) : Vec3(1, 1, 1);
      onUpdateScale(Obj_AwardTip, scale);
      onUpdateScale(Txt_AwardTip, scale);
    }
    onUpdateState_ShowOrHide(Obj_AwardTip, true);
    onUpdatePos(Obj_AwardTip, {index < kAwards ? kAwardTipX[index] : kAwardTipX.back(), kAwardTipY});
    const auto& entries = DataParserHelper::getIdAndNumsFromString(quest.award);
    onUpdateSize(Obj_AwardTip, {kAwardTipWidth, kAwardTipLine * static_cast<float>(entries.size()) + kAwardTipPadding});
    std::string text =
        Replace(DataParserHelper::getMessage(Messages::kAtPoints), "%num%", ToText(quest.activity_progress));
    for (const id_and_num& entry : entries) {
      if (const Ref<Item> item = ItemManager::CreateItem(entry.id))
        text += "\n" + UIFeatureCommon::NameTimes(item->Name, entry.num);
    }
    onUpdateTxt(Txt_AwardTip, text);
  }

  void HideAward() { onUpdateState_ShowOrHide(Obj_AwardTip, false); }

  // The server judges whether the award is due.
  void CompleteActivityQuest(int index) const {
    if (index >= 0 && index < std::ssize(proquestLst_)) Protocol_activity::ActivityQuestCommit(proquestLst_[index]->id);
  }

  Ref<activity_config> acConfig_;
  std::vector<Ref<activity_quest_config>> proquestLst_;
  std::vector<Ref<activity_quest_config>> acQuestList_;
  // An entry stays empty for an award without a dot, and OnEnd passes over it.
  std::array<std::string, kAwards> awardKeys_;
};

class UIBinderItemDay final : public ItemBinder<int> {
 public:
  enum Slot { Btn_Day = 1, Img_Lock = 2, Img_Selected = 3, Obj_NewDot = 4, Obj_DoneDot = 5, Txt_DayName = 6 };
  enum Event { SelectDay_ItemDay = 1 };

  void Refresh() override {
    // Must run before day_ changes: the keys are built from day_, and the former day's dots would
    // otherwise stay registered.
    RemoveDots();
    day_ = data;
    // Day 3 reads message 9237 + 3 - 1 = 9239.
    onUpdateName(Btn_Day, DataParserHelper::getMessage(MessageId{static_cast<int>(kFirstDayName) + day_ - 1}));
    acConfig_ = UIFeatureActivity::Get7DayActivity();
    UIFeatureNew::Instance().Add(NewDayKey(day_), insID, Obj_NewDot, false);
    UIFeatureNew::Instance().Add(DayDoneKey(day_), insID, Obj_DoneDot, false);
    // UpdateLockStatus below takes the opening time from these tabs.
    acts_ = DayTabs(acConfig_, day_);
    UpdateSelectedStatus();
    UpdateLockStatus();
  }

  void OnEnd() override { RemoveDots(); }

  void OnUpdate() override {
    // The clock is checked on each update only while the day is locked; the first check at or
    // after its start ends this.
    if (needUpdate_) UpdateLockStatus();
  }

  void UpdateSelectedStatus() const {
    if (!TD::val.Contains(kDayKey)) return;
    const bool selected = TD::val.Get(kDayKey) == day_;
    // The read mark goes out only while the tip still counts, so choosing the day again sends no
    // further request. Refresh comes here too, so the day chosen at opening is marked without a
    // press.
    if (selected && UIFeatureTips::getTipsValue(NewDayKey(day_)) > 0)
      Protocol_character::TipsRead(kNewDayTip, ToText(day_));
    onUpdateState_ShowOrHide(Img_Selected, selected);
  }

  // A day opens by the clock, at its first tab's start.
  void UpdateLockStatus() {
    // A day without tabs has no start to compare, so its lock is left as it stands.
    if (acts_.empty()) return;
    const activity_config& first = *acts_.front();
    const DateTime start = DateTime::Parse(UIFeatureActivity::AbsoluteTime(first, first.starttime));
    needUpdate_ = start > TimeManager::Now();
    // Reached when an open day is refreshed, and once when a waiting day opens, since OnUpdate
    // stops calling after that.
    if (!needUpdate_) TipsManager::Instance().CreateTipsDict();
    onUpdateState_ShowOrHide(Img_Lock, needUpdate_);
    // The padlock stands on the face at the name's left, so a locked day's name moves aside for it.
    onUpdateTxtAlign(Txt_DayName, needUpdate_ ? gui::TextAnchor::MiddleRight : gui::TextAnchor::MiddleCenter);
  }

  void SelectDay() const {
    TD::val.Set(kDayKey, day_);
    // The former tab's position may not exist on the new day, so the first tab is chosen. Both
    // keys are set before the broadcast because its listeners read them at once.
    TD::val.Set(kTabKey, 0);
    NotifyMgr::Broadcast(Events::SelectedDayIn7DayActivity);
  }

 private:
  // Day 1's name; the other days' follow it.
  static constexpr MessageId kFirstDayName{9237};

  void RemoveDots() const {
    // 0 means that the cell hasn't been filled yet; real days start at 1.
    if (day_ == 0) return;
    UIFeatureNew::Instance().Remove(NewDayKey(day_), insID, Obj_NewDot, false);
    UIFeatureNew::Instance().Remove(DayDoneKey(day_), insID, Obj_DoneDot, false);
  }

  int day_ = 0;
  // True while the day is locked.
  bool needUpdate_ = false;
  Ref<activity_config> acConfig_;
  std::vector<Ref<activity_config>> acts_;
};

class UIBinderItemTaskTitle final : public ItemBinder<Ref<activity_config>> {
 public:
  enum Slot { Img_Selected = 1, Txt_Name = 2, Obj_Dot = 3 };
  enum Event { SelectActivity_ItemTaskTitle = 1 };

  void Refresh() override {
    // Comes before the null check and before newKey_ is replaced, so the former tab's dot goes in
    // either case.
    RemoveDot();
    if (!data) return;
    onUpdateTxt(Txt_Name, data->name);
    newKey_ = TabKey(*data);
    UIFeatureNew::Instance().Add(newKey_, insID, Obj_Dot, false);
    UpdateSelectedStatus();
  }

  void OnEnd() override { RemoveDot(); }

  void UpdateSelectedStatus() const {
    const std::vector<Ref<activity_config>> tabs = DayTabs(UIFeatureActivity::Get7DayActivity(), TD::val.Get(kDayKey));
    const Ref<activity_config> tab = SelectedTab(tabs);
    // Compares ids, so it doesn't matter whether the two configs are the same object.
    onUpdateState_ShowOrHide(Img_Selected, data && tab && tab->id == data->id);
  }

  void SelectActivity() const {
    if (!data) return;
    const std::vector<Ref<activity_config>> tabs = DayTabs(UIFeatureActivity::Get7DayActivity(), TD::val.Get(kDayKey));
    const auto found = std::ranges::find_if(tabs, [&](const Ref<activity_config>& tab) { return tab->id == data->id; });
    // Turns the tab's id into its position for the board: the day's third tab stores 2, and one
    // that the day no longer has stores 0.
    TD::val.Set(kTabKey, found == tabs.end() ? 0 : static_cast<int>(found - tabs.begin()));
    NotifyMgr::Broadcast(Events::SelectedDayTabIndexSevenDayActivity);
  }

 private:
  void RemoveDot() const {
    if (!newKey_.empty()) UIFeatureNew::Instance().Remove(newKey_, insID, Obj_Dot, false);
  }

  std::string newKey_;
};

class UIBinderItemSevenDayActivityMain final : public ItemBinder<Ref<activity_quest_config>> {
 public:
  enum Slot { Lst_Awards = 1, Img_CostIcon = 2, Txt_Price = 3, Txt_WasPrice = 4, Btn_Buy = 5 };
  enum Event { CompleteActivity2_ItemSevenDayActivityMain = 1 };

  void Refresh() override { UpdateQuestUI(); }

  void UpdateQuestUI() {
    if (!data) return;
    std::vector<Ref<Item>> awards;
    for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(data->award)) {
      // This entry is left out of the item row; the others become items.
      if (entry.id == ENUM_CONDITION_ACITIVITY_7_POINT) continue;
      if (const Ref<Item> item = ItemManager::CreateItem(entry.id)) {
        item->Stack = entry.num;
        awards.push_back(item);
      }
    }
    onUpdateLst(Lst_Awards, awards);
    const auto& costs = DataParserHelper::getIdAndNumsFromString(data->cost);
    if (!costs.empty()) {
      onUpdateImg(Img_CostIcon, UIFeatureCommon::GetItemIcon(costs.front().id));
      // The former price is worked out here as twice the cost: a cost of 50 shows 100.
      onUpdateTxt(Txt_WasPrice, 2 * costs.front().num);
      onUpdateTxt(Txt_Price, costs.front().num);
    }
    UpdateBuyButtonStatus();
  }

  void UpdateBuyButtonStatus() const {
    // With a limit of 3, the button works at 0 to 2 completions and is off at 3.
    if (data) onUpdateEnabled(Btn_Buy, UIFeatureActivity::GetActivityQuestCompleteTime(*data) < data->limit);
  }

  void DoBuy() {
    if (!data) return;
    const auto& costs = DataParserHelper::getIdAndNumsFromString(data->cost);
    if (costs.empty()) return;
    const id_and_num cost = costs.front();
    // Only the first cost entry is compared. When it can't be met, CheckCostMoneyEnough takes over
    // and no purchase is sent.
    if (DataGetHelper::GetConditionValue(cost.id) < cost.num) {
      UIFeatureCommon::CheckCostMoneyEnough(cost.id, cost.num, true);
      return;
    }
    Protocol_activity::ActivityQuestCommit(data->id);
    // The button is set from the completion count by this callback, not switched off at the press.
    ProtocolManager::SetHttpCallback(this, &UIBinderItemSevenDayActivityMain::UpdateBuyButtonStatus);
  }
};

}  // namespace

// Day cells listen only for the day's broadcast and tab titles only for the tab's. A new day still
// reaches the titles, because the panel then fills their list again.
void RegisterSevenDayActivityMain(UIHandler& handlers) {
  using Panel = UIBinderSevenDayActivityMain;
  auto panel = handlers.Panel<Panel>(UIPanelType::SevenDayActivityMain);
  panel.OnClose(Panel::Close_SevenDayActivityMain)
      .Listen(Events::SelectedDayIn7DayActivity, &Panel::SelectActivity)
      .Listen(Events::SelectedDayTabIndexSevenDayActivity, &Panel::SelectActivity)
      .OnSuccess(Events::ServerActivityQuestCommit, &Panel::UpdatePro);
  // Each award has a button that shows what it holds while pressed, and one that claims it, or shows it when held.
  for (int award = 0; award < kAwards; ++award) {
    const auto& [show, claim] = Panel::kAwardButtons[award];
    // The index is captured by value, as the handler outlives the loop's variable.
    panel.On(show, [award](Panel& self, Btn_EvtTyp press) { self.ShowAward(award, press); });
    panel.On(claim, [award](Panel& self, Btn_EvtTyp press) { self.ClaimOrShowAward(award, press); });
  }
  using Day = UIBinderItemDay;
  handlers.Panel<Day>(UIPanelType::ItemDay)
      .On(Day::SelectDay_ItemDay, &Day::SelectDay)
      .Listen(Events::SelectedDayIn7DayActivity, &Day::UpdateSelectedStatus);
  using Title = UIBinderItemTaskTitle;
  handlers.Panel<Title>(UIPanelType::ItemTaskTitle)
      .On(Title::SelectActivity_ItemTaskTitle, &Title::SelectActivity)
      .Listen(Events::SelectedDayTabIndexSevenDayActivity, &Title::UpdateSelectedStatus);
  using Purchase = UIBinderItemSevenDayActivityMain;
  handlers.Panel<Purchase>(UIPanelType::ItemSevenDayActivityMain)
      .On(Purchase::CompleteActivity2_ItemSevenDayActivityMain, &Purchase::DoBuy);
}

}  // namespace tavu
