// The rune book: SkillRune (the learnt skills and the runes of the one chosen), ItemSkillSmall (a skill of its list),
// ItemRune (a rune: unlock, raise, recycle or fit it) and ItemRuneLevelUpCost (one price of a rune's next step).
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "data/wire/item_ids.h"
#include "engine/core/text.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/items/cost.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/character/skill_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_condition.h"
#include "game/skills/skill_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/character/chara_skills.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/modules/efx_particle.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

namespace Keys = CharaSkillKeys;
namespace Rules = UIFeatureChara_Skill;

// The id of the chosen skill, shared through temp data: the book and the skill cells write it, and
// the rune cells read it as they draw.
constexpr std::string_view kSelectedSkillKey = "SkillRune_SelectedSkillId";
// Holds the rune whose unlock was asked for, from the cell's request until the book's notice takes
// it.
constexpr std::string_view kUnlockingKey = "CharaSkill_UnLockRune_SkillRune";
// The first part of the keys for "new" marks. Skill 1203 would use "92_1203", and its rune 45
// would use "92_1203_45".
constexpr int kRuneUpgradeTip = 92;

int SelectedSkillId() { return TD::val.Get(kSelectedSkillKey); }

// Null when the player has no record of the rune, which the rune cell takes to mean locked.
Ref<rune_info> RecordOf(int runeId) {
  return DataStorage::Instance().my_rune_info_arr.Find(&rune_info::rune_id, runeId);
}

/// Its own name: a rune's skill object answers with its skill's.
std::string RuneName(const Skill& rune) {
  const Ref<rune_config> row = PrototypeStorage::Instance().dict_rune_config.Get(rune.Id());
  return row ? row->name : rune.SkillName();
}

/// Stands for the row of a rune whose record is below level 1: the first grade, with no score.
const Ref<rune_levelup_config>& LevelZeroRow() {
  // Made on the first call and kept for the rest of the run, so the prototype tables have to be
  // loaded by then. If row 1 is missing at that moment, the grade stays 0.
  static const Ref<rune_levelup_config> row = [] {
    auto made = MakeRef<rune_levelup_config>();
    const Ref<rune_levelup_config> first = PrototypeStorage::Instance().dict_rune_levelup_config.Get(1);
    made->grade = first ? first->grade : 0;
    made->score = 0;
    return made;
  }();
  return row;
}

/// The learnt skills with their runes; the chosen one's runes, locked or not.
class UIBinderSkillRune final : public UIBinder {
  enum Slot {
    Lst_Skills = 1,
    Lst_Runes = 2,
    Txt_SelectedSkillName = 3,
    Txt_SubTitle1 = 4,
    Txt_SubTitle2 = 5,
    Txt_Title = 6,
    Btn_Close = 7,
  };
  static constexpr MessageId kSkillsTitle{9352};
  static constexpr MessageId kRunesTitle{9353};
  static constexpr MessageId kTitle{13031};

