/*
 * Works out from the clock which world boss is running and how long until it comes or goes, and
 * prepares the ranking, the fight log and the player's daily records for display. The time answers
 * rest on today's start of a boss plus its minutes alive, computed afresh at each call. The
 * ranking and log are copied from DataStorage into static lists, sorted there and returned by
 * reference, so a caller sees the contents change when the same function runs again.
 */
#include "game/rules/campaign/world_boss_rules.h"

#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/rules/common/time_text.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureWorldBoss {
namespace {

constexpr int kMostLogLines = 10;
constexpr MessageId kLogLine{10485};
constexpr int kSecondsPerDay = 86400;

const RecordMap<world_boss_config>& Bosses() { return PrototypeStorage::Instance().dict_world_boss_config; }

// start_time has to be hours and minutes, since the seconds are appended here: "20:30" becomes
// today's date followed by "20:30:00".
DateTime TodaysStart(const world_boss_config& boss) {
  return DateTime::Parse(TimeManager::Now().ToString("yyyy-MM-dd") + " " + boss.start_time + ":00");
}

/// Whole seconds, days included.
std::string SpanText(TimeSpan span) {
  // Hours, minutes and seconds are only the parts below a day, so the days are added separately.
  // One day and two hours give 86400 + 7200 = 93600 seconds.
  return UIFeatureCommon::GetTimeString(span.Days() * kSecondsPerDay + span.Hours() * 3600 + span.Minutes() * 60 +
                                        span.Seconds());
}

/// Swaps each pair that is out of order, as the ranking and the log have always been sorted: equal entries keep
/// the order the exchanges leave them in.
template <class T, class OutOfOrder>
void ExchangeSort(std::vector<T>& entries, OutOfOrder outOfOrder) {
  // Written as i + 1 < size because size() - 1 would wrap around for an empty list. The exchanges
  // aren't stable: ranks 2 (A), 2 (B), 1 become 1, 2 (B), 2 (A), as A trades places with the last
  // entry.
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      if (outOfOrder(*entries[i], *entries[j])) std::swap(entries[i], entries[j]);
    }
  }
}

int MyId() {
  const auto& info = DataStorage::Instance().my_character_info;
  return info ? info->id : 0;
}

// The static lists live as long as the program, which lets the public functions return references
// to them.
std::vector<Ref<world_boss_rank_info>>& RankLst() {
  static std::vector<Ref<world_boss_rank_info>> list;
  return list;
}
std::vector<std::string>& LogLst() {
  static std::vector<std::string> list;
  return list;
}
std::vector<Ref<world_boss_daily_log_info>>& LoginfoLst() {
  static std::vector<Ref<world_boss_daily_log_info>> list;
  return list;
}

}  // namespace

Ref<world_boss_config> GetWorldBossConfigById(int id) { return Bosses().Find(&world_boss_config::id, id); }

Ref<world_boss_config> GetCurrentStartWorldBoss() {
  return Bosses().Find([now = TimeManager::Now()](const world_boss_config& boss) {
    // The window includes its start and excludes its end. With a start of 20:00 and 30 minutes
    // alive, 20:00:00 is inside and 20:30:00 is not.
    const DateTime start = TodaysStart(boss);
    return start <= now && now < start.AddMinutes(boss.alive_time);
  });
}

int GetShowWorldBossConfigId() {
  Ref<world_boss_config> boss = GetCurrentStartWorldBoss();
  // Between windows the first table row stands in, so there is a boss to show whenever the table
  // has one.
  if (!boss) boss = Bosses().First();
  return boss ? boss->id : 0;
}

std::string GetNextWorldBossRefreshTime() {
  const Ref<world_boss_config> boss = GetWorldBossConfigById(GetShowWorldBossConfigId());
  if (!boss) return {};
  const DateTime now = TimeManager::Now();
  const DateTime start = TodaysStart(*boss);
  // For a start of 20:00, 18:30 gives an hour and a half, while 20:00 itself already counts to
  // tomorrow and gives a full day.
  return SpanText((now < start ? start : start.AddDays(1)) - now);
}

std::string GetCurrentWorldBossRunAwayTime(const world_boss_config& boss) {
  return SpanText(TodaysStart(boss).AddMinutes(boss.alive_time) - TimeManager::Now());
}

bool CheckWorldBossActivityHaveOpened() {
  return GetCurrentStartWorldBoss() || !DataStorage::Instance().dict_world_boss_info.empty();
}

