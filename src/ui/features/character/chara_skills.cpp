/*
 * Runs the skill panel, where a character's learned skills are listed and fitted to three slots in
 * each of two modes, PVE and PVP, with the runes of the chosen skill beneath. The mode, the slot
 * chosen in each mode and the chosen skill live in the shared TD stores, while the binder keeps
 * what it has drawn. A tab change, a slot tap or a server reply leads to UpdateSkillDes, which
 * finds the skill in the slot and publishes it. The runes are filtered by that skill, so they must
 * be refreshed after it. The skill list is built separately, and the tips it shows are gathered on
 * the way and reported as read when the panel ends.
 */
#include "ui/features/character/chara_skills.h"

#include <array>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "data/wire/system_unlock.h"
#include "engine/core/scope_exit.h"
#include "engine/core/text.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/character/skill_rules.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

namespace Keys = CharaSkillKeys;
namespace Rules = UIFeatureChara_Skill;

enum Slot {
  Tabs_Menu = 1,
  Txt_CheckRune = 2,
  Txt_Runes = 3,
  Lst_SkillSlots = 4,
  Txt_SelectedRunesDes = 5,
  Con_SonPVEItemSkill = 6,
  Btn_Runes = 7,
  Con_Runes = 8,
  Lst_Skills = 9,
  Lst_Runes = 10,
  Txt_NotSkill = 11,
  Txt_RebirthDes = 12,
  Scroll_Runes = 13,
  Txt_SelectMenuName1 = 14,
  Txt_SelectMenuName2 = 15,
  Con_Skills = 16,
  Img_PVENew = 17,
  Img_PVPNew = 18,
  Img_UnLockRuneNew = 19,
  Scroll_skills = 20,
  Img_NameBg = 21,
  // The first of three backgrounds in a row: UpdateSkillDes reaches the others as Img_Big_Bg1 + 1
  // and + 2, so 23 and 24 are in use though they have no names here and must not be given to other
  // slots.
  Img_Big_Bg1 = 22,
  Unlock_Rune_Con = 25,
  Unlock_Rune_Desc = 26,
  Unlock_RuneManual_Con = 27,
  Unlock_RuneManual_Desc = 28,
  Unlock_MapArena_Con = 29,
  Unlock_MapArena_Desc = 30,
  Btn_Close = 31,
  Con_NextSkill = 32,
  Txt_NextSkillDes = 33,
  Txt_Title = 34,
  Con_SonPVPItemSkill = 35,
  Txt_Rune_Des_bg = 36,
};
enum Event {
  CheckMenu_CharaSkills = 1,
  ShowRunes_CharaSkills_ = 2,
  Close_CharaSkills = 3,
  ShowSkillRunes_CharaSkills = 4
};

constexpr MessageId kPveTab{4208};
constexpr MessageId kPvpTab{4209};
constexpr MessageId kCheckRune{4210};
constexpr MessageId kTitle{13030};
constexpr MessageId kEmptySlot{4239};
constexpr MessageId kSlotOpensAt{4238};
constexpr MessageId kRisesTo{4240};
constexpr MessageId kInItsSlot{10017};
constexpr MessageId kNoRunes{4241};
constexpr MessageId kNextLevel{10327};

constexpr std::string_view kPveKey = "1008";
constexpr std::string_view kPvpKey = "1009";
constexpr std::string_view kRuneStorageKey = "1013";
constexpr int kRuneUnlockTip = 61;
// Opening the runes takes height from the skills and leaves the width alone: the area drops from
// 473 to 325 and its scroll from 456 to 310. The two pairs have to change together.
constexpr Vec2 kSkillsArea{720, 473}, kSkillsAreaWithRunes{720, 325};
constexpr Vec2 kSkillsScroll{660, 456}, kSkillsScrollWithRunes{660, 310};

int Mode() { return TD::val.Get(Keys::kMode); }

// Each mode remembers its own slot, counted from 0. The skill bags count from 1, hence the + 1
// wherever this value is passed to them. A mode other than 0 or 1 gives slot 0.
int SelectedSlot(int mode) {
  if (mode == 0) return TD::val.Get(Keys::kPveSelectedSlot);
  return mode == 1 ? TD::val.Get(Keys::kPvpSelectedSlot) : 0;
}

