// FeedPet and ItemFeedItem: a pet's food, fed one at a time by a tap or many by a hold, which previews the level.
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "data/wire/guide_step.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/pet/levels.h"
#include "game/rules/pet/pet_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Lists the pet food held and sends what the player feeds to the pet named in `TD::obj`. A tap on
// a food cell sends one portion at once. A hold only counts portions locally, tick by tick, and
// sends the total in a single request when it ends. While it runs, the cell leaves the experience
// gathered so far in `TD::val` and broadcasts `LongPressedFeedFood`, on which the dialog updates
// its pet cell. The server's answers make the dialog read the pet and the food list again.
constexpr int kFeedGuideGroup = 50;
constexpr int kTickSound = 900003;
constexpr MessageId kAtCharacterLevel{4999};

// Null both without a guide module and when no step is running, so callers need one test.
Ref<guide_config> RunningStep() {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  return guide ? guide->RunningStep() : nullptr;
}

bool StepPlaying(int id) {
  const Ref<guide_config> step = RunningStep();
  return step && step->id == id;
}

// Moves the guide on only while it plays, which lets the handlers below call it on ordinary
// presses too.
void GuideNext(std::string_view panel, std::string_view button) {
  if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
    guide->GoNext(panel, button);
  }
}

void Tip(MessageId message) {
  UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(message), 640, 3000);
}

class UIBinderFeedPet final : public ClosableBinder {
 public:
  enum Slot {
    Con_SonPetItem = 1,
    Txt_QuickFeedDes = 2,
    Txt_FeedDes = 3,
    Lst_FeedItems = 4,
    Txt_Title = 5,
    Txt_Exp = 6,
    // The template's word for a bag without food.
    Txt_NoFood = 7
  };
  enum Event { DisCharge_FeedPet = 1 };

  // The fixed texts come first, so they are set even when no pet was left in `TD::obj`. The
  // feeding guide is triggered only if no other guide plays and its group isn't complete yet.
  void OnStart() override {
    onUpdateTxt(Txt_Title, MessageId{13124});
    onUpdateTxt(Txt_Exp, MessageId{9519});
    onUpdateTxt(Txt_QuickFeedDes, MessageId{4348});
    onUpdateTxt(Txt_FeedDes, MessageId{4349});
    pet_ = TD::obj.Get<pet_info>(PetKeys::kFeedPet);
    if (!pet_) return;
    OnUpdatePet();
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    if (guide && !guide->isPlaying() && !guide->CheckHasComplete(kFeedGuideGroup)) {
      guide->CheckEnterPanel(UIPanelType::FeedPet);
      guide->TriggerEvt("Guide_PetSource");
    }
  }

  void OnUpdatePet() {
    if (!pet_) return;
    // The pet is looked up again by id, as the reference held may predate the server's answer; if
    // the lookup finds nothing, the old one stays.
    if (const Ref<pet_info> now = UIFeaturePet::GetPetInfoByPetId(pet_->pet_id)) pet_ = now;
    const auto food = UIFeaturePet::GetMyPetFood();
    onUpdateState_ShowOrHide(Txt_NoFood, food.empty());
    onUpdateLst(Lst_FeedItems, food);
    onUpdateSonItem(Con_SonPetItem, pet_->pet_id);
  }

  void OnListInited(int objId) override {
    if (objId == Lst_FeedItems) GuideNext("PetDetail", "Btn_Feed");
  }

  // Only the pet's cell is updated here, not the food list: the cell being held lowers its own
  // count.
  void OnUpdatePetByFeedFood() {
    if (pet_ && TD::val.Contains(PetKeys::kFeedExp)) onUpdateSonItem(Con_SonPetItem, pet_->pet_id);
  }

  void Leave() {
    GuideNext("FeedPet", "Btn_Close");
    OnBtnClose();
  }

  // Both keys outlive the dialog unless removed here, and the food cells read the pet from the
  // first.
  void OnEnd() override {
    TD::obj.Remove(PetKeys::kFeedPet);
    TD::val.Remove(PetKeys::kFeedExp);
  }

