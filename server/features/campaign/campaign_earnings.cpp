#include <algorithm>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/daily_buy.h"
#include "data/wire/item_ids.h"
#include "data/wire/system_unlock.h"
#include "engine/core/reflect.h"
#include "server/core/player.h"
#include "server/features/campaign/campaign.h"
#include "server/features/campaign/sky_tower.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kMostSweepsAtOnce = 99;
/// Bounds the rows one award makes; what lies beyond is paid as the gold of sold equipment.
constexpr int kMostDrops = 20;
/// Shorter absences bring nothing, longer ones no more.
constexpr int kLeastAwaySeconds = 5 * 60;
constexpr int kMostAwaySeconds = 12 * 3600;

/// What the character earned away, not yet paid: it waits for the next campaign battle. Each stretch away is priced
/// at the stage and pay of its own time, when the entry that ends it is noted, so what is learnt or slotted after the
/// entry raises nothing, and a second stretch adds to the first.
struct pending_offline_award : Record {
  TAVU_REFLECTED(pending_offline_award);
  int seconds = 0;  // of every stretch, at most kMostAwaySeconds
  int stage = 0;    // of the latest stretch, whose loot the drops come from
  int exp = 0;      // what a minute paid in the latest stretch
  int gold = 0;
  int minutes = 0;  // of fighting over every stretch, with the VIP bonus; none in a record of older builds
  int earned_exp = 0;
  int earned_gold = 0;
};
TAVU_REFLECT(pending_offline_award, void, seconds, stage, exp, gold, minutes, earned_exp, earned_gold);

/// What a stretch of campaign fighting brings.
struct Earnings {
  int exp = 0;
  int gold = 0;
  int equipment = 0;
  int sold = 0;
};

const stage_config& CurrentStage(Request& request, Player me) {
  return *Require(request.tables.dict_stage_config.Get(me.Info().stage), "You stand on no stage.");
}

/// Gives what a stretch of fighting on that stage earned, and a drop for each of its intervals; a drop that is sold
/// brings its gold.
Earnings Collect(Request& request, Player me, const stage_config& stage, Earnings earned, int minutes,
                 IncomeSource source) {
  me.Give(ENUM_CONDITION_EXP, earned.exp, source);
  me.Give(ENUM_CONDITION_GOLD, earned.gold, source);
  const int drops = std::min(minutes / std::max(stage.interval, 1), kMostDrops);
  for (int drop = 0; drop < drops; ++drop) {
    const int gold = me.Amount(ENUM_CONDITION_GOLD);
    if (DropEquipment(request, me, stage.equip_loot, source)) {
      ++earned.equipment;
    } else {
      earned.sold += me.Amount(ENUM_CONDITION_GOLD) - gold;
    }
  }
  return earned;
}

/// The stage's income over that many minutes, given at once: a minute pays what the stage card shows a minute brings,
/// one group's pay.
Earnings Fight(Request& request, Player me, const stage_config& stage, const GroupPay& pay, int minutes,
               IncomeSource source) {
  return Collect(request, me, stage, {.exp = minutes * pay.exp, .gold = minutes * pay.gold}, minutes, source);
}

/// Wins a cleared stage's boss again, once for each sweep ticket; the tower has sweeps of its own.
void FarmBoss(Request& request, int stage_id, int times) {
  Require(times >= 1 && times <= kMostSweepsAtOnce, "That is no number of sweeps.", ErrorCode::BadRequest);
  const Player me = request.Me();
  const auto stage = Require(request.tables.dict_stage_config.Get(stage_id), "There is no such stage.");
  if (const auto rules = request.features.battles.find(static_cast<StageKind>(stage->type_enum));
      rules != request.features.battles.end() && rules->second.sweep) {
    return rules->second.sweep(request, *stage, times);
  }
  if (stage->type_enum == static_cast<int>(StageKind::SkyTower)) return SweepSkyTowerLayer(request, *stage, times);
  if (stage->type_enum == static_cast<int>(StageKind::Melting)) return SweepVault(request, *stage, times);
  Require(stage->type_enum == static_cast<int>(StageKind::Singleplay) && stage->reborn == me.Info().reborn,
          "That stage can't be swept.");
  // The furthest stage reached is not cleared until its boss falls, wherever the player stands.
  Require(BossHasFallen(request, me, stage->progress), "Clear the stage before you sweep it.");
  const auto boss = Require(request.tables.dict_boss_config.Get(stage->bossid), "That stage has no boss.");
  me.Pay(kSweepTicket, times);
  for (int sweep = 0; sweep < times; ++sweep) GiveBossRewards(request, me, *boss, "farm_award");
  me.Give(ENUM_CONDITION_DAILY_FARM_BOSS, times);
}

/// The earnings of a stretch of fighting at once, and a while to challenge the bosses ahead. The first is free.
void QuickBattle(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_QUICK_BATTLE);
  const battle_setting& setting = *request.tables.s_battle_setting;
  const int made = me.Amount(ENUM_CONDITION_QUICK_BATTLE);
  if (made > 0) {
    PayDailyPurchase(request, me, ENUM_DAILY_BUY_DAILY_BUY_QUICK_BATTLE);
  } else {
    me.Give(ENUM_CONDITION_DAILY_BUY_QUICK_BATTLE, 1);
  }
  const int minutes = setting.quick_battle_base_time + std::min(made, setting.quick_battle_extra_time);
  const stage_config& stage = CurrentStage(request, me);
  Fight(request, me, stage, StageGroupPay(request, me, stage), minutes, "farm_award");
  me.Give(ENUM_CONDITION_QUICK_BATTLE, 1);
  me.Give(ENUM_CONDITION_DAILY_QUICK_BATTLE, 1);
  me.Give(ENUM_CONDITION_TASK_QUICK_BATTLE_COUNT, 1);

  const auto buff = Require(request.tables.dict_buff_config.Get(setting.quick_battle_buff), "There is no such buff.");
  buff_info& march = me.FindOrAdd(&buff_info::buff_id, buff->id);
  march.buff_type = kSystemBuff;
  march.start_time = request.now.ToString();
  march.end_time = request.now.AddSeconds(buff->last_time).ToString();
}

