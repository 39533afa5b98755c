// ScienceGraduateSchool, ItemScienceGraduate, ScienceGraduateLst and ItemScienceCanGraduate: the research slots, each
// bought, locked, free, running or finished, and the choice of what to research in one and for how long.
#include <array>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/lookups.h"
#include "game/rules/science/science_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/science/science_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

using namespace UIFeaturePersonalScience;

// The two keys carry the choice between panels: OpenChoice stores the slot that Start later reads,
// and the item is set by the choice panel and by the item cells, which also compare themselves
// with it.
constexpr std::string_view kSlotKey = "SelectGraduateSlotId";
constexpr std::string_view kItemKey = "SelectGraduateItemId";
constexpr int kSecondsPerHour = 3600;
constexpr int kDurations = 3;
constexpr MessageId kVipNeeded{3149};
constexpr MessageId kQuickFinish{10380};
constexpr MessageId kBuySlot{10379};
constexpr MessageId kAlreadyResearched{10421};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// The diamonds that finish a research now: each hour begun of what is left.
int QuickFinishPrice(int left) {
  // Zero or negative time left costs nothing, so the rounding below works on positive seconds
  // only.
  if (left <= 0) return 0;
  // Rounds up to whole hours: 3600 seconds count as 1 hour, 3601 as 1 + 1 = 2.
  const int hours = left / kSecondsPerHour + (left % kSecondsPerHour > 0 ? 1 : 0);
  return hours * PrototypeStorage::Instance().s_tech_setting->quick_finish_price;
}

void OpenChoice(int slotId) {
  // The slot is stored before the panel loads, because Start sends nothing when this key is
  // absent.
  TD::val.Set(kSlotKey, slotId);
  UIHub::LoadUI(UIPanelType::ScienceGraduateLst);
  // The slots panel is hidden, not closed; the choice panel's OnEnd shows it again.
  UIHub::HidePanel(UIPanelType::ScienceGraduateSchool);
}

class UIBinderScienceGraduateSchool final : public ClosableBinder {
 public:
  enum Slot { Lst_Slots = 1, Btn_Close = 2, Txt_Title = 3 };
  enum Event { Close_ScienceGraduateSchool = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, MessageId{13123});
    onUpdateName(Btn_Close, Messages::kBack);
    // Each id becomes the `data` of one slot cell, which looks up the rest by itself.
    onUpdateLst(Lst_Slots, GetResearchSlotIds());
  }
};

// One research slot. UpdateSlot decides which of its states to show and resets the fields that the
// buttons rely on; UpdateTime then keeps a running research current and turns it into a finished
// one. The handlers send requests, and their callbacks come back to UpdateSlot.
class UIBinderItemScienceGraduate final : public ItemBinder<int> {
 public:
  enum Slot {
    Con_Research = 1,
    Img_Icon = 2,
    Txt_Name = 3,
    Img_NumberBg = 4,
    Txt_Yield = 5,
    Txt_YieldTitle = 6,
    Txt_Left = 7,
    Prg_Time = 8,
    Con_QuickFinish = 9,
    Txt_QuickFinishTitle = 10,
    Btn_QuickFinish = 11,
    Txt_QuickFinishPrice = 13,
    Con_Receive = 14,
    Txt_Done = 15,
    Btn_Receive = 16,
    Con_Add = 17,
    Txt_Add = 18,
    Txt_AddPrice = 19,
    Img_AddPrice = 20,
    Con_VipLock = 21,
    Txt_VipLock = 22,
    Fx_Start = 23,
    Fx_Receive = 24,
    Fx_Received = 25,
    Img_New = 26,
  };
  enum Event { Receive_ItemPersonalScience = 1, Close_ItemPersonalScience = 2, DoAdd_ItemPersonalScience = 3 };

