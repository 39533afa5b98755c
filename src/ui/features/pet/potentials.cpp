// ItemPotentialSlot, PotentialDetail, LearnPotential1, LearnPotential2, ItemPotentials and LearnPotential2Confirm: a
// pet's potential slots, their level-up, and the two ways of putting another potential in a slot.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/pet/pet_rules.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

namespace Pet = UIFeaturePet;
using Result = Pet::PetPotentialResult;
constexpr MessageId kReplaceTab{10444};
constexpr MessageId kLevelUpCost{10445};
constexpr MessageId kAtTop{10442};
constexpr MessageId kLearnTitle{10448};
constexpr MessageId kLearnText{10449};
constexpr MessageId kRollTitle{10446};
constexpr MessageId kRollText{10447};
constexpr MessageId kDetailTitle{13138};
constexpr MessageId kCurrent{10453};
constexpr MessageId kLearnPanelTitle{13126};
constexpr MessageId kLearnCost{10450};
constexpr MessageId kOwned{10451};
constexpr MessageId kLearnt{10452};
constexpr MessageId kRollText2{10455};
constexpr MessageId kRollCost{10454};
constexpr MessageId kRollPanelTitle{13127};
constexpr MessageId kDescriptionTitle{9515};
constexpr MessageId kReplace{10462};
constexpr MessageId kKeepIt{10463};
constexpr MessageId kConfirmTitle{13128};
constexpr MessageId kGiveUpQuestion{10461};
// These keys hand a pet's slot from one panel to the next through TD::obj. The opener sets its key
// before it loads the panel, because the panel reads the key in OnStart.
constexpr std::string_view kDetailKey = "PotentialResult_InPotentialDetail";
constexpr std::string_view kLearnKey = "PotentialResult_LearnPotential1";
constexpr std::string_view kRollKey = "PotentialResult_LearnPotential2";
constexpr std::string_view kConfirmKey = "PotentialResult_LearnPotential2Confirm";
// The buff_id picked among the candidates, kept in TD::val so that the LearnPotential1 panel and
// its cells read one value. It exists only after a candidate has been selected.
constexpr std::string_view kSelectedKey = "SelectedPotentialBuffId_LearnPotential1";
// The buff_ids that the highlight still has to visit, front first. The cells consume this one
// shared list, and removing the key stops the run.
constexpr std::string_view kRunKey = "Play_LearnPotential2";
constexpr std::string_view kRunTimer = "PlayPotentialFx_InLearnPotential2";
constexpr std::string_view kConfirmTimer = "DelayShowLearnPotential2Confirm";
constexpr std::string_view kLearntTimer = "CloseLearnPotential1AfterFx";
constexpr int kRestSound = 910004;
constexpr int kRunLaps = 3;
// The last steps of the run, counted by the entries still left, that wait kSlowStepMs instead of
// kFastStepMs.
constexpr int kSlowSteps = 5;
constexpr std::uint32_t kFastStepMs = 30, kSlowStepMs = 60, kConfirmDelayMs = 1500;
/// As long as the candidate's sparkles play.
constexpr std::uint32_t kLearntEffectMs = 800;

// Both the price shown in LearnPotential2 and the check before a roll come from here, so the two
// agree. Without the settings row the price is 0.
int RollPrice() {
  const Ref<pet_setting>& setting = PrototypeStorage::Instance().s_pet_setting;
  return setting ? setting->pet_battle_buff_reroll_cost : 0;
}

/// "Lv.2", as the slot cell has it: the level word that these panels would put after the number is a separator in
/// this language, which says nothing of a level.
std::string LevelText(int level) { return DataParserHelper::getMessage(Messages::kLevel) + ToText(level); }

/// Icon and text come from the potential's first level, its numbers from the level shown.
Ref<pet_battle_buff_config> FirstLevel(const pet_battle_buff_config& row) {
  return Pet::GetPetBattleBuffConfigByBuffIdAndLevel(row.buff_id, 1);
}
// Fills the first level's text with the figures of the row given. A level 3 row thus reads as the
// level 1 sentence with level 3 numbers; without a first level the text is empty.
std::string Description(const Ref<pet_battle_buff_config>& first, const pet_battle_buff_config& row) {
  return DataParserHelper::getStrReplaceParams(first ? first->descripition : std::string(), row.param_value1,
                                               row.param_value2, row.param_value3, 0);
}

/// Where a panel shows a potential; 0 where it has no icon.
struct PotentialSlots {
  // Slot numbers in the panels start at 1, which leaves 0 free to mean that there is no icon.
  int icon, name, level, description;
};
/// The potential at its level: the icon of its first level, and the first level's words with this level's figures.
void ShowPotential(const UIUpdater& panel, const PotentialSlots& slots, const pet_battle_buff_config& row) {
  // A potential without a first level row keeps whatever icon the panel had and gets an empty
  // description; its name and level still come from the row itself.
  const Ref<pet_battle_buff_config> first = FirstLevel(row);
  if (slots.icon > 0 && first) panel.onUpdateImg(slots.icon, first->icon);
  panel.onUpdateTxt(slots.name, row.name);
  panel.onUpdateTxt(slots.level, LevelText(row.buff_level));
  panel.onUpdateTxt(slots.description, Description(first, row));
}

