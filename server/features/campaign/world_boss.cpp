#include <algorithm>
#include <array>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/daily_buy.h"
#include "data/wire/system_unlock.h"
#include "engine/core/reflect.h"
#include "server/core/features.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

/// The start of the last window of a boss whose find-back award the player has had, and when it was taken; the day's
/// records forget it as the game day turns, which may come before the boss rises again.
struct world_boss_found_back : Record {
  TAVU_REFLECTED(world_boss_found_back);
  int boss_id = 0;
  std::string window;
  std::string taken;
};
TAVU_REFLECT(world_boss_found_back, void, boss_id, window, taken);

/// When the boss is ready for the player's next fight, by the server's calendar: the boss is everyone's, so a clock
/// moved on, or a day of the player's that it began, doesn't shorten the rest after a fight. A fight's start begins the
/// rest too; `reported` is the rest after the last fight reported, which a start tried again after its reply was lost
/// waits for.
struct world_boss_rest : Record {
  TAVU_REFLECTED(world_boss_rest);
  int boss_id = 0;
  std::string ready;
  std::string reported;
};
TAVU_REFLECT(world_boss_rest, void, boss_id, ready, reported);

/// The health of every world boss when it rises.
constexpr int kWorldBossHealth = 3'000'000;
/// The first boss keeps the first of each pair of counters, every other boss the second.
constexpr int kFirstBoss = 1;
constexpr std::string_view kAwardSource = "world_boss_award";

const world_boss_config& BossConfig(Request& request, int boss_id) {
  return *Require(request.tables.dict_world_boss_config.Get(boss_id), "There is no such world boss.");
}

DateTime StartOnTheDayOf(DateTime time, const world_boss_config& config) {
  return DateTime::Parse(time.ToString("yyyy-MM-dd") + " " + config.start_time + ":00");
}

DateTime TodaysStart(const Request& request, const world_boss_config& config) {
  return StartOnTheDayOf(request.now, config);
}

/// The start of the boss's latest window to have opened on the server: today's once it has, else yesterday's. The
/// find-back pays once for each of these: a clock moved on a day would make a window of its own for each move.
DateTime LastStart(const Request& request, const world_boss_config& config) {
  const DateTime today = StartOnTheDayOf(request.ServerNow(), config);
  return today <= request.ServerNow() ? today : today.AddDays(-1);
}

bool RunsAt(DateTime time, const world_boss_config& config) {
  const DateTime start = StartOnTheDayOf(time, config);
  return start <= time && time < start.AddMinutes(config.alive_time);
}

/// By the requester's clock: the boss that their panel shows.
bool Running(const Request& request, const world_boss_config& config) { return RunsAt(request.now, config); }

/// By the server's calendar, whose windows the shared boss keeps: a clock moved on into a window that the server has
/// closed, or not yet opened, strikes no boss.
bool RunningOnServer(const Request& request, const world_boss_config& config) {
  return RunsAt(request.ServerNow(), config);
}

/// The boss as all players share it: it rises at full health as each day's window opens, and stays down once felled.
/// The windows are the server's, so that players whose clocks were moved apart don't raise it again for each other.
Ref<world_boss_info> SharedBoss(Request& request, const world_boss_config& config) {
  RecordList<world_boss_info> rows = request.store.Shared<world_boss_info>(config.id);
  if (rows.empty()) {
    const Ref<world_boss_info> boss = MakeRef<world_boss_info>();
    boss->id = config.id;
    boss->hp_left = boss->hp_max = kWorldBossHealth;
    rows.Add(boss);
  }
  const Ref<world_boss_info> boss = rows.First();
  const DateTime start = StartOnTheDayOf(request.ServerNow(), config);
  const std::string window = start.ToString();
  if (request.ServerNow() >= start && boss->start_time != window) {
    boss->hp_left = boss->hp_max = kWorldBossHealth;
    boss->start_time = window;
    boss->end_time = start.AddMinutes(config.alive_time).ToString();
    request.store.Shared<world_boss_rank_info>(config.id).RemoveIf([](const world_boss_rank_info&) { return true; });
    request.store.Shared<world_boss_daily_log_info>(config.id).RemoveIf(
        [](const world_boss_daily_log_info&) { return true; });
  }
  return boss;
}

/// The fight still open: its window runs and it has health left.
world_boss_info& LiveBoss(Request& request, const world_boss_config& config) {
  Require(RunningOnServer(request, config), "The world boss is not here now.");
  world_boss_info& boss = *SharedBoss(request, config);
  Require(boss.hp_left > 0, "The world boss has been defeated.");
  return boss;
}