  void Refresh() override {
    slotId = data;
    onUpdateName(Btn_QuickFinish, MessageId{10370});
    onUpdateName(Btn_Receive, Messages::kClaim);
    onUpdateTxt(Txt_QuickFinishTitle, MessageId{10366});
    onUpdateTxt(Txt_Done, MessageId{10365});
    onUpdateTxt(Txt_Add, MessageId{10364});
    onUpdateTxt(Txt_YieldTitle, Messages::kTimeLeft);
    UpdateSlot();
  }

  void OnBtnClose() override {}
  void OnEnd() override { Unbind(); }
  // Keeps the countdown, the bar and the finishing price moving; the call returns at once for a
  // slot without a research or one already shown as finished.
  void OnUpdate() override { UpdateTime(); }

  // Reads the slot's config and state afresh and shows one of three groups: the research, the VIP
  // lock or the add button. It runs on refresh, after both callbacks and when a research start
  // succeeds, so it has to undo whatever an earlier run left.
  void UpdateSlot() {
    AddNeedCost = false;
    // Cleared before the early returns below, so that an old price cannot survive into a slot that
    // has since been bought: DoAdd goes by AddNeedCost alone.
    AddNeedCostNum = AddNeedCostdId = QuickFinishedPrice = 0;
    onUpdateState(Img_New, UIStateType::Hide);
    // The marker of a finished research goes before the state is read again; UpdateTime adds it
    // back if the slot is still waiting to be collected.
    Unbind();
    tecf = GetTechResearchSlotConfigBySlotId(slotId);
    if (!tecf) return;
    // Lets UpdateTime work again after it switched itself off for the previous research.
    cooldown = true;
    si = GetResearchInfoBySlotId(slotId);
    // A research id of 0 stands for an idle slot, the same as having no info for it.
    if (si && si->research_id != 0) {
      onUpdateState(Con_Add, UIStateType::Hide);
      onUpdateState(Con_VipLock, UIStateType::Hide);
      onUpdateState(Con_Research, UIStateType::Show);
      if (const Ref<tech_research_config> research = GetTechResearchConfigById(si->research_id)) {
        onUpdateImg(Img_Icon, UIFeatureCommon::GetItemIcon(research->item_id));
        onUpdateTxt(Txt_Name, UIFeatureCommon::GetItemName(research->item_id));
        onUpdateTxt(Txt_Yield, research->award_num);
        UIFeatureCommon::ReSizeNumberBg(insID, Img_NumberBg, research->award_num);
      }
      Replay(Fx_Start);
      // Filled in now, so that the time and the right button do not wait for the next OnUpdate.
      UpdateTime();
      return;
    }
    const int vip = DataStorage::Instance().my_character_info ? DataStorage::Instance().my_character_info->is_vip : 0;
    // A limit of 0 locks nobody out. With a limit of 3, VIP 2 is locked and VIP 3 is not; a player
    // whose info is not there yet counts as 0.
    const bool locked = tecf->vip_limit != 0 && vip < tecf->vip_limit;
    if (locked) onUpdateTxt(Txt_VipLock, Replace(Message(kVipNeeded), "%num%", ToText(tecf->vip_limit)));
    // Each set once: the add button hidden and shown again under a player's press would lose the tap.
    for (const int slot : {Con_Research, Con_QuickFinish, Con_Receive}) onUpdateState(slot, UIStateType::Hide);
    onUpdateState_ShowOrHide(Con_VipLock, locked);
    onUpdateState_ShowOrHide(Con_Add, !locked);
    if (locked) return;
    onUpdateState(Fx_Start, UIStateType::Hide);
    // The price shows only while the slot has a cost and is not recorded as bought; no info for
    // the slot counts as not bought. Otherwise the price is hidden and the add button leads to the
    // choice.
    if (!tecf->cost.empty() && !(si && si->purchased >= 1)) return UpdateCostUI();
    onUpdateState(Img_AddPrice, UIStateType::Hide);
    onUpdateState(Txt_AddPrice, UIStateType::Hide);
  }