/// A potential of either open slot of the pet.
bool IsCurrent(const pet_info& pet, int buffId) {
  // The star check comes first because a closed slot can have a potential on record too, and that
  // one must not count as the pet's current one.
  return (Pet::CheckPotentialUnLocked(pet.star, 1) && buffId == pet.battle_buff_1) ||
         (Pet::CheckPotentialUnLocked(pet.star, 2) && buffId == pet.battle_buff_2);
}

// One potential slot of a pet, open or locked. It draws from its own Result, keeps a red-dot
// marker registered under the pet and slot, and leads to PotentialDetail.
class UIBinderItemPotentialSlot final : public ItemBinder<Result> {
 public:
  enum Slot {
    Con_UnLocked = 1,
    Img_Icon = 2,
    Txt_Name = 3,
    Txt_Level = 4,
    Con_Locked = 5,
    Img_Icon1 = 6,
    Txt_Name1 = 7,
    Txt_UnLockedDes = 8,
    Img_NewKey = 9
  };
  enum Event { ToDetailLayer_ItemPotentialSlot = 1, ShowConDetail_ItemPotentialSlot = 2 };

  void Refresh() override {
    // A cell can be refreshed with another pet or slot. The old marker has to go while newKey_
    // still holds its name, or it would stay registered for this cell under the earlier slot.
    if (!newKey_.empty()) UIFeatureNew::Instance().Remove(newKey_, insID, Img_NewKey, false);
    // Pet 12 with slot 2 gives "102_12_2", so each slot of each pet has a marker of its own.
    newKey_ = "102_" + ToText(data.PetId) + "_" + ToText(data.SlotId);
    UIFeatureNew::Instance().Add(newKey_, insID, Img_NewKey, false);
    onUpdateState_ShowOrHide(Con_Locked, data.Locked);
    onUpdateState_ShowOrHide(Con_UnLocked, !data.Locked);
    const Ref<pet_battle_buff_config>& row = data.Potentialcf;
    const Ref<pet_battle_buff_config> first = row ? FirstLevel(*row) : nullptr;
    // A locked slot tells which big star opens it, and still previews its potential by icon and
    // name when it has one. No level is shown there.
    if (data.Locked) {
      onUpdateTxt(Txt_UnLockedDes, Replace(DataParserHelper::getMessage(Messages::kOpensAtBigStar), "%num%",
                                           ToText(data.unLockcf ? data.unLockcf->big_star : 0)));
      if (!row) return;
      if (first) onUpdateImg(Img_Icon1, first->icon);
      onUpdateTxt(Txt_Name1, row->name);
      return;
    }
    if (!row) return;
    if (first) onUpdateImg(Img_Icon, first->icon);
    onUpdateTxt(Txt_Name, row->name);
    onUpdateTxt(Txt_Level, DataParserHelper::getMessage(Messages::kLevel) + ToText(row->buff_level));
  }

  void ToDetailLayer() {
    // Hands over a copy of the cell's data. PotentialDetail later changes the potential in its
    // copy, and the cell keeps its own until it is refreshed.
    TD::obj.Set(kDetailKey, MakeRef<Result>(data));
    UIHub::LoadUI(UIPanelType::PotentialDetail);
  }

  // Called with true on press and false on release; the listener gets the potential both times,
  // and it may be null for a slot without one.
  void ShowConDetail(bool show) {
    UINotifyMgr::Broadcast(Events::ShowPotentialDetailInPetDetail, data.Potentialcf, show);
  }

  // Removes the marker under the last key that Refresh built, so that none outlives the cell.
  void OnEnd() override { UIFeatureNew::Instance().Remove(newKey_, insID, Img_NewKey, false); }

 private:
  std::string newKey_;
};

