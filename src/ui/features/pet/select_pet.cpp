// SelectPet and ItemPet: the pets that can take a slot, or the rebirth's pick, and a pet of the choice.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/temp_data.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "game/rules/social/friend_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

// The group is what completion is checked against; the step is what gets reported to the server.
constexpr int kSlotGuideGroup = 49;
constexpr int kSlotGuideStep = 1493;
// Raised only by an empty carry slot's picker, so the slot guide never starts over the rebirth's pick.
constexpr std::string_view kSlotGuideEvent = "Guide_PetSlot";
constexpr MessageId kRebornTitle{9272};
constexpr MessageId kFightSlotTitle{13139};
constexpr MessageId kCarrySlotTitle{13140};
constexpr MessageId kTakeOut{4512};
constexpr MessageId kChoose{4513};
constexpr MessageId kCarried{4511};
constexpr MessageId kFriendsPetOfThisKind{4465};

// A missing guide module counts as not playing, which lets GuideNext use the instance without a
// null check of its own.
bool GuidePlaying() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  return guide && guide->isPlaying();
}

void GuideNext(std::string_view panel, std::string_view button) {
  if (GuidePlaying()) Module_Guide::Instance()->GoNext(panel, button);
}

// The presence of kRebornPick in the temp data, even with the value 0, makes this the rebirth's
// picker; otherwise kSlotIndex names the slot to fill. The cells read the same keys to decide what
// a tap does.
class UIBinderSelectPet final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Con_HavePetInSlot = 2,
    Con_NoPetInSlot = 3,
    Lst_Pets1 = 4,
    Lst_Pets2 = 5,
    Con_SonInSlotPet = 6,
  };
  enum Event { Close_SelectPet = 1 };

  void OnStart() override {
    Ref<pet_info> current;
    std::vector<Ref<pet_info>> candidates;
    // The slot guide points at the first pet's Choose: only an empty carry slot's picker shows that first, since the
    // fighter's picker is not a carry slot's and a filled slot's picker shows its pet's Take Out first.
    bool slotGuide = false;
    if (TD::val.Contains(PetKeys::kRebornPick)) {
      onUpdateTxt(Txt_Title, kRebornTitle);
      const int picked = TD::val.Get(PetKeys::kRebornPick);
      candidates = UIFeaturePet::GetAllCanRebornPetsInfoExceptOne(picked);
      // A pick of 0 means that no pet is chosen yet, so none is looked up and the page without a
      // current pet is used.
      if (picked != 0) current = UIFeaturePet::GetPetInfoByPetId(picked);
      SetPageType(picked != 0 ? 0 : 1);
    } else {
      // Read without a check, so whoever opens the picker outside the rebirth must have set the
      // slot first.
      const int slot = TD::val.Get(PetKeys::kSlotIndex);
      current = UIFeaturePet::CheckSlotHavePet(slot);
      if (slot == kFightSlot) {
        onUpdateTxt(Txt_Title, kFightSlotTitle);
        candidates = UIFeaturePet::GetAllMyPetsNotInFightSlot();
        SetPageType(current ? 2 : 3);
      } else {
        onUpdateTxt(Txt_Title, kCarrySlotTitle);
        candidates = UIFeaturePet::GetAllMyPetsNotInSlots();
        SetPageType(current ? 0 : 1);
        slotGuide = !current;
      }
    }
    // Each page has its own list, so the candidates must go to the one on the page that
    // SetPageType has shown.
    if (pageType_ == 0 || pageType_ == 2) {
      if (current) onUpdateSonItem(Con_SonInSlotPet, current);
      onUpdateLst(Lst_Pets1, candidates);
    } else {
      onUpdateLst(Lst_Pets2, candidates);
    }
    if (slotGuide) StartSlotGuide();
  }

  void OnListInited(int objId) override {
    // The guide moves on only once the list of the page without a current pet is ready, as that is
    // the page it can point into.
    if (objId == Lst_Pets2) GuideNext("PetMain", "Btn_Guide");
  }

  // kRebornPick must stay: a tap writes the choice there and then closes this panel, so removing
  // it here would lose the choice.
  void OnEnd() override { TD::val.Remove(PetKeys::kSlotIndex); }

 private:
  static void StartSlotGuide() {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // Not started over another running guide, nor again once its group is complete.
    if (!guide || guide->isPlaying() || guide->CheckHasComplete(kSlotGuideGroup)) return;
    guide->CheckEnterPanel(UIPanelType::SelectPet);
    guide->TriggerEvt(kSlotGuideEvent);
  }

  void SetPageType(int type) {
    pageType_ = type;
    onUpdateState(Con_HavePetInSlot, UIStateType::Hide);
    onUpdateState(Con_NoPetInSlot, UIStateType::Hide);
    onUpdateState(type == 0 || type == 2 ? Con_HavePetInSlot : Con_NoPetInSlot, UIStateType::Show);
  }

  // 0 is a filled carry slot or an existing rebirth pick, 1 the same without a pet, 2 the filled
  // fight slot and 3 the empty one. Even values use the page with the current pet.
  int pageType_ = 0;
};