 public:
  enum Event { Close_SkillRune = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_SubTitle1, kSkillsTitle);
    onUpdateTxt(Txt_SubTitle2, kRunesTitle);
    onUpdateName(Btn_Close, Messages::kBack);
    std::vector<Ref<Skill>> skills;
    if (const Ref<Player> player = PlayerManager::LocalPlayer()) {
      for (const Ref<Skill>& skill : player->SkillMgr().skillBag().GetSkillsByCurrentRebirth()) {
        // Normal attacks, skills still at level 0 and ids up to kFirstSkillId are left out of the
        // list.
        if (skill->Type() != SkillType::NormalAttck && skill->Level() != 0 && skill->Id() > kFirstSkillId)
          skills.push_back(skill);
      }
    }
    // Chosen before the cells are made, which mark the chosen one as they start.
    if (!skills.empty()) TD::val.Set(kSelectedSkillKey, skills.front()->Id());
    onUpdateLst(Lst_Skills, skills);
    onUpdateLstFocus(Lst_Skills, 0);
    // With no skill learnt there is nothing to choose, so the rune list and the skill's name are
    // not filled.
    if (skills.empty()) return;
    UpdateRunesLst();
  }

  void OnBtnClose() override {
    Close();
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    if (guide && guide->isPlaying()) guide->GoNext("SkillRune", "Btn_Close");
  }

  // Reads the chosen id afresh, so the same method serves the first fill and each later choice. A
  // skill without a row gets an empty name.
  void UpdateRunesLst() {
    const int selected = SelectedSkillId();
    const Ref<skill_config> row = Rules::GetSkillBySkillId(selected);
    onUpdateTxt(Txt_SelectedSkillName, row ? row->name : std::string());
    runeskills_.clear();
    if (const Ref<Player> player = PlayerManager::LocalPlayer()) {
      for (const Ref<Skill>& rune : player->SkillMgr().skillRuneBag().Skills()) {
        // The bag holds the runes of different skills together; RelatedSkillId picks out those of
        // the chosen one.
        if (rune && rune->RelatedSkillId == selected) runeskills_.push_back(rune);
      }
    }
    onUpdateLst(Lst_Runes, runeskills_);
  }

  /// The notice of an unlock this panel asked for, once.
  void UpdateRune(int errorcode) {
    // This listener receives the server's code itself, where 0 means success. Without a stored
    // rune there is no name to announce, so the event is passed over.
    if (errorcode != 0 || !TD::obj.Contains(kUnlockingKey)) return;
    const Ref<Skill> rune = TD::obj.Take<Skill>(kUnlockingKey);
    if (!rune) return;
    UIHudText_ValsChangeTip::Instance().Show(RuneName(*rune) + " " + DataParserHelper::getMessage(Messages::kUnlocked));
  }

 private:
  std::vector<Ref<Skill>> runeskills_;
};

// One skill in the book's list. It keeps no selected state of its own and compares its skill with
// the shared id each time it draws the mark.
class UIBinderItemSkillSmall final : public UIBinder {
  enum Slot { Con_SonItemSkillInfo = 1, Img_New = 2, Img_Selected = 3 };

 public:
  enum Event { SelectSkill_ItemSkillSmall = 1 };

  void OnStart(const AnyValue& info) override {
    skill_ = info.Object<Skill>();
    if (!skill_) return;
    runeSkillNewKey_ = ToText(kRuneUpgradeTip) + "_" + ToText(skill_->Id());
    UIFeatureNew::Instance().Add(runeSkillNewKey_, insID, Img_New, false);
    onUpdateSonItem(Con_SonItemSkillInfo, skill_);
    UpdateSelected();
  }

  /// Marks the skill whose runes the book lists.
  void UpdateSelected() { onUpdateState_ShowOrHide(Img_Selected, skill_ && skill_->Id() == SelectedSkillId()); }

  // The mark is removed with the same key, id and slot it was added with. The key is empty when
  // the cell started without a skill, and then there is nothing to remove.
  void OnEnd() override {
    skill_ = nullptr;
    if (!runeSkillNewKey_.empty()) UIFeatureNew::Instance().Remove(runeSkillNewKey_, insID, Img_New, false);
    runeSkillNewKey_.clear();
  }

  void SelectSkill() {
    if (!skill_) return;
    // Stored before the broadcast, because the listeners read the new id from temp data and not
    // from the event.
    TD::val.Set(kSelectedSkillKey, skill_->Id());
    UINotifyMgr::Broadcast(Events::UISelectSkillSkillRune);
  }

 private:
  Ref<Skill> skill_;
  std::string runeSkillNewKey_;
};

// One rune of the chosen skill, drawn in one of three states: locked, able to go a step further,
// or at its top level. UpdateRune chooses the state; the button methods only send requests, and
// the cell is redrawn when the events come back.
class UIBinderItemRune final : public UIBinder {
  enum Slot {
    Img_Icon = 1,
    Txt_Name = 2,
    Txt_Des = 3,
    Txt_UnLockDes = 4,
    Btn_UnLocked = 5,
    Img_New = 6,
    Img_UnLocked = 7,
    Txt_UnLocked = 8,
    Txt_UnLockDesTitle = 9,
    Con_unlock = 10,
    Con_levelup = 11,
    Btn_Recycle = 12,
    Lst_Cost = 13,
    Txt_LevelUp_Des_Title = 14,
    Txt_LevelUp_Des = 15,
    Txt_Score = 16,
    Btn_LevelUp = 17,
    Btn_GradeUp = 18,
    Con_Score = 19,
    Txt_NameOnly = 20,
    Txt_Level = 21,
    Fx_LevelUp = 22,
  };
  static constexpr MessageId kRecycle{3803};
  static constexpr MessageId kRecycleQuestion{3804};
  static constexpr MessageId kNextStep{3805};
  static constexpr MessageId kToUnlock{4453};