// Shows a slot's potential with two tabs: raising its level, and replacing it by either
// LearnPotential1 or LearnPotential2. The Result it holds is passed on by reference to those
// panels, so all of them work on one object.
class UIBinderPotentialDetail final : public UIBinder {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_Level = 2,
    Txt_Name = 3,
    Txt_SkillDes = 4,
    Tab_Menus = 5,
    Txt_SelectedMenu1 = 6,
    Txt_SelectedMenu2 = 7,
    Con_UpMode = 8,
    Con_NotMax = 9,
    Img_NextLevelIcon = 10,
    Txt_NextLevelName = 11,
    Txt_NextLevelLevel = 12,
    Txt_NextLevelDes = 13,
    Txt_LevelUpCostTitle = 14,
    Lst_CostItems = 15,
    Btn_LevelUp = 16,
    Con_Max = 17,
    Txt_MaxLevel = 18,
    Con_ReLearnedMode = 19,
    Txt_Learn1Title = 20,
    Txt_Learn1Des = 21,
    Txt_Learn2Title = 22,
    Txt_Learn2Des = 23,
    Btn_Learn1 = 24,
    Btn_Learn2 = 25,
    Fx_LevelUp = 26,
    Txt_Title = 27,
  };
  enum Event {
    Close_PotentialDetail = 1,
    SwitchIndex_PotentialDetail = 2,
    DoLevelUp_PotentialDetail = 3,
    ToLearn1_PotentialDetail = 4,
    ToLearn2_PotentialDetail = 5
  };

  void OnStart() override {
    onUpdateGroupNames(
        Tab_Menus, {DataParserHelper::getMessage(Messages::kRaiseGrade), DataParserHelper::getMessage(kReplaceTab)});
    onUpdateTxt(Txt_SelectedMenu1, Messages::kRaiseGrade);
    onUpdateTxt(Txt_SelectedMenu2, kReplaceTab);
    onUpdateTxt(Txt_LevelUpCostTitle, kLevelUpCost);
    onUpdateName(Btn_LevelUp, Messages::kLevelUp);
    onUpdateTxt(Txt_MaxLevel, kAtTop);
    onUpdateTxt(Txt_Learn1Title, kLearnTitle);
    onUpdateTxt(Txt_Learn1Des, kLearnText);
    onUpdateTxt(Txt_Learn2Title, kRollTitle);
    onUpdateTxt(Txt_Learn2Des, kRollText);
    onUpdateName(Btn_Learn1, kLearnTitle);
    onUpdateName(Btn_Learn2, kRollTitle);
    onUpdateTxt(Txt_Title, kDetailTitle);
    if ((result_ = TD::obj.Take<Result>(kDetailKey))) UpdateUI();
    onUpdateGroupIdx(Tab_Menus, 0);
  }

  // Redraws the whole panel from result_. It is run on opening, after a level-up and after a
  // replacement, so it must not rely on what was drawn before.
  void UpdateUI() {
    if (!result_ || !result_->Potentialcf) return;
    const pet_battle_buff_config& row = *result_->Potentialcf;
    ShowPotential(*this, {Img_Icon, Txt_Name, Txt_Level, Txt_SkillDes}, row);
    // The next level has the same icon as this one, since both use the first level's. It is set
    // here because the call for the next level below passes 0 as its icon slot.
    if (const Ref<pet_battle_buff_config> first = FirstLevel(row)) onUpdateImg(Img_NextLevelIcon, first->icon);
    // The top level is recognised by the lookup of one level more finding nothing. No maximum is
    // stored for it.
    const Ref<pet_battle_buff_config> next =
        Pet::GetPetBattleBuffConfigByBuffIdAndLevel(row.buff_id, row.buff_level + 1);
    onUpdateState_ShowOrHide(Con_NotMax, next != nullptr);
    onUpdateState_ShowOrHide(Con_Max, !next);
    if (!next) return;
    ShowPotential(*this, {0, Txt_NextLevelName, Txt_NextLevelLevel, Txt_NextLevelDes}, *next);
    // The price of a step is in the row it leads to: going from level 2 to 3 costs what the level
    // 3 row says.
    const std::vector<Ref<Item>> items = UIFeaturePlunder::GetItemsByIdAndNumString(next->cost);
    // Owning exactly the amount is enough: with a price of 5, 5 owned enables the button and 4
    // disables it. A step whose cost list is empty counts as affordable.
    const bool affordable = std::ranges::all_of(
        items, [](const Ref<Item>& item) { return UIFeatureCommon::GetItemCount(item->Id) >= item->Stack; });
    onUpdateState(Btn_LevelUp, affordable ? UIStateType::Enable : UIStateType::Disable);
    onUpdateLst(Lst_CostItems, items);
  }

  /// The slot as the pet's record now has it.
  void UpdateResult() {
    // Runs after a purchase or a confirmed roll succeeds. The potential itself may have changed,
    // so both its id and its level are read again from the pet's record; a slot other than 1 is
    // read as slot 2.
    if (!result_) return;
    const Ref<pet_info> pet = Pet::GetPetInfoByPetId(result_->PetId);
    if (!pet) return;
    // Writes into the shared Result instead of replacing it, so a learning panel that holds the
    // same object sees the new potential as well.
    result_->Potentialcf =
        result_->SlotId == 1
            ? Pet::GetPetBattleBuffConfigByBuffIdAndLevel(pet->battle_buff_1, pet->battle_buff_slot_1_level)
            : Pet::GetPetBattleBuffConfigByBuffIdAndLevel(pet->battle_buff_2, pet->battle_buff_slot_2_level);
    UpdateUI();
  }

  void SwitchIndex(int index) {
    // Choosing the open tab again does nothing. Both contents are hidden before one is shown, so
    // an index other than 0 or 1 would leave both hidden.
    if (index == tabindex_) return;
    tabindex_ = index;
    onUpdateState(Con_UpMode, UIStateType::Hide);
    onUpdateState(Con_ReLearnedMode, UIStateType::Hide);
    if (index == 0) onUpdateState(Con_UpMode, UIStateType::Show);
    if (index == 1) onUpdateState(Con_ReLearnedMode, UIStateType::Show);
  }

  // Checks no cost itself: the button's state, set in UpdateUI, stands for that. The panel is
  // redrawn only in the callback.
  void DoLevelUp() {
    if (!result_) return;
    Protocol_character::PetBattleBuffSlotLevelUp(result_->PetId, result_->SlotId);
    ProtocolManager::SetHttpCallback(this, &UIBinderPotentialDetail::PetBattleBuffSlotLevelUpCallBack);
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kLevelUp, true);
  }

  void PetBattleBuffSlotLevelUpCallBack() {
    if (!result_ || !result_->Potentialcf) return;
    // Steps to the next level by lookup, without reading the pet's record. After a rise from 2 to
    // 3 the panel shows level 3 and prices level 4, or shows the top when there is no level 4.
    result_->Potentialcf = Pet::GetPetBattleBuffConfigByBuffIdAndLevel(result_->Potentialcf->buff_id,
                                                                       result_->Potentialcf->buff_level + 1);
    onPlayEfx(Fx_LevelUp);
    UpdateUI();
  }

  void ToLearn1() {
    // Passes the Ref itself, not a copy, which is what lets UpdateResult reach the Result in the
    // opened panel.
    TD::obj.Set(kLearnKey, result_);
    UIHub::LoadUI(UIPanelType::LearnPotential1);
  }

  void ToLearn2() {
    TD::obj.Set(kRollKey, result_);
    UIHub::LoadUI(UIPanelType::LearnPotential2);
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }

 private:
  Ref<Result> result_;
  // Starts at -1, which matches no tab, so the first switch to tab 0 is not dropped as a repeat.
  int tabindex_ = -1;
};

