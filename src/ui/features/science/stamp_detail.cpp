// StampDetail, ItemStampInStampDetail, SelectStamp and ItemStamp: the stamp of each slot, stepped through with arrows
// or tabs, and the stamps that fit a slot, one of which is worn with a tap.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "game/rules/common/colors.h"
#include "game/rules/equipment/slots.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/science/science_panels.h"
#include "ui/features/science/stamp_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// 4142 names equipment; a stamp is worn with a word of its own.
constexpr MessageId kWear{210001};
constexpr MessageId kAttributeTitle{210002};
constexpr MessageId kNoneFits{210003};
// Both places of Btn_LevelUp share one height; beside Btn_UpGrade it stands 149 further left.
constexpr Vec2 kBesideUpgrade{-149, -228}, kAlone{0, -228};

// Matches the instance id and also asks for a slot above 0, so a stamp whose own entry says it
// isn't worn yields null even while the slot fields still name it. Callers have to test the
// result.
Ref<stamp_info> WornStamp(int id) {
  return DataStorage::Instance().my_stamp_info_arr.Find(
      [&](const stamp_info& stamp) { return stamp.slot > 0 && stamp.id == id; });
}

// Shows the stamp of one slot at a time. The chosen slot lives in TD::val under
// kSelectedDetailSlotKey, shared with the tab cells: an arrow or a tab writes the key and
// broadcasts, and UpdateStamp reads it back and redraws from the player's data.
class UIBinderStampDetail final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Btn_Replace = 2,
    Btn_LevelUp = 3,
    Btn_UpGrade = 4,
    Img_Icon = 5,
    Img_IconOverlay = 6,
    Txt_Name = 7,
    Lst_Tabs = 8,
    Txt_StatsTitle = 9,
    Txt_EmptyTitle = 10,
    Txt_EmptyHint = 11,
    Con_Stamp = 12,
    Txt_LevelTitle = 13,
    Txt_Level = 14,
    Txt_AttrTitle = 15,
    Txt_Attr = 16,
    Con_Set = 17,
    Txt_SetTitle = 18,
    Con_SetText = 19,
    Txt_Set = 20,
    Btn_Left = 21,
    Btn_Right = 22,
    Img_ReplaceNew = 23,
    Img_LevelUpNew = 24,
    Img_UpGradeNew = 25,
    Img_Frame = 26,
    Img_Quality1 = 27,
  };
  enum Event {
    Close_StampDetail = 1,
    DoReplace_StampDetail = 2,
    DoStronger_StampDetail = 3,
    DoUpgrade_StampDetail = 4,
    DoLeft_StampDetail = 5,
    DoRight_StampDetail = 6,
  };

  void OnStart() override {
    SlotId = TD::val.Get(kStampDetailSlotKey, 1);
    // Written before the tab list is filled, as each tab reads this key when it refreshes to
    // decide whether it is the selected one.
    TD::val.Set(kSelectedDetailSlotKey, SlotId);
    onUpdateTxt(Txt_Title, Messages::kStamps);
    onUpdateTxt(Txt_StatsTitle, MessageId{10762});
    onUpdateName(Btn_LevelUp, Messages::kStampLevelUp);
    onUpdateName(Btn_UpGrade, Messages::kRaiseGrade);
    onUpdateTxt(Txt_EmptyHint, MessageId{10764});
    onUpdateTxt(Txt_EmptyTitle, MessageId{10765});
    onUpdateTxt(Txt_LevelTitle, Messages::kStampLevel);
    onUpdateTxt(Txt_AttrTitle, MessageId{10767});
    onUpdateTxt(Con_Set, MessageId{10768});
    onUpdateTxt(Con_SetText, MessageId{10769});
    onUpdateTxt(Txt_SetTitle, MessageId{10770});
    std::vector<int> tabs;
    for (int slot = 1; slot <= kStampSlots; ++slot) tabs.push_back(slot);
    onUpdateLst(Lst_Tabs, tabs);
    UpdateStamp();
  }

  // Removing both keys makes the next opening start from the slot it is given, or from 1, instead
  // of the one last looked at here.
  void OnEnd() override {
    Unbind();
    TD::val.Remove(kStampDetailSlotKey);
    TD::val.Remove(kSelectedDetailSlotKey);
  }

  void UpdateStamp() {
    // The present slot is the fallback, so a redraw without the key stays where it is.
    SlotId = TD::val.Get(kSelectedDetailSlotKey, SlotId);
    // The arrows stop at the ends instead of wrapping: slot 1 has only the right one, slots 2 to 5
    // have both, and slot 6 only the left, as 6 < 6 is false.
    if (SlotId < 2) {
      onUpdateState(Btn_Left, UIStateType::Hide);
      onUpdateState(Btn_Right, UIStateType::Show);
    } else {
      onUpdateState(Btn_Left, UIStateType::Show);
      onUpdateState_ShowOrHide(Btn_Right, SlotId < kStampSlots);
    }
    stampInstanceId = StampInSlot(SlotId);
    // The marker keys depend on the slot, level and grade, so the old ones are taken off before
    // new ones are bound. This also lets UpdateStamp run any number of times without piling up
    // registrations.
    Unbind();
    if (stampInstanceId < 1) {
      onUpdateState(Img_Icon, UIStateType::Hide);
      onUpdateState(Con_Stamp, UIStateType::Hide);
      onUpdateState(Txt_EmptyTitle, UIStateType::Show);
      onUpdateState(Txt_EmptyHint, UIStateType::Show);
      onUpdateName(Btn_Replace, kWear);
      // An empty slot and a filled one use different markers on the same button: for slot 3 the
      // key is "125_3" when empty and "126_3" when a stamp is worn. The level-up and grade markers
      // stay unbound for an empty slot.
      Bind(ReplaceNew, "125_" + ToText(SlotId), Img_ReplaceNew);
      return;
    }
    Bind(ReplaceNew, "126_" + ToText(SlotId), Img_ReplaceNew);
    onUpdateState(Img_Icon, UIStateType::Show);
    onUpdateState(Con_Stamp, UIStateType::Show);
    onUpdateState(Txt_EmptyTitle, UIStateType::Hide);
    onUpdateState(Txt_EmptyHint, UIStateType::Hide);
    if (const Ref<stamp_info> stamp = WornStamp(stampInstanceId)) ShowStamp(*stamp);
    onUpdateName(Btn_Replace, Messages::kReplace);
  }

  // Like the two methods below, it stores its key before LoadUI, as the opened panel reads it in
  // OnStart. This one passes the slot, while the others pass the stamp's instance id.
  void DoReplace() {
    TD::val.Set(kSelectStampSlotKey, SlotId);
    UIHub::LoadUI(UIPanelType::SelectStamp);
  }
  void DoStronger() {
    TD::val.Set(kLevelUpStampKey, stampInstanceId);
    UIHub::LoadUI(UIPanelType::StampLevelUp);
  }
  void DoUpgrade() {
    TD::val.Set(kUpGradeStampKey, stampInstanceId);
    UIHub::LoadUI(UIPanelType::StampUpGrade);
  }
  // Checks the bound itself and doesn't rely on the arrow being hidden: from slot 1 nothing
  // happens, from slot 2 it goes to 1. DoRight does the same at slot 6.
  void DoLeft() {
    if (SlotId >= 2) Select(SlotId - 1);
  }
  void DoRight() {
    if (SlotId <= kStampSlots - 1) Select(SlotId + 1);
  }

  int SlotId = 1;
  int stampInstanceId = 0;
  std::string ReplaceNew, LevelUpNew, UpGradeNew;

 private:
  // The key has to be set before UpdateStamp, which takes the slot from it. The broadcast is for
  // the tabs; this panel listens to the same event, so UpdateStamp has to bear being run again for
  // an unchanged slot.
  void Select(int slot) {
    SlotId = slot;
    TD::val.Set(kSelectedDetailSlotKey, SlotId);
    UpdateStamp();
    UINotifyMgr::Broadcast(Events::UpdateSelectedStatusInStampDetail);
  }

  // Expects Unbind to have run, since Bind overwrites the held keys. The level and grade are part
  // of the keys, so a stamp at level 4 in slot 2 uses "127_2_4" and gets another key once it
  // reaches level 5.
  void ShowStamp(const stamp_info& stamp) {
    Bind(LevelUpNew, "127_" + ToText(SlotId) + "_" + ToText(stamp.level), Img_LevelUpNew);
    Bind(UpGradeNew, "128_" + ToText(SlotId) + "_" + ToText(stamp.tier_level), Img_UpGradeNew);
    onUpdateTxt(Txt_Level, "+" + ToText(stamp.level));
    StampLook{.icon = Img_Icon, .frame = Img_Frame, .grade = Img_Quality1, .overlay = Img_IconOverlay, .name = Txt_Name}
        .Show(*this, stamp.stamp_id, DataParserHelper::getMessage(Messages::kLevelWord) + ToText(stamp.level) + " ",
              " " + StampGradeName(stamp.tier_level));
    if (const Ref<stamp_level_config> row =
            UIFeatureChara::GetStampLevelConfigByStampIdAndStampLevel(stamp.stamp_id, stamp.level)) {
      onUpdateTxt(Txt_Attr, FirstAttribute(row->attrib));
    }
    if (const Ref<stamp_config> kind = UIFeatureChara::GetStampConfigByStampId(stamp.stamp_id)) {
      // A kind with tier 0 belongs to no set: its set texts are hidden and it can't be raised in
      // grade.
      const bool inSet = kind->tier != 0;
      onUpdateState_ShowOrHide(Con_Set, inSet);
      onUpdateState_ShowOrHide(Con_SetText, inSet);
      onUpdateState_ShowOrHide(Txt_Set, inSet);
      onUpdateState_ShowOrHide(Txt_SetTitle, inSet);
      // Alone, the level-up button takes the middle.
      onUpdatePos(Btn_LevelUp, inSet ? kBesideUpgrade : kAlone);
      // The button needs a row for the next grade: a stamp at grade 3 looks up grade 4, and
      // without that row the button is hidden.
      onUpdateState_ShowOrHide(Btn_UpGrade, inSet && UIFeatureChara::GetStampTierConfigByStampIdAndLevel(
                                                         stamp.stamp_id, stamp.tier_level + 1));
      if (inSet)
        onUpdateTxt(Txt_Set, UIFeatureChara::GetStampTierConfigDesByStampIdAndLevel(stamp.stamp_id, stamp.level));
    }
    // Decided in the same way, by whether the level table has a row for the level after this one.
    onUpdateState_ShowOrHide(Btn_LevelUp, UIFeatureChara::GetStampLevelConfigByStampIdAndStampLevel(
                                              stamp.stamp_id, stamp.level + 1) != nullptr);
  }

  // The key is kept as it was registered, as Unbind has to pass the same text when the stamp's
  // level or grade may have changed since.
  void Bind(std::string& held, std::string key, int slot) {
    held = std::move(key);
    UIFeatureNew::Instance().Add(held, insID, slot);
  }
  void Unbind() {
    for (const auto& [key, slot] :
         {std::pair{&ReplaceNew, Img_ReplaceNew}, {&LevelUpNew, Img_LevelUpNew}, {&UpGradeNew, Img_UpGradeNew}}) {
      // An empty string stands for "not bound", so Unbind may run before the first Bind, twice in
      // a row, or when only the replace marker is in use.
      if (key->empty()) continue;
      UIFeatureNew::Instance().Remove(*key, insID, slot);
      key->clear();
    }
  }
};

