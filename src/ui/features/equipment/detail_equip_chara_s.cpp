// DetailEquip_Chara_S and DetailEquip_Chara_S_White: one slot of the character, the way to its other panels.
#include "data/conditions/message_ids.h"
#include "data/wire/system_unlock.h"
#include "game/player/equipment/equipment_slot.h"
#include "game/rules/equipment/slots.h"
#include "game/tips/tips_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;

// Labels of the jewel button, the panel's title and the star-up button; the other buttons take
// theirs from the shared Messages.
constexpr MessageId kJewels{4838};
constexpr MessageId kTitle{13022};
constexpr MessageId kStarUp{4451};
// The same number begins the section-up marker's key in OnStart, "30_", so the two have to change
// together.
constexpr int kSectionUpTip = 30;

// One slot of the character with its actions. OnStart picks the slot, registers five red dots and
// fills the view; events then refresh it through UpdateEquipmentDetail; OnEnd takes the dots away
// again. The level-up, section-up, jewel and replace actions close this panel before loading the
// next, while the star-up opens over it.
class UIBinderDetailEquip_Chara final : public ClosableBinder {
 public:
  enum Slot {
    Btn_Jewel = 16,
    SonItem_Equip = 18,
    Btn_LvUp = 19,
    Btn_BreakOut = 20,
    Img_ChangeNew = 21,
    Img_JewelNew = 22,
    Img_Img_LvSectionUpNew = 23,
    Unlock_EquipLvUp_Con = 24,
    Unlock_EquipLvUp_Desc = 25,
    Unlock_EquipJewel_Con = 26,
    Unlock_EquipJewel_Desc = 27,
    Img_Img_LvUpNew = 28,
    Btn_Replace = 29,
    Txt_Title = 30,
    Unlock_StarUp_Con = 31,
    Unlock_StarUp_Desc = 32,
    Btn_StarUp = 33,
    Img_StarUpNew = 34,
    Txt_LvUpName = 35,
    Txt_JewelName = 36,
    Txt_StarUpName = 37,
  };
  enum Event {
    ClickClose_DetailEquip_Chara = 1,
    Click_ReplaceEquipment = 2,
    Click_EquipmentLevelUp = 3,
    Click_EquipmentJewel = 4,
    SectionUp_EquipmentLevelUp = 5,
    StarUp_DetailEquip_Chara_S = 6,
  };

  /// The slot of the detail that opened last; the jewel-socket unlock reads it.
  static inline Ref<EquipmentSlot> slot;

