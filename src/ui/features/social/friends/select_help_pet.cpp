// SelectHelpPet, borrowing a pet: the friends who lend pets, strongest first, and the chosen friend's pets, with the
// cells ItemFriendInfo and ItemFriendPetInfo.
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "game/rules/social/friend_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/social/social_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Lets the player borrow one pet from a friend. The panel and its two kinds of cell meet in two
// TD::val entries, the selected friend's character id and the selected pet_id. Choosing a friend
// writes the first entry and requests that friend's pets; the ServerFriendGetPetsInfo reply then
// fills the pet list and moves the friend mark. Choosing a pet writes the second entry and
// broadcasts an event on which the pet cells redraw. Confirming turns the two entries into an
// instance id and sends it, and the panel's end removes both.
enum Objs_SelectHelpPet {
  Lst_FriendLst = 1,
  Lst_PetLst = 2,
  Txt_Confirm = 3,
  Txt_SelectPet = 4,
  Txt_SelectFriend = 5,
  Txt_Title = 6
};
enum Evts_SelectHelpPet { PetConfirm_SelectHelpPet = 1, Close_SelectHelpPet = 2 };
enum Objs_ItemFriendPetInfo { Img_Select = 1, Con_SonPetInfo = 2, Img_Cover = 3, Txt_CannotSelectDes = 4 };
enum Evts_ItemFriendPetInfo { SelectPet_ItemFriendPetInfo = 1 };
enum Objs_ItemFriendInfo { Img_FriendSelect = 1, Con_SonFriendCharaInfo = 2 };
enum Evts_ItemFriendInfo { SelectUser_ItemFriendInfo = 1 };

constexpr MessageId kKindInSlot{4463};
constexpr MessageId kKindInSlotRefused{4464};
constexpr MessageId kBorrowedAlready{4699};
constexpr MessageId kSelectFriend{4700};
constexpr MessageId kSelectPet{4701};
constexpr MessageId kTitle{13155};

constexpr char kFriendKey[] = "SelectedFriendIdInSelelctHelpPet";
constexpr char kPetKey[] = "SelectedPetIdInSelelctHelpPet";

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

void Notify(MessageId id) {
  UIHub::LoadCheckDialog_Notify(Message(id), {{UIEnum_CheckDlgBtnType::Confirm, Message(Messages::kConfirm)}});
}

void ShowPetsOf(int friendId) {
  // The key goes in before the request because the reply handlers, UpdatePetList here and
  // UpdateSelectedStatus in the friend cells, receive just an error code and learn from the key
  // whose pets to show.
  TD::val.Set(kFriendKey, friendId);
  Protocol_utility::FriendGetPetsInfo(friendId);
}

class UIBinderSelectHelpPet final : public UIBinder {
 public:
  void OnStart() override {
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID)) UIHub::CoverWindowUnder(*holder);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Confirm, Messages::kConfirm);
    onUpdateTxt(Txt_SelectFriend, kSelectFriend);
    onUpdateTxt(Txt_SelectPet, kSelectPet);
    _FriendList = UIFeatureFriend::GetMyFriendStrengthLV3Lst();
    onUpdateLst(Lst_FriendLst, _FriendList);
    // Without a lending friend there is no front row to take. The friend key then stays unset, so
    // UpdatePetList leaves at its first check.
    if (_FriendList.empty()) return;
    const Ref<pet_info> borrowed = UIFeatureFriend::GetUsedFriendPetInfo();
    // A pet already borrowed opens the panel on its lender, unless the lender is no longer a
    // friend; then the first row is taken.
    if (borrowed && UIFeatureFriend::CheckIsMyFriend(borrowed->friend_id)) {
      ShowPetsOf(borrowed->friend_id);
    } else {
      ShowPetsOf(_FriendList.front()->target_character_id);
    }
  }

  void UpdatePetList(int errorCode) {
    if (errorCode != 0 || !TD::val.Contains(kFriendKey)) return;
    _PetList = UIFeatureFriend::GetMySelectedFriendPetInfo(TD::val.Get<int>(kFriendKey));
    // Fills in a default when no pet is chosen yet: the borrowed pet, or else the first one whose
    // pet_id is not in the player's slots. With pets 5, 7 and 9 and a 5 in a slot, 7 is chosen. If
    // all are taken the key stays absent, and confirming just closes the panel.
    if (!TD::val.Contains(kPetKey)) {
      if (const Ref<pet_info> borrowed = UIFeatureFriend::GetUsedFriendPetInfo()) {
        TD::val.Set(kPetKey, borrowed->pet_id);
      } else {
        for (const Ref<pet_info>& pet : _PetList) {
          if (UIFeatureFriend::CheckMyThisClassPetHaveInSlot(pet->pet_id)) continue;
          TD::val.Set(kPetKey, pet->pet_id);
          break;
        }
      }
    }
    // Drawn after the default is set, since a pet cell reads the key in its OnStart to decide on
    // its mark.
    onUpdateLst(Lst_PetLst, _PetList);
  }

  void Confirm() {
    isConfirm = true;
    OnBtnClose();
  }

  void Cancel() {
    isConfirm = false;
    OnBtnClose();
  }

  void OnBtnClose() override {
    // PetConfirm has to come before Close: it reads both keys, and OnEnd removes them. A close
    // that came through neither Confirm nor Cancel finds isConfirm still false and sends nothing.
    if (isConfirm) PetConfirm();
    Close();
  }

  void PetConfirm() const {
    if (!TD::val.Contains(kPetKey)) return;
    const int chosen = TD::val.Get<int>(kPetKey);
    const Ref<pet_info> borrowed = UIFeatureFriend::GetUsedFriendPetInfo();
    // Compares pet_id and not the instance, so the same pet_id lent by another friend is refused
    // too. The panel still closes after the message, as OnBtnClose goes on to Close.
    if (borrowed && borrowed->pet_id == chosen) {
      Notify(kBorrowedAlready);
      return;
    }
    const int uid = UIFeatureFriend::GetMyFriendPetInstanceIdByPetId(chosen, TD::val.Get<int>(kFriendKey));
    // A uid of -1 is taken as no instance found, and no request is sent.
    if (uid != -1) Protocol_utility::FriendPetToSlot(uid);
  }

  void OnEnd() override {
    UIBinder::OnEnd();
    // A pet_id left behind would keep UpdatePetList from working out a fresh default at the next
    // opening.
    TD::val.Remove(kFriendKey);
    TD::val.Remove(kPetKey);
  }

 private:
  UIFeatureFriend::FriendRows _FriendList;
  std::vector<Ref<pet_info>> _PetList;
  bool isConfirm = false;
};

