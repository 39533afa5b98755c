// The skill screen's cells: ItemSkill (a skill to learn, raise or slot), ItemSkillSlot (one of a set's three slots)
// and ItemSkillInfo (a skill's icon, name, level, cooldown, words and runes).
#include <array>
#include <string>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/records/records.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "game/rules/character/skill_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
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

// Drives three cells that work together through shared values in TD. ItemSkillSlot writes the
// skill id of each slot and the chosen slot there, and broadcasts the choice; ItemSkill hears it,
// redraws its replace button, and on a press reads those values back to send the new arrangement.
// Raising a skill sends a request, and the cell redraws when the server's answer arrives.
// ItemSkillInfo only displays the skill, or the bare icon, that it is started with.
constexpr int kClickSound = 910004;
// Compared with the running guide's group id in ItemSkill's OnEnd, which marks a tip as read when
// they match.
constexpr int kGuideGroupOfSkills = 9;

constexpr MessageId kLearnAt{4234};
constexpr MessageId kLearnAtAfter{4235};
constexpr MessageId kNeedsLevel{4236};
constexpr MessageId kAtHighest{4728};
constexpr MessageId kNotLearnt{4729};
constexpr MessageId kLevelSuffix{4730};
constexpr MessageId kCooldown{4232};

// 0 stands for the PvE set; the cells treat other values as PvP.
int Mode() { return TD::val.Get(Keys::kMode); }

// The chosen slot is remembered for each mode apart, counted from 0. A mode other than 0 or 1
// gives slot 0.
int SelectedSlot(int mode) {
  if (mode == 0) return TD::val.Get(Keys::kPveSelectedSlot);
  return mode == 1 ? TD::val.Get(Keys::kPvpSelectedSlot) : 0;
}

// Joins both numbers into the key used for dots and tip values: tip 12 and id 345 give "12_345".
std::string TipKey(int tip, int id) { return ToText(tip) + "_" + ToText(id); }

// Counts as 0 while the character's record is missing, so a skill with an unlock level of 1 or
// more stays out of reach until it arrives.
int CharacterLevel() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->level : 0;
}

// Can be null, as when there is no local player yet, so callers test it and treat a null set as
// having no open slots.
Ref<EquipableSkillBag> SetOf(int mode) {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  if (!player) return nullptr;
  const SkillCollectionType type = mode != 0 ? SkillCollectionType::PVPSkillBag : SkillCollectionType::PVESkillBag;
  return player->SkillMgr().GetSkillBag(type).As<EquipableSkillBag>();
}

void AdvanceGuide(std::string_view panel, std::string_view button) {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  if (guide && guide->isPlaying()) guide->GoNext(panel, button);
}

/// The three slot values after putting `skill` into `selected`: a skill already in another slot trades places.
std::array<int, 3> SlotsAfterReplace(std::array<int, 3> slots, int selected, int skill) {
  // A selection outside 0 to 2 falls back to the last slot, which keeps the index inside the
  // array.
  const int target = selected < 0 || selected > 2 ? 2 : selected;
  for (int other = 0; other < 3; ++other) {
    // Must run before the target is overwritten, since it hands the target's old skill to the
    // other slot. From {11, 22, 33}, putting 33 into slot 0 gives {33, 22, 11}; putting 44 into
    // slot 1 gives {11, 44, 33}.
    if (other != target && slots[other] == skill) slots[other] = slots[target];
  }
  slots[target] = skill;
  return slots;
}

// A cell for one skill. UpdateItem is the full redraw and UpdateReplaceBtn its last step for a
// learned skill. The presses rely on what the last redraw left behind: canReplace_, costNum_ and
// para_.
class UIBinderItemSkill final : public UIBinder {
  enum Slot {
    Txt_Cost = 2,
    Txt_LevelNeed = 3,
    Img_New = 4,
    Img_Cover = 5,
    Btn_Upgrade = 6,
    Btn_Replce = 7,
    Con_SonSkillInfo = 8,
    Txt_UnLockLevel = 9,
    Txt_MaxLevel = 10,
    Img_HaveUsed = 11,
    Img_NewSkill = 12,
    Img_Btn_UpgradeBg = 13,
    Efx_Upgrade = 14,
  };

 public:
  enum Event { DoUpgrade_ItemSkill = 1, DoReplace_ItemSkill = 2, HoldIcon_ItemSkill = 3 };