void SendBoss(Request& request, const Ref<world_boss_info>& boss) {
  request.reply.Send(boss);
  request.reply.SendOthers(request.store.Shared<world_boss_info>(boss->id));
}

Ref<world_boss_daily_info> TodayOf(Player me, int boss_id) {
  return me.Rows<world_boss_daily_info>().Find(&world_boss_daily_info::boss_id, boss_id);
}

/// A day's record of a fight, a fight begun or a blessing, rather than one that only shows an award had.
bool TookPart(const world_boss_daily_info& day) {
  return day.started != 0 || day.total_fight > 0 || day.buff_count > 0;
}

world_boss_daily_info& DayOf(Player me, int boss_id) {
  world_boss_daily_info& day = me.FindOrAdd(&world_boss_daily_info::boss_id, boss_id);
  day.character_id = me.Info().id;
  return day;
}

/// The day's purchase that counts the blessings bought against the boss.
int BlessingPurchase(int boss_id) {
  return boss_id == kFirstBoss ? ENUM_DAILY_BUY_DAILY_BUY_WORLD_BOSS_BUFF_1_COUNT
                               : ENUM_DAILY_BUY_DAILY_BUY_WORLD_BOSS_BUFF_2_COUNT;
}

int FightCount(Player me, int boss_id) {
  const character_daily_info& daily = me.One<character_daily_info>();
  return boss_id == kFirstBoss ? daily.world_boss_fight_count_1 : daily.world_boss_fight_count_2;
}

int& BestDamage(Player me, int boss_id) {
  character_statistic_info& statistics = me.One<character_statistic_info>();
  return boss_id == kFirstBoss ? statistics.world_boss_damage_1 : statistics.world_boss_damage_2;
}

/// Starts the rest after a fight, on the day's record that the panel counts it from and on the server's calendar.
void NoteFight(Request& request, Player me, world_boss_daily_info& day, bool reported) {
  day.last_fight = request.now.ToString();
  RecordList<world_boss_rest> rests = request.store.Shared<world_boss_rest>(me.Id());
  Ref<world_boss_rest> rest = rests.Find(&world_boss_rest::boss_id, day.boss_id);
  if (!rest) {
    rests.Add(rest = MakeRef<world_boss_rest>());
    rest->boss_id = day.boss_id;
  }
  rest->ready = request.ServerNow().AddSeconds(request.tables.s_battle_setting->world_boss_cd).ToString();
  if (reported) rest->reported = rest->ready;
}

/// After a fight the boss rests for the cooldown; fighting sooner is one of the day's purchases. The panel prices it
/// only while the player's clock counts the rest too: where a moved clock has ended the rest before the server's, the
/// fight is refused rather than taking a price that the panel didn't show.
void PayIfCoolingDown(Request& request, Player me, int boss_id, bool starting) {
  const Ref<world_boss_rest> rest =
      request.store.Shared<world_boss_rest>(me.Id()).Find(&world_boss_rest::boss_id, boss_id);
  if (!rest) return;
  const Ref<world_boss_daily_info> day = TodayOf(me, boss_id);
  // A start never reported is one whose reply was lost, and the panel that tries it again knows no rest of its own.
  const std::string& until = starting && day && day->started == 1 ? rest->reported : rest->ready;
  if (until.empty() || request.ServerNow() >= DateTime::Parse(until)) return;
  const bool priced =
      day && FightCount(me, boss_id) > 0 &&
      request.now < DateTime::Parse(day->last_fight).AddSeconds(request.tables.s_battle_setting->world_boss_cd);
  Require(priced, "The world boss is still recovering from your last fight.");
  PayDailyPurchase(request, me, ENUM_DAILY_BUY_DAILY_BUY_WORLD_BOSS_FIGHT_COUNT);
}

/// Ranks by damage, ties by who got there first.
void Rerank(RecordList<world_boss_rank_info>& ranking) {
  std::vector<Ref<world_boss_rank_info>> rows = ranking.ToVector();
  std::ranges::stable_sort(rows, std::greater{}, &world_boss_rank_info::total_damage);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->rank = static_cast<int>(i) + 1;
}

