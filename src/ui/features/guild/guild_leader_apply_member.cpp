// GuildLeader_ApplyMember, the applications to the guild that its managers answer, with its cell
// ItemCharaGuildApplyInfo.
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
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/guild/guild_keys.h"
#include "ui/features/guild/guild_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Lists the applications to the guild, sorts them and answers the ticked ones in one request. The
// application reply fills rows_, and each sort hands the rows to the list anew. The ticks live in
// one shared vector of application ids, UIFeatureGuild::cacheCurSelectApplyMember: cells add and
// remove their id, the panel clears it and joins it into the request. A tapped cell tells the
// panel, so that the select-all box follows. After a successful answer the applications and the
// members are asked for again and the ticks start empty.
enum Slot {
  Txt_PanelTitle = 1,
  Group_MemberAttrTxt = 2,
  Lst_ApplyMember = 4,
  Txt_ApplyTitle = 5,
  Txt_ApplyNumInfo = 6,
  Btn_Refuse = 7,
  Btn_Agree = 8,
  Tog_SelectAll = 9,
  Tog_OrderLv = 10,
  Tog_OrderRebirth = 11,
  Tog_OrderPower = 12,
  Btn_Close = 13,
  Txt_selectall = 14,
  Txt_Tx = 15,
  Txt_Level = 16,
  Txt_Name = 17,
  Txt_ZL = 18,

  Con_Note = 20,
};
enum Event {
  Close_GuildMemberApply = 1,
  Create_GuildMemberApply = 3,
  Recommend_GuildMemberApply = 4,
  SelectAll_GuildMemberApply = 5,
  OrderLv_GuildMemberApply = 6,
  OrderRebirth_GuildMemberApply = 7,
  OrderPower_GuildMemberApply = 8,
};

enum CellSlot {
  Img_Vip = 1,
  Text_Level = 2,
  Cell_Name = 3,
  Text_Fight = 4,
  Img_Reborn = 5,
  Img_Avatar = 6,
  Img_New = 7,
  Toggle = 8
};
enum CellEvent { Toggle_ItemCharaGuildApplyInfo = 1, ShowGuildCharaInfo_ItemCharaInfoByChara = 2 };

constexpr MessageId kTitle{13074};
constexpr int kAttrNames[] = {4865, 4866, 4867, 4868, 4869};
constexpr MessageId kApplyTitle{4954};
constexpr MessageId kRefuse{4864};
constexpr MessageId kAgree{4863};
constexpr MessageId kSelectAll{4953};
constexpr int kColumnTitles[] = {13205, 13206, 13207, 13208};
constexpr MessageId kOverCapacity{3053};
constexpr int kApplicationsAsked = 50;
constexpr int kApplicationTip = 24;

// Returned by reference so that panel and cells change the same vector; a copy taken from it would
// lose the change.
std::vector<int>& Selected() { return UIFeatureGuild::cacheCurSelectApplyMember; }

// Puts a comma before each id and drops the first one: 7 and 12 give ",7,12" and then "7,12". The
// empty case is returned as it is because substr(1) on an empty string throws.
std::string JoinedIds() {
  std::string ids;
  for (const int id : Selected()) ids += "," + ToText(id);
  return ids.empty() ? ids : ids.substr(1);
}

