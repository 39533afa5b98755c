// PetMain, ItemPetSlot and ItemFightAttr: the pet page, its carry and fight slots and the stats that they lend.
#include <algorithm>
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/system_unlock.h"
#include "engine/gui/rect_transform.h"
#include "game/rules/pet/attributes.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/widgets/lists/list_room_note.h"

namespace tavu {
namespace {

// Builds the pet page: four carry slots, the fighter's card, and two lists of what the pets lend.
// UpdatePetMain refills all of them at the start and again whenever the pet or item data changes,
// and it stores the line counts that OnUpdate uses to lay out the notes. Each slot cell works out
// its own state from the character's level and the pet in it, then hands the slot number and pet
// on through `TD::val` before it opens the next panel. The page and its cells register their
// new-marks at the start and must remove them at the end.
constexpr int kGuidePetGroup = 37;
constexpr std::string_view kStorageKey = "1015";
constexpr std::string_view kHuntKey = "1017";
constexpr int kHuntTip = 64;
constexpr MessageId kNoneLent{208018};
constexpr MessageId kNoSpecial{208019};
// The fighter's card as a phone shows it, and the most a taller screen scales it by: past that its picture blurs.
constexpr float kFightCardHeight = 260;
constexpr float kFightCardMostScale = 1.7F;

class UIBinderPetMain final : public UIBinder {
 public:
  enum Slot {
    Lst_PetSlot = 1,
    Con_FightSlot = 2,
    Lst_FightAttr = 3,
    Lst_PetFightSpecial = 4,
    Txt_Warehouse = 5,
    Txt_Seek = 6,
    Img_WareHouseNew = 7,
    Img_SeekNew = 8,
    Unlock_PetTreasureHunt_Con = 9,
    Unlock_PetTreasureHunt_Desc = 10,
    Txt_HelpDes = 11,
    Txt_HelpNotify = 12,
    Txt_Pos1 = 13,
    Txt_Pos2 = 14,
    Txt_Pos3 = 15,
    Txt_Title = 16,
    Btn_PetReborn = 17,
    UnLock_PetRebornCon = 18,
    UnLock_PetRebornDes = 19,
    Txt_Fighter = 20,
    // Shown by the two lists while no pet is in a slot.
    Txt_NoneLent = 21,
    Txt_NoSpecial = 22,
    Obj_FightRoom = 23,
    // The boxes of what the pets lend, and the words in the room their few lines leave.
    Obj_LentBox = 24,
    Obj_SpecialBox = 25,
    Con_LentNote = 26,
    Con_SpecialNote = 27,
  };
  enum Event { ToWarehouse_PetMain = 1, Seek_PetMain = 2, PetReborn_PetMain = 3 };

  void OnStart() override {
    constexpr std::pair<int, MessageId> kTexts[] = {
        {Txt_Title, MessageId{13130}},     {Txt_Fighter, Messages::kFighting}, {Txt_HelpDes, MessageId{4987}},
        {Txt_HelpNotify, MessageId{4988}}, {Txt_Pos1, MessageId{4985}},        {Txt_Pos2, MessageId{4986}},
        {Txt_Pos3, MessageId{4986}},       {Txt_Warehouse, MessageId{4023}},   {Txt_Seek, MessageId{4024}},
        {Txt_NoneLent, kNoneLent},         {Txt_NoSpecial, kNoSpecial}};
    for (const auto& [slot, message] : kTexts) onUpdateTxt(slot, message);
    onUpdateName(Btn_PetReborn, Messages::kPetRebirth);
    // The row holds four of the five slot numbers; the fighter's card is filled apart from it,
    // with kFightSlot.
    lst_ = {1, 2, 4, 5};
    // A locked button keeps its caption under its picture, which names it.
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_ADVENTURE, insID, Unlock_PetTreasureHunt_Con,
                                   Unlock_PetTreasureHunt_Desc);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_REBORN, insID, UnLock_PetRebornCon,
                                   UnLock_PetRebornDes);
    // These two marks are registered under this instance's id, and OnEnd removes them with the
    // same key, slot and flag. Change both places together.
    UIFeatureNew::Instance().Add(std::string(kStorageKey), insID, Img_WareHouseNew, false);
    UIFeatureNew::Instance().Add(std::string(kHuntKey), insID, Img_SeekNew, false);
    FitFightCard();
    UpdatePetMain();
  }