 public:
  enum Event {
    SelectRune_ItemRune = 1,
    UnLockRune_ItemRune = 2,
    Recycle_ItemRune = 3,
    LevelUp_ItemRune = 4,
    GradeUp_ItemRune = 5
  };

  void OnStart(const AnyValue& info) override {
    onUpdateState(Btn_UnLocked, UIStateType::Hide);
    onUpdateName(Btn_GradeUp, Messages::kGradeUp);
    onUpdateName(Btn_Recycle, kRecycle);
    onUpdateName(Btn_LevelUp, Messages::kLevelUp);
    // On a second start rune_ and the old key are left from the cell's earlier run, so the mark of
    // the rune shown before is taken off first.
    if (TD::val.Contains(kSelectedSkillKey) && rune_ && !unLockOldRuneNewKey_.empty()) {
      UIFeatureNew::Instance().Remove(unLockOldRuneNewKey_, insID, Img_New, false);
    }
    if (const Ref<Skill> rune = info.Object<Skill>()) UpdateRune(rune);
  }

  // The key is moved to the old one before it is cleared, which lets the next OnStart still find
  // it.
  void OnEnd() override {
    if (!unLockRuneNewKey_.empty()) UIFeatureNew::Instance().Remove(unLockRuneNewKey_, insID, Img_New, false);
    unLockOldRuneNewKey_ = unLockRuneNewKey_;
    unLockRuneNewKey_.clear();
  }