// One tab of the detail's list; its data is the slot number itself, 1 to 6. It never talks to the
// detail directly, only through the shared key and the broadcast.
class UIBinderItemStampInStampDetail final : public ItemBinder<int> {
 public:
  enum Slot {
    Con_Empty = 1,
    Img_Icon = 2,
    Img_IconOverlay = 3,
    Txt_Part = 4,
    Img_Selected = 5,
    Img_Frame = 6,
    Img_Quality1 = 7,
  };
  enum Event { DoSelected_ItemStampInStampDetail = 1 };

  void Refresh() override {
    SlotId = data;
    UpdateUI();
  }

  // Reads the slot afresh, since it also runs after a stamp has been put into a slot, when this
  // tab's number is the same but its stamp may not be.
  void UpdateUI() {
    onUpdateTxt(Txt_Part, StampPartName(SlotId));
    const int id = StampInSlot(SlotId);
    onUpdateState_ShowOrHide(Con_Empty, id < 1);
    onUpdateState_ShowOrHide(Img_Icon, id >= 1);
    if (id >= 1) {
      if (const Ref<stamp_info> stamp = WornStamp(id)) {
        StampLook{.icon = Img_Icon, .frame = Img_Frame, .grade = Img_Quality1, .overlay = Img_IconOverlay}.Show(
            *this, stamp->stamp_id);
      }
    }
    UpdateSelectedStatus();
  }

