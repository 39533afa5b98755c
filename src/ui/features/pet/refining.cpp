// PetRefining, ItemSeekAttr_InPetRefiningSeekAttrLst, ItemSeekSkill_InPetRefiningSeekSkillLst, PetRefiningSuccess,
// ItemSeekAttr, ItemSeekSkill, ItemSeekAttrSlot, ItemSeekSkillSlot and PetSeekSkillDetail: a pet's treasure-hunt
// traits, their cells and slots, and refining one of them for another that the server draws.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/currency_manager.h"
#include "game/player/items/item.h"
#include "game/rules/common/colors.h"
#include "game/rules/pet/attributes.h"
#include "game/rules/pet/pet_rules.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

namespace Pet = UIFeaturePet;

constexpr MessageId kDescription{4089};
constexpr MessageId kRefining{4090};
constexpr MessageId kTitle{13131};
constexpr MessageId kAbilityTitle{9516};
constexpr MessageId kSelectedTitle{9517};
constexpr MessageId kSuccessTitle{13132};
constexpr MessageId kSuccessText{9518};
constexpr MessageId kAttrSlotOpens{10436};
constexpr MessageId kSkillSlotOpens{10435};
// Temp-data keys for the current selection. They hold the config rows themselves, not ids, so the
// trait cells and Send compare rows directly.
constexpr std::string_view kSelectedAttr = "RefiningSeekAttr";
constexpr std::string_view kSelectedSkill = "RefiningSeekSkill";
// The row as it was when the request went out. Send stores it and the success panel draws it as
// the "before" side, since by then the pet's own list holds the new row.
constexpr std::string_view kRefiningAttr = "RefiningSeekAttr_Refing";
constexpr std::string_view kRefiningSkill = "RefiningSeekSkill_Refing";
// Zero-based position of the trait in its list, shared by both kinds. It is how the success panel
// finds the new row, because the row's id changes with the refining but its place is looked up
// again.
constexpr std::string_view kRefinedSlot = "RefiningSeekAttrOrSkill_Slot";
constexpr std::string_view kSkillDetail = "PetSeekSkill_InPetSeekSkillDetail";
// Besides naming the timer, this key is what PetReroll asks for to know that a result is still
// waiting to open.
constexpr std::string_view kSuccessTimer = "DelayShow_PetRefiningSuccess";
constexpr int kAttribute = 1, kSkill = 2;
constexpr int kRefineSound = 910004;
constexpr std::uint32_t kSuccessDelayMs = 1000;

// Without the setting the price is 0, so the check in Send passes even with no diamonds.
int RerollPrice() {
  const Ref<pet_adventure_setting>& setting = PrototypeStorage::Instance().s_pet_adventure_setting;
  return setting ? setting->reroll_price : 0;
}