  // Only the first entry of the cost string is shown and charged. When the string gives no
  // entries, the price stays hidden and AddNeedCost stays false, so DoAdd treats the slot as free.
  void UpdateCostUI() {
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(tecf->cost);
    const bool priced = !costs.empty();
    onUpdateState_ShowOrHide(Img_AddPrice, priced);
    onUpdateState_ShowOrHide(Txt_AddPrice, priced);
    if (!priced) return;
    AddNeedCostdId = costs.front().id;
    AddNeedCostNum = costs.front().num;
    onUpdateImg(Img_AddPrice, UIFeatureCommon::GetItemIcon(AddNeedCostdId));
    onUpdateTxt(Txt_AddPrice, AddNeedCostNum);
    AddNeedCost = true;
  }

  void UpdateTime() {
    // `cooldown` is true while the end has not yet been shown.
    if (!si || si->research_id == 0 || !cooldown) return;
    const int left = GetLeftTime(si->end_time);
    if (TimeManager::Now() < DateTime::Parse(si->end_time)) {
      onUpdateTxt(Txt_Left, GetLeftTimeString(si->end_time));
      const int total = GetTotalNeedUsedTime(si->start_time, si->end_time);
      // The bar fills with the time spent: a total of 7200 with 1800 left draws 5400 of 7200.
      onUpdateProgress(Prg_Time, total - left, total);
      onUpdateState(Con_Receive, UIStateType::Hide);
      onUpdateState(Con_QuickFinish, UIStateType::Show);
      // Worked out again on each update, so the price falls as whole hours pass, and DoFinished
      // takes what was last shown.
      QuickFinishedPrice = QuickFinishPrice(left);
      onUpdateTxt(Txt_QuickFinishPrice, QuickFinishedPrice);
      return;
    }
    onUpdateTxt(Txt_Left, "00:00:00");
    // The end is drawn as a full bar with fixed numbers, whatever the research's real length.
    onUpdateProgress(Prg_Time, 100, 100);
    onUpdateState(Con_Receive, UIStateType::Show);
    onUpdateState(Con_QuickFinish, UIStateType::Hide);
    // Slot 2 gives "84_2". The key is kept in the field because Unbind must remove the marker
    // under the key it was added with.
    NewKey = "84_" + ToText(slotId);
    UIFeatureNew::Instance().Add(NewKey, insID, Img_New);
    // Makes this branch run once for each finished research, so the marker is not added on every
    // update.
    cooldown = false;
  }

  // Serves both ways of ending a research: the receive button calls it directly, and DoFinished
  // calls it once the price is confirmed. The request names only the slot.
  void DoReceive() {
    Protocol_character::TechResearchLoot(slotId);
    Replay(Fx_Receive);
    ProtocolManager::SetHttpCallback(this, &UIBinderItemScienceGraduate::TechResearchLootCallBack);
  }