  void UpdateSelectedStatus() {
    // The detail removes the key as it ends; a tab that outlives it keeps the mark it has.
    if (TD::val.Contains(kSelectedDetailSlotKey)) {
      onUpdateState_ShowOrHide(Img_Selected, TD::val.Get(kSelectedDetailSlotKey, 0) == SlotId);
    }
  }

  void DoSelected() {
    // A tap on the tab already selected ends here, which spares the detail and the other tabs a
    // redraw.
    if (!TD::val.Contains(kSelectedDetailSlotKey) || TD::val.Get(kSelectedDetailSlotKey, 0) == SlotId) return;
    TD::val.Set(kSelectedDetailSlotKey, SlotId);
    UINotifyMgr::Broadcast(Events::UpdateSelectedStatusInStampDetail);
  }

  int SlotId = 0;
};

// Lists the stamps for one slot over the detail. Wearing one is left to the cells, whose callback
// closes this panel.
class UIBinderSelectStamp final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, Lst_Stamps = 2, Txt_None = 3 };
  enum Event { Close_SelectStamp = 1 };

  void OnStart() override {
    // The detail it opens over, to replace the stamp, is taller: hidden while this shows, none of its ribbon, tabs
    // or buttons stands round it.
    UIHub::HidePanel(UIPanelType::StampDetail);
    onUpdateTxt(Txt_Title, MessageId{10751});
    onUpdateTxt(Txt_None, kNoneFits);
    if (!TD::val.Contains(kSelectStampSlotKey)) return;
    slot = TD::val.Get(kSelectStampSlotKey, 0);
    const std::vector<Ref<stamp_info>> stamps = UIFeatureChara::GetStampInfoList(slot);
    onUpdateLst(Lst_Stamps, stamps);
    onUpdateState_ShowOrHide(Txt_None, stamps.empty());
  }

  // Undoes what OnStart did, however the panel is closed: the slot key goes, and the hidden detail
  // shows again.
  void OnEnd() override {
    TD::val.Remove(kSelectStampSlotKey);
    UIHub::ShowPanel(UIPanelType::StampDetail);
  }

  int slot = 0;
};

