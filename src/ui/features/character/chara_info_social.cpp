// The profile cards: CharaInfoSocial (a character with friend and block actions, or the player's own with its
// settings) and CharaInfoSocialS (another's in more detail, with the private chat and the attributes).
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/records/records.h"
#include "data/temp_data.h"
#include "data/wire/system_unlock.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/social/chat_rules.h"
#include "game/rules/social/friend_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/character/chara_attributes.h"
#include "ui/features/character/character_keys.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr std::string_view kPrivateChatKey = "JumpToPrivateChat_InGame";
// Serves twice in DoPrivate: as the value stored under kPrivateChatKey and, cast to
// UIEnum_MainMenu, as the tab to jump to.
constexpr int kChatPage = 2;

constexpr MessageId kTitle{13017};
constexpr MessageId kFriends{4734};
constexpr MessageId kAddFriend{4735};
constexpr MessageId kPrivate{4736};
constexpr MessageId kBlockListFull{4739};
constexpr MessageId kAttributes{4740};
constexpr MessageId kUnblockWord{4732};
constexpr MessageId kBlockWord{4733};
constexpr MessageId kSettings{4671};
constexpr MessageId kSubTitle{10827};
// The card's block button: 4372 and 4373 hold the name page's refusals.
constexpr MessageId kUnblock{205001};
constexpr MessageId kBlock{205002};

/// Blocks or unblocks. Unblocking empties the friend lists until the reply comes; a refused or lost reply puts them
/// back, so that a failure leaves the player no friend list at all.
void ToggleBlock(int characterId, bool blocked) {
  DataStorage& store = DataStorage::Instance();
  // The limit applies to new blocks alone. At the limit the player gets a notice and no request is
  // sent, while unblocking is still let through because it lowers the count.
  if (!blocked && UIFeatureFriend::GetHaveShieldedCount() >= kMostBlocked) {
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kBlockListFull), UIHub::ConfirmButton());
    return;
  }
  Protocol_utility::BlockCharacter(characterId);
  if (!blocked) return;
  // Both copies must be taken before the lists are cleared, as they are all that the callback can
  // restore from.
  std::vector<Ref<friends_info>> mine = store.my_friends_info_arr.ToVector();
  AnyRecordListMap byOwner = store.dict_friends_info_arr.Copy();
  store.my_friends_info_arr.Clear();
  store.dict_friends_info_arr.Clear();
  // The callback owns the copies by move and captures no panel, so it uses nothing of the card
  // that started the request.
  ProtocolManager::SetHttpCallback({}, [mine = std::move(mine), byOwner = std::move(byOwner)] {
    DataStorage& stores = DataStorage::Instance();
    // Each store is put back just if it is still empty, so rows that arrived in the meantime are
    // not doubled or overwritten. If my own list was filled again but the lists by owner were not,
    // then only the latter are restored.
    if (stores.my_friends_info_arr.empty()) {
      for (const Ref<friends_info>& row : mine) stores.my_friends_info_arr.AddRow(row);
    }
    if (stores.dict_friends_info_arr.empty()) {
      // The saved map is keyed by owner, so each owner's list is opened anew and its rows are
      // added one by one.
      for (const int owner : byOwner.Keys()) {
        AnyRecordList list = stores.dict_friends_info_arr.Open(owner);
        for (const Ref<Record>& row : byOwner.List(owner).Rows()) list.AddRow(row);
      }
    }
  });
}

// The smaller card. OnStart takes the character's id from TD::val and draws the buttons through
// UpdateFriendStatus, which runs again whenever a friend or block reply arrives. It works from the
// id alone and holds no player object, unlike the detailed card.
class UIBinderCharaInfoSocial final : public ClosableBinder {
  enum Slot {
    Txt_Title = 1,
    SonItem_CharaInfo = 2,
    Con_Btns = 3,
    Btn_AddFriend = 4,
    Btn_Challenge = 5,
    Btn_Private = 6,
    Btn_Shield = 7,
    Unlock_Chat_Con = 8,
    Unlock_Chat_Desc = 9,
    Btn_Set = 10,
    Txt_SubTitle = 11,
  };

