// FriendMain, the friend panel: the friend list with its delete mode and the applications, with the cells
// ItemFriend, ItemDeleteFriend, ItemFriendApply and ItemFriendLock.
#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/rules/common/game_setting.h"
#include "game/rules/social/friend_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/social/social_panels.h"
#include "ui/framework/panel.h"
#include "ui/framework/standard_dialogs.h"

namespace tavu {
namespace {

enum Objs_FriendMain {
  Tabs_Menu = 1,
  Img_NewFriendApply = 2,
  Img_NewGift = 3,
  Txt_NewGiftCount = 4,
  Txt_NewApplyCount = 5,
  Txt_SelectedTabMenu1 = 6,
  Con_MyFriend = 11,
  Lst_MyFriends = 12,
  Txt_FriendNum = 13,
  Txt_FriendSayHelloLeft = 14,
  Txt_FriendCoin = 15,
  Btn_Add = 16,
  Btn_Delete = 17,
  Con_DeleteFriend = 18,
  Lst_DeleteFriend = 19,
  Btn_DeleteFriend = 20,
  Con_ReceiveGifts = 21,
  Con_MyHelp = 24,
  Con_FriendShipStrengthed = 28,
  con_MyFriendApply = 46,
  Lst_MyFriendApply = 47,
  Txt_AcceptAll = 48,
  Txt_RefuseAll = 49,
  Btn_Close = 52,
  Btn_Back = 53,
  Con_NoFriend = 54,
  Txt_NoFriend = 55,
  Con_NoFriendApply = 58,
  Txt_NoFriendApply = 59,
  Txt_Title = 68,
};
enum Evts_FriendMain {
  SelectTab_FriendMain = 1,
  Close_FriendMain = 2,
  AddFriend_FriendMain = 3,
  ShowDeleteFriendUI_FriendMain = 4,
  DeleteFriend_FriendMain = 5,
  BackTo_FriendMain = 7,
  AcceptAllFriendApply_FriendMain = 9,
  RefuseAllFriendApply_FriendMain = 10,
};

enum Objs_ItemFriend { Con_SonFriendCharaInfo = 1 };
enum Objs_ItemDeleteFriend { Tog_Select = 2 };
enum Evts_ItemDeleteFriend { SelectDeleteFriend_ItemDeleteFriend = 1 };
enum Objs_ItemFriendApply { Img_New = 2, Txt_Accept = 4, Txt_Refuse = 6, Txt_ApplyDes = 7 };
enum Evts_ItemFriendApply { AcceptFriend_ItemFriendApply = 1, RefuseFriend_ItemFriendApply = 2 };
enum Objs_ItemFriendLock { Txt_Des = 1 };

constexpr int kTabs = 5;
constexpr MessageId kFirstTab{4123};
constexpr MessageId kFriendNum{4114};
constexpr MessageId kFriendCoin{4141};
constexpr MessageId kAdd{4117};
constexpr MessageId kDelete{4118};
constexpr MessageId kDeleteSelected{4119};
constexpr MessageId kAcceptAll{4131};
constexpr MessageId kRefuseAll{4132};
constexpr MessageId kNoFriend{10027};
constexpr MessageId kNoFriendApply{10029};
constexpr MessageId kTitle{13052};
constexpr MessageId kApplyDes{4692};
constexpr MessageId kAccept{4693};
constexpr MessageId kRefuse{4694};
constexpr MessageId kFriendListFull{4695};

constexpr int kFriendsTab = 0;
constexpr int kApplyTab = 4;
constexpr int ENUM_TIPS_TYPE_TIPS_FRIEND_REQUEST = 19;
constexpr int ENUM_TIPS_TYPE_TIPS_GIFT = 20;
constexpr int kEveryApplication = 0;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// A refused or lost refusal leaves the applications emptied ahead of the reply: have them again as the server has
/// them.
void RefetchApplicationsOnFailure() {
  ProtocolManager::SetHttpCallback({}, [] { Protocol_utility::FriendGetApplyList(); });
}

class UIBinderFriendMain final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Back, Messages::kBack);
    Mark(_FriendApplyNewKey, Img_NewFriendApply, Txt_NewApplyCount);
    Mark(_RecciveGiftNewKey, Img_NewGift, Txt_NewGiftCount);
    std::vector<std::string> names;
    for (int tab = 0; tab < kTabs; ++tab) {
      names.push_back(Message(MessageId{static_cast<int>(kFirstTab) + tab}));
      onUpdateTxt(Txt_SelectedTabMenu1 + tab, MessageId{static_cast<int>(kFirstTab) + tab});
    }
    onUpdateGroupNames(Tabs_Menu, names);
    onUpdateName(Btn_Add, kAdd);
    onUpdateName(Btn_Delete, kDelete);
    onUpdateName(Btn_DeleteFriend, kDeleteSelected);
    onUpdateTxt(Txt_FriendSayHelloLeft, "");
    onUpdateTxt(Txt_NoFriend, kNoFriend);
    onUpdateTxt(Txt_NoFriendApply, kNoFriendApply);
    onUpdateTxt(Txt_AcceptAll, kAcceptAll);
    onUpdateTxt(Txt_RefuseAll, kRefuseAll);
    UpdateFriendCoin();
    onUpdateGroupIdx(Tabs_Menu, kFriendsTab);
    SelectTab(kFriendsTab);
  }

  void OnBtnClose() override { Close(); }

  void OnEnd() override {
    UIBinder::OnEnd();
    Unmark(_FriendApplyNewKey, Img_NewFriendApply, Txt_NewApplyCount);
    Unmark(_RecciveGiftNewKey, Img_NewGift, Txt_NewGiftCount);
    ReadFriendApplyNotice();
    ReadFriendSendGiftNotice();
  }

  void SelectTab(int index) {
    if (index == tab_index) return;
    tab_index = index;
    for (const int pane :
         {Con_MyFriend, Con_DeleteFriend, Con_ReceiveGifts, Con_MyHelp, Con_FriendShipStrengthed, con_MyFriendApply}) {
      onUpdateState(pane, UIStateType::Hide);
    }
    if (index == kFriendsTab) {
      HideDeleteFriendUI();
      ReadFriendApplyNotice();
      ReadFriendSendGiftNotice();
      Protocol_utility::FriendGetMyFriends();
      onUpdateState(Con_MyFriend, UIStateType::Show);
    } else if (index == kApplyTab) {
      _HaveLookedApplyTab = true;
      ReadFriendSendGiftNotice();
      Protocol_utility::FriendGetApplyList();
      onUpdateState(con_MyFriendApply, UIStateType::Show);
    }
  }

  void UpdateMyFriendLst(int code) {
    if (code != 0) return;
    myFriendList = UIFeatureFriend::GetMyFriendCharaInfoLst();
    onUpdateTxt(Txt_FriendNum,
                Replace(Replace(Message(kFriendNum), "%num1%", ToText(static_cast<int>(myFriendList.size()))), "%num2%",
                        ToText(UIFeatureFriend::GetFriendMaxNum())));
    UpdateFriendCoin();
    onUpdateLst(Lst_MyFriends, myFriendList);
    onUpdateState_ShowOrHide(Con_NoFriend, myFriendList.empty());
  }

  void UpdateFriendCoin() {
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    onUpdateTxt(Txt_FriendCoin, Replace(Message(kFriendCoin), "%num%", ToText(me ? me->friend_money : 0)));
  }

  void ShowDeleteFriendUI() {
    GameSetting::current_delete_friendid_list.clear();
    UpdateDeleteBtnStatus();
    SetInDeleteFriendUI(true);
    UIFeatureFriend::Characters sorted = myFriendList;
    onUpdateLst(Lst_DeleteFriend, UIFeatureFriend::SortFriendLstOffLineTime(sorted));
  }

  void HideDeleteFriendUI() { SetInDeleteFriendUI(false); }

  void UpdateDeleteBtnStatus() {
    onUpdateState(Btn_DeleteFriend,
                  GameSetting::current_delete_friendid_list.empty() ? UIStateType::Disable : UIStateType::Enable);
  }

  /// No confirmation: the ticks are the player's choice.
  void DeleteFriend() {
    const std::vector<int>& selected = GameSetting::current_delete_friendid_list;
    if (selected.empty()) return;
    std::string ids;
    for (const int id : selected) ids += (ids.empty() ? "" : ",") + ToText(id);
    Protocol_utility::FriendDelete(ids);
  }

  void UpdateDeleteFriendLst() {
    GameSetting::current_delete_friendid_list.clear();
    UpdateMyFriendLst(0);
    UIFeatureFriend::Characters sorted = myFriendList;
    onUpdateLst(Lst_DeleteFriend, UIFeatureFriend::SortFriendLstOffLineTime(sorted));
    UpdateDeleteBtnStatus();
  }

  void UpdateFriendApplyLst() {
    myFriendApplyList = UIFeatureFriend::GetFriendApplyList();
    onUpdateLst(Lst_MyFriendApply, myFriendApplyList);
    onUpdateState_ShowOrHide(Con_NoFriendApply, myFriendApplyList.empty());
  }

  /// The limit is the server's to hold to here; a single acceptance tests it first.
  void AcceptAllFriendApply() {
    if (!myFriendApplyList.empty()) Protocol_utility::FriendAccept(kEveryApplication, 1);
  }

  void RefuseAllFriendApply() {
    if (myFriendApplyList.empty()) return;
    Protocol_utility::FriendAccept(kEveryApplication, 0);
    RefetchApplicationsOnFailure();
    DataStorage::Instance().dict_friends_info_arr.Clear();
    UpdateFriendApplyLst();
  }

  void OpenAddFriend() { UIHub::LoadUI(UIPanelType::AddFriend); }

 private:
  void SetInDeleteFriendUI(bool on) {
    _IsInDeleteFriendUI = on;
    onUpdateState(Con_DeleteFriend, on ? UIStateType::Show : UIStateType::Hide);
    onUpdateState(Con_MyFriend, on ? UIStateType::Hide : UIStateType::Show);
    onUpdateState(Btn_Close, on ? UIStateType::Hide : UIStateType::Show);
  }

  void Mark(const std::string& key, int image, int count) {
    UIFeatureNew::Instance().Add(key, insID, image, false);
    UIFeatureNew::Instance().Add(key, insID, count, true);
  }

  void Unmark(const std::string& key, int image, int count) {
    UIFeatureNew::Instance().Remove(key, insID, image, false);
    UIFeatureNew::Instance().Remove(key, insID, count, true);
  }

  /// A notice is read once its tab has been looked at and left.
  void ReadFriendApplyNotice() const {
    if (_HaveLookedApplyTab && UIFeatureTips::getTipsValue(_FriendApplyNewKey) > 0) {
      Protocol_character::TipsRead(ENUM_TIPS_TYPE_TIPS_FRIEND_REQUEST, "");
    }
  }

  void ReadFriendSendGiftNotice() const {
    if (_HaveLookedReceieveGiftTab && UIFeatureTips::getTipsValue(_RecciveGiftNewKey) > 0) {
      Protocol_character::TipsRead(ENUM_TIPS_TYPE_TIPS_GIFT, "");
    }
  }

  bool _IsInDeleteFriendUI = false;
  UIFeatureFriend::Characters myFriendList;
  UIFeatureFriend::FriendRows myFriendApplyList;
  std::string _RecciveGiftNewKey = "1023";
  std::string _FriendApplyNewKey = "1021";
  bool _HaveLookedApplyTab = false;
  bool _HaveLookedReceieveGiftTab = false;
  int tab_index = -1;
};

