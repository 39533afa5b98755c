// GvgRankMain, the guild battle's rankings: a tab of each temple's guilds and two of its fighters; with their rows,
// Itemgonghui1 (one temple's four places) and Itemgonghui2 (a fighter).
#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/guild/guild_battle_panels.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

constexpr int kRankedPlaces = 4;
constexpr int kBadgedPlaces = 3;
enum Tab { kTempleTab = 0, kGuildFightersTab = 1, kAllFightersTab = 2 };
using enum GuildBattleRules::Board;
constexpr MessageId kTitle{212900}, kTempleTabName{9322}, kGuildTabName{9323}, kAllTabName{9324};
constexpr MessageId kAwardDescription{9325}, kJoinReward{212904};
constexpr MessageId kVacant{212903};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }
std::string PlaceBadge(int place) { return "UI_Icon_Ranking_No" + ToText(place); }

class UIBinderGvgRankMain final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Tabs_Menu = 2,
    Txt_TabMenu1 = 3,
    Txt_TabMenu2 = 4,
    Txt_TabMenu3 = 5,
    Con_Rank1 = 6,
    Con_Rank2 = 7,
    Lst_RankList1 = 8,
    Lst_RankList2 = 9,
    Txt_Rank = 10,
    Img_Icon = 11,
    Txt_Num = 12,
    Txt_AwardDes = 13,
    Btn_Look = 14,
    Con_Joining = 15,
  };
  enum Event { Close_GvgRankMain = 1, SelectTab_GvgRankMain = 2, Look_GvgRankMain = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateGroupNames(Tabs_Menu, {Message(kTempleTabName), Message(kGuildTabName), Message(kAllTabName)});
    onUpdateTxt(Txt_TabMenu1, kTempleTabName);
    onUpdateTxt(Txt_TabMenu2, kGuildTabName);
    onUpdateTxt(Txt_TabMenu3, kAllTabName);
    onUpdateTxt(Txt_AwardDes, kAwardDescription);
    onUpdateName(Btn_Look, kJoinReward);
    onUpdateGroupIdx(Tabs_Menu, kTempleTab);
    // Choosing the tab in code raises no tab event.
    SelectTab(kTempleTab);
  }

  void SelectTab(int index) {
    onUpdateState_ShowOrHide(Con_Rank1, false);
    onUpdateState_ShowOrHide(Con_Rank2, false);
    onUpdateState_ShowOrHide(Con_Joining, false);
    DataStorage& store = DataStorage::Instance();
    if (index == kTempleTab) {
      onUpdateState_ShowOrHide(Con_Rank1, true);
      onUpdateState_ShowOrHide(Txt_Rank, false);
      onUpdateState_ShowOrHide(Txt_AwardDes, true);
      store.dict_lb_guild_battle_info.Clear();
      Protocol_guild::GuildBattleGetLB(kTempleGuilds);
      ProtocolManager::SetHttpCallback(this, &UIBinderGvgRankMain::GuildBattleGetLBCallBack3);
    } else if (index == kGuildFightersTab || index == kAllFightersTab) {
      onUpdateState_ShowOrHide(Con_Rank2, true);
      onUpdateState_ShowOrHide(Txt_Rank, true);
      onUpdateState_ShowOrHide(Txt_AwardDes, false);
      store.dict_lb_guild_battle_member_info.Clear();
      const bool guild = index == kGuildFightersTab;
      Protocol_guild::GuildBattleGetLB(guild ? kGuildMembers : kAllMembers);
      ProtocolManager::SetHttpCallback(this, guild ? &UIBinderGvgRankMain::GuildBattleGetLBCallBack1
                                                   : &UIBinderGvgRankMain::GuildBattleGetLBCallBack2);
    }
  }

  void GuildBattleGetLBCallBack3() {
    std::vector<int> temples;
    for (const Ref<guild_battle_reward_config>& row : PrototypeStorage::Instance().dict_guild_battle_reward_config) {
      temples.push_back(row->id);
    }
    onUpdateLst(Lst_RankList1, temples);
  }

  void GuildBattleGetLBCallBack1() { ShowFighters(); }
  void GuildBattleGetLBCallBack2() { ShowFighters(); }

  void UpdateRank() {
    const DataStorage& store = DataStorage::Instance();
    const int me = store.my_character_info ? store.my_character_info->id : 0;
    int place = 0;
    for (const Ref<lb_guild_battle_member_info>& row : store.dict_lb_guild_battle_member_info) {
      if (row->character_id == me) {
        place = row->order;
        break;
      }
    }
    onUpdateTxt(Txt_Rank, Replace(Message(Messages::kYourRank), "%num%",
                                  place != 0 ? ToText(place) : Message(Messages::kUnranked)));
    onUpdateImg(Img_Icon, UIFeatureCommon::GetItemIcon(ENUM_INCOME_GUILD_BATTLE_MEMBER_SCORE));
    onUpdateTxt(Txt_Num, DataGetHelper::GetConditionValue(ENUM_INCOME_GUILD_BATTLE_MEMBER_SCORE));
  }

  static void Look() {
    TD::val.Set(kGuildBattleJoinRewardKey, 1);
    UIHub::LoadUI(UIPanelType::AwardNormal);
  }

 private:
  void ShowFighters() {
    UpdateRank();
    std::vector<Ref<lb_guild_battle_member_info>> rows =
        DataStorage::Instance().dict_lb_guild_battle_member_info.ToVector();
    std::ranges::stable_sort(rows, {}, &lb_guild_battle_member_info::order);
    onUpdateLst(Lst_RankList2, rows);
    ShowJoining(rows.size());
  }

  /// The window keeps its height across the tabs, so the room under a few rows shows the board's cup and says who
  /// joins it, in the middle of that room; the word of an empty board stands alone. The list measures its rows, as
  /// its template lays them, so the room follows the template.
  void ShowJoining(std::size_t count) const {
    const Handle<gui::RectTransform> box = GetRect(Con_Rank2), joining = GetRect(Con_Joining);
    const Handle<SceneObject> list = GetObj(Lst_RankList2);
    const Handle<ListBase> fighters = list ? list->GetComponent<ListBase>() : nullptr;
    const Handle<gui::RectTransform> view =
        fighters && fighters->scrollView ? fighters->scrollView->GetComponent<gui::RectTransform>() : nullptr;
    if (!box || !joining || !view) return;
    const int lines = static_cast<int>(count);
    const float rows = fighters->LinesLength(lines);
    const float room = fighters->RoomBeyondLines(lines, fighters->LinesLength(1));
    const bool shown = lines > 0 && room >= joining->Height();
    onUpdateState_ShowOrHide(Con_Joining, shown);
    // The view stands in the box's middle, within its padding, and the rows start at the view's margin.
    const float top = (box->Height() - view->Height()) / 2 + fighters->offsetEdge.y;
    if (shown) onUpdatePos(Con_Joining, {0, -(top + rows + (room - joining->Height()) / 2)});
  }
};