  /// A taller screen gives the fighter's card more room than a phone's; the card fills it, as far as its picture
  /// stays sharp, rather than leave a band bare around it.
  void FitFightCard() {
    const Handle<gui::RectTransform> room = GetRect(Obj_FightRoom);
    // Without the room's rectangle the card keeps the scale of its template.
    if (!room) return;
    // A room 390 high gives 390 / 260 = 1.5. A room of 200 stays at 1, so the card never shrinks,
    // and one of 600 stops at 1.7, the limit reached at 442.
    const float scale = std::clamp(room->Height() / kFightCardHeight, 1.0F, kFightCardMostScale);
    onUpdateScale(Con_FightSlot, Vec3{scale, scale, 1});
  }

  void UpdatePetMain() {
    onUpdateLst(Lst_PetSlot, lst_);
    onUpdateSonItem(Con_FightSlot, kFightSlot);
    const std::vector<std::string> lent = UIFeaturePet::GetAllMyPetsFightAttr();
    const auto specials = UIFeaturePet::GetMyAllPetsFightSpecials();
    // The counts are kept so that OnUpdate can place the notes without gathering the stats again.
    // They must come from the same vectors as the lists, or the notes would be laid out for a
    // different number of lines.
    lentLines_ = static_cast<int>(lent.size());
    specialLines_ = static_cast<int>(specials.size());
    onUpdateLst(Lst_FightAttr, lent);
    onUpdateLst(Lst_PetFightSpecial, specials);
  }

  // The boxes take their height from the page, which may settle after the lines are given. They stand side by side,
  // so both notes take the room under the longer of their lines and read as one line.
  void OnUpdate() override {
    // The larger of the two lengths goes to both Place calls, so it has to be known before either
    // note is placed.
    const float beneath = std::max(lentNote_.Length(*this, lentLines_), specialNote_.Length(*this, specialLines_));
    lentNote_.Place(*this, lentLines_, true, beneath);
    specialNote_.Place(*this, specialLines_, true, beneath);
  }

  void OnEnable() override {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // The guide starts only if its group is not complete and nothing is playing, so coming back to
    // the page doesn't interrupt a guide under way.
    if (!guide || guide->CheckHasComplete(kGuidePetGroup) || guide->isPlaying()) return;
    guide->CheckEnterPanel(UIPanelType::PetMain);
    guide->TriggerEvt("Guide_PetFeed");
  }

  void ToWarehouse() { UIFeatureCommon::OpenFeature(UIPanelType::PetStorage); }

  void Seek() {
    // The tip is reported as read only while its value is above zero, so later visits to the hunt
    // send no needless request.
    if (UIFeatureTips::getTipsValue(ToText(kHuntTip)) > 0) Protocol_character::TipsRead(kHuntTip, "");
    UIFeatureCommon::OpenFeature(UIPanelType::PetTreasureHuntingMain);
    // The guide moves on only after the hunt's panel has been asked to open, and only if one is
    // playing.
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
      guide->GoNext("PetMain", "Btn_Seek");
    }
  }

  void PetReborn() { UIFeatureCommon::OpenFeature(UIPanelType::PetReborn); }

  void ShowChangeAttrValue() { UIFeatureCommon::ShowModifiedAttributePairStrings(); }

  void OnEnd() override {
    UIFeatureNew::Instance().Remove(std::string(kStorageKey), insID, Img_WareHouseNew, false);
    UIFeatureNew::Instance().Remove(std::string(kHuntKey), insID, Img_SeekNew, false);
  }

 private:
  std::vector<int> lst_;
  int lentLines_ = 0, specialLines_ = 0;
  ListRoomNote lentNote_{Lst_FightAttr, Con_LentNote, Obj_LentBox};
  ListRoomNote specialNote_{Lst_PetFightSpecial, Con_SpecialNote, Obj_SpecialBox};
};

