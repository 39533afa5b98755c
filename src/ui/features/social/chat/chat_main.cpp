// ChatMain, the full chat: the world's rooms, the guild's channel, private talk and the blocked players, with emotes
// and hold-to-talk voices; with its cells ItemChannel, ItemCharaInfo_InPrivateChat and ItemFriendShield.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/temp_data.h"
#include "data/wire/system_unlock.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/input_field.h"
#include "engine/gui/layout.h"
#include "engine/gui/rect_transform.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/events.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/social/chat_rules.h"
#include "game/rules/social/friend_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/feature_settings.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/social/chat/chat_tips.h"
#include "ui/features/social/chat/record_manager.h"
#include "ui/features/social/social_panels.h"
#include "ui/framework/panel.h"
#include "ui/widgets/small_widgets.h"

namespace tavu {
namespace {

// Runs the full chat panel and three kinds of list cell within it. The tab index decides which
// pane is shown, which log is read and where a text or a voice goes. The private partner lives in
// TD::val under kPrivateUserKey: a user cell writes it and broadcasts the change, and the panel
// and the other cells read it back. What the player sends passes the checks for unlock, guild and
// silence, and a text also the repeat guard, before it reaches UIFeatureChat::Say. Events from
// storage and the server come back through RegisterChatMain and redraw the open tab.
enum Objs_ChatMain {
  TabMenus = 1,
  Con_WorldChat = 2,
  Img_WorldChatLstBg = 3,
  Btn_SelectRoom = 4,
  Txt_RoomName = 5,
  WorldChat_Scroll = 6,
  Lst_WorldChat = 7,
  Con_GuildChat = 8,
  Img_GuildChatLstBg = 9,
  GuildChat_Scroll = 10,
  Lst_GuildChat = 11,
  Con_PrivateChat = 12,
  Lst_PrivateUsers = 13,
  Img_PrivateChatLstBg = 14,
  PrivateChat_Scroll = 15,
  Lst_PrivateChat = 16,
  Img_Expression_Bg = 17,
  Lst_Expressions = 18,
  Con_Input = 19,
  Btn_Voice = 20,
  Btn_Txt = 21,
  Input_Field = 22,
  Txt_PlaceHold = 23,
  Btn_LongPressed = 24,
  Btn_SendOut = 25,
  Con_ShieldFriend = 26,
  Lst_ShieldFriend = 27,
  Txt_ShieldDes = 28,
  Con_Rooms = 29,
  Txt_CurrentRoom = 30,
  Btn_Back = 31,
  TxtChannelName1 = 32,
  Lst_PublicChannels = 33,
  TxtChannelName2 = 34,
  Lst_ActivityChannels = 35,
  TxtChannelName3 = 36,
  Lst_LatelyChannels = 37,
  Txt_selectedMenu1 = 38,
  GuildChat_UnLock_con = 42,
  GuildChat_UnLock_Des = 43,
  Btn_Left = 44,
  Btn_Right = 45,
  Img_PrivateChatNew = 46,
  Img_RecordVoiceBg = 47,
  Img_VoiceVolume1 = 48,
  Txt_VoiceMes = 56,
  Txt_Send = 57,
  Btn_Expression = 58,
  PrivateChat_UnLock_con = 59,
  PrivateChat_UnLock_Des = 60,
  Txt_ShieldFriendPer = 61,
  Con_ShieldNotLoaded = 62,
  Txt_ShieldNotLoaded = 63,
};
// Apart from the slots, as most events are named for the control that raises them.
namespace ChatMainEvent {
enum Evts_ChatMain {
  TabMenus = 1,
  Btn_Short = 2,
  Btn_SelectRoom = 3,
  Btn_Back = 4,
  Btn_Expression = 5,
  Btn_Voice = 6,
  Btn_Txt = 7,
  Btn_Left = 8,
  Btn_Right = 9,
  Input_Field = 10,
  Btn_LongPressed = 11,
  Btn_SendOut = 12,
  Btn_ShowGuildUnLockInfo = 13,
};
}  // namespace ChatMainEvent

enum Objs_ItemChannel { Btn_Selected = 1, Img_Full = 2, Img_Lv = 3, Img_Hong = 4, Img_Huang = 5 };
enum Evts_ItemChannel { ShowCharaInfo_ItemChannel = 1 };
enum Objs_ItemCharaInfo_InPrivateChat { Img_Avter = 1, Txt_Name = 2, Img_Select = 3, Img_New = 4, Img_DeSelect = 5 };
enum Evts_ItemCharaInfo_InPrivateChat {
  DoSelected_ItemCharaInfo_InPrivateChat = 1,
  DoClose_ItemCharaInfo_InPrivateChat = 2,
};
enum Objs_ItemFriendShield { Con_SonFriendCharaInfo = 1, Btn_Cancel = 2 };
enum Evts_ItemFriendShield { CancelShield_ItemFriendShield = 1 };

// The order counts beyond SelectTab: OnStart adds these indexes to Messages::kWorld for the titles
// and to Txt_selectedMenu1 for the slots, so titles and slots must run in the same sequence.
constexpr int kWorldTab = 0, kGuildTab = 1, kPrivateTab = 2, kShieldTab = 3;
constexpr int kTabs = 4;
constexpr MessageId kSelectRoom{10066};
constexpr MessageId kSend{10067};
constexpr MessageId kHoldToTalk{10068};
constexpr MessageId kPlaceHolder{10069};
constexpr MessageId kShieldDes{10070};
constexpr MessageId kPublicChannels{10071};
constexpr MessageId kActivityChannels{10072};
constexpr MessageId kRecentChannels{10073};
constexpr MessageId kCurrentRoom{10074};
constexpr MessageId kTooShort{10081};
constexpr MessageId kRecording{10083};
constexpr MessageId kSendTitle{10090};
constexpr MessageId kShieldCount{10102};
// Blocked rows without their profiles: a fetch failed, and the empty list says so.
constexpr MessageId kShieldNotLoaded{214002};
constexpr MessageId kRepeatReport{10563};
constexpr int kCheatReportChat = 11;
// The bars take consecutive slots from Img_VoiceVolume1, 48 to 55, which is why the next slot is
// 56. Another bar would run into Txt_VoiceMes.
constexpr int kVolumeBars = 8;
constexpr char kPrivateNewKey[] = "1026";
// Wins over kChatModeKey when the panel opens, so a jump to a private talk is not lost to the
// stored mode.
constexpr char kJumpKey[] = "JumpToPrivateChat_InGame";
constexpr char kChatModeKey[] = "ChatMode_inGame";
constexpr int ENUM_TIPS_TYPE_TIPS_CHAT = 22;
/// The repeat guard: three stored texts as like as this, sent within its span.
constexpr double kSimilar = 0.9;
constexpr double kRepeatMinutes = 2;
constexpr char32_t kLineFeed = 10;

// The input bar's place with the emotes open and closed, 143 units apart. ShowExpression shortens
// the lists by about as much, so that they end above the bar.
constexpr Vec2 kInputOpen{0, -310}, kInputClosed{0, -453};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// The callers take a null as nothing being locked, so every use has to test the pointer before it
// reads enable or locked_text.
Ref<SystemUnlockStatus> Unlock(int id) { return SystemUnlockManager::GetUnlock(id, -1); }

// The sent texts are kept in local data in places 1 to 3, the oldest first, each with its time
// under the sister key: place 1 is "ChatMessage1text" and "ChatMessage1time".
std::string HistoryText(int n) { return "ChatMessage" + ToText(n) + "text"; }
std::string HistoryTime(int n) { return "ChatMessage" + ToText(n) + "time"; }

/// A text that is missing or blank has no measure; it counts as unlike any other, so that sending goes on.
double Similarity(const std::string& a, const std::string& b) {
  try {
    return UIFeatureChat::getSimilarity(a, b);
  } catch (const std::invalid_argument&) {
    return 0;
  }
}

class UIBinderChatMain final : public UIBinder {
 public:
  // Fills the fixed texts, hooks up the unlock covers and the new-message mark, then picks the
  // opening tab and the first emote page. What is added here for the new mark is taken off again
  // in OnEnd.
  void OnStart() override {
    std::vector<std::string> names;
    for (int tab = 0; tab < kTabs; ++tab) {
      names.push_back(Message(MessageId{static_cast<int>(Messages::kWorld) + tab}));
      onUpdateTxt(Txt_selectedMenu1 + tab, names.back());
    }
    onUpdateGroupNames(TabMenus, names);
    onUpdateName(Btn_SelectRoom, kSelectRoom);
    onUpdateName(Btn_SendOut, kSend);
    onUpdateName(Btn_LongPressed, kHoldToTalk);
    onUpdateName(Btn_Back, Messages::kBack);
    onUpdateTxt(Txt_PlaceHold, kPlaceHolder);
    onUpdateTxt(Txt_ShieldDes, kShieldDes);
    onUpdateTxt(Txt_ShieldNotLoaded, kShieldNotLoaded);
    onUpdateTxt(TxtChannelName1, kPublicChannels);
    onUpdateTxt(TxtChannelName2, kActivityChannels);
    onUpdateTxt(TxtChannelName3, kRecentChannels);
    onUpdateTxt(Txt_Send, kSendTitle);
    UIFeatureUnlock::Add(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_CHAT, insID, GuildChat_UnLock_con, GuildChat_UnLock_Des,
                         -1);
    UIFeatureUnlock::Add(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRIVATE_CHAT, insID, PrivateChat_UnLock_con,
                         PrivateChat_UnLock_Des, -1);
    UIFeatureNew::Instance().Add(kPrivateNewKey, insID, Img_PrivateChatNew);
    ExpressionShow = false;
    IsSendTxt = true;
    // A pending jump comes first, then the stored chat mode, and with neither the world tab, 0.
    const int tab = TD::val.Contains(kJumpKey) ? TD::val.Take<int>(kJumpKey) : TD::val.Get<int>(kChatModeKey, 0);
    onUpdateGroupIdx(TabMenus, tab);
    if (const Handle<gui::InputField> input = GetComponent<gui::InputField>(Input_Field)) {
      _inputField = input;
      // The field has to accept line feeds, as CheckForEnter sees Enter as a typed line feed and
      // turns it into a send.
      input->SetKind(gui::InputKind::Multiline);
      // Cleared as the panel ends.
      input->on_validate_input = [this](const std::string& text, int at, char32_t typed) {
        return CheckForEnter(text, at, typed);
      };
    }
    ExpreesionPageIndex = 1;
    InitLeftAndRightExpressionBtn();
    UpdateExpressiuons();
  }

