// The power contest: FightPower, its rules, the time left, the top ten, the player's place and the prizes by place;
// FightPowerRank, the whole final ranking once the contest is over.
#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/leader_board.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "game/rules/activity/activity_rules.h"
#include "game/rules/common/time_text.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/arena/user_detail.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

// Opening the contest panel takes the first activity of catalog 4, works out its end and starts a
// countdown that is recomputed frame by frame until that end passes. The ranking arrives by reply:
// RequestRank empties the store and asks, and InitRank later reads the store into the list and the
// player's own place. The final ranking panel reads that same store, so it depends on the contest
// panel having filled it. RegisterFightPower ties both panels' events to these methods.
constexpr MessageId kTitle{9282}, kRule{9283}, kTimeTitle{9284}, kRankTitle{9285};
constexpr MessageId kMyRank{9287}, kFinalRankButton{9288}, kAllRankings{9289}, kFinalRankTitle{9290}, kEnded{9291};
constexpr int kCatalog = 4, kRows = 100, kShownRows = 10, kContestAwards = 1;
constexpr int kLeaderboardJump = 57;

class UIBinderFightPower final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Txt_Rule = 2,
    Txt_TimeTitle = 3,
    Txt_Time = 4,
    Txt_RankTitle = 5,
    Lst_Users = 6,
    Txt_AwardTitle = 7,
    Lst_Awards = 8,
    Txt_MyRank = 9,
    Btn_LookMode1 = 10,
    Btn_LookMode2 = 11,
  };
  enum Event { Close_FightPower = 1, LookMore1_FightPower = 2, LookMore2_FightPower = 3 };

  void OnStart() override {
    // The field starts at 0, which already means running, so -1 is set first. Otherwise
    // SetHaveExpired(0) for a running contest would return early and leave the two buttons unset.
    SetHaveExpired(-1);
    onUpdateName(Btn_LookMode1, kAllRankings);
    onUpdateName(Btn_LookMode2, kFinalRankButton);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Rule, kRule);
    onUpdateTxt(Txt_TimeTitle, kTimeTitle);
    onUpdateTxt(Txt_RankTitle, kRankTitle);
    onUpdateTxt(Txt_AwardTitle, Messages::kRankingRewards);
    // Hides the place until a reply brings one; 0 passes the setter's early return on purpose.
    SetMyRank(0);
    const std::vector<Ref<activity_config>> contests = UIFeatureActivity::GetActivities(kCatalog);
    // Without a contest the end stays at the earliest time, so the first frame finds it over.
    if (contests.empty()) return;
    ac = contests.front();
    onUpdateTxt(Txt_Rule, DataParserHelper::getMessage(kRule) + ac->description);
    // The expiry is stored either as absolute time or, with use_server_global_time above 0, in a
    // form that must be converted before it can be compared with the local clock.
    const std::string end =
        ac->use_server_global_time > 0 ? UIFeatureCommon::GetOpenTimeToAbsoluteTime(ac->expiretime) : ac->expiretime;
    // Text that can't be parsed gives the default DateTime, which counts as already over.
    ExpireTime = DateTime::TryParse(end).value_or(DateTime());
    UpdateCoolDownTime();
    RequestRank();
    InitAward();
  }

  void OnUpdate() override {
    // Once the state is 1 the polling stops; without this test the branch for an ended contest
    // would send a new ranking request in each frame.
    if (_HaveExpired != 1) UpdateCoolDownTime();
  }

  void UpdateCoolDownTime() {
    const DateTime now = TimeManager::Now();
    // The end instant itself counts as over. The ranking is then asked for again, so the list
    // shows the standings at the close.
    if (ExpireTime <= now) {
      SetTime(0);
      SetHaveExpired(1);
      RequestRank();
      return;
    }
    SetHaveExpired(0);
    // The cast drops the fraction: 59.9 seconds left shows as 59, and below one second the value
    // is 0, for which SetTime writes the ended text.
    SetTime(std::max(0, static_cast<int>((ExpireTime - now).TotalSeconds())));
  }

  void SetTime(int value) {
    // Skips redrawing while the whole second is unchanged. Zero is exempt because _Time starts at
    // 0, and a contest that is over on opening would otherwise get no text.
    if (value == _Time && _Time != 0) return;
    _Time = value;
    onUpdateTxt(Txt_Time,
                value < 1 ? DataParserHelper::getMessage(kEnded) : UIFeatureCommon::GetTimeChString(value, false));
  }

  void SetHaveExpired(int value) {
    if (value == _HaveExpired) return;
    _HaveExpired = value;
    onUpdateState_ShowOrHide(Btn_LookMode1, value != 1);
    onUpdateState_ShowOrHide(Btn_LookMode2, value == 1);
  }

  /// A place of 1 or more, or below 1 the share of the board above, as a percentage.
  void SetMyRank(float value) {
    if (value == _MyRank && value != 0) return;
    _MyRank = value;
    // A value of 3 is shown as place 3, while 0.25 is multiplied to 25 and gets a percent sign.
    // Exactly 1 is first place, not 100 percent.
    const std::string place = value >= 1 ? ToText(value) : ToText(value * 100.0F) + "%";
    onUpdateTxt(Txt_MyRank, Replace(DataParserHelper::getMessage(kMyRank), "%num%", place));
    onUpdateState_ShowOrHide(Txt_MyRank, value > 0);
  }

  void RequestRank() {
    // Emptied before asking, so that rows of an earlier load can't be taken for this reply's.
    DataStorage::Instance().dict_lb_battle_power_once_info.Clear();
    // Asks for 100 rows although this panel lists ten, since the final ranking panel shows the
    // whole store.
    Protocol_utility::GetTopLeaderBoard(kLeaderBoardFightPowerEvent, 0, kRows);
    ProtocolManager::SetHttpCallback(this, &UIBinderFightPower::InitRank);
  }

  /// The first ten in the order of the store, never sorted again.
  void InitRank() {
    _userDetailList = MakeDetails(DataStorage::Instance().dict_lb_battle_power_once_info, kShownRows);
    onUpdateLst(Lst_Users, _userDetailList);
    InitMyRank();
  }

  void InitMyRank() {
    const Ref<today_leader_board_info>& today = DataStorage::Instance().my_today_leader_board_info;
    // Without a record for today the place is 0, which hides the line.
    SetMyRank(today ? today->battle_power_rank_once : 0);
  }

  void InitAward() {
    lst.clear();
    for (const Ref<ladder_award_config>& row : PrototypeStorage::Instance().dict_ladder_award_config) {
      if (row->type == kContestAwards) lst.push_back(row);
    }
    // The projection reaches id through the Ref, and the rows come out with the lowest id first.
    std::ranges::stable_sort(lst, {}, &ladder_award_config::id);
    onUpdateLst(Lst_Awards, lst);
  }

  void LookMore1() { UIFeatureCommon::JumpTo(kLeaderboardJump, 0, true); }

  void LookMore2() {
    if (UIFeatureCommon::CheckAvailable(UIPanelType::FightPowerRank)) UIHub::LoadUI(UIPanelType::FightPowerRank);
  }

  Ref<activity_config> ac;
  DateTime ExpireTime;
  std::vector<Ref<ladder_award_config>> lst;
  std::vector<UserDetail> _userDetailList;
  int _Time = 0;
  // -1 before the first check, 0 while the contest runs, 1 once it is over.
  int _HaveExpired = 0;
  float _MyRank = 0;
};