  void OnStart(const AnyValue& info) override {
    onUpdateName(Btn_Upgrade, Messages::kUpgrade);
    skill_ = info.Object<Skill>();
    if (!skill_) return;
    para_ = Rules::GetSkillUnLockConfigId(skill_->Id(), skill_->Level() + 1);
    UpdateItem();
  }

  // Among the cells of a list the first one alone moves the guide on, and once until OnEnd clears
  // the flag.
  void OnOpen() override {
    if (curIdxInList() != 0 || hasTriggleGuide_) return;
    hasTriggleGuide_ = true;
    AdvanceGuide("CharaMain", "Btn_Skill");
  }

  void OnEnd() override {
    hasTriggleGuide_ = false;
    UnbindDots();
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // While the guide is in the skills group, closing the cell marks the tip of paraNew_ as read.
    // The id outlives UnbindDots, which clears the keys and not the numbers.
    if (paraNew_ > 0 && guide && guide->isPlaying() && guide->curGroupId() == kGuideGroupOfSkills) {
      Protocol_character::TipsRead(kSkillTip, ToText(paraNew_));
    }
  }

  void UpdateItem() {
    if (!skill_) return;
    onUpdateSonItem(Con_SonSkillInfo, skill_);
    // The dot keys depend on the skill's level, so after a level-up the old ones must be taken off
    // before new ones are built; otherwise the cell would stay bound to a past level.
    UnbindDots();
    const int level = skill_->Level();
    // Points at the level to be learned next, while paraNew_ below points at the present one. At
    // level 1, para_ is the entry for level 2 and paraNew_ the entry for level 1; from level 2 on,
    // Img_New alone gets a dot.
    para_ = Rules::GetSkillUnLockConfigId(skill_->Id(), level + 1);
    newKey_ = TipKey(kSkillTip, para_);
    UIFeatureNew::Instance().Add(newKey_, insID, Img_New, false);
    if (level == 0 || level == 1) {
      paraNew_ = Rules::GetSkillUnLockConfigId(skill_->Id(), level);
      newKey1_ = TipKey(kSkillTip, paraNew_);
      UIFeatureNew::Instance().Add(newKey1_, insID, Img_NewSkill, false);
    }
    onUpdateState(Txt_MaxLevel, UIStateType::Hide);
    // A skill not yet learned: covered, not replaceable, with the unlock text in place of the
    // upgrade button. It returns before the price and replace steps, which are for learned skills.
    if (level == 0) {
      SetIsSkillGet(false);
      SetCanReplace(false);
      onUpdateState(Img_HaveUsed, UIStateType::Hide);
      SetLevelUpState(0);
      SetShowUpGrade(false);
      const Ref<skill_unlock_config> first = Rules::GetSkillUnLockConfigBySkillIdAndLevel(skill_->Id(), 1);
      // Without a config row the needed level counts as 0, and the requirement is written as an
      // empty text.
      const int needed = first ? first->unlock_level : 0;
      if (needed < 1) {
        onUpdateTxt(Txt_LevelNeed, std::string());
      } else {
        onUpdateTxt(Txt_LevelNeed, Replace(DataParserHelper::getMessage(kNeedsLevel), "%num%", ToText(needed)));
        onUpdateTxt(Txt_UnLockLevel, DataParserHelper::getMessage(kLearnAt) + "\n" + ToText(needed) +
                                         DataParserHelper::getMessage(kLearnAtAfter));
      }
      return;
    }
    SetIsSkillGet(true);
    SetShowUpGrade(true);
    // Checked before the next level's config is sought, as there is none to buy at the top.
    if (level >= skill_->LevelMax()) {
      onUpdateState(Btn_Upgrade, UIStateType::Hide);
      // The price of the level just bought would otherwise stay under the missing button.
      onUpdateState(Img_Btn_UpgradeBg, UIStateType::Hide);
      onUpdateState(Txt_MaxLevel, UIStateType::Show);
      onUpdateTxt(Txt_MaxLevel, Messages::kHighestLevel);
    } else {
      onUpdateState(Btn_Upgrade, UIStateType::Show);
      const Ref<skill_unlock_config> next = Rules::GetSkillUnLockConfigBySkillIdAndLevel(skill_->Id(), level + 1);
      if (!next) {
        LogInfo("Not Find skill_unlock_config by skill id =" + ToText(skill_->Id()) +
                " and skill level =" + ToText(level + 1));
      } else if (CharacterLevel() < next->unlock_level) {
        SetLevelUpState(0);
        onUpdateTxt(Txt_LevelNeed,
                    Replace(DataParserHelper::getMessage(kNeedsLevel), "%num%", ToText(next->unlock_level)));
      } else {
        // Kept for DoUpgrade, which checks the gold again at the press. The cell reaches this line
        // when the character's level suffices.
        costNum_ = next->cost;
        const std::string amount = UIFeatureCommon::GetAmountStyle(costNum_);
        // Gold equal to the price is enough: 500 held against a cost of 500 is not short.
        const bool short_ = UIFeatureCommon::GetItemCount(ENUM_CONDITION_GOLD) < costNum_;
        // States 1 and 2 both leave the button enabled. With too little gold the price is
        // coloured, and the press itself is refused in DoUpgrade with a message.
        SetLevelUpState(short_ ? 2 : 1);
        onUpdateTxt(Txt_Cost, short_ ? UIFeatureColor::NotEnoughItems(amount) : amount);
      }
    }
    UpdateReplaceBtn();
  }

