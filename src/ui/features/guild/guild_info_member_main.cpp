// GuildInfo_MemberMain, the guild's members in one sortable list, with its cell ItemCharaGuildInfo, which heads the
// member detail too.
#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/guild/guild_rules.h"
#include "game/rules/social/friend_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/features/guild/guild_panels.h"
#include "ui/features/lobby/main_menu.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Shows the guild's members as one list that can be sorted by six keys, and draws each row of it.
// Opening the panel sends the member request; a successful answer runs RefreshMembers, which takes
// the stored members into members_, sorts them there and hands them to the list. The sort toggles
// go through SortBy, which remembers key and direction so that a later refresh keeps the player's
// choice. A row opens the member's detail, starts the manage mode or claims the leadership.
// Quitting and dismissing only send a request here, and the windows close once the server has
// agreed.
enum Slot {
  Txt_PanelTitle = 1,
  Lst_Member = 2,
  Txt_MemberNum_Title = 3,
  Txt_MemberNum_Info = 4,
  Btn_QuitGuild = 5,
  Btn_Jump_MemberApply = 6,
  Img_new = 7,
  Btn_Close = 9,
  Tog_OrderReborn = 11,
  Tog_OrderFight = 12,
  Tog_OrderActive = 14,
  Tog_OrderTime = 15,
  Txt_Level = 16,
  Txt_Name = 17,
  Txt_ZL = 18,
  Txt_ZW = 19,
  Txt_HYD = 20,
  Txt_ZT = 21,
  Con_Note = 23,
};
enum Event {
  Close_GuildInfo_MemberMain = 1,
  QuitGuild_GuildInfo_MemberMain = 2,
  Jump_MemberApply_GuildInfo_MemberMain = 3,
  Tog_OrderLevel_GuildInfo_MemberMain = 4,
  Tog_OrderReborn_GuildInfo_MemberMain = 5,
  Tog_OrderFight_GuildInfo_MemberMain = 6,
  Tog_OrderPosition_GuildInfo_MemberMain = 7,
  Tog_OrderActive_GuildInfo_MemberMain = 8,
  Tog_OrderTime_GuildInfo_MemberMain = 9,
};

enum CellSlot {
  Img_Vip = 1,
  Text_Level = 2,
  Cell_Name = 3,
  Text_Fight = 4,
  Img_Reborn = 9,
  Txt_Position = 10,
  Txt_Active = 11,
  Txt_State = 12,
  Img_Avatar = 13,
  Txt_Contribution = 14,
  // Refresh writes seven titles from this slot on, 15 + 0 up to 15 + 6, so slots 15 to 21 must
  // stay seven titles in a row, just short of Txt_managemode at 22.
  Txt_Name_Title = 15,
  Txt_managemode = 22,
  Btn_managemode = 23,
  Btn_capture = 24,
  Txt_capture = 25,
};
enum CellEvent {
  Check_ItemCharaGuildInfo = 1,
  Check_ItemCharaGuildInfoManageMode = 3,
  Check_ItemCharaGuildInfoCapture = 4
};

constexpr MessageId kTitle{13071};
constexpr MessageId kMembersTitle{4870};
constexpr MessageId kQuit{4873};
constexpr MessageId kApplications{4872};
// Each entry pairs by index with the titles array in OnStart, so both must keep the same order and
// the same six entries.
constexpr int kColumnTitles[] = {13199, 13200, 13201, 13202, 13203, 13204};
constexpr MessageId kDismissQuestion{4874};
constexpr MessageId kQuitQuestion{4977};
constexpr int kCellTitles = 4903;  // 4903 to 4909.
constexpr MessageId kManage{10015};
constexpr MessageId kCapture{10016};
constexpr const char* kApplicationsTip = "1030";

// None stands for "not sorted yet" and makes the first refresh pick its own order.
enum class Order { None = -1, Level, Reborn, Fight, Position, Active, Time };

// A time that can't be parsed counts as 0, so that member comes first with up true and last with
// up false.
double OnlineKey(const guild_member_info& row) {
  const std::optional<DateTime> time = DateTime::TryParse(row.last_online);
  return time ? static_cast<double>(time->Ticks()) : 0;  // Never seen comes first.
}

// Brings each sort key to one number type, so that SortBy needs a single comparison for all of
// them. Order::None gives 0 for everyone, which a stable sort leaves in place, but RefreshMembers
// swaps it for Position before sorting.
double KeyOf(Order order, const guild_member_info& row) {
  switch (order) {
    case Order::Level:
      return row.raw_level;
    case Order::Reborn:
      return row.reborn;
    case Order::Fight:
      return row.battle_power;
    case Order::Position:
      return row.place;
    case Order::Active:
      return row.activity;
    case Order::Time:
      return OnlineKey(row);
    case Order::None:
      break;
  }
  return 0;
}