  /// The price is the one shown when the button was pressed.
  void DoFinished() {
    const int price = QuickFinishedPrice;
    // A player short of diamonds is sent to the shared cost check and never sees the confirmation.
    if (DataGetHelper::GetConditionValue(ENUM_CONDITION_DIAMOND) < price) {
      UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, price, true);
      return;
    }
    // The answer comes later, so the handler holds a reference to this binder rather than a bare
    // pointer.
    UIHub::LoadCheckCostDialogUI(Message(Messages::kCost), UIFeatureCommon::GetItemIcon(ENUM_CONDITION_DIAMOND), price,
                                 Message(kQuickFinish), UIHub::ConfirmAndCancelButtons(),
                                 UIHub::OnConfirm([self = RefTo(this)] { self->DoReceive(); }));
  }

  void DoAdd() {
    // A slot without a price to pay goes straight to the choice of research; the rest of the
    // method is only for buying.
    if (!AddNeedCost) return OpenChoice(slotId);
    if (DataGetHelper::GetConditionValue(AddNeedCostdId) < AddNeedCostNum) {
      UIFeatureCommon::CheckCostMoneyEnough(AddNeedCostdId, AddNeedCostNum, true);
      return;
    }
    UIHub::LoadCheckCostDialogUI(
        Message(Messages::kCost), UIFeatureCommon::GetItemIcon(AddNeedCostdId), AddNeedCostNum, Message(kBuySlot),
        UIHub::ConfirmAndCancelButtons(), UIHub::OnConfirm([self = RefTo(this)] {
          Protocol_character::TechResearchSlotBuy(self->slotId);
          ProtocolManager::SetHttpCallback(self.Get(), &UIBinderItemScienceGraduate::TechResearchSlotBuyCallBack);
        }));
  }

  // The slot is redrawn first, so the closing effect plays over its new state.
  void TechResearchLootCallBack() {
    UpdateSlot();
    Replay(Fx_Received);
  }

  /// A bought slot leads straight to its first research.
  void TechResearchSlotBuyCallBack() {
    OpenChoice(slotId);
    // Reads the slot again, so that a recorded purchase clears the price and the next press opens
    // the choice.
    UpdateSlot();
  }

  int slotId = 0;
  Ref<tech_research_slot_config> tecf;
  Ref<research_info> si;
  bool cooldown = true;
  // True only when the cost id and number below hold a price still to be paid.
  bool AddNeedCost = false;
  int AddNeedCostdId = 0;
  int AddNeedCostNum = 0;
  int QuickFinishedPrice = 0;
  std::string NewKey;

 private:
  // Hiding first gives a slot that is already shown a change of state, so its effect can start
  // over.
  void Replay(int slot) {
    onUpdateState(slot, UIStateType::Hide);
    onUpdateState(slot, UIStateType::Show);
  }
  // May be called any number of times: with no key there is nothing to remove, and the key is
  // cleared after use.
  void Unbind() {
    if (NewKey.empty()) return;
    UIFeatureNew::Instance().Remove(NewKey, insID, Img_New);
    NewKey.clear();
  }
};

// The choice of an item and one of three durations. The selected item lives in TD::val, the
// duration in Toggle_Time, and the rows that match the item in `researchcf`, where index k belongs
// to toggle k.
class UIBinderScienceGraduateLst final : public ClosableBinder {
 public:
  enum Slot {
    Txt_ItemsTitle = 1,
    Lst_Items = 2,
    Txt_TimeTitle = 3,
    Tog_Time1 = 5,
    Txt_Time1 = 6,
    Img_Cost1 = 7,
    Txt_Cost1 = 8,
    Tog_Time2 = 10,
    Txt_Time2 = 11,
    Img_Cost2 = 12,
    Txt_Cost2 = 13,
    Tog_Time3 = 15,
    Txt_Time3 = 16,
    Img_Cost3 = 17,
    Txt_Cost3 = 18,
    Txt_AwardTitle = 19,
    Lst_Award = 20,
    Btn_Start = 21,
    Btn_Back = 22,
    Txt_Title = 23,
  };
  enum Event {
    Close_ScienceGraduateLst = 1,
    Toggle_Time1_OnHookSetting = 2,
    Toggle_Time2_OnHookSetting = 3,
    Toggle_Time3_OnHookSetting = 4,
    Start_ScienceGraduateLst = 5,
    Back_ScienceGraduateLst = 6,
  };
  // A duration's toggle, time, cost icon and cost follow each other with this stride.
  static constexpr int kStride = 5;

  void OnStart() override {
    onUpdateTxt(Txt_Title, MessageId{13122});
    onUpdateTxt(Txt_AwardTitle, Messages::kRewards);
    onUpdateTxt(Txt_ItemsTitle, MessageId{10371});
    onUpdateTxt(Txt_TimeTitle, MessageId{10372});
    onUpdateName(Btn_Start, MessageId{10373});
    onUpdateName(Btn_Back, Messages::kBack);
    const std::vector<int> items = GetTechResearchConfigLst();
    // The first item is selected before the list is filled, because each cell compares itself with
    // this key when it refreshes.
    if (!items.empty()) TD::val.Set(kItemKey, items.front());
    onUpdateLst(Lst_Items, items);
    // The toggles come before the times: UpdateToggleTime ends in UpdateAward, which reads them.
    SetToggles(0);
    UpdateToggleTime();
  }