class UIBinderItemFriend final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    _CharaInfo = info.Object<character_info>();
    if (_CharaInfo) onUpdateSonItem(Con_SonFriendCharaInfo, _CharaInfo);
  }

 private:
  Ref<character_info> _CharaInfo;
};

class UIBinderItemDeleteFriend final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    _CharaInfo = info.Object<character_info>();
    if (_CharaInfo) onUpdateSonItem(Con_SonFriendCharaInfo, _CharaInfo);
    _IsSelect = false;
    onUpdateToggle(Tog_Select, false);
  }

  void SelectDeleteFriend() {
    if (!_CharaInfo) return;
    _IsSelect = !_IsSelect;
    onUpdateToggle(Tog_Select, _IsSelect);
    std::vector<int>& selected = GameSetting::current_delete_friendid_list;
    if (_IsSelect) {
      selected.push_back(_CharaInfo->id);
    } else if (const auto at = std::ranges::find(selected, _CharaInfo->id); at != selected.end()) {
      selected.erase(at);
    }
    UINotifyMgr::Broadcast(Events::SelectFriendToDelete);
  }

 private:
  bool _IsSelect = false;
  Ref<character_info> _CharaInfo;
};

class UIBinderItemFriendApply final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    _FriendInfo = info.Object<friends_info>();
    if (!_FriendInfo) return;
    _NewFriendApplyKey = "19_" + ToText(_FriendInfo->my_character_id);
    UIFeatureNew::Instance().Add(_NewFriendApplyKey, insID, Img_New, false);
    onUpdateTxt(Txt_ApplyDes, kApplyDes);
    onUpdateTxt(Txt_Accept, kAccept);
    onUpdateTxt(Txt_Refuse, kRefuse);
    if (const Ref<character_info> applicant =
            DataStorage::Instance().dict_character_info.Get(_FriendInfo->my_character_id)) {
      onUpdateSonItem(Con_SonFriendCharaInfo, applicant);
    }
  }

  void OnEnd() override {
    UIBinder::OnEnd();
    if (!_NewFriendApplyKey.empty()) UIFeatureNew::Instance().Remove(_NewFriendApplyKey, insID, Img_New, false);
  }

  void AcceptFriend() {
    if (!_FriendInfo) return;
    if (static_cast<int>(UIFeatureFriend::GetMyFriendCharaInfoLst().size()) >= UIFeatureFriend::GetFriendMaxNum()) {
      UIHub::LoadCheckDialog_Notify(Message(kFriendListFull), UIHub::ConfirmButton());
      return;
    }
    Protocol_utility::FriendAccept(_FriendInfo->id, 1);
  }

  void RefuseFriend() {
    if (!_FriendInfo) return;
    Protocol_utility::FriendAccept(_FriendInfo->id, 0);
    RefetchApplicationsOnFailure();
    DataStorage::Instance().dict_friends_info_arr.Remove(_FriendInfo->my_character_id);
  }

 private:
  Ref<friends_info> _FriendInfo;
  std::string _NewFriendApplyKey;
};