// One stamp in the list. Refresh keeps the stamp and its kind, and DoEquip then works from those
// two, so a cell without either sends nothing.
class UIBinderItemStamp final : public ItemBinder<Ref<stamp_info>> {
 public:
  enum Slot {
    Img_Icon = 1,
    Img_IconOverlay = 2,
    Txt_Name = 3,
    Txt_VersionTitle = 4,
    Txt_Version = 5,
    Txt_AttrTitle = 6,
    Txt_AttrName = 7,
    Txt_AttrValue = 8,
    Txt_Worn = 9,
    Btn_Wear = 10,
    Txt_Part = 11,
    Img_Frame = 12,
    Img_Quality1 = 13,
  };
  enum Event { AddOrDetail_ItemStamp = 1 };

  void Refresh() override {
    stampinfo = data;
    onUpdateTxt(Txt_VersionTitle, MessageId{10752});
    onUpdateTxt(Txt_AttrTitle, kAttributeTitle);
    onUpdateName(Btn_Wear, kWear);
    onUpdateTxt(Txt_Worn, MessageId{10753});
    if (!stampinfo) return;
    StampLook{.icon = Img_Icon, .frame = Img_Frame, .grade = Img_Quality1, .overlay = Img_IconOverlay, .name = Txt_Name}
        .Show(*this, stampinfo->stamp_id, "+" + ToText(stampinfo->level) + " ");
    // A slot of 0 means the stamp isn't worn. The button and the worn label exclude each other, so
    // a worn stamp has no button to wear it again.
    onUpdateState_ShowOrHide(Btn_Wear, stampinfo->slot < 1);
    onUpdateState_ShowOrHide(Txt_Worn, stampinfo->slot >= 1);
    // Hidden first and shown again below only if the first condition of the stamp's kind is a
    // client version; conditions further down the list aren't looked at.
    onUpdateState(Txt_VersionTitle, UIStateType::Hide);
    stampcf = UIFeatureChara::GetStampConfigByStampId(stampinfo->stamp_id);
    if (stampcf) {
      onUpdateTxt(Txt_Part, StampPartName(stampcf->part));
      const auto conditions = DataParserHelper::getConditionsFromString(stampcf->condition);
      if (!conditions.empty() && conditions.front().id == ENUM_CONDITION_CLIENT_VER) {
        onUpdateState(Txt_VersionTitle, UIStateType::Show);
        onUpdateTxt(Txt_Version, ToText(static_cast<float>(conditions.front().value)));
      }
    }
    const Ref<stamp_level_config> row =
        UIFeatureChara::GetStampLevelConfigByStampIdAndStampLevel(stampinfo->stamp_id, stampinfo->level);
    // The conditional yields a temporary vector, which the const reference keeps alive until the
    // end of Refresh. A level without a row gives an empty one, and the attribute texts are then
    // left alone.
    const std::vector<id_and_num>& attributes =
        row ? DataParserHelper::getIdAndNumsFromString(row->attrib) : std::vector<id_and_num>();
    if (!attributes.empty()) {
      onUpdateTxt(Txt_AttrName, UIFeatureChara_Equip::GetPaperAttrName(attributes.front().id));
      onUpdateTxt(Txt_AttrValue, "+" + ToText(attributes.front().num));
    }
  }

