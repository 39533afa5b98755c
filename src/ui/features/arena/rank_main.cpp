// The leaderboards, RankMain: the top hundred by power, campaign progress, plunder stars and tower floor, on this
// server or across servers, with the ladders as a child tab; and ItemCharaDetail, one row, which opens its card.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/leader_board.h"
#include "data/wire/system_unlock.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/campaign/sky_tower_rules.h"
#include "game/rules/campaign/story_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/arena/arena_keys.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/arena/podium.h"
#include "ui/features/arena/user_detail.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"

namespace tavu {

namespace {

constexpr MessageId kMyRank{4471}, kNote{13141}, kThisServer{10586}, kInterServer{10587};
constexpr MessageId kSeasonText{3401}, kSeasonAward{10254}, kPowerTitle{4472};
// 4466 is the login's "Lv.", so the power tab has its own text.
constexpr MessageId kPowerTab{213600}, kStageTab{4467}, kPlunderTab{10239}, kTowerTab{4469};
constexpr MessageId kLadderTabName{4468}, kLockedLadderTab{4036};
constexpr MessageId kNobodyPlundered{213601};
// Each board is asked for from 0 with this many rows. kChildValue is the value handed to whichever
// ladder child is shown.
constexpr int kRows = 100, kChildValue = 1;
constexpr std::string_view kMyRankNewKey = "1024", kMoBaiNewKey = "1056";
constexpr std::string_view kMenuJumpKey = "Jump_RankMainMenuTypeID";
// Its presence is the flag, not its value: SelectThisOrInter sets or removes it, and each row
// tests it to decide whether to name the player's server.
constexpr std::string_view kInterServerKey = "RankMainMenu_InInterServer";
// Has to parse: ServerOpenTime dereferences its parsed value on every call, even when the server's
// own time is good.
constexpr std::string_view kDefaultOpenTime = "2017-07-01 00:00:00";

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// The ranking arena exists in the table and is not open yet: the ladder tab shows the arena's ladder instead.
bool RankingArenaLocked() {
  // A system without a table entry does not count as locked here, so the ladder tab then shows the
  // ranking arena.
  return SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE) &&
         SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE);
}

/// The season text's numbers, from the server's opening time and now.
struct PlunderSeason {
  int year, season, month, firstDay, lastDay;
};

PlunderSeason GetPlunderSeason(DateTime opened, DateTime now) {
  // In the opening year the opening month is season 1; in later years the season is the calendar
  // month. Opened in July 2017, September 2017 is season 3 and February 2018 is season 2.
  const int season = now.Year() == opened.Year() ? now.Month() - opened.Month() + 1 : now.Month();
  // The season spans the whole current month, so February 2018 runs from day 1 to day 28.
  return {now.Year(), season, now.Month(), 1, DateTime::DaysInMonth(now.Year(), now.Month())};
}

DateTime ServerOpenTime() {
  const auto server = PrototypeStorage::Instance().dict_server_config.Get(ProtocolManager::server_id());
  // A missing server row and a blank time both take the default here; a text that does not parse
  // takes it in the next line.
  const std::string text = server && !server->open_time.empty() ? server->open_time : std::string(kDefaultOpenTime);
  return DateTime::TryParse(text).value_or(*DateTime::TryParse(kDefaultOpenTime));
}