 public:
  enum Event {
    Close_CharaInfoSocial = 1,
    AddFriend_CharaInfoSocial = 2,
    DoChallenge_CharaInfoSocial = 3,
    DoPrivate_CharaInfoSocial = 4,
    Shield_CharaInfoSocial = 5,
    Set_CharaInfoSocial = 6,
  };

  void OnStart() override {
    onUpdateName(Btn_Private, kPrivate);
    onUpdateName(Btn_Challenge, Messages::kChallengeMonster);
    onUpdateName(Btn_Set, kSettings);
    onUpdateTxt(Txt_SubTitle, kSubTitle);
    UIFeatureUnlock::Add(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CHAT, insID, Unlock_Chat_Con, Unlock_Chat_Desc, -1);
    onUpdateTxt(Txt_Title, kTitle);
    charaId_ = TD::val.Get(kCheckedCharacterKey);
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    // The settings button belongs to the player's own card. It stays hidden as well when there is
    // no character record to compare with.
    onUpdateState_ShowOrHide(Btn_Set, me && charaId_ == me->id);
    onUpdateSonItem(SonItem_CharaInfo, charaId_);
    // The id now lives in charaId_, so the key is removed and does not linger for a card opened
    // later.
    TD::val.Remove(kCheckedCharacterKey);
    UpdateFriendStatus(0);
  }

  void OnEnd() override {
    // Back on the battle tab in the maze, its lessons go on.
    if (UIScene_Lobby::Instance().bottomMenu == UIEnum_MainMenu::Battle &&
        GameRoot::CurrentModeType() == GameModeType::MazeAdventure) {
      UINotifyMgr::Broadcast(Events::StartMazeGuideInBattleMain);
    }
  }

  // Serves both the first drawing, called with 0 for success, and the server replies. A reply with
  // an error leaves the buttons as they are, since nothing has changed.
  void UpdateFriendStatus(int errorCode) {
    if (errorCode != 0) return;
    // Friend, block, chat and challenge make no sense towards oneself, so all four buttons go and
    // the relation is not looked up.
    if (charaId_ == UIFeatureCharaAttributes::LocalPlayerUid()) {
      for (const Slot hidden : {Btn_AddFriend, Btn_Shield, Btn_Private, Btn_Challenge})
        onUpdateState(hidden, UIStateType::Hide);
      return;
    }
    // Both calls set the state of Btn_AddFriend, so their order counts: the block state comes
    // second and has the last word, which hides the button for a blocked character whether a
    // friend or not.
    SetIsFriend(UIFeatureFriend::CharaIsMyFriend(charaId_));
    SetIsShield(UIFeatureFriend::CheckHaveIsShield(charaId_));
    onUpdateState(Btn_Private, UIStateType::Disable);
    onUpdateState(Btn_Challenge, UIStateType::Disable);
  }

  void AddFriend() {
    if (UIFeatureCommon::CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND))
      Protocol_utility::FriendApply(charaId_);
  }
  // Passes the state that the button's label was last drawn from, so a press does what the label
  // says.
  void DoShield() { ToggleBlock(charaId_, isShield_); }
  void DoSet() { UIHub::LoadUI(UIPanelType::Setting); }

 private:
  void SetIsFriend(bool friends) {
    if (friends) {
      onUpdateName(Btn_AddFriend, kFriends);
      onUpdateState(Btn_AddFriend, UIStateType::Disable);
    } else {
      onUpdateState(Btn_AddFriend, UIStateType::Enable);
      onUpdateName(Btn_AddFriend, kAddFriend);
    }
  }

  void SetIsShield(bool blocked) {
    isShield_ = blocked;
    if (blocked) {
      onUpdateState(Btn_AddFriend, UIStateType::Hide);
      onUpdateName(Btn_Shield, kUnblock);
    } else {
      onUpdateName(Btn_Shield, kBlock);
      onUpdateState(Btn_AddFriend, UIStateType::Show);
    }
  }

  int charaId_ = 0;
  // Block state as last drawn by SetIsShield, not looked up again on a press.
  bool isShield_ = false;
};