// Gives the zero-based place of a row, or -1 when the list lacks it: the third entry gives 2. Send
// treats -1 as a selection that is out of date and sends nothing.
template <class Row>
int PositionOf(const std::vector<Ref<Row>>& list, const Ref<Row>& row) {
  const auto at = std::ranges::find(list, row);
  return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

// A tap runs DoRefining, which sends the request for the selected trait. The server's success
// event runs PetReroll, which after a delay opens the result and calls UpdatePet to draw the pet
// anew.
class UIBinderPetRefining final : public UIBinder {
 public:
  enum Slot {
    Con_SonItemPetInfo = 1,
    Txt_Des = 2,
    Txt_Refing = 3,
    Txt_RefingNeedCount = 4,
    Txt_SeekAttr = 5,
    Txt_SeekSkill = 6,
    Txt_Title = 7,
    Txt_AbilityTitle = 8,
    Txt_SelectedTitle = 9,
  };
  enum Event { DisCharge_PetRefining = 1, Refining_PetRefining = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_AbilityTitle, kAbilityTitle);
    onUpdateTxt(Txt_SelectedTitle, kSelectedTitle);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Refing, kRefining);
    onUpdateTxt(Txt_Des, kDescription);
    onUpdateTxt(Txt_SeekAttr, Messages::kSeekAttributes);
    onUpdateTxt(Txt_SeekSkill, Messages::kSeekSkills);
    onUpdateTxt(Txt_RefingNeedCount, RerollPrice());
    // The opener passes the pet through this key. Without it petid stays 0, and whatever that id
    // finds decides whether UpdatePet draws anything.
    if (TD::val.Contains(PetKeys::kRefiningPet)) petid = TD::val.Get(PetKeys::kRefiningPet);
    UpdatePet();
  }

  /// The first attribute is selected, or without one the first skill; the card is drawn again.
  void UpdatePet() {
    // Looked up again on each call, so a redraw after refining works from the current entry. When
    // none is found, the selection and the card are left as they were.
    pet = Pet::GetPetInfoByPetId(petid);
    if (!pet) return;
    // Selecting afresh matters after a refining, since the row selected before may no longer be in
    // the pet's list, and Send refuses a row it can't find there.
    if (const auto attrs = Pet::GetPetAdventureAttrs(*pet); !attrs.empty()) {
      TD::obj.Set(kSelectedAttr, attrs.front());
    } else if (const auto skills = Pet::GetPetAdventureSkills(*pet); !skills.empty()) {
      TD::obj.Set(kSelectedSkill, skills.front());
    }
    // Comes after the selection is stored, because a trait cell reads the selection keys when it
    // refreshes.
    onUpdateSonItem(Con_SonItemPetInfo, pet->pet_id);
  }

  // Send runs first, as its result is an argument of the sound call: false means that no request
  // went out.
  void DoRefining() { AudioManager::Instance().PlayUISESkipDefCheckSuccess(kRefineSound, Send()); }

  void PetReroll(int code) {
    // A result still to open shows the latest request's entries: one result for the two.
    if (code != 0 || TimeWatcher::Instance().ContainKey(kSuccessTimer)) return;
    // The result waits 1000 ms after the reply. A second reply within that time finds the timer's
    // key and adds nothing, so one panel opens and not two.
    TimeWatcher::Instance().AddWatcher(
        std::string(kSuccessTimer), kSuccessDelayMs, false,
        [self = RefTo(this)] {
          // The result opens whether or not this panel is still there; only the redraw depends on
          // it.
          UIHub::LoadUI(UIPanelType::PetRefiningSuccess);
          if (self) self->UpdatePet();
        },
        true);
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }

  // Clears the selection, the slot and the pet's id, so the next opening doesn't start from them.
  // The refining rows are left alone, as the success panel is what takes them.
  void OnEnd() override {
    TD::obj.Remove(kSelectedAttr);
    TD::obj.Remove(kSelectedSkill);
    TD::val.Remove(kRefinedSlot);
    TD::val.Remove(PetKeys::kRefiningPet);
  }

  int petid = 0;
  // Null until UpdatePet finds the pet; Send then refuses to act.
  Ref<pet_info> pet;

 private:
  /// Only an attribute's price is checked here; a skill's is the server's to charge.
  bool Send() {
    // Returns true only once a request has been sent. The attribute key is tested first, so it
    // decides if both keys are present.
    if (!pet) return false;
    if (TD::obj.Contains(kSelectedAttr)) {
      const Ref<Currency>& diamonds = CurrencyManager::Instance().GetCurrency(CurrencyType::Diamond);
      // A missing currency entry counts as a stack of 0. With a price of 50 and a stack of 49, the
      // shortage goes to CheckCostMoneyEnough and nothing is sent; with 50 the request goes ahead.
      if ((diamonds ? diamonds->Stack : 0) < RerollPrice()) {
        UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, RerollPrice(), true);
        return false;
      }
      const Ref<pet_adventure_attrib_config> row = TD::obj.Get<pet_adventure_attrib_config>(kSelectedAttr);
      // The place is searched for at the time of sending, not remembered from the tap, so it
      // matches the list as it now stands.
      const int at = row ? PositionOf(Pet::GetPetAdventureAttrs(*pet), row) : -1;
      if (at < 0) return false;
      // One refining entry at a time: a refused request's entry would otherwise stand for a later one of the other
      // kind.
      TD::obj.Remove(kRefiningSkill);
      // The row and its place are stored before the request, since the reply carries neither of
      // them to PetReroll.
      TD::obj.Set(kRefiningAttr, row);
      TD::val.Set(kRefinedSlot, at);
      // Each attribute cell hears this id, and PlayFx starts the effect on those whose row
      // matches.
      UINotifyMgr::Broadcast(Events::RefiningSeekAttrId, row->id);
      // The request counts places from 1 while the list counts from 0: the second attribute has at
      // = 1 and is sent as 2.
      Protocol_character::PetReroll(pet->pet_id, kAttribute, at + 1);
      return true;
    }
    if (TD::obj.Contains(kSelectedSkill)) {
      const Ref<pet_adventure_skill_config> row = TD::obj.Get<pet_adventure_skill_config>(kSelectedSkill);
      // Same search as for attributes, but in the skill list, so place 0 here is the first skill
      // whatever attributes the pet has.
      const int at = row ? PositionOf(Pet::GetPetAdventureSkills(*pet), row) : -1;
      if (at < 0) return false;
      TD::val.Set(kRefinedSlot, at);
      TD::obj.Remove(kRefiningAttr);
      // Set after the attribute's entry is removed, because the success panel looks for an
      // attribute first and would show a leftover one instead of this skill.
      TD::obj.Set(kRefiningSkill, row);
      UINotifyMgr::Broadcast(Events::RefiningSeekSkillId, row->id);
      Protocol_character::PetReroll(pet->pet_id, kSkill, at + 1);
      return true;
    }
    return false;
  }
};