// Two choices steer the panel: MainTab, this server or across servers, and tabnum, the board.
// SelectThisOrInter sets the first and passes on to SelectTab, which sets the second, clears the
// board's store and sends the request. RefreshRank draws the reply into the tab open by then. The
// ladder tab sends no request from here and hands over to a child item.
class UIBinderRankMain final : public ClosableBinder {
 public:
  enum Slot {
    Txt_MyRank = 1,
    // First of five tab texts, slots 2 to 6, written as Txt_Tab1 + tab; Tab_Menu follows directly
    // at 7.
    Txt_Tab1 = 2,
    Tab_Menu = 7,
    Con_Power = 8,
    Lst_Power = 9,
    Con_Stage = 10,
    Lst_Stage = 11,
    Con_Ladder = 12,
    Son_ArenaLadder = 13,
    Con_Tower = 14,
    Lst_Tower = 15,
    Img_MyRankNew = 16,
    Name_Close = 17,
    Con_Plunder = 18,
    Txt_Season = 19,
    Btn_SeasonAward = 20,
    Lst_Plunder = 21,
    Txt_Note = 22,
    Tab_Server = 23,
    Btn_MoBai = 24,
    Img_MoBaiNew = 25,
    Unlock_InterServer_Con = 26,
    Unlock_InterServer_Desc = 27,
    Txt_ThisServer = 28,
    Txt_InterServer = 29,
    Son_RankingArena = 30,
    Img_MoBaiNew2 = 31,
    // Said on an empty plunder board.
    Txt_NoPlunder = 32,
    Tab_InterServer = 33,
    // The tab's name over its lock, which reads as the tab's own.
    Txt_InterServerLockName = 34,
  };
  enum Event {
    CloseRankMain = 1,
    RankMain_2MyRank = 2,
    RankMain_TabsMenu = 3,
    LookMazeRankAward_RankMain = 4,
    SelectThisOrInter_TabsMenu = 5,
    MoBai_RankMain = 6,
  };
  // kTabs has to match the number of labels in SelectThisOrInter, and kLadderTab the ladder's
  // position among them.
  static constexpr int kTabs = 5, kLadderTab = 3;