class UIBinderItemFriendLock final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    if (const Ref<std::string> text = info.Object<std::string>()) onUpdateTxt(Txt_Des, *text);
  }
};

}  // namespace

void RegisterFriends(UIHandler& handlers) {
  using Main = UIBinderFriendMain;
  handlers.Panel<Main>(UIPanelType::FriendMain)
      .OnClose(Close_FriendMain)
      .On(SelectTab_FriendMain, &Main::SelectTab)
      .On(AddFriend_FriendMain, &Main::OpenAddFriend)
      .On(ShowDeleteFriendUI_FriendMain, &Main::ShowDeleteFriendUI)
      .On(DeleteFriend_FriendMain, &Main::DeleteFriend)
      .On(BackTo_FriendMain, &Main::HideDeleteFriendUI)
      .On(AcceptAllFriendApply_FriendMain, &Main::AcceptAllFriendApply)
      .On(RefuseAllFriendApply_FriendMain, &Main::RefuseAllFriendApply)
      .Listen(Events::ServerFriendGetMyFriends, &Main::UpdateMyFriendLst)
      .Listen(Events::SelectFriendToDelete, &Main::UpdateDeleteBtnStatus)
      .OnSuccess(Events::ServerFriendDelete, &Main::UpdateDeleteFriendLst)
      .OnSuccess(Events::ServerFriendGetApplyList, &Main::UpdateFriendApplyLst)
      .OnSuccess(Events::ServerFriendAccept, &Main::UpdateFriendApplyLst);
  handlers.Panel<UIBinderItemFriend>(UIPanelType::ItemFriend);
  handlers.Panel<UIBinderItemDeleteFriend>(UIPanelType::ItemDeleteFriend)
      .On(SelectDeleteFriend_ItemDeleteFriend, &UIBinderItemDeleteFriend::SelectDeleteFriend);
  handlers.Panel<UIBinderItemFriendApply>(UIPanelType::ItemFriendApply)
      .On(AcceptFriend_ItemFriendApply, &UIBinderItemFriendApply::AcceptFriend)
      .On(RefuseFriend_ItemFriendApply, &UIBinderItemFriendApply::RefuseFriend);
  handlers.Panel<UIBinderItemFriendLock>(UIPanelType::ItemFriendLock);
}

}  // namespace tavu