// Lets the player pick a potential and buy it for a cost item. The cells write the selection to
// kSelectedKey and broadcast; this panel answers by redrawing the preview and the button. After a
// purchase it stays for the effect, then closes itself.
class UIBinderLearnPotential1 final : public UIBinder {
 public:
  enum Slot {
    Img_SelectedIcon = 1,
    Txt_SelectedName = 2,
    Txt_SelectedLevel = 3,
    Txt_SelectedDes = 4,
    Txt_Current = 5,
    Lst_Potentials = 6,
    Txt_LearnPotentials = 7,
    Btn_Learn = 8,
    Txt_OwnBooks = 9,
    Txt_Current1 = 10,
    Img_Current = 11,
    Txt_Title = 12,
  };
  enum Event { DoLearn_LearnPotential1 = 1, Close_LearnPotential1 = 2, DoAdd_LearnPotential1 = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kLearnPanelTitle);
    onUpdateTxt(Txt_Current1, Messages::kCurrent);
    onUpdateTxt(Txt_Current, kCurrent);
    // Read with Get and left in place until OnEnd, because the candidate cells fetch the same
    // Result when they refresh.
    result_ = TD::obj.Get<Result>(kLearnKey);
    if (!result_) return;
    onUpdateName(Btn_Learn, kLearnTitle);
    // Only the first entry of the cost string is used. When the string holds none, CostId and
    // CostNum stay 0.
    if (const auto costs = DataParserHelper::getIdAndNumsFromString(Pet::GetLearnPetPotentialCost()); !costs.empty()) {
      CostId = costs.front().id;
      CostNum = costs.front().num;
    }
    const std::string name = UIFeatureCommon::GetItemName(CostId);
    onUpdateTxt(Txt_LearnPotentials,
                Replace(Replace(DataParserHelper::getMessage(kLearnCost), "%num%", ToText(CostNum)), "%name%", name));
    onUpdateTxt(Txt_OwnBooks, Replace(Replace(DataParserHelper::getMessage(kOwned), "%num%",
                                              ToText(UIFeatureCommon::GetItemCount(CostId))),
                                      "%name%", name));
    std::vector<Ref<pet_battle_buff_config>> candidates;
    if (result_->Potentialcf) candidates = Pet::GetAllPotentialLst(result_->Potentialcf->buff_level);
    // The first candidate is selected before the list is filled, so that the cells find a
    // selection to mark as they refresh.
    if (!candidates.empty()) TD::val.Set(kSelectedKey, candidates.front()->buff_id);
    onUpdateLst(Lst_Potentials, candidates);
    UpdateSelectedStatus();
  }

  // Draws the selected potential and decides whether it can be learnt. Runs on opening, on each
  // new selection and after a purchase; without a selection or a pet record it changes nothing.
  void UpdateSelectedStatus() {
    if (!result_ || !TD::val.Contains(kSelectedKey)) return;
    const Ref<pet_info> pet = Pet::GetPetInfoByPetId(result_->PetId);
    if (!pet) return;
    const int selected = TD::val.Get(kSelectedKey);
    // The level belongs to the slot, not to the potential. In a slot at level 3 the selected
    // potential is previewed at level 3.
    const int level = result_->SlotId == 1 ? pet->battle_buff_slot_1_level : pet->battle_buff_slot_2_level;
    if (const Ref<pet_battle_buff_config> shown = Pet::GetPetBattleBuffConfigByBuffIdAndLevel(selected, level)) {
      if (const Ref<pet_battle_buff_config> first = Pet::GetPetBattleBuffConfigByBuffIdAndLevel(selected, 1)) {
        onUpdateImg(Img_SelectedIcon, first->icon);
        onUpdateTxt(Txt_SelectedDes, Description(first, *shown));
      }
      onUpdateTxt(Txt_SelectedName, shown->name);
      onUpdateTxt(Txt_SelectedLevel, LevelText(shown->buff_level));
    }
    // Covers both open slots, so a potential that sits in slot 1 cannot be learnt again into slot
    // 2.
    const bool current = IsCurrent(*pet, selected);
    onUpdateState_ShowOrHide(Txt_Current, current);
    onUpdateState_ShowOrHide(Img_Current, current);
    // Three things block the button: a purchase already made in this panel, a potential the pet
    // already has, and too few cost items. Owning exactly CostNum is enough.
    const bool disabled = learnt_ || current || UIFeatureCommon::GetItemCount(CostId) < CostNum;
    onUpdateState(Btn_Learn, disabled ? UIStateType::Disable : UIStateType::Enable);
  }

  void DoLearn() {
    // Between the purchase and the delayed closing the panel is still open; this keeps a second
    // purchase from being sent in that time.
    if (learnt_) return;
    const bool sent = result_ && TD::val.Contains(kSelectedKey);
    if (sent) {
      Protocol_character::PetBattleBuffBuy(result_->PetId, result_->SlotId, TD::val.Get(kSelectedKey));
      ProtocolManager::SetHttpCallback(this, &UIBinderLearnPotential1::PetBattleBuffBuyCallBack);
    }
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kLevelUp, sent);
  }

  // Announces the purchase, starts the effect on the learnt cell and sets the timer that closes
  // the panel.
  void PetBattleBuffBuyCallBack() {
    UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kLearnt));
    if (TD::val.Contains(kSelectedKey))
      UINotifyMgr::Broadcast(Events::PlayLearnFxLearnPotential1, TD::val.Get(kSelectedKey));
    // The learnt one's sparkles are on its cell, which goes with the panel: the panel waits for them to play.
    learnt_ = true;
    // Must follow learnt_, which makes this redraw disable the button.
    UpdateSelectedStatus();
    // The instance id in the name keeps the timers of two instances of this panel apart.
    const std::string timer = std::string(kLearntTimer) + ToText(insID);
    if (TimeWatcher::Instance().ContainKey(timer)) return;
    TimeWatcher::Instance().AddWatcher(
        timer, kLearntEffectMs, false,
        [id = insID, timer] {
          // The timer takes itself off before the panel closes, so its name is free again. It has
          // its own copy of the name, which does not depend on the panel.
          TimeWatcher::Instance().RemoveWatcher(timer);
          // The panel is looked up by id instead of being captured, as the player may have closed
          // it during the 800 ms.
          if (const auto self = UIHub::GetBinder<UIBinderLearnPotential1>(id)) self->OnBtnClose();
        },
        true);
  }

  // Puts the cost item under the key from which the material panel takes its subject, then opens
  // that panel.
  void DoAdd() {
    if (const Ref<Item> item = ItemManager::CreateItem(CostId)) TD::obj.Set(kMaterialKey, item);
    UIFeatureCommon::OpenFeature(UIPanelType::EquipLevelupMeterial);
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }

  // Both keys must go with the panel. The cells of LearnPotential2 read them too and would
  // otherwise show the current tag and the selection mark of this panel.
  void OnEnd() override {
    TD::val.Remove(kSelectedKey);
    TD::obj.Remove(kLearnKey);
  }

  int CostId = 0;
  int CostNum = 0;

 private:
  Ref<Result> result_;
  // Set once by the purchase and never cleared, since the panel only waits to close from then on.
  bool learnt_ = false;
};