  // Redraws the whole cell from the rune and its record. It runs on start, after an unlock and
  // whenever the player's items change, so each step must also hold for a cell that is already
  // drawn. The rune must not be null, which the callers check.
  void UpdateRune(const Ref<Skill>& rune) {
    rune_ = rune;
    const Ref<rune_config> config = PrototypeStorage::Instance().dict_rune_config.Get(rune->Id());
    // The rune's own icon comes first. The config's icon is used only when the rune has none and a
    // config row exists.
    onUpdateImg(Img_Icon, !rune->IconName.empty() || !config ? rune->IconName : config->icon);
    onUpdateTxt(Txt_Des, Rules::GenerateRuneDescription(rune->Id(), 0, 1));
    myRuneInfo_ = RecordOf(rune->Id());
    const std::string name = RuneName(*rune);
    const std::string levelWord = DataParserHelper::getMessage(Messages::kLevel);
    Ref<rune_levelup_config> current;
    if (myRuneInfo_) {
      current = myRuneInfo_->level < 1 ? LevelZeroRow()
                                       : PrototypeStorage::Instance().dict_rune_levelup_config.Get(myRuneInfo_->level);
      if (current) {
        onUpdateTxt(Txt_Name, name + " " + levelWord + ToText(current->grade));
        onUpdateTxt(Txt_Level, levelWord + ToText(current->grade));
      }
      onUpdateTxt(Txt_NameOnly, name);
    }
    // The keys for the marks need the chosen skill, so without one the cell stops at icon,
    // description and name.
    if (!TD::val.Contains(kSelectedSkillKey)) return;
    // This method runs many times for one cell, so the earlier mark is removed before the new one
    // is added. The key also changes when the chosen skill does.
    if (!unLockRuneNewKey_.empty()) UIFeatureNew::Instance().Remove(unLockRuneNewKey_, insID, Img_New, false);
    unLockRuneNewKey_ = ToText(kRuneUpgradeTip) + "_" + ToText(SelectedSkillId()) + "_" + ToText(rune->Id());
    UIFeatureNew::Instance().Add(unLockRuneNewKey_, insID, Img_New, false);
    // Hidden first because the locked state returns without touching it. The two unlocked states
    // decide on it again from the score.
    onUpdateState(Con_Score, UIStateType::Hide);
    if (!myRuneInfo_) {
      ShowLocked(*rune, name);
      return;
    }
    // A missing row one level up means the top has been reached: at level 30 with no row 31, the
    // cell goes to ShowTopLevel.
    const Ref<rune_levelup_config> next =
        PrototypeStorage::Instance().dict_rune_levelup_config.Get(myRuneInfo_->level + 1);
    onUpdateState(Con_unlock, UIStateType::Hide);
    onUpdateState(Con_levelup, UIStateType::Show);
    onUpdateName(Btn_Recycle, kRecycle);
    // A rune on which nothing has been spent has nothing to recycle, so the button is disabled
    // until the total cost is at least 1.
    onUpdateState(Btn_Recycle, myRuneInfo_->total_cost >= 1 ? UIStateType::Enable : UIStateType::Disable);
    onUpdateTxt(Txt_LevelUp_Des_Title, kNextStep);
    onUpdateTxt(Txt_LevelUp_Des, Rules::GenerateRuneDescription(rune->Id(), 1, 0));
    if (!next) {
      ShowTopLevel(name, levelWord);
      return;
    }
    onUpdateState(Img_UnLocked, UIStateType::Hide);
    // A next row with score 0 begins a grade and shows the grade button; any other score shows the
    // level button. Exactly one of the two is visible.
    onUpdateState_ShowOrHide(Btn_GradeUp, next->score == 0);
    onUpdateState_ShowOrHide(Btn_LevelUp, next->score != 0);
    const int score = current ? current->score : 0;
    onUpdateTxt(Txt_Score, "+" + ToText(score));
    // The same prices are gathered twice, as rows for the list and as a text for the check, and
    // the two must stay in step. With 20 of item 50 and 2 of item 3007 the text is
    // "(50*20),(3007*2)".
    std::vector<id_and_num> costs;
    std::string condition;
    const Ref<skill_setting>& setting = PrototypeStorage::Instance().s_skill_setting;
    const int runeMoney = setting ? setting->rune_money : 0;
    if (next->rune_money_cost >= 1) {
      costs.push_back({runeMoney, next->rune_money_cost});
      condition = "(" + ToText(runeMoney) + "*" + ToText(next->rune_money_cost) + ")";
    }
    if (next->scroll_cost > 0) {
      // Each rune has its own scroll, whose item id is the base plus the rune's id: a base of 3000
      // and rune 7 would give 3007. The comma is written only when a money price stands before it.
      const int scroll = kRuneScrollBase + rune->Id();
      costs.push_back({scroll, next->scroll_cost});
      condition += (condition.empty() ? "(" : ",(") + ToText(scroll) + "*" + ToText(next->scroll_cost) + ")";
    }
    onUpdateState_ShowOrHide(Con_Score, score > 0);
    const bool affordable = DataGetHelper::CheckConditionString(condition);
    const UIStateType state = affordable ? UIStateType::Enable : UIStateType::Disable;
    // Both buttons get the same state, although one of them is hidden, since they pay the same
    // price.
    onUpdateState(Btn_LevelUp, state);
    onUpdateState(Btn_GradeUp, state);
    onUpdateState(Lst_Cost, UIStateType::Show);
    onUpdateLst(Lst_Cost, costs);
  }

  // A change in the player's items can make a step affordable or not, so the cell is drawn again
  // with the rune it already has.
  void UpdateRuneLockStatus() {
    if (rune_) UpdateRune(rune_);
  }

  // Looks the rune up in the bag again, so the cell takes the object held there now in place of
  // the one it kept. Each rune cell hears the event, and one whose rune no longer belongs to the
  // chosen skill stays as it is.
  void UpdateRuneByUnLock() {
    if (!rune_ || !TD::val.Contains(kSelectedSkillKey)) return;
    const Ref<Player> player = PlayerManager::LocalPlayer();
    if (!player) return;
    for (const Ref<Skill>& rune : player->SkillMgr().skillRuneBag().Skills()) {
      if (rune && rune->RelatedSkillId == SelectedSkillId() && rune->Id() == rune_->Id()) {
        UpdateRune(rune);
        return;
      }
    }
  }