/// One temple's four places.
class UIBinderItemgonghui1 final : public ItemBinder<int> {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_name = 2,
    Txt_Name1 = 3,
    Txt_Server1 = 4,
    Txt_own1 = 5,
    Txt_no1 = 6,
    Txt_Name2 = 7,
    Txt_Server2 = 8,
    Txt_own2 = 9,
    Txt_no2 = 10,
    Txt_Name3 = 11,
    Txt_Server3 = 12,
    Txt_own3 = 13,
    Txt_no3 = 14,
    Txt_Name4 = 15,
    Txt_Server4 = 16,
    Txt_own4 = 17,
    Txt_no4 = 18,
  };
  struct PlaceSlots {
    Slot name, server, own, no;
  };
  static constexpr PlaceSlots kPlaces[kRankedPlaces] = {{Txt_Name1, Txt_Server1, Txt_own1, Txt_no1},
                                                        {Txt_Name2, Txt_Server2, Txt_own2, Txt_no2},
                                                        {Txt_Name3, Txt_Server3, Txt_own3, Txt_no3},
                                                        {Txt_Name4, Txt_Server4, Txt_own4, Txt_no4}};

  void Refresh() override {
    id = data;
    for (const PlaceSlots& place : kPlaces) onUpdateTxt(place.no, kVacant);
    cf = PrototypeStorage::Instance().dict_guild_battle_reward_config.Get(id);
    if (!cf) return;
    onUpdateTxt(Txt_name, cf->name);
    onUpdateImg(Img_Icon, cf->icon);
    bool* found[kRankedPlaces] = {&findorder1, &findorder2, &findorder3, &findorder4};
    for (bool* place : found) *place = false;
    for (const Ref<lb_guild_battle_info>& row : DataStorage::Instance().dict_lb_guild_battle_info) {
      if (row->astro_type != id || row->order < 1 || row->order > kRankedPlaces) continue;
      *found[row->order - 1] = true;
      const PlaceSlots& place = kPlaces[row->order - 1];
      onUpdatePlayerTxt(place.name, row->guild_name);
      onUpdateTxt(place.own, row->astro_point);
      onUpdateTxt(place.server, UIFeatureCommon::GetServerNameByServerId(row->guild_id / 100000));
    }
    for (int k = 0; k < kRankedPlaces; ++k) {
      onUpdateState_ShowOrHide(kPlaces[k].no, !*found[k]);
      onUpdateState_ShowOrHide(kPlaces[k].name, *found[k]);
    }
  }

  int id = 0;
  Ref<guild_battle_reward_config> cf;
  bool findorder1 = false, findorder2 = false, findorder3 = false, findorder4 = false;
};

