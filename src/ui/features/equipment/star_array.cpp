// StarArray, ItemEquipInStarArray and ItemStarFunctionInfo: the formations, the slots that count, and the steps.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "game/character/stats/stat_type_database.h"
#include "game/events.h"
#include "game/player/equipment/equipment_slot.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/equipment/star_formations.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;
namespace Stars = UIFeatureStarArray;

// Shows the unlocked formations one at a time, with the equipment slots that count toward them and
// the steps of the one on view. The panel keeps a list and a 1-based position in it, and
// UpdateStarInfo redraws everything that depends on that position. Paging moves the position and
// redraws at once, while activating and doubling only take an attribute snapshot and send a
// request. The redraw then waits for the server's success event, which first shows the attribute
// differences against that snapshot. The two cell types draw themselves from the slot or step they
// are given.
constexpr MessageId kActivate{4433};
constexpr MessageId kDouble{4434};
constexpr MessageId kDoubleLater{8011};
constexpr MessageId kNotYet{4436};
constexpr MessageId kDoubledStep{4432};
constexpr MessageId kStepNeeds{4435};
constexpr MessageId kBonusSeparator{4455};
constexpr MessageId kActive{10035};
// Counts both the effect slots and the formation images, which lie in consecutive slots: 14 to 19
// from Efx_Array1 and 22 to 27 from Img_StarIcon1. Raising it would run the effects into
// Img_NameIcon at 20.
constexpr int kEffectStages = 6;
constexpr float kDifferencesDelay = 3.0f;

class UIBinderStarArray final : public ClosableBinder {
 public:
  enum Slot {
    Btn_Left = 1,
    Img_LeftNew = 2,
    Btn_Right = 3,
    Img_RightNew = 4,
    Txt_StarTitle = 5,
    Lst_Equips = 6,
    Btn_ActiveStarArr = 7,
    Btn_DoubleStarArr = 8,
    Lst_StarInfoArr = 9,
    Img_StarIcon = 10,
    Img_DoubleNew = 11,
    Btn_Back = 12,
    Txt_WakeUpDes = 13,
    Efx_Array1 = 14,
    Img_NameIcon = 20,
    Txt_Per = 21,
    Img_StarIcon1 = 22,
  };
  enum Event {
    CloseStarArray = 1,
    ClickLeft_StarArray = 2,
    ClickRight_StarArray = 3,
    ClickActive_StarArray = 4,
    ClickDouble_StarArray = 5,
    ShowRule_StarArray = 6,
  };

  // The list of formations is fetched here only, so the panel pages through the same list until it
  // closes. With no formation unlocked, the controls that need one are hidden and star_ stays
  // null, but the equipment list is still filled.
  void OnStart() override {
    onUpdateName(Btn_ActiveStarArr, kActivate);
    onUpdateName(Btn_DoubleStarArr, kDouble);
    onUpdateName(Btn_Back, Messages::kBack);
    starList_ = Stars::GetunLockedStarArrayList();
    if (starList_.empty()) {
      onUpdateTxt(Txt_StarTitle, std::string());
      for (const int slot : {Btn_ActiveStarArr, Btn_DoubleStarArr, Btn_Left, Btn_Right, Img_StarIcon, Txt_Per}) {
        onUpdateState(slot, UIStateType::Hide);
      }
    } else {
      // The position counts from 1, so the size is the last entry: with five formations the panel
      // opens on "5/5".
      currentStarIndex_ = static_cast<int>(starList_.size());
      UpdateStarInfo();
    }
    UpdateEquips();
  }

  // Bind keeps one key for each slot in keys_, so this removes exactly the registrations still
  // held, with the same insID and slot they were added under.
  void OnEnd() override {
    for (const auto& [slot, key] : keys_) UIFeatureNew::Instance().Remove(key, insID, slot);
  }

  void UpdateEquips() { onUpdateLst(Lst_Equips, Stars::GetEquipSlotList()); }

  void ClickLeft() {
    if (currentStarIndex_ <= 1) return;
    --currentStarIndex_;
    UpdateStarInfo();
  }

  void ClickRight() {
    if (currentStarIndex_ >= std::ssize(starList_)) return;
    ++currentStarIndex_;
    UpdateStarInfo();
  }