class UIBinderGuildInfo_MemberMain final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_PanelTitle, kTitle);
    onUpdateTxt(Txt_MemberNum_Title, kMembersTitle);
    onUpdateName(Btn_QuitGuild, kQuit);
    onUpdateName(Btn_Jump_MemberApply, kApplications);
    onUpdateName(Btn_Close, Messages::kBack);
    const int titles[] = {Txt_Level, Txt_Name, Txt_ZL, Txt_ZW, Txt_HYD, Txt_ZT};
    for (int i = 0; i < 6; ++i) onUpdateTxt(titles[i], DataParserHelper::getMessage(kColumnTitles[i]));
    // OnEnd removes this marker with the same four arguments, so a change here has to be made
    // there too.
    UIFeatureNew::Instance().Add(kApplicationsTip, insID, Img_new, false);
    // None of the four is lit at first, because the list opens sorted by position, which isn't one
    // of them.
    for (const int slot : {Tog_OrderReborn, Tog_OrderFight, Tog_OrderActive, Tog_OrderTime}) {
      onUpdateState(slot, UIStateType::Disable);
    }
    // The comparison relies on places being numbered by rank, with LEADER and COLEADER at the
    // upper end.
    onUpdateState_ShowOrHide(Btn_Jump_MemberApply, UIFeatureGuild::MyPlace() >= COLEADER);
    CoverGuildWindow();
    Protocol_guild::GuildMemberGetList();
  }

  void OnEnd() override { UIFeatureNew::Instance().Remove(kApplicationsTip, insID, Img_new, false); }

  /// A few members leave a room under them in the window as tall as the Guild window, which says how more come.
  void OnUpdate() override { FollowRoomUnderRows(*this, Con_Note, note_shown_); }

  // Runs after a successful member answer and through RefreshMemberLists. Sorting happens in
  // members_, so the stored array keeps its own order, which CanCapture depends on.
  void RefreshMembers() {
    members_ = DataStorage::Instance().my_guild_member_info_arr.ToVector();
    // The first load sorts by position with the highest place on top. Later loads repeat the last
    // choice: after OrderFight(true), new data is again sorted by battle power, weakest first.
    if (lastOrder_ == Order::None) {
      SortBy(Order::Position, false);
    } else {
      SortBy(lastOrder_, lastUp_);
    }
    // With 12 members of 30 the text reads "12/30". Without guild data the text stays as it was.
    if (const Ref<guild_info>& guild = DataStorage::Instance().my_guild_info) {
      onUpdateTxt(Txt_MemberNum_Info, ToText(guild->member_num) + "/" + ToText(guild->member_max));
    }
    // Checked again as in OnStart, since the player's own place may have changed with the new
    // data.
    onUpdateState_ShowOrHide(Btn_Jump_MemberApply, UIFeatureGuild::MyPlace() >= COLEADER);
    CoverGuildWindow();
  }

  // The toggle's value arrives as up: true sorts from low to high, false from high to low.
  void OrderLevel(bool up) { SortBy(Order::Level, up); }
  void OrderReborn(bool up) { Highlight(Tog_OrderReborn), SortBy(Order::Reborn, up); }
  void OrderFight(bool up) { Highlight(Tog_OrderFight), SortBy(Order::Fight, up); }
  void OrderPosition(bool up) { SortBy(Order::Position, up); }
  void OrderActive(bool up) { Highlight(Tog_OrderActive), SortBy(Order::Active, up); }
  void OrderTime(bool up) { Highlight(Tog_OrderTime), SortBy(Order::Time, up); }

  void QuitGuild() const {
    // Worked out before the dialog opens and captured by value, so the answer always matches the
    // question the player read, even if the list is refreshed meanwhile. A leader with one row in
    // members_ is asked about dismissal; a leader with two rows, or with a list still empty, gets
    // the quit question.
    const bool lastLeader = UIFeatureGuild::MyPlace() == LEADER && members_.size() == 1;
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(lastLeader ? kDismissQuestion : kQuitQuestion),
                                  UIHub::ConfirmAndCancelButtons(), [lastLeader](UIEnum_CheckDlgBtnType answer) {
                                    // Any other answer leaves the guild as it is. Even Confirm
                                    // closes no window here; that waits for the ServerGuildQuit or
                                    // ServerGuildDismiss event.
                                    if (answer != UIEnum_CheckDlgBtnType::Confirm) return;
                                    if (lastLeader) {
                                      Protocol_guild::GuildDismiss();
                                    } else {
                                      Protocol_guild::GuildQuit();
                                    }
                                  });
  }

 private:
  // Lights the chosen toggle and puts out the other three, so at most one of the four is lit.
  void Highlight(int chosen) const {
    for (const int slot : {Tog_OrderReborn, Tog_OrderFight, Tog_OrderActive, Tog_OrderTime}) {
      onUpdateState(slot, slot == chosen ? UIStateType::Enable : UIStateType::Disable);
    }
  }

  // A few members would leave the Guild window's services and buttons showing under its own.
  void CoverGuildWindow() const {
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
  }

  // The sort is stable, so members with equal keys keep the order they had. Sorting by level and
  // then by reborn leaves members of the same reborn ordered by level. After a refresh, ties
  // follow the stored order instead, since members_ has been filled anew.
  void SortBy(Order order, bool up) {
    std::stable_sort(members_.begin(), members_.end(),
                     [&](const Ref<guild_member_info>& a, const Ref<guild_member_info>& b) {
                       const double x = KeyOf(order, *a), y = KeyOf(order, *b);
                       // Both directions compare strictly, so equal keys give false either way, as
                       // std::stable_sort demands; with <= the order would be invalid. For battle
                       // powers 500 and 300 with up false, 500 > 300 holds and 500 goes first.
                       return up ? x < y : x > y;
                     });
    lastOrder_ = order;
    lastUp_ = up;
    onUpdateLst(Lst_Member, members_);
  }

  // Holds references to the same member objects as the storage; only their order belongs to this
  // panel.
  std::vector<Ref<guild_member_info>> members_;
  Order lastOrder_ = Order::None;
  bool lastUp_ = false;
  RoomNoteShown note_shown_ = RoomNoteShown::Whole;
};

