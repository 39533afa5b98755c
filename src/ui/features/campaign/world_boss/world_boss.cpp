// WorldBoss, the daily world boss while it runs and after, with its log line ItemWorldBossRecord.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/daily_buy.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "engine/gui/events.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/game_mode_world_boss.h"
#include "game/modes/mode_switch.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/battle/battle_rules.h"
#include "game/rules/campaign/world_boss_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/time_text.h"
#include "game/rules/maze/plunder_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_keys.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/campaign/world_boss/boss_preview.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/lobby/main_menu.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

namespace Boss = UIFeatureWorldBoss;

// The numbers are explicit and skip 13 and 27, so a name added in the middle can't shift the
// others. Con_Alive and Con_Idle are the two views, of which WorldBossGetDetailCallBack shows at
// most one. Con_Killed, Con_Escaped and Con_FindBack are switched apart from them.
enum Slot {
  Txt_Title = 1,
  RImg_Boss = 2,
  Txt_BossName = 3,
  Btn_Challenge = 4,
  Btn_Sweep = 5,
  Con_Alive = 6,
  Txt_LeaveTitle = 7,
  Txt_LeaveTime = 8,
  Prog_Health = 9,
  Txt_HealthRate = 10,
  Txt_FightCount = 11,
  Txt_AliveRank = 12,
  Lst_Log = 14,
  Btn_PayChallenge = 15,
  Img_ChallengeCost = 16,
  Txt_ChallengeCost = 17,
  Btn_PaySweep = 18,
  Img_SweepCost = 19,
  Txt_SweepCost = 20,
  Con_Idle = 21,
  Con_Killed = 22,
  Con_Escaped = 23,
  Txt_IdleRank = 24,
  Txt_NextTitle = 25,
  Txt_NextTime = 26,
  Lst_Ranking = 28,
  Txt_Cooldown = 29,
  Txt_BuffTitle = 30,
  Txt_BuffDes = 31,
  Img_BuffCost = 32,
  Txt_BuffCost = 33,
  Txt_BuffBought = 34,
  Txt_BuffMax = 35,
  Con_FindBack = 36,
  Txt_FindBackCondition = 37,
  Lst_FindBackAward = 38,
  Btn_FindBack = 39,
  Txt_FindBackTitle = 40,
  Img_FindBackCost = 41,
  Txt_FindBackCost = 42,
  Txt_FindBackFree = 43,
  // Said in the empty log and the empty ranking.
  Txt_NoLog = 44,
  Txt_NoRanking = 45,
  // While no boss runs, or once it fell, a shade darkens the dragon behind the outcome: it is not there to fight.
  Img_Away = 46,
  Btn_Buff = 47,
};
// The events whose names carry a 1 are the paid twins of the plain fight and sweep, for use during
// the cooldown. RegisterWorldBoss ties each number to its method.
enum Event {
  Close_WorldBoss = 1,
  ShowRule_WorldBoss = 2,
  ToRankLayer_WorldBoss = 3,
  DoChallenge_WorldBoss = 4,
  DoSweep_WorldBoss = 5,
  DoChallenge1_WorldBoss = 6,
  DoSweep1_WorldBoss = 7,
  BuyBuff_WorldBoss = 8,
  FindAward_WorldBoss = 9,
};

enum RecordSlot { Txt_Line = 1 };

// Several of these messages are templates: the code fills their %num%, %num1%, %num2% or %time%
// before showing them, so a changed message must keep its marks.
constexpr MessageId kTitle{10472};
constexpr MessageId kLeavesIn{10482};
constexpr MessageId kFightsToday{10481};
constexpr MessageId kAliveRank{10479};
constexpr MessageId kPayChallenge{10493};
constexpr MessageId kPaySweep{10494};
constexpr MessageId kIdleRank{10478};
constexpr MessageId kNextComes{10477};
constexpr MessageId kCooldown{10495};
constexpr MessageId kNoDamageYet{10496};
constexpr MessageId kNoBlessingLeft{10512};
constexpr MessageId kBlessingTitle{10509};
constexpr MessageId kBlessingMost{10510};
constexpr MessageId kBlessingHeld{10511};
constexpr MessageId kFindBackCondition{10520};
constexpr MessageId kFindBack{10521};
constexpr MessageId kFindBackTitle{10522};
constexpr MessageId kNoFightsYet{204101};
constexpr MessageId kNobodyFought{204102};
constexpr MessageId kLogLost{204105};

constexpr std::string_view kRuleKey = "RuleInfo_WorldBoss";
constexpr std::string_view kStageAsset = "CharacterStageWorldBoss";
// The highest rank written out exactly: 200 reads "200", while 201 and beyond read "200+".
constexpr int kMostRankShown = 200;
// The counters, purchases and best damages come in pairs. Id 1 picks the first of a pair and every
// other id the second, so a third boss would share the second one's figures.
constexpr int kFirstBoss = 1;