  // The condition is tested again on the click, and step_ may be null if no redraw has set it. The
  // snapshot has to come before the request, because the differences shown after the reply are
  // measured from it.
  void ClickActive() {
    if (!step_ || !Stars::CheckFormationUnLockCanActive(*step_)) return Refuse(kNotYet);
    UIFeatureCommon::SaveCharacterAttribute();
    Protocol_character::FormationUnlock(step_->id);
    // Read and cleared by the next UpdateStarInfo, which then plays the effect's action.
    activeByServer_ = true;
  }

  /// Its own snapshot, so that the differences are the doubling's and no other panel's.
  void ClickDouble() {
    if (!star_ || !Stars::CheckFormationCanDouble(*star_)) return Refuse(kNotYet);
    UIFeatureCommon::SaveCharacterAttribute();
    Protocol_character::FormationDouble(star_->id);
    activeByServer_ = true;
  }

  void ShowRule() {
    TD::val.Set("StarArrayRule_StarArray", 1);
    UIFeatureCommon::OpenFeature(UIPanelType::Rule);
  }

  // Handles the success of both activating and doubling. The differences are shown before the
  // redraw, and the tip's delay is set before they are shown.
  void UpdateStarInfoByServer() {
    UIHudText_ValsChangeTip::delay = kDifferencesDelay;
    // The tip remembers what it told, as a snapshot taken again would.
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    UpdateStarInfo();
  }

 private:
  // A slot holds one key at a time, so the former one is removed first. Paging from formation 3 to
  // 4 takes Img_LeftNew from "41_3" to "41_4"; without the removal the slot would stay registered
  // under both.
  void Bind(int slot, const std::string& key) {
    if (const auto bound = keys_.find(slot); bound != keys_.end()) {
      UIFeatureNew::Instance().Remove(bound->second, insID, slot);
    }
    keys_[slot] = key;
    UIFeatureNew::Instance().Add(key, insID, slot);
  }

  void UpdateStarInfo() {
    // With an empty list the default position 1 is greater than 0, so this returns before the list
    // is indexed.
    if (currentStarIndex_ < 1 || currentStarIndex_ > std::ssize(starList_)) return;
    star_ = starList_[currentStarIndex_ - 1];
    const std::string id = ToText(star_->id);
    onUpdateTxt(Txt_Per, ToText(currentStarIndex_) + "/" + ToText(std::ssize(starList_)));
    onUpdateTxt(Txt_StarTitle, star_->name);
    onUpdateState(Img_StarIcon, UIStateType::Show);
    for (int stage = 0; stage < kEffectStages; ++stage)
      onUpdateImg(Img_StarIcon1 + stage, "UI_Anim_xingzhen_tuxing_" + id);
    onUpdateImg(Img_StarIcon, Stars::GetFormationIconByFormationConfig(*star_));
    onUpdateTxt(Txt_WakeUpDes, Replace(DataParserHelper::getMessage(kDoubleLater), "%num%", id));
    // At most one of the six effects shows. An index of 3 shows slot 14 + 3 - 1 = 16 and hides the
    // others; an index outside 1 to 6 hides them all.
    const int effect = Stars::GetEffectIndex(star_->id);
    for (int stage = 1; stage <= kEffectStages; ++stage) {
      const int slot = Efx_Array1 + stage - 1;
      onUpdateState_ShowOrHide(slot, stage == effect);
      onUpdateSkipAnim(slot, UIStateType::Action1);
      if (activeByServer_) onUpdateState(slot, UIStateType::Action1);
    }
    // Cleared after one redraw, so that paging afterwards does not play the action again.
    activeByServer_ = false;
    onUpdateImg(Img_NameIcon, "UI_Anim_xingzhen_zi_" + id);
    onUpdateState_ShowOrHide(Btn_Left, currentStarIndex_ != 1);
    onUpdateState_ShowOrHide(Btn_Right, currentStarIndex_ != std::ssize(starList_));
    Bind(Img_LeftNew, "41_" + id);
    Bind(Img_RightNew, "42_" + id);
    onUpdateLst(Lst_StarInfoArr, Stars::GetformationUnlockListInOneStarByStarId(star_->id));
    // Hidden up front because two of the branches below return early; only the last one shows it
    // again.
    onUpdateState(Txt_WakeUpDes, UIStateType::Hide);
    // The buttons are settled in order: a formation that can be doubled now shows only the
    // doubling button, one with a step to activate shows only the activating button, and otherwise
    // the doubling button may appear disabled, with the text that explains it.
    if (Stars::CheckFormationCanDouble(*star_)) {
      onUpdateState(Btn_DoubleStarArr, UIStateType::Show);
      onUpdateState(Btn_DoubleStarArr, UIStateType::Enable);
      onUpdateState(Btn_ActiveStarArr, UIStateType::Hide);
      return;
    }
    // Built like the key of a step cell, "40_" with formation and index, but with 0 in the place
    // of the index.
    Bind(Img_DoubleNew, "40_" + id + "_0");
    step_ = Stars::GetCurrentformationunlockconfig(*star_);
    const bool activate = Stars::CheckShowActiveButton(*star_);
    onUpdateState_ShowOrHide(Btn_ActiveStarArr, activate);
    if (activate) {
      onUpdateState(Btn_DoubleStarArr, UIStateType::Hide);
      // A formation without a current step gets a disabled button, and the check is never given a
      // null step.
      const bool can = step_ && Stars::CheckFormationUnLockCanActive(*step_);
      onUpdateState(Btn_ActiveStarArr, can ? UIStateType::Enable : UIStateType::Disable);
      return;
    }
    const bool doubleShown = Stars::CheckShowDoubleButton(*star_);
    onUpdateState_ShowOrHide(Btn_DoubleStarArr, doubleShown);
    if (doubleShown) {
      onUpdateState(Txt_WakeUpDes, UIStateType::Show);
      onUpdateState(Btn_DoubleStarArr, UIStateType::Disable);
    }
  }

