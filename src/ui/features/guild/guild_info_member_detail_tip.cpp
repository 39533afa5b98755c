// GuildInfo_MemberDetailTip, one member's card with what may be done for them: a friend request and a chat, and for
// the guild's managers a promotion, a demotion, a removal and the hand-over of the guild.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "data/wire/system_unlock.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/social/chat_rules.h"
#include "game/rules/social/friend_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/features/guild/guild_panels.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Shows one guild member and turns the entries of a single menu into requests, each with the
// checks that fit it. The member row is taken from TD::obj as the card opens. An entry's index
// picks the branch in Group_MenuSelect and is kept in selectnum_; when the server answers with
// success, RefreshAfterAct goes over the open cards and Refresh uses that index to choose the tip,
// then closes the card or reads the row again. Management mode is switched on from outside through
// SetManagerMode, and the player's own place decides whether it takes effect.
enum Slot {
  SonItem_MemberInfo = 1,
  Btn_up_position = 2,
  Btn_down_position = 3,
  Btn_out_guild = 4,
  Btn_send_chairman = 5,
  Btn_out_guild_mid = 6,
  Btn_add_friend = 7,
  Btn_chat = 8,
  GroupMenu = 9,
  Unlock_Chat_Con = 10,
  Unlock_Chat_Desc = 11,
  Bg_con_normal = 12,
  Bg_con_manage = 13,
  Btn_con_normal = 14,
  Btn_con_manage = 15,
  Txt_Title1 = 16,
  Txt_Title2 = 17,
  // The chat entry's name over its lock, which reads as the entry's own.
  Txt_ChatLockName = 18,

  Con_Note = 20,
};
enum Event {
  Close_ItemGuildLeaguerDetailShow = 1,
  Create_ItemGuildLeaguerDetailShow = 2,
  Group_Menu_ItemGuildLeaguerDetailShow = 3
};

// The order is the menu's: Group_MenuSelect casts the index straight to Entry, and kEntryNames
// must list the names in the same order. The two removals act alike and share a name.
enum class Entry { Friend, Chat, Promote, Demote, Remove, HandOver, RemoveAsCoLeader };

/// The chat opens on its private tab, with the member chosen.
constexpr std::string_view kChatTabKey = "JumpToPrivateChat_InGame";
constexpr int kPrivateTab = 2;

constexpr MessageId kTitle{13070};
constexpr int kEntryNames[] = {4941, 4942, 4943, 4944, 4945, 4946, 4945};
constexpr MessageId kAlreadyFriends{3052};
constexpr MessageId kAtTop{4973};
constexpr MessageId kAtBottom{4972};
constexpr MessageId kNotYourself{4386};
constexpr MessageId kNotTheLeader{4387};
constexpr MessageId kRemoveQuestion{4388};
constexpr MessageId kHandOverQuestion{4389};
constexpr MessageId kAsked{4974};
constexpr MessageId kPromoted{4390};
constexpr MessageId kDemoted{4391};
constexpr MessageId kRemoved{4975};
constexpr MessageId kHandedOver{4976};

void Tip(MessageId id) { UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(id)); }

// Any answer but Confirm does nothing. onConfirm moves into the dialog's callback, which may run
// long after Ask has returned.
void Ask(MessageId question, std::function<void()> onConfirm) {
  UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(question), UIHub::ConfirmAndCancelButtons(),
                                [onConfirm = std::move(onConfirm)](UIEnum_CheckDlgBtnType answer) {
                                  if (answer == UIEnum_CheckDlgBtnType::Confirm) onConfirm();
                                });
}

class UIBinderGuildInfo_MemberDetailTip final : public ClosableBinder {
 public:
  /// The two entries of a member's details leave a room under them in the window as tall as the members', which says
  /// what the window is; a manager's entries take it.
  void OnUpdate() override { FollowRoomUnderRows(*this, Con_Note, note_shown_); }