  // Two things are polled here rather than raised as events: the microphone's level while
  // recording, and the input field gaining focus, which closes the emotes.
  void OnUpdate() override {
    UIBinder::OnUpdate();
    if (IsRecording) {
      const DateTime now = TimeManager::Now();
      // The bars are redrawn at most once in 50 ms, not at every frame.
      if ((now - lastRecordVolumnRefreshTime).TotalMilliseconds() > 50) {
        lastRecordVolumnRefreshTime = now;
        UpdateVolumn();
      }
    }
    if (_inputField && _inputField->IsFocused() && ExpressionShow) {
      ExpressionShow = false;
      ShowExpression();
    }
  }

  void OnEnd() override {
    // A recording left running would keep the microphone on and the music silent.
    if (IsRecording) CancelRecordVoice();
    // The callback holds this binder's address, so it must not stay in the field once the binder
    // is gone.
    if (_inputField) _inputField->on_validate_input = nullptr;
    UIBinder::OnEnd();
    // The flag is set when the chat was opened out of a battle. Closing then turns the camera and
    // the battle's sound effects back on, and clears the flag so that a later close from elsewhere
    // leaves both alone.
    if (UIFeatureChat::ExpandFromBattle()) {
      CameraManager::Instance().SetActive(true, true);
      UIFeatureChat::SetExpandFromBattle(false);
      AudioManager::Instance().SetBattleSoundEffectOnOff(true);
    }
    UIFeatureNew::Instance().Remove(kPrivateNewKey, insID, Img_PrivateChatNew);
  }

