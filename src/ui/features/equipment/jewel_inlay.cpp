// JewelInlay and ItemJewelSlot: the sockets of one slot, and one socket.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/player/equipment/equipment_slot.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/equipment/slots.h"
#include "game/tips/tips_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;

// Shows the sockets of one equipment slot, and lets the player unlock a socket, open the choice of
// a jewel for it, or remove all jewels at once. The panel fetches the socket list and passes it to
// the cells, each of which draws one socket as locked, ready to unlock, empty or filled. Changes
// go out as requests and the panel rebuilds its list when a reply succeeds, so nothing is altered
// here beforehand. The socket cell also serves smaller templates, so it checks that an object
// exists before it writes to it.
constexpr MessageId kRemoveAll{4847};
constexpr MessageId kNotReached{4846};
constexpr MessageId kInlayTitle{13028};
constexpr MessageId kInlaySubtitle{10826};
constexpr MessageId kUnlock{9369};
constexpr MessageId kUnlockAtLevel{9511};
constexpr MessageId kTooLow{4414};
constexpr MessageId kUnlockQuestion{4755};
constexpr MessageId kRemoveAllQuestion{4757};
constexpr int kGuideUnlockStep = 1455;
constexpr int kSocketUnlockTip = 32;

// The rows are numbered from 1 while SlotId counts from 0, so callers add 1: the socket with
// SlotId 0 reads row 1.
Ref<jewelslot_unlock_config> UnlockRow(int number) {
  return PrototypeStorage::Instance().dict_jewelslot_unlock_config.Get(number);
}

// Level and rebirth must both be met: for a row of level 40 and rebirth 1, a player of level 80
// without a rebirth fails. With no local player nothing can be reached.
bool CanReach(const jewelslot_unlock_config& row) {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  return me && me->Level().Level() >= row.level && me->RebirthLevel() >= row.reborn;
}

class UIBinderJewelInlay final : public ClosableBinder {
 public:
  enum Slot {
    Lst_Jewel = 4,
    Btn_RemoveAllJewel = 6,
    Img_Flag_Disable = 7,
    SonItem_Equip = 9,
    Txt_NotReach = 10,
    Txt_Title = 11,
    Txt_SubTitle = 12
  };
  enum Event { onCloseJewelInlay = 1, onRemoveAllJewelFromSlot = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kInlayTitle);
    onUpdateTxt(Txt_SubTitle, kInlaySubtitle);
    onUpdateName(Btn_RemoveAllJewel, kRemoveAll);
    onUpdateTxt(Txt_NotReach, kNotReached);
    // The slot is chosen once, at the start; later updates reuse equipSlot_. Without one the panel
    // keeps its titles and lists no sockets.
    equipSlot_ = ChosenSlot();
    if (equipSlot_ && equipSlot_->equipment()) onUpdateSonItem(SonItem_Equip, equipSlot_->equipment());
    OnUpdateJewelSlots();
    GuideNext("DetailEquip_Chara_S_White", "Btn_Jewel");
  }

  // Runs at the start and after each successful reply. slotList_ is replaced here together with
  // the shown list, so that HasJewels and RemoveAll work on the sockets the player sees.
  void OnUpdateJewelSlots() {
    if (!equipSlot_) return;
    slotList_ = UIFeatureChara_Equip::GetSlotsForInlay(equipSlot_->SlotType, true);
    onUpdateLst(Lst_Jewel, slotList_);
    const bool any = UIFeatureChara_Equip::HasJewels(slotList_);
    onUpdateState_ShowOrHide(Img_Flag_Disable, !any);
    onUpdateState(Btn_RemoveAllJewel, any ? UIStateType::Enable : UIStateType::Disable);
  }

  void RemoveAllJewelFromSlot() {
    // Tested again here, as the tap may come when there is no slot or no jewel to remove.
    if (!equipSlot_ || !UIFeatureChara_Equip::HasJewels(slotList_)) return;
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kRemoveAllQuestion), UIHub::ConfirmAndCancelButtons(),
                                  UIHub::OnConfirm([self = RefTo(this)] { self->RemoveAll(); }));
  }

  // Shared by the replies to setting and to removing a jewel. The broadcast reaches listeners
  // outside this panel, and the list is rebuilt last so that its cells show the new jewels.
  void RepJewelSlotChanged() {
    UINotifyMgr::Broadcast(Events::UpdateUIJewelSlot);
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    OnUpdateJewelSlots();
  }

 private:
  void RemoveAll() {
    const int part = static_cast<int>(equipSlot_->SlotType);
    // One request goes out per filled socket, with the position counted from 1: jewels at indexes
    // 0 and 2 send 1 and 3. The list itself is not changed in the loop; the replies rebuild it.
    for (int index = 0; index < std::ssize(slotList_); ++index) {
      if (!slotList_[index]->jewel()) continue;
      UIFeatureCommon::SaveCharacterAttribute();
      Protocol_character::EquipSlotRemoveJewel(part, index + 1);
    }
  }

  Ref<EquipmentSlot> equipSlot_;
  std::vector<Ref<JewelSlot>> slotList_;
};

