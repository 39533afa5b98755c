// AwardNormalPet and ItemPetAwardItem: what a collected treasure hunt brought, each of its awards received or missed.
#include "data/conditions/message_ids.h"
#include "data/wire/pet_items.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/item_quality.h"
#include "game/rules/common/colors.h"
#include "game/rules/pet/adventure.h"
#include "ui/features/pet/adventure/hunt_common.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using namespace UIFeaturePet;

// Where an item in the hunt's bag came from: source 12 marks the basic award and 13 the extra one.
constexpr int kBasicSource = 12;
constexpr int kExtraSource = 13;
constexpr MessageId kExp{4143};

/// An award of the mission, and whether it came.
struct AdventureAward_result {
  // True unless the award had to be filled in from the mission's list.
  bool get = true;
  Ref<Item> item;
};

// Sets what arrived in the bag against the awards the mission listed. An award found in the bag is
// shown as received; one only in the list is rebuilt from it and shown as missed.
class UIBinderAwardNormalPet final : public ClosableBinder {
 public:
  enum Slot { Btn_Close = 1, Txt_Caption = 2, Txt_Exp = 3, Lst_Awards = 4 };
  enum Event { Close2 = 1 };

  void OnStart() override {
    onUpdateName(Btn_Close, Messages::kConfirm);
    onUpdateTxt(Txt_Caption, Messages::kAwards);
    Bag = TD::obj.Take<Inventory>("TempBag_INCOME_Pet_Adventure");
    // Without a bag there is nothing to compare, so the rows stay unfilled and only the sound
    // plays.
    if (!Bag) {
      AudioManager::Instance().PlayUISE(UISound::kReward);
      return;
    }
    const Ref<std::vector<PetAdventure_Award>> list =
        TD::obj.Take<std::vector<PetAdventure_Award>>(HuntPanels::kAwardList);
    // A missing list becomes an empty one, so the size tests below need no test for null.
    const std::vector<PetAdventure_Award> awards = list ? *list : std::vector<PetAdventure_Award>{};
    AdventureAward_result basic;
    AdventureAward_result extra;
    bool basicCame = false;
    bool extraCame = false;
    for (const Ref<Item>& item : Bag->Items()) {
      // Experience is tested first, so it goes to its own text and is never taken for an award,
      // whatever its source. An award with an empty stack does not count as come.
      if (item->Id == kPetExpItem) {
        onUpdateTxt(Txt_Exp, Replace(DataParserHelper::getMessage(kExp), "%num%", ToText(item->Stack)));
      } else if (item->ObtainSource == kBasicSource && item->Stack > 0) {
        basic.item = item;
        basicCame = true;
      } else if (item->ObtainSource == kExtraSource && item->Stack > 0) {
        extra.item = item;
        extraCame = true;
      }
    }
    bool missed = false;
    // The bag has no item to show for a missed award, so one is made from the list's id and count.
    // Missing any award also changes the closing sound.
    const auto missedFromList = [&](AdventureAward_result& result, const PetAdventure_Award& award) {
      result.item = ItemManager::CreateItem(award.Awardid, award.AwardCount);
      result.get = false;
      missed = true;
    };
    // The list's order gives the roles: entry 0 is the basic award, entry 1 the extra one. With
    // two listed and only an item of source 12 in the bag, the first row is received, the second
    // is missed and the refusal sound plays.
    if (!basicCame && !awards.empty()) missedFromList(basic, awards[0]);
    if (!extraCame && awards.size() >= 2) missedFromList(extra, awards[1]);
    // The length of the list decides the rows, not the bag: with one award listed only the basic
    // one is shown.
    if (awards.size() == 1) onUpdateLst(Lst_Awards, std::vector<AdventureAward_result>{basic});
    if (awards.size() == 2) onUpdateLst(Lst_Awards, std::vector<AdventureAward_result>{basic, extra});
    AudioManager::Instance().PlayUISE(missed ? UISound::kRefuse : UISound::kReward);
  }

  Ref<Inventory> Bag;
};

class UIBinderItemPetAwardItem final : public ItemBinder<AdventureAward_result> {
 public:
  enum Slot {
    Img_Quality = 1,
    Img_Icon = 2,
    Img_Overlay = 3,
    Txt_Name = 4,
    Txt_Count = 5,
    Img_Got1 = 6,
    Img_Got2 = 7,
    Img_Missed1 = 8,
    Img_Missed2 = 9,
  };

  void Refresh() override {
    item = data;
    // Without an item only the received and missed marks are set.
    if (item.item) {
      const Item& shown = *item.item;
      onUpdateImg(Img_Quality, UIFeatureCommon::GetQualityImg(shown.Quality.QualityType()));
      onUpdateImg(Img_Icon, shown.IconName);
      // Hidden explicitly when there is none, since a refilled cell may still show the overlay of
      // the item before.
      onUpdateState_ShowOrHide(Img_Overlay, !shown.IconOverlayName.empty());
      if (!shown.IconOverlayName.empty()) onUpdateImg(Img_Overlay, shown.IconOverlayName);
      onUpdateTxt(Txt_Name, shown.Name);
      onUpdateTxt(Txt_Count, DataParserHelper::getMessage(Messages::kTimes) + ToText(shown.Stack));
    }
    for (const int slot : {Img_Got1, Img_Got2}) onUpdateState_ShowOrHide(slot, item.get);
    for (const int slot : {Img_Missed1, Img_Missed2}) onUpdateState_ShowOrHide(slot, !item.get);
  }

  AdventureAward_result item;
};

}  // namespace

void RegisterAwardNormalPet(UIHandler& handlers) {
  handlers.Panel<UIBinderAwardNormalPet>(UIPanelType::AwardNormalPet).OnClose(UIBinderAwardNormalPet::Close2);
  handlers.Panel<UIBinderItemPetAwardItem>(UIPanelType::ItemPetAwardItem);
}

}  // namespace tavu