  // Drops whatever the old tab had in progress, hides every pane, then shows only those of the new
  // tab. Choosing the open tab again does nothing, so a typing mode or an open emote pane survives
  // it.
  void SelectTab(int index) {
    if (index == TabIndex) return;
    if (IsRecording) CancelRecordVoice();
    ExpressionShow = false;
    IsSendTxt = true;
    for (const int pane : {Con_WorldChat, Con_GuildChat, Con_PrivateChat, Con_Input, Img_Expression_Bg, Con_Rooms,
                           Con_ShieldFriend, Img_RecordVoiceBg}) {
      onUpdateState_ShowOrHide(pane, false);
    }
    IsRecording = false;
    CheckSendVoiceOrSendTxt();
    // Only the world and the guild are chat modes that others are told of. The broadcast is
    // skipped when the stored mode already equals the index, so opening the panel in that mode
    // raises no change.
    if ((index == kWorldTab || index == kGuildTab) &&
        (!TD::val.Contains(kChatModeKey) || TD::val.Get<int>(kChatModeKey) != index)) {
      UINotifyMgr::Broadcast(Events::ChangeChatModeChatMain, index);
    }
    if (index == kWorldTab) {
      onUpdateState_ShowOrHide(Con_WorldChat, true);
      onUpdateState_ShowOrHide(Con_Input, true);
      InitWorldChat();
    } else if (index == kGuildTab) {
      onUpdateState_ShowOrHide(Con_GuildChat, true);
      onUpdateState_ShowOrHide(Con_Input, true);
      InitGuildChat();
    } else if (index == kPrivateTab) {
      onUpdateState_ShowOrHide(Con_PrivateChat, true);
      onUpdateState_ShowOrHide(Con_Input, true);
      // Nothing is drawn for this tab here. UpdatePrivateUsers and UpdateChats fill its lists when
      // their events arrive.
      UIFeatureChat::GetChatList();
    } else if (index == kShieldTab) {
      // The list of blocks is likewise drawn later, by initShieldLst, once the answer comes or
      // fails.
      Protocol_utility::FriendGetMyFriends();
      onUpdateState_ShowOrHide(Con_ShieldFriend, true);
    }
    // Must come before ShowExpression, which sizes the pane that TabIndex names; the other way
    // round it would size the tab just left.
    TabIndex = index;
    ShowExpression();
  }

  // Shows the controls of one input mode and hides those of the other. Each mode shows the button
  // that leads to the other one: Btn_Voice while talking, Btn_Txt while typing.
  void CheckSendVoiceOrSendTxt() {
    if (!IsSendTxt) {
      onUpdateState_ShowOrHide(Btn_LongPressed, true);
      onUpdateState_ShowOrHide(Btn_Voice, true);
      onUpdateState_ShowOrHide(Btn_Txt, false);
      onUpdateState_ShowOrHide(Input_Field, false);
      onUpdateState_ShowOrHide(Btn_SendOut, false);
      onUpdateState_ShowOrHide(Btn_SendOut, true);
      onUpdateState_ShowOrHide(Btn_Expression, false);
      return;
    }
    const Ref<SystemUnlockStatus> voice = Unlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_VOICE_CHAT);
    // While voice chat is locked the switch to it is hidden and the input field takes its room,
    // growing from 371 to 425 wide.
    const bool voiceOpen = !voice || voice->enable;
    onUpdateState_ShowOrHide(Btn_Txt, voiceOpen);
    onUpdateSize(Input_Field, voiceOpen ? Vec2(371, 40) : Vec2(425, 40));
    onUpdateState_ShowOrHide(Btn_LongPressed, false);
    onUpdateState_ShowOrHide(Btn_Voice, false);
    onUpdateState_ShowOrHide(Input_Field, true);
    onUpdateState_ShowOrHide(Btn_SendOut, true);
    onUpdateState_ShowOrHide(Btn_Expression, true);
  }

  // Raised by Btn_Voice, which is on screen in voice mode and so leads back to typing.
  void SendTxtMode() {
    IsSendTxt = true;
    CheckSendVoiceOrSendTxt();
  }

  // Raised by Btn_Txt, which is on screen in text mode and so leads to talking.
  void SendVoiceMode() {
    IsSendTxt = false;
    CheckSendVoiceOrSendTxt();
  }

  // Name and log both go by lastRoom, not by currentRoom, which the room picker uses. The two
  // calls must agree, or the heading would name another room than the one whose messages are
  // listed.
  void InitWorldChat() {
    onUpdateTxt(Txt_RoomName, UIFeatureChat::GetRoomName(UIFeatureChat::lastRoom()));
    onUpdateLst(Lst_WorldChat, UIFeatureChat::GetRoomChatMessageInfo(UIFeatureChat::lastRoom()));
    ScrollToNewest(Lst_WorldChat, WorldChat_Scroll);
  }

  void InitGuildChat() {
    if (!UIFeatureGuild::HasJoinedGuild()) {
      onUpdateLst(Lst_GuildChat, emptychat);
      // Past the level too a player without a guild is told how to have one, as the battle's strip tells them.
      if (const Ref<SystemUnlockStatus> lock = Unlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_CHAT)) {
        ChatTips::Show(lock->locked_text);
      }
      return;
    }
    // The guild's id serves as the room number of its channel, so the same lookup yields both
    // kinds of log.
    onUpdateLst(Lst_GuildChat,
                UIFeatureChat::GetRoomChatMessageInfo(DataStorage::Instance().my_character_info->guild_id));
    ScrollToNewest(Lst_GuildChat, GuildChat_Scroll);
  }

  // Brings the emote pane, the input bar and the open tab's list in line with ExpressionShow;
  // every change of the flag has to be followed by this call. In the world tab the background goes
  // from 793 to 654 high as the emotes open, and the scroll view from 783 to 645. The blocked tab
  // has no input bar, so no list is resized for it.
  void ShowExpression() {
    onUpdateState_ShowOrHide(Img_Expression_Bg, ExpressionShow);
    onUpdatePos(Con_Input, ExpressionShow ? kInputOpen : kInputClosed);
    if (TabIndex == kWorldTab) {
      onUpdateSize(Img_WorldChatLstBg, InRoom(ExpressionShow ? Vec2(700, 654) : Vec2(700, 793)));
      onUpdateSize(WorldChat_Scroll, InRoom(ExpressionShow ? Vec2(700, 645) : Vec2(700, 783)));
    } else if (TabIndex == kGuildTab) {
      onUpdateSize(Img_GuildChatLstBg, InRoom(ExpressionShow ? Vec2(700, 685) : Vec2(700, 826)));
      onUpdateSize(GuildChat_Scroll, InRoom(ExpressionShow ? Vec2(700, 675) : Vec2(700, 816)));
    } else if (TabIndex == kPrivateTab) {
      onUpdateSize(Img_PrivateChatLstBg, InRoom(ExpressionShow ? Vec2(700, 576) : Vec2(700, 715)));
      onUpdateSize(PrivateChat_Scroll, InRoom(ExpressionShow ? Vec2(700, 554) : Vec2(700, 692)));
    }
  }