  // Decides in this order: an unlearned skill cannot be placed; with a skill in the selected slot,
  // a different one can be; with an empty slot, it depends on whether the slot is open.
  void UpdateReplaceBtn() {
    if (!skill_ || skill_->Level() == 0) {
      SetCanReplace(false);
      onUpdateState(Img_HaveUsed, UIStateType::Hide);
      return;
    }
    // Until a selection has been stored, the button and the mark keep their present state.
    if (!TD::obj.Contains(Keys::kSelectedSkill)) return;
    if (const Ref<Skill> selected = TD::obj.Get<Skill>(Keys::kSelectedSkill)) {
      const bool same = selected->Id() == skill_->Id();
      SetCanReplace(!same);
      onUpdateState_ShowOrHide(Img_HaveUsed, same);
      return;
    }
    if (!TD::val.Contains(Keys::kMode)) return;
    onUpdateState(Img_HaveUsed, UIStateType::Hide);
    const int mode = Mode();
    const Ref<EquipableSkillBag> set = SetOf(mode);
    // Slots count from 0 and SkillMax from 1, so slot 2 needs a SkillMax of at least 3.
    SetCanReplace(set && set->SkillMax() >= SelectedSlot(mode) + 1);
  }

  void DoReplace() {
    AdvanceGuide("CharaSkills", "Btn_ReplaceGuide");
    if (!canReplace_ || !skill_) return;
    if (UIFeatureTips::getTipsValue(newKey1_) > 0) {
      Protocol_character::TipsRead(kSkillTip, ToText(Rules::GetSkillUnLockConfigId(skill_->Id(), skill_->Level())));
    }
    const int mode = Mode();
    const auto& keys = mode != 0 ? Keys::kPvpSlots : Keys::kPveSlots;
    // Starts from the ids that the slot cells stored in InitSlot, so the request carries the whole
    // arrangement and not just the changed slot.
    const std::array<int, 3> slots = SlotsAfterReplace(
        {TD::val.Get(keys[0]), TD::val.Get(keys[1]), TD::val.Get(keys[2])}, SelectedSlot(mode), skill_->Id());
    // The last argument tells the sets apart, 1 for PvP and 0 for PvE. Only the PvE change saves
    // the attributes and shows their difference once the reply is in.
    if (mode != 0) {
      Protocol_character::UpdateSkillSlot(slots[0], slots[1], slots[2], 0, 0, 1);
    } else {
      UIFeatureCommon::SaveCharacterAttribute();
      Protocol_character::UpdateSkillSlot(slots[0], slots[1], slots[2], 0, 0, 0);
      ProtocolManager::SetHttpCallback([] { UIFeatureCommon::ShowModifiedAttributePairStrings(); });
    }
    AudioManager::Instance().PlayUISESkipDef(kClickSound);
  }

