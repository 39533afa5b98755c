// ItemEquipSlot and ItemEquipment: a slot of the character, and a piece in the replacement or melting lists.
#include "data/conditions/message_ids.h"
#include "data/wire/system_unlock.h"
#include "engine/gui/rect_transform.h"
#include "game/character/player.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/player_manager.h"
#include "game/rules/bag/melting.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/equipment/slots.h"
#include "ui/events.h"
#include "ui/features/common/cells/item_common_item.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;

// Draws the cells for a character's slots and for single pieces of equipment, and turns taps on
// them into windows, wear requests or melting picks. Refresh fills a slot cell, which is
// afterwards redrawn in parts when jewel and star replies succeed or when
// UpdateEquipSlotLevelEffects is called. The piece cells share their picks through
// UIFeatureBag::equipMeltList, and a broadcast has them show or hide their toggles when the limit
// on picks is reached or left.
constexpr MessageId kWorn{4726};
constexpr MessageId kSixAtMost{4379};
/// Units between the star row and the sockets beneath it.
constexpr float kUnderStars = 4;

class UIBinderItemEquipSlot final : public ItemBinder<Ref<EquipmentSlot>> {
 public:
  enum Slot {
    Txt_Name = 1,
    SonItem_Equip = 2,
    Img_DisableFlag = 3,
    Txt_Lv = 4,
    Lst_JewelSlot = 5,
    Img_New = 6,
    Unlock_EquipSlotWings_Con = 7,
    Unlock_EquipSlotWings_Desc = 8,
    Img_Lv_Bg = 9,
    Img_NewEquip = 10,
    Efx_Action = 11,
    Txt_Star = 12,
    Img_StarBg = 13,
  };
  enum Event { CheckItemEquipSlot = 1 };

  void Refresh() override {
    if (!data) return;
    // Hidden for every slot type first, so that a cell reused for another slot keeps no wing
    // condition; just the Wings slot is then handed to UIFeatureUnlock.
    onUpdateState(Unlock_EquipSlotWings_Con, UIStateType::Hide);
    const int type = static_cast<int>(data->SlotType);
    if (data->SlotType == EquipmentSlotType::Wings) {
      UIFeatureUnlock::Add(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_WING, insID, Unlock_EquipSlotWings_Con,
                           Unlock_EquipSlotWings_Desc);
    }
    // Both marker keys end in the slot type, so type 3 gives "1034_3" and "1035_3". They are kept
    // in members because OnEnd has to remove the same keys that were added here.
    changeNewKey_ = "1034_" + ToText(type);
    newKey_ = "1035_" + ToText(type);
    UIFeatureNew::Instance().Add(changeNewKey_, insID, Img_NewEquip);
    UIFeatureNew::Instance().Add(newKey_, insID, Img_New);
    const Ref<Equipment>& worn = data->equipment();
    onUpdateState_ShowOrHide(Txt_Name, !worn);
    if (!worn) onUpdateTxt(Txt_Name, UIFeatureChara_Equip::GetEquipSlotName(data->SlotType));
    const bool open = UIFeatureChara::CheckEquipSlotIsEnable(type);
    onUpdateState_ShowOrHide(Img_DisableFlag, !open);
    if (open) {
      onUpdateState_ShowOrHide(SonItem_Equip, static_cast<bool>(worn));
      if (worn) onUpdateSonItem(SonItem_Equip, worn);
      UpdateLvAndJewelSlots();
    } else {
      onUpdateState(SonItem_Equip, UIStateType::Hide);
    }
    UpdateStar();
  }

  void OnEnable() override {
    if (!data) return;
    UpdateLvAndJewelSlots();
    UpdateStar();
  }

  void OnEnd() override {
    UIFeatureNew::Instance().Remove(changeNewKey_, insID, Img_NewEquip);
    UIFeatureNew::Instance().Remove(newKey_, insID, Img_New);
  }

  void UpdateLvAndJewelSlots() {
    if (!data) return;
    SetLv(data->Level());
    onUpdateLst(Lst_JewelSlot, UIFeatureChara_Equip::GetEquipJewelSlotsForShow(data->JewelSlots()));
  }

  /// The lock flag belongs to the slot's state alone.
  void UpdateStar() {
    if (!data) return;
    const int stars = UIFeatureChara_Equip::GetEquipInnerStar(data->SlotType);
    onUpdateState_ShowOrHide(Img_StarBg, stars > 0);
    if (stars > 0) onUpdateTxt(Txt_Star, UIFeatureChara_Equip::GetEquipBigStarByInnerStar(stars));
    PlaceSockets(stars > 0);
  }