class UIBinderGuildLeader_ApplyMember final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_PanelTitle, kTitle);
    std::vector<std::string> names;
    for (const int id : kAttrNames) names.push_back(DataParserHelper::getMessage(id));
    onUpdateGroupNames(Group_MemberAttrTxt, names);
    onUpdateTxt(Txt_ApplyTitle, kApplyTitle);
    onUpdateName(Btn_Refuse, kRefuse);
    onUpdateName(Btn_Agree, kAgree);
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateTxt(Txt_selectall, kSelectAll);
    const int titles[] = {Txt_Tx, Txt_Level, Txt_Name, Txt_ZL};
    for (int i = 0; i < 4; ++i) onUpdateTxt(titles[i], DataParserHelper::getMessage(kColumnTitles[i]));
    // No slot has the number -1, so none of the three order toggles looks chosen until the reply
    // sorts the list.
    Highlight(-1);
    // A choice made on an earlier visit is not shown, so it is not sent either.
    Unselect();
    CoverMembersWindow();
    Protocol_guild::GuildApplicationGet(0, kApplicationsAsked);
  }

  // Leaving the panel, not opening it, reports the application tip as read.
  void OnEnd() override { Protocol_character::TipsRead(kApplicationTip, ""); }

  /// A few applicants leave a room under them in the window as tall as the members', which says what the list holds.
  void OnUpdate() override { FollowRoomUnderRows(*this, Con_Note, note_shown_); }

  // Runs on each successful application reply, the first as well as the one after an answer. It
  // takes a fresh copy of the stored rows and hands them to the list through OrderByPower, so an
  // order chosen before gives way to the strongest first.
  void InitAppication() {
    rows_ = DataStorage::Instance().my_guild_received_application_info_arr.ToVector();
    onUpdateTxt(Txt_ApplyNumInfo, static_cast<int>(rows_.size()));
    // With nobody waiting there is nothing to answer.
    for (const int slot : {Btn_Refuse, Btn_Agree}) onUpdateState_ShowOrHide(slot, !rows_.empty());
    OrderByPower(false);
    CoverMembersWindow();
  }

  // With up the lowest level comes first. The remainder by 1000 is also what the cell shows as the
  // level, so order and text agree: a raw_level of 2045 sorts and reads as 45.
  void OrderByLv(bool up) {
    Highlight(Tog_OrderLv);
    SortBy([](const guild_received_application_info& row) { return row.raw_level % 1000; }, up);
  }
  void OrderByRebirth(bool up) {
    Highlight(Tog_OrderRebirth);
    SortBy([](const guild_received_application_info& row) { return row.reborn; }, up);
  }
  void OrderByPower(bool up) {
    Highlight(Tog_OrderPower);
    SortBy([](const guild_received_application_info& row) { return row.battle_power; }, up);
  }

  // Checks the room before sending. With member_max 50 and 48 members, two ticked applicants make
  // 50 and go out, while three make 51 and bring the tip. While no guild is stored the check is
  // skipped.
  void Agree() const {
    if (Selected().empty()) return;
    const Ref<guild_info>& guild = DataStorage::Instance().my_guild_info;
    if (guild && guild->member_num + static_cast<int>(Selected().size()) > guild->member_max) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kOverCapacity));
      return;
    }
    Protocol_guild::GuildApplicationAccept(JoinedIds());
  }

  // Declining adds no member, so no room is counted here.
  void Refuse() const {
    if (Selected().empty()) return;
    Protocol_guild::GuildApplicationDecline(JoinedIds());
  }

  // Shared by the accept and the decline reply. The member list is fetched too, because an
  // accepted applicant changes it. Unselect drops the answered ids, which would otherwise go out
  // again with the next answer.
  void ReAgreeAndRefuse() {
    Protocol_guild::GuildApplicationGet(0, kApplicationsAsked);
    Protocol_guild::GuildMemberGetList();
    Unselect();
  }

  // Defined further down, like Unselect, because both call methods of the cell class.
  void SelectAll();
  // Called by a cell after its tick has changed. Comparing sizes works because onSelectAll keeps
  // an id from standing twice in the vector. An empty list does not count as fully chosen, though
  // 0 equals 0.
  void UpdateIsAll() {
    isAll_ = !rows_.empty() && Selected().size() == rows_.size();
    onUpdateToggle(Tog_SelectAll, isAll_);
  }

 private:
  // Key turns a row into the number to compare. The sort is stable, so rows with equal keys keep
  // their former order: strongest first and then by level leaves the stronger ahead within one
  // level. Both directions compare strictly, as std::stable_sort requires.
  template <class Key>
  void SortBy(Key key, bool up) {
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const auto& a, const auto& b) { return up ? key(*a) < key(*b) : key(*a) > key(*b); });
    // The cells start unticked, so the choice starts again with them.
    Unselect();
    onUpdateLst(Lst_ApplyMember, rows_);
  }

  // Few applicants, or none, would leave the members' cards and buttons showing under its own.
  void CoverMembersWindow() const {
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID))
      UIHub::CoverWindowUnder(*holder, UIHub::DimUnder::Once);
  }

  // Enable marks the chosen order here, and the other toggles get Disable.
  void Highlight(int chosen) const {
    for (const int slot : {Tog_OrderLv, Tog_OrderRebirth, Tog_OrderPower}) {
      onUpdateState(slot, slot == chosen ? UIStateType::Enable : UIStateType::Disable);
    }
  }

  void Unselect();

  std::vector<Ref<guild_received_application_info>> rows_;
  bool isAll_ = false;
  RoomNoteShown note_shown_ = RoomNoteShown::Whole;
};

