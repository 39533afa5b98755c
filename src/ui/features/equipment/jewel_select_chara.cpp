// DetailJewel_Bag, DetailJewel_Equiped, JewelSelect_Chara and ItemJewelEquip: one jewel, and the choice for a socket.
#include <algorithm>

#include "data/conditions/message_ids.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/player.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/inventory.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/common/colors.h"
#include "game/rules/equipment/slots.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/cells/item_common_item.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"
#include "ui/widgets/lists/list_room_note.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;
constexpr MessageId kRemove{4543};
constexpr MessageId kHeld{4544};
constexpr MessageId kJewelTitle{13004};
constexpr MessageId kJewelType{4545};
constexpr MessageId kAttribute{4546};
constexpr MessageId kChoiceTitle{13010};
// Played in place of the default button sound once a jewel has been sent to a socket.
constexpr int kSetSound = 910015;

// Without a local player the list is empty, so callers can search or filter it without a check of
// their own.
std::vector<Ref<Jewel>> BagJewels() {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  return me ? me->InventoryMgr().jewelBag().GetItems<Jewel>() : std::vector<Ref<Jewel>>();
}

// The text is the second half of the first stat pair. A jewel without stat lines gives an empty
// string, since begin() of an empty list must not be read.
std::string FirstAttribute(Jewel& jewel) {
  const auto lines = jewel.Stats().StatsStringList();
  return lines.empty() ? std::string() : lines.begin()->second;
}

// Shows one jewel, taken from TD::obj under kSelectedJewelKey at start. Depending on whether
// kSetJewelKey was left in TD::val, it offers either the button that leads to combining or the one
// that takes the jewel out of its sockets.
class UIBinderJewelDetail final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Count = 6,
    Con_ComposeEquipButton = 7,
    Con_RemoveEquipButton = 8,
    SonItem_JewelDetail = 9,
    Btn_GoCompositeUI = 10,
    Btn_Remove = 11,
    Txt_CountTip = 12,
    Txt_DesTitle = 13,
    Txt_Des = 14,
    Txt_Title = 15,
  };
  enum Event { onClose_JewelDetail = 1, onComposite_JewelDetail = 2, Remove_JewelDetail = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kJewelTitle);
    onUpdateName(Btn_GoCompositeUI, Messages::kCombine);
    onUpdateName(Btn_Remove, kRemove);
    onUpdateTxt(Txt_CountTip, kHeld);
    onUpdateTxt(Txt_DesTitle, Messages::kDescription);
    // The opener has to store the jewel before loading this panel, because it is read only here.
    // If there is none, the titles and buttons are still set and the jewel's own fields stay
    // unfilled.
    jewel_ = TD::obj.Get<Jewel>(kSelectedJewelKey);
    if (jewel_) {
      onUpdateTxt(Txt_Des, jewel_->Description);
      onUpdateSonItem(SonItem_JewelDetail, jewel_);
      UpdateCount();
    }
    // The presence of the key is the message; its value is not read. It is removed at once, so
    // that the next opening, unless the key is set again, shows the combine button and not the
    // remove button.
    const bool set = TD::val.Contains(kSetJewelKey);
    TD::val.Remove(kSetJewelKey);
    onUpdateState_ShowOrHide(Con_ComposeEquipButton, !set);
    onUpdateState_ShowOrHide(Con_RemoveEquipButton, set);
  }

  // Runs at start and again on UIUpdateJewel. It reads Stack from the jewel object kept since
  // OnStart and does not look the bag up again.
  void UpdateCount() {
    if (jewel_) onUpdateTxt(Txt_Count, jewel_->Stack);
  }

  void onCompositeJewel() {
    // The check comes before Close, so a player who may not combine yet keeps this panel open. No
    // jewel is passed on here: the combine panel reads the same kSelectedJewelKey that this panel
    // was opened with.
    if (!UIFeatureCommon::CheckAvailable(UIPanelType::JewelSelect_Combine)) return;
    Close();
    UIHub::LoadUI(UIPanelType::JewelSelect_Combine);
  }

  void RemoveJewel() { UIFeatureChara_Equip::RemoveEquipedSameJewels(jewel_); }

 private:
  Ref<Jewel> jewel_;
};