/// A fighter of the member rankings.
class UIBinderItemgonghui2 final : public ItemBinder<Ref<lb_guild_battle_member_info>> {
 public:
  enum Slot {
    Img_Ranking = 1,
    Txt_Ranking = 2,
    Img_Avar = 3,
    Img_IsVip = 4,
    Txt_NickName = 5,
    Txt_Career = 6,
    Txt_own = 7,
    Txt_GuildName = 8,
    Img_Reborn = 9,
    Txt_Level = 10,
    Txt_ServerName = 11,
  };

  void Refresh() override {
    member_info = data;
    if (!member_info) return;
    const lb_guild_battle_member_info& row = *member_info;
    const bool badged = row.order < kBadgedPlaces + 1;
    if (badged) onUpdateImg(Img_Ranking, PlaceBadge(row.order));
    onUpdateState_ShowOrHide(Img_Ranking, badged);
    onUpdateState_ShowOrHide(Txt_Ranking, !badged);
    if (!badged) onUpdateTxt(Txt_Ranking, row.order);
    onUpdateImg(Img_Avar, row.avatar_url);
    onUpdateImg(Img_Reborn, UIFeatureCommon::GetReBornIcon(row.reborn));
    onUpdateState(Img_Reborn, row.reborn != 0 ? UIStateType::Show : UIStateType::Hide);
    onUpdateImg(Img_IsVip, UIFeatureCommon::getVipImgByVipLv(row.is_vip));
    onUpdateState(Img_IsVip, row.is_vip != 0 ? UIStateType::Show : UIStateType::Hide);
    onUpdatePlayerTxt(Txt_NickName, row.name);
    onUpdatePlayerTxt(Txt_GuildName, row.guild_name);
    onUpdateTxt(Txt_Career, UIFeatureCommon::GetCareer(row.career));
    onUpdateTxt(Txt_Level, Message(Messages::kLevel) + ToText(row.level));
    onUpdateTxt(Txt_ServerName, UIFeatureCommon::GetServerNameByCharacterId(row.character_id));
    onUpdateTxt(Txt_own, row.astro_point);
  }

  Ref<lb_guild_battle_member_info> member_info;
};

}  // namespace

void RegisterGuildBattleRank(UIHandler& handlers) {
  using Rank = UIBinderGvgRankMain;
  handlers.Panel<Rank>(UIPanelType::GvgRankMain)
      .OnClose(Rank::Close_GvgRankMain)
      .On(Rank::SelectTab_GvgRankMain, &Rank::SelectTab)
      .On(Rank::Look_GvgRankMain, &Rank::Look);
  handlers.Panel<UIBinderItemgonghui1>(UIPanelType::Itemgonghui1);
  handlers.Panel<UIBinderItemgonghui2>(UIPanelType::Itemgonghui2);
}

}  // namespace tavu