  /// Onto the skill in the selected slot of the skills screen's set.
  void SelectRune() {
    if (!rune_) return;
    const int mode = TD::val.Get(Keys::kMode);
    // Mode 0 uses the PvE slot and set, any other mode the PvP ones. Mode 0 with slot 1 reads the
    // second PvE key; a slot other than 0 or 1 falls to the third, so the index stays within the
    // set.
    const int slot = mode == 0 ? TD::val.Get(Keys::kPveSelectedSlot) : TD::val.Get(Keys::kPvpSelectedSlot);
    const auto& keys = mode != 0 ? Keys::kPvpSlots : Keys::kPveSlots;
    const int skillId = TD::val.Get(keys[slot == 0 ? 0 : slot == 1 ? 1 : 2]);
    if (mode != 0) {
      Protocol_character::SkillAddRune(skillId, rune_->Id(), 1);
      return;
    }
    // Only the PvE set reports a change in attributes: they are saved before the request and
    // compared in its callback. The PvP branch has already returned.
    UIFeatureCommon::SaveCharacterAttribute();
    Protocol_character::SkillAddRune(skillId, rune_->Id(), 0);
    ProtocolManager::SetHttpCallback([] { UIFeatureCommon::ShowModifiedAttributePairStrings(); });
  }

  void UnLockRune() {
    if (!rune_) return;
    // Stored before the request, so that the book can name the rune when the answer arrives.
    TD::obj.Set(kUnlockingKey, rune_);
    UIFeatureCommon::SaveCharacterAttribute();
    Protocol_character::RuneUnlock(rune_->Id());
    ProtocolManager::SetHttpCallback([self = RefTo(this)] { self->ShowChange(); });
  }

  // Serves the level button and the grade button alike. The request carries just the rune's id,
  // with nothing to say which of the two was pressed.
  void LevelUpRune() {
    if (!rune_) return;
    UIFeatureCommon::SaveCharacterAttribute();
    Protocol_character::RuneLevelUp(rune_->Id());
    ProtocolManager::SetHttpCallback([self = RefTo(this)] { self->ShowChange(); });
  }

  // A locked rune has no record and so no level to ask about. A level without a row ends the call
  // as well, because the question names the grade.
  void RecycleRune() {
    if (!rune_ || !myRuneInfo_) return;
    const Ref<rune_levelup_config> row = PrototypeStorage::Instance().dict_rune_levelup_config.Get(myRuneInfo_->level);
    if (!row) return;
    const Ref<skill_setting>& setting = PrototypeStorage::Instance().s_skill_setting;
    std::string question = DataParserHelper::getMessage(kRecycleQuestion);
    question = Replace(question, "%name%", RuneName(*rune_));
    question = Replace(question, "%level%", ToText(row->grade));
    question = Replace(question, "%num%", ToText(setting ? setting->rune_recycle_rate : 0));
    // The id is copied for the dialog's callback. If the cell has been given another rune by the
    // time the player confirms, the one named in the question is still the one recycled.
    const int runeId = rune_->Id();
    UIHub::LoadCheckDialogUI("", question,
                             {{UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(Messages::kConfirm)},
                              {UIEnum_CheckDlgBtnType::Cancel, DataParserHelper::getMessage(Messages::kCancel)}},
                             [runeId](UIEnum_CheckDlgBtnType button) {
                               if (button == UIEnum_CheckDlgBtnType::Confirm) Protocol_character::RuneRecycle(runeId);
                             });
  }

 private:
  // Runs in the callbacks of both unlock and level up. It relies on the attributes saved just
  // before each request; the effect is played only if the slot has one.
  void ShowChange() {
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    if (const auto effect = GetComponent<Efx_Particle>(Fx_LevelUp)) effect->Play();
  }