class UIBinderItemPet final : public ItemBinder<Ref<pet_info>> {
 public:
  enum Slot {
    Con_SonPetItem = 1,
    Txt_DisCharge = 2,
    Txt_Carry = 3,
    Img_Cover = 4,
    Txt_PetStatus = 5,
    Btn_DisCharge = 6,
  };
  enum Event { DisCharge_ItemPet = 1 };

  void Refresh() override {
    if (!data) return;
    if (TD::val.Contains(PetKeys::kRebornPick)) {
      isInCurrentSlot_ = TD::val.Get(PetKeys::kRebornPick) == data->pet_id;
      // In the rebirth's picker a pet with a work status is covered by that text and loses its
      // button, so it can't be picked.
      const std::string status = UIFeaturePet::GetPetCurrentWorkStatus(*data);
      onUpdateState_ShowOrHide(Img_Cover, !status.empty());
      onUpdateState_ShowOrHide(Btn_DisCharge, status.empty());
      if (!status.empty()) onUpdateTxt(Txt_PetStatus, status);
    } else {
      onUpdateState(Img_Cover, UIStateType::Hide);
      onUpdateState(Btn_DisCharge, UIStateType::Show);
      if (TD::val.Contains(PetKeys::kSlotIndex)) slotIndex_ = TD::val.Get(PetKeys::kSlotIndex);
      // The pet already in the slot being filled gets Take Out, and DisCharge relies on this flag
      // to do the matching thing.
      isInCurrentSlot_ = data->slot == slotIndex_;
    }
    // Marks a pet that sits in some other carry slot. When slot 3 is being filled, a pet in carry
    // slot 2 is marked, while one in slot 3, in the fight slot or in no slot (0) isn't.
    const bool carried = !isInCurrentSlot_ && data->slot != 0 && data->slot != kFightSlot;
    onUpdateTxt(Txt_DisCharge, isInCurrentSlot_ ? kTakeOut : kChoose);
    onUpdateState_ShowOrHide(Txt_Carry, carried);
    if (carried) onUpdateTxt(Txt_Carry, kCarried);
    onUpdateSonItem(Con_SonPetItem, data->pet_id);
  }

  void DisCharge() {
    if (!data) return;
    if (TD::val.Contains(PetKeys::kRebornPick)) {
      // Tapping the current pick again clears it to 0. The value is stored before the broadcast so
      // that listeners can read the new pick.
      TD::val.Set(PetKeys::kRebornPick, isInCurrentSlot_ ? 0 : data->pet_id);
      UINotifyMgr::Broadcast(Events::UpdateSelectedPetId);
      UIHub::CloseUI(UIPanelType::SelectPet);
      return;
    }
    if (!TD::val.Contains(PetKeys::kSlotIndex)) return;
    UIFeatureCommon::SaveCharacterAttribute();
    if (isInCurrentSlot_) {
      // Slot 0 takes the pet out of its slot.
      Protocol_character::PetToSlot(data->pet_id, 0);
      UIHub::CloseUI(UIPanelType::SelectPet);
      return;
    }
    const Ref<pet_info> borrowed = UIFeatureFriend::GetUsedFriendPetInfo();
    // A pet with the same pet_id as the friend's pet in use is refused with a notice, and the
    // picker stays open for another choice.
    if (borrowed && borrowed->pet_id == data->pet_id) {
      UIHub::LoadCheckDialog_Notify(
          DataParserHelper::getMessage(kFriendsPetOfThisKind),
          {{UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(Messages::kConfirm)}});
      return;
    }
    Protocol_character::PetToSlot(data->pet_id, slotIndex_);
    UIHub::CloseUI(UIPanelType::SelectPet);
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // A player who fills a slot with no guide running has done what the guide teaches, so its
    // group is marked complete and won't start later.
    if (guide && !guide->isPlaying() && !guide->CheckHasComplete(kSlotGuideGroup)) {
      guide->LastCompleteGroupId = kSlotGuideGroup;
      Protocol_character::GuideComplete(kSlotGuideStep);
    }
    // Has an effect only while a guide is playing, which is the case the block above leaves out.
    GuideNext(borrowed ? "SelectPet" : "ItemPet", "Btn_DisCharge");
  }

 private:
  int slotIndex_ = 0;
  bool isInCurrentSlot_ = false;
};

}  // namespace

void RegisterSelectPet(UIHandler& handlers) {
  handlers.Panel<UIBinderSelectPet>(UIPanelType::SelectPet).OnClose(UIBinderSelectPet::Close_SelectPet);
  using Cell = UIBinderItemPet;
  handlers.Panel<Cell>(UIPanelType::ItemPet).On(Cell::DisCharge_ItemPet, &Cell::DisCharge);
}

}  // namespace tavu