  std::vector<Ref<formation_config>> starList_;
  // Counts from 1, and star_ is the entry at this position less one.
  int currentStarIndex_ = 1;
  Ref<formation_config> star_;
  Ref<formation_unlock_config> step_;
  bool activeByServer_ = false;
  std::map<int, std::string> keys_;
};

class UIBinderItemEquipInStarArray final : public ItemBinder<Ref<EquipmentSlot>> {
 public:
  enum Slot { Img_Frame = 1, Img_EquipIcon = 2, Txt_Level = 3, Img_LevelBg = 4 };
  enum Event { DoCheck_ItemEquipInStarArray = 1 };

  // The level text is written only from level 1 up; at level 0 its background is hidden instead.
  void Refresh() override {
    if (!data) return;
    onUpdateState_ShowOrHide(Img_LevelBg, data->Level() >= 1);
    if (data->Level() >= 1) onUpdateTxt(Txt_Level, "+" + ToText(data->Level()));
    const Ref<Equipment>& worn = data->equipment();
    onUpdateState_ShowOrHide(Img_EquipIcon, static_cast<bool>(worn));
    if (worn) onUpdateImg(Img_EquipIcon, worn->IconName);
  }

  // The slot type is stored before a panel is opened, so it is in place when that panel starts. A
  // worn item opens its details, in a separate panel for white quality; an empty slot opens the
  // selection only if the slot is enabled, and otherwise nothing happens.
  void DoCheck() {
    if (!data) return;
    TD::val.Set(kSlotTypeKey, static_cast<int>(data->SlotType));
    if (const Ref<Equipment>& worn = data->equipment()) {
      UIHub::LoadUI(worn->Quality.QualityType() == ItemQualityType::White ? UIPanelType::DetailEquip_Chara_S_White
                                                                          : UIPanelType::DetailEquip_Chara_S);
    } else if (UIFeatureChara::CheckEquipSlotIsEnable(static_cast<int>(data->SlotType))) {
      UIHub::LoadUI(UIPanelType::EquipSelect_Chara);
    }
  }
};

class UIBinderItemStarFunctionInfo final : public ItemBinder<Ref<formation_unlock_config>> {
 public:
  enum Slot {
    Txt_Condition = 1,
    Txt_Result = 2,
    Txt_Double = 3,
    Img_New = 4,
    Img_Lock = 5,
    Img_UnLocked = 6,
    Img_CanLock = 7,
    Img_Double = 8,
    Img_Active = 9,
    Txt_Active = 10,
  };