// The detailed card. It holds a player through card_ from OnStart to OnEnd, and an empty
// card_.player means that nothing could be loaded: the buttons are then not drawn and the actions
// return at once. Its buttons also depend on whether private chat is unlocked, which changes their
// number and width.
class UIBinderCharaInfoSocialS final : public ClosableBinder {
  enum Slot {
    Img_Chara = 1,
    Txt_Title = 2,
    Con_SonCharaInfo = 3,
    Txt_AddFriend = 4,
    Btn_AddFriend = 5,
    Txt_Challenge = 6,
    Btn_Challenge = 7,
    Txt_Private = 8,
    Btn_Private = 9,
    Txt_Shield = 10,
    Btn_Shield = 11,
    Txt_DetailPro = 12,
    Unlock_Chat_Con = 13,
    Unlock_Chat_Desc = 14,
  };
  // The wide size is for the add button when it stands alone; the narrow one is for three buttons
  // side by side.
  static constexpr Vec2 kWideButton{246, 67}, kButton{190, 67};

 public:
  enum Event {
    Close_CharaInfoSocialS = 1,
    AddFriend_CharaInfoSocialS = 2,
    Challenge_CharaInfoSocialS = 3,
    Private_CharaInfoSocialS = 4,
    Shield_CharaInfoSocialS = 5,
    DetailPro_CharaInfoSocialS = 6,
  };

  void OnStart() override {
    onUpdateTxt(Txt_Private, kPrivate);
    onUpdateTxt(Txt_Challenge, Messages::kChallengeMonster);
    onUpdateTxt(Txt_DetailPro, kAttributes);
    onUpdateTxt(Txt_Title, kTitle);
    UIFeatureUnlock::Add(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CHAT, insID, Unlock_Chat_Con, Unlock_Chat_Desc, -1);
    // Opened without an id, the card shows its fixed texts and nothing else, and card_ stays
    // empty.
    if (!TD::val.Contains(kCharacterDetailKey)) return;
    charaId_ = TD::val.Take(kCharacterDetailKey);
    card_.Take(charaId_);
    if (!card_.player) return;
    onUpdateImg(Img_Chara, card_.player->IconName);
    UpdateFriendStatus(0);
    onUpdateSonItem(Con_SonCharaInfo, charaId_);
  }

  // Needed on each close: a player built for this card goes back to its pool here, while the local
  // player is just let go.
  void OnEnd() override { card_.Release(); }