 private:
  Ref<pet_info> pet_;
};

class UIBinderItemFeedItem final : public ItemBinder<Ref<item_info>> {
 public:
  enum Slot { Img_Frame = 1, Img_Icon = 2, Txt_Exp = 3, Txt_Contains = 4, Img_Contains = 5, Img_IconOverlay = 6 };
  enum Event { FeedPet_ItemFeedItem = 1 };

  // Rebinding ends a running hold and zeroes its count, so portions counted for one food can't be
  // sent under another's id.
  void Refresh() override {
    holding_ = false;
    feedCount_ = 0;
    lastFeedTime_ = TimeManager::Now();
    if (!data) return;
    const Ref<Item> item = ItemManager::CreateItem(data->item_id);
    if (!item) return;
    onUpdateImg(Img_Frame, UIFeatureCommon::GetPetFoodQualityImg(item->Quality.QualityType()));
    onUpdateImg(Img_Icon, item->IconName);
    onUpdateState_ShowOrHide(Img_IconOverlay, !item->IconOverlayName.empty());
    if (!item->IconOverlayName.empty()) onUpdateImg(Img_IconOverlay, item->IconOverlayName);
    onUpdateTxt(Txt_Exp, Replace(DataParserHelper::getMessage(MessageId{4007}), "%num%",
                                 UIFeatureCommon::GetAmountStyle(UIFeaturePet::GetFoodExpByFoodId(data->item_id))));
    // During the guided step the guide's food counts as held once more: with none in the bag the
    // cell shows 1.
    SetContains(UIFeatureCommon::GetItemCount(data->item_id) +
                (StepPlaying(kGuidedFeedStep) && data->item_id == kGuideFood ? 1 : 0));
    // The item was made just to read its looks, so it goes back once the last field is read.
    item->Recycle();
  }

  void OnPress(Btn_EvtTyp type) {
    switch (type) {
      case Btn_EvtTyp::LongPress_MouseDown:
        return StartToLongPressedFeed();
      case Btn_EvtTyp::LongPress_MouseUp:
      case Btn_EvtTyp::LongPress_MouseOutside:
        return ClosedLongPressedFeed();
      case Btn_EvtTyp::NormalClick:
        return FeedPet();
      default:
        return;
    }
  }

  void FeedPet() {
    const Ref<pet_info> pet = TD::obj.Get<pet_info>(PetKeys::kFeedPet);
    if (!pet || !data) return;
    // The level check comes before any request: 2 means the pet is at the highest level, 1 that
    // the character's level holds it back.
    switch (UIFeaturePet::CheckCurrentPetHaveUpToMaxLevel(pet->pet_id)) {
      case 2:
        return Tip(Messages::kHighestLevel);
      case 1:
        return Tip(kAtCharacterLevel);
      default:
        break;
    }
    if (StepPlaying(kGuidedFeedStep)) {
      Protocol_character::PetFeed(pet->pet_id, data->item_id, 1, 1);
      GuideNext("FeedPet", "Btn_FoodGuide");
    } else {
      Protocol_character::PetFeed(pet->pet_id, data->item_id, 1, 0);
    }
  }

  // The preview starts at 0; nothing is counted until `OnUpdate` ticks.
  void StartToLongPressedFeed() {
    holding_ = true;
    feedCount_ = 0;
    TD::val.Set(PetKeys::kFeedExp, 0);
  }

  // Only a running hold sends, and once: a release that also reports leaving the button feeds nothing more.
  void ClosedLongPressedFeed() {
    const bool wasHolding = std::exchange(holding_, false);
    // Removed ahead of the checks below, so the preview ends even when nothing is sent, as with a
    // hold released before its first portion.
    TD::val.Remove(PetKeys::kFeedExp);
    const Ref<pet_info> pet = TD::obj.Get<pet_info>(PetKeys::kFeedPet);
    if (!wasHolding || !pet || !data || feedCount_ == 0) return;
    if (StepPlaying(kGuidedFeedStep)) {
      Protocol_character::PetFeed(pet->pet_id, data->item_id, 1, 1);
      GuideNext("FeedPet", "Btn_FoodFeed");
    } else {
      Protocol_character::PetFeed(pet->pet_id, data->item_id, feedCount_, 0);
    }
    feedCount_ = 0;
  }