  /// A stamp whose kind is unknown can't be checked, so it isn't sent.
  void DoEquip() {
    if (!stampinfo || !stampcf) return;
    if (DataGetHelper::CheckConditionString(stampcf->condition)) {
      // Has to come before the request: it pairs with ShowModifiedAttributePairStrings in the
      // callback, which runs once the stamp has been changed.
      UIFeatureCommon::SaveCharacterAttribute();
      Protocol_character::StampToSlot(stampinfo->id);
      ProtocolManager::SetHttpCallback(StampToSlotCallBack);
      return;
    }
    // When the check fails, the tip describes the first condition in the list, even if it is a
    // later one that isn't met.
    const auto conditions = DataParserHelper::getConditionsFromString(stampcf->condition);
    if (!conditions.empty())
      ShowTip(DataParserHelper::getConditionDescription(conditions.front(), DataParserHelper::ConditionText::Base));
  }

  // Static, and so independent of the cell that sent the request. Closing SelectStamp runs its
  // OnEnd, which brings the detail back.
  static void StampToSlotCallBack() {
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    UIHub::CloseUI(UIPanelType::SelectStamp);
  }

  Ref<stamp_info> stampinfo;
  Ref<stamp_config> stampcf;
};

}  // namespace

// UpdateStamp is bound to two events, the choice of a slot and a change in the stamp list. The
// tabs split these: a choice only moves the selection mark, while a successful StampToSlot redraws
// the whole tab.
void RegisterStampDetail(UIHandler& handlers) {
  using Detail = UIBinderStampDetail;
  handlers.Panel<Detail>(UIPanelType::StampDetail)
      .OnClose(Detail::Close_StampDetail)
      .On(Detail::DoReplace_StampDetail, &Detail::DoReplace)
      .On(Detail::DoStronger_StampDetail, &Detail::DoStronger)
      .On(Detail::DoUpgrade_StampDetail, &Detail::DoUpgrade)
      .On(Detail::DoLeft_StampDetail, &Detail::DoLeft)
      .On(Detail::DoRight_StampDetail, &Detail::DoRight)
      .Listen(Events::UpdateSelectedStatusInStampDetail, &Detail::UpdateStamp)
      .Listen(Events::StorageMyStampInfoArr, &Detail::UpdateStamp);
  using Tab = UIBinderItemStampInStampDetail;
  handlers.Panel<Tab>(UIPanelType::ItemStampInStampDetail)
      .On(Tab::DoSelected_ItemStampInStampDetail, &Tab::DoSelected)
      .Listen(Events::UpdateSelectedStatusInStampDetail, &Tab::UpdateSelectedStatus)
      .OnSuccess(Events::ServerStampToSlot, &Tab::UpdateUI);
  handlers.Panel<UIBinderSelectStamp>(UIPanelType::SelectStamp).OnClose(UIBinderSelectStamp::Close_SelectStamp);
  using Cell = UIBinderItemStamp;
  handlers.Panel<Cell>(UIPanelType::ItemStamp).On(Cell::AddOrDetail_ItemStamp, &Cell::DoEquip);
}

}  // namespace tavu