  void OnStart() override {
    onUpdateTxt(Txt_Note, kNote);
    onUpdateTxt(Txt_MyRank, kMyRank);
    onUpdateName(Name_Close, Messages::kBack);
    UIFeatureNew::Instance().Add(std::string(kMyRankNewKey), insID, Img_MyRankNew, false);
    // One worship key drives markers in two slots, so OnEnd has to remove both.
    UIFeatureNew::Instance().Add(std::string(kMoBaiNewKey), insID, Img_MoBaiNew, false);
    UIFeatureNew::Instance().Add(std::string(kMoBaiNewKey), insID, Img_MoBaiNew2, false);
    onUpdateGroupNames(Tab_Server, {Message(kThisServer), Message(kInterServer)});
    onUpdateTxt(Txt_ThisServer, kThisServer);
    onUpdateTxt(Txt_InterServer, kInterServer);
    onUpdateTxt(Txt_InterServerLockName, kInterServer);
    onUpdateName(Btn_MoBai, Messages::kWorship);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_INTERSERIVE_LEADBOARD, insID,
                                   Unlock_InterServer_Con, Unlock_InterServer_Desc);
    EnableLockedTab();
    // Selecting from here runs the handlers as a tap does, and so sends the requests.
    const int menu = TD::val.Take(kMenuJumpKey, 0);
    // Set before the server tab is selected, because SelectThisOrInter ends by opening the board
    // in tabnum. Without a jump value this is 0, the power board.
    tabnum = TD::val.Take(kRankTabJumpKey, 0);
    onUpdateGroupIdx(Tab_Server, menu);
    SelectThisOrInter(menu);
    onUpdateGroupIdx(Tab_Menu, tabnum);
  }

  void OnEnd() override {
    UIFeatureNew::Instance().Remove(std::string(kMyRankNewKey), insID, Img_MyRankNew, false);
    UIFeatureNew::Instance().Remove(std::string(kMoBaiNewKey), insID, Img_MoBaiNew, false);
    UIFeatureNew::Instance().Remove(std::string(kMoBaiNewKey), insID, Img_MoBaiNew2, false);
    // Both flags would otherwise outlast the panel, and rows filled later would still name servers
    // as if across servers.
    TD::val.Remove(kInArenaKey);
    TD::val.Remove(kInterServerKey);
  }

  /// A cover disables its tab whenever its lock changes; the tab stays tappable, so that a tap can say what opens it.
  void EnableLockedTab() { onUpdateState(Tab_InterServer, UIStateType::Enable); }

  void SelectThisOrInter(int idx) {
    // A locked tab says what opens it, and the boards shown stay.
    if (idx == 1 && !UIFeatureCommon::CheckUnlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_INTERSERIVE_LEADBOARD)) {
      // MainTab has not changed yet, so this moves the selection back to the tab whose boards are
      // still on screen.
      return onUpdateGroupIdx(Tab_Server, MainTab);
    }
    if (idx != 0 && idx != 1) {
      MainTab = 0;
      return;
    }
    MainTab = idx;
    if (idx == 1) {
      // Settled before SelectTab sends its request, so the rows drawn from the reply already see
      // the right flag.
      TD::val.Set(kInterServerKey, 1);
    } else {
      TD::val.Remove(kInterServerKey);
    }
    // Across servers the ladder tab always has the all-ladders name. On this server the name
    // depends on whether the ranking arena is locked, the same test by which SelectTab picks the
    // child.
    const MessageId ladder =
        idx == 1 ? Messages::kAllLadders : (RankingArenaLocked() ? kLockedLadderTab : kLadderTabName);
    // The order is the tab index that SelectTab and RefreshRank switch on: 0 power, 1 campaign, 2
    // plunder, 3 ladder, 4 tower.
    const std::vector<MessageId> labels{kPowerTab, kStageTab, kPlunderTab, ladder, kTowerTab};
    std::vector<std::string> names;
    for (int tab = 0; tab < kTabs; ++tab) {
      onUpdateTxt(Txt_Tab1 + tab, labels[tab]);
      names.push_back(Message(labels[tab]));
    }
    onUpdateGroupNames(Tab_Menu, names);
    // Worship is offered only across servers, and only while its own system is not locked.
    onUpdateState_ShowOrHide(
        Btn_MoBai, idx == 1 && !SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_INTERSERIVE_ADMIRE));
    // Changing the scope keeps the board: a player on the tower tab gets the tower board of the
    // other scope.
    SelectTab(tabnum);
  }

  void SelectTab(int idx) {
    // All areas are hidden first. Plunder and the ladder show theirs again below, while power,
    // campaign and tower stay hidden until ShowSorted has their rows.
    for (const int area : {Con_Power, Con_Stage, Con_Ladder, Con_Tower, Con_Plunder}) {
      onUpdateState(area, UIStateType::Hide);
    }
    DataStorage& store = DataStorage::Instance();
    LeaderBoardType type = kLeaderBoardFightPower;
    switch (idx) {
      case 0:
      case 1:
      case 4:
        tabnum = idx;
        TD::val.Remove(kInArenaKey);
        // The store is emptied before the request, so rows of an earlier visit or of the other
        // scope are not there to be listed with the new ones.
        if (idx == 0) store.dict_lb_battle_power_info.Clear();
        if (idx == 1) store.dict_lb_stage_info.Clear();
        if (idx == 4) store.dict_lb_tower_info.Clear();
        type = idx == 0 ? kLeaderBoardFightPower : idx == 1 ? kLeaderBoardCampaign : kLeaderBoardSkyTower;
        break;
      case 2:
        tabnum = 2;
        onUpdateState(Con_Plunder, UIStateType::Show);
        store.dict_lb_rob_info.Clear();
        type = kLeaderBoardPlunder;
        break;
      case kLadderTab:
        tabnum = kLadderTab;
        onUpdateState(Con_Ladder, UIStateType::Show);
        // Either child may be showing from an earlier choice; both are hidden, and the one picked
        // below shows itself again.
        onUpdateState(Son_ArenaLadder, UIStateType::Hide);
        onUpdateState(Son_RankingArena, UIStateType::Hide);
        TD::val.Set(kInArenaKey, 1);
        // Across servers the arena's ladder is used even when the ranking arena is open.
        if (RankingArenaLocked() || MainTab == 1) {
          InitLadder();
        } else {
          InitRankingArenaRank();
        }
        // Leaves before the request at the end, since no leaderboard type was chosen for this tab.
        return;
      default:
        tabnum = 0;
        break;
    }
    // The same five tabs serve both scopes: AcrossServers turns the type chosen above into its
    // counterpart when MainTab is 1.
    Protocol_utility::GetTopLeaderBoard(MainTab != 0 ? AcrossServers(type) : type, 0, kRows);
  }

  void InitLadder() {
    // Switches off the 3D models in the cells of the other ladder, which this one replaces;
    // InitRankingArenaRank does the same the other way round.
    for (const Ref<UIBinder>& cell : UIHub::GetBinders<UIBinder>(UIPanelType::ItemRankingArenaRank)) {
      cell->Toggle3DModel(false);
    }
    // A child made while hidden would not start.
    onUpdateState(Son_ArenaLadder, UIStateType::Show);
    onUpdateSonItem(Son_ArenaLadder, kChildValue);
  }

  void InitRankingArenaRank() {
    for (const Ref<UIBinder>& cell : UIHub::GetBinders<UIBinder>(UIPanelType::ItemArenaRank)) {
      cell->Toggle3DModel(false);
    }
    // Shown before it gets its item, for the same reason as in InitLadder.
    onUpdateState(Son_RankingArena, UIStateType::Show);
    onUpdateSonItem(Son_RankingArena, kChildValue);
  }

  void RefreshRank(int error) {
    if (error != 0) return;
    const DataStorage& store = DataStorage::Instance();
    // The event brings only an error code, so the tab open now decides what is drawn, not the
    // board that was asked for. On the ladder tab a late reply draws nothing.
    switch (tabnum) {
      case 0:
        return InitPower(store);
      case 1:
        return InitStage(store);
      case 2:
        return InitMazeRank();
      case 4:
        return InitTower(store);
      default:
        return;
    }
  }

  void InitPower(const DataStorage& store) {
    // The assignment yields the member itself, so ShowSorted sorts the kept list and not a
    // temporary; the campaign and tower boards do likewise.
    ShowSorted(_userDetailList1 = MakeDetails(store.dict_lb_battle_power_info), Con_Power, Lst_Power);
  }
  void InitStage(const DataStorage& store) {
    ShowSorted(_userDetailList2 = MakeDetails(store.dict_lb_stage_info), Con_Stage, Lst_Stage);
  }
  void InitTower(const DataStorage& store) {
    ShowSorted(_userDetailList4 = MakeDetails(store.dict_lb_tower_info), Con_Tower, Lst_Tower);
  }

  /// Equal places keep the order of the store.
  void ShowSorted(std::vector<UserDetail>& rows, int area, int list) {
    onUpdateState(area, UIStateType::Show);
    // Ascending by place: places 2, 1, 2 come out as 1, 2, 2, with the two seconds as the store
    // had them.
    std::ranges::stable_sort(rows, {}, &UserDetail::_rank);
    onUpdateLst(list, rows);
  }

  void InitMazeRank() {
    std::vector<UserDetail>& rows = _userDetailList6;
    // Plunder rows are rebuilt from scratch on each reply and listed in store order; they do not
    // go through ShowSorted.
    rows.clear();
    for (const Ref<lb_rob_info>& row : DataStorage::Instance().dict_lb_rob_info) {
      rows.push_back(MakeDetail(*row, ToText(row->rob_star)));
    }
    // Worked out anew on each draw, so the text follows the month even if the panel stays open.
    const PlunderSeason season = GetPlunderSeason(ServerOpenTime(), TimeManager::Now());
    std::string text = Message(kSeasonText);
    text = Replace(text, "%y%", ToText(season.year));
    text = Replace(text, "%s%", ToText(season.season));
    text = Replace(text, "%m%", ToText(season.month));
    text = Replace(text, "%d1%", ToText(season.firstDay));
    text = Replace(text, "%d2%", ToText(season.lastDay));
    onUpdateTxt(Txt_Season, text);
    onUpdateName(Btn_SeasonAward, kSeasonAward);
    onUpdateState(Btn_SeasonAward, UIStateType::Hide);
    onUpdateLst(Lst_Plunder, rows);
    if (rows.empty()) onUpdateTxt(Txt_NoPlunder, kNobodyPlundered);
    // Also hides the text again when a later reply brings rows.
    onUpdateState_ShowOrHide(Txt_NoPlunder, rows.empty());
  }

  void ToMyRank() {
    // Checked first, so an unavailable panel causes neither a request nor a load.
    if (!UIFeatureCommon::CheckAvailable(UIPanelType::MyRankMain)) return;
    // Sent before the panel loads: MyRankMain draws what the store holds and draws again when this
    // reply arrives.
    Protocol_utility::GetMyLeaderBoard(kLeaderBoardFightPower);
    UIHub::LoadUI(UIPanelType::MyRankMain);
  }

  void LookMazeRankAward() {
    if (UIFeatureCommon::CheckAvailable(UIPanelType::MazeSeasonAward)) UIHub::LoadUI(UIPanelType::MazeSeasonAward);
  }

  void ToMoBai() {
    if (!UIFeatureCommon::CheckAvailable(UIPanelType::MoBai)) return;
    // Hidden before the worship panel loads, whereas ToMyRank loads its panel without hiding this
    // one.
    UIHub::HidePanel(UIPanelType::RankMain);
    UIHub::LoadUI(UIPanelType::MoBai);
  }

  // Lists 1, 2 and 4 hold power, campaign and tower, and 6 holds plunder; the numbers are not tab
  // indexes.
  std::vector<UserDetail> _userDetailList1, _userDetailList2, _userDetailList4, _userDetailList6;
  std::string _myRankNewKey{kMyRankNewKey}, _mobaiNew{kMoBaiNewKey};
  // 0 is this server, 1 is across servers.
  int MainTab = 0;
  // May hold an unchecked jump value until SelectTab runs, which turns an unknown index into 0.
  int tabnum = 0;
};

