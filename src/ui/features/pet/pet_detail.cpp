// PetDetail: one pet's card, alone when opened from a slot, else paging through the storage's order.
#include "data/temp_data.h"
#include "game/rules/pet/roster.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

// Shows one pet's card and, in mode 1, pages through the storage's order with the left and right
// buttons. OnStart reads its parameters from `TD`, and every later page turn goes through Step,
// which moves the index and the pet id together before both update methods redraw. UpdatePetInfo
// picks one of two hosts by whether the pet is owned.
class UIBinderPetDetail final : public ClosableBinder {
 public:
  enum Slot { Con_SonUnLockedPetDetail = 1, Con_SonLockedPetDetail = 2, Btn_Right = 3, Btn_Left = 4 };
  enum Event { DoRight_ItemMedicinal = 1, DoLeft_PetDetail = 2, Btn_Close = 3 };

  void OnStart() override {
    if (TD::val.Contains(PetKeys::kDetailMode)) mode_ = TD::val.Get(PetKeys::kDetailMode);
    if (TD::val.Contains(PetKeys::kDetailPet)) petId_ = TD::val.Take(PetKeys::kDetailPet);
    if (mode_ == 1 && TD::obj.Contains(PetKeys::kStorageOrder)) {
      // A pet absent from the order leaves the index at 0, so paging counts from the first entry
      // while the card still shows the pet asked for.
      ids_ = TD::obj.Value<std::vector<int>>(PetKeys::kStorageOrder);
      const auto found = std::ranges::find(ids_, petId_);
      index_ = found == ids_.end() ? 0 : static_cast<int>(found - ids_.begin());
    }
    UpdateLeftAndRightBtn();
    UpdatePetInfo();
  }

  void UpdateLeftAndRightBtn() {
    const int count = static_cast<int>(ids_.size());
    if (mode_ == 0) {
      // A card opened from a slot has no order loaded, so both arrows stay hidden.
      onUpdateState(Btn_Left, UIStateType::Hide);
      onUpdateState(Btn_Right, UIStateType::Hide);
    } else if (index_ == 0) {
      onUpdateState(Btn_Left, UIStateType::Hide);
      // Index 0 is tested before the last index, so an empty or one-pet order hides both arrows.
      // With three pets, index 0 shows right only, 1 shows both and 2 shows left only.
      onUpdateState_ShowOrHide(Btn_Right, count > 1);
    } else if (index_ == count - 1) {
      onUpdateState(Btn_Right, UIStateType::Hide);
      onUpdateState_ShowOrHide(Btn_Left, count > 1);
    } else {
      onUpdateState(Btn_Left, UIStateType::Show);
      onUpdateState(Btn_Right, UIStateType::Show);
    }
  }

  void UpdatePetInfo() {
    onUpdateState(Con_SonUnLockedPetDetail, UIStateType::Hide);
    onUpdateState(Con_SonLockedPetDetail, UIStateType::Hide);
    const Slot host = UIFeaturePet::CheckHaveThisPet(petId_) ? Con_SonUnLockedPetDetail : Con_SonLockedPetDetail;
    if (host == Con_SonUnLockedPetDetail) Protocol_character::PetGetInfo();
    onUpdateState(host, UIStateType::Show);
    onUpdateSonItem(host, petId_);
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
      guide->GoNext("PetMain", "Btn_Guide");
    }
  }

  void DoLeft() { Step(-1); }
  void DoRight() { Step(1); }

  // Clearing the mode lets a later opening that sets none fall back to the default 0.
  void OnEnd() override { TD::val.Remove(PetKeys::kDetailMode); }

 private:
  void Step(int by) {
    const int to = index_ + by;
    // Paging stops at either end without wrapping; with no order loaded, both directions return
    // here.
    if (to < 0 || to >= static_cast<int>(ids_.size())) return;
    index_ = to;
    petId_ = ids_[index_];
    UpdateLeftAndRightBtn();
    UpdatePetInfo();
  }

  int mode_ = 0;
  int petId_ = 0;
  std::vector<int> ids_;
  int index_ = 0;
};

}  // namespace

void RegisterPetDetail(UIHandler& handlers) {
  using Detail = UIBinderPetDetail;
  handlers.Panel<Detail>(UIPanelType::PetDetail)
      .OnClose(Detail::Btn_Close)
      .On(Detail::DoRight_ItemMedicinal, &Detail::DoRight)
      .On(Detail::DoLeft_PetDetail, &Detail::DoLeft)
      .OnSuccess(Events::ServerPetCombine, &Detail::UpdatePetInfo);
}

}  // namespace tavu