  void OnStart() override {
    onUpdateTxt(Txt_Title1, kTitle);
    onUpdateTxt(Txt_Title2, kTitle);
    std::vector<std::string> names;
    for (const int id : kEntryNames) names.push_back(DataParserHelper::getMessage(id));
    onUpdateGroupNames(GroupMenu, names);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRIVATE_CHAT, insID, Unlock_Chat_Con,
                                   Unlock_Chat_Desc);
    onUpdateTxt(Txt_ChatLockName, names[static_cast<int>(Entry::Chat)]);
    // If no row is stored, the card shows no member and Group_MenuSelect ignores each choice.
    member_ = TD::obj.Get<guild_member_info>(kMemberDetailKey);
    if (member_) onUpdateSonItem(SonItem_MemberInfo, member_);
    setManagerMode(false);
    ViceLeaderPower();
    // Its few entries would leave the members' list showing under it, this member's card a second time among them.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
  }

  // Asks for management, which a place below COLEADER does not get: the call then leaves the plain
  // card.
  void setManagerMode(bool on) {
    const int mine = UIFeatureGuild::MyPlace();
    manageMode_ = on && mine >= COLEADER;
    onUpdateState_ShowOrHide(Bg_con_manage, manageMode_);
    onUpdateState_ShowOrHide(Btn_con_manage, manageMode_);
    onUpdateState_ShowOrHide(Bg_con_normal, !manageMode_);
    onUpdateState_ShowOrHide(Btn_con_normal, !manageMode_);
    // The managers' entries are there only in management mode.
    for (const int slot : {Btn_up_position, Btn_down_position, Btn_out_guild, Btn_send_chairman, Btn_out_guild_mid}) {
      onUpdateState_ShowOrHide(slot, manageMode_);
    }
    if (!manageMode_) return;
    // Narrows what the loop has just shown, so it must come after it: the leader gets the
    // hand-over and Btn_out_guild, a co-leader gets Btn_out_guild_mid alone of the three.
    onUpdateState_ShowOrHide(Btn_send_chairman, mine == LEADER);
    onUpdateState_ShowOrHide(Btn_out_guild, mine == LEADER);
    onUpdateState_ShowOrHide(Btn_out_guild_mid, mine != LEADER);
  }

  bool inManagerMode() const { return manageMode_; }

  // Despite the name it looks at no place: it disables the chat while that system is locked, and
  // every entry on the player's own card. It only disables; nothing here enables a button again.
  void ViceLeaderPower() const {
    if (SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CHAT)) {
      onUpdateState(Btn_chat, UIStateType::Disable);
    }
    if (!member_ || member_->character_id != DataManager::my_character_id()) return;
    for (const int slot : {Btn_up_position, Btn_down_position, Btn_out_guild, Btn_chat, Btn_add_friend,
                           Btn_out_guild_mid, Btn_send_chairman}) {
      onUpdateState(slot, UIStateType::Disable);
    }
  }

  void Group_MenuSelect(int index) {
    // Kept before the checks, as the server's answer reaches Refresh with no word of which entry
    // it belongs to.
    selectnum_ = index;
    if (!member_ || index < 0 || index > static_cast<int>(Entry::RemoveAsCoLeader)) return;
    const int target = member_->character_id;
    // Whether the member is the player: the member row's own id names no character.
    const bool self = target == DataManager::my_character_id();
    switch (static_cast<Entry>(index)) {
      case Entry::Friend: {
        const Ref<friends_info> known = DataStorage::Instance().my_friends_info_arr.Find([&](const friends_info& row) {
          return row.target_character_id == target && row.relationship == UIFeatureFriend::kFriends;
        });
        if (known) return Tip(kAlreadyFriends);
        return Protocol_utility::FriendApply(target);
      }
      case Entry::Chat:
        if (UIFeatureFriend::CheckHaveIsShield(target)) return Tip(Messages::kPlayerBlocked);
        // The tab and the member are set before OpenFeature, which gets only the panel's type.
        TD::val.Set(kChatTabKey, kPrivateTab);
        if (!UIFeatureChat::CheckPrivateChat(target)) UIFeatureChat::StartPrivateChat(target);
        TD::val.Set(kPrivateUserKey, target);
        UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, UIEnum_MainMenu::Battle);
        UIFeatureCommon::OpenFeature(UIPanelType::ChatMain);
        return;
      case Entry::Promote:
        // Promotion ends at COLEADER; within this menu the leader's place is passed on only by
        // HandOver.
        if (member_->place >= COLEADER) return Tip(kAtTop);
        return Protocol_guild::GuildMemberPromote(target);
      case Entry::Demote:
        if (member_->place <= MEMBER) return Tip(kAtBottom);
        return Protocol_guild::GuildMemberDemotion(target);
      case Entry::Remove:
      case Entry::RemoveAsCoLeader:
        if (self) return Tip(kNotYourself);
        if (member_->place == LEADER) return Tip(kNotTheLeader);
        // Captures the id by value and not the card, which may be closed before the question is
        // answered.
        return Ask(kRemoveQuestion, [target] { Protocol_guild::GuildMemberKick(target); });
      case Entry::HandOver:
        if (self) return Tip(kNotYourself);
        return Ask(kHandOverQuestion, [target] { Protocol_guild::GuildChangeLeader(target); });
    }
  }

  // Runs only after a success. Chat and the start value -1 fall to default: no tip, just the row
  // read again.
  void Refresh() {
    switch (static_cast<Entry>(selectnum_)) {
      case Entry::Friend:
        Tip(kAsked);
        break;
      case Entry::Promote:
        Tip(kPromoted);
        break;
      case Entry::Demote:
        Tip(kDemoted);
        break;
      case Entry::Remove:
      case Entry::RemoveAsCoLeader:
        Tip(kRemoved);
        // A removal or a hand-over ends the card here, so the lookup below serves the cases that
        // keep it open.
        return Close();
      case Entry::HandOver:
        Tip(kHandedOver);
        return Close();
      default:
        break;
    }
    if (!member_) return;
    // Looked up by the row's own id, where the requests use character_id. If the list no longer
    // has it, the card keeps the old row.
    if (const Ref<guild_member_info> now =
            DataStorage::Instance().my_guild_member_info_arr.Find(&guild_member_info::id, member_->id)) {
      member_ = now;
      onUpdateSonItem(SonItem_MemberInfo, member_);
      ViceLeaderPower();
    }
  }

 private:
  Ref<guild_member_info> member_;
  bool manageMode_ = false;
  int selectnum_ = -1;
  RoomNoteShown note_shown_ = RoomNoteShown::Whole;
};