  // The labels and locks come first and do not depend on the slot. The slot's type and section
  // follow, since the marker keys are built from both, and the detail is drawn last because it
  // reads the static slot set here.
  void OnStart() override {
    onUpdateName(Btn_BreakOut, Messages::kSectionUp);
    onUpdateName(Btn_Jewel, kJewels);
    onUpdateName(Btn_LvUp, Messages::kEquipLevelUp);
    onUpdateName(Btn_Replace, Messages::kReplace);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_StarUp, kStarUp);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EQUIP_LEVELUP, insID, Unlock_EquipLvUp_Con,
                                   Unlock_EquipLvUp_Desc);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_JEWEL, insID, Unlock_EquipJewel_Con,
                                   Unlock_EquipJewel_Desc);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EQUIP_STARUP, insID, Unlock_StarUp_Con,
                                   Unlock_StarUp_Desc);
    PlaceLockedNames();
    part_ = TD::val.Get<int>(kSlotTypeKey);
    // Set before UpdateEquipmentDetail, which reads it. When no slot is chosen it is null, and the
    // detail is left undrawn.
    slot = ChosenSlot();
    // The red dots key a slot's section-up by the section it leads to.
    grade_ = UIFeatureChara_Equip::getGradeByEquipSlotId(part_ - 1) + 1;
    // Slot type 3 with section 2 gives the keys "1034_3", "30_3_2", "1036_3", "37_3" and "110_3".
    // The section-up entry has to stay second, because OnEnd looks it up by index 1.
    const std::string type = ToText(part_);
    markers_ = {{"1034_" + type, Img_ChangeNew},
                {"30_" + type + "_" + ToText(grade_), Img_Img_LvSectionUpNew},
                {"1036_" + type, Img_JewelNew},
                {"37_" + type, Img_Img_LvUpNew},
                {"110_" + type, Img_StarUpNew}};
    // The key, insID and marker given here are the ones OnEnd passes to Remove, so markers_ must
    // not change while the panel is open.
    for (const auto& [key, marker] : markers_) UIFeatureNew::Instance().Add(key, insID, marker);
    UpdateEquipmentDetail();
    GuideNext("CharaMain", "Btn_Check");
  }

  // Undoes OnStart's registrations, then reports the section-up dot as read if it still has a
  // value.
  void OnEnd() override {
    for (const auto& [key, marker] : markers_) UIFeatureNew::Instance().Remove(key, insID, marker);
    // The size check covers an end without a filled list, where index 1 would be out of range. A
    // count of zero sends nothing, so a panel without that dot costs no request.
    if (markers_.size() > 1 && UIFeatureTips::getTipsValue(markers_[1].first) > 0) {
      // Uses the section stored at the start, not the slot's present one, so the tip reported is
      // the one whose marker this panel registered: type 3 and section 2 report tip 30 with the
      // arguments 3 and 2.
      Protocol_character::TipsRead(kSectionUpTip, TipsManager::getTipsArgStr(part_, grade_));
    }
  }

  /// Centred while its button is open; while it is locked a name stands at the right, clear of the lock at its left.
  void PlaceLockedNames() {
    UIFeatureUnlock::PlaceNamesBesideLocks(insID, {{ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EQUIP_LEVELUP, Txt_LvUpName},
                                                   {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_JEWEL, Txt_JewelName},
                                                   {ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EQUIP_STARUP, Txt_StarUpName}});
  }

  // Also the listener for several server events, so it may run with no slot and then does nothing.
  // A slot without a piece leaves the item cell untouched but still sets the buttons.
  void UpdateEquipmentDetail() {
    if (!slot) return;
    if (slot->equipment()) onUpdateSonItem(SonItem_Equip, slot->equipment());
    UpdateButtonState();
  }

  void UpdateEquipmentByJewelChange() {
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    UpdateEquipmentDetail();
  }

  /// A slot that waits for its section-up offers that in place of the level-up.
  void UpdateButtonState() {
    // A null slot stops the test before the dereference and counts as not waiting, so the level-up
    // button shows. One of the two buttons is visible at a time.
    const bool sectionUp = slot && UIFeatureChara_Equip::GetEquipLvState(*slot) == UIEnum_EquipLvState::SectionUp;
    onUpdateState_ShowOrHide(Btn_BreakOut, sectionUp);
    onUpdateState_ShowOrHide(Btn_LvUp, !sectionUp);
  }

  // The availability check comes before Close, so a refused feature leaves this panel open. A
  // playing guide has its display hidden before the panel goes.
  void SwitchTo(UIPanelType type) {
    if (!UIFeatureCommon::CheckAvailable(type)) return;
    if (GuidePlaying()) Module_Guide::Instance()->HideAllGuideUI();
    Close();
    UIHub::LoadUI(type);
  }

  // The same order as SwitchTo, but a playing guide keeps its display.
  void SectionUp() {
    if (!UIFeatureCommon::CheckAvailable(UIPanelType::EquipLvSectionUp)) return;
    Close();
    UIHub::LoadUI(UIPanelType::EquipLvSectionUp);
  }

  // The slot is stored before the panel is opened, because the star-up's OnStart reads it under
  // the same key. There is no Close here: the detail stays beneath and refreshes itself on
  // ServerEquipSlotStarUp.
  void ToUpStar() {
    TD::obj.Set(kToStarUpKey, slot);
    UIFeatureCommon::OpenFeature(UIPanelType::EquipStarUp);
  }

 private:
  int part_ = 0;
  int grade_ = 0;
  // Pairs of marker key and panel slot, kept so that OnEnd removes what OnStart added.
  std::vector<std::pair<std::string, int>> markers_;
};

}  // namespace

// Null until a detail has first opened. OnEnd does not clear the slot, so the last one is still
// returned after the panel closes.
Ref<EquipmentSlot> DetailEquipSlot() { return UIBinderDetailEquip_Chara::slot; }

void RegisterDetailEquip_Chara(UIHandler& handlers) {
  using Panel = UIBinderDetailEquip_Chara;
  // The white piece's panel has its own look and the same actions.
  for (const UIPanelType type : {UIPanelType::DetailEquip_Chara_S, UIPanelType::DetailEquip_Chara_S_White}) {
    // The lambda copies type, since the loop variable is gone by the time the event arrives, and
    // each registration closes its own panel once a piece is worn. Jewel changes go through
    // UpdateEquipmentByJewelChange, which shows the changed attributes before the redraw; the
    // star-up and the new jewel socket need the redraw alone.
    handlers.Panel<Panel>(type)
        .OnClose(Panel::ClickClose_DetailEquip_Chara)
        .On(Panel::Click_ReplaceEquipment, &Panel::SwitchTo, UIPanelType::EquipSelect_Chara)
        .On(Panel::Click_EquipmentLevelUp, &Panel::SwitchTo, UIPanelType::EquipLvUp)
        .On(Panel::Click_EquipmentJewel, &Panel::SwitchTo, UIPanelType::JewelInlay)
        .On(Panel::SectionUp_EquipmentLevelUp, &Panel::SectionUp)
        .On(Panel::StarUp_DetailEquip_Chara_S, &Panel::ToUpStar)
        .OnSuccess(Events::ServerEquipSlotWear, [type] { UIHub::CloseUI(type); })
        .Listen(Events::UpdateUIDetailEquipChara, &Panel::UpdateEquipmentDetail)
        .Listen(Events::SystemUnlockUpdate, &Panel::PlaceLockedNames)
        .OnSuccess(Events::ServerEquipSlotStarUp, &Panel::UpdateEquipmentDetail)
        .OnSuccess(Events::UIEquipSlotAddJewelSlot, &Panel::UpdateEquipmentDetail)
        .OnSuccess(Events::ServerEquipSlotUseJewel, &Panel::UpdateEquipmentByJewelChange)
        .OnSuccess(Events::ServerEquipSlotRemoveJewel, &Panel::UpdateEquipmentByJewelChange);
  }
}

}  // namespace tavu
