// Medicinal, the choice of a potion from the bag: for a maze fight, handed back to the panel that opened it, or a
// trap laid at once against raiders; with its potion cells, ItemMedicinal.
#include "ui/features/maze/medicinal.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "game/player/items/item.h"
#include "game/rules/bag/bag_rules.h"
#include "game/rules/common/colors.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/widgets/lists/list_room_note.h"

namespace tavu {
namespace {

constexpr MessageId kFightTitle{13098}, kTrapTitle{13099}, kNoTrap{10376}, kNoPotion{10375};
constexpr MessageId kFightWords{10203}, kPickFight{10204}, kTrapWords{10321}, kPickTrap{10322};
constexpr int kFightMode = 1;
// The potion picked in this panel, shared by the window and its cells. It lives until the window
// ends, which removes it, so a pick doesn't carry over to the next opening by itself.
constexpr std::string_view kPickedKey = "SelectedMedicinalId_InMedicial";
// Holds a trap's item id as a number, where kPickedKey holds the item itself.
constexpr std::string_view kTrapKey = "UsedDeBufMedicinalId_InMedicial";

Ref<Item> Picked() { return TD::obj.Get<Item>(kPickedKey); }

// Gives 0 while the character's data is absent.
int MyId() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->id : 0;
}

// The window and its cells talk through kPickedKey. OnStart may fill it from an earlier choice, a
// tapped cell replaces it and broadcasts, and the window then updates its button while the cells
// update their marks. ToUse reads the same key and acts by Mode.
class UIBinderMedicinal final : public ClosableBinder {
 public:
  enum Slot {
    Btn_Use = 1,
    Txt_SelectMedicinal = 2,
    Txt_MedicinalDes = 3,
    Lst_Medicials = 4,
    Con_SelectMedicial = 5,
    Txt_Title1 = 6,
    Txt_Title2 = 7,
    Txt_No_Trap = 8,
    Txt_No_Medcinal = 9,
    Con_Room = 10,
    Con_Note = 11,
    Txt_TrapNote = 12,
    Txt_FightNote = 13,
  };
  enum Event { Close_Medicinal = 1, Use_Medicinal = 2 };

  /// The room under a few rows says where more are had, while it holds the note whole; more rows take it.
  void OnUpdate() override { note_.Place(*this, Potions); }

  void OnStart() override {
    onUpdateTxt(Txt_Title1, kFightTitle);
    onUpdateTxt(Txt_Title2, kTrapTitle);
    onUpdateName(Btn_Use, Messages::kUse);
    onUpdateTxt(Txt_No_Trap, kNoTrap);
    onUpdateTxt(Txt_No_Medcinal, kNoPotion);
    // The titles and empty notices of both modes are hidden first; the chosen mode then shows its
    // own.
    for (const int slot : {Txt_Title1, Txt_Title2, Txt_No_Trap, Txt_No_Medcinal}) onUpdateState_ShowOrHide(slot, false);
    // Without the key the mode stays kFightMode.
    if (TD::val.Contains(kMedicinalModeKey)) Mode = TD::val.Get<int>(kMedicinalModeKey);
    std::vector<Ref<Item>> potions;
    if (Mode == kTrapMode) {
      onUpdateTxt(Txt_MedicinalDes, kTrapWords);
      onUpdateTxt(Txt_SelectMedicinal, kPickTrap);
      onUpdateState_ShowOrHide(Txt_Title2, true);
      onUpdateState_ShowOrHide(Txt_FightNote, false);
      potions = UIFeatureBag::GetBagPotion(MyId(), 0);
      if (TD::val.Contains(kTrapKey)) {
        const int trap = TD::val.Get<int>(kTrapKey);
        // The earlier trap is picked again only if it is still among the potions in the bag.
        for (const Ref<Item>& potion : potions) {
          if (potion->Id == trap) TD::obj.Set(kPickedKey, potion);
        }
      }
    } else if (Mode == kFightMode) {
      onUpdateState_ShowOrHide(Txt_Title1, true);
      onUpdateState_ShowOrHide(Txt_TrapNote, false);
      onUpdateTxt(Txt_MedicinalDes, kFightWords);
      onUpdateTxt(Txt_SelectMedicinal, kPickFight);
      potions = UIFeatureBag::GetBagPotion(MyId(), 1);
      // The fight potion chosen before is picked again as it was stored, without looking for it in
      // the bag list.
      if (const Ref<Item> chosen = TD::obj.Get<Item>(kMedicinalUsedKey)) TD::obj.Set(kPickedKey, chosen);
    } else {
      // An unknown mode fills no list and leaves the button as it was.
      return;
    }
    // Better quality comes first, then the higher item level, because both parts of the key are
    // turned round. Quality 3 at level 10 gives (-3, 990) and stands before quality 2 at level 50
    // with (-2, 950); within one quality, level 50 gives 950 and precedes level 10. Equal potions
    // keep the bag's order.
    std::ranges::stable_sort(potions, [](const Ref<Item>& a, const Ref<Item>& b) {
      const auto key = [](const Item& item) {
        return std::pair{-static_cast<int>(item.Quality.QualityType()), 1000 - item.ItemLevel};
      };
      return key(*a) < key(*b);
    });
    // The pick must be stored before this, as the cells compare themselves with it when they
    // refresh.
    onUpdateLst(Lst_Medicials, potions);
    // OnUpdate hands this count to the note, so it follows the list just shown.
    Potions = static_cast<int>(potions.size());
    if (potions.empty()) onUpdateState_ShowOrHide(Mode == kTrapMode ? Txt_No_Trap : Txt_No_Medcinal, true);
    UpdateSelectedItem();
    // A few potions would leave the taller window under it showing round it, emptied by the dimmed screen; covered
    // whole, it is dimmed once.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
  }