/// Adds a stretch away to what is unpaid: the campaign went on on that stage at that pay, with the VIP level's bonus.
/// Half a day at most counts, over every stretch together.
void AddStretch(Request& request, Player me, pending_offline_award& away, const stage_config& stage,
                const GroupPay& pay, int seconds) {
  seconds = std::clamp(seconds, 0, std::max(kMostAwaySeconds - away.seconds, 0));
  const Ref<vip_config> vip = request.tables.dict_vip_config.Get(me.Info().is_vip);
  const int bonus = vip ? vip->offline_award : 0;
  const int minutes = seconds / 60 * (100 + bonus) / 100;
  away.seconds += seconds;
  away.stage = stage.id;
  away.exp = pay.exp;
  away.gold = pay.gold;
  away.minutes += minutes;
  away.earned_exp += minutes * pay.exp;
  away.earned_gold += minutes * pay.gold;
}

/// A record of older builds holds only the time, with the stage and a minute's pay of then, or none (stage 0): the
/// stage and pay of now.
void PriceOlderRecord(Request& request, Player me, pending_offline_award& away) {
  if (away.seconds <= 0 || away.minutes > 0 || away.earned_exp > 0 || away.earned_gold > 0) return;
  const int seconds = std::exchange(away.seconds, 0);
  if (away.stage == 0) {
    if (const Ref<stage_config> stage = request.tables.dict_stage_config.Get(me.Info().stage)) {
      AddStretch(request, me, away, *stage, StageGroupPay(request, me, *stage), seconds);
    }
  } else if (const Ref<stage_config> stage = request.tables.dict_stage_config.Get(away.stage)) {
    AddStretch(request, me, away, *stage, {.exp = away.exp, .gold = away.gold}, seconds);
  }
}

/// Pays what is unpaid, and shows it in the award's record.
void GiveOfflineAward(Request& request, Player me, const pending_offline_award& away) {
  const Ref<stage_config> stage = request.tables.dict_stage_config.Get(away.stage);
  if (!stage) return;
  const Earnings earned =
      Collect(request, me, *stage, {.exp = away.earned_exp, .gold = away.earned_gold}, away.minutes, {});
  battle_offline_info& award = me.One<battle_offline_info>();
  award.offline_time = away.seconds;
  award.start_time = request.now.AddSeconds(-away.seconds).ToString();
  award.equip_total = earned.equipment;
  award.equip_sold = earned.sold;
  award.gold = earned.gold;
  award.exp = earned.exp;
}

/// The award waits for a campaign battle, so that the battle screen is there to show it.
void NoteAbsence(Request& request, Player me) {
  const std::optional<DateTime> last = DateTime::TryParse(me.Info().last_online);
  const int seconds = last ? static_cast<int>((request.now - *last).TotalSeconds()) : 0;
  if (seconds < kLeastAwaySeconds || me.Info().progress < 1) return;
  const Ref<stage_config> stage = request.tables.dict_stage_config.Get(me.Info().stage);
  if (!stage) return;
  auto pending = request.store.Shared<pending_offline_award>(me.Id());
  if (pending.empty()) pending.Add(MakeRef<pending_offline_award>());
  pending_offline_award& away = *pending.First();
  PriceOlderRecord(request, me, away);
  AddStretch(request, me, away, *stage, StageGroupPay(request, me, *stage), seconds);
}

/// Never refuses: the battle's own result stands whatever becomes of the award.
void DeliverPendingAward(Request& request, Player me) {
  auto pending = request.store.Shared<pending_offline_award>(me.Id());
  if (pending.empty() || pending.First()->seconds <= 0) return;
  pending_offline_award& away = *pending.First();
  PriceOlderRecord(request, me, away);
  GiveOfflineAward(request, me, away);
  away.seconds = away.minutes = away.earned_exp = away.earned_gold = 0;
}

void GMGetOfflineAward(Request& request, int seconds) {
  Require(seconds >= 0, "That is no time.", ErrorCode::BadRequest);
  const Player me = request.Me();
  const stage_config& stage = CurrentStage(request, me);
  pending_offline_award away;
  AddStretch(request, me, away, stage, StageGroupPay(request, me, stage), seconds);
  GiveOfflineAward(request, me, away);
}

}  // namespace

void RegisterCampaignEarnings(Features& features) {
  features.on_delete_character.push_back(
      [](Request& request, Player gone) { request.store.DropShared<pending_offline_award>(gone.Id()); });
  features.On("FarmBoss", FarmBoss);
  features.On("QuickBattle", QuickBattle);
  features.On("GMGetOfflineAward", GMGetOfflineAward);
  features.on_enter.push_back(NoteAbsence);
  BattleRules& campaign = features.battles[StageKind::Singleplay];
  campaign.end = [end = campaign.end](Request& request, const stage_config& stage, const BattleReport& report) {
    if (end) end(request, stage, report);
    DeliverPendingAward(request, request.Me());
  };
}

}  // namespace tavu::server