/// Takes the damage off the shared health, no more than the boss had left or than one fight may deal; counts it,
/// logs and ranks it, and pays the fight's award. The blow that fells it pays the boss's loot too.
void Settle(Request& request, const world_boss_config& config, world_boss_info& boss, int damage) {
  const Player me = request.Me();
  world_boss_daily_info& day = DayOf(me, config.id);
  const int cap = config.max_damage > 0 ? std::min(boss.hp_left, config.max_damage) : boss.hp_left;
  const int dealt = std::clamp(damage, 0, cap);
  boss.hp_left -= dealt;
  day.total_damage += dealt;
  ++day.total_fight;
  NoteFight(request, me, day, true);
  character_daily_info& daily = me.One<character_daily_info>();
  ++(config.id == kFirstBoss ? daily.world_boss_fight_count_1 : daily.world_boss_fight_count_2);
  ++me.One<character_statistic_info>().world_boss_fight_count;
  int& best = BestDamage(me, config.id);
  best = std::max(best, dealt);

  const character_info& info = me.Info();
  RecordList<world_boss_daily_log_info> log = request.store.Shared<world_boss_daily_log_info>(config.id);
  const Ref<world_boss_daily_log_info> line = MakeRef<world_boss_daily_log_info>();
  line->id = request.store.NextId("world_boss_log");
  line->character_name = info.name;
  line->character_id = info.id;
  line->boss_id = config.id;
  line->last_fight = day.last_fight;
  line->damage = dealt;
  log.Add(line);

  RecordList<world_boss_rank_info> ranking = request.store.Shared<world_boss_rank_info>(config.id);
  Ref<world_boss_rank_info> mine = ranking.Find(&world_boss_rank_info::character_id, info.id);
  if (!mine) {
    mine = MakeRef<world_boss_rank_info>();
    mine->id = info.id;
    mine->character_id = info.id;
    mine->boss_id = config.id;
    ranking.Add(mine);
  }
  mine->character_name = info.name;
  mine->avatar = info.avatar;
  mine->level = info.level;
  mine->career = info.career;
  mine->vip = info.is_vip;
  // The window's, as the ranking is: the day's record starts afresh on a day of the player's that a moved clock began.
  mine->total_damage += dealt;
  Rerank(ranking);
  day.rank = mine->rank;

  me.Give(config.loot, kAwardSource);
  if (dealt > 0 && boss.hp_left <= 0) me.Give(config.loot, kAwardSource);
  request.reply.SendAll(ranking);
  request.reply.SendAll(log);
}

/// A deleted character leaves every boss's ranking, which the others then move up in, and its log: the players who
/// look at a boss see only those they could reach.
void ForgetFighter(Request& request, int gone) {
  for (const int boss_id : request.store.SharedOwners<world_boss_rank_info>()) {
    RecordList<world_boss_rank_info> ranking = request.store.Shared<world_boss_rank_info>(boss_id);
    ranking.RemoveIf([&](const world_boss_rank_info& row) { return row.character_id == gone; });
    Rerank(ranking);
  }
  for (const int boss_id : request.store.SharedOwners<world_boss_daily_log_info>()) {
    request.store.Shared<world_boss_daily_log_info>(boss_id).RemoveIf(
        [&](const world_boss_daily_log_info& line) { return line.character_id == gone; });
  }
}

void WorldBossGetDetail(Request& request, int boss_id) {
  const world_boss_config& config = BossConfig(request, boss_id);
  SendBoss(request, SharedBoss(request, config));
  request.reply.SendAll(request.store.Shared<world_boss_rank_info>(boss_id));
  request.reply.SendAll(request.store.Shared<world_boss_daily_log_info>(boss_id));
  request.SendMine<world_boss_daily_info>();
}

void WorldBossBattleStart(Request& request, int boss_id) {
  const world_boss_config& config = BossConfig(request, boss_id);
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_WORLD_BOSS);
  LiveBoss(request, config);
  PayIfCoolingDown(request, me, boss_id, true);
  world_boss_daily_info& day = DayOf(me, boss_id);
  day.started = 1;
  NoteFight(request, me, day, false);
  SendBoss(request, SharedBoss(request, config));
}

void WorldBossBattleEnd(Request& request, int boss_id, int damage) {
  const world_boss_config& config = BossConfig(request, boss_id);
  world_boss_daily_info& day = DayOf(request.Me(), boss_id);
  Require(day.started == 1, "That fight was never started.");
  day.started = 0;
  const Ref<world_boss_info> boss = SharedBoss(request, config);
  Settle(request, config, *boss, boss->hp_left > 0 ? damage : 0);
  SendBoss(request, boss);
}

/// A fight without a battle, dealing the player's best blow against this boss.
void WorldBossFarm(Request& request, int boss_id) {
  const world_boss_config& config = BossConfig(request, boss_id);
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_WORLD_BOSS);
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_WORLD_BOSS_FARM);
  world_boss_info& boss = LiveBoss(request, config);
  const int best = BestDamage(me, boss_id);
  Require(best > 0, "Fight this world boss once before sweeping it.");
  PayIfCoolingDown(request, me, boss_id, false);
  Settle(request, config, boss, best);
  SendBoss(request, SharedBoss(request, config));
}