  void OnEnd() override {
    // Only the pick and the mode are dropped. The potion under kMedicinalUsedKey stays, for the
    // panel that opened this one has yet to take it.
    TD::obj.Remove(kPickedKey);
    TD::val.Remove(kMedicinalModeKey);
  }

  // Shows either the picked potion or the prompt to pick one, and allows use only with a pick.
  // OnStart calls it for the first state, later the selection event does.
  void UpdateSelectedItem() {
    const Ref<Item> picked = Picked();
    onUpdateState_ShowOrHide(Con_SelectMedicial, picked != nullptr);
    onUpdateState_ShowOrHide(Txt_SelectMedicinal, picked == nullptr);
    onUpdateState(Btn_Use, picked ? UIStateType::Enable : UIStateType::Disable);
    if (picked) onUpdateSonItem(Con_SelectMedicial, picked);
  }

  void ToUse() {
    const Ref<Item> picked = Picked();
    if (!picked) return;
    if (Mode == kTrapMode) {
      // A trap is used from the bag right away, by a request to the server.
      Protocol_character::UseItem(picked->Id, 1, "", 0);
    } else {
      // Stored before the broadcast, so a listener finds the new potion when it is told. No use
      // request is sent for a fight potion here.
      TD::obj.Set(kMedicinalUsedKey, picked);
      UINotifyMgr::Broadcast(Events::UsedMedicinalIdInMedicial);
    }
    Close();
  }

  int Mode = kFightMode;
  int Potions = 0;
  ListRoomNote note_{Lst_Medicials, Con_Note, Con_Room, ListRoomNote::Placing::AsTemplate};
};

class UIBinderItemMedicinal final : public ItemBinder<Ref<Item>> {
 public:
  enum Slot {
    Txt_MedicinalName = 1,
    Img_MedicinalCountBg = 2,
    Txt_MedicinalCount = 3,
    Img_Frame = 4,
    Img_Icon = 5,
    Img_Selected = 6,
    Txt_MedicinalDes = 7,
  };
  enum Event { DoSelect_ItemMedicinal = 1 };

  // The mark is set again on each refresh, since the cell may now hold a different potion than
  // before.
  void Refresh() override {
    item = data;
    if (!item) return;
    onUpdateTxt(Txt_MedicinalName, item->Name);
    onUpdateTxt(Txt_MedicinalDes, item->Description);
    onUpdateTxt(Txt_MedicinalCount, item->Stack);
    onUpdateImg(Img_Icon, item->IconName);
    onUpdateImg(Img_Frame, UIFeatureCommon::GetQualityImg(item->Quality.QualityType()));
    UIFeatureCommon::ReSizeNumberBg(insID, Img_MedicinalCountBg, item->Stack);
    UpdateSelectedStatus();
  }

  void UpdateSelectedStatus() {
    const Ref<Item> picked = Picked();
    // Potions are compared by Id and not by object, so the pick still matches when the list holds
    // another object for the same item.
    SetSelected(picked && item && picked->Id == item->Id);
  }

  void DoSelect() {
    const Ref<Item> picked = Picked();
    // Tapping the picked potion again changes nothing; a pick can be replaced but not taken back.
    if (!item || (picked && picked->Id == item->Id)) return;
    // The pick is replaced before the event goes out, because the listeners read it from there
    // rather than from the event.
    TD::obj.Set(kPickedKey, item);
    UINotifyMgr::Broadcast(Events::UpdateSelectStatusInMedicial);
  }

  void SetSelected(bool selected) {
    IsSelected = selected;
    onUpdateState_ShowOrHide(Img_Selected, selected);
  }

  Ref<Item> item;
  bool IsSelected = false;
};

}  // namespace

void RegisterMedicinal(UIHandler& handlers) {
  using Panel = UIBinderMedicinal;
  using Cell = UIBinderItemMedicinal;
  // The window and the cells listen to the same event, which is how the old cell loses its mark
  // and the new one gains it.
  handlers.Panel<Panel>(UIPanelType::Medicinal)
      .OnClose(Panel::Close_Medicinal)
      .On(Panel::Use_Medicinal, &Panel::ToUse)
      .Listen(Events::UpdateSelectStatusInMedicial, &Panel::UpdateSelectedItem);
  handlers.Panel<Cell>(UIPanelType::ItemMedicinal)
      .On(Cell::DoSelect_ItemMedicinal, &Cell::DoSelect)
      .Listen(Events::UpdateSelectStatusInMedicial, &Cell::UpdateSelectedStatus);
}

}  // namespace tavu