  // Compares the slot's level with the one last drawn, so it has to run before anything else
  // passes the new level to SetLv. From 3 to 4 the effect plays; from 0 to 1 it does not, because
  // 0 is also the value of a cell that has drawn no level yet.
  void UpdateLvEfx() {
    if (!data) return;
    if (data->Level() > lv_ && lv_ != 0) onPlayEfx(Efx_Action);
    SetLv(data->Level());
  }

  void Check() {
    if (!data) return;
    // Stored before LoadUI, so that the slot type is in place when the window starts. An empty
    // slot that is not open loads no window.
    TD::val.Set(kSlotTypeKey, static_cast<int>(data->SlotType));
    if (const Ref<Equipment>& worn = data->equipment()) {
      UIHub::LoadUI(worn->Quality.QualityType() == ItemQualityType::White ? UIPanelType::DetailEquip_Chara_S_White
                                                                          : UIPanelType::DetailEquip_Chara_S);
    } else if (UIFeatureChara::CheckEquipSlotIsEnable(static_cast<int>(data->SlotType))) {
      UIHub::LoadUI(UIPanelType::EquipSelect_Chara);
    }
  }

 private:
  /// Under the star row while it shows, else in its place, so that no gap parts them from the piece. The slot is the
  /// list's content, which its box places.
  void PlaceSockets(bool underStars) {
    const Handle<gui::RectTransform> stars = GetRect(Img_StarBg);
    const Handle<SceneObject> list = GetObj(Lst_JewelSlot);
    const Handle<SceneObject> box = list ? list->Parent() : Handle<SceneObject>();
    gui::RectTransform* sockets = box ? gui::RectTransform::Of(*box) : nullptr;
    if (!stars || !sockets) return;
    // With the star row at y = -60 and 20 units high, the sockets go to -60 - (20 + 4) = -84, and
    // to -60 without stars. The position is worked out from the star row and not from the sockets'
    // own y, so repeated calls do not add up.
    const float y = stars->AnchoredPosition().y - (underStars ? stars->Height() + kUnderStars : 0);
    sockets->SetAnchoredPosition({sockets->AnchoredPosition().x, y});
  }

  // Every drawn level passes through here, which keeps lv_ equal to what the cell shows. Below 1
  // both the text and its background go.
  void SetLv(int level) {
    lv_ = level;
    onUpdateState_ShowOrHide(Img_Lv_Bg, level >= 1);
    onUpdateTxt(Txt_Lv, level < 1 ? std::string() : "+" + ToText(level));
  }

  int lv_ = 0;
  std::string newKey_;
  std::string changeNewKey_;
};

// Counts the marked entries of the shared melting list, so the result covers all cells and not
// just those on screen.
int TogCount() {
  return static_cast<int>(
      std::ranges::count_if(UIFeatureBag::equipMeltList, [](const auto& pick) { return pick.first; }));
}

// The pair's flag is read by Refresh as "worn", which decides between the wear button and the worn
// label.
class UIBinderItemEquip final : public ItemBinder<std::pair<bool, Ref<Equipment>>> {
 public:
  enum Slot {
    Btn_equip = 3,
    Tog_Check = 4,
    SonItem_Equip = 11,
    Img_New = 12,
    Img_CurEquipFlag_Bg = 13,
    Txt_CurEquipFlag = 14
  };
  enum Event { ClickEquipItemEquipment = 1, ClickCheckItemEquipment = 2 };

  void Refresh() override {
    Name(Btn_equip, Messages::kWear);
    Txt(Txt_CurEquipFlag, kWorn);
    equip_ = data.second;
    if (!equip_) return;
    onUpdateSonItem(SonItem_Equip, equip_);
    // Where the template has no marker object, newKey_ stays empty and OnEnd has nothing to
    // remove.
    if (GetObj(Img_New)) {
      newKey_ = "28_" + ToText(static_cast<int>(equip_->Slot)) + "_" + ToText(equip_->UId);
      UIFeatureNew::Instance().Add(newKey_, insID, Img_New);
    }
    // The toggle follows the shared list, so a pick survives the cell being rebuilt. A piece that
    // is not in the list leaves the toggle as it was.
    for (const auto& [picked, piece] : UIFeatureBag::equipMeltList) {
      if (piece == equip_) SetToggle(picked);
    }
    // A one-time request: the first cell that finds the key removes it and offers the wear button,
    // whatever its own flag says.
    if (TD::val.Contains(kDropDetailKey)) {
      TD::val.Remove(kDropDetailKey);
      SetEquiped(false);
    } else {
      SetEquiped(data.first);
    }
    TogShowOrHide();
  }