// Draws a random potential for diamonds. The reply builds a list of highlight steps, the cells
// play it one by one, and when it comes to rest a delayed timer opens LearnPotential2Confirm,
// where the player keeps or drops the result.
class UIBinderLearnPotential2 final : public UIBinder {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_Level = 2,
    Txt_Name = 3,
    Txt_SkillDes = 4,
    Txt_Learndes = 5,
    Lst_Potentials = 6,
    Txt_CostTitle = 7,
    Lst_Cost = 8,
    Btn_Learn = 9,
    Con_Detail = 10,
    Txt_DetailName = 11,
    Txt_DetailDes = 12,
    Txt_DetailLevel = 13,
    Txt_Title = 14,
    Txt_bg = 15,
  };
  enum Event { DoLearn_LearnPotential2 = 1, Close_LearnPotential2 = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_bg, kDescriptionTitle);
    onUpdateTxt(Txt_Title, kRollPanelTitle);
    onUpdateTxt(Txt_CostTitle, kRollCost);
    onUpdateTxt(Txt_Learndes, kRollText2);
    if ((result_ = TD::obj.Take<Result>(kRollKey))) {
      onUpdateName(Btn_Learn, kRollTitle);
      // Kept as a member because the callback builds the highlight run from the same candidates,
      // in the order in which the list shows them.
      if (result_->Potentialcf) Potentials = Pet::GetAllPotentialLst(result_->Potentialcf->buff_level);
      UpdateUI();
      onUpdateLst(Lst_Potentials, Potentials);
      std::vector<Ref<Item>> cost;
      // This Item only displays the price: its stack is set to the cost of a roll, not to what the
      // player owns.
      if (const Ref<Item> diamond = ItemManager::CreateItem(ENUM_CONDITION_DIAMOND)) {
        diamond->Stack = RollPrice();
        cost.push_back(diamond);
      }
      onUpdateLst(Lst_Cost, cost);
      onUpdateState(Btn_Learn, UIStateType::Enable);
    }
    HideDetail();
  }

  void UpdateUI() {
    if (result_ && result_->Potentialcf)
      ShowPotential(*this, {Img_Icon, Txt_Name, Txt_Level, Txt_SkillDes}, *result_->Potentialcf);
  }

  void ShowDetail(const Ref<pet_battle_buff_config>& row) {
    onUpdateState(Con_Detail, UIStateType::Show);
    if (row) ShowPotential(*this, {0, Txt_DetailName, Txt_DetailLevel, Txt_DetailDes}, *row);
  }

  void HideDetail() { onUpdateState(Con_Detail, UIStateType::Hide); }

  void DoLearn() {
    bool sent = false;
    // Nothing is sent when diamonds are short. The outcome also goes to the sound call, which is
    // made either way.
    if (result_ && UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, RollPrice(), true)) {
      Protocol_character::PetBattleBuffRoll(result_->PetId, result_->SlotId);
      ProtocolManager::SetHttpCallback(this, &UIBinderLearnPotential2::PetBattleBuffRollCallBack);
      sent = true;
    }
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kLevelUp, sent);
  }

  /// Three laps over the candidates, then on to the drawn one, where the run comes to rest.
  void PetBattleBuffRollCallBack() {
    // With 6 candidates and the third one drawn, the run has 3 x 6 + 3 = 21 steps. Its 20 waits
    // are 15 of 30 ms and 5 of 60 ms, so the highlight travels for about 750 ms.
    std::vector<int> run;
    for (int lap = 0; lap < kRunLaps; ++lap) {
      for (const Ref<pet_battle_buff_config>& row : Potentials) run.push_back(row->buff_id);
    }
    const Ref<pet_info> pet = result_ ? Pet::GetPetInfoByPetId(result_->PetId) : nullptr;
    if (pet && (result_->SlotId == 1 || result_->SlotId == 2)) {
      // The drawn potential is a separate field of the pet's record; the slot's own potential is
      // still the old one until the roll is confirmed.
      const int drawn = result_->SlotId == 1 ? pet->battle_buff_roll_1 : pet->battle_buff_roll_2;
      for (const Ref<pet_battle_buff_config>& row : Potentials) {
        run.push_back(row->buff_id);
        // The break comes after the push, so the drawn potential is the last step. If it is not
        // among the candidates, the run takes the whole extra lap and ends on the last of them.
        if (row->buff_id == drawn) break;
      }
    }
    // Stored before the broadcast, because the cell that answers reads the run from this key.
    // Storing it as a Ref lets each cell's removal of a step be seen by the next.
    TD::obj.Set(kRunKey, MakeRef<std::vector<int>>(run));
    if (!run.empty()) UINotifyMgr::Broadcast(Events::PlayPotentialFxInLearnPotential2, run.front());
    // Stays disabled through the run and the pause after it, until the timer of EnableLearnStatus
    // fires.
    onUpdateState(Btn_Learn, UIStateType::Disable);
  }

  // Called when the run has come to rest. Besides enabling the button it opens the confirmation,
  // both only after 1500 ms, so that the resting highlight can be seen first.
  void EnableLearnStatus() {
    TimeWatcher::Instance().AddWatcher(
        std::string(kConfirmTimer), kConfirmDelayMs, false,
        [self = RefTo(this)] {
          // The panel may have been closed during the pause; then no confirmation is opened.
          if (!self) return;
          self->onUpdateState(Btn_Learn, UIStateType::Enable);
          TD::obj.Set(kConfirmKey, self->result_);
          UIHub::LoadUI(UIPanelType::LearnPotential2Confirm);
        },
        true);
  }

  void OnBtnClose() override {
    UIHub::CloseUI(insID);
    // Ends a run still under way: the pending step finds no list and broadcasts nothing more.
    TD::obj.Remove(kRunKey);
  }

  std::vector<Ref<pet_battle_buff_config>> Potentials;

 private:
  Ref<Result> result_;
};