/// A slot opens at a character level of its own.
int UnlockLevel(int slot) {
  const Ref<pet_slot_unlock_setting>& setting = PrototypeStorage::Instance().s_pet_slot_unlock_setting;
  // Without the setting every slot asks for level 0, which leaves the level check in UpdatePetSlot
  // to pass for any loaded character of level 0 or more.
  if (!setting) return 0;
  const int levels[] = {setting->pet_slot1_unlock_level, setting->pet_slot2_unlock_level,
                        setting->pet_slot3_unlock_level, setting->pet_slot4_unlock_level,
                        setting->pet_slot5_unlock_level};
  // Slots count from 1 and the array from 0, so slot 4 reads levels[3]. The caller must keep the
  // number within 1 to 5, as nothing is checked here.
  return levels[slot - 1];
}

// One slot cell, in one of three states: locked, empty or held. OnStart gives it its number,
// UpdatePetSlot derives the state, and DoAddOrReplace acts on the state last set.
class UIBinderItemPetSlot final : public UIBinder {
 public:
  enum Slot {
    Con_SonItemPetInfo = 1,
    Txt_Add = 2,
    Con_Lock = 3,
    Txt_UnLockCondition = 4,
    Btn_AddOrReplace = 5,
    Img_New = 6,
    Img_Bg = 7,
  };
  enum Event { DoAddOrReplace_ItemPetSlot = 1 };
  enum Status { Locked = 0, Empty = 1, Held = 2 };

  using UIBinder::OnStart;
  void OnStart(const AnyValue& slotIndex) override {
    SlotIndex = slotIndex.As<int>();
    onUpdateTxt(Txt_Add, MessageId{10013});
    // A cell can be started again with another number, so the mark of its former key goes before
    // the new one is added. Slot 4 has the key "36_4".
    if (!newKey_.empty()) UIFeatureNew::Instance().Remove(newKey_, insID, Img_New, false);
    newKey_ = "36_" + ToText(SlotIndex);
    UIFeatureNew::Instance().Add(newKey_, insID, Img_New, false);
    UpdatePetSlot();
  }

  void UpdatePetSlot() {
    // A number outside 1 to 5 leaves the cell as it is, and keeps UnlockLevel within its array.
    if (SlotIndex < 1 || SlotIndex > 5) return;
    const int level = UnlockLevel(SlotIndex);
    const auto& me = DataStorage::Instance().my_character_info;
    // The slot opens at exactly its level, not one above. Until the character's data is there, it
    // counts as locked.
    if (me && me->level >= level) {
      UpdateUnLockedPetSlot(SlotIndex);
      return;
    }
    SetSlotStatus(Locked);
    // The text is set outside SetSlotStatus, which returns early for a cell that is already locked
    // and would otherwise leave a fresh one without its condition.
    onUpdateTxt(Txt_UnLockCondition,
                Replace(DataParserHelper::getMessage(Messages::kOpensAtLevel), "%num%", ToText(level)));
  }

  void UpdateUnLockedPetSlot(int slotIndex) {
    const Ref<pet_info> pet = UIFeaturePet::CheckSlotHavePet(slotIndex);
    if (!pet) {
      SetSlotStatus(Empty);
      return;
    }
    SetSlotStatus(Held);
    // Passed on even when the cell was already held, so that a swap of one pet for another reaches
    // the picture.
    onUpdateSonItem(Con_SonItemPetInfo, pet->pet_id);
  }