  void SetShowExpressionFlag() {
    ExpressionShow = !ExpressionShow;
    ShowExpression();
  }

  // Puts the room picker in place of the world's log and input. The emotes are closed first, so
  // that the bar is back at its lower place when BackToChat shows it again.
  void InitRooms() {
    ExpressionShow = false;
    onUpdateState_ShowOrHide(Con_Rooms, true);
    for (const int pane : {Con_WorldChat, Con_Input, Img_Expression_Bg}) onUpdateState_ShowOrHide(pane, false);
    ShowExpression();
    const int current = UIFeatureChat::currentRoom();
    // Room 0 means that no room is entered, and the line is then left blank.
    onUpdateTxt(Txt_CurrentRoom, current == 0 ? "" : Message(kCurrentRoom) + UIFeatureChat::GetRoomName(current));
    // The public and activity lists are asked for by the very text that heads them, so heading and
    // lookup change together with the message. The recent rooms go by a fixed word instead.
    onUpdateLst(Lst_PublicChannels, UIFeatureChat::GetRoomIdList(Message(kPublicChannels)));
    onUpdateLst(Lst_ActivityChannels, UIFeatureChat::GetRoomIdList(Message(kActivityChannels)));
    onUpdateLst(Lst_LatelyChannels, UIFeatureChat::GetRoomIdList("recent"));
  }

  // Serves the back button and also the event of a changed room. That event can arrive while
  // another tab is open, and without the guard the world's pane would be shown on top of it.
  void BackToChat() {
    if (TabIndex != kWorldTab) return;
    onUpdateState_ShowOrHide(Con_Rooms, false);
    onUpdateState_ShowOrHide(Con_WorldChat, true);
    onUpdateState_ShowOrHide(Con_Input, true);
    onUpdateSize(Img_WorldChatLstBg, InRoom({700, 793}));
    onUpdateSize(WorldChat_Scroll, InRoom({700, 783}));
    onUpdatePos(Con_Input, kInputClosed);
    ExpressionShow = false;
    ShowExpression();
  }

  // Redraws only the open tab; a hidden one is filled when SelectTab opens it or its own events
  // come. The blocked tab holds no chat and is left alone.
  void UpdateChats() {
    if (TabIndex == kWorldTab) {
      InitWorldChat();
    } else if (TabIndex == kGuildTab) {
      InitGuildChat();
    } else if (TabIndex == kPrivateTab) {
      InitPrivateChat();
    }
  }

  // Refreshes the users while keeping the selected partner if they are still listed; otherwise the
  // first user becomes the partner. With users 7, 9 and 12, a stored 9 gives focus 1, while a
  // stored 5 is replaced by 7 with focus 0. An empty list leaves the stored partner as it is, and
  // InitPrivateChat then shows an empty log.
  void UpdatePrivateUsers() {
    chat_recent_users = UIFeatureChat::GetRecentChat();
    int focus = 0;
    const auto selected = std::ranges::find_if(chat_recent_users, [](const Ref<chat_recent_info>& recent) {
      return TD::val.Contains(kPrivateUserKey) && recent->target_id == TD::val.Get<int>(kPrivateUserKey);
    });
    if (selected != chat_recent_users.end()) {
      focus = static_cast<int>(selected - chat_recent_users.begin());
    } else if (!chat_recent_users.empty()) {
      // Stored before the list is filled, as each cell compares itself with this key when it
      // starts.
      TD::val.Set(kPrivateUserKey, chat_recent_users.front()->target_id);
    }
    onUpdateLst(Lst_PrivateUsers, chat_recent_users);
    if (!chat_recent_users.empty()) onUpdateLstFocus(Lst_PrivateUsers, focus);
    InitPrivateChat();
  }

  void InitPrivateChat() {
    const bool selected = TD::val.Contains(kPrivateUserKey);
    const int partner = TD::val.Get<int>(kPrivateUserKey);
    // A talk is marked as read only while it is really on screen, meaning the private tab is open
    // with this partner selected, and only if something is unread. The key is built in the same
    // way as NewKey in the user cell.
    if (TabIndex == kPrivateTab && selected && UIFeatureTips::getTipsValue("22_" + ToText(partner)) > 0) {
      UIFeatureChat::ReadLocalRecent(partner);
      UIFeatureChat::ReadPrivateChat(partner);
    }
    // A stored partner is not enough: without any recent users the log stays empty. Otherwise the
    // messages pass through the filter for blocked players.
    onUpdateLst(Lst_PrivateChat,
                !chat_recent_users.empty() && selected
                    ? UIFeatureChat::GetMessageLogRemoveShiledPerson(UIFeatureChat::GetMessageLog(partner))
                    : emptychat);
    ScrollToNewest(Lst_PrivateChat, PrivateChat_Scroll);
  }

  void ChangePrivateUser() {
    if (TD::val.Contains(kPrivateUserKey)) InitPrivateChat();
  }

  // Takes over a new order of the users, as when a talk moves to the front. The list jumps to the
  // top only if the selected partner is the one in front; a message from someone else does not
  // move the player's view. Neither the partner nor the log changes here.
  void MoveUsersForWard() {
    if (TabIndex != kPrivateTab || !TD::val.Contains(kPrivateUserKey)) return;
    chat_recent_users = UIFeatureChat::GetRecentChat();
    onUpdateLst(Lst_PrivateUsers, chat_recent_users);
    if (!chat_recent_users.empty() && chat_recent_users.front()->target_id == TD::val.Get<int>(kPrivateUserKey)) {
      onUpdateLstFocus(Lst_PrivateUsers, 0);
    }
  }