  // Writes the costs first and the conditions below them into one text, and works out from the
  // costs whether the button can be pressed.
  void ShowLocked(const Skill& rune, const std::string& name) {
    onUpdateTxt(Txt_Name, name);
    onUpdateTxt(Txt_NameOnly, name);
    onUpdateState(Con_unlock, UIStateType::Show);
    onUpdateState(Con_levelup, UIStateType::Hide);
    onUpdateState(Btn_UnLocked, UIStateType::Show);
    onUpdateState(Img_UnLocked, UIStateType::Hide);
    onUpdateName(Btn_UnLocked, Messages::kUnlock);
    onUpdateTxt(Txt_UnLockDesTitle, kToUnlock);
    std::string words;
    // Every cost must be held: the button says whether the server would take it.
    bool held = true;
    if (const Ref<Player> player = PlayerManager::LocalPlayer()) {
      if (const Ref<CostCollection> costs = player->SkillMgr().GetRuneUnlockCost(rune.Id())) {
        for (const Ref<CommonCost>& cost : costs->Costs()) {
          const Ref<Item> item = ItemManager::CreateItem(cost->CostId);
          // A cost whose item cannot be made is passed over: it is not listed and does not hold
          // the button back.
          if (!item) continue;
          words += "    " + UIFeatureCommon::NameTimes(item->Name, cost->Value) + "\n";
          const std::vector<Ref<Item>> stacks = InventoryManager::Instance().GetItemById(cost->CostId);
          if (stacks.empty() || stacks.front()->Stack < cost->Value) held = false;
        }
      }
    }
    const std::vector<Ref<SkillCondition>>& conditions = rune.SkillConditions();
    // A break follows each description except at the last position, so three conditions give two
    // breaks. Null entries are skipped.
    for (std::size_t i = 0; i < conditions.size(); ++i) {
      if (!conditions[i]) continue;
      words += conditions[i]->Description;
      if (i + 1 < conditions.size()) words += "\n";
    }
    onUpdateTxt(Txt_UnLockDes, words);
    // The button starts from enabled, so a rune for which no costs are found can be pressed.
    onUpdateState(Btn_UnLocked, held ? UIStateType::Enable : UIStateType::Disable);
  }

  // Needs a record: it reads the level from myRuneInfo_, so it may be called only after the locked
  // case has been ruled out.
  void ShowTopLevel(const std::string& name, const std::string& levelWord) {
    for (const Slot hidden : {Btn_GradeUp, Btn_LevelUp, Lst_Cost}) onUpdateState(hidden, UIStateType::Hide);
    onUpdateState(Img_UnLocked, UIStateType::Show);
    onUpdateTxt(Txt_UnLocked, Messages::kLevelCapReached);
    const Ref<rune_levelup_config> row = PrototypeStorage::Instance().dict_rune_levelup_config.Get(myRuneInfo_->level);
    if (row) {
      onUpdateTxt(Txt_Name, name + " " + levelWord + ToText(row->grade));
      onUpdateTxt(Txt_Score, "+" + ToText(row->score));
    }
    onUpdateState(Btn_UnLocked, UIStateType::Disable);
    // Without a row for the level the score is hidden, and the name keeps what UpdateRune wrote.
    onUpdateState_ShowOrHide(Con_Score, row && row->score > 0);
  }

  Ref<Skill> rune_;
  Ref<rune_info> myRuneInfo_;
  std::string unLockRuneNewKey_, unLockOldRuneNewKey_;
};

// One price of a rune's next step: data.id is the item and data.num the amount asked. The amount
// held is looked up on each refresh and is not stored.
class UIBinderItemRuneLevelUpCost final : public ItemBinder<id_and_num> {
  enum Slot {
    Img_Quality = 1,
    Img_Item = 2,
    Txt_Name = 3,
    Txt_Cost = 4,
    Img_ItemOverlay = 5,
    Txt_GoldCost = 6,
    Proc_Cost = 7,
    Con_Press = 8,
  };

 public:
  enum Event { Show_Press_ItemRuneLevelUpCost = 1 };