// Shared by quitting and dismissing: both guild windows show a guild the player is no longer in,
// so they close before the main menu is opened.
void ReQuit() {
  UIHub::CloseUI(UIPanelType::GuildInfo_MemberMain);
  UIHub::CloseUI(UIPanelType::GuildMain);
  JumpToMainMenu(UIEnum_MainMenu::Major);
}

/// One member: what they are and did, and, for a leader long away, the way to take over.
class UIBinderItemCharaGuildInfo final : public ItemBinder<Ref<guild_member_info>> {
 public:
  void Refresh() override {
    // The titles and button texts don't depend on the member, so they are set before the check for
    // data and appear in an empty cell too.
    for (int i = 0; i < 7; ++i) onUpdateTxt(Txt_Name_Title + i, DataParserHelper::getMessage(kCellTitles + i));
    onUpdateTxt(Txt_managemode, kManage);
    onUpdateTxt(Txt_capture, kCapture);
    if (!data) return;
    const guild_member_info& member = *data;
    onUpdateState_ShowOrHide(Img_Vip, member.is_vip >= 1);
    if (member.is_vip >= 1) onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(member.is_vip));
    onUpdatePlayerTxt(Cell_Name, member.name);
    // Shows the remainder by 1000, so a raw_level of 2085 reads as 85. The level order uses the
    // full raw_level and ranks 2085 above 1120, although the rows show 85 and 120.
    onUpdateTxt(Text_Level, DataParserHelper::getMessage(Messages::kLevel) + ToText(member.raw_level % 1000));
    onUpdateTxt(Text_Fight, member.battle_power);
    const std::string reborn = UIFeatureCommon::GetReBornIcon(member.reborn);
    if (reborn.empty()) {
      onUpdateState_ShowOrHide(Img_Reborn, false);
    } else {
      onUpdateImg(Img_Reborn, reborn);
    }
    onUpdateTxt(Txt_Position, UIFeatureGuild::GetPosition(member.place));
    onUpdateTxt(Txt_Active, member.activity);
    onUpdateTxt(Txt_State, UIFeatureFriend::ShowOffLineTime(member.last_online));
    // An empty avatar leaves the picture slot untouched instead of asking for an image without a
    // name.
    if (!member.avatar.empty()) onUpdateImg(Img_Avatar, member.avatar);
    onUpdateTxt(Txt_Contribution, member.contribution_total);
    onUpdateState_ShowOrHide(Btn_managemode, UIFeatureGuild::MyPlace() >= COLEADER && !InManagerMode());
    onUpdateState_ShowOrHide(Btn_capture, CanCapture(member));
  }

  void MemberDetailShow() const {
    if (!data) return;
    // Stored before the panel is loaded, so that the detail finds its member from the start.
    TD::obj.Set(kMemberDetailKey, data);
    UIHub::LoadUI(UIPanelType::GuildInfo_MemberDetailTip);
  }

  void ManageMode() const {
    onUpdateState_ShowOrHide(Btn_managemode, false);
    SetManagerMode();
  }

  static void Capture() { Protocol_guild::GuildCaptureLeader(); }

 private:
  // Decides whether this row offers the takeover: it must be the leader's row, the leader must
  // have been away long enough, and the player must stand high enough in the stored list. Missing
  // settings or an unreadable time answer no.
  static bool CanCapture(const guild_member_info& member) {
    if (member.place != LEADER) return false;
    const Ref<guild_setting>& settings = PrototypeStorage::Instance().s_guild_setting;
    const std::optional<DateTime> seen = DateTime::TryParse(member.last_online);
    if (!settings || !seen) return false;
    // The leader must be away for longer than the limit, not just as long. With a limit of 7 days,
    // exactly 7 days still refuses and 7.5 days passes.
    if ((TimeManager::Now() - *seen).TotalDays() <= settings->capture_leader_offline_day) return false;
    const auto& stored = DataStorage::Instance().my_guild_member_info_arr;
    for (int i = 0; i < stored.Count(); ++i) {
      // The index comes from the stored array, not from the order the player sees, so sorting the
      // list can't change the answer. With capture_leader_top_member at 3, indexes 0 to 4 pass.
      if (stored[i]->character_id == DataManager::my_character_id())
        return i <= settings->capture_leader_top_member + 1;
    }
    return false;
  }
};

}  // namespace

