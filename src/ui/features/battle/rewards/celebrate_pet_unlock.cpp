#include <algorithm>
#include <utility>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "data/wire/pet_items.h"
#include "game/account/nq_plugin.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/pet/roster.h"
#include "net/platform_manager.h"
#include "ui/features/battle/rewards/rewards.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_browsing.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

constexpr MessageId kNewPet{4287};
constexpr int kShareUnlock = 106;
constexpr int kLegendary = 5;

void SkipOpening(const UIBinder& binder) {
  if (const auto animator = binder.Holder()->GetComponent<UIStateAnimator>()) animator->Skip(UIStateType::Open);
}

/// Opens the notice of the pets' star bonus when the big stars of the player's own pets have just reached one. A
/// borrowed pet's stars earn nothing.
void CheckToLoadPetUpStarAddAttrNotify() {
  if (UIFeaturePet::CheckPetStarBonusReached()) UIHub::LoadUI(UIPanelType::PetRisingStarAddAttrNotify);
}

class UIBinderCelebratePetUnlock : public UIBinder {
 public:
  enum Slot {
    Txt_Name = 1,
    Img_Icon = 2,
    Txt_Title = 3,
    Img_Frame = 4,
    Obj_Legendary = 5,
    Obj_LegendaryRays = 6,
    Txt_Caption = 7,
    Btn_Share = 8,
    Obj_ShareLock = 9,
    Txt_ShareLock = 10,
    Btn_Confirm = 11,
    // The template's note that the pet's card lies in the bag.
    Txt_CardInBag = 12,
    // The share button's name over its lock, which reads as the button's own.
    Txt_ShareLockName = 13,
  };
  enum Event { Close2_CelebratePetUnlock = 1, SkipAnim_CelebratePetUnlock = 2, fb_CelebratePetUnlock = 3 };

  void OnStart() override {
    chainMoved_ = false;
    onUpdateName(Btn_Share, Messages::kShare);
    onUpdateTxt(Txt_ShareLockName, Messages::kShare);
    onUpdateName(Btn_Confirm, Messages::kConfirm);
    onUpdateTxt(Txt_Caption, kNewPet);
    if (TD::obj.Contains(kPetToCelebrate)) {
      info = TD::obj.Take<pet_config>(kPetToCelebrate);
    } else if (const auto queue = TD::obj.Value<std::vector<Ref<pet_config>>>(kPetsToCelebrate); !queue.empty()) {
      info = queue.front();
    }
    if (info) {
      onUpdateTxt(Txt_Name, info->name);
      onUpdateTxt(Txt_Title, info->name);
      onUpdateImg(Img_Icon, info->icon);
      onUpdateImg(Img_Frame, UIFeatureCommon::GetPetQualityImg(info->rare));
      onUpdateState_ShowOrHide(Obj_Legendary, info->rare == kLegendary);
      onUpdateState_ShowOrHide(Obj_LegendaryRays, info->rare == kLegendary);
      // An egg's card hatches into a pet the player lacked; only one of a kind already there waits in the bag.
      onUpdateState_ShowOrHide(Txt_CardInBag, UIFeatureCommon::GetItemCount(kPetItemBase + info->id) > 0);
    }
    if (PlatformManager::Instance().DisType() != EDistributionType::Nq) {
      onUpdateState_ShowOrHide(Btn_Share, false);
    } else {
      UIFeatureUnlock::AddBesideName(kShareUnlock, insID, Obj_ShareLock, Txt_ShareLock);
    }
  }

  void OnBtnClose() override {
    chainMoved_ = true;
    Close();
    MoveChestOn();
  }

  void OnBtnSkip() { SkipOpening(*this); }

  void DoFb() {
    if (PlatformManager::Instance().DisType() != EDistributionType::Nq) return;
    if (const Ref<NqPlugin> plugin = PlatformManager::Instance().CurrentPlugin().As<NqPlugin>()) plugin->FB();
  }

  void OnEnd() override {
    // Closed some other way than its own close, the chest that stepped aside for it would stay out of sight, and
    // its confirm refused, for good.
    if (!std::exchange(chainMoved_, true)) MoveChestOn();
    // Without its chest the rest of the chain would never be shown, and would hold up later pop-ups.
    if (!UIHub::IsOpen(UIPanelType::AwardNormal)) TD::obj.Remove(kPetsToCelebrate);
    // Pets had together are celebrated one over another: the star bonus waits for the last, or it would open under
    // the others' rays, out of sight.
    const std::vector<int> celebrations = UIHub::GetHolderInsIDs(UIPanelType::CelebratePetUnlock);
    if (std::ranges::none_of(celebrations, [this](int other) { return other != insID; })) {
      CheckToLoadPetUpStarAddAttrNotify();
    }
  }

  Ref<pet_config> info;

 private:
  /// The pet shown leaves the chest's list, and the chest shows its next step.
  void MoveChestOn() {
    if (!TD::obj.Contains(kPetsToCelebrate)) return;
    auto queue = TD::obj.Value<std::vector<Ref<pet_config>>>(kPetsToCelebrate);
    if (!queue.empty()) queue.erase(queue.begin());
    TD::obj.Set(kPetsToCelebrate, queue);
    ShowNextChestStepOfAwards();
    if (!queue.empty()) return;
    // The chest has shown the rest of its items and its confirm control.
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
      guide->GoNext("RMBShop", "Button_buy_diamond");
    }
    TD::obj.Remove(kPetsToCelebrate);
  }

  bool chainMoved_ = false;
};

}  // namespace

void RegisterCelebratePetUnlock(UIHandler& handlers) {
  using PetUnlock = UIBinderCelebratePetUnlock;
  // The page that a pet was had from, the bag, its storage or a shop, stays in view under its rays.
  UIHub::Browsing().StandOverPages(UIPanelType::CelebratePetUnlock);
  handlers.Panel<PetUnlock>(UIPanelType::CelebratePetUnlock)
      .OnClose(PetUnlock::Close2_CelebratePetUnlock)
      .On(PetUnlock::SkipAnim_CelebratePetUnlock, &PetUnlock::OnBtnSkip)
      .On(PetUnlock::fb_CelebratePetUnlock, &PetUnlock::DoFb);
}

}  // namespace tavu