  void UpdateFriendStatus(int errorCode) {
    if (errorCode != 0 || !card_.player) return;
    if (charaId_ == UIFeatureCharaAttributes::LocalPlayerUid()) {
      for (const Slot hidden : {Btn_AddFriend, Btn_Challenge, Btn_Private, Btn_Shield})
        onUpdateState(hidden, UIStateType::Hide);
      return;
    }
    const Ref<SystemUnlockStatus> chat =
        SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRIVATE_CHAT, -1);
    SetIsFriend(UIFeatureFriend::CharaIsMyFriend(charaId_));
    // Only a status that exists and is not enabled counts as locked; a missing one is taken as
    // unlocked. When locked, the block button goes along with the chat button, and the add button
    // widens from 190 to 246. The block state is then not drawn, as its button cannot be seen.
    if (chat && !chat->enable) {
      onUpdateState(Btn_Private, UIStateType::Hide);
      onUpdateState(Btn_Shield, UIStateType::Hide);
      onUpdateSize(Btn_AddFriend, kWideButton);
      return;
    }
    SetIsShield(UIFeatureFriend::CheckHaveIsShield(charaId_));
    // An earlier call may have hidden and resized these buttons while private chat was locked, so
    // visibility and width are both set again.
    onUpdateState(Btn_Shield, UIStateType::Show);
    onUpdateState(Btn_Private, UIStateType::Show);
    for (const Slot sized : {Btn_AddFriend, Btn_Shield, Btn_Private}) onUpdateSize(sized, kButton);
  }

  void AddFriend() {
    if (card_.player && UIFeatureCommon::CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FRIEND)) {
      Protocol_utility::FriendApply(charaId_);
    }
  }
  void DoShield() {
    if (card_.player) ToggleBlock(charaId_, isShield_);
  }

  void DoPrivate() {
    if (!card_.player) return;
    // Asks for the block state afresh instead of using isShield_. A blocked character gets a short
    // notice, and the card stays open.
    if (UIFeatureFriend::CheckHaveIsShield(charaId_)) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(Messages::kPlayerBlocked));
      return;
    }
    // Both values are stored before the tab jump and the opening of the chat panel, so that they
    // are in place for whatever reads them there.
    TD::val.Set(kPrivateChatKey, kChatPage);
    TD::val.Set(kPrivateUserKey, charaId_);
    // A chat that already exists with this character is reused; a new one is started only if there
    // is none.
    if (!UIFeatureChat::CheckPrivateChat(charaId_)) UIFeatureChat::StartPrivateChat(charaId_);
    UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, static_cast<UIEnum_MainMenu>(kChatPage));
    UIFeatureCommon::OpenFeature(UIPanelType::ChatMain);
    // Closing comes last, because OnEnd then releases the card's player.
    UIHub::CloseUI(UIPanelType::CharaInfoSocialS);
  }

  void ToDetailPro() {
    if (!card_.player) return;
    // The attribute panel gets the id, not the player object, as that object belongs to this card
    // and is released with it.
    TD::val.Set(kAttributesKey, charaId_);
    UIHub::LoadUI(UIPanelType::CharaProps);
  }

 private:
  void SetIsFriend(bool friends) {
    if (friends) {
      onUpdateTxt(Txt_AddFriend, kFriends);
      onUpdateState(Btn_AddFriend, UIStateType::Disable);
    } else {
      onUpdateState(Btn_AddFriend, UIStateType::Enable);
      onUpdateTxt(Txt_AddFriend, kAddFriend);
    }
  }

  // Remembers the state for DoShield and hides the add button for a blocked character. The add and
  // block buttons have separate text slots on this card, so their labels are set as texts, not as
  // button names.
  void SetIsShield(bool blocked) {
    isShield_ = blocked;
    if (blocked) {
      onUpdateState(Btn_AddFriend, UIStateType::Hide);
      onUpdateTxt(Txt_Shield, kUnblockWord);
    } else {
      onUpdateTxt(Txt_Shield, kBlockWord);
      onUpdateState(Btn_AddFriend, UIStateType::Show);
    }
  }

  int charaId_ = 0;
  // The player on show, possibly borrowed, so each path that ends the card must go through
  // Release.
  CardPlayer card_;
  bool isShield_ = false;
};

}  // namespace

// The friend and block replies are bound with Listen and not OnSuccess, so UpdateFriendStatus is
// given the error code and filters out failures itself. Both cards listen to the same two events,
// so a block made on one also updates the other if it is open.
void RegisterCharaInfoSocial(UIHandler& handlers) {
  using Card = UIBinderCharaInfoSocial;
  handlers.Panel<Card>(UIPanelType::CharaInfoSocial)
      .OnClose(Card::Close_CharaInfoSocial)
      .On(Card::AddFriend_CharaInfoSocial, &Card::AddFriend)
      .On(Card::DoChallenge_CharaInfoSocial, [] {})
      .On(Card::DoPrivate_CharaInfoSocial, [] {})
      .On(Card::Shield_CharaInfoSocial, &Card::DoShield)
      .On(Card::Set_CharaInfoSocial, &Card::DoSet)
      .Listen(Events::ServerFriendApply, &Card::UpdateFriendStatus)
      .Listen(Events::ServerBlockCharacter, &Card::UpdateFriendStatus);
  using Detail = UIBinderCharaInfoSocialS;
  handlers.Panel<Detail>(UIPanelType::CharaInfoSocialS)
      .OnClose(Detail::Close_CharaInfoSocialS)
      .On(Detail::AddFriend_CharaInfoSocialS, &Detail::AddFriend)
      .On(Detail::Challenge_CharaInfoSocialS, [] {})
      .On(Detail::Private_CharaInfoSocialS, &Detail::DoPrivate)
      .On(Detail::Shield_CharaInfoSocialS, &Detail::DoShield)
      .On(Detail::DetailPro_CharaInfoSocialS, &Detail::ToDetailPro)
      .Listen(Events::ServerFriendApply, &Detail::UpdateFriendStatus)
      .Listen(Events::ServerBlockCharacter, &Detail::UpdateFriendStatus);
}

}  // namespace tavu