// One socket, in the inlay list or among the small sockets of a slot cell. Locked, reach and jewel
// together decide what it shows.
class UIBinderItemJewelSlot final : public ItemBinder<Ref<JewelSlot>> {
 public:
  enum Slot {
    Txt_Name = 2,
    Img_Lock = 3,
    Btn_Unlock = 4,
    Img_Empty = 5,
    Txt_Attribute = 6,
    Btn_Rplace = 7,
    Txt_AddJewelSocketCost = 8,
    SonItem_Jewel = 10,
    Img_EmptySlotNew = 11,
    Img_CanMakeSlotNew = 12,
    Txt_UnLockDesc = 13,
  };
  enum Event { CheckItemJewelSlot = 1, OnUnlockJewelSlot = 2 };

  void Refresh() override {
    Name(Btn_Unlock, kUnlock);
    if (!data) return;
    // Slot type and socket number from 1: type 3 with SlotId 0 gives "3_1", and so the keys
    // "31_3_1" and "32_3_1".
    const std::string arg = ToText(static_cast<int>(data->EquipSlot)) + "_" + ToText(data->SlotId + 1);
    // The small sockets of the slot cells carry no red dots.
    if (GetObj(Img_EmptySlotNew)) emptySlotNewkey_ = "31_" + arg;
    if (GetObj(Img_CanMakeSlotNew)) canMakeSlotNewkey_ = "32_" + arg;
    if (!emptySlotNewkey_.empty()) UIFeatureNew::Instance().Add(emptySlotNewkey_, insID, Img_EmptySlotNew);
    if (!canMakeSlotNewkey_.empty()) UIFeatureNew::Instance().Add(canMakeSlotNewkey_, insID, Img_CanMakeSlotNew);
    // The state comes first and settles which buttons show; UpdateJewel then names the replace
    // button and fills in the jewel.
    UpdateSlotState();
    UpdateJewel();
  }

  void OnEnd() override {
    if (!data) return;
    if (!emptySlotNewkey_.empty()) UIFeatureNew::Instance().Remove(emptySlotNewkey_, insID, Img_EmptySlotNew);
    if (canMakeSlotNewkey_.empty()) return;
    UIFeatureNew::Instance().Remove(canMakeSlotNewkey_, insID, Img_CanMakeSlotNew);
    // The tip is reported as read when the cell goes away, and just while it still has a value, so
    // that no needless request is sent. The arguments are the same slot type and socket number
    // that the key was built from.
    if (UIFeatureTips::getTipsValue(canMakeSlotNewkey_) > 0) {
      Protocol_character::TipsRead(kSocketUnlockTip,
                                   TipsManager::getTipsArgStr(static_cast<int>(data->EquipSlot), data->SlotId + 1));
    }
  }

  void OnItemJewelSlotButton() {
    // A locked socket ignores the tap; its own button leads to OnUnlock.
    if (!data || data->Locked) return;
    TD::obj.Set(kSocketKey, data);
    TD::val.Set(kSocketPosKey, curIdxInList());
    UIFeatureCommon::OpenFeature(UIPanelType::JewelSelect_Chara);
  }

  void OnUnlock() {
    if (!data) return;
    const Ref<jewelslot_unlock_config> row = UnlockRow(curIdxInList() + 1);
    if (!row) return;
    const std::vector<std::string> reasons = CheckOpenSlot(*row);
    // While a guide plays the reasons are passed over, so that its step can go on to the dialog.
    // Otherwise all unmet conditions are shown together and the dialog stays closed.
    if (!reasons.empty() && !GuidePlaying()) {
      UIHudText_ValsChangeTip::Instance().Show(reasons, gui::TextAnchor::MiddleLeft);
      return;
    }
    // The price's own currency, which need not be gold.
    const auto& price = DataParserHelper::getIdAndNumsFromString(row->slot_cost);
    const Ref<Item> currency = price.empty() ? nullptr : ItemManager::CreateItem(price.front().id);
    UIHub::LoadCheckCostDialogUI(DataParserHelper::getMessage(Messages::kCost), currency ? currency->IconName : "",
                                 addJewelSocketCost_, DataParserHelper::getMessage(kUnlockQuestion),
                                 UIHub::ConfirmAndCancelButtons(),
                                 UIHub::OnConfirm([part = static_cast<int>(data->EquipSlot)] { Unlock(part); }));
    if (GuideStepIs(kGuideUnlockStep)) Module_Guide::Instance()->GoNext("JewelInlay", "Btn_Guide");
  }

 private:
  /// The socket's own slot, whichever panel listed the cell.
  static void Unlock(int part) {
    UIFeatureCommon::SaveCharacterAttribute();
    // The last argument is 1 while a guide plays and 0 otherwise.
    if (part >= 0) Protocol_character::EquipSlotAddJewelSlot(part, GuidePlaying() ? 1 : 0);
    GuideNext("CheckCostDialog", "Btn_Confirm");
  }