// Idle covers both outcomes, killed and escaped. ShowIdle tells them apart by the health left.
enum class View { Idle = 1, Alive = 2 };

void Tip(MessageId message) {
  UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(message));
  AudioManager::Instance().PlayUISE(UISound::kRefuse);
}

// The presence of the key is what counts, not its value. WorldBossBattleStart_CallBack sets it
// before the mode starts and takes it out again if the mode can't start.
bool FightUnderWay() { return TD::val.Contains(kWorldBossChallengingKey); }

/// "200+" past the ranks the server tells apart.
std::string RankText(int rank) { return rank > kMostRankShown ? FormatText("{0}+", kMostRankShown) : ToText(rank); }

// Both idle and alive messages share one form: %num1% takes the total damage and %num2% the rank,
// capped by RankText.
std::string RankLine(MessageId message, const world_boss_rank_info& mine) {
  const std::string line = Replace(DataParserHelper::getMessage(message), "%num1%", ToText(mine.total_damage));
  return Replace(line, "%num2%", RankText(mine.rank));
}

int FightsToday(int bossId) {
  return EnumConditionHelper::getValueFromEnum(bossId == kFirstBoss ? ENUM_CONDITION_DAILY_WORLD_BOSS_FIGHT_COUNT_1
                                                                    : ENUM_CONDITION_DAILY_WORLD_BOSS_FIGHT_COUNT_2);
}

int BlessingPurchase(int bossId) {
  return bossId == kFirstBoss ? ENUM_DAILY_BUY_DAILY_BUY_WORLD_BOSS_BUFF_1_COUNT
                              : ENUM_DAILY_BUY_DAILY_BUY_WORLD_BOSS_BUFF_2_COUNT;
}

// Without statistics the best damage counts as 0, which makes CanSweep refuse the sweep.
int BestDamage(int bossId) {
  const auto& statistics = DataStorage::Instance().my_character_statistic_info;
  if (!statistics) return 0;
  return bossId == kFirstBoss ? statistics->world_boss_damage_1 : statistics->world_boss_damage_2;
}

/// One decimal at most: "12.3%", "50%".
std::string HealthRate(int left, int most) {
  // The cast comes before the division, since whole numbers would give 0 for any boss below full
  // health.
  const float rate = static_cast<float>(left) / static_cast<float>(most) * 100.0F;
  std::string text = ToText(rate);
  const std::size_t dot = text.find('.');
  // The text is cut after one decimal, not rounded: with 2 of 3 left, a text like "66.66667" has
  // its dot at 2 and is cut to 4 characters, "66.6". A text without a dot stays whole.
  if (dot != std::string::npos && dot >= 1) text.resize(std::min(text.size(), dot + 2));
  return text + "%";
}

/// The condition's figure in its message; without a condition, the message before its bracket.
std::string FindBackConditionText(const world_boss_config& row) {
  const std::string message = DataParserHelper::getMessage(kFindBackCondition);
  const std::vector<condition>& conditions = DataParserHelper::getConditionsFromString(row.overtime_condition);
  // Only the first condition's figure is shown, even if the row lists more.
  if (!conditions.empty()) return Replace(message, "%num%", ToText(conditions.front().value));
  // If the message has no bracket, find gives npos and substr returns the whole message.
  return message.substr(0, message.find('('));
}

// Compares calendar days, not a span of 24 hours: 23:59 and 00:01 two minutes later are different
// days.
bool SameDay(DateTime a, DateTime b) { return a.Date() == b.Date(); }