void WorldBossBuyBuff(Request& request, int boss_id) {
  const world_boss_config& config = BossConfig(request, boss_id);
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_WORLD_BOSS);
  LiveBoss(request, config);
  world_boss_daily_info& day = DayOf(me, boss_id);
  const int module = BlessingPurchase(boss_id);
  // Each blessing is bought, and the purchases are the server's day's: a day of the player's that a moved clock began
  // starts the day's record afresh but holds the blessings bought.
  day.buff_count = std::max(day.buff_count, me.Amount(module));
  Require(day.buff_count < config.buff_max, "You hold every blessing there is today.");
  PayDailyPurchase(request, me, module);
  ++day.buff_count;
  // The client reads a day's record only once it bears the day's date.
  if (day.last_fight.empty()) day.last_fight = request.now.ToString();
}

/// The boss the panel shows: the running one, else the first.
const world_boss_config& ShownBoss(Request& request) {
  for (const Ref<world_boss_config>& config : request.tables.dict_world_boss_config) {
    if (Running(request, *config)) return *config;
  }
  return *Require(request.tables.dict_world_boss_config.First(), "There is no world boss.");
}

Ref<world_boss_found_back> FoundBack(Request& request, Player me, int boss_id) {
  return request.store.Shared<world_boss_found_back>(me.Id()).Find(&world_boss_found_back::boss_id, boss_id);
}

/// Once a game day, and once for each window; none for a window that closed before the character was made.
enum class AwardHad { No, Today, LastWindow, NotThere };

bool ThereFor(const Request& request, Player me, const world_boss_config& config) {
  return DateTime::Parse(me.Info().create_time) < LastStart(request, config).AddMinutes(config.alive_time);
}

AwardHad HadAward(Request& request, Player me, const world_boss_config& config) {
  const Ref<world_boss_daily_info> day = TodayOf(me, config.id);
  const Ref<world_boss_found_back> last = FoundBack(request, me, config.id);
  // An award saved without the time it was taken wrote that time on the day's record, which lasts the game day; with
  // no such record it was taken on an earlier game day, and no earlier than its window.
  if (last && last->taken.empty()) last->taken = day && !TookPart(*day) ? day->last_fight : last->window;
  if ((day && TookPart(*day)) || (last && GameDay(DateTime::Parse(last->taken)) == GameDay(request.now))) {
    return AwardHad::Today;
  }
  if (last && last->window == LastStart(request, config).ToString()) return AwardHad::LastWindow;
  return ThereFor(request, me, config) ? AwardHad::No : AwardHad::NotThere;
}

/// The panel offers the award to whoever has no record of the boss dated today, so while it is had the record bears
/// today's date, an evening's fight past midnight too; once it may be had again, the record can only be one kept to
/// say so, and goes.
void ShowAwardsHad(Request& request, Player me) {
  for (const Ref<world_boss_config>& config : request.tables.dict_world_boss_config) {
    const Ref<world_boss_daily_info> day = TodayOf(me, config->id);
    const AwardHad had = HadAward(request, me, *config);
    // The panel hides the award of one made yesterday after the boss rose by itself, and of one made today by a record
    // of the day.
    const bool madeToday = DateTime::Parse(me.Info().create_time).Date() == request.now.Date();
    if (had == AwardHad::No || (had == AwardHad::NotThere && !madeToday)) {
      if (day) {
        me.Rows<world_boss_daily_info>().RemoveIf(
            [&](const world_boss_daily_info& row) { return row.boss_id == config->id; });
      }
      continue;
    }
    world_boss_daily_info& shown = DayOf(me, config->id);
    if (DateTime::Parse(shown.last_fight).Date() != request.now.Date()) shown.last_fight = request.now.ToString();
  }
}