// Describes a jewel that sits in a socket and can take its like out of all the player's equipment
// slots. It reads the jewel from kSelectedJewelKey, as the bag's detail panel does, but sends the
// removal requests itself, one for each matching socket.
class UIBinderEquipedJewel final : public ClosableBinder {
 public:
  enum Slot {
    Img_JewelIcon = 1,
    Img_JewelQuality = 2,
    Txt_JewelName = 3,
    Txt_JewelType = 4,
    Txt_Attribute = 5,
    Txt_Count = 6,
    Obj_RemoveEquipButton = 7,
    Txt_JewelTypeTitle = 8,
    Txt_AttributeTitle = 9,
    Txt_CountTitle = 10,
  };
  enum Event { onRemoveThisKindJewelFromSlot = 1, onCloseEquipedJewelDetail = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_JewelTypeTitle, kJewelType);
    onUpdateTxt(Txt_AttributeTitle, kAttribute);
    onUpdateTxt(Txt_CountTitle, kHeld);
    onUpdateName(Obj_RemoveEquipButton, kRemove);
    jewel_ = TD::obj.Get<Jewel>(kSelectedJewelKey);
    // The fixed titles are already set at this point; the lines below all dereference the jewel.
    if (!jewel_) return;
    onUpdateImg(Img_JewelIcon, jewel_->IconName);
    onUpdateColor(Img_JewelQuality, UIFeatureCommon::GetQualityColor(jewel_->Quality.QualityType()));
    onUpdateTxt(Txt_JewelName, jewel_->Name);
    onUpdateTxt(Txt_JewelType, UIFeatureChara_Equip::GetPaperAttrName(static_cast<int>(jewel_->StatType)));
    onUpdateTxt(Txt_Attribute, FirstAttribute(*jewel_));
    onUpdateTxt(Txt_Count, jewel_->Stack);
  }

  /// Every socket that holds one like it, positions counted from 1 as the jewel requests count them.
  void onRemoveJewelFromSlotButton() {
    const Ref<Player> me = PlayerManager::LocalPlayer();
    if (!me || !jewel_) return;
    for (const auto& [type, slot] : me->equipmentSlots().Slots()) {
      for (const Ref<JewelSlot>& socket : slot->JewelSlots()) {
        const Ref<Jewel>& set = socket->jewel();
        if (!set) break;
        // Both id and level must agree for a jewel to count as the same kind. Another jewel that
        // merely raises the same stat stays in its socket.
        if (set->Id != jewel_->Id || set->JewelLevel != jewel_->JewelLevel) continue;
        UIFeatureCommon::SaveCharacterAttribute();
        // SlotId counts from 0, so the socket with SlotId 2 is sent as position 3.
        Protocol_character::EquipSlotRemoveJewel(static_cast<int>(type), socket->SlotId + 1);
      }
    }
    // Sent once after the loop, also when no socket matched, and without waiting for the answers
    // to the requests.
    UINotifyMgr::Broadcast(Events::RemoveUIEquipedJewel);
  }

 private:
  Ref<Jewel> jewel_;
};

// Lists the bag jewels that may go into one socket, which the opener leaves under kSocketKey. An
// empty socket uses the tall list alone; a filled one shows its jewel on top and a shorter list of
// replacements below. The cells send the requests, and a successful answer comes back through
// JewelSlotChanged, which refreshes and closes the panel.
class UIBinderJewelSelect_Chara final : public ClosableBinder {
 public:
  enum Slot {
    Obj_JewelEquiped = 1,
    Lst_jewel = 2,
    Lst_jewelShort = 3,
    Obj_jewelLst = 4,
    Obj_jewelShortLst = 5,
    Txt_Title = 6,
    Con_Note = 7,
    Con_NoteShort = 9
  };
  enum Event { onCloseReplaceJewel = 1 };

  /// The socket of the choice opened last; its cells compare with it.
  static inline Ref<JewelSlot> jewelSlot;

  void OnStart() override {
    // As tall as the Jewels window it opens over, so that none of that window shows round it.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID)) UIHub::CoverWindowUnder(*holder);
    onUpdateTxt(Txt_Title, kChoiceTitle);
    // Must be set before the lists are filled, because UIBinderItemJewel::Refresh compares its
    // jewel with this socket to choose its button.
    jewelSlot = TD::obj.Get<JewelSlot>(kSocketKey);
    UpdateJewelSlotList();
  }