// A candidate cell used by both learning panels. In LearnPotential1 it can be selected and tagged
// as current; in LearnPotential2 it takes its turn in the highlight run and shows its details
// while pressed.
class UIBinderItemPotentials final : public ItemBinder<Ref<pet_battle_buff_config>> {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_Name = 2,
    Img_Selected = 3,
    Fx_Learn1 = 4,
    Fx_Learn2 = 5,
    Fx_Selected = 6,
    Img_Current = 7,
    Txt_Current = 8
  };
  enum Event { DoSelect_ItemPotentials = 1, ShowDetail_ItemPotentials = 2 };

  void Refresh() override {
    // Set only while LearnPotential1 is open. In LearnPotential2 this is null, and the current tag
    // is then left alone.
    result_ = TD::obj.Get<Result>(kLearnKey);
    onUpdateTxt(Txt_Current, Messages::kCurrent);
    if (!data) return;
    onUpdateTxt(Txt_Name, data->name);
    const Ref<pet_battle_buff_config> first = data->buff_level == 1 ? data : FirstLevel(*data);
    if (first) onUpdateImg(Img_Icon, first->icon);
    ShowIfCurrent();
    UpdateSelectedStatus();
  }

  // Reads data without testing it, so callers must have checked it first, as Refresh and
  // DisPlayFx1 do.
  void ShowIfCurrent() {
    if (!result_) return;
    if (const Ref<pet_info> pet = Pet::GetPetInfoByPetId(result_->PetId)) {
      onUpdateState_ShowOrHide(Img_Current, IsCurrent(*pet, data->buff_id));
    }
  }

  void UpdateSelectedStatus() {
    if (!data || !TD::val.Contains(kSelectedKey)) return;
    onUpdateState_ShowOrHide(Img_Selected, TD::val.Get(kSelectedKey) == data->buff_id);
  }

  void DoSelect() {
    // Selecting the chosen candidate again is dropped, which spares a redraw of the panel and all
    // its cells.
    if (!data || (TD::val.Contains(kSelectedKey) && TD::val.Get(kSelectedKey) == data->buff_id)) return;
    // Written before the broadcast, since the panel and the cells take the new selection from this
    // key and not from the event.
    TD::val.Set(kSelectedKey, data->buff_id);
    UINotifyMgr::Broadcast(Events::UpdateSelectedStatusItemPotentials);
  }

  void ShowDetail() const { UINotifyMgr::Broadcast(Events::ShowPotentialsDeatilInLearnPotential2, data); }
  static void HideDetail() { UINotifyMgr::Broadcast(Events::HidePotentialsDeatilInLearnPotential2); }

  // The event reaches all candidate cells. Each updates its tag, so that the replaced potential
  // loses it, but only the learnt one goes on to play the effect.
  void DisPlayFx1(int buffId) {
    if (!data) return;
    // The panel stays while the learnt one sparkles: its tag moves to it at once.
    ShowIfCurrent();
    if (data->buff_id != buffId) return;
    onUpdateState(Fx_Learn1, UIStateType::Hide);
    onUpdateState(Fx_Learn1, UIStateType::Show);
    // Shown alone, an effect that plays once hides again at once.
    onPlayEfx(Fx_Learn1);
  }

  /// One step of the highlight run; the last five go at half speed.
  void DisPlayFx2(int buffId) {
    // The broadcast reaches all cells, and only the one named acts. The run relies on a buff_id
    // occurring once in the list: two matching cells would each remove a step.
    if (!data || data->buff_id != buffId) return;
    const Ref<std::vector<int>> run = TD::obj.Get<std::vector<int>>(kRunKey);
    if (!run) return;
    // The front entry is this cell's own step. It is removed first, so the size below counts the
    // steps still to come.
    if (!run->empty()) run->erase(run->begin());
    // This was the last step, so the highlight rests here on the drawn potential. The key is
    // removed before the panel is told that the run is over.
    if (run->empty()) {
      TD::obj.Remove(kRunKey);
      UINotifyMgr::Broadcast(Events::EnableLearnBtnLearnPotential2);
      onPlayEfx(Fx_Selected);
      AudioManager::Instance().PlayUISE(kRestSound);
    } else {
      // With 6 steps left the wait is 30 ms, with 5 it is 60 ms.
      const std::uint32_t wait = run->size() > kSlowSteps ? kFastStepMs : kSlowStepMs;
      TimeWatcher::Instance().AddWatcher(
          std::string(kRunTimer), wait, false,
          [] {
            // Captures nothing and fetches the run again, so the chain goes on even if this cell
            // is gone, and stops if the panel was closed and the key removed.
            if (const Ref<std::vector<int>> left = TD::obj.Get<std::vector<int>>(kRunKey); left && !left->empty()) {
              UINotifyMgr::Broadcast(Events::PlayPotentialFxInLearnPotential2, left->front());
            }
          },
          true);
    }
    onPlayEfx(Fx_Learn2);
  }

 private:
  Ref<Result> result_;
};