class UIBinderItemFriendPetInfo final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    _PetInfo = info.Object<pet_info>();
    onUpdateTxt(Txt_CannotSelectDes, kKindInSlot);
    if (!_PetInfo) return;
    onUpdateSonItem(Con_SonPetInfo, _PetInfo);
    UpdateSelectStatus();
  }

  void UpdateSelectStatus() {
    if (!_PetInfo) return;
    // A pet_id already in the slots gets the cover and loses the mark, even when the key names it.
    // SelectPet makes the same test and answers with a message.
    if (UIFeatureFriend::CheckMyThisClassPetHaveInSlot(_PetInfo->pet_id)) {
      SetSelect(false);
      onUpdateState_ShowOrHide(Img_Cover, true);
      return;
    }
    onUpdateState_ShowOrHide(Img_Cover, false);
    SetSelect(TD::val.Contains(kPetKey) && TD::val.Get<int>(kPetKey) == _PetInfo->pet_id);
  }

  void SelectPet() const {
    if (!_PetInfo) return;
    if (UIFeatureFriend::CheckMyThisClassPetHaveInSlot(_PetInfo->pet_id)) {
      Notify(kKindInSlotRefused);
      return;
    }
    if (TD::val.Contains(kPetKey) && TD::val.Get<int>(kPetKey) == _PetInfo->pet_id) return;
    TD::val.Set(kPetKey, _PetInfo->pet_id);
    // The pet cells listen for this, so the one chosen before drops its mark while this one gains
    // it.
    UINotifyMgr::Broadcast(Events::SelectedPetInFriendPetInfo);
  }

 private:
  void SetSelect(bool selected) {
    _IsSelect = selected;
    onUpdateState(Img_Select, selected ? UIStateType::Show : UIStateType::Hide);
  }

  bool _IsSelect = false;
  Ref<pet_info> _PetInfo;
};

class UIBinderItemFriendInfo final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    _FriendInfo = info.Object<friends_info>();
    if (!_FriendInfo) return;
    if (const Ref<character_info> chara =
            DataStorage::Instance().dict_character_info.Get(_FriendInfo->target_character_id)) {
      onUpdateSonItem(Con_SonFriendCharaInfo, chara);
    }
    // Passing 0, the code of a reply without error, draws the mark from the key at once; a cell
    // created after the reply came would otherwise stay unmarked.
    UpdateSelectedStatus(0);
  }

  void UpdateSelectedStatus(int code) {
    if (code != 0 || !_FriendInfo || !TD::val.Contains(kFriendKey)) return;
    _IsSelect = TD::val.Get<int>(kFriendKey) == _FriendInfo->target_character_id;
    onUpdateState(Img_FriendSelect, _IsSelect ? UIStateType::Show : UIStateType::Hide);
  }

  /// The marks move when the pets arrive, not at the press.
  void SelectUser() const {
    if (!_FriendInfo) return;
    if (TD::val.Contains(kFriendKey) && TD::val.Get<int>(kFriendKey) == _FriendInfo->target_character_id) return;
    ShowPetsOf(_FriendInfo->target_character_id);
  }

 private:
  bool _IsSelect = false;
  Ref<friends_info> _FriendInfo;
};

}  // namespace

void RegisterSelectHelpPet(UIHandler& handlers) {
  using Panel = UIBinderSelectHelpPet;
  handlers.Panel<Panel>(UIPanelType::SelectHelpPet)
      .On(PetConfirm_SelectHelpPet, &Panel::Confirm)
      .On(Close_SelectHelpPet, &Panel::Cancel)
      .Listen(Events::ServerFriendGetPetsInfo, &Panel::UpdatePetList);
  using Pet = UIBinderItemFriendPetInfo;
  handlers.Panel<Pet>(UIPanelType::ItemFriendPetInfo)
      .On(SelectPet_ItemFriendPetInfo, &Pet::SelectPet)
      .Listen(Events::SelectedPetInFriendPetInfo, &Pet::UpdateSelectStatus);
  using Friend = UIBinderItemFriendInfo;
  handlers.Panel<Friend>(UIPanelType::ItemFriendInfo)
      .On(SelectUser_ItemFriendInfo, &Friend::SelectUser)
      .Listen(Events::ServerFriendGetPetsInfo, &Friend::UpdateSelectedStatus);
}

}  // namespace tavu