  // Sends the request for the next level. The effect and sound play at once, without waiting; the
  // cell's level and price are redrawn when ServerLearnSkill reports success.
  void DoUpgrade() {
    if (!skill_) return;
    AudioManager& audio = AudioManager::Instance();
    if (UIFeatureCommon::GetItemCount(ENUM_CONDITION_GOLD) < costNum_) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(Messages::kCannotPayYet));
      audio.PlayUISE(UISound::kRefuse);
      return;
    }
    // Set before the request goes out, so the skill being learned is already known when the reply
    // is handled.
    TD::obj.Set(Keys::kLearning, skill_);
    Protocol_character::TipsRead(kSkillTip, ToText(para_));
    Protocol_character::LearnSkill(skill_->Id(), skill_->Level() + 1);
    if (const auto effect = GetComponent<Efx_Particle>(Efx_Upgrade)) effect->Play();
    audio.PlayUISE(kClickSound);
    AdvanceGuide("CharaSkills", "Btn_UpgradeGuide");
  }

  /// Holding the icon shows what the next level does.
  void OnHoldIcon(bool held) { held ? ShowNextSkillEffect() : HideNextSkillEffect(); }

  void ShowNextSkillEffect() {
    // At the highest level there is no next effect to show, so holding does nothing. Letting go
    // broadcasts the hide regardless.
    if (skill_ && skill_->Level() < skill_->LevelMax())
      UINotifyMgr::Broadcast(Events::ShowNextSkillDesCharaSkill, skill_);
  }

  void HideNextSkillEffect() { UINotifyMgr::Broadcast(Events::HideNextSkillDesCharaSkill); }

  // A code other than 0 leaves the cell as it was. Events from inside the game pass 0 through the
  // lambdas in RegisterSkillCells and so redraw it.
  void UpdateSkillByServer(int errorCode) {
    if (errorCode == 0 && skill_) UpdateItem();
  }

 private:
  void UnbindDots() {
    if (!newKey_.empty()) UIFeatureNew::Instance().Remove(newKey_, insID, Img_New, false);
    if (!newKey1_.empty()) UIFeatureNew::Instance().Remove(newKey1_, insID, Img_NewSkill, false);
    // Cleared so that a second call finds nothing to remove; UpdateItem and OnEnd may both come
    // here.
    newKey_.clear();
    newKey1_.clear();
  }

  // 0 shows the level requirement and disables the button; another value enables it and shows the
  // price background. The requirement is hidden first, so text from an earlier state does not
  // remain.
  void SetLevelUpState(int state) {
    onUpdateState(Txt_LevelNeed, UIStateType::Hide);
    if (state == 0) {
      onUpdateState(Txt_LevelNeed, UIStateType::Show);
      onUpdateState(Btn_Upgrade, UIStateType::Disable);
      onUpdateState(Img_Btn_UpgradeBg, UIStateType::Hide);
    } else {
      onUpdateState(Img_Btn_UpgradeBg, UIStateType::Show);
      onUpdateState(Btn_Upgrade, UIStateType::Enable);
    }
  }

  // The button offers only what a press would do: a skill already in the slot, or one not learned, has nothing to put.
  void SetCanReplace(bool can) {
    // DoReplace tests this flag as well, so a press that still arrives while the button is
    // disabled changes nothing.
    canReplace_ = can;
    onUpdateEnabled(Btn_Replce, can);
  }

  void SetIsSkillGet(bool got) { onUpdateState_ShowOrHide(Img_Cover, !got); }

  // The upgrade button and the unlock text are opposites, one shown exactly when the other is
  // hidden.
  void SetShowUpGrade(bool show) {
    onUpdateState_ShowOrHide(Btn_Upgrade, show);
    onUpdateState_ShowOrHide(Txt_UnLockLevel, !show);
  }

  Ref<Skill> skill_;
  bool canReplace_ = false;
  std::string newKey_, newKey1_;
  int para_ = -1;
  int paraNew_ = -1;
  // Price found by the last redraw that reached it; 0 before that.
  int costNum_ = 0;
  bool hasTriggleGuide_ = false;
};

// Shows one slot of the current set; data is its index, counted from 0. Besides drawing, it
// publishes the slot's skill id in TD for ItemSkill to read.
class UIBinderItemSkillSlot final : public ItemBinder<int> {
  enum Slot { Img_Add = 1, Img_Lock = 2, Con_SonSkillInfo = 3, Img_UnLockNew = 4, Img_Selected = 5 };

 public:
  enum Event { SelectSkill_ItemSkillSlot = 1 };

  void Refresh() override {
    if (!TD::val.Contains(Keys::kMode)) return;
    // The key depends on the mode and the index, and both may have changed since the last refresh,
    // so the old dot is removed before the new key is formed.
    if (!slotNewKey_.empty()) UIFeatureNew::Instance().Remove(slotNewKey_, insID, Img_UnLockNew, false);
    // The mode picks the prefix and the index is raised by one: index 0 gives "9_1" in PvE and
    // "10_1" in PvP.
    slotNewKey_ = (Mode() != 0 ? "10_" : "9_") + ToText(data + 1);
    UIFeatureNew::Instance().Add(slotNewKey_, insID, Img_UnLockNew, false);
    InitSlot(data);
  }