/// The daily world boss: the fight, its blessing and cooldown while it runs; its outcome, ranking and find-back award
/// after.
class UIBinderWorldBoss final : public ClosableBinder {
 public:
  // Sets the texts that stay the same while the panel is open, then lets the full refresh draw the
  // rest.
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Challenge, Messages::kChallengeMonster);
    onUpdateName(Btn_Sweep, Messages::kSweepFloor);
    onUpdateName(Btn_PayChallenge, kPayChallenge);
    onUpdateName(Btn_PaySweep, kPaySweep);
    onUpdateName(Btn_FindBack, kFindBack);
    onUpdateName(Btn_Buff, Messages::kBuy);
    onUpdateTxt(Txt_BuffTitle, kBlessingTitle);
    onUpdateTxt(Txt_FindBackTitle, kFindBackTitle);
    onUpdateTxt(Txt_FindBackFree, Messages::kFree);
    // Set before the refresh so that opening the panel doesn't look like a change of boss, which
    // would empty the stored ranking and log and ask for them again.
    LastWorldBossConfigId = Boss::GetShowWorldBossConfigId();
    WorldBossGetDetailCallBack();
  }

  /// The full refresh: which boss, and which of the two views.
  void WorldBossGetDetailCallBack() {
    // The id is read anew at each refresh, because the boss to show can change while the panel is
    // open. OnUpdate watches for this and comes back here.
    WorldBossConfigId = Boss::GetShowWorldBossConfigId();
    if (WorldBossConfigId != LastWorldBossConfigId) {
      DataStorage& stores = DataStorage::Instance();
      // The stored ranking and log belong to the former boss, so they are emptied before the new
      // detail is asked for. This refresh goes on with empty lists, and DetailArrived draws the
      // full ones when the reply comes.
      stores.dict_world_boss_rank_info.Clear();
      stores.dict_world_boss_daily_log_info.Clear();
      Protocol_activity::WorldBossGetDetail(WorldBossConfigId);
      // Remembering the new id makes the request go out once per change, not at every later
      // refresh.
      LastWorldBossConfigId = WorldBossConfigId;
    }
    // Both views are hidden first, and ShowAlive or ShowIdle shows its own again. If the boss's
    // info is still missing below, neither is seen.
    onUpdateState(Con_Idle, UIStateType::Hide);
    onUpdateState(Con_Alive, UIStateType::Hide);
    const Ref<world_boss_config> row = Boss::GetWorldBossConfigById(WorldBossConfigId);
    if (row) {
      onUpdateTxt(Txt_FindBackCondition, FindBackConditionText(*row));
      onUpdateTxt(Txt_BossName, row->name);
      const PrototypeStorage& tables = PrototypeStorage::Instance();
      // The model is found in two steps, from the world boss row to its boss and from there to its
      // monster. If a link is missing, the preview isn't given a new model.
      if (const Ref<boss_config> boss = tables.dict_boss_config.Get(row->boss_id)) {
        if (const Ref<monster_config> monster = tables.dict_monster_config.Get(boss->monster_id)) {
          _ui3DModle.Show(*this, monster->template_);
        }
      }
    }
    // Null when no boss is running. The methods that need a running boss test cf or, like
    // ShowAlive, rely on the test below.
    cf = Boss::GetCurrentStartWorldBoss();
    if (const Ref<world_boss_info> info = DataStorage::Instance().dict_world_boss_info.Get(WorldBossConfigId)) {
      currentWorldBossInfo = info;
    }
    if (!currentWorldBossInfo) return;
    // The fight view needs both a running boss and health left. A boss killed before its time is
    // up therefore goes to the idle view although cf is still set.
    if (cf && currentWorldBossInfo->hp_left > 0) {
      ShowAlive();
    } else {
      ShowIdle(row);
    }
  }

  /// The blessing on sale for the running boss, and how much of it is held.
  void UpdateBuff() {
    // A purchase reply can arrive when no boss runs, and then there is no blessing to describe.
    if (!cf) return;
    const Ref<buff_config> buff = UIFeatureBattle::GetBuffConfigByBuffId(cf->diamond_buff);
    if (buff) onUpdateTxt(Txt_BuffDes, buff->descripition);
    const int purchase = BlessingPurchase(cf->id);
    BuffCostId = UIFeatureSysCost::GetBuyCurrencyType(purchase);
    // The price is that of one more purchase. It is kept for BuyBuff, which checks the player's
    // money against it, so it has to be read again after each purchase.
    BuffCostNum = UIFeatureSysCost::GetAllCostBuySeveralTimes(purchase, 1);
    onUpdateImg(Img_BuffCost, UIFeatureCommon::GetItemIcon(BuffCostId));
    onUpdateTxt(Txt_BuffCost, BuffCostNum);
    // buff_effect is a fraction for each blessing: with 0.1 and a buff_max of 5, the message shows
    // 0.1 * 5 * 100, or 50.
    onUpdateTxt(Txt_BuffMax, Replace(DataParserHelper::getMessage(kBlessingMost), "%num%",
                                     ToText(cf->buff_effect * static_cast<float>(cf->buff_max) * 100.0F)));
    const Ref<world_boss_daily_info> today = Boss::GetCurrentWorldBossDailyInfo(WorldBossConfigId);
    // Without a record for the day the player holds no blessing, so the line shows 0.
    const int held = today ? today->buff_count : 0;
    std::string line = DataParserHelper::getMessage(kBlessingHeld);
    if (buff) {
      line = Replace(
          line, "%num%",
          UIFeatureCommon::GetReallBufName(buff->name) + ToText(static_cast<float>(held) * cf->buff_effect * 100.0F));
    }
    onUpdateTxt(Txt_BuffBought, line);
  }

  /// Fight and sweep while the boss rests no more; else the same for a price.
  void UpdateChallengeBtn() {
    // Runs at every update of the fight view, so the countdown moves and the free buttons return
    // by themselves when the cooldown ends.
    const Ref<world_boss_daily_info> today = Boss::GetCurrentWorldBossDailyInfo(WorldBossConfigId);
    const int count = FightsToday(WorldBossConfigId);
    // Each path sets both pairs of buttons, so the free and paid ones never show together. The
    // free ones are also enabled here, since ShowIdle disables them.
    const auto plain = [this] {
      onUpdateState(Btn_PayChallenge, UIStateType::Hide);
      onUpdateState(Btn_PaySweep, UIStateType::Hide);
      onUpdateState(Btn_Challenge, UIStateType::Show);
      onUpdateState(Btn_Sweep, UIStateType::Show);
      onUpdateState(Btn_Challenge, UIStateType::Enable);
      onUpdateState(Btn_Sweep, UIStateType::Enable);
      onUpdateState(Txt_Cooldown, UIStateType::Hide);
    };
    // Before the first fight of the day there is no cooldown to count, so last_fight isn't parsed.
    if (!today || count == 0) return plain();
    // The boss is ready world_boss_cd seconds after the last fight. With a cooldown of 60 and a
    // fight at 12:00:00, it is ready at 12:01:00: at 12:00:45 the text has 15 seconds to show, and
    // at 12:01:00 sharp the free buttons are back.
    const DateTime ready =
        DateTime::Parse(today->last_fight).AddSeconds(PrototypeStorage::Instance().s_battle_setting->world_boss_cd);
    const DateTime now = TimeManager::Now();
    if (!(now < ready)) return plain();
    onUpdateState(Btn_PayChallenge, UIStateType::Show);
    onUpdateState(Btn_PaySweep, UIStateType::Show);
    onUpdateState(Btn_Challenge, UIStateType::Hide);
    onUpdateState(Btn_Sweep, UIStateType::Hide);
    onUpdateState(Txt_Cooldown, UIStateType::Show);
    // While a fight runs the line says so in place of the time left. The paid buttons stay
    // visible, but their handlers refuse with the same message.
    if (FightUnderWay()) {
      onUpdateTxt(Txt_Cooldown, Messages::kFightUnderWay);
    } else {
      const auto left = static_cast<float>((ready - now).TotalSeconds());
      onUpdateTxt(Txt_Cooldown,
                  Replace(DataParserHelper::getMessage(kCooldown), "%time%", UIFeatureCommon::BuffLeftTime(left)));
    }
    // Fight and sweep share one purchase and so one price. It is set only on this path, the one
    // that shows the paid buttons, so AskPrice finds it filled when either is pressed.
    CostId = UIFeatureSysCost::GetBuyCurrencyType(ENUM_DAILY_BUY_DAILY_BUY_WORLD_BOSS_FIGHT_COUNT);
    CostNum = UIFeatureSysCost::GetAllCostBuySeveralTimes(ENUM_DAILY_BUY_DAILY_BUY_WORLD_BOSS_FIGHT_COUNT, 1);
    const std::string icon = UIFeatureCommon::GetItemIcon(CostId);
    onUpdateImg(Img_ChallengeCost, icon);
    onUpdateImg(Img_SweepCost, icon);
    onUpdateTxt(Txt_ChallengeCost, CostNum);
    onUpdateTxt(Txt_SweepCost, CostNum);
  }

  void OnUpdate() override {
    // The day's view is as tall as what it shows, and the dragon's stage takes the rest.
    _ui3DModle.Fit(*this);
    // A change of boss comes before all else, since the texts below would otherwise mix the new
    // boss with the former one's info.
    if (Boss::GetShowWorldBossConfigId() != WorldBossConfigId) return WorldBossGetDetailCallBack();
    // Missing info counts as a living boss here. The view isn't Alive yet in that case, so the
    // full refresh is tried again at each update until the info is in the store.
    if (cf && (!currentWorldBossInfo || currentWorldBossInfo->hp_left > 0)) {
      if (LastMode != View::Alive) return WorldBossGetDetailCallBack();
      UpdateChallengeBtn();
      // Only the buttons and the time change from one update to the next. Health, ranking and log
      // wait for a full refresh.
      onUpdateTxt(Txt_LeaveTime, Boss::GetCurrentWorldBossRunAwayTime(*cf));
      return;
    }
    // An idle panel only counts down to the next boss. If the last view was Alive, the boss has
    // just fallen, and the full refresh moves to the outcome.
    if (LastMode == View::Idle) {
      onUpdateTxt(Txt_NextTime, Boss::GetNextWorldBossRefreshTime());
    } else {
      WorldBossGetDetailCallBack();
    }
  }

  static void ShowRule() {
    TD::val.Set(kRuleKey, 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  static void ToRankLayer() { UIHub::LoadUI(UIPanelType::WorldBossRank); }

  // The free fight. Two checks come before the request: no world boss fight may be under way, and
  // CheckNoFightOnItsWay must agree.
  void DoChallenge() {
    if (FightUnderWay()) return Tip(Messages::kFightUnderWay);
    if (!UIFeatureCommon::CheckNoFightOnItsWay()) return;
    StartBattle();
  }

  // Runs once the server has granted the fight. The key is set first so that FightUnderWay already
  // holds while the mode starts, and the mode gets the boss's info before it is started.
  void WorldBossBattleStart_CallBack() {
    TD::val.Set(kWorldBossChallengingKey, 1);
    if (currentWorldBossInfo) {
      if (const Handle<GameModeWorldBoss> mode = GameModeWorldBoss::Instance()) mode->SetBossInfo(currentWorldBossInfo);
    }
    if (!UIFeatureCommon::StartMode(GameModeType::WorldBoss, GameModeWorldBoss::kStageId)) {
      // Without this the key would stay behind, and every later fight or sweep would be refused as
      // if one were under way.
      return TD::val.Remove(kWorldBossChallengingKey);
    }
    Close();
    UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, UIEnum_MainMenu::Battle);
  }

  /// A fight at once during the cooldown, for the day's price.
  void DoChallenge1() {
    // The same two checks as in DoChallenge are made before the price is asked, so the player
    // isn't asked to pay for a fight that would then be refused.
    if (FightUnderWay()) return Tip(Messages::kFightUnderWay);
    if (!UIFeatureCommon::CheckNoFightOnItsWay()) return;
    AskPrice(kPayChallenge, [](UIBinderWorldBoss& self) { self.StartBattle(); });
  }

  // No callback is set here: the reply comes as ServerWorldBossFarm, which RegisterWorldBoss sends
  // to DetailArrived for a full refresh.
  void DoSweep() {
    if (!CanSweep()) return;
    Protocol_activity::WorldBossFarm(WorldBossConfigId);
  }

  void DoSweep1() {
    if (!CanSweep()) return;
    AskPrice(kPaySweep, [](UIBinderWorldBoss& self) { Protocol_activity::WorldBossFarm(self.WorldBossConfigId); });
  }

  void BuyBuff() {
    if (!cf) return;
    // The limit is checked before the money, so a player who holds the most hears that and not
    // that the money is short.
    const int left = UIFeatureSysCost::GetLeftCanBuyTime(BlessingPurchase(cf->id));
    if (left == 0) return Tip(kNoBlessingLeft);
    // Uses the price that UpdateBuff last showed, so the check matches what the player saw.
    if (!UIFeatureCommon::CheckCostMoneyEnough(BuffCostId, BuffCostNum, true)) return;
    Protocol_activity::WorldBossBuyBuff(cf->id);
    ProtocolManager::SetHttpCallback(this, &UIBinderWorldBoss::WorldBossBuyBuffCallBack);
  }

  void WorldBossBuyBuffCallBack() { UpdateBuff(); }

  /// The log and the ranking come with each of these replies, so their empty lists mean no one is on them.
  void DetailArrived() {
    // Cleared before the refresh, because ShowAlive and ShowIdle choose the text of an empty list
    // by this flag.
    DetailLost = false;
    WorldBossGetDetailCallBack();
  }

  /// A detail lost or unreadable leaves the lists that its asker emptied: their boxes say so, not that no one fought.
  void DetailFailed(int error) {
    // An error of 0 is a success, which DetailArrived handles for the same event.
    if (error == 0) return;
    DetailLost = true;
    // The flags tell whether the lists last drawn were empty. A list that still shows lines keeps
    // its box hidden, while an empty one changes from "no one" to "couldn't be loaded".
    ShowWhenEmpty(Txt_NoLog, kLogLost, LogEmpty);
    ShowWhenEmpty(Txt_NoRanking, kRankingLost, RankingEmpty);
  }

  void DoFindAward() {
    const Ref<world_boss_config> row = Boss::GetWorldBossConfigById(WorldBossConfigId);
    if (!row) return;
    // A met condition makes the award free, so the price is looked at only when it fails. Of
    // several costs only the first is asked for, the same one that ShowFindBackPrice shows.
    if (DataGetHelper::CheckConditionString(row->overtime_condition)) return StartFindBackAward();
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(row->overtime_cost);
    if (costs.empty()) return;
    if (UIFeatureCommon::CheckCostMoneyEnough(costs.front().id, costs.front().num, true)) StartFindBackAward();
  }

  void StartFindBackAward() {
    Protocol_activity::WorldBossGetAward();
    // The reply leads to the full refresh, where ShowFindBack decides anew whether the award can
    // still be claimed.
    ProtocolManager::SetHttpCallback(this, &UIBinderWorldBoss::WorldBossGetDetailCallBack);
  }

  void Rotate3DModel(float delta) { _ui3DModle.Rotate(delta); }
  void PlayAnim3DModel() { _ui3DModle.PlayAnimation(); }
  int char3DModule() const { return _ui3DModle.Shown(); }

  // The boss on show, which isn't always running: its outcome stays up afterwards.
  // LastWorldBossConfigId is the one whose ranking and log the stores were last prepared for.
  int WorldBossConfigId = 0;
  int LastWorldBossConfigId = 0;
  // The view last drawn. OnUpdate compares it with the boss's state to see when a full refresh is
  // due.
  View LastMode = View::Idle;
  // The running boss's row or null, as of the last full refresh.
  Ref<world_boss_config> cf;
  Ref<world_boss_info> currentWorldBossInfo;
  // The price of one more fight or sweep, rewritten by UpdateChallengeBtn during the cooldown.
  int CostId = 0;
  int CostNum = 0;
  // The price of the next blessing, set by UpdateBuff and put back to 0 by ShowIdle.
  int BuffCostId = 0;
  int BuffCostNum = 0;
  // Set by a failed detail and cleared by the next that arrives. It outlives refreshes in between,
  // so they don't claim that no one fought.
  bool DetailLost = false;
  bool LogEmpty = false;
  bool RankingEmpty = false;

 private:
  // Needs cf and currentWorldBossInfo, with health left; WorldBossGetDetailCallBack checks all
  // three before it calls.
  void ShowAlive() {
    onUpdateState(Con_FindBack, UIStateType::Hide);
    LastMode = View::Alive;
    onUpdateState(Img_Away, UIStateType::Hide);
    onUpdateState(Con_Alive, UIStateType::Show);
    onUpdateProgress(Prog_Health, currentWorldBossInfo->hp_left, currentWorldBossInfo->hp_max);
    onUpdateTxt(Txt_HealthRate, HealthRate(currentWorldBossInfo->hp_left, currentWorldBossInfo->hp_max));
    // A player with no rank yet has no line at all, rather than one with zeros.
    if (const Ref<world_boss_rank_info> mine = Boss::GetMyWorldBossRankInfo()) {
      onUpdateTxt(Txt_AliveRank, RankLine(kAliveRank, *mine));
      onUpdateState(Txt_AliveRank, UIStateType::Show);
    } else {
      onUpdateState(Txt_AliveRank, UIStateType::Hide);
    }
    UpdateBuff();
    UpdateChallengeBtn();
    onUpdateTxt(Txt_FightCount,
                Replace(DataParserHelper::getMessage(kFightsToday), "%num%", ToText(FightsToday(WorldBossConfigId))));
    onUpdateTxt(Txt_LeaveTitle, kLeavesIn);
    onUpdateTxt(Txt_LeaveTime, Boss::GetCurrentWorldBossRunAwayTime(*cf));
    // The log is asked for by the running boss's name, not by its id.
    const auto& log = Boss::GetWorldBossLogLst(cf->name);
    onUpdateLst(Lst_Log, log);
    LogEmpty = log.empty();
    ShowWhenEmpty(Txt_NoLog, DetailLost ? kLogLost : kNoFightsYet, LogEmpty);
  }

  // The text is set only when it will be seen, but the visibility is set both ways, so a box shown
  // earlier goes away once its list fills.
  void ShowWhenEmpty(int slot, MessageId message, bool empty) {
    if (empty) onUpdateTxt(slot, message);
    onUpdateState_ShowOrHide(slot, empty);
  }

  // Needs currentWorldBossInfo, while row may be null: the outcome and the ranking are still shown
  // then, only without the find-back award.
  void ShowIdle(const Ref<world_boss_config>& row) {
    LastMode = View::Idle;
    BuffCostId = BuffCostNum = 0;
    onUpdateState(Img_Away, UIStateType::Show);
    onUpdateState(Con_Idle, UIStateType::Show);
    onUpdateState(Btn_Challenge, UIStateType::Disable);
    onUpdateState(Btn_Sweep, UIStateType::Disable);
    onUpdateState(Con_Killed, UIStateType::Hide);
    onUpdateState(Con_Escaped, UIStateType::Hide);
    // Health left with no boss running means it escaped; none left means it was killed. Both boxes
    // are hidden first, so only one of them shows.
    onUpdateState(currentWorldBossInfo->hp_left > 0 ? Con_Escaped : Con_Killed, UIStateType::Show);
    // A rank means the player took part, so there is nothing to find back.
    if (const Ref<world_boss_rank_info> mine = Boss::GetMyWorldBossRankInfo()) {
      onUpdateTxt(Txt_IdleRank, RankLine(kIdleRank, *mine));
      onUpdateState(Txt_IdleRank, UIStateType::Show);
      onUpdateState(Con_FindBack, UIStateType::Hide);
    } else {
      onUpdateState(Txt_IdleRank, UIStateType::Hide);
      if (row) ShowFindBack(*row);
    }
    onUpdateState(Txt_NextTitle, UIStateType::Show);
    onUpdateTxt(Txt_NextTitle, kNextComes);
    onUpdateTxt(Txt_NextTime, Boss::GetNextWorldBossRefreshTime());
    const auto& ranking = Boss::GetWorldBossRankLst();
    onUpdateLst(Lst_Ranking, ranking);
    RankingEmpty = ranking.empty();
    ShowWhenEmpty(Txt_NoRanking, DetailLost ? kRankingLost : kNobodyFought, RankingEmpty);
  }

  /// What a player who took no part may still claim: claimed already today, never for a character made after the
  /// boss came, else free under its condition or at its price.
  void ShowFindBack(const world_boss_config& row) {
    const Ref<world_boss_daily_info> today = Boss::GetCurrentWorldBossDailyInfo(WorldBossConfigId);
    const auto& info = DataStorage::Instance().my_character_info;
    const DateTime created = DateTime::Parse(info ? info->create_time : std::string());
    if (today) {
      // A record whose last_fight falls on the day the character was made hides the box. Otherwise
      // the record means the award is taken, and the box stays with its button disabled.
      if (SameDay(created, DateTime::Parse(today->last_fight))) {
        onUpdateState(Con_FindBack, UIStateType::Hide);
      } else {
        onUpdateState(Btn_FindBack, UIStateType::Disable);
        onUpdateState(Con_FindBack, UIStateType::Show);
      }
    } else {
      const DateTime yesterday = TimeManager::Now().AddDays(-1);
      // Puts the boss's start time on the day the character was made: a start_time of "12:00"
      // gives 12:00:00 that day. A character made yesterday at 13:00 came after the boss and gets
      // no offer, while one made yesterday at 11:00 does.
      const DateTime bossCame = DateTime::Parse(created.ToString("yyyy-MM-dd") + " " + row.start_time + ":00");
      if (SameDay(created, yesterday) && created > bossCame) {
        onUpdateState(Con_FindBack, UIStateType::Hide);
      } else {
        ShowFindBackPrice(row);
        onUpdateState(Btn_FindBack, UIStateType::Enable);
        onUpdateState(Con_FindBack, UIStateType::Show);
      }
    }
    // The award list is filled on every path, even if the box is hidden.
    onUpdateLst(Lst_FindBackAward, UIFeaturePlunder::GetItemsByIdAndNumString(row.overtime_loot));
  }

  void ShowFindBackPrice(const world_boss_config& row) {
    const auto free = [this] {
      onUpdateState(Txt_FindBackFree, UIStateType::Show);
      onUpdateState(Img_FindBackCost, UIStateType::Hide);
    };
    // A condition makes the award free only if there is one and it is met. With an empty condition
    // the cost decides, and a row without a cost is free as well.
    if (DataGetHelper::CheckConditionString(row.overtime_condition) && !row.overtime_condition.empty()) return free();
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(row.overtime_cost);
    if (costs.empty()) return free();
    onUpdateState(Txt_FindBackFree, UIStateType::Hide);
    onUpdateState(Img_FindBackCost, UIStateType::Show);
    onUpdateImg(Img_FindBackCost, UIFeatureCommon::GetItemIcon(costs.front().id));
    onUpdateTxt(Txt_FindBackCost, costs.front().num);
  }

  // Free and paid fights both end here, after their checks. From here the way goes through the
  // server's reply to WorldBossBattleStart_CallBack, or to giving up the held place if the request
  // fails.
  void StartBattle() {
    // Without the boss's details its fight can't be set up: they're asked for again, and the panel shows them.
    if (!currentWorldBossInfo) return Protocol_activity::WorldBossGetDetail(WorldBossConfigId);
    // The start spends the day's fight or the cooldown's price: no other fight may take its place meanwhile.
    if (!UIFeatureCommon::HoldFightPlace(GameModeType::WorldBoss)) return;
    Protocol_activity::WorldBossBattleStart(WorldBossConfigId);
    // A granted fight comes even if the panel has gone meanwhile, since it is paid for.
    ProtocolManager::SetHttpCallback([self = RefTo(this)] { self->WorldBossBattleStart_CallBack(); },
                                     [] { GameManager::GiveUpPlace(GameModeType::WorldBoss); });
  }

  /// The three refusals of a sweep: a fight under way, sweeps not open, no damage dealt to this boss yet.
  bool CanSweep() {
    if (FightUnderWay()) {
      Tip(Messages::kFightUnderWay);
      return false;
    }
    // A missing unlock record counts as locked; with a record, its own text tells the player why.
    const Ref<SystemUnlockStatus> unlock =
        SystemUnlockManager::GetUnlock(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_WORLD_BOSS_FARM);
    if (!unlock || !unlock->enable) {
      UIHudText_ValsChangeTip::Instance().Show(unlock ? unlock->locked_text : std::string());
      AudioManager::Instance().PlayUISE(UISound::kRefuse);
      return false;
    }
    if (BestDamage(WorldBossConfigId) > 0) return true;
    Tip(kNoDamageYet);
    return false;
  }

  /// The cost dialog of one more fight; on Confirm, `pay` if the player has enough.
  void AskPrice(MessageId text, void (*pay)(UIBinderWorldBoss&)) {
    // The price is copied when the dialog opens, because UpdateChallengeBtn may rewrite CostId and
    // CostNum while it is up. The player thus pays by the figures the dialog shows.
    const auto answer = [self = RefTo(this), pay, costId = CostId, costNum = CostNum](UIEnum_CheckDlgBtnType button) {
      if (button != UIEnum_CheckDlgBtnType::Confirm) return;
      // An amount equal to the price is enough. Gold and diamonds that fall short go to
      // CheckCostMoneyEnough, while any other item gets a tip with its name.
      if (DataGetHelper::GetConditionValue(costId) >= costNum) {
        if (self) pay(*self);
      } else if (costId == ENUM_CONDITION_GOLD || costId == ENUM_CONDITION_DIAMOND) {
        UIFeatureCommon::CheckCostMoneyEnough(costId, costNum, false);
      } else {
        UIHudText_ValsChangeTip::Instance().Show(UIFeatureCommon::GetItemName(costId) +
                                                 DataParserHelper::getMessage(Messages::kNotEnoughOf));
      }
    };
    UIHub::LoadCheckCostDialogUI(DataParserHelper::getMessage(Messages::kCost), UIFeatureCommon::GetItemIcon(CostId),
                                 CostNum, DataParserHelper::getMessage(text), UIHub::ConfirmAndCancelButtons(), answer);
  }

  BossPreview _ui3DModle{RImg_Boss, std::string(kStageAsset)};
};