  void DoAddOrReplace() {
    // Written before either panel opens, since both the change of a held pet and the filling of an
    // empty slot need to know which slot is meant. A locked cell opens nothing.
    TD::val.Set(PetKeys::kSlotIndex, SlotIndex);
    if (status_ == Held) {
      if (const Ref<pet_info> pet = UIFeaturePet::CheckSlotHavePet(SlotIndex)) {
        TD::val.Set(PetKeys::kDetailPet, pet->pet_id);
      }
      // Mode 0 makes the detail a single card without arrows.
      TD::val.Set(PetKeys::kDetailMode, 0);
      UIFeatureCommon::OpenFeature(UIPanelType::PetDetail);
    } else if (status_ == Empty) {
      UIHub::LoadUI(UIPanelType::SelectPet);
    }
  }

  void OnEnd() override {
    // The key is still empty if the cell was never given a slot number, and then there is no mark
    // to remove.
    if (!newKey_.empty()) UIFeatureNew::Instance().Remove(newKey_, insID, Img_New, false);
  }

  int SlotIndex = 0;

 private:
  // A fresh cell is locked, so a locked slot keeps its template's own look.
  void SetSlotStatus(Status status) {
    // An unchanged state touches no control. This relies on the starting value of status_ matching
    // the look of the template.
    if (status == status_) return;
    status_ = status;
    onUpdateState(Con_SonItemPetInfo, UIStateType::Hide);
    onUpdateState(Img_Bg, UIStateType::Hide);
    onUpdateState(Con_Lock, UIStateType::Hide);
    // Everything is hidden and the button disabled first, so each state needs to turn on only what
    // it shows. Going from empty to held hides the background, shows the pet and enables the
    // button again.
    onUpdateState(Btn_AddOrReplace, UIStateType::Disable);
    if (status == Locked) {
      onUpdateState(Con_Lock, UIStateType::Show);
      return;
    }
    onUpdateState(status == Empty ? Img_Bg : Con_SonItemPetInfo, UIStateType::Show);
    onUpdateState(Btn_AddOrReplace, UIStateType::Enable);
  }

  Status status_ = Locked;
  std::string newKey_;
};

/// "Attack+12" as a name and its "+12".
class UIBinderItemFightAttr final : public ItemBinder<std::string> {
 public:
  enum Slot { Txt_Title = 1, Txt_Value = 2 };

  void Refresh() override {
    // "Attack+12" splits into "Attack" and "12", and the sign is put back in front of the value. A
    // text without a plus shows a bare "+", and anything after a second plus is dropped.
    const std::vector<std::string> parts = Split(data, '+');
    onUpdateTxt(Txt_Title, parts.empty() ? std::string() : parts[0]);
    onUpdateTxt(Txt_Value, "+" + (parts.size() > 1 ? parts[1] : std::string()));
  }
};

}  // namespace

void RegisterPetMain(UIHandler& handlers) {
  using Main = UIBinderPetMain;
  // Changed pet or item data rebuilds the whole page, while a successful move of a pet to a slot
  // shows the changed attributes.
  handlers.Panel<Main>(UIPanelType::PetMain)
      .On(Main::ToWarehouse_PetMain, &Main::ToWarehouse)
      .On(Main::Seek_PetMain, &Main::Seek)
      .On(Main::PetReborn_PetMain, &Main::PetReborn)
      .Listen(Events::StorageMyPetInfoArr, &Main::UpdatePetMain)
      .Listen(Events::StorageMyItemInfoArr, &Main::UpdatePetMain)
      .OnSuccess(Events::ServerPetToSlot, &Main::ShowChangeAttrValue);
  using Cell = UIBinderItemPetSlot;
  handlers.Panel<Cell>(UIPanelType::ItemPetSlot).On(Cell::DoAddOrReplace_ItemPetSlot, &Cell::DoAddOrReplace);
  handlers.Panel<UIBinderItemFightAttr>(UIPanelType::ItemFightAttr);
}

}  // namespace tavu