  // The boxes take their height from the window under them, which may settle after the lines are given.
  void OnUpdate() override {
    const bool filled = static_cast<bool>(equipedItem_);
    const int lines = static_cast<int>(lines_);
    // The line count goes to the note of the list on show, and the other note gets 0. With a
    // filled socket and 4 candidates, note_ gets 0 and shortNote_ gets 4.
    note_.Place(*this, filled ? 0 : lines);
    shortNote_.Place(*this, filled ? lines : 0);
  }

  void UpdateJewelSlotList() {
    std::vector<Ref<Jewel>> candidates = BagJewels();
    // Set before the candidates are filtered, since both filters read equipedItem_. It is null for
    // an empty socket and also when no socket was stored.
    equipedItem_ = jewelSlot ? jewelSlot->jewel() : nullptr;
    const bool filled = static_cast<bool>(equipedItem_);
    onUpdateState_ShowOrHide(Obj_jewelLst, !filled);
    onUpdateState_ShowOrHide(Obj_jewelShortLst, filled);
    onUpdateState_ShowOrHide(Obj_JewelEquiped, filled);
    if (filled) onUpdateSonItem(Obj_JewelEquiped, equipedItem_);
    candidates = filled ? GetEnbledJewelsForEquipedSlot(candidates) : GetEnbledJewelsForSlot(candidates);
    // Highest level first; jewels of equal level keep the order they have in the bag.
    std::ranges::stable_sort(candidates, std::greater{}, &Jewel::JewelLevel);
    onUpdateLst(filled ? Lst_jewelShort : Lst_jewel, candidates);
    // Kept for OnUpdate, which places the notes by this count and does not see the list itself.
    lines_ = candidates.size();
  }

 private:
  /// One jewel of a stat to a slot; the one being replaced frees its own.
  std::vector<Ref<Jewel>> GetEnbledJewelsForSlot(const std::vector<Ref<Jewel>>& jewels) const {
    const auto type = static_cast<EquipmentSlotType>(TD::val.Get<int>(kSlotTypeKey));
    // The stats already used by jewels in the slots that GetSlotsForInlay returns for this slot
    // type. A candidate whose stat is among them is left out.
    std::vector<ActorStatType> taken = UIFeatureChara_Equip::GetEquipedJewelTypes(
        UIFeatureChara_Equip::GetEquipedJewels(UIFeatureChara_Equip::GetSlotsForInlay(type, false)));
    if (equipedItem_) {
      // Only one entry is erased, the one the replaced jewel accounts for. With stats A and B
      // taken and an A jewel in this socket, B remains taken, so candidates of A or C are offered
      // and those of B are not.
      if (const auto own = std::ranges::find(taken, equipedItem_->StatType); own != taken.end()) taken.erase(own);
    }
    std::vector<Ref<Jewel>> open;
    for (const Ref<Jewel>& jewel : jewels) {
      if (std::ranges::find(taken, jewel->StatType) == taken.end()) open.push_back(jewel);
    }
    return open;
  }

  // Needs a filled socket, as equipedItem_ is dereferenced for each jewel. Jewels with the id
  // already set are dropped first, because swapping one for its like would change nothing; the
  // stat rule then applies to the rest.
  std::vector<Ref<Jewel>> GetEnbledJewelsForEquipedSlot(const std::vector<Ref<Jewel>>& jewels) const {
    std::vector<Ref<Jewel>> others;
    for (const Ref<Jewel>& jewel : jewels) {
      if (jewel->Id != equipedItem_->Id) others.push_back(jewel);
    }
    return GetEnbledJewelsForSlot(others);
  }

  Ref<Jewel> equipedItem_;
  std::size_t lines_ = 0;
  ListRoomNote note_{Lst_jewel, Con_Note, Obj_jewelLst}, shortNote_{Lst_jewelShort, Con_NoteShort, Obj_jewelShortLst};
};

// One jewel with its count and a single button: set it, or remove it if it is the one already in
// the socket being chosen for. The socket comes from UIBinderJewelSelect_Chara::jewelSlot, and the
// position for the requests from TD::val.
class UIBinderItemJewel final : public ItemBinder<Ref<Jewel>> {
 public:
  enum Slot {
    Txt_Count = 5,
    Obj_EquipButton = 6,
    Obj_RemoveEquipButton = 7,
    SonItem_JewelDetail = 8,
    Txt_Count_Title = 9
  };
  enum Event { onEquipJewel = 1, onRemoveFromSlot = 2 };