  void Refresh() override {
    const Ref<item_config> row = PrototypeStorage::Instance().dict_item_config.Get(data.id);
    // The three slots follow the row, so a cell refreshed with an unknown item hides them and one
    // refreshed with a known item shows them again.
    for (const Slot slot : {Img_Item, Txt_Name, Txt_Cost}) onUpdateState_ShowOrHide(slot, static_cast<bool>(row));
    // A cell refreshed while it is pressed would otherwise keep its pressed look.
    onUpdateState(Con_Press, UIStateType::Hide);
    if (!row) return;
    onUpdateTxt(Txt_Name, row->name);
    onUpdateImg(Img_Item, row->icon);
    onUpdateState_ShowOrHide(Img_ItemOverlay, !row->icon_overlay.empty());
    if (!row->icon_overlay.empty()) onUpdateImg(Img_ItemOverlay, row->icon_overlay);
    UpdateCount();
  }

  /// From what is held now.
  void UpdateCount() {
    // Id 0 names no item, so there is no amount to compare.
    if (data.id == 0) return;
    // Gold shows only its price, while other items show what is held against what is asked. Both
    // texts are written either way, and just one is visible.
    onUpdateState_ShowOrHide(Txt_Cost, data.id != ENUM_CONDITION_GOLD);
    onUpdateState_ShowOrHide(Txt_GoldCost, data.id == ENUM_CONDITION_GOLD);
    onUpdateTxt(Txt_GoldCost, data.num);
    const int held = DataGetHelper::GetConditionValue(data.id);
    onUpdateTxt(Txt_Cost, UIFeatureCommon::GetCountColorInfo(held, data.num));
    // The bar sets the amount held against the price: 30 held for a price of 40 fills three
    // quarters.
    onUpdateProgress(Proc_Cost, held, data.num);
  }

  // The pressed look lasts as long as the pointer is down. A release outside the cell must end it
  // too, or it would stay on.
  void OnPress(Btn_EvtTyp kind) {
    if (kind == Btn_EvtTyp::Pressed_MouseDown) ShowPress();
    if (kind == Btn_EvtTyp::Pressed_MouseUp || kind == Btn_EvtTyp::Pressed_MouseOutSide) HidePress();
  }
  void ShowPress() { onUpdateState(Con_Press, UIStateType::Show); }
  void HidePress() { onUpdateState(Con_Press, UIStateType::Hide); }
};

}  // namespace

void RegisterSkillRune(UIHandler& handlers) {
  using Panel = UIBinderSkillRune;
  // The book hears failed unlocks as well, since it uses Listen and receives the code. The rune
  // cells use OnSuccess and are redrawn only when the unlock went through.
  handlers.Panel<Panel>(UIPanelType::SkillRune)
      .OnClose(Panel::Close_SkillRune)
      .Listen(Events::UISelectSkillSkillRune, &Panel::UpdateRunesLst)
      .Listen(Events::ServerRuneUnlock, &Panel::UpdateRune);
  using Small = UIBinderItemSkillSmall;
  handlers.Panel<Small>(UIPanelType::ItemSkillSmall)
      .On(Small::SelectSkill_ItemSkillSmall, &Small::SelectSkill)
      .Listen(Events::UISelectSkillSkillRune, &Small::UpdateSelected);
  using Cell = UIBinderItemRune;
  // Levelling and recycling have no listener of their own here; the cell is redrawn when the item
  // change arrives.
  handlers.Panel<Cell>(UIPanelType::ItemRune)
      .On(Cell::SelectRune_ItemRune, &Cell::SelectRune)
      .On(Cell::UnLockRune_ItemRune, &Cell::UnLockRune)
      .On(Cell::Recycle_ItemRune, &Cell::RecycleRune)
      .On(Cell::LevelUp_ItemRune, &Cell::LevelUpRune)
      .On(Cell::GradeUp_ItemRune, &Cell::LevelUpRune)
      .OnSuccess(Events::ServerRuneUnlock, &Cell::UpdateRuneByUnLock)
      .Listen(Events::StorageMyItemInfoArr, &Cell::UpdateRuneLockStatus);
  using Cost = UIBinderItemRuneLevelUpCost;
  handlers.Panel<Cost>(UIPanelType::ItemRuneLevelUpCost).On(Cost::Show_Press_ItemRuneLevelUpCost, &Cost::OnPress);
}

}  // namespace tavu