/// A trait of the refining card that can be selected; one trait of either kind is selected at a time.
template <class Row>
class SelectableTrait : public ItemBinder<Ref<Row>> {
 public:
  enum Slot { Con_Son = 1, Tog_Select = 2, Fx_Ref = 3 };

  // `own` is the key this kind of cell writes and reads, `other` the one it clears. Both are kept
  // as views, so the text passed in must outlive the cell, as the constants above do.
  SelectableTrait(std::string_view own, std::string_view other) : own_(own), other_(other) {}

  void Refresh() override {
    this->onUpdateSonItem(Con_Son, this->data);
    UpdateSelectedStatus();
  }

  // Runs on a refresh and on each selection broadcast, so a cell learns from the shared key that
  // another one took over.
  void UpdateSelectedStatus() {
    if (TD::obj.Contains(own_)) {
      const Ref<Row> selected = TD::obj.Get<Row>(own_);
      // A key present without a row of this type leaves the toggle unchanged.
      if (!selected) return;
      SetSelected(selected == this->data);
    } else {
      // No key of this kind means that the other kind is selected, or nothing is.
      SetSelected(false);
    }
  }

  /// A selected trait stays selected when tapped again.
  void DoSelect() {
    // Writes the toggle again instead of just returning, so that the tap can't leave it drawn as
    // off.
    if (selected_) return SetSelected(true);
    // Both keys must be settled before the broadcast, because the listening cells read them at
    // once. This cell too gets its selected state from that broadcast, not from here.
    TD::obj.Remove(other_);
    TD::obj.Set(own_, this->data);
    UINotifyMgr::Broadcast(Events::U2uRefiningSeekAttrOrSkillChange);
  }

