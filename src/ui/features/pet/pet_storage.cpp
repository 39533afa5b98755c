// PetStorage and ItemPet_InPetStorage: every pet that the character's level shows, owned or not, its pieces, and the
// bonus that the own pets' big stars earn.

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "game/rules/common/costs.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "game/rules/pet/stars.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/pet/pet_keys.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/list_room_note.h"

namespace tavu {
namespace {

class UIBinderPetStorage final : public ClosableBinder {
 public:
  enum Slot {
    Lst_PetPiece = 1,
    Lst_NotGetPet = 2,
    Txt_NotGetPet = 3,
    Txt_Title = 4,
    Txt_Star = 5,
    Txt_StarCount = 6,
    Btn_LookAttr = 7,
    Txt_Current = 8,
    Lst_CurrentAttr = 9,
    Txt_CurrentNoAtrr = 10,
    Txt_Next = 11,
    Lst_NextAttr = 12,
    Txt_MaxAtrr = 13,
    Txt_PetStarTitle = 14,
    Txt_AllOwned = 15,
    // The own pets' box, and the word in the room that a few leave there.
    Obj_OwnedBox = 16,
    Txt_OwnedNote = 17,
  };
  enum Event { Close_PetStorage = 1, LookAttr_PetStorage = 2 };

  void OnStart() override {
    constexpr std::pair<int, MessageId> kTexts[] = {
        {Txt_Title, MessageId{13136}},  {Txt_NotGetPet, MessageId{4330}},
        {Txt_Star, MessageId{10566}},   {Txt_Current, Messages::kCurrent},
        {Txt_Next, MessageId{9297}},    {Txt_CurrentNoAtrr, Messages::kNothingYet},
        {Txt_MaxAtrr, MessageId{9299}}, {Txt_PetStarTitle, MessageId{9307}}};
    for (const auto& [slot, message] : kTexts) onUpdateTxt(slot, message);
    onUpdateName(Btn_LookAttr, MessageId{10567});
    UpdatePetStarCount();
    const std::vector<Ref<pet_config>> got = UIFeaturePet::GetAllGetPetList();
    const std::vector<Ref<pet_config>> notGot = UIFeaturePet::GetAllNotGetPetList();
    std::vector<int> ids;
    for (const auto* list : {&got, &notGot}) {
      for (const Ref<pet_config>& kind : *list) ids.push_back(kind->id);
    }
    TD::obj.Set(PetKeys::kStorageOrder, ids);
    if (got.empty()) {
      onUpdateLst(Lst_PetPiece, notGot);
      onUpdateState(Lst_NotGetPet, UIStateType::Hide);
      return;
    }
    onUpdateLst(Lst_PetPiece, got);
    for (const Ref<pet_config>& kind : notGot) inPieces_.push_back(kind->id);
    if (!notGot.empty()) owned_ = static_cast<int>(got.size());
    onUpdateState_ShowOrHide(Lst_NotGetPet, !notGot.empty());
    // The box of the kinds still in pieces says why it is empty.
    onUpdateState_ShowOrHide(Txt_AllOwned, notGot.empty());
    if (!notGot.empty()) onUpdateLst(Lst_NotGetPet, notGot);
  }

  void UpdatePetStarCount() {
    const int total = UIFeaturePet::GetAllMyPetsStar();
    const auto& tiers = PrototypeStorage::Instance().dict_pet_star_buff_config;
    const Ref<pet_star_buff_config> next =
        tiers.Find([&](const pet_star_buff_config& row) { return row.star > total; });
    const Ref<pet_star_buff_config> reached = next ? tiers.Get(next->id - 1) : tiers.Last();
    onUpdateState_ShowOrHide(Lst_CurrentAttr, reached != nullptr);
    onUpdateState_ShowOrHide(Txt_CurrentNoAtrr, reached == nullptr);
    if (reached) onUpdateLst(Lst_CurrentAttr, UIFeaturePet::StarTierBonus(*reached));
    onUpdateState_ShowOrHide(Lst_NextAttr, next != nullptr);
    onUpdateState_ShowOrHide(Txt_MaxAtrr, next == nullptr);
    if (next) {
      onUpdateTxt(Txt_StarCount, ToText(total) + "/" + ToText(next->star));
      onUpdateLst(Lst_NextAttr, UIFeaturePet::StarTierBonus(*next));
    } else if (reached) {
      onUpdateTxt(Txt_StarCount, ToText(total) + "/" + ToText(reached->star));
    }
  }

  void UpdatePets() {
    UpdatePetStarCount();
    StopNoteOnceAllSummoned();
  }

  // A combine changes the cells in place, so the own pets listed stay as many while the window is open; once the
  // last kind below is summoned, none is left to join them and the note goes.
  void StopNoteOnceAllSummoned() {
    if (std::ranges::none_of(inPieces_, [](int id) { return !UIFeaturePet::CheckHaveThisPet(id); })) owned_ = 0;
  }