/// One applicant, ticked for the batch answer.
class UIBinderItemCharaGuildApplyInfo final : public ItemBinder<Ref<guild_received_application_info>> {
 public:
  void Refresh() override {
    // The reset touches the flag and the look and not the shared vector. That fits because SortBy
    // empties the vector before it hands out the rows.
    isSelect_ = false;
    onUpdateToggle(Toggle, false);
    if (!data) return;
    // Kept in a field so that OnEnd can take off the same marker. The marker goes by the
    // character, while the ticks go by the application's own id.
    newKey_ = "24_" + ToText(data->character_id);
    UIFeatureNew::Instance().Add(newKey_, insID, Img_New, false);
    onUpdateState_ShowOrHide(Img_Vip, data->is_vip >= 1);
    if (data->is_vip >= 1) onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(data->is_vip));
    onUpdatePlayerTxt(Cell_Name, data->character_name);
    onUpdateTxt(Text_Level, data->raw_level % 1000);
    onUpdateTxt(Text_Fight, data->battle_power);
    const std::string reborn = UIFeatureCommon::GetReBornIcon(data->reborn);
    // A reborn value without an icon hides the image, which may still hold that of an earlier row.
    onUpdateState_ShowOrHide(Img_Reborn, !reborn.empty());
    if (!reborn.empty()) onUpdateImg(Img_Reborn, reborn);
    if (!data->avatar.empty()) onUpdateImg(Img_Avatar, data->avatar);
  }

  void OnEnd() override {
    if (!newKey_.empty()) UIFeatureNew::Instance().Remove(newKey_, insID, Img_New, false);
  }

  // The cell changes first and the panel counts afterwards; the other way round UpdateIsAll would
  // compare the old number of ticks.
  void MemberToggle() {
    onSelectAll(!isSelect_);
    for (const auto& panel : UIHub::GetBinders<UIBinderGuildLeader_ApplyMember>(UIPanelType::GuildLeader_ApplyMember)) {
      if (panel) panel->UpdateIsAll();
    }
  }

  // Sets the tick to a given state, for a tap as well as for the panel's select-all and clearing.
  // Erasing the id before adding it keeps it in the vector once, however often the cell is set to
  // true.
  void onSelectAll(bool select) {
    isSelect_ = select;
    if (data) {
      std::vector<int>& selected = Selected();
      std::erase(selected, data->id);
      if (select) selected.push_back(data->id);
    }
    onUpdateToggle(Toggle, select);
  }

  // Opens the applicant's detail after the reply. The id is copied into the callback because the
  // cell may show another applicant by then. If the store holds no such character, nothing opens.
  void GetCharaInfo() const {
    if (!data) return;
    const int id = data->character_id;
    Protocol_character::GetCharacterDetail(id);
    ProtocolManager::SetHttpCallback([id] {
      if (!DataStorage::Instance().dict_character_info.Get(id)) return;
      TD::val.Set(kCharacterDetailKey, id);
      UIFeatureCommon::OpenFeature(UIPanelType::CharaInfoSocialS);
    });
  }

 private:
  bool isSelect_ = false;
  std::string newKey_;
};

/// The cells of the applications shown: a list that shrinks keeps its spare cells hidden, each with the application it
/// last showed, which may have been answered since.
std::vector<Ref<UIBinderItemCharaGuildApplyInfo>> Cells() {
  std::vector<Ref<UIBinderItemCharaGuildApplyInfo>> cells =
      UIHub::GetBinders<UIBinderItemCharaGuildApplyInfo>(UIPanelType::ItemCharaGuildApplyInfo);
  // An index of kNoId marks a spare cell. Leaving it in would let select-all add the id of an
  // application that the list does not show.
  std::erase_if(cells, [](const Ref<UIBinderItemCharaGuildApplyInfo>& cell) {
    const Handle<UIHolder> view = cell->Holder();
    return !view || view->curIdxInList == kNoId;
  });
  return cells;
}

// Flips the state and rebuilds the vector from nothing: each shown cell adds its own id when
// isAll_ has turned true, and with false the vector stays empty.
void UIBinderGuildLeader_ApplyMember::SelectAll() {
  isAll_ = !isAll_;
  Selected().clear();
  for (const auto& cell : Cells()) {
    if (cell) cell->onSelectAll(isAll_);
  }
  onUpdateToggle(Tog_SelectAll, isAll_);
}

// Clears the vector itself before the cells, so ids without a shown cell go too, and the method
// also works on opening, before a list has arrived.
void UIBinderGuildLeader_ApplyMember::Unselect() {
  Selected().clear();
  for (const auto& cell : Cells()) {
    if (cell) cell->onSelectAll(false);
  }
  isAll_ = false;
  onUpdateToggle(Tog_SelectAll, false);
}

}  // namespace

// Create_GuildMemberApply is the refusal and Recommend_GuildMemberApply the agreement, whatever
// the names suggest; swapping the two would give applicants the opposite answer.
void RegisterGuildApplyMember(UIHandler& handlers) {
  using Panel = UIBinderGuildLeader_ApplyMember;
  handlers.Panel<Panel>(UIPanelType::GuildLeader_ApplyMember)
      .OnClose(Close_GuildMemberApply)
      .On(Create_GuildMemberApply, &Panel::Refuse)
      .On(Recommend_GuildMemberApply, &Panel::Agree)
      .On(SelectAll_GuildMemberApply, &Panel::SelectAll)
      .On(OrderLv_GuildMemberApply, &Panel::OrderByLv)
      .On(OrderRebirth_GuildMemberApply, &Panel::OrderByRebirth)
      .On(OrderPower_GuildMemberApply, &Panel::OrderByPower)
      .OnSuccess(Events::ServerGuildApplicationGet, &Panel::InitAppication)
      .OnSuccess(Events::ServerGuildApplicationAccept, &Panel::ReAgreeAndRefuse)
      .OnSuccess(Events::ServerGuildApplicationDecline, &Panel::ReAgreeAndRefuse);
  handlers.Panel<UIBinderItemCharaGuildApplyInfo>(UIPanelType::ItemCharaGuildApplyInfo)
      .On(Toggle_ItemCharaGuildApplyInfo, &UIBinderItemCharaGuildApplyInfo::MemberToggle)
      .On(ShowGuildCharaInfo_ItemCharaInfoByChara, &UIBinderItemCharaGuildApplyInfo::GetCharaInfo);
}

}  // namespace tavu
