// AddFriend, the players to ask to be friends: pages of recommended players and a search by name or id, with the
// cell ItemAddFriend.
#include <string>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/social/friend_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/social/social_panels.h"
#include "ui/framework/panel.h"
#include "ui/framework/standard_dialogs.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

enum Objs_AddFriend {
  Imput_UserNameOrId = 1,
  Txt_Replace = 2,
  Lst_AddFriend = 3,
  Txt_PlaceHolder = 4,
  Txt_Title = 5,
  Con_Room = 6,
};
enum Evts_AddFriend {
  SearchFriend_AddFriend = 1,
  ReplaceFriendLst_AddFriend = 2,
  CloseAddFriend_AddFriend = 3,
  Imput_UserNameOrId_AddFriend = 4,
};
enum Objs_ItemAddFriend {
  Con_SonFriendCharaInfo = 1,
  Txt_AddFriend = 2,
  Btn_AddFriend = 3,
  Img_HaveAdd = 4,
  Txt_HaveAdd = 5,
};
enum Evts_ItemAddFriend { AddFriend_ItemAddFriend = 1 };

constexpr MessageId kNobodyFound{4331};
constexpr MessageId kReplace{4332};
constexpr MessageId kPlaceHolder{4333};
constexpr MessageId kTitle{13051};
constexpr MessageId kApplied{4250};
constexpr MessageId kApply{4251};
constexpr MessageId kBadSearch{4691};
constexpr char kSearchKey[] = "FriendSearch";
// Compared with what CalWordsLength returns for the text, not with its number of bytes.
constexpr int kLongestSearch = 12;
constexpr int kFirstPage = 1;
// The room under the players holds the template's faint picture over its word, with the gap between them, whole.
constexpr float kPictureRoom = 150 + 12 + 44;
constexpr char kPicture[] = "AddFriendPicture";

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

class UIBinderAddFriend final : public ClosableBinder {
 public:
  void OnStart() override {
    // It covers the friends' window whole, round which the screen is dimmed already: once is enough.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Replace, kReplace);
    onUpdateTxt(Txt_PlaceHolder, kPlaceHolder);
    // Positions count from 1, and the first request is for recommended players, so the list has
    // content before anything is searched.
    _StartIndex = kFirstPage;
    AskPage(kFirstPage);
  }

  // The players fill the room under them over the frames the list builds them in, or a reply takes them away.
  void OnUpdate() override {
    const Handle<SceneObject> room = GetObj(Con_Room);
    const Handle<SceneObject> picture = room ? room->FindInTree(kPicture) : nullptr;
    const auto rect = room ? room->GetComponent<gui::RectTransform>() : nullptr;
    if (!picture || !rect) return;
    // The picture needs 150 + 12 + 44 = 206 units. At 206 it is shown, at 205 it is hidden rather
    // than cut. Its state is set only when it differs, as this check runs again and again.
    const bool fits = rect->Height() >= kPictureRoom;
    if (picture->ActiveSelf() != fits) picture->SetActive(fits);
  }

  void SetInputName(const std::string& name) { _InputUserNameOrId = name; }

  void SearchFriend() {
    // An empty input measures 0 and is refused with the same message as one over the limit.
    // Nothing is sent or cleared then, so the players on show stay.
    const float measure = UIFeatureCommon::CalWordsLength(_InputUserNameOrId);
    if (measure <= 0 || measure > kLongestSearch) {
      UIHub::LoadCheckDialog_Notify(Message(kBadSearch), UIHub::ConfirmButton());
      return;
    }
    DataStorage::Instance().dict_search_result_info_arr.Clear();
    Protocol_utility::FriendSearch(_InputUserNameOrId, _StartIndex, _Count);
    // Searches and recommendations are answered by the same event. This mark tells UpdateSearchLst
    // that the reply belongs to a search, and is removed there when it is used.
    TD::val.Set(kSearchKey, 1);
  }

  // The start has already been moved on by the last successful reply, so this asks for the next
  // page: 1 first, then 11, then 21. Pressed again before a reply, it asks for the same page once
  // more.
  void ReplaceFriendLst() { AskPage(_StartIndex); }