// Joins mode and slot into the one string UpdateSkillDes takes apart again: the third PVP slot is
// "1|2". The slot selection event hands over a string of the same form.
std::string SlotName(int mode, int slot) { return ToText(mode) + "|" + ToText(slot); }

// A skill's tips are counted per unlock row, under the skill tip's number, an underscore and the
// row's id.
int TipOf(int unlockId) { return UIFeatureTips::getTipsValue(ToText(kSkillTip) + "_" + ToText(unlockId)); }

// Builds the comma list that OnEnd sends: an empty store takes "5", and adding 8 makes it "5,8".
// Duplicates aren't filtered, so callers must add an id once.
void AppendReadKey(int id) {
  const std::string old = TD::obj.Value<std::string>(Keys::kReadNewKey);
  TD::obj.Set(Keys::kReadNewKey, old.empty() ? ToText(id) : old + "," + ToText(id));
}

void AdvanceGuide(std::string_view panel, std::string_view button) {
  // The guide moves on only if it is there and playing, so the same buttons work as usual outside
  // a guided tour.
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  if (guide && guide->isPlaying()) guide->GoNext(panel, button);
}

/// Listed, apart from the basic attack and the follow-ups.
bool Listable(const Skill& skill) {
  return skill.Type() != SkillType::NormalAttck && skill.BaseType != SkillBaseType::NextSkill;
}