  /// After a failed fetch too: the blocks as last heard, rather than an empty pane.
  /// The count goes by the player's own rows, which come at entering, and the list by the fetched ones: a first fetch
  /// refused must not read "0/50" for a player who blocks someone.
  void initShieldLst() {
    const auto shown = UIFeatureFriend::GetMyShieldFriends();
    onUpdateLst(Lst_ShieldFriend, shown);
    // An empty list has two meanings: nobody is blocked, or the rows have not come. The player's
    // own count tells them apart: with 2 counted and none listed the note appears, with 0 counted
    // it stays hidden.
    onUpdateState_ShowOrHide(Con_ShieldNotLoaded, shown.empty() && UIFeatureFriend::GetHaveShieldedCount() > 0);
    onUpdateTxt(Txt_ShieldFriendPer,
                Replace(Message(kShieldCount), "%num%",
                        ToText(UIFeatureFriend::GetHaveShieldedCount()) + "/" + ToText(kMostBlocked)));
  }

  // Pages count from 1 up to and including ExpressionPages(). A step past either end is ignored,
  // so the index handed to GetPageExpressionKeys stays within that range. The arrows are refreshed
  // together with the page.
  void LeftExpression() {
    if (ExpreesionPageIndex <= 1) return;
    --ExpreesionPageIndex;
    InitLeftAndRightExpressionBtn();
    UpdateExpressiuons();
  }

  void RightExpression() {
    if (ExpreesionPageIndex >= UIFeatureChat::ExpressionPages()) return;
    ++ExpreesionPageIndex;
    InitLeftAndRightExpressionBtn();
    UpdateExpressiuons();
  }

  // Takes what the field reports and does not write it back, unlike SetMessage, which is for
  // changes made in code.
  void SetTxt(const std::string& text) { Message_ = text; }

  // The space keeps the key apart from the text before it: "hi" and a key "x" become "hi x". It
  // goes through SetMessage so that the field shows the emote too.
  void AppendExpression(const std::string& key) { SetMessage(Message_ + " " + key); }

  /// Enter sends; the line feed is not typed.
  char32_t CheckForEnter(const std::string&, int, char32_t typed) {
    if (typed != kLineFeed) return typed;
    SendMessage();
    return 0;
  }