// A code other than 0 is a refusal and changes nothing here. RefreshMemberLists is called even if
// no card is open.
void RefreshAfterAct(int code) {
  if (code != 0) return;
  for (const auto& detail :
       UIHub::GetBinders<UIBinderGuildInfo_MemberDetailTip>(UIPanelType::GuildInfo_MemberDetailTip)) {
    if (detail) detail->Refresh();
  }
  RefreshMemberLists();
}

}  // namespace

// True as soon as one open card is in management mode; with no card open it is false.
bool InManagerMode() {
  for (const auto& detail :
       UIHub::GetBinders<UIBinderGuildInfo_MemberDetailTip>(UIPanelType::GuildInfo_MemberDetailTip)) {
    if (detail && detail->inManagerMode()) return true;
  }
  return false;
}

// Offers no way to switch the mode off; OnStart is what puts a card in the plain mode.
void SetManagerMode() {
  for (const auto& detail :
       UIHub::GetBinders<UIBinderGuildInfo_MemberDetailTip>(UIPanelType::GuildInfo_MemberDetailTip)) {
    if (detail) detail->setManagerMode(true);
  }
}

void RegisterGuildMemberDetail(UIHandler& handlers) {
  using Detail = UIBinderGuildInfo_MemberDetailTip;
  handlers.Panel<Detail>(UIPanelType::GuildInfo_MemberDetailTip)
      .OnClose(Close_ItemGuildLeaguerDetailShow)
      .On(Create_ItemGuildLeaguerDetailShow, [] { UIHub::LoadUI(UIPanelType::GuildInfo_MemberDetailTip); })
      .On(Group_Menu_ItemGuildLeaguerDetailShow, &Detail::Group_MenuSelect);
  // RefreshAfterAct gets the code and tests it itself, and works on all open cards and the
  // members' lists, so it is bound to the events rather than to one panel.
  handlers.Listen(Events::ServerFriendApply, RefreshAfterAct);
  handlers.Listen(Events::ServerGuildMemberPromote, RefreshAfterAct);
  handlers.Listen(Events::ServerGuildMemberDemotion, RefreshAfterAct);
  handlers.Listen(Events::ServerGuildMemberKick, RefreshAfterAct);
  handlers.Listen(Events::ServerGuildChangeLeader, RefreshAfterAct);
  handlers.Listen(Events::ServerGuildCaptureLeader, RefreshAfterAct);
}

}  // namespace tavu