  // Takes the replies to searches and to recommended pages alike. A failed one changes neither the
  // list on show nor the start of the next page.
  void UpdateSearchLst(int code) {
    if (code != 0) return;
    if (TD::val.Contains(kSearchKey)) {
      TD::val.Remove(kSearchKey);
      searchCharaLst = UIFeatureFriend::GetSearchLst();
      // A search without a match shows a tip and returns before the list is updated, so the
      // players shown before stay on screen.
      if (searchCharaLst.empty()) {
        UIHudText_ValsChangeTip::Instance().Show(Message(kNobodyFound));
        return;
      }
    } else {
      // The start moves on only here, after a page has arrived, so a page that failed is asked for
      // again and not skipped.
      _StartIndex += _Count;
      searchCharaLst = UIFeatureFriend::GetRecommendSearchLst();
    }
    onUpdateLst(Lst_AddFriend, searchCharaLst);
  }

 private:
  void AskPage(int start) {
    // Old results are dropped before the request, so they can't be mixed with the page that is on
    // its way. An empty name is what asks for recommended players in place of a search.
    DataStorage::Instance().dict_search_result_info_arr.Clear();
    Protocol_utility::FriendSearch("", start, _Count);
  }

  std::string _InputUserNameOrId;
  // Where the next recommended page starts, counted in players and not in pages.
  int _StartIndex = kFirstPage;
  int _Count = 10;
  UIFeatureFriend::Characters searchCharaLst;
};

class UIBinderItemAddFriend final : public UIBinder {
 public:
  void OnStart(const AnyValue& info) override {
    onUpdateTxt(Txt_AddFriend, kApply);
    onUpdateTxt(Txt_HaveAdd, kApplied);
    _CharaInfo = info.Object<character_info>();
    // The player's details are drawn by a nested cell, which is given the same character; this
    // cell adds only the button and the mark.
    if (_CharaInfo) onUpdateSonItem(Con_SonFriendCharaInfo, _CharaInfo);
    UpdateFriendStatus();
  }

  // Runs when the cell is filled and again after a successful application. The reply doesn't say
  // here which player it was for, so each cell asks about its own: one whose player doesn't count
  // as a friend keeps its button, and button and mark are never shown together.
  void UpdateFriendStatus() {
    _IsFriend = _CharaInfo && UIFeatureFriend::CharaIsMyFriend(_CharaInfo->id);
    onUpdateState_ShowOrHide(Btn_AddFriend, !_IsFriend);
    onUpdateState_ShowOrHide(Img_HaveAdd, _IsFriend);
  }

  void AddFriend() const {
    // Only sends the application. The button changes later, when the success event brings
    // UpdateFriendStatus.
    if (_CharaInfo) Protocol_utility::FriendApply(_CharaInfo->id);
  }

 private:
  bool _IsFriend = false;
  Ref<character_info> _CharaInfo;
};

}  // namespace

void RegisterAddFriend(UIHandler& handlers) {
  using Panel = UIBinderAddFriend;
  // The search event is bound with Listen because UpdateSearchLst takes the result code and checks
  // it itself, while the cell's application event uses OnSuccess and its handler takes no code.
  handlers.Panel<Panel>(UIPanelType::AddFriend)
      .OnClose(CloseAddFriend_AddFriend)
      .On(SearchFriend_AddFriend, &Panel::SearchFriend)
      .On(ReplaceFriendLst_AddFriend, &Panel::ReplaceFriendLst)
      .On(Imput_UserNameOrId_AddFriend, &Panel::SetInputName)
      .Listen(Events::ServerFriendSearch, &Panel::UpdateSearchLst);
  handlers.Panel<UIBinderItemAddFriend>(UIPanelType::ItemAddFriend)
      .On(AddFriend_ItemAddFriend, &UIBinderItemAddFriend::AddFriend)
      .OnSuccess(Events::ServerFriendApply, &UIBinderItemAddFriend::UpdateFriendStatus);
}

}  // namespace tavu