  // The order of the checks matters. A text refused for a locked world or a missing guild ends
  // with a tip, stays in the field and is not recorded. Silence comes next, then the repeat guard,
  // and only a text that passes all of them enters the history and is sent.
  void SendMessage() {
    if (Message_.empty()) return;
    if (TabIndex == kWorldTab) {
      if (const Ref<SystemUnlockStatus> world = Unlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_WORLD_CHAT);
          world && !world->enable) {
        return ChatTips::Show(world->locked_text);
      }
    }
    if (WithoutGuild()) return ChatTips::Show(Message(Messages::kJoinGuildFirst));
    if (CheckIsslient()) {
      // Forgets the earlier texts, so that those sent before the silence do not count towards the
      // repeat guard after it.
      for (int n = 1; n <= 3; ++n) {
        LD::Set(HistoryText(n), "");
        LD::Set(HistoryTime(n), "");
      }
      AppendslientMessage(Message_, "text", 0);
      return SetMessage("");
    }
    // Leaves before Remember, so the three stored texts and times stay as they were. The guard
    // thus lapses by the time of the last text let through, and not by that of each held one.
    if (RepeatsItself()) {
      AppendslientMessage(Message_, "text", 0);
      Protocol_utility::CheatReport(kCheatReportChat, Message(kRepeatReport));
      return;
    }
    Remember(Message_);
    // World and guild texts name no receiver, hence the 0; a private one carries the partner's id.
    if (TabIndex != kPrivateTab) {
      ChatTips::Show(UIFeatureChat::Say(Message_, 0, "text", 0));
    } else if (TD::val.Contains(kPrivateUserKey)) {
      const int partner = TD::val.Get<int>(kPrivateUserKey);
      UIFeatureChat::StartPrivateChat(partner);
      ChatTips::Show(UIFeatureChat::Say(Message_, partner, "text", 0));
    }
    SetMessage("");
  }

  /// Without a guild the socket is still in the world's room, so what the guild tab sent would reach strangers.
  bool WithoutGuild() const { return TabIndex == kGuildTab && !UIFeatureGuild::HasJoinedGuild(); }

  // Pressing the talk button starts here; SendRecordVoice or CancelRecordVoice ends it. The bars
  // are drawn once at the start, and OnUpdate carries on from the time set here.
  void StartRecordVoice() {
    const bool started = RecordManager::TryStartRecording();
    onUpdateState_ShowOrHide(Img_RecordVoiceBg, true);
    onUpdateTxt(Txt_VoiceMes, kRecording);
    IsRecording = true;
    lastRecordVolumnRefreshTime = TimeManager::Now();
    UpdateVolumn();
    LogInfo(std::string("StartRecordVoice:") + (started ? "True" : "False"));
    // Music and effects stay at zero until RestoreVolumes runs, so every way out of a recording
    // has to reach it.
    AudioManager::Instance().SetBGMVolume(0);
    AudioManager::Instance().SetSoundEffectVolume(0);
  }

  // Throws the recording away and sends nothing. Besides the talk button, changing the tab,
  // closing the panel and a refused send end up here.
  void CancelRecordVoice() {
    RecordManager::CancelRecording();
    IsRecording = false;
    onUpdateState_ShowOrHide(Img_RecordVoiceBg, false);
    RestoreVolumes();
  }

  // Repeats the unlock and guild checks of SendMessage, but a refusal here must cancel the
  // recording too, or the microphone would stay on with the volumes at zero. Voices are not
  // measured against the stored texts.
  void SendRecordVoice() {
    if (TabIndex == kWorldTab) {
      if (const Ref<SystemUnlockStatus> world = Unlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_WORLD_CHAT);
          world && !world->enable) {
        CancelRecordVoice();
        return ChatTips::Show(world->locked_text);
      }
    }
    if (WithoutGuild()) {
      CancelRecordVoice();
      return ChatTips::Show(Message(Messages::kJoinGuildFirst));
    }
    // The recording is ended before its length is judged, so that one too short to send is closed
    // as well and the sound comes back.
    const RecordManager::Ended ended = RecordManager::EndRecording();
    RestoreVolumes();
    // A length below 1 or a missing clip gives the tip and sends nothing; a length of exactly 1 is
    // sent.
    if (ended.length < 1 || !ended.clip) {
      ChatTips::Show(Message(kTooShort));
    } else {
      const std::string voice = RecordManager::GetData(*ended.clip);
      LogInfo("SendRecordVoice:" + ToText(ended.length) + " Data:" + ToText(static_cast<int>(voice.size())));
      // A silenced player still sees the voice in their own log, just as with texts.
      if (CheckIsslient()) {
        AppendslientMessage(voice, "voice", ended.length);
      } else if (TabIndex != kPrivateTab) {
        ChatTips::Show(UIFeatureChat::Say(voice, 0, "voice", ended.length));
      } else if (TD::val.Contains(kPrivateUserKey)) {
        const int partner = TD::val.Get<int>(kPrivateUserKey);
        UIFeatureChat::StartPrivateChat(partner);
        ChatTips::Show(UIFeatureChat::Say(voice, partner, "voice", ended.length));
      }
    }
    IsRecording = false;
    onUpdateState_ShowOrHide(Img_RecordVoiceBg, false);
  }

  // Hold to talk: down starts, up sends, and the event for outside the button discards. Any other
  // kind of press is ignored.
  void PressTalk(Btn_EvtTyp kind) {
    if (kind == Btn_EvtTyp::Pressed_MouseDown) {
      StartRecordVoice();
    } else if (kind == Btn_EvtTyp::Pressed_MouseUp) {
      SendRecordVoice();
    } else if (kind == Btn_EvtTyp::Pressed_MouseOutSide) {
      CancelRecordVoice();
    }
  }

  /// Back to the battle's strip.
  static void ShortChat() {
    UINotifyMgr::Broadcast(Events::ShowShortChatMenuInBattleMain);
    UIHub::CloseUI(UIPanelType::ChatMain);
  }

 private:
  // Changes the pending text and the field together. Setting Message_ alone would leave the player
  // looking at a text other than the one to be sent.
  void SetMessage(const std::string& text) {
    Message_ = text;
    onUpdateIptInitStr(Input_Field, text);
  }

  // Hides the arrow that would lead past an end. With three pages, page 1 shows only the right
  // arrow, page 2 both and page 3 only the left; a single page shows neither.
  void InitLeftAndRightExpressionBtn() {
    const int pages = UIFeatureChat::ExpressionPages();
    if (pages == 1) {
      onUpdateState_ShowOrHide(Btn_Left, false);
      onUpdateState_ShowOrHide(Btn_Right, false);
    } else if (ExpreesionPageIndex == 1) {
      onUpdateState_ShowOrHide(Btn_Left, false);
      onUpdateState_ShowOrHide(Btn_Right, true);
    } else {
      onUpdateState_ShowOrHide(Btn_Left, true);
      onUpdateState_ShowOrHide(Btn_Right, ExpreesionPageIndex != pages);
    }
  }

  void UpdateExpressiuons() { onUpdateLst(Lst_Expressions, UIFeatureChat::GetPageExpressionKeys(ExpreesionPageIndex)); }

  /// The lists' sizes are a phone's. A taller room, which the panes fill, lengthens them by what it adds, down to the
  /// input bar, which keeps its place over the foot.
  Vec2 InRoom(Vec2 size) const {
    // The world's pane is measured for every tab, and only its growth in height counts. Without
    // its rectangle the phone's size is used unchanged.
    const Handle<gui::RectTransform> room = GetRect(Con_WorldChat);
    return room ? size + Vec2{0, gui::TemplateLayout::Growth(*room).y} : size;
  }

  // Shifts the list so that its last row meets the foot of the view: content 1000 high in a view
  // of 783 is moved by 217. A list that fits, or one whose objects are not found, goes back to 0.
  // It measures the content, so it has to be called after the list is filled.
  void ScrollToNewest(int list, int viewport) {
    const Handle<SceneObject> content = GetObj(list), view = GetObj(viewport);
    float shift = 0;
    if (content && view && HeightOf(content) > HeightOf(view)) shift = HeightOf(content) - HeightOf(view);
    onUpdatePos(list, {0, shift});
  }

  void UpdateVolumn() {
    // A volume of 10 lights all eight bars and 5 lights four; the floor keeps a bar dark until its
    // full step is reached, so 1.2 gives 0.96 and lights none.
    const int lit = static_cast<int>(std::floor(RecordManager::Volume() / 10 * kVolumeBars));
    for (int bar = 1; bar <= kVolumeBars; ++bar) onUpdateState_ShowOrHide(Img_VoiceVolume1 + bar - 1, lit >= bar);
  }

  // Goes by the player's settings and not by values saved at the start of the recording, so
  // nothing has to be kept in between.
  static void RestoreVolumes() {
    AudioManager::Instance().SetBGMVolume(Feature_Settings::GetSettingMusicVolume());
    AudioManager::Instance().SetSoundEffectVolume(Feature_Settings::GetSettingSFXVolume());
  }

  // True until the moment stored in slient_time has passed. No character, a blank time or "0" all
  // mean that the player is not silenced, and are sorted out before the time is parsed.
  static bool CheckIsslient() {
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    if (!me || me->slient_time.empty() || me->slient_time == "0") return false;
    return TimeManager::Now() < DateTime::Parse(me->slient_time);
  }

  /// Three like texts, the newest within two minutes of the oldest: what comes next stays on the player's screen. The
  /// guard lapses two minutes after the newest, or it would hold every later text for good.
  static bool RepeatsItself() {
    std::string texts[3];
    for (int n = 0; n < 3; ++n) {
      texts[n] = LD::GetString(HistoryText(n + 1));
      // The guard needs three stored texts; with fewer, or with one that is a lone carriage
      // return, nothing is held back.
      if (texts[n].empty() || texts[n] == "\r") return false;
    }
    // All three pairs are compared, since a first text like the second and a second like the third
    // do not make the first like the third.
    const double s12 = Similarity(texts[0], texts[1]), s13 = Similarity(texts[0], texts[2]),
                 s23 = Similarity(texts[1], texts[2]);
    const DateTime d1 = DateTime::Parse(LD::GetString(HistoryTime(1)));
    const DateTime d3 = DateTime::Parse(LD::GetString(HistoryTime(3)));
    // With texts at 10:00:00, 10:00:40 and 10:01:30 the span is a minute and a half, so the guard
    // holds. From 10:03:30, two minutes after the newest, it lets texts through again.
    const bool lapsed = (TimeManager::Now() - d3).TotalMinutes() >= kRepeatMinutes;
    return s12 > kSimilar && s13 > kSimilar && s23 > kSimilar && (d3 - d1).TotalMinutes() < kRepeatMinutes && !lapsed;
  }

  // Uses the first empty place, and once all three are taken drops the oldest: after A, B and C, a
  // text D leaves B, C and D. An empty text marks a free place, which works because SendMessage
  // never passes an empty one on.
  static void Remember(const std::string& text) {
    const std::string now = TimeManager::Now().ToString();
    for (int n = 1; n <= 3; ++n) {
      if (LD::GetString(HistoryText(n)).empty()) {
        LD::Set(HistoryText(n), text);
        LD::Set(HistoryTime(n), now);
        return;
      }
    }
    // Runs upwards, so that each place is copied down before it is itself overwritten.
    for (int n = 1; n < 3; ++n) {
      LD::Set(HistoryText(n), LD::GetString(HistoryText(n + 1)));
      LD::Set(HistoryTime(n), LD::GetString(HistoryTime(n + 1)));
    }
    LD::Set(HistoryText(3), text);
    LD::Set(HistoryTime(3), now);
  }

  /// Shown on the player's own screen as if sent; no one else receives it.
  void AppendslientMessage(const std::string& content, const std::string& type, float length) const {
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    if (!me) return;
    const auto message = MakeRef<chat_message_info>();
    message->sender_id = me->id;
    message->server_id = me->server_id;
    message->sender_avatar = me->avatar;
    message->sender_name = me->name;
    message->sender_extra = "vip=" + ToText(me->is_vip);
    message->timestamp = TimeManager::Now().ToString();
    message->content = content;
    message->message_type = type;
    message->length = length;
    message->sender_connection = 0;
    // A private message carries the partner and group 0; one from the other tabs carries the room
    // the player is in and sets no receiver.
    if (TabIndex == kPrivateTab) {
      message->receiver_group_id = 0;
      message->receiver_id = TD::val.Get<int>(kPrivateUserKey);
    } else {
      message->receiver_group_id = UIFeatureChat::currentRoom();
    }
    UIFeatureChat::AppendMessage(message);
  }

  // The text that will be sent. The field reports its changes here through SetTxt, and SendMessage
  // reads this copy and not the field.
  std::string Message_;
  // Starts at no tab, so that the first SelectTab is not taken for a repeat, even for tab 0.
  int TabIndex = -1;
  bool ExpressionShow = false;
  bool IsSendTxt = true;
  int ExpreesionPageIndex = 1;
  // Stays empty if the slot has no input field, so each use tests it first.
  Handle<gui::InputField> _inputField;
  bool IsRecording = false;
  DateTime lastRecordVolumnRefreshTime;
  // Never filled; handed to a list to clear it.
  UIFeatureChat::Messages emptychat;
  // The users as last listed. InitPrivateChat shows no log while this is empty, so it has to be
  // refreshed before that call when the users change.
  std::vector<Ref<chat_recent_info>> chat_recent_users;
};