  void Refresh() override {
    if (!data) return;
    onUpdateTxt(Txt_Active, kActive);
    newKey_ = "40_" + ToText(data->formation) + "_" + ToText(data->index);
    UIFeatureNew::Instance().Add(newKey_, insID, Img_New);
    onUpdateTxt(Txt_Double, kDoubledStep);
    onUpdateTxt(Txt_Condition,
                Replace(Replace(DataParserHelper::getMessage(kStepNeeds), "%num1%", ToText(data->equip_num)), "%num2%",
                        ToText(data->equip_level)));
    std::string result;
    // Each bonus is written as name, plus sign, value and separator, so the text ends in a
    // separator that is cut off below.
    for (const auto& [stat, value] : DataParserHelper::getIdAndNumsFromString(data->attrib)) {
      result += ActorStatTypeDatabase::Instance().GetStatDisplayName(static_cast<ActorStatType>(stat)) + "+" +
                ToText(value) + DataParserHelper::getMessage(kBonusSeparator);
    }
    // The separator after the last bonus goes, one character of it.
    if (!result.empty()) result = TrimLastCharacter(result);
    onUpdateTxt(Txt_Result, result);
    UpdateInfo();
  }

  void OnEnd() override {
    if (!newKey_.empty()) UIFeatureNew::Instance().Remove(newKey_, insID, Img_New);
  }

 private:
  /// Cuts a whole UTF-8 character, not a byte of one.
  static std::string TrimLastCharacter(std::string text) {
    // The text must not be empty, or the subtraction would wrap around; Refresh checks this before
    // calling. For a last character of bytes E3 80 81, end moves back over 81 and 80 and stops at
    // E3, so all three bytes go.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
  }

  // Status 0 is locked, 1 can be activated and 2 is active, and exactly one of the three marks
  // shows.
  void UpdateInfo() {
    const Ref<formation_info> mine = Stars::GetForMationInfoById(data->formation);
    int status = 0;
    bool doubled = false;
    // Progress counts the steps reached: at progress 3, the steps with index 1 to 3 are active,
    // and step 4 is tested for whether it can be activated. Without a record for the formation, no
    // step is active.
    if (mine && mine->unlock_progress >= data->index) {
      status = 2;
      doubled = mine->is_double == 1;
    } else if (Stars::CheckFormationUnLockCanActive(*data)) {
      status = 1;
    }
    onUpdateState_ShowOrHide(Img_Lock, status == 0);
    onUpdateState_ShowOrHide(Img_CanLock, status == 1);
    onUpdateState_ShowOrHide(Img_UnLocked, status == 2);
    onUpdateState_ShowOrHide(Img_Double, doubled);
    // "Active" belongs to active steps alone, as the doubled mark does.
    onUpdateState_ShowOrHide(Img_Active, status == 2 && !doubled);
  }

  // Empty until Refresh has run with data, which tells OnEnd whether there is a key to remove.
  std::string newKey_;
};

}  // namespace

// A change of the character's data refreshes only the equipment list; the formation part is
// redrawn on the success of the two requests.
void RegisterStarArray(UIHandler& handlers) {
  using Panel = UIBinderStarArray;
  handlers.Panel<Panel>(UIPanelType::StarArray)
      .OnClose(Panel::CloseStarArray)
      .On(Panel::ClickLeft_StarArray, &Panel::ClickLeft)
      .On(Panel::ClickRight_StarArray, &Panel::ClickRight)
      .On(Panel::ClickActive_StarArray, &Panel::ClickActive)
      .On(Panel::ClickDouble_StarArray, &Panel::ClickDouble)
      .On(Panel::ShowRule_StarArray, &Panel::ShowRule)
      .Listen(Events::StorageMyCharacterInfo, &Panel::UpdateEquips)
      .OnSuccess(Events::ServerFormationUnlock, &Panel::UpdateStarInfoByServer)
      .OnSuccess(Events::ServerFormationDouble, &Panel::UpdateStarInfoByServer);
  using Slot = UIBinderItemEquipInStarArray;
  handlers.Panel<Slot>(UIPanelType::ItemEquipInStarArray).On(Slot::DoCheck_ItemEquipInStarArray, &Slot::DoCheck);
  handlers.Panel<UIBinderItemStarFunctionInfo>(UIPanelType::ItemStarFunctionInfo);
}

}  // namespace tavu