/// The award of a boss's window for who took no part in it, once however the game day turns; free under its condition,
/// else at its price.
void WorldBossGetAward(Request& request) {
  const world_boss_config& config = ShownBoss(request);
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_WORLD_BOSS);
  // The ranking is the last window's: one that nobody came to still forgets the window before.
  const Ref<world_boss_info> boss = SharedBoss(request, config);
  // The server's window: one that a moved clock calls over may still be fought, and pay for the same window twice.
  Require(!RunningOnServer(request, config) || boss->hp_left <= 0, "The world boss is still here to be fought.");
  Require(
      !request.store.Shared<world_boss_rank_info>(config.id).Find(&world_boss_rank_info::character_id, me.Info().id),
      "You fought the world boss yourself.");
  const AwardHad had = HadAward(request, me, config);
  Require(had != AwardHad::Today, "You have had today's world boss award.");
  Require(had != AwardHad::LastWindow, "You have had the award of the last world boss.");
  // Only a window that the character was there for, before it closed, was missed: yesterday's brings nothing to one
  // made this morning.
  Require(had != AwardHad::NotThere, "You were not here for the last world boss.");
  const DateTime created = DateTime::Parse(me.Info().create_time);
  const DateTime yesterday = request.now.AddDays(-1);
  Require(!(created.Date() == yesterday.Date() && created > TodaysStart(request, config).AddDays(-1)),
          "You were not here for the last world boss.");
  if (!config.overtime_condition.empty() && !me.Meets(config.overtime_condition)) {
    Require(!config.overtime_cost.empty(), "You can't have that award.");
    me.Pay(config.overtime_cost);
  }
  Ref<world_boss_found_back> last = FoundBack(request, me, config.id);
  if (!last) request.store.Shared<world_boss_found_back>(me.Id()).Add(last = MakeRef<world_boss_found_back>());
  last->boss_id = config.id;
  last->window = LastStart(request, config).ToString();
  last->taken = request.now.ToString();
  me.Give(config.overtime_loot, kAwardSource);
}

void StartWorldBossBattle(Request& request, const stage_config&, const std::string&) {
  Require(std::ranges::any_of(request.Me().Rows<world_boss_daily_info>(),
                              [](const Ref<world_boss_daily_info>& day) { return day->started == 1; }),
          "Challenge the world boss from its own panel.");
}

void EndWorldBossBattle(Request&, const stage_config&, const BattleReport&) {
  throw Refusal("A world boss fight is reported by the damage dealt.");
}

/// The boss is everyone's: the fights bought during its rest and the blessings bought for it are the server's day's.
constexpr std::array<SharedDayCount, 3> kSharedPurchases{{
    {"world_boss_fights_bought", &character_daily_buy_info::world_boss_fight_count},
    {"world_boss_blessings_1_bought", &character_daily_buy_info::daily_buy_world_boss_buff_1_count},
    {"world_boss_blessings_2_bought", &character_daily_buy_info::daily_buy_world_boss_buff_2_count},
}};

void KeepPurchasesOnTheServersDay(Request& request, Player me) {
  KeepCountsOnTheServersDay(request, me, kSharedPurchases);
}

/// The blessings bought on the server's day are held, and struck with, on a day of the player's that a moved clock
/// began, which starts the day's record afresh.
void HoldBlessingsBought(Request& request, Player me) {
  for (const Ref<world_boss_config>& config : request.tables.dict_world_boss_config) {
    const int bought = me.Amount(BlessingPurchase(config->id));
    const Ref<world_boss_daily_info> day = TodayOf(me, config->id);
    if (bought <= 0 || (day && day->buff_count >= bought)) continue;
    world_boss_daily_info& held = DayOf(me, config->id);
    held.buff_count = bought;
    // The client reads a day's record only once it bears the day's date.
    if (held.last_fight.empty()) held.last_fight = request.now.ToString();
  }
}

void ForgetWorldBossDay(Request&, Player me) {
  me.Rows<world_boss_daily_info>().RemoveIf([](const world_boss_daily_info&) { return true; });
}

}  // namespace

void RegisterWorldBoss(Features& features) {
  features.On("WorldBossGetDetail", WorldBossGetDetail);
  features.On("WorldBossBattleStart", WorldBossBattleStart);
  features.On("WorldBossBattleEnd", WorldBossBattleEnd);
  features.On("WorldBossFarm", WorldBossFarm);
  features.On("WorldBossBuyBuff", WorldBossBuyBuff);
  features.On("WorldBossGetAward", WorldBossGetAward);
  features.on_new_day.push_back(ForgetWorldBossDay);
  features.before_operation.push_back(KeepPurchasesOnTheServersDay);
  features.after_operation.push_back(KeepPurchasesOnTheServersDay);
  features.after_operation.push_back(HoldBlessingsBought);
  features.after_operation.push_back(ShowAwardsHad);
  features.battles[StageKind::WorldBoss] = {StartWorldBossBattle, EndWorldBossBattle};
  features.on_delete_character.push_back([](Request& request, Player gone) {
    request.store.DropShared<world_boss_rest>(gone.Id());
    request.store.DropShared<world_boss_found_back>(gone.Id());
    ForgetFighter(request, gone.Id());
  });
}

}  // namespace tavu::server