// Sets the slot's potential beside the drawn one. Confirming sends a request and closes this panel
// and LearnPotential2; giving up closes only this one, leaving the roll panel open for another
// try.
class UIBinderLearnPotential2Confirm final : public UIBinder {
 public:
  enum Slot {
    Img_OldIcon = 1,
    Txt_OldCurrentTitle = 2,
    Txt_OldName = 3,
    Txt_OldLevel = 4,
    Txt_OldDes = 5,
    Txt_Replace = 6,
    Img_NewIcon = 7,
    Txt_NewCurrentTitle = 8,
    Txt_NewName = 9,
    Txt_NewLevel = 10,
    Txt_NewDes = 11,
    Txt_Confirm = 12,
    Btn_MakeSure = 13,
    Btn_GiveUp = 14,
    Txt_Title = 15,
  };
  enum Event {
    DoClose_LearnPotential2Confirm = 1,
    DoMakeSure_LearnPotential2Confirm = 2,
    DoGiveUp_LearnPotential2Confirm = 3
  };

  void OnStart() override {
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    onUpdateName(Btn_GiveUp, Messages::kGiveUp);
    onUpdateTxt(Txt_Replace, kReplace);
    onUpdateTxt(Txt_Confirm, kKeepIt);
    onUpdateTxt(Txt_Title, kConfirmTitle);
    result_ = TD::obj.Take<Result>(kConfirmKey);
    if (!result_ || !result_->Potentialcf) return;
    const pet_battle_buff_config& kept = *result_->Potentialcf;
    ShowPotential(*this, {Img_OldIcon, Txt_OldName, Txt_OldLevel, Txt_OldDes}, kept);
    const Ref<pet_info> pet = Pet::GetPetInfoByPetId(result_->PetId);
    // The old potential is already drawn at this point; without a pet record or a slot of 1 or 2,
    // the new side stays unfilled.
    if (!pet || (result_->SlotId != 1 && result_->SlotId != 2)) return;
    const int drawn = result_->SlotId == 2 ? pet->battle_buff_roll_2 : pet->battle_buff_roll_1;
    const Ref<pet_battle_buff_config> newFirst = Pet::GetPetBattleBuffConfigByBuffIdAndLevel(drawn, 1);
    // The drawn potential is described at the slot's level: a roll on a level 4 slot shows its
    // level 4 figures, with the first level's icon and wording.
    const Ref<pet_battle_buff_config> atLevel = Pet::GetPetBattleBuffConfigByBuffIdAndLevel(drawn, kept.buff_level);
    if (newFirst && atLevel) {
      onUpdateImg(Img_NewIcon, newFirst->icon);
      onUpdateTxt(Txt_NewDes, Description(newFirst, *atLevel));
    }
    if (newFirst) onUpdateTxt(Txt_NewName, newFirst->name);
    // The drawn potential takes the slot at the slot's level.
    onUpdateTxt(Txt_NewLevel, LevelText(kept.buff_level));
  }

  // The panel stays open after sending; closing is left to the callback.
  void DoMakeSure() {
    if (!result_) return;
    Protocol_character::PetBattleBuffRollConfirm(result_->PetId, result_->SlotId);
    ProtocolManager::SetHttpCallback(this, &UIBinderLearnPotential2Confirm::PetBattleBuffRollConfirmCallBack);
  }