  void OnEnd() override {
    skill_ = nullptr;
    if (!slotNewKey_.empty()) UIFeatureNew::Instance().Remove(slotNewKey_, insID, Img_UnLockNew, false);
  }

  void InitSlot(int slotIndex) {
    if (!TD::val.Contains(Keys::kMode)) return;
    UpdateSlotSelectedStatus();
    const int mode = Mode();
    const Ref<EquipableSkillBag> set = SetOf(mode);
    skill_ = nullptr;
    // These slots start at position 1 of the set: index 0 asks for position 1 and therefore needs
    // at least two skills, index 2 needs four.
    if (set && std::ssize(set->Skills()) >= slotIndex + 2) {
      skill_ = PlayerManager::LocalPlayer()->SkillMgr().GetEquipedSkill(set->Type(), slotIndex + 1);
      // A skill with a parent is shown, and stored below, as that parent, so its id can be
      // compared with those in the skill list.
      if (skill_ && skill_->ParentSkill) skill_ = skill_->ParentSkill;
    }
    const auto& keys = mode != 0 ? Keys::kPvpSlots : Keys::kPveSlots;
    // An empty slot is stored as 0, so a skill taken out does not linger in the next replace
    // request. The range check protects the three-element key array.
    if (slotIndex >= 0 && slotIndex < 3) TD::val.Set(keys[slotIndex], skill_ ? skill_->Id() : 0);
    if (skill_) {
      SetSlotStatus(2);
      onUpdateSonItem(Con_SonSkillInfo, skill_);
    } else {
      // With a SkillMax of 2, an empty slot at index 1 offers the add sign and index 2 shows the
      // lock. Without a set the slot is locked.
      SetSlotStatus(set && set->SkillMax() >= slotIndex + 1 ? 1 : 0);
    }
  }

  void UpdateSlotSelectedStatus() {
    const std::string_view key = Mode() != 0 ? Keys::kPvpSelectedSlot : Keys::kPveSelectedSlot;
    // Until a slot has been chosen for this mode, the first one is marked.
    onUpdateState_ShowOrHide(Img_Selected, TD::val.Contains(key) ? data == TD::val.Get(key) : data == 0);
  }

  void SelectSkill() {
    const int mode = Mode();
    // Stored before the broadcast, because the slot cells and skill cells that hear it read the
    // value from TD. The message itself reads, for example, "1|2" for PvP and index 2.
    TD::val.Set(mode != 0 ? Keys::kPvpSelectedSlot : Keys::kPveSelectedSlot, data);
    UINotifyMgr::Broadcast(Events::UISelectSkillSlotCharaSkill, ToText(mode) + "|" + ToText(data));
  }

 private:
  // Hides all three pictures and then shows one: 0 the lock, 1 the add sign, another value the
  // skill.
  void SetSlotStatus(int status) {
    for (const Slot hidden : {Con_SonSkillInfo, Img_Add, Img_Lock}) onUpdateState(hidden, UIStateType::Hide);
    onUpdateState(status == 0 ? Img_Lock : status == 1 ? Img_Add : Con_SonSkillInfo, UIStateType::Show);
  }

  Ref<Skill> skill_;
  std::string slotNewKey_;
};

// Fills its texts once, in OnStart, and listens to no events, so a changed skill is shown by
// starting the cell again.
class UIBinderItemSkillInfo final : public UIBinder {
  enum Slot {
    Img_Icon = 1,
    Txt_NameAndLevel = 2,
    Txt_Name = 3,
    Txt_Des = 4,
    Txt_CoolTimeTxt = 5,
    Img_PVERuneIcon = 6,
    Txt_PVERuneName = 7,
    Txt_Level = 8,
    Txt_CoolTime = 9,
    Txt_PVERuneTitle = 10,
    Txt_PVERuneDes = 11,
    Txt_PVPRuneTitle = 12,
    Txt_PVPRuneDes = 13,
    Img_PVPRuneIcon = 14,
    Txt_PVPRuneName = 15,
  };