// One binder serves the rows of different boards: it fills power, campaign, tower and plunder
// slots alike, whichever board the row is on.
class UIBinderItemCharaDetail final : public ItemBinder<UserDetail> {
 public:
  enum Slot {
    Txt_Rank = 1,
    Img_Medal = 2,
    Img_Avatar = 3,
    Txt_NickName = 4,
    Txt_Name = 5,
    Txt_Power = 6,
    Txt_Level = 7,
    Txt_GroupName = 8,
    Txt_PushFigure = 9,
    Txt_LadderValue = 10,
    Img_Vip = 11,
    Img_Reborn = 12,
    Txt_Tower = 13,
    Txt_MazeStar = 14,
    Txt_Server = 15,
  };
  enum Event { JumpToCharaInfo = 1 };
  static constexpr int kMedals = 3;

  void Refresh() override {
    _info = data;
    // A row may be given another player while a request is pending; a fresh CardRequest keeps the
    // old reply from opening a card.
    isopen = CardRequest();
    onUpdateTxt(Txt_Server,
                TD::val.Contains(kInterServerKey) ? UIFeatureCommon::GetServerNameByCharacterId(_info._userId) : "");
    // Shown again first, because the same row may have hidden them for a place below the medals.
    for (const int slot : {Img_Medal, Txt_GroupName, Txt_LadderValue}) onUpdateState(slot, UIStateType::Show);
    // Every row template carries the medal, so the number gives way to it.
    onUpdateState(Txt_Rank, UIStateType::Hide);
    onUpdateImg(Img_Avatar, _info._avar);
    onUpdatePlayerTxt(Txt_NickName, _info._nickName);
    onUpdateTxt(Txt_Name, _info._characterName);
    onUpdateTxt(Txt_Level, Message(Messages::kLevelWord) + ToText(_info._level));
    onUpdateTxt(Txt_Power, Message(kPowerTitle) + ToText(_info._power));
    // A tower value without a table row leaves the floor text unwritten.
    if (const Ref<sky_tower_config> floor = PrototypeStorage::Instance().dict_sky_tower_config.Get(_info._tower)) {
      onUpdateTxt(Txt_Tower, Message(MessageId{floor->tower_level + kFirstTowerLevel}) +
                                 Message(MessageId{floor->sub_level + kFirstSubLevel}));
    }
    // The progress arrives as text; one that is no number counts as progress 0.
    _pushFigure = UIFeatureMap_Comn::GetStageNameByProgress(TryParseInt(_info._pushFigure).value_or(0));
    onUpdateTxt(Txt_PushFigure, _pushFigure);
    _groupName = _info._groupName;
    onUpdateTxt(Txt_GroupName, _groupName);
    _ladderValue = _info.ladder_value;
    onUpdateTxt(Txt_LadderValue, _ladderValue);
    // Place 2 shows the image "UI_Icon_Ranking_No2" and no number. Place 4, and also a place below
    // 1, shows the number and hides the medal, group name and ladder value.
    if (_info._rank >= 1 && _info._rank <= kMedals) {
      onUpdateImg(Img_Medal, "UI_Icon_Ranking_No" + ToText(_info._rank));
    } else {
      onUpdateState(Txt_Rank, UIStateType::Show);
      for (const int slot : {Img_Medal, Txt_GroupName, Txt_LadderValue}) onUpdateState(slot, UIStateType::Hide);
    }
    onUpdateTxt(Txt_Rank, _info._rank);
    onUpdateState_ShowOrHide(Img_Vip, _info.isvip >= 1);
    // The image is changed only for a VIP; otherwise the old one stays in the hidden slot.
    if (_info.isvip >= 1) onUpdateImg(Img_Vip, UIFeatureCommon::getVipImgByVipLv(_info.isvip));
    onUpdateState_ShowOrHide(Img_Reborn, _info.reborn != 0);
    if (_info.reborn != 0) onUpdateImg(Img_Reborn, UIFeatureCommon::GetReBornIcon(_info.reborn));
    // Only rows with a star text write this slot.
    if (!_info._maze_star.empty()) onUpdateTxt(Txt_MazeStar, _info._maze_star);
  }