  void OnEnd() override {
    // The item choice ends with the panel.
    TD::val.Remove(kItemKey);
    for (Ref<Item>& item : its_) {
      if (item) item->Recycle();
      item = nullptr;
    }
    UIHub::ShowPanel(UIPanelType::ScienceGraduateSchool);
  }

  // Loads the rows of the selected item and writes their times and costs. It runs once at the
  // start and again whenever an item cell broadcasts a new selection.
  void UpdateToggleTime() {
    researchcf = GetSelectTechResearchConfigLstByItemid(TD::val.Get(kItemKey, 0));
    for (int k = 0; k < kDurations && k < std::ssize(researchcf); ++k) {
      const tech_research_config& row = *researchcf[k];
      // For k = 2 the slot is 6 + 2 * 5 = 16, which is Txt_Time3.
      onUpdateTxt(Txt_Time1 + k * kStride, ToText(row.time) + Message(Messages::kHoursUnit));
      const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(row.cost);
      if (costs.empty()) continue;
      onUpdateTxt(Txt_Cost1 + k * kStride, costs.front().num);
      onUpdateImg(Img_Cost1 + k * kStride, UIFeatureCommon::GetItemIcon(costs.front().id));
    }
    UpdateAward();
  }

  // Keeps the chosen duration when the item changes and previews the new item's yield for it;
  // without a row for that duration the preview is left as it is.
  void UpdateAward() {
    for (int k = 0; k < kDurations; ++k) {
      if (Toggle_Time[k] == 1 && k < std::ssize(researchcf)) ShowYield(k);
    }
  }

  // k comes from the registration below and runs from 0 to 2.
  void ToToggle(int k) {
    SetToggles(k);
    if (k < std::ssize(researchcf)) ShowYield(k);
  }

  // Checks in turn the item, its condition, the cost and the slot; each refusal returns before the
  // request is sent. The first row stands for the item in the first two checks, whichever duration
  // is chosen.
  void Start() {
    if (!researchcf.empty()) {
      const tech_research_config& first = *researchcf.front();
      if (CheckHaveResearchedByResearchId(first.item_id)) {
        UIHudText_ValsChangeTip::Instance().Show(Message(kAlreadyResearched), 500);
        return;
      }
      if (!DataGetHelper::CheckConditionString(first.condition)) {
        const auto conditions = DataParserHelper::getConditionsFromString(first.condition);
        if (!conditions.empty()) {
          ShowTip(DataParserHelper::getConditionDescription(conditions.front(), DataParserHelper::ConditionText::Base));
          return;
        }
      }
    }
    for (int k = 0; k < kDurations; ++k) {
      // Passes over the durations not chosen, so at most one request is sent.
      if (Toggle_Time[k] != 1 || k >= std::ssize(researchcf)) continue;
      const tech_research_config& row = *researchcf[k];
      const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(row.cost);
      if (costs.empty()) return;
      if (DataGetHelper::GetConditionValue(costs.front().id) < costs.front().num) {
        UIFeatureCommon::CheckCostMoneyEnough(costs.front().id, costs.front().num, true);
        return;
      }
      if (!TD::val.Contains(kSlotKey)) return;
      // The row's id already tells both the item and the duration, so only the slot is added.
      Protocol_character::TechResearchStart(row.id, TD::val.Get(kSlotKey, 0));
      // Closes without waiting for the answer; the slot cells redraw on ServerTechResearchStart.
      Close();
      return;
    }
  }

  std::array<int, kDurations> Toggle_Time{1, 0, 0};
  std::vector<Ref<tech_research_config>> researchcf;

 private:
  // Turns exactly one toggle on and writes all three, since the view does not clear the others for
  // it. A value of 0 selects the shortest index, not a duration of zero.
  void SetToggles(int chosen) {
    for (int k = 0; k < kDurations; ++k) {
      Toggle_Time[k] = k == chosen ? 1 : 0;
      onUpdateToggle(Tog_Time1 + k * kStride, Toggle_Time[k] == 1);
    }
  }