/// Shows what the contest's panel loaded: it asks for nothing itself.
class UIBinderFightPowerRank final : public ClosableBinder {
 public:
  enum Slot { Txt_Title = 1, Lst_Users = 2, Btn_MakeSure = 3 };
  enum Event { Close_FightPowerRank = 1, MakeSure_FightPowerRank = 2 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kFinalRankTitle);
    onUpdateName(Btn_MakeSure, Messages::kOk);
    // Called without the row limit that InitRank passes, so the list isn't cut to ten.
    _userDetailList = MakeDetails(DataStorage::Instance().dict_lb_battle_power_once_info);
    onUpdateLst(Lst_Users, _userDetailList);
  }

  std::vector<UserDetail> _userDetailList;
};

}  // namespace

// The final ranking's confirm button does the same as its close button.
void RegisterFightPower(UIHandler& handlers) {
  using Contest = UIBinderFightPower;
  handlers.Panel<Contest>(UIPanelType::FightPower)
      .On(Contest::Close_FightPower, &Contest::OnBtnClose)
      .On(Contest::LookMore1_FightPower, &Contest::LookMore1)
      .On(Contest::LookMore2_FightPower, &Contest::LookMore2);
  using Final = UIBinderFightPowerRank;
  handlers.Panel<Final>(UIPanelType::FightPowerRank)
      .On(Final::Close_FightPowerRank, &Final::OnBtnClose)
      .On(Final::MakeSure_FightPowerRank, &Final::OnBtnClose);
}

}  // namespace tavu