// One room in the picker, built from its bare id. Name and status are looked up once at the start,
// so a later change shows only when the list is filled again.
class UIBinderItemChannel final : public UIBinder {
 public:
  void OnStart(const AnyValue& item) override {
    ChannelId = item.As<int>();
    onUpdateName(Btn_Selected, UIFeatureChat::GetRoomName(ChannelId));
    status = UIFeatureChat::GetRoomStatus(ChannelId);
    // A full room, status 4, cannot be chosen, nor can the one the player is already in. At most
    // one of the four marks is shown: status 3, for example, lights Img_Hong alone, and a status
    // outside 1 to 4 lights none.
    onUpdateEnabled(Btn_Selected, status != 4 && ChannelId != UIFeatureChat::currentRoom());
    onUpdateState_ShowOrHide(Img_Full, status == 4);
    onUpdateState_ShowOrHide(Img_Lv, status == 1);
    onUpdateState_ShowOrHide(Img_Hong, status == 3);
    onUpdateState_ShowOrHide(Img_Huang, status == 2);
  }

  // Only asks for the room and shows the returned text as a tip. The picker closes when the panel
  // hears ChageRoomChatMain.
  void SelectRoom() const { ChatTips::Show(UIFeatureChat::EnterRoom(ChannelId)); }

 private:
  int ChannelId = 0;
  int status = 0;
};

// One partner in the private tab. The cell does not tell the others when it is chosen; all of them
// hear the same broadcast and compare themselves with the stored partner.
class UIBinderItemCharaInfo_InPrivateChat final : public UIBinder {
 public:
  void OnStart(const AnyValue& item) override {
    charaInfo = item.Object<chat_recent_info>();
    // Without its data the cell stays blank, and the other methods test charaInfo for that reason.
    if (!charaInfo) return;
    NewKey = "22_" + ToText(charaInfo->target_id);
    UIFeatureNew::Instance().Add(NewKey, insID, Img_New);
    onUpdateImg(Img_Avter, charaInfo->target_avatar);
    onUpdatePlayerTxt(Txt_Name, charaInfo->target_name);
    UpdateSelectedStatus();
  }

  void OnEnd() override {
    UIBinder::OnEnd();
    // The key is empty if OnStart left early; nothing was added then, so nothing is removed.
    if (!NewKey.empty()) UIFeatureNew::Instance().Remove(NewKey, insID, Img_New);
  }

