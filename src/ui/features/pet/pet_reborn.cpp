// PetReborn and PetRebornCanGetSources: a pet's rebirth, which gives back the food and pieces spent on it.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/lookups.h"
#include "game/rules/pet/levels.h"
#include "game/rules/pet/pet_rules.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/preview/character_stage.h"

namespace tavu {
namespace {

constexpr MessageId kDescription{9269};
constexpr MessageId kReborn{9270};
constexpr MessageId kConfirmTitle{9277};
constexpr MessageId kConfirmText{9278};
// DoReborn stores the chosen pet's id under this key, and the confirm panel takes it out once the
// pet info has arrived.
constexpr std::string_view kRebornPetKey = "RebornPetId_InPetReborn";
constexpr std::string_view kRuleKey = "PetRebornRule_PetReborn";
constexpr std::string_view kStageAsset = "CharacterStagePetReborn";
// The first delay runs from the closing of the award, the second from the start of the effect, so
// the seat empties about 2200 ms after the award closes.
constexpr std::uint32_t kEffectDelayMs = 1000, kClearDelayMs = 1200;

// The seat for one pet. The choice travels through PetKeys::kRebornPick, which outlives the picker
// and is removed when this panel ends; the rebirth request itself is sent by the confirm panel
// further down.
class UIBinderPetReborn final : public UIBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Txt_PetName = 2,
    Btn_Reborn = 3,
    Btn_PetShop = 4,
    Txt_CurrentOwnTitle = 5,
    Img_CurrentOwn = 6,
    Txt_CurrentOwnCount = 7,
    Btn_ChangePet = 8,
    RImg_Pet = 9,
    Txt_Des = 10,
    Btn_Add = 11,
    Btn_Back = 12,
    Img_NameBg = 13,
    Fx_PetReborn = 14,
  };
  enum Event {
    Close_PetReborn = 1,
    ShowInfo_PetReborn = 2,
    ToPetShop_PetReborn = 3,
    DoReborn_PetReborn = 4,
    AddPet_PetReborn = 5,
    ChangePet_PetReborn = 6
  };

  void OnStart() override {
    SelectedPetId = 0;
    onUpdateTxt(Txt_Title, Messages::kPetRebirth);
    onUpdateTxt(Txt_Des, kDescription);
    onUpdateName(Btn_PetShop, Messages::kPetsShop);
    onUpdateName(Btn_Back, Messages::kBack);
    onUpdateTxt(Txt_CurrentOwnTitle, Messages::kYouHave);
    onUpdateName(Btn_ChangePet, Messages::kChange);
    onUpdateName(Btn_Reborn, kReborn);
    // Stays hidden until UpdateByPetReborn shows it after a rebirth.
    onUpdateState(Fx_PetReborn, UIStateType::Hide);
    UpdateOwn();
    UpdatePet();
  }

  /// The pet shop's token held.
  void UpdateOwn() {
    const Ref<pet_setting>& setting = PrototypeStorage::Instance().s_pet_setting;
    // Without the settings record the id falls back to 0, and the icon and count are then asked
    // for 0.
    const int token = setting ? setting->pet_wish_token : 0;
    onUpdateImg(Img_CurrentOwn, UIFeatureCommon::GetItemIcon(token));
    onUpdateTxt(Txt_CurrentOwnCount, DataGetHelper::GetConditionValue(token));
  }

  // Runs at the start, on each new pick and after a rebirth, and switches the seat between its two
  // states: a pet with its name, rebirth and change buttons, or the add button alone.
  void UpdatePet() {
    // A missing key keeps the present choice, while a stored 0, as ChangePet leaves it, means that
    // no pet is chosen.
    if (TD::val.Contains(PetKeys::kRebornPick)) SelectedPetId = TD::val.Get(PetKeys::kRebornPick);
    const bool chosen = SelectedPetId != 0;
    for (const int slot : {Img_NameBg, Btn_Reborn, Txt_PetName, Btn_ChangePet}) onUpdateState_ShowOrHide(slot, chosen);
    onUpdateState_ShowOrHide(Btn_Add, !chosen);
    if (!chosen) {
      onUpdateState_ShowOrHide(RImg_Pet, false);
      return;
    }
    const Ref<pet_config> kind = PrototypeStorage::Instance().dict_pet_config.Get(SelectedPetId);
    if (!kind) return;
    onUpdateState_ShowOrHide(RImg_Pet, true);
    onUpdateTxt(Txt_PetName, "<color=" + UIFeatureCommon::RGBToHexColor(UIFeatureCommon::GetQualityColor(kind->rare)) +
                                 ">" + kind->name + "</color>");
    // The pet's model is a key into the monster table, and the template found there is what the
    // stage loads.
    if (const Ref<monster_config> model = PrototypeStorage::Instance().dict_monster_config.Get(kind->model)) {
      SetModel(model->template_);
    }
  }