/// One line of the day's battle log.
class UIBinderItemWorldBossRecord final : public ItemBinder<std::string> {
 public:
  void Refresh() override {
    txt = data;
    onUpdateTxt(Txt_Line, txt);
  }

  std::string txt;
};

// The sign is turned: a drag of 10 to the right gives -10, so the model follows the pointer's
// direction through Rotate's own sense of turning.
float DragAmount(const gui::PointerEvent& event) { return -event.delta.x; }

}  // namespace

// ServerWorldBossGetDetail is tied twice, to DetailArrived for success and to DetailFailed, which
// sorts out errors by their code. The end of a fight and a sweep also go to DetailArrived, so both
// redraw the panel. The end of a drag turns the model by its own last movement too.
void RegisterWorldBoss(UIHandler& handlers) {
  handlers.Panel<UIBinderWorldBoss>(UIPanelType::WorldBoss)
      .OnClose(Close_WorldBoss)
      .On(ShowRule_WorldBoss, &UIBinderWorldBoss::ShowRule)
      .On(ToRankLayer_WorldBoss, &UIBinderWorldBoss::ToRankLayer)
      .On(DoChallenge_WorldBoss, &UIBinderWorldBoss::DoChallenge)
      .On(DoSweep_WorldBoss, &UIBinderWorldBoss::DoSweep)
      .On(DoChallenge1_WorldBoss, &UIBinderWorldBoss::DoChallenge1)
      .On(DoSweep1_WorldBoss, &UIBinderWorldBoss::DoSweep1)
      .On(BuyBuff_WorldBoss, &UIBinderWorldBoss::BuyBuff)
      .On(FindAward_WorldBoss, &UIBinderWorldBoss::DoFindAward)
      .OnSuccess(Events::ServerWorldBossGetDetail, &UIBinderWorldBoss::DetailArrived)
      .Listen(Events::ServerWorldBossGetDetail, &UIBinderWorldBoss::DetailFailed)
      .OnSuccess(Events::ServerWorldBossBattleEnd, &UIBinderWorldBoss::DetailArrived)
      .OnSuccess(Events::ServerWorldBossFarm, &UIBinderWorldBoss::DetailArrived)
      .Listen(Events::WorldBossModelClick, &UIBinderWorldBoss::PlayAnim3DModel)
      .Listen(Events::WorldBossModelDrag,
              [](UIBinderWorldBoss& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event)); })
      .Listen(Events::WorldBossModelDragEnd,
              [](UIBinderWorldBoss& panel, const gui::PointerEvent& event) { panel.Rotate3DModel(DragAmount(event)); });
  handlers.Panel<UIBinderItemWorldBossRecord>(UIPanelType::ItemWorldBossRecord);
}

}  // namespace tavu
