// EquipSelect_Chara and DetailEquip_Bag: what can be worn in a slot, and a piece of the bag.
#include <algorithm>

#include "data/conditions/message_ids.h"
#include "game/character/player.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/player_manager.h"
#include "ui/events.h"
#include "ui/features/common/cells/item_common_item.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;
using Candidate = std::pair<bool, Ref<Equipment>>;

constexpr MessageId kReplaceTitle{13008};
constexpr MessageId kBagDetailTitle{13003};

// Offers the bag's pieces that fit the chosen slot. A slot with a worn piece shows that piece and
// the short list; an empty slot shows the full list instead.
class UIBinderEquipSelect_Chara final : public ClosableBinder {
 public:
  enum Slot {
    Obj_EquipmentEquiped = 1,
    Lst_Equipment = 2,
    Lst_EquipmentShort = 3,
    Obj_EquipmentLst = 4,
    Obj_EquipmentShortList = 5,
    Txt_Title = 6,
  };
  enum Event { ClickCloseReplaceEquipment = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kReplaceTitle);
    // The slot is picked once, at the start; its worn piece is read again in every
    // UpdateEquipList, so a redraw after a change shows the new one.
    slot_ = ChosenSlot();
    UpdateEquipList();
  }

  void OnListInited(int objId) override {
    // The guide moves on when the short list reports that it is set up, not in OnStart.
    if (objId == Lst_EquipmentShort) GuideNext("DetailEquip_Chara_S_White", "Btn_Replace");
  }

  void UpdateEquipList() {
    const Ref<Player> me = PlayerManager::LocalPlayer();
    if (!slot_ || !me) return;
    const Ref<Equipment>& worn = slot_->equipment();
    onUpdateState_ShowOrHide(Obj_EquipmentLst, !worn);
    onUpdateState_ShowOrHide(Obj_EquipmentShortList, static_cast<bool>(worn));
    onUpdateState_ShowOrHide(Obj_EquipmentEquiped, static_cast<bool>(worn));
    // The flag in a Candidate tells a worn piece (true) from one in the bag (false).
    if (worn) onUpdateSonItem(Obj_EquipmentEquiped, Candidate(true, worn));
    std::vector<Candidate> candidates;
    for (const Ref<Equipment>& piece : me->InventoryMgr().GetItems<Equipment>(ItemType::Equipment)) {
      // The class must match exactly; a piece limited to another class is left out rather than
      // shown as unusable.
      if (piece->Type == ItemType::Equipment && piece->Slot == slot_->SlotType && piece->ClassLimit == me->ClassType) {
        candidates.emplace_back(false, piece);
      }
    }
    // Higher score first, then higher quality, and full ties keep the bag's order. Pieces with
    // score and quality 120/2, 150/1 and 120/3 come out as 150/1, 120/3, 120/2.
    std::ranges::stable_sort(candidates, [](const Candidate& a, const Candidate& b) {
      const int scoreA = a.second->Score(), scoreB = b.second->Score();
      if (scoreA != scoreB) return scoreA > scoreB;
      return a.second->Quality.QualityType() > b.second->Quality.QualityType();
    });
    onUpdateLst(worn ? Lst_EquipmentShort : Lst_Equipment, candidates);
  }

  // No direct redraw is needed: this panel listens for the same broadcast, which calls
  // UpdateEquipList.
  void RepEquipEquipment() {
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    UINotifyMgr::Broadcast(Events::UIUpdateEquipmentDetail);
  }

 private:
  Ref<EquipmentSlot> slot_;
};

// Shows the one piece that the opener left in TD::obj as a Candidate.
class UIBinderInventoryEquipDetail final : public ClosableBinder {
 public:
  enum Slot { SonObj_ItemEquipment = 1, Txt_noExtraAttr = 2, Img_Line = 3, Txt_Title = 4 };
  enum Event { ClosInventoryEquipDetail = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kBagDetailTitle);
    onUpdateTxt(Txt_noExtraAttr, Messages::kNoBonusStats);
    const Candidate shown = TD::obj.Value<Candidate>(kEquipmentDetailKey);
    // Without a piece only the two texts above are set.
    if (!shown.second) return;
    // The cell with the wear button, which the drop flag turns to its not-worn look.
    onUpdateSonItem(SonObj_ItemEquipment, shown);
    // The line and the "no bonus" text exclude each other: a piece with extra attributes gets the
    // line, one without gets the text.
    const bool extra = !shown.second->ExtraAttributeString().empty();
    onUpdateState_ShowOrHide(Img_Line, extra);
    onUpdateState_ShowOrHide(Txt_noExtraAttr, !extra);
  }
};

}  // namespace

void RegisterEquipSelect_Chara(UIHandler& handlers) {
  using Panel = UIBinderEquipSelect_Chara;
  handlers.Panel<Panel>(UIPanelType::EquipSelect_Chara)
      .OnClose(Panel::ClickCloseReplaceEquipment)
      .OnSuccess(Events::ServerEquipSlotWear, &Panel::RepEquipEquipment)
      .Listen(Events::UIUpdateEquipmentDetail, &Panel::UpdateEquipList);
  using Detail = UIBinderInventoryEquipDetail;
  // A successful wear request closes this panel, whereas the selection panel above stays open and
  // redraws.
  handlers.Panel<Detail>(UIPanelType::DetailEquip_Bag)
      .OnClose(Detail::ClosInventoryEquipDetail)
      .OnSuccess(Events::ServerEquipSlotWear, [] { UIHub::CloseUI(UIPanelType::DetailEquip_Bag); });
}

}  // namespace tavu