  // The detail reply goes to each listening row, and the id kept by Ask marks the one that was
  // tapped; rows that asked for nothing ignore it.
  void OpenMyRank() { isopen.Ask(_info._userId); }

  /// Only a successful reply opens the card: after a failed one the store holds a stale record, or none.
  void ReOpenMyRank(int error) { isopen.OnReply(error); }

  UserDetail _info;
  CardRequest isopen;
  std::string _pushFigure, _groupName;
  int _ladderValue = 0;
};

}  // namespace

// Ties the panel's and the row's events to their methods. The unlock update has to keep reaching
// EnableLockedTab, or the inter-server tab would stay disabled after a lock change and a tap could
// not say what opens it.
void RegisterRankMain(UIHandler& handlers) {
  using Main = UIBinderRankMain;
  handlers.Panel<Main>(UIPanelType::RankMain)
      .On(Main::CloseRankMain, &Main::OnBtnClose)
      .On(Main::RankMain_2MyRank, &Main::ToMyRank)
      .On(Main::RankMain_TabsMenu, &Main::SelectTab)
      .On(Main::LookMazeRankAward_RankMain, &Main::LookMazeRankAward)
      .On(Main::SelectThisOrInter_TabsMenu, &Main::SelectThisOrInter)
      .On(Main::MoBai_RankMain, &Main::ToMoBai)
      .Listen(Events::ServerGetTopLeaderBoard, &Main::RefreshRank)
      .Listen(Events::SystemUnlockUpdate, &Main::EnableLockedTab);
  using Row = UIBinderItemCharaDetail;
  handlers.Panel<Row>(UIPanelType::ItemCharaDetail)
      .On(Row::JumpToCharaInfo, &Row::OpenMyRank)
      .Listen(Events::ServerGetCharacterDetail, &Row::ReOpenMyRank);
}

}  // namespace tavu