 public:
  void OnStart(const AnyValue& info) override {
    skill_ = info.Object<Skill>();
    if (!skill_) {
      // The cell also accepts a plain string in place of a skill and then sets just the icon.
      if (const Ref<std::string> icon = info.Object<std::string>()) onUpdateImg(Img_Icon, *icon);
      return;
    }
    const std::string levelWord = DataParserHelper::getMessage(Messages::kLevel);
    onUpdateImg(Img_Icon, skill_->IconName);
    const int level = skill_->Level();
    onUpdateTxt(Txt_Level, levelWord + ToText(level));
    const std::string name = skill_->SkillName();
    // Tested before the ordinary levels, so a skill whose highest level is 1 reads as highest at
    // level 1, not as level 1.
    if (level >= skill_->LevelMax()) {
      onUpdateTxt(Txt_NameAndLevel, name + DataParserHelper::getMessage(kAtHighest));
    } else if (level >= 1) {
      onUpdateTxt(Txt_NameAndLevel, name + Replace(DataParserHelper::getMessage(kLevelSuffix), "%num%", ToText(level)));
    } else {
      // Replaces the level written above: an unlearned skill is at 0, but the cell shows the
      // figure 1 and says beside the name that it is not learnt.
      onUpdateTxt(Txt_Level, levelWord + "1");
      onUpdateTxt(Txt_NameAndLevel, name + DataParserHelper::getMessage(kNotLearnt));
    }
    onUpdateTxt(Txt_Name, name);
    onUpdateTxt(Txt_CoolTimeTxt, kCooldown);
    onUpdateTxt(Txt_CoolTime, ToText(skill_->CD()));
    onUpdateTxt(Txt_Des, skill_->Description);
    ShowRune(skill_->PVERuneSkill, Img_PVERuneIcon, Txt_PVERuneName, Txt_PVERuneTitle, Txt_PVERuneDes);
    ShowRune(skill_->PVPRuneSkill, Img_PVPRuneIcon, Txt_PVPRuneName, Txt_PVPRuneTitle, Txt_PVPRuneDes);
  }

 private:
  // Used for the PvE and the PvP rune alike, with the elements passed in. Without a rune, the icon
  // and name are hidden and the two texts emptied, so nothing of a previous skill's rune stays
  // visible.
  void ShowRune(const Ref<Skill>& rune, Slot icon, Slot name, Slot title, Slot words) {
    onUpdateState_ShowOrHide(icon, static_cast<bool>(rune));
    onUpdateState_ShowOrHide(name, static_cast<bool>(rune));
    if (!rune) {
      onUpdateTxt(title, std::string());
      onUpdateTxt(words, std::string());
      return;
    }
    onUpdateImg(icon, rune->IconName);
    // A rune's skill name is that of its skill; the cell names the rune.
    onUpdateTxt(name, rune->Name.empty() ? rune->SkillName() : rune->Name);
    onUpdateTxt(title, Messages::kRune);
    onUpdateTxt(words, Rules::GenerateRuneDescription(rune->Id(), 0, 1));
  }

  Ref<Skill> skill_;
};

}  // namespace

// Selecting a slot redraws the skill cells in full and the slot cells in their mark alone. The two
// server events pass their error code on to UpdateSkillByServer, which ignores failures.
void RegisterSkillCells(UIHandler& handlers) {
  using Cell = UIBinderItemSkill;
  handlers.Panel<Cell>(UIPanelType::ItemSkill)
      .On(Cell::DoUpgrade_ItemSkill, &Cell::DoUpgrade)
      .On(Cell::DoReplace_ItemSkill, &Cell::DoReplace)
      .On(Cell::HoldIcon_ItemSkill, &Cell::OnHoldIcon)
      .Listen(Events::GameSkillQuestUpdate, [](Cell& cell) { cell.UpdateSkillByServer(0); })
      .Listen(Events::UISelectSkillSlotCharaSkill, [](Cell& cell) { cell.UpdateSkillByServer(0); })
      .Listen(Events::ServerUpdateSkillSlot, &Cell::UpdateSkillByServer)
      .Listen(Events::ServerLearnSkill, &Cell::UpdateSkillByServer);
  using SlotCell = UIBinderItemSkillSlot;
  handlers.Panel<SlotCell>(UIPanelType::ItemSkillSlot)
      .On(SlotCell::SelectSkill_ItemSkillSlot, &SlotCell::SelectSkill)
      .Listen(Events::UISelectSkillSlotCharaSkill, &SlotCell::UpdateSlotSelectedStatus);
  handlers.Panel<UIBinderItemSkillInfo>(UIPanelType::ItemSkillInfo);
}

}  // namespace tavu