/// The character's skills, its two sets of three slots and the runes on them.
class UIBinderCharaSkills final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Rune_Des_bg, Messages::kRune);
    UIFeatureUnlock::Add(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RUNE, insID, Unlock_Rune_Con, Unlock_Rune_Desc);
    UIFeatureUnlock::Add(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RUNE_BOOK, insID, Unlock_RuneManual_Con,
                         Unlock_RuneManual_Desc);
    const Ref<SystemUnlockStatus> arena = SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA, -1);
    const bool arenaLocked = arena && !arena->enable;
    onUpdateState_ShowOrHide(Unlock_MapArena_Con, arenaLocked);
    if (arenaLocked) onUpdateTxt(Unlock_MapArena_Desc, arena->locked_text);
    // Each marker added here is removed in OnEnd with the same arguments; both loops walk Dots()
    // so that they can't drift apart.
    for (const auto& [key, slot] : Dots()) UIFeatureNew::Instance().Add(std::string(key), insID, slot, false);
    haveCanLevelUpSkill_ = false;
    // The list of read tips starts empty, since UpdateSkillLst only ever adds to it.
    TD::obj.Set(Keys::kReadNewKey, std::string());
    onUpdateGroupNames(Tabs_Menu, {DataParserHelper::getMessage(kPveTab), DataParserHelper::getMessage(kPvpTab)});
    onUpdateTxt(Txt_SelectMenuName1, kPveTab);
    onUpdateTxt(Txt_SelectMenuName2, kPvpTab);
    onUpdateTxt(Txt_CheckRune, kCheckRune);
    onUpdateTxt(Txt_Runes, Messages::kRunes);
    // Both slots go back to the first before CheckMenu runs, because it reads them to decide which
    // skill to describe.
    TD::val.Set(Keys::kPveSelectedSlot, 0);
    TD::val.Set(Keys::kPvpSelectedSlot, 0);
    // A jump from elsewhere can name the tab. The value is taken out of the store, so it doesn't
    // steer the next opening.
    const int tab = TD::val.Take(kJumpFloorKey);
    onUpdateGroupIdx(Tabs_Menu, tab);
    // Called directly so that the contents are filled whatever the tab group does. Should the
    // group report the change as well, shownTab_ turns the second call away.
    CheckMenu(tab);
    onUpdateState(Con_NextSkill, UIStateType::Hide);
  }

  void OnEnd() override {
    selectedSkill_ = nullptr;
    for (const auto& [key, slot] : Dots()) UIFeatureNew::Instance().Remove(std::string(key), insID, slot, false);
    // Nothing is reported unless a tip was met while listing. If one was, all the ids gathered go
    // out in a single request and the list is dropped.
    if (!haveCanLevelUpSkill_) return;
    Protocol_character::TipsRead(kSkillTip, TD::obj.Value<std::string>(Keys::kReadNewKey));
    TD::obj.Remove(Keys::kReadNewKey);
  }

  void OnBtnClose() override {
    Close();
    AdvanceGuide("CharaSkills", "Btn_Close");
  }

  void CheckMenu(int index) {
    // Picking the tab already shown does nothing. shownTab_ starts at -1, so the first call, even
    // for tab 0, gets through.
    if (index == shownTab_) return;
    shownTab_ = index;
    UpdateSkillSlotAndSkillDes(index);
    UpdateSkillLst();
  }

  // Redraws everything that depends on the mode except the skill list. The runes close first, as
  // they belong to the skill shown until now, and the mode is stored before the slots are redrawn
  // so that readers of Mode() see the new one.
  void UpdateSkillSlotAndSkillDes(int index) {
    SetShowRunesFlag(false);
    TD::val.Set(Keys::kMode, index);
    const int slot = SelectedSlot(index);
    UpdateSkillSlots();
    onUpdateLstFocus(Lst_SkillSlots, slot);
    UpdateSkillDes(SlotName(index, slot));
  }

  // The cells get bare indexes 0 to 2, so each must find its own skill from the index and the
  // stored mode.
  void UpdateSkillSlots() { onUpdateLst(Lst_SkillSlots, std::array{0, 1, 2}); }

  // Finds the skill in a slot and ends in one of three states: a skill is fitted, the slot is open
  // but empty, or the slot is still locked. Callers rely on selectedSkill_ being up to date
  // afterwards, as the rune list and the slot message both read it.
  void UpdateSkillDes(const std::string& con) {
    const std::size_t bar = con.find('|');
    const int mode = ParseInt(con.substr(0, bar));
    // "1|2" gives mode 1 and slot 2. Without a bar the whole string is the mode and the slot is 0.
    const int slot = bar == std::string::npos ? 0 : ParseInt(con.substr(bar + 1));
    // One background of the three is shown; a slot past the last uses the third.
    for (int k = 0; k < 3; ++k) onUpdateState_ShowOrHide(Img_Big_Bg1 + k, k == std::min(slot, 2));
    const Ref<Player> player = PlayerManager::LocalPlayer();
    const SkillCollectionType bagType = mode != 0 ? SkillCollectionType::PVPSkillBag : SkillCollectionType::PVESkillBag;
    const Ref<EquipableSkillBag> bag =
        player ? player->SkillMgr().GetSkillBag(bagType).As<EquipableSkillBag>() : nullptr;
    // SkillMax is how many slots are open, so with 2 of them slot 1 passes (2 >= 2) and slot 2
    // fails (2 >= 3). A bag that was found also proves that player is set.
    if (bag && bag->SkillMax() >= slot + 1) {
      selectedSkill_ = player->SkillMgr().GetEquipedSkill(bagType, slot + 1);
      if (selectedSkill_) {
        onUpdateState(Txt_NotSkill, UIStateType::Hide);
        onUpdateState(Btn_Runes, UIStateType::Show);
        onUpdateState(Img_NameBg, UIStateType::Show);
        // The two modes have a container each for the skill's card, so the other mode's is hidden
        // before this one is shown and filled.
        const Slot shown = mode != 0 ? Con_SonPVPItemSkill : Con_SonPVEItemSkill;
        const Slot hidden = mode != 0 ? Con_SonPVEItemSkill : Con_SonPVPItemSkill;
        onUpdateState(hidden, UIStateType::Hide);
        onUpdateState(shown, UIStateType::Show);
        onUpdateSonItem(shown, selectedSkill_);
      } else {
        for (const Slot hidden : {Con_SonPVEItemSkill, Con_SonPVPItemSkill, Btn_Runes, Img_NameBg})
          onUpdateState(hidden, UIStateType::Hide);
        onUpdateState(Txt_NotSkill, UIStateType::Show);
        onUpdateTxt(Txt_NotSkill, kEmptySlot);
      }
    } else {
      // A locked slot must not keep the skill of the slot shown before, or the runes would be
      // listed for it.
      selectedSkill_ = nullptr;
      for (const Slot hidden : {Con_SonPVEItemSkill, Con_SonPVPItemSkill, Btn_Runes, Con_Runes, Img_NameBg})
        onUpdateState(hidden, UIStateType::Hide);
      onUpdateState(Txt_NotSkill, UIStateType::Show);
      // The level at which the slot opens is put in place of %num% in the message.
      onUpdateTxt(Txt_NotSkill,
                  Replace(DataParserHelper::getMessage(kSlotOpensAt), "%num%", ToText(SlotOpensAt(slot))));
    }
    // Stored on every path, null included, so that readers of the key don't see the skill of an
    // earlier slot.
    TD::obj.Set(Keys::kSelectedSkill, selectedSkill_);
  }

  void UpdateSkillLst() {
    // Looking up the locked skills makes their level-up quests if there are none yet, and each new quest announces
    // itself: a rebuild inside this one would list the locked skill twice and read every tip again.
    if (fillingList_) return;
    fillingList_ = true;
    // The returns below, for no player and for no skills, would otherwise leave the flag set and
    // block every later rebuild.
    const ScopeExit filled([this] { fillingList_ = false; });
    const Ref<Player> player = PlayerManager::LocalPlayer();
    if (!player) return;
    const std::vector<Ref<Skill>> source = player->SkillMgr().skillBag().GetSkillsByCurrentRebirth();
    if (source.empty()) return;
    // Three groups, joined in this order at the end: skills just opened, skills that can rise, and
    // the rest. Within a group the bag's order is kept.
    std::vector<Ref<Skill>> fresh, upgradable, others;
    for (const Ref<Skill>& skill : source) {
      if (!Listable(*skill) || skill->Level() < 1) continue;
      const int cur = Rules::GetSkillUnLockConfigId(skill->Id(), skill->Level());
      const int next = Rules::GetSkillUnLockConfigId(skill->Id(), skill->Level() + 1);
      const int curTip = TipOf(cur), nextTip = TipOf(next);
      // At level 1 both tips count, the one for the skill itself and the one for its next level. A
      // skill with both has both ids noted as read, but is listed once, among the fresh ones,
      // because of the continue.
      if (skill->Level() == 1) {
        if (!haveCanLevelUpSkill_) haveCanLevelUpSkill_ = curTip > 0 || nextTip > 0;
        if (curTip >= 1) AppendReadKey(cur);
        if (nextTip >= 1) AppendReadKey(next);
        if (curTip >= 1) {
          fresh.push_back(skill);
          continue;
        }
      }
      // Past level 1 the tip of the level held says nothing more: the next level's alone decides the group.
      if (nextTip >= 1) {
        if (!haveCanLevelUpSkill_) haveCanLevelUpSkill_ = true;
        // At level 1 the next level's id was already added above, so it is added here only for
        // higher levels; otherwise it would stand in the list twice.
        if (skill->Level() > 1) AppendReadKey(next);
        upgradable.push_back(skill);
      } else {
        others.push_back(skill);
      }
    }
    skilllst_ = fresh;
    skilllst_.insert(skilllst_.end(), upgradable.begin(), upgradable.end());
    skilllst_.insert(skilllst_.end(), others.begin(), others.end());
    // At most one locked skill is listed, at the very end: the first that is listable, still at
    // level 0 and has an id above kFirstSkillId. The break keeps the later ones out.
    for (const Ref<Skill>& skill : Rules::GetLockedSkills(source)) {
      if (Listable(*skill) && skill->Level() == 0 && skill->Id() > kFirstSkillId) {
        skilllst_.push_back(skill);
        break;
      }
    }
    onUpdateLst(Lst_Skills, skilllst_);
  }

  // Goes round CheckMenu on purpose: the tab hasn't changed, so its guard would skip the refresh.
  void UpdateCharaSkillsByGame() {
    UpdateSkillSlotAndSkillDes(Mode());
    UpdateSkillLst();
  }

  // A refusal returns before anything is touched. On success the pending skill is taken out of the
  // store, so its message shows once, and the level is read from the skill at that moment.
  void UpdateCharaSkillsByServerLearnSkill(int errcode) {
    if (errcode != 0) return;
    UpdateSkillSlotAndSkillDes(Mode());
    if (!TD::obj.Contains(Keys::kLearning)) return;
    const Ref<Skill> skill = TD::obj.Take<Skill>(Keys::kLearning);
    if (!skill) return;
    UIHudText_ValsChangeTip::Instance().Show(
        skill->SkillName() + Replace(DataParserHelper::getMessage(kRisesTo), "%num%", ToText(skill->Level())));
  }

  /// A slot's reply: the pending level-up belongs to the learn reply, which may yet be refused.
  void UpdateCharaSkillsByServer(int errcode) {
    if (errcode != 0) return;
    UpdateSkillSlotAndSkillDes(Mode());
    // The refresh just above has set selectedSkill_ to what the slot now holds, so the message
    // names the skill just put in, and an emptied slot gives no message.
    if (selectedSkill_) {
      UIHudText_ValsChangeTip::Instance().Show(
          Replace(DataParserHelper::getMessage(kInItsSlot), "%name%", selectedSkill_->SkillName()));
    }
  }

  void UpdateSkillDesAndSkillLst(const std::string& con) {
    // The open runes belong to the skill of the slot left behind, so they are closed before the
    // new slot is described.
    SetShowRunesFlag(false);
    UpdateSkillDes(con);
  }

  // Serves both rune replies. The skill is looked up again first, because UpdateRunes picks its
  // runes by selectedSkill_.
  void UpdateSkillDesByRune(int error) {
    if (error != 0) return;
    const int mode = Mode();
    UpdateSkillDes(SlotName(mode, SelectedSlot(mode)));
    UpdateRunes();
  }

  void ShowSelectedSkillRunes() {
    // The same button opens and closes the runes. They are filled only on opening, which is also
    // the one time the guide moves on.
    SetShowRunesFlag(!showRunes_);
    if (!showRunes_) return;
    UpdateRunes();
    if (const Handle<Module_Guide> guide = Module_Guide::Instance()) guide->GoNext();
  }

  // Shows one of two things, the list of runes or a line saying why there is none: the rune book
  // is locked, or no rune fits the chosen skill.
  void UpdateRunes() {
    const Ref<SystemUnlockStatus> book = SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RUNE_BOOK, -1);
    if (book && !book->enable) {
      onUpdateState(Scroll_Runes, UIStateType::Hide);
      onUpdateState(Txt_RebirthDes, UIStateType::Show);
      onUpdateTxt(Txt_RebirthDes, book->locked_text);
      onUpdateTxt(Txt_SelectedRunesDes, std::string());
      return;
    }
    runes_.clear();
    const Ref<Player> player = PlayerManager::LocalPlayer();
    if (player && selectedSkill_) {
      for (const Ref<Skill>& rune : player->SkillMgr().skillRuneBag().Skills()) {
        // A rune is listed if it belongs to the chosen skill and has been gained, that is, has a
        // level above 0.
        if (rune && rune->RelatedSkillId == selectedSkill_->Id() && rune->Level() > 0) runes_.push_back(rune);
      }
    }
    onUpdateState_ShowOrHide(Scroll_Runes, !runes_.empty());
    onUpdateState_ShowOrHide(Txt_RebirthDes, runes_.empty());
    if (runes_.empty()) onUpdateTxt(Txt_RebirthDes, kNoRunes);
    onUpdateLst(Lst_Runes, runes_);
    onUpdateTxt(Txt_SelectedRunesDes, std::string());
    // Past this point player and selectedSkill_ are known to be set, since runes_ is filled only
    // when both are.
    if (runes_.empty()) return;
    const int mode = Mode();
    const Ref<EquipableSkillBag> bag =
        player->SkillMgr()
            .GetSkillBag(mode != 0 ? SkillCollectionType::PVPSkillBag : SkillCollectionType::PVESkillBag)
            .As<EquipableSkillBag>();
    // The stored slot counts from 0 and the bag from 1, so the first slot asks for rune 1.
    const Ref<SkillRune> fitted = bag ? bag->GetEquipedRune(SelectedSlot(mode) + 1) : nullptr;
    if (!fitted) return;
    onUpdateTxt(Txt_SelectedRunesDes, Rules::GenerateRuneDescription(fitted->Id(), 0, 1));
    // The list takes a position and not an id, so the fitted rune is searched for in the order
    // just shown. If it isn't among them, the focus is left alone.
    for (std::size_t i = 0; i < runes_.size(); ++i) {
      if (runes_[i]->Id() != fitted->Id()) continue;
      onUpdateLstFocus(Lst_Runes, static_cast<int>(i));
      break;
    }
  }

  void ShowSkillRunes() {
    AdvanceGuide("CharaSkills", "Btn_CheckRune");
    const Ref<SystemUnlockStatus> book = SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RUNE_BOOK, -1);
    // While the rune book is locked, a notice with its text is shown and the rune panel isn't
    // opened. A missing status counts as open, as in UpdateRunes.
    if (book && !book->enable) {
      UIHub::LoadCheckDialog_Notify(
          book->locked_text, {{UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(Messages::kConfirm)}});
      return;
    }
    // The unlock tip is reported as read only while it still counts for something, which spares a
    // request on later visits.
    if (UIFeatureTips::getTipsValue(ToText(kRuneUnlockTip)) > 0) Protocol_character::TipsRead(kRuneUnlockTip, "");
    UIFeatureCommon::OpenFeature(UIPanelType::SkillRune);
  }

  void ShowNextSkillDes(const Ref<Skill>& skill) {
    // For a skill at level 3 this asks for the row of level 4. At the top level there is none, and
    // the box is not opened.
    if (!skill || !Rules::GetSkillUnLockConfigBySkillIdAndLevel(skill->Id(), skill->Level() + 1)) return;
    onUpdateTxt(Txt_NextSkillDes, DataParserHelper::getMessage(kNextLevel) + "\n  " + skill->Description);
    onUpdateState(Con_NextSkill, UIStateType::Show);
  }

  void HideNextSkillDes() { onUpdateState(Con_NextSkill, UIStateType::Hide); }

 private:
  static constexpr std::array<std::pair<std::string_view, Slot>, 3> Dots() {
    return {{{kPveKey, Img_PVENew}, {kPvpKey, Img_PVPNew}, {kRuneStorageKey, Img_UnLockRuneNew}}};
  }

  // Gives the level shown in the locked slot's message: 0 if the settings aren't loaded, and the
  // third slot's level for any index past 1.
  static int SlotOpensAt(int slot) {
    const Ref<skill_slot_unlock_setting>& setting = PrototypeStorage::Instance().s_skill_slot_unlock_setting;
    if (!setting) return 0;
    return slot == 0   ? setting->skill_slot_1_unlock_level
           : slot == 1 ? setting->skill_slot_2_unlock_level
                       : setting->skill_slot_3_unlock_level;
  }

  // The flag, the rune box and both sizes are changed together here, so the skills don't lie under
  // open runes or leave a gap when these close.
  void SetShowRunesFlag(bool show) {
    showRunes_ = show;
    onUpdateState_ShowOrHide(Con_Runes, show);
    onUpdateSize(Con_Skills, show ? kSkillsAreaWithRunes : kSkillsArea);
    onUpdateSize(Scroll_skills, show ? kSkillsScrollWithRunes : kSkillsScroll);
  }

  bool showRunes_ = false;
  Ref<Skill> selectedSkill_;
  bool haveCanLevelUpSkill_ = false;
  int shownTab_ = -1;
  bool fillingList_ = false;
  std::vector<Ref<Skill>> skilllst_;
  // Kept as last shown, because the focus is set by a position in this very list.
  std::vector<Ref<Skill>> runes_;
};

}  // namespace