  // Collects every unmet condition instead of stopping at the first, so a player who lacks both
  // level and money sees two lines. An empty result means the socket may be opened.
  std::vector<std::string> CheckOpenSlot(const jewelslot_unlock_config& row) const {
    std::vector<std::string> conditions;
    if (!CanReach(row)) conditions.push_back(DataParserHelper::getMessage(kTooLow));
    if (!DataGetHelper::CheckConditionString(row.slot_cost))
      conditions.push_back(DataParserHelper::getMessage(Messages::kCannotPayYet));
    return conditions;
  }

  void UpdateSlotState() {
    const Ref<jewelslot_unlock_config> row = UnlockRow(data->SlotId + 1);
    // A socket without a row counts as out of reach: it shows the lock, but no level text.
    const bool reachable = row && CanReach(*row);
    // A reused cell keeps no level of the socket it showed before.
    const bool needsLevel = data->Locked && !reachable && row;
    Txt(Txt_UnLockDesc, needsLevel ? Replace(DataParserHelper::getMessage(kUnlockAtLevel), "%num%", ToText(row->level))
                                   : std::string());
    if (!data->Locked) {
      // An open socket can take or change a jewel, and it shows the empty image until it holds
      // one.
      SetStates(false, false, !data->jewel(), true);
      return;
    }
    // A locked socket shows either the unlock button or the lock with the empty image, never both,
    // and cannot take a jewel.
    SetStates(!reachable, reachable, !reachable, false);
    if (!row) return;
    const auto& price = DataParserHelper::getIdAndNumsFromString(row->slot_cost);
    // Just the first entry of the price is used. The amount is kept for OnUnlock, which shows it
    // in the cost dialog.
    if (!price.empty()) addJewelSocketCost_ = price.front().num;
    Txt(Txt_AddJewelSocketCost, UIFeatureCommon::GetAmountStyle(addJewelSocketCost_));
  }

  void SetStates(bool lock, bool canBeUnlock, bool empty, bool canReplace) {
    Visible(Img_Lock, lock);
    Visible(Btn_Unlock, canBeUnlock);
    Visible(Img_Empty, empty);
    Visible(Btn_Rplace, canReplace);
  }

  void UpdateJewel() {
    const Ref<Jewel>& jewel = data->jewel();
    Visible(SonItem_Jewel, static_cast<bool>(jewel));
    // A socket that holds a jewel offers to change it.
    Name(Btn_Rplace, jewel ? Messages::kReplace : kSetJewel);
    // An emptied socket names no jewel: the cell is reused when the list is rebuilt.
    if (!jewel) {
      Txt(Txt_Name, std::string());
      Txt(Txt_Attribute, std::string());
      return;
    }
    SonItem(SonItem_Jewel, jewel);
    Txt(Txt_Name, jewel->Name);
    const auto lines = jewel->Stats().StatsStringList();
    // Just the first attribute line is shown, and a jewel without any clears the text of the one
    // before.
    Txt(Txt_Attribute, lines.empty() ? std::string() : lines.begin()->second);
  }

  // Its small templates leave out what only the inlay shows.
  template <class Value>
  void Txt(int slot, const Value& value) {
    if (GetObj(slot)) onUpdateTxt(slot, value);
  }
  void Name(int slot, MessageId name) {
    if (GetObj(slot)) onUpdateName(slot, name);
  }
  void Visible(int slot, bool shown) {
    if (GetObj(slot)) onUpdateState_ShowOrHide(slot, shown);
  }
  void SonItem(int slot, const Ref<Jewel>& jewel) {
    if (GetObj(slot)) onUpdateSonItem(slot, jewel);
  }

  std::string emptySlotNewkey_;
  std::string canMakeSlotNewkey_;
  // Set by UpdateSlotState for a locked socket and read by OnUnlock.
  int addJewelSocketCost_ = 0;
};

}  // namespace

void RegisterJewelInlay(UIHandler& handlers) {
  using Panel = UIBinderJewelInlay;
  // Replies to setting and removing a jewel take the longer path, which also shows the changed
  // attributes; a new socket just rebuilds the list.
  handlers.Panel<Panel>(UIPanelType::JewelInlay)
      .OnClose(Panel::onCloseJewelInlay)
      .On(Panel::onRemoveAllJewelFromSlot, &Panel::RemoveAllJewelFromSlot)
      .OnSuccess(Events::UIEquipSlotAddJewelSlot, &Panel::OnUpdateJewelSlots)
      .OnSuccess(Events::ServerEquipSlotUseJewel, &Panel::RepJewelSlotChanged)
      .OnSuccess(Events::ServerEquipSlotRemoveJewel, &Panel::RepJewelSlotChanged);
  using Cell = UIBinderItemJewelSlot;
  handlers.Panel<Cell>(UIPanelType::ItemJewelSlot)
      .On(Cell::CheckItemJewelSlot, &Cell::OnItemJewelSlotButton)
      .On(Cell::OnUnlockJewelSlot, &Cell::OnUnlock);
}

}  // namespace tavu
