// StampUpGrade: one stamp's grade beside the next, the set bonuses of both, and what the next grade asks.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "game/rules/common/colors.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/tips/tips_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/science/science_panels.h"
#include "ui/features/science/stamp_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Shows one stamp, found in the player's storage by the instance id left under kUpGradeStampKey,
// with its present grade, its next grade and the cost between them. UpdateStampInfo does all the
// drawing that depends on the stamp: it runs at the start, after the upgrade's reply and on each
// item storage event, and refills the fields that the button's handler reads. Raising the grade
// goes from DoUpGrade to the server and back through StampTierLevelUpCallBack, which draws the
// panel again. The cost items made for the list belong to the panel, which recycles them before
// each refill and at its end.
constexpr int kUpGradeTip = 128;
constexpr MessageId kNeedsLevel{9349};
constexpr MessageId kLevelTooLow{9350};
constexpr Color kShort{1, 0, 0, 1};
constexpr Color kNormal{0.8862745f, 0.827451f, 0.7137255f, 1};

class UIBinderStampUpGrade final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Img_Icon = 2,
    Img_IconOverlay = 3,
    Txt_Name = 4,
    Btn_UpGrade = 5,
    Txt_CurrentGradeLevelTitle = 6,
    Txt_CurrentGradeLevel = 7,
    Txt_NextGradeLevel = 8,
    Txt_CurrentSuitAttrTitle = 9,
    Lst_CurrentSuitAttr = 10,
    Lst_NextSuitAttr = 11,
    Txt_Des = 12,
    Txt_Max = 13,
    Txt_Condition = 14,
    Txt_CostTitle = 15,
    Txt_MaxLevel = 16,
    Lst_CostItems = 17,
    Img_Frame = 18,
    Img_Quality1 = 19,
  };
  enum Event { Close_StampUpGrade = 1, UpGrade_StampUpGrade = 2 };

  void OnStart() override {
    // The detail it opens over is taller: hidden while this shows, none of its rim or buttons peeks out under it.
    UIHub::HidePanel(UIPanelType::StampDetail);
    onUpdateTxt(Txt_Title, MessageId{10778});
    onUpdateTxt(Txt_CurrentGradeLevelTitle, MessageId{10780});
    onUpdateTxt(Txt_CurrentSuitAttrTitle, MessageId{10781});
    onUpdateName(Btn_UpGrade, MessageId{10779});
    onUpdateTxt(Txt_Des, MessageId{10782});
    onUpdateTxt(Txt_Max, MessageId{10783});
    onUpdateTxt(Txt_MaxLevel, MessageId{10783});
    onUpdateTxt(Txt_CostTitle, Messages::kLevelUpCost);
    // Opened without an id, the panel keeps its fixed texts only, and the button does nothing
    // because stampinfo is still null.
    if (!TD::val.Contains(kUpGradeStampKey)) return;
    InstanceId = TD::val.Take(kUpGradeStampKey);
    UpdateStampInfo();
  }

  // Undoes what the panel did while open: the cost items are recycled, and the detail panel hidden
  // in OnStart comes back.
  void OnEnd() override {
    RecycleCosts();
    UIHub::ShowPanel(UIPanelType::StampDetail);
  }

  // Works from the stamp to its present grade and then to the next, and each early return leaves
  // the later slots alone. The stamp is looked up afresh on each run, so a stamp no longer in
  // storage sets stampinfo to null, which DoUpGrade checks.
  void UpdateStampInfo() {
    stampinfo = DataStorage::Instance().my_stamp_info_arr.Find(&stamp_info::id, InstanceId);
    if (!stampinfo) return;
    onUpdateTxt(Txt_CurrentGradeLevel, "+" + ToText(stampinfo->tier_level));
    StampLook{.icon = Img_Icon, .frame = Img_Frame, .grade = Img_Quality1, .overlay = Img_IconOverlay, .name = Txt_Name}
        .Show(*this, stampinfo->stamp_id);
    if (const Ref<stamp_tier_config> current =
            UIFeatureChara::GetStampTierConfigByStampIdAndLevel(stampinfo->stamp_id, stampinfo->tier_level)) {
      AttrList = StampAttributeLines(current->attrib);
      onUpdateLst(Lst_CurrentSuitAttr, AttrList);
    }
    // Null when the table has no row for the next grade, which is how the highest grade is told:
    // at grade 5 with no row for 6, the two "max" texts show and the next grade's slots hide.
    nextstamp_tiercf =
        UIFeatureChara::GetStampTierConfigByStampIdAndLevel(stampinfo->stamp_id, stampinfo->tier_level + 1);
    const bool next = nextstamp_tiercf != nullptr;
    for (const int slot : {Txt_NextGradeLevel, Lst_NextSuitAttr, Btn_UpGrade, Txt_Condition, Lst_CostItems}) {
      onUpdateState_ShowOrHide(slot, next);
    }
    for (const int slot : {Txt_Max, Txt_MaxLevel}) onUpdateState_ShowOrHide(slot, !next);
    if (!next) return;
    onUpdateTxt(Txt_NextGradeLevel, "+" + ToText(stampinfo->tier_level + 1));
    // Set before UpdateUpGradeStatus, which compares it with OwnCopies.
    CostOwnNum = nextstamp_tiercf->cost_self;
    // The last run's items must be recycled before the assignment below drops the references to
    // them.
    RecycleCosts();
    costItems_ = UIFeaturePlunder::GetItemsByIdAndNumString(nextstamp_tiercf->cost);
    onUpdateLst(Lst_CostItems, costItems_);
    UpdateUpGradeStatus();
    NextAttrList = StampAttributeLines(nextstamp_tiercf->attrib);
    onUpdateLst(Lst_NextSuitAttr, NextAttrList);
    onUpdateTxt(Txt_Condition,
                Replace(DataParserHelper::getMessage(kNeedsLevel), "%num%", ToText(nextstamp_tiercf->level)));
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(nextstamp_tiercf->cost);
    // Calling front() on an empty vector is undefined, so an empty cost gives a default entry
    // instead.
    const id_and_num first = costs.empty() ? id_and_num{} : costs.front();
    // The tip is reported as read only when the stamp's level, the first cost entry and the spare
    // copies all suffice for the next grade.
    if (stampinfo->level >= nextstamp_tiercf->level && DataGetHelper::GetConditionValue(first.id) >= first.num &&
        (CostOwnNum == 0 || OwnCopies() >= CostOwnNum)) {
      Protocol_character::TipsRead(kUpGradeTip, TipsManager::getTipsArgStr(stampinfo->slot, stampinfo->tier_level));
    }
  }

  // Needs both stampinfo and nextstamp_tiercf, so it is called only after UpdateStampInfo has
  // found them. A material cost that is not met disables the button without looking further.
  void UpdateUpGradeStatus() {
    if (!DataGetHelper::CheckConditionString(nextstamp_tiercf->cost)) {
      onUpdateState(Btn_UpGrade, UIStateType::Disable);
      return;
    }
    // A CostOwnNum of 0 asks for no copies and skips the count; with 2, a single unplaced copy
    // leaves the button disabled.
    const bool ready = (CostOwnNum == 0 || OwnCopies() >= CostOwnNum) && stampinfo->level >= nextstamp_tiercf->level;
    onUpdateColor(Txt_Condition, ready ? kNormal : kShort);
    onUpdateState(Btn_UpGrade, ready ? UIStateType::Enable : UIStateType::Disable);
  }

  /// A stamp that has left the bag while the panel is open has nothing left to raise.
  void DoUpGrade() {
    if (!stampinfo || !nextstamp_tiercf) return;
    if (stampinfo->level >= nextstamp_tiercf->level) {
      // Saved before the request, so that the callback has the old attributes to set against the
      // new ones.
      UIFeatureCommon::SaveCharacterAttribute();
      Protocol_character::StampTierLevelUp(InstanceId);
      ProtocolManager::SetHttpCallback(this, &UIBinderStampUpGrade::StampTierLevelUpCallBack);
      return;
    }
    ShowTip(Replace(DataParserHelper::getMessage(kLevelTooLow), "%num%", ToText(nextstamp_tiercf->level)));
  }

  // Runs on the reply: first the attribute changes are shown, then the panel moves on to the
  // stamp's new grade and that grade's cost.
  void StampTierLevelUpCallBack() {
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    UpdateStampInfo();
  }

  // Names this one stamp; stamp_id names its kind, which several stamps can share.
  int InstanceId = 0;
  int CostOwnNum = 0;
  Ref<stamp_info> stampinfo;
  // Null until a stamp is found, and again at the highest grade.
  Ref<stamp_tier_config> nextstamp_tiercf;
  StampLines AttrList;
  StampLines NextAttrList;

 private:
  /// Unplaced copies of the same stamp at the same grade, the stamp itself among them when it is in no slot.
  int OwnCopies() const {
    int copies = 0;
    for (const Ref<stamp_info>& other : DataStorage::Instance().my_stamp_info_arr) {
      if (other->stamp_id == stampinfo->stamp_id && other->tier_level == stampinfo->tier_level && other->slot == 0) {
        ++copies;
      }
    }
    return copies;
  }
  // Clearing the list makes a second call harmless: no item is recycled twice when the panel ends
  // after a refill.
  void RecycleCosts() {
    for (const Ref<Item>& item : costItems_) item->Recycle();
    costItems_.clear();
  }

  std::vector<Ref<Item>> costItems_;
};

}  // namespace

void RegisterStampUpGrade(UIHandler& handlers) {
  using Panel = UIBinderStampUpGrade;
  handlers.Panel<Panel>(UIPanelType::StampUpGrade)
      .OnClose(Panel::Close_StampUpGrade)
      .On(Panel::UpGrade_StampUpGrade, &Panel::DoUpGrade)
      .Listen(Events::StorageMyItemInfoArr, &Panel::UpdateStampInfo);
}

}  // namespace tavu