// Lets code outside this file redraw an open member list from the stored data, without a new
// request. With no such panel open the loop has nothing to do.
void RefreshMemberLists() {
  for (const auto& list : UIHub::GetBinders<UIBinderGuildInfo_MemberMain>(UIPanelType::GuildInfo_MemberMain)) {
    if (list) list->RefreshMembers();
  }
}

void RegisterGuildMemberMain(UIHandler& handlers) {
  using Main = UIBinderGuildInfo_MemberMain;
  handlers.Panel<Main>(UIPanelType::GuildInfo_MemberMain)
      .OnClose(Close_GuildInfo_MemberMain)
      .On(QuitGuild_GuildInfo_MemberMain, &Main::QuitGuild)
      .On(Jump_MemberApply_GuildInfo_MemberMain, [] { UIHub::LoadUI(UIPanelType::GuildLeader_ApplyMember); })
      .On(Tog_OrderLevel_GuildInfo_MemberMain, &Main::OrderLevel)
      .On(Tog_OrderReborn_GuildInfo_MemberMain, &Main::OrderReborn)
      .On(Tog_OrderFight_GuildInfo_MemberMain, &Main::OrderFight)
      .On(Tog_OrderPosition_GuildInfo_MemberMain, &Main::OrderPosition)
      .On(Tog_OrderActive_GuildInfo_MemberMain, &Main::OrderActive)
      .On(Tog_OrderTime_GuildInfo_MemberMain, &Main::OrderTime)
      .OnSuccess(Events::ServerGuildMemberGetList, &Main::RefreshMembers);
  // The applications' panel asks for the members once its answer comes; closed before then, it asks nothing, and the
  // list would keep its members from before the applicants were taken in.
  handlers.Listen(Events::ServerGuildApplicationAccept, [](int code) {
    // Code 0 means success. With the applications' panel still open the request is left to that
    // panel, which avoids asking twice.
    if (code == 0 && UIHub::IsOpen(UIPanelType::GuildInfo_MemberMain) &&
        !UIHub::IsOpen(UIPanelType::GuildLeader_ApplyMember)) {
      Protocol_guild::GuildMemberGetList();
    }
  });
  handlers.Listen(Events::ServerGuildQuit, [](int code) {
    if (code == 0) ReQuit();
  });
  handlers.Listen(Events::ServerGuildDismiss, [](int code) {
    if (code == 0) ReQuit();
  });
  handlers.Panel<UIBinderItemCharaGuildInfo>(UIPanelType::ItemCharaGuildInfo)
      .On(Check_ItemCharaGuildInfo, &UIBinderItemCharaGuildInfo::MemberDetailShow)
      .On(Check_ItemCharaGuildInfoManageMode, &UIBinderItemCharaGuildInfo::ManageMode)
      .On(Check_ItemCharaGuildInfoCapture, &UIBinderItemCharaGuildInfo::Capture);
}

}  // namespace tavu