const std::vector<Ref<world_boss_rank_info>>& GetWorldBossRankLst() {
  std::vector<Ref<world_boss_rank_info>>& ranks = RankLst();
  ranks = DataStorage::Instance().dict_world_boss_rank_info.ToVector();
  // Lower rank numbers come first. The exchanges move entries of the copied list, so the stored
  // order stays as it was.
  ExchangeSort(ranks, [](const world_boss_rank_info& a, const world_boss_rank_info& b) { return a.rank > b.rank; });
  return ranks;
}

Ref<world_boss_rank_info> GetMyWorldBossRankInfo() {
  const DataStorage& stores = DataStorage::Instance();
  // The player's own record takes precedence; the ranking is searched by character id only when
  // that record is empty.
  if (stores.my_world_boss_rank_info) return stores.my_world_boss_rank_info;
  return stores.dict_world_boss_rank_info.Find(&world_boss_rank_info::character_id, MyId());
}

const std::vector<std::string>& GetWorldBossLogLst(const std::string& bossName) {
  std::vector<std::string>& lines = LogLst();
  std::vector<Ref<world_boss_daily_log_info>>& fights = LoginfoLst();
  lines.clear();
  fights = DataStorage::Instance().dict_world_boss_daily_log_info.ToVector();
  // A pair is out of order when the earlier fight stands first, which puts the newest at the
  // front.
  ExchangeSort(fights, [](const world_boss_daily_log_info& a, const world_boss_daily_log_info& b) {
    return DateTime::Parse(a.last_fight) < DateTime::Parse(b.last_fight);
  });
  const std::string pattern = DataParserHelper::getMessage(kLogLine);
  // The cut comes after the sort, so with 25 fights the 15 oldest are the ones dropped.
  for (std::size_t i = 0; i < fights.size() && i < kMostLogLines; ++i) {
    std::string line = Replace(pattern, "%name%", fights[i]->character_name);
    line = Replace(line, "%monster%", bossName);
    lines.push_back(Replace(line, "%num%", ToText(fights[i]->damage)));
  }
  return lines;
}

int GetWorldBossCurrentDamageByLogLst() {
  int damage = 0;
  std::string latest;
  const int me = MyId();
  for (const Ref<world_boss_daily_log_info>& fight : DataStorage::Instance().dict_world_boss_daily_log_info) {
    if (fight->character_id != me) continue;
    // The empty check accepts the player's first fight without parsing an empty text. The strict
    // comparison keeps the earlier row when two fights have the same time.
    if (latest.empty() || DateTime::Parse(fight->last_fight) > DateTime::Parse(latest)) {
      damage = fight->damage;
      latest = fight->last_fight;
    }
  }
  return damage;
}

Ref<world_boss_daily_info> GetCurrentWorldBossDailyInfo(int id) {
  const DateTime today = TimeManager::Now();
  return DataStorage::Instance().my_world_boss_daily_info_arr.Find([&](const world_boss_daily_info& daily) {
    // An empty text or "0" means there is no fight time, and has to be ruled out before the parse
    // below.
    if (daily.boss_id != id || daily.last_fight.empty() || daily.last_fight == "0") return false;
    const DateTime fought = DateTime::Parse(daily.last_fight);
    // The calendar day decides, not the hours elapsed: a fight at 23:59 no longer counts two
    // minutes later.
    return fought.Year() == today.Year() && fought.Month() == today.Month() && fought.Day() == today.Day();
  });
}

Ref<world_boss_daily_info> GetLastFoughtWorldBossDailyInfo() {
  Ref<world_boss_daily_info> last;
  for (const Ref<world_boss_daily_info>& daily : DataStorage::Instance().my_world_boss_daily_info_arr) {
    // A record of a blessing or an award had holds no rank.
    if (daily->total_fight <= 0 || GetCurrentWorldBossDailyInfo(daily->boss_id) != daily) continue;
    // Both times can be parsed here, because the lookup above has already turned away records with
    // an empty or "0" time.
    if (!last || DateTime::Parse(daily->last_fight) > DateTime::Parse(last->last_fight)) last = daily;
  }
  return last;
}

std::string GetRankImg(int rank) {
  constexpr int kBadges = 4;
  return rank >= 1 && rank <= kBadges ? FormatText("UI_Icon_Ranking_No{0}", rank) : std::string();
}

}  // namespace tavu::UIFeatureWorldBoss