  void PetBattleBuffRollConfirmCallBack() {
    UIHub::CloseUI(insID);
    // The roll panel is closed as well, which returns the player to PotentialDetail. That panel
    // redraws itself on the success event of the confirmation.
    UIHub::CloseUI(UIPanelType::LearnPotential2);
    UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kLearnt));
  }

  /// Sends nothing: the drawn potential is simply not kept, and another roll may follow.
  void DoGiveUp() { UIHub::CloseUI(insID); }

  // The close button asks first, because leaving gives up a roll already paid for. The give-up
  // button goes to DoGiveUp without a question.
  void DoClose() {
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kGiveUpQuestion),
                                  {{UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(Messages::kConfirm)},
                                   {UIEnum_CheckDlgBtnType::Cancel, DataParserHelper::getMessage(Messages::kCancel)}},
                                  [self = RefTo(this)](UIEnum_CheckDlgBtnType button) {
                                    // The question can outlast this panel, hence the test of self.
                                    // Cancel changes nothing and leaves the choice open.
                                    if (self && button == UIEnum_CheckDlgBtnType::Confirm) self->DoGiveUp();
                                  });
  }

 private:
  Ref<Result> result_;
};

}  // namespace

// Binds the six panels to their events. Panels and cells do not call each other: they meet through
// the broadcasts listed here, so an event dropped from one side silently breaks the other.
void RegisterPotentials(UIHandler& handlers) {
  using SlotCell = UIBinderItemPotentialSlot;
  handlers.Panel<SlotCell>(UIPanelType::ItemPotentialSlot)
      .On(SlotCell::ToDetailLayer_ItemPotentialSlot, &SlotCell::ToDetailLayer)
      .On(SlotCell::ShowConDetail_ItemPotentialSlot, [](SlotCell& cell, Btn_EvtTyp kind) {
        if (kind == Btn_EvtTyp::Pressed_MouseDown) cell.ShowConDetail(true);
        // Leaving the cell with the button held counts as a release; otherwise the detail would
        // stay on screen.
        if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) cell.ShowConDetail(false);
      });
  using Detail = UIBinderPotentialDetail;
  // The two success events come from requests that the learning panels send. They keep this panel,
  // which lies open beneath, in step with the pet's record.
  handlers.Panel<Detail>(UIPanelType::PotentialDetail)
      .OnClose(Detail::Close_PotentialDetail)
      .On(Detail::SwitchIndex_PotentialDetail, &Detail::SwitchIndex)
      .On(Detail::DoLevelUp_PotentialDetail, &Detail::DoLevelUp)
      .On(Detail::ToLearn1_PotentialDetail, &Detail::ToLearn1)
      .On(Detail::ToLearn2_PotentialDetail, &Detail::ToLearn2)
      .OnSuccess(Events::ServerPetBattleBuffBuy, &Detail::UpdateResult)
      .OnSuccess(Events::ServerPetBattleBuffRollConfirm, &Detail::UpdateResult);
  using Learn = UIBinderLearnPotential1;
  handlers.Panel<Learn>(UIPanelType::LearnPotential1)
      .On(Learn::DoLearn_LearnPotential1, &Learn::DoLearn)
      .OnClose(Learn::Close_LearnPotential1)
      .On(Learn::DoAdd_LearnPotential1, &Learn::DoAdd)
      .Listen(Events::UpdateSelectedStatusItemPotentials, &Learn::UpdateSelectedStatus);
  using Roll = UIBinderLearnPotential2;
  handlers.Panel<Roll>(UIPanelType::LearnPotential2)
      .On(Roll::DoLearn_LearnPotential2, &Roll::DoLearn)
      .OnClose(Roll::Close_LearnPotential2)
      .Listen(Events::ShowPotentialsDeatilInLearnPotential2, &Roll::ShowDetail)
      .Listen(Events::HidePotentialsDeatilInLearnPotential2, &Roll::HideDetail)
      .Listen(Events::EnableLearnBtnLearnPotential2, &Roll::EnableLearnStatus);
  using Candidate = UIBinderItemPotentials;
  // The cells listen for the events of both learning panels, as one cell type serves both.
  handlers.Panel<Candidate>(UIPanelType::ItemPotentials)
      .On(Candidate::DoSelect_ItemPotentials, &Candidate::DoSelect)
      .On(Candidate::ShowDetail_ItemPotentials,
          [](Candidate& cell, Btn_EvtTyp kind) {
            if (kind == Btn_EvtTyp::Pressed_MouseDown) cell.ShowDetail();
            if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) cell.HideDetail();
          })
      .Listen(Events::UpdateSelectedStatusItemPotentials, &Candidate::UpdateSelectedStatus)
      .Listen(Events::PlayLearnFxLearnPotential1, &Candidate::DisPlayFx1)
      .Listen(Events::PlayPotentialFxInLearnPotential2, &Candidate::DisPlayFx2);
  using Confirm = UIBinderLearnPotential2Confirm;
  // The close event is bound with On and not OnClose, so that it goes through the question in
  // DoClose.
  handlers.Panel<Confirm>(UIPanelType::LearnPotential2Confirm)
      .On(Confirm::DoClose_LearnPotential2Confirm, &Confirm::DoClose)
      .On(Confirm::DoMakeSure_LearnPotential2Confirm, &Confirm::DoMakeSure)
      .On(Confirm::DoGiveUp_LearnPotential2Confirm, &Confirm::DoGiveUp);
}

}  // namespace tavu