  void PlayFx(int id) {
    // The id is broadcast to all cells of the kind, and a cell may have no row yet.
    if (!this->data || this->data->id != id) return;
    // Hidden first so that a second refining of the same cell starts the effect over.
    this->onUpdateState(Fx_Ref, UIStateType::Hide);
    this->onUpdateState(Fx_Ref, UIStateType::Show);
    // Shown alone, an effect that plays once hides again at once.
    this->onPlayEfx(Fx_Ref);
  }

 private:
  // The one place that changes the flag, which keeps it equal to what the toggle shows.
  void SetSelected(bool selected) {
    selected_ = selected;
    this->onUpdateToggle(Tog_Select, selected);
  }

  std::string_view own_, other_;
  bool selected_ = false;
};

// Selecting an attribute clears the skill's key; the skill cell below passes the same two keys the
// other way round.
class UIBinderItemSeekAttr_InPetRefiningSeekAttrLst final : public SelectableTrait<pet_adventure_attrib_config> {
 public:
  enum Event { DoSelect_ItemSeekAttr_InPetRefiningSeekAttrLst = 1 };
  UIBinderItemSeekAttr_InPetRefiningSeekAttrLst() : SelectableTrait(kSelectedAttr, kSelectedSkill) {}
};

class UIBinderItemSeekSkill_InPetRefiningSeekSkillLst final : public SelectableTrait<pet_adventure_skill_config> {
 public:
  enum Event { DisCharge_ItemSeekSkill_InPetRefiningSeekSkillLst = 1 };
  UIBinderItemSeekSkill_InPetRefiningSeekSkillLst() : SelectableTrait(kSelectedSkill, kSelectedAttr) {}
};

/// The trait refined, before and after.
class UIBinderPetRefiningSuccess final : public UIBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    ConSkill = 2,
    Con_BeforeSkill = 3,
    ConAfterSkill = 4,
    Con_Attr = 5,
    Con_BeforeAttr = 6,
    ConAfterAttr = 7,
    Txt_MakeSure = 8,
    Txt_SuccessDes = 9,
  };
  enum Event { Close1_PetRefiningSuccess = 1, Close2_PetRefiningSuccess = 2 };

  // The "before" side comes from the stored row, the "after" side from the pet's current list at
  // the stored place. If place 1 was refined, the row now at index 1 is shown next to the old one.
  void OnStart() override {
    onUpdateTxt(Txt_Title, kSuccessTitle);
    onUpdateName(Txt_MakeSure, Messages::kConfirm);
    onUpdateTxt(Txt_SuccessDes, kSuccessText);
    if (TD::val.Contains(PetKeys::kRefiningPet)) {
      petid = TD::val.Get(PetKeys::kRefiningPet);
      pet = Pet::GetPetInfoByPetId(petid);
    }
    // -1 stands for no stored place and fails the range tests below, so the "after" side is simply
    // not filled.
    const int at = TD::val.Contains(kRefinedSlot) ? TD::val.Get(kRefinedSlot) : -1;
    // Send removes the other kind's entry before it stores one, so the order of these two tests
    // doesn't hide a result.
    if (TD::obj.Contains(kRefiningAttr)) {
      onUpdateState(Con_Attr, UIStateType::Show);
      onUpdateState(ConSkill, UIStateType::Hide);
      if (const Ref<pet_adventure_attrib_config> row = TD::obj.Take<pet_adventure_attrib_config>(kRefiningAttr)) {
        onUpdateSonItem(Con_BeforeAttr, row);
        const auto now = pet ? Pet::GetPetAdventureAttrs(*pet) : std::vector<Ref<pet_adventure_attrib_config>>{};
        // The list may be empty or shorter than expected: with two attributes, places 0 and 1 pass
        // and 2 doesn't. std::ssize is signed, so the comparison with an int stays signed.
        if (at >= 0 && at < std::ssize(now)) onUpdateSonItem(ConAfterAttr, now[at]);
      }
    } else if (TD::obj.Contains(kRefiningSkill)) {
      onUpdateState(ConSkill, UIStateType::Show);
      onUpdateState(Con_Attr, UIStateType::Hide);
      if (const Ref<pet_adventure_skill_config> row = TD::obj.Take<pet_adventure_skill_config>(kRefiningSkill)) {
        onUpdateSonItem(Con_BeforeSkill, row);
        const auto now = pet ? Pet::GetPetAdventureSkills(*pet) : std::vector<Ref<pet_adventure_skill_config>>{};
        // The same range test against the skill list, since the stored place refers to the list of
        // the kind refined.
        if (at >= 0 && at < std::ssize(now)) onUpdateSonItem(ConAfterSkill, now[at]);
      }
    }
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }

  int petid = 0;
  Ref<pet_info> pet;
};