  void OnUpdate() override {
    if (!holding_) return;
    const DateTime now = TimeManager::Now();
    // At most one portion per 100 ms, however fast the frames come: a hold of one second feeds
    // about ten.
    if ((now - lastFeedTime_).TotalMilliseconds() < 100) return;
    lastFeedTime_ = now;
    const Ref<pet_info> pet = TD::obj.Get<pet_info>(PetKeys::kFeedPet);
    if (pet && data) Tick(*pet);
    AudioManager::Instance().PlayUISE(kTickSound);
  }

 private:
  // Tests the level reached by the portions already counted, then adds one more. The portion that
  // reaches the cap is therefore still counted, and the tick after it ends the hold.
  void Tick(const pet_info& pet) {
    const int exp = UIFeaturePet::GetFoodExpByFoodId(data->item_id);
    const int reached = UIFeaturePet::CheckPetUpToLevelByFeedFood(pet.pet_id, feedCount_ * exp).first;
    const int max = UIFeaturePet::GetPetMaxLevel();
    const auto& me = DataStorage::Instance().my_character_info;
    // A character who was never reborn can raise a pet to one level above their own at most: at
    // level 30 with a maximum of 100 the cap is 31. Otherwise, or without character data, the
    // pet's maximum is the cap.
    const int cap = me && me->reborn == 0 && me->level + 1 < max ? me->level + 1 : max;
    if (reached < cap) {
      // With the food used up the hold stays open, and the release sends what was counted.
      if (contains_ <= 0) return;
      SetContains(contains_ - 1);
      ++feedCount_;
      // The total of the hold, not the last portion: three portions of 50 leave 150. It must be
      // set before the broadcast, whose listener looks for it.
      TD::val.Set(PetKeys::kFeedExp, feedCount_ * exp);
      UINotifyMgr::Broadcast(Events::LongPressedFeedFood);
      return;
    }
    Tip(reached < max ? kAtCharacterLevel : Messages::kHighestLevel);
    // Cleared here so that the release that follows doesn't send the same portions again.
    holding_ = false;
    TD::val.Remove(PetKeys::kFeedExp);
    if (feedCount_ > 0) {
      Protocol_character::PetFeed(pet.pet_id, data->item_id, feedCount_, 0);
      feedCount_ = 0;
    }
  }

  // Keeps the number that `Tick` counts down in step with the one shown.
  void SetContains(int count) {
    contains_ = count;
    onUpdateTxt(Txt_Contains, count);
    UIFeatureCommon::ReSizeNumberBg(insID, Img_Contains, count);
  }

  bool holding_ = false;
  int feedCount_ = 0;
  int contains_ = 0;
  DateTime lastFeedTime_;
};

}  // namespace

void RegisterFeedPet(UIHandler& handlers) {
  using Dialog = UIBinderFeedPet;
  handlers.Panel<Dialog>(UIPanelType::FeedPet)
      .On(Dialog::DisCharge_FeedPet, &Dialog::Leave)
      .OnSuccess(Events::ServerPetFeed, &Dialog::OnUpdatePet)
      .OnSuccess(Events::ServerPetGetInfo, &Dialog::OnUpdatePet)
      .Listen(Events::LongPressedFeedFood, &Dialog::OnUpdatePetByFeedFood);
  using Cell = UIBinderItemFeedItem;
  handlers.Panel<Cell>(UIPanelType::ItemFeedItem).On(Cell::FeedPet_ItemFeedItem, &Cell::OnPress);
}

}  // namespace tavu