  // The box takes its height from the window, which may settle after the pets are given.
  void OnUpdate() override { ownedNote_.PlaceUnderItems(*this, owned_); }

  void LookAttr() { UIFeatureCommon::OpenFeature(UIPanelType::PetStarAttributeAward); }

  void OnBtnClose() override {
    TD::obj.Remove(PetKeys::kStorageOrder);
    Close();
  }

 private:
  // The own pets listed, while kinds are still in pieces to join them; none otherwise.
  int owned_ = 0;
  // The kinds listed below, in pieces when the window opened.
  std::vector<int> inPieces_;
  ListRoomNote ownedNote_{Lst_PetPiece, Txt_OwnedNote, Obj_OwnedBox};
};

/// The celebration follows any combine, also one made from a card while the storage is closed.
void CombineDone() { UIHub::LoadUI(UIPanelType::CelebratePetUnlock); }

class UIBinderItemPet_InPetStorage final : public ItemBinder<Ref<pet_config>> {
 public:
  enum Slot {
    Con_SonItemPetInfo = 1,
    Btn_Activite = 2,
    Txt_NextStar = 3,
    Prog_PiecePro = 4,
    Txt_PiecePer = 5,
    Txt_Own = 6,
  };
  enum Event {
    DoActivite_ItemPet_InPetStorage = 1,
    ToPetDetail_ItemPet_InPetStorage = 2,
    ToPetSource_ItemPet_InPetStorage = 3
  };
  enum Status { Missing = 0, Complete = 1, Owned = 2 };

  void Refresh() override {
    if (!data) return;
    onUpdateTxt(Txt_NextStar, MessageId{4514});
    onUpdateName(Btn_Activite, Messages::kActivate);
    onUpdateTxt(Txt_Own, MessageId{4518});
    UpdatePetOrPiece();
    onUpdateSonItem(Con_SonItemPetInfo, data->id);
  }

  void UpdatePetOrPiece() {
    if (!data) return;
    if (UIFeaturePet::CheckHaveThisPet(data->id)) return SetStatus(Owned);
    const int count = UIFeatureCommon::GetItemCount(UIFeaturePet::GetPetPieceId(data->id));
    const int need = UIFeaturePet::GetPetPieceCombineCount(data->id);
    if (count >= need) return SetStatus(Complete);
    SetStatus(Missing);
    onUpdateProgress(Prog_PiecePro, count, need);
    onUpdateTxt(Txt_PiecePer,
                Replace(DataParserHelper::getMessage(MessageId{4519}), "%num%", ToText(count)) + ToText(need));
  }

  void DoActivite() {
    if (!data) return;
    TD::obj.Set(kPetToCelebrate, data);
    Protocol_character::PetCombine(UIFeaturePet::GetPetPieceId(data->id));
  }

  void ToPetDetail() {
    if (!data) return;
    TD::val.Set(PetKeys::kDetailPet, data->id);
    TD::val.Set(PetKeys::kDetailMode, 1);
    UIHub::LoadUI(UIPanelType::PetDetail);
  }

  void ToPetSource() {
    if (!data) return;
    TD::val.Set(PetKeys::kSourcePet, data->id);
    UIFeatureCommon::OpenFeature(UIPanelType::PetSource);
  }

 private:
  void SetStatus(Status status) {
    for (const int slot : {Btn_Activite, Txt_NextStar, Prog_PiecePro, Txt_Own}) onUpdateState(slot, UIStateType::Hide);
    onUpdateState(status == Missing ? Prog_PiecePro : status == Complete ? Btn_Activite : Txt_Own, UIStateType::Show);
  }
};

}  // namespace

void RegisterPetStorage(UIHandler& handlers) {
  using Storage = UIBinderPetStorage;
  handlers.Panel<Storage>(UIPanelType::PetStorage)
      .OnClose(Storage::Close_PetStorage)
      .On(Storage::LookAttr_PetStorage, &Storage::LookAttr)
      .Listen(Events::StorageMyPetInfoArr, &Storage::UpdatePets)
      .OnSuccess(Events::ServerPetCombine, CombineDone);
  using Cell = UIBinderItemPet_InPetStorage;
  handlers.Panel<Cell>(UIPanelType::ItemPet_InPetStorage)
      .On(Cell::DoActivite_ItemPet_InPetStorage, &Cell::DoActivite)
      .On(Cell::ToPetDetail_ItemPet_InPetStorage, &Cell::ToPetDetail)
      .On(Cell::ToPetSource_ItemPet_InPetStorage, &Cell::ToPetSource)
      .Listen(Events::StorageMyPetInfoArr, &Cell::UpdatePetOrPiece)
      .Listen(Events::StorageMyItemInfoArr, &Cell::UpdatePetOrPiece);
}

}  // namespace tavu