class UIBinderItemSeekAttr final : public ItemBinder<Ref<pet_adventure_attrib_config>> {
 public:
  enum Slot { Img_Frame = 1, Img_Icon = 2, Txt_Name = 3 };

  void Refresh() override {
    // An empty cell keeps whatever it drew before.
    if (!data) return;
    onUpdateImg(Img_Icon, data->icon);
    onUpdateImg(Img_Frame, UIFeatureCommon::GetPetSeekSkillAndAttrQualityImg(data->rare));
    onUpdateTxt(Txt_Name, data->name);
  }
};

class UIBinderItemSeekSkill final : public ItemBinder<Ref<pet_adventure_skill_config>> {
 public:
  enum Slot { Img_Frame = 1, Img_Icon = 2, Txt_Name = 3, Txt_Des = 4 };
  enum Event { ShowDetail_ItemSeekSkill = 1 };

  void Refresh() override {
    if (!data) return;
    onUpdateImg(Img_Frame, UIFeatureCommon::GetPetSeekSkillAndAttrQualityImg(data->rare));
    onUpdateImg(Img_Icon, data->icon);
    onUpdateTxt(Txt_Name, data->name);
    onUpdateTxt(Txt_Des, data->descripition);
  }

  void ShowDetail() {
    // Stored before the panel is loaded, because the detail panel reads the row in its OnStart.
    TD::obj.Set(kSkillDetail, data);
    UIHub::LoadUI(UIPanelType::PetSeekSkillDetail);
  }
};

/// A slot of the card: its trait, or the big star that opens it.
template <class Result>
class TraitSlot : public ItemBinder<Result> {
 public:
  enum Slot { Con_Trait = 1, Con_Locked = 2, Txt_UnLockedCond = 3, Txt_UnLockedDes = 4 };

  // The text for a locked slot differs between attributes and skills, so each subclass supplies
  // its own message.
  explicit TraitSlot(MessageId opens) : opens_(opens) {}

 protected:
  template <class Row>
  void Show(const Ref<Row>& trait) {
    const Result& result = this->data;
    // Both states are written each time, so a reused cell changes over fully in either direction.
    this->onUpdateState_ShowOrHide(Con_Locked, result.Locked);
    this->onUpdateState_ShowOrHide(Con_Trait, !result.Locked);
    if (result.Locked) {
      // Puts the needed star count in place of %num%: a big_star of 3 gives "3" there, and a
      // missing unlock row gives "0".
      this->onUpdateTxt(Txt_UnLockedCond, Replace(DataParserHelper::getMessage(Messages::kOpensAtBigStar), "%num%",
                                                  ToText(result.unLockcf ? result.unLockcf->big_star : 0)));
      this->onUpdateTxt(Txt_UnLockedDes, opens_);
      // A locked slot never passes its trait on, so the trait may be null here.
      return;
    }
    this->onUpdateSonItem(Con_Trait, trait);
  }

 private:
  MessageId opens_;
};

// The two slot classes differ only in which field of the result holds the trait and in the text of
// a locked slot.
class UIBinderItemSeekAttrSlot final : public TraitSlot<Pet::PetSeekAttrResult> {
 public:
  UIBinderItemSeekAttrSlot() : TraitSlot(kAttrSlotOpens) {}
  void Refresh() override { Show(data.advsttrcf); }
};