// The server events here are bound with Listen to handlers that take the error code, so each of
// them must turn a refusal away itself. Slot and learn replies have separate handlers, as the
// pending level-up belongs to the second alone.
void RegisterCharaSkills(UIHandler& handlers) {
  using Panel = UIBinderCharaSkills;
  handlers.Panel<Panel>(UIPanelType::CharaSkills)
      .On(CheckMenu_CharaSkills, &Panel::CheckMenu)
      .On(ShowRunes_CharaSkills_, &Panel::ShowSelectedSkillRunes)
      .OnClose(Close_CharaSkills)
      .On(ShowSkillRunes_CharaSkills, &Panel::ShowSkillRunes)
      .Listen(Events::GameSkillQuestUpdate, &Panel::UpdateCharaSkillsByGame)
      .Listen(Events::ServerUpdateSkillSlot, &Panel::UpdateCharaSkillsByServer)
      .Listen(Events::ServerLearnSkill, &Panel::UpdateCharaSkillsByServerLearnSkill)
      .Listen(Events::UISelectSkillSlotCharaSkill, &Panel::UpdateSkillDesAndSkillLst)
      .Listen(Events::ServerSkillAddRune, &Panel::UpdateSkillDesByRune)
      .Listen(Events::ServerRuneUnlock, &Panel::UpdateSkillDesByRune)
      .Listen(Events::ShowNextSkillDesCharaSkill, &Panel::ShowNextSkillDes)
      .Listen(Events::HideNextSkillDesCharaSkill, &Panel::HideNextSkillDes);
}

}  // namespace tavu