  // Runs at the start and at each change of partner, so the cell chosen before loses its mark as
  // the new one gains it. With no partner stored, the marks are left as they are.
  void UpdateSelectedStatus() {
    if (!charaInfo || !TD::val.Contains(kPrivateUserKey)) return;
    const bool selected = TD::val.Get<int>(kPrivateUserKey) == charaInfo->target_id;
    SetSelect(selected);
    // The server is told only if something is unread, so choosing a talk already read sends no
    // request.
    if (selected && UIFeatureTips::getTipsValue(NewKey) > 0) {
      Protocol_character::TipsRead(ENUM_TIPS_TYPE_TIPS_CHAT, ToText(charaInfo->target_id));
    }
  }

  void DoSelected() const {
    if (!charaInfo) return;
    // Stored before the broadcast, as the listeners read the partner from here.
    TD::val.Set(kPrivateUserKey, charaInfo->target_id);
    UINotifyMgr::Broadcast(Events::ChangePrivateUserChatMain);
  }

  void DoClose() const {
    if (charaInfo) UIFeatureChat::HidePrivateChat(charaInfo->target_id);
  }

 private:
  // The two images are opposites, so exactly one of them is asked to show at a time.
  void SetSelect(bool selected) {
    _IsSelect = selected;
    onUpdateState(Img_Select, selected ? UIStateType::Show : UIStateType::Hide);
    onUpdateState(Img_DeSelect, selected ? UIStateType::Hide : UIStateType::Show);
  }

  bool _IsSelect = false;
  Ref<chat_recent_info> charaInfo;
  std::string NewKey;
};

// One blocked player, with a nested cell for the profile and a button to lift the block.
class UIBinderItemFriendShield final : public UIBinder {
 public:
  void OnStart(const AnyValue& item) override {
    _FriendInfo = item.Object<friends_info>();
    onUpdateName(Btn_Cancel, Messages::kCancel);
    if (!_FriendInfo) return;
    // The row holds only the other player's id; the profile comes from the shared table. If it is
    // not there, the nested cell is left unfilled while the button still works.
    if (const Ref<character_info> blocked =
            DataStorage::Instance().dict_character_info.Get(_FriendInfo->target_character_id)) {
      onUpdateSonItem(Con_SonFriendCharaInfo, blocked);
    }
  }

  /// The friend tables are emptied ahead of the reply, which brings them back; a refused or lost one would leave no
  /// friends and no blocks, so they are fetched again.
  void CancelShield() const {
    if (!_FriendInfo) return;
    Protocol_utility::BlockCharacter(_FriendInfo->target_character_id);
    ProtocolManager::SetHttpCallback({}, [] { Protocol_utility::FriendGetMyFriends(); });
    DataStorage::Instance().dict_friends_info_arr.Clear();
    DataStorage::Instance().my_friends_info_arr.Clear();
  }

 private:
  Ref<friends_info> _FriendInfo;
};

}  // namespace

// Ties the numbered control events and the game's events to the binders' methods. Several lead to
// the same place: a changed room acts like the back button, and a successful block and a fetched
// friend list both redraw the blocked tab. The small lambdas drop the number that comes with an
// event whose handler takes none.
void RegisterChatMain(UIHandler& handlers) {
  using Main = UIBinderChatMain;
  handlers.Panel<Main>(UIPanelType::ChatMain)
      .On(ChatMainEvent::TabMenus, &Main::SelectTab)
      .On(ChatMainEvent::Btn_Short, &Main::ShortChat)
      .On(ChatMainEvent::Btn_SelectRoom, &Main::InitRooms)
      .On(ChatMainEvent::Btn_Back, &Main::BackToChat)
      .On(ChatMainEvent::Btn_Expression, &Main::SetShowExpressionFlag)
      .On(ChatMainEvent::Btn_Voice, &Main::SendTxtMode)
      .On(ChatMainEvent::Btn_Txt, &Main::SendVoiceMode)
      .On(ChatMainEvent::Btn_Left, &Main::LeftExpression)
      .On(ChatMainEvent::Btn_Right, &Main::RightExpression)
      .On(ChatMainEvent::Input_Field, &Main::SetTxt)
      .On(ChatMainEvent::Btn_LongPressed, &Main::PressTalk)
      .On(ChatMainEvent::Btn_SendOut, &Main::SendMessage)
      .On(ChatMainEvent::Btn_ShowGuildUnLockInfo, [] { ChatTips::Show(UIFeatureChat::ShowGuildUnLockInfo()); })
      .Listen(Events::UpdateChatsChatMain, &Main::UpdateChats)
      .Listen(Events::ChageRoomChatMain, &Main::BackToChat)
      .OnSuccess(Events::ServerBlockCharacter, &Main::initShieldLst)
      .Listen(Events::ServerFriendGetMyFriends, [](Main& main, int) { main.initShieldLst(); })
      .Listen(Events::InputExpressionInChatMain, &Main::AppendExpression)
      .Listen(Events::StorageMyFriendsInfoArr, &Main::UpdateChats)
      .Listen(Events::UpdatePrivateUsersChatMain, &Main::UpdatePrivateUsers)
      .Listen(Events::ServerChatHide, [](Main& main, int) { main.UpdatePrivateUsers(); })
      .Listen(Events::ChangePrivateUserChatMain, &Main::ChangePrivateUser)
      .Listen(Events::StorageMyChatRecentInfoArr, &Main::MoveUsersForWard);
  handlers.Panel<UIBinderItemChannel>(UIPanelType::ItemChannel)
      .On(ShowCharaInfo_ItemChannel, &UIBinderItemChannel::SelectRoom);
  // Each of these cells listens for the change of partner by itself, which is what moves the
  // selection mark without filling the list again.
  handlers.Panel<UIBinderItemCharaInfo_InPrivateChat>(UIPanelType::ItemCharaInfo_InPrivateChat)
      .On(DoSelected_ItemCharaInfo_InPrivateChat, &UIBinderItemCharaInfo_InPrivateChat::DoSelected)
      .On(DoClose_ItemCharaInfo_InPrivateChat, &UIBinderItemCharaInfo_InPrivateChat::DoClose)
      .Listen(Events::ChangePrivateUserChatMain, &UIBinderItemCharaInfo_InPrivateChat::UpdateSelectedStatus);
  handlers.Panel<UIBinderItemFriendShield>(UIPanelType::ItemFriendShield)
      .On(CancelShield_ItemFriendShield, &UIBinderItemFriendShield::CancelShield);
}

}  // namespace tavu