class UIBinderItemSeekSkillSlot final : public TraitSlot<Pet::PetSeekSkillResult> {
 public:
  UIBinderItemSeekSkillSlot() : TraitSlot(kSkillSlotOpens) {}
  void Refresh() override { Show(data.advskillcf); }
};

class UIBinderPetSeekSkillDetail final : public UIBinder {
 public:
  enum Slot { Son_SeekSkill = 1, Txt_Title = 2 };
  enum Event { Close_PetSeekSkillDetail = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kSeekSkill);
    // Without a stored skill the panel opens with its title alone.
    if (const Ref<pet_adventure_skill_config> skill = TD::obj.Take<pet_adventure_skill_config>(kSkillDetail)) {
      onUpdateSonItem(Son_SeekSkill, skill);
    }
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }
};

}  // namespace

// Ties the events to the binders. The success event of the reroll is what leads to PetReroll,
// always with code 0, and the Listen entries are what connect Send and DoSelect to the cells.
void RegisterRefining(UIHandler& handlers) {
  using Refining = UIBinderPetRefining;
  handlers.Panel<Refining>(UIPanelType::PetRefining)
      .OnClose(Refining::DisCharge_PetRefining)
      .On(Refining::Refining_PetRefining, &Refining::DoRefining)
      .OnSuccess(Events::ServerPetReroll, [](Refining& panel) { panel.PetReroll(0); });
  using Attr = UIBinderItemSeekAttr_InPetRefiningSeekAttrLst;
  // Attribute cells listen for the attribute id and skill cells for the skill id, so equal ids in
  // the two tables don't start each other's effect.
  handlers.Panel<Attr>(UIPanelType::ItemSeekAttr_InPetRefiningSeekAttrLst)
      .On(Attr::DoSelect_ItemSeekAttr_InPetRefiningSeekAttrLst, &Attr::DoSelect)
      .Listen(Events::U2uRefiningSeekAttrOrSkillChange, &Attr::UpdateSelectedStatus)
      .Listen(Events::RefiningSeekAttrId, &Attr::PlayFx);
  using Skill = UIBinderItemSeekSkill_InPetRefiningSeekSkillLst;
  handlers.Panel<Skill>(UIPanelType::ItemSeekSkill_InPetRefiningSeekSkillLst)
      .On(Skill::DisCharge_ItemSeekSkill_InPetRefiningSeekSkillLst, &Skill::DoSelect)
      .Listen(Events::U2uRefiningSeekAttrOrSkillChange, &Skill::UpdateSelectedStatus)
      .Listen(Events::RefiningSeekSkillId, &Skill::PlayFx);
  using Success = UIBinderPetRefiningSuccess;
  // Two separate events close this panel in the same way.
  handlers.Panel<Success>(UIPanelType::PetRefiningSuccess)
      .OnClose(Success::Close1_PetRefiningSuccess)
      .OnClose(Success::Close2_PetRefiningSuccess);
  handlers.Panel<UIBinderItemSeekAttr>(UIPanelType::ItemSeekAttr);
  handlers.Panel<UIBinderItemSeekSkill>(UIPanelType::ItemSeekSkill)
      .On(UIBinderItemSeekSkill::ShowDetail_ItemSeekSkill, &UIBinderItemSeekSkill::ShowDetail);
  handlers.Panel<UIBinderItemSeekAttrSlot>(UIPanelType::ItemSeekAttrSlot);
  handlers.Panel<UIBinderItemSeekSkillSlot>(UIPanelType::ItemSeekSkillSlot);
  handlers.Panel<UIBinderPetSeekSkillDetail>(UIPanelType::PetSeekSkillDetail)
      .OnClose(UIBinderPetSeekSkillDetail::Close_PetSeekSkillDetail);
}

}  // namespace tavu