  /// The yield of a duration, alone in the preview.
  void ShowYield(int k) {
    const tech_research_config& row = *researchcf[k];
    // The item previously made for this duration is given back before its place is taken.
    if (its_[k]) its_[k]->Recycle();
    its_[k] = ItemManager::CreateItem(row.item_id, row.award_num);
    std::vector<Ref<Item>> preview;
    // If no item could be made, the preview list is emptied rather than given a null entry.
    if (its_[k]) preview.push_back(its_[k]);
    onUpdateLst(Lst_Award, preview);
  }

  // Items made for the preview, one place per duration; each is held until it is replaced or the
  // panel ends.
  std::array<Ref<Item>, kDurations> its_;
};

class UIBinderItemScienceCanGraduate final : public ItemBinder<int> {
 public:
  enum Slot { Img_Icon = 1, Txt_Name = 2, Img_Selected = 3 };
  enum Event { DoSelect_ItemScienceCanGraduate = 1 };

  void Refresh() override {
    itemid = data;
    onUpdateImg(Img_Icon, UIFeatureCommon::GetItemIcon(itemid));
    onUpdateTxt(Txt_Name, UIFeatureCommon::GetItemName(itemid));
    UpdateSelectStatus();
  }

  // Runs in every item cell on a change of selection, so the cell chosen before drops its mark as
  // the new one gains it.
  void UpdateSelectStatus() { onUpdateState_ShowOrHide(Img_Selected, TD::val.Get(kItemKey, 0) == itemid); }

  void DoSelect() {
    // A second press on the selected item would only reload the same rows.
    if (TD::val.Get(kItemKey, 0) == itemid) return;
    TD::val.Set(kItemKey, itemid);
    // Sent after the key is set, since the cells and the choice panel read the new item from it.
    UINotifyMgr::Broadcast(Events::UpdateGraduateScienceSelectStatus);
  }

  int itemid = 0;
};

}  // namespace

// Ties the events to the methods. Close_ItemPersonalScience runs DoFinished, the paid finish, and
// both the close and the back event of the choice panel close it.
void RegisterGraduateSchool(UIHandler& handlers) {
  using School = UIBinderScienceGraduateSchool;
  handlers.Panel<School>(UIPanelType::ScienceGraduateSchool).OnClose(School::Close_ScienceGraduateSchool);
  using Cell = UIBinderItemScienceGraduate;
  handlers.Panel<Cell>(UIPanelType::ItemScienceGraduate)
      .On(Cell::Receive_ItemPersonalScience, &Cell::DoReceive)
      .On(Cell::Close_ItemPersonalScience, &Cell::DoFinished)
      .On(Cell::DoAdd_ItemPersonalScience, &Cell::DoAdd)
      .OnSuccess(Events::ServerTechResearchStart, &Cell::UpdateSlot);
  using Choice = UIBinderScienceGraduateLst;
  handlers.Panel<Choice>(UIPanelType::ScienceGraduateLst)
      .OnClose(Choice::Close_ScienceGraduateLst)
      .OnClose(Choice::Back_ScienceGraduateLst)
      .On(Choice::Start_ScienceGraduateLst, &Choice::Start)
      .On(Choice::Toggle_Time1_OnHookSetting, &Choice::ToToggle, 0)
      .On(Choice::Toggle_Time2_OnHookSetting, &Choice::ToToggle, 1)
      .On(Choice::Toggle_Time3_OnHookSetting, &Choice::ToToggle, 2)
      .Listen(Events::UpdateGraduateScienceSelectStatus, &Choice::UpdateToggleTime);
  using Item = UIBinderItemScienceCanGraduate;
  handlers.Panel<Item>(UIPanelType::ItemScienceCanGraduate)
      .On(Item::DoSelect_ItemScienceCanGraduate, &Item::DoSelect)
      .Listen(Events::UpdateGraduateScienceSelectStatus, &Item::UpdateSelectStatus);
}

}  // namespace tavu