  void Refresh() override {
    onUpdateTxt(Txt_Count_Title, kHeld);
    onUpdateName(Obj_EquipButton, kSetJewel);
    onUpdateName(Obj_RemoveEquipButton, kRemove);
    if (!data) return;
    onUpdateSonItem(SonItem_JewelDetail, data);
    const Ref<JewelSlot>& socket = UIBinderJewelSelect_Chara::jewelSlot;
    // Compared by UId and not by Id, so that a bag stack of the same kind is not taken for the
    // jewel in the socket.
    alreadyEquip_ = socket && socket->jewel() && socket->jewel()->UId == data->UId;
    onUpdateState_ShowOrHide(Obj_EquipButton, !alreadyEquip_);
    onUpdateState_ShowOrHide(Obj_RemoveEquipButton, alreadyEquip_);
    int count = data->Stack;
    // For the jewel in the socket the count shown is what the bag still holds of its kind, not its
    // own Stack. With a stack of 4 of the same id in the bag it shows 4, and with none it shows 0.
    if (alreadyEquip_) {
      const std::vector<Ref<Jewel>> bag = BagJewels();
      const auto held = std::ranges::find(bag, data->Id, &Jewel::Id);
      count = held == bag.end() ? 0 : (*held)->Stack;
    }
    onUpdateTxt(Txt_Count, count);
  }

  void onEquipJewelButton() {
    if (!data) return;
    UIFeatureCommon::SaveCharacterAttribute();
    // The stored socket position counts from 0 and the request from 1, so position 0 is sent as 1.
    // Nothing on screen changes here; the choice is refreshed and closed when the server answers
    // with code 0.
    Protocol_character::EquipSlotUseJewel(TD::val.Get<int>(kSlotTypeKey), TD::val.Get<int>(kSocketPosKey) + 1,
                                          data->Id);
    AudioManager::Instance().Skip_Default_Button_Sound = true;
    AudioManager::Instance().PlayUISE(kSetSound);
  }

  // Needs no check of data, since the request names only the slot and the position, not the jewel.
  void onRemoveJewelFromSlotButton() {
    UIFeatureCommon::SaveCharacterAttribute();
    Protocol_character::EquipSlotRemoveJewel(TD::val.Get<int>(kSlotTypeKey), TD::val.Get<int>(kSocketPosKey) + 1);
  }

 private:
  bool alreadyEquip_ = false;
};

// Common end of a successful set or removal: each open choice rebuilds its lists from the socket
// and the bag, and then the panel closes.
void JewelSlotChanged() {
  for (const auto& panel : UIHub::GetBinders<UIBinderJewelSelect_Chara>(UIPanelType::JewelSelect_Chara)) {
    panel->UpdateJewelSlotList();
  }
  UIHub::CloseUI(UIPanelType::JewelSelect_Chara);
}

}  // namespace

void RegisterJewelSelect(UIHandler& handlers) {
  using Detail = UIBinderJewelDetail;
  handlers.Panel<Detail>(UIPanelType::DetailJewel_Bag)
      .OnClose(Detail::onClose_JewelDetail)
      .On(Detail::onComposite_JewelDetail, &Detail::onCompositeJewel)
      .On(Detail::Remove_JewelDetail, &Detail::RemoveJewel)
      .Listen(Events::UIUpdateJewel, &Detail::UpdateCount);
  using Set = UIBinderEquipedJewel;
  handlers.Panel<Set>(UIPanelType::DetailJewel_Equiped)
      .On(Set::onRemoveThisKindJewelFromSlot, &Set::onRemoveJewelFromSlotButton)
      .OnClose(Set::onCloseEquipedJewelDetail);
  using Choice = UIBinderJewelSelect_Chara;
  handlers.Panel<Choice>(UIPanelType::JewelSelect_Chara).OnClose(Choice::onCloseReplaceJewel);
  // Only code 0 counts as success. After any other code the choice stays open and unchanged, so
  // the player can pick again.
  handlers.Listen(Events::ServerEquipSlotUseJewel, [](int code) {
    if (code == 0) JewelSlotChanged();
  });
  handlers.Listen(Events::ServerEquipSlotRemoveJewel, [](int code) {
    if (code == 0) JewelSlotChanged();
  });
  using Cell = UIBinderItemJewel;
  handlers.Panel<Cell>(UIPanelType::ItemJewelEquip)
      .On(Cell::onEquipJewel, &Cell::onEquipJewelButton)
      .On(Cell::onRemoveFromSlot, &Cell::onRemoveJewelFromSlotButton);
}

}  // namespace tavu