  void OnEnd() override {
    if (!newKey_.empty()) UIFeatureNew::Instance().Remove(newKey_, insID, Img_New);
  }

  // At the limit the toggles of unpicked pieces disappear, while a picked one stays so that it can
  // still be taken back.
  void TogShowOrHide() {
    if (!togCheck_) Visible(Tog_Check, TogCount() < kMeltPicks);
  }

  // At the limit a new pick is refused and its toggle set back, while an unpick goes through and
  // is broadcast so that the hidden toggles return. Below the limit the broadcast is sent just
  // when this pick fills the last place.
  void OnCheck(bool isChecked) {
    if (TogCount() >= kMeltPicks) {
      if (isChecked) {
        Refuse(kSixAtMost);
        SetToggle(false);
      } else {
        Pick(false);
        UINotifyMgr::Broadcast(Events::RefreshTogBtnTogCheck, 0);
      }
      return;
    }
    Pick(isChecked);
    if (TogCount() == kMeltPicks) UINotifyMgr::Broadcast(Events::RefreshTogBtnTogCheck, 0);
  }

  void OnEquip() {
    UIFeatureChara_Equip::EquipSlotWear(equip_);
    GuideNext("EquipSelect_Chara", "Button_Equip");
  }

 private:
  // Writes the mark to the shared list as well as to the cell's own pair, because TogCount reads
  // the list alone.
  void Pick(bool picked) {
    data.first = picked;
    for (auto& pick : UIFeatureBag::equipMeltList) {
      if (pick.second == equip_) pick.first = picked;
    }
    SetToggle(picked);
  }
  void SetToggle(bool on) {
    togCheck_ = on;
    Toggle(Tog_Check, on);
  }
  void SetEquiped(bool worn) {
    Visible(Btn_equip, !worn);
    Visible(Img_CurEquipFlag_Bg, worn);
  }

  // Its templates keep only what their list needs.
  void Txt(int slot, MessageId text) {
    if (GetObj(slot)) onUpdateTxt(slot, text);
  }
  void Name(int slot, MessageId name) {
    if (GetObj(slot)) onUpdateName(slot, name);
  }
  void Visible(int slot, bool shown) {
    if (GetObj(slot)) onUpdateState_ShowOrHide(slot, shown);
  }
  void Toggle(int slot, bool on) {
    if (GetObj(slot)) onUpdateToggle(slot, on);
  }

  Ref<Equipment> equip_;
  bool togCheck_ = false;
  std::string newKey_;
};

}  // namespace

void RegisterItemEquipSlot(UIHandler& handlers) {
  using Cell = UIBinderItemEquipSlot;
  handlers.Panel<Cell>(UIPanelType::ItemEquipSlot)
      .On(Cell::CheckItemEquipSlot, &Cell::Check)
      .OnSuccess(Events::ServerEquipSlotUseJewel, &Cell::UpdateLvAndJewelSlots)
      .OnSuccess(Events::ServerEquipSlotRemoveJewel, &Cell::UpdateLvAndJewelSlots)
      .OnSuccess(Events::ServerEquipSlotStarUp, &Cell::UpdateStar);
  using Piece = UIBinderItemEquip;
  handlers.Panel<Piece>(UIPanelType::ItemEquipment)
      .On(Piece::ClickEquipItemEquipment, &Piece::OnEquip)
      .On(Piece::ClickCheckItemEquipment, &Piece::OnCheck)
      .OnSuccess(Events::RefreshTogBtnTogCheck, &Piece::TogShowOrHide);
}

// Relies on each cell still holding its old level, and covers just the cells that exist now.
void UpdateEquipSlotLevelEffects() {
  for (const Ref<UIBinderItemEquipSlot>& cell : UIHub::GetBinders<UIBinderItemEquipSlot>(UIPanelType::ItemEquipSlot)) {
    cell->UpdateLvEfx();
  }
}

}  // namespace tavu