  /// After the award panel of a rebirth: the effect a second later, then the empty seat. Another award closed while a
  /// timer of this panel still runs adds nothing: that timer keeps its time.
  void UpdateByPetReborn() {
    // An effect still showing from an earlier rebirth is hidden first, so that the later Show
    // brings it up anew.
    onUpdateState(Fx_PetReborn, UIStateType::Hide);
    // The panel's insID in the key keeps the timers of separate panel instances apart.
    const std::string effect = "PetRebornEffectPlayDelayTime" + ToText(insID);
    if (TimeWatcher::Instance().ContainKey(effect)) return;
    TimeWatcher::Instance().AddWatcher(
        effect, kEffectDelayMs, false,
        [self = RefTo(this), effect] {
          // The key is freed before self is checked, so it does not stay taken when the panel has
          // gone in the meantime.
          TimeWatcher::Instance().RemoveWatcher(effect);
          if (!self) return;
          self->onUpdateState(Fx_PetReborn, UIStateType::Show);
          self->onPlayEfx(Fx_PetReborn);
          const std::string clear = "PetRebornUpdatePetDelayTime" + ToText(self->insID);
          if (TimeWatcher::Instance().ContainKey(clear)) return;
          TimeWatcher::Instance().AddWatcher(
              clear, kClearDelayMs, false,
              [self, clear] {
                TimeWatcher::Instance().RemoveWatcher(clear);
                // Has to come before UpdatePet, which would otherwise read the key and seat the
                // reborn pet again.
                TD::val.Remove(PetKeys::kRebornPick);
                if (!self) return;
                self->SelectedPetId = 0;
                self->UpdatePet();
              },
              true);
        },
        true);
  }

  void ShowInfo() {
    TD::val.Set(kRuleKey, 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  void ToPetShop() { UIFeatureCommon::OpenFeature(UIPanelType::PetExchange); }

  // Sends nothing to the server yet: it hands the chosen id to the confirm panel, which asks first
  // and then sends the request.
  void DoReborn() {
    TD::val.Set(kRebornPetKey, SelectedPetId);
    UIHub::LoadUI(UIPanelType::PetRebornCanGetSources);
  }

  /// Both open the picker, which leaves out the pet chosen so far.
  void ChangePet() {
    // An empty seat is written down as 0, so the key is there when the picker opens; an earlier
    // choice is left as it is.
    if (!TD::val.Contains(PetKeys::kRebornPick)) TD::val.Set(PetKeys::kRebornPick, 0);
    UIHub::LoadUI(UIPanelType::SelectPet);
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }
  // Without this the next opening would start with the old choice, since OnStart calls UpdatePet.
  void OnEnd() override { TD::val.Remove(PetKeys::kRebornPick); }

  // 0 means an empty seat.
  int SelectedPetId = 0;

 private:
  // The first model creates the stage and keeps its component; later ones only swap the model
  // inside that stage.
  void SetModel(int value) {
    // Seating the same model again needs no reload, as UpdatePet merely hides the image of an
    // empty seat. The field starts at 0, so an id of 0 loads nothing at first.
    if (value == char3DModule_) return;
    char3DModule_ = value;
    if (stage_) {
      stage_->UpdateModel(value);
    } else if (const Handle<SceneObject> stage = onUpdateRImgByID(RImg_Pet, value, std::string(kStageAsset))) {
      stage_ = stage->GetComponent<CharacterStage>();
    }
  }

  int char3DModule_ = 0;
  Handle<CharacterStage> stage_;
};

/// What a rebirth gives back, and the rebirth itself.
class UIBinderPetRebornCanGetSources final : public UIBinder {
 public:
  enum Slot { Txt_Title = 1, Txt_Des = 2, Btn_Reborn = 3, Lst_Items = 4 };
  enum Event { DoReborn_PetRebornCanGetSources = 1, Close_PetRebornCanGetSources = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kConfirmTitle);
    onUpdateTxt(Txt_Des, kConfirmText);
    onUpdateName(Btn_Reborn, kReborn);
    // The list is filled by the callback and not here, so what is given back is worked out from
    // the pet's record as it stands after the reply.
    Protocol_character::PetGetInfo();
    ProtocolManager::SetHttpCallback(this, &UIBinderPetRebornCanGetSources::PetGetInfoCallBack);
  }

  void PetGetInfoCallBack() {
    // Take empties the key, so a further call finds nothing and leaves the id and the list alone.
    if (!TD::val.Contains(kRebornPetKey)) return;
    PetId = TD::val.Take(kRebornPetKey);
    // An id with no pet record behind it leaves the list unfilled.
    if (const Ref<pet_info> pet = UIFeaturePet::GetPetInfoByPetId(PetId)) {
      onUpdateLst(Lst_Items, UIFeaturePet::GetPetLevelUpAllCost(*pet));
    }
  }

  // Closes without waiting for the reply. The seat in the panel beneath is cleared later, by the
  // event that follows the closing of the award.
  void DoReborn() {
    Protocol_character::PetReborn(PetId);
    OnBtnClose();
  }

  void OnBtnClose() override { UIHub::CloseUI(insID); }

  int PetId = 0;
};

}  // namespace

// The listeners are given no pet id: UpdatePet reads the choice from its key when the event comes.
void RegisterPetReborn(UIHandler& handlers) {
  using Panel = UIBinderPetReborn;
  handlers.Panel<Panel>(UIPanelType::PetReborn)
      .OnClose(Panel::Close_PetReborn)
      .On(Panel::ShowInfo_PetReborn, &Panel::ShowInfo)
      .On(Panel::ToPetShop_PetReborn, &Panel::ToPetShop)
      .On(Panel::DoReborn_PetReborn, &Panel::DoReborn)
      .On(Panel::AddPet_PetReborn, &Panel::ChangePet)
      .On(Panel::ChangePet_PetReborn, &Panel::ChangePet)
      .Listen(Events::UpdateSelectedPetId, &Panel::UpdatePet)
      .Listen(Events::UpdatePetRebornByClosePetRebornAward, &Panel::UpdateByPetReborn);
  using Confirm = UIBinderPetRebornCanGetSources;
  handlers.Panel<Confirm>(UIPanelType::PetRebornCanGetSources)
      .On(Confirm::DoReborn_PetRebornCanGetSources, &Confirm::DoReborn)
      .OnClose(Confirm::Close_PetRebornCanGetSources);
}

}  // namespace tavu
