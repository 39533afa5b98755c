// Guild prayer: a member's prayers of the day fill the guild's bar, whose chests are tasks that count it.
#include <algorithm>

#include "data/conditions/enum_condition_helper.h"
#include "data/daily_rules.h"
#include "data/wire/daily_buy.h"
#include "data/wire/system_unlock.h"
#include "data/wire/task_type.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"
#include "server/features/guild/guild_store.h"

namespace tavu::server {
namespace {

constexpr int kFullBar = 100;
/// The day's counter keeps the free prayers in its last two digits and those with a ticket above them.
constexpr int kTicketPrayStep = 100;
enum PrayBonus { kContributionBonus = 1, kMorePrayers = 2 };

RecordList<guild_pray_daily_log_info> PrayLog(Request& request, int guild_id) {
  RecordList<guild_pray_daily_log_info> log = request.store.Shared<guild_pray_daily_log_info>(guild_id);
  // Only the guild's day's prayers are kept.
  log.RemoveIf([&](const guild_pray_daily_log_info& row) {
    const std::optional<DateTime> at = DateTime::TryParse(row.event_time);
    return !at || GameDay(*at) != GameDay(request.ServerNow());
  });
  return log;
}

void GuildPray(Request& request, int type) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_PRAY);
  guild_info& guild = RequireMyGuild(request);
  guild_member_info& mine = MyMember(request, guild);
  const Ref<guild_pray_config> kind =
      Require(request.tables.dict_guild_pray_config.Get(type), "There is no such prayer.", ErrorCode::BadRequest);

  int& count = me.One<character_daily_info>().guild_pray_count;
  const auto free = DailyRules::Allowances(request.tables, ENUM_CONDITION_DAILY_PRAY, me.Info().is_vip);
  const int freePrayers = (free.empty() ? 0 : free.front()->num) + GuildTechBonus(request, guild.id, kMorePrayers);
  if (count % kTicketPrayStep < freePrayers) {
    count += 1;
  } else {
    const auto prices = DailyRules::PriceList(request.tables, ENUM_DAILY_BUY_DAILY_BUY_PRAY, me.Info().is_vip);
    const auto price = Require(DailyRules::PriceOf(prices, count / kTicketPrayStep + 1), "No prayers are left today.");
    me.Pay(price->cost);
    count += kTicketPrayStep;
  }
  me.Pay(kind->cost);

  guild_daily_info& today = GuildToday(request, guild.id);
  today.pray_progress = std::min(kFullBar, today.pray_progress + kind->pray_prgress);
  today.activity += kind->activity;
  GainActivity(request, guild, kind->activity);
  guild.money += kind->guild_money;
  const int bonus = GuildTechBonus(request, guild.id, kContributionBonus);
  const int contribution = kind->contribution + kind->contribution * bonus / 100;
  mine.activity += kind->activity;
  mine.money += contribution;
  mine.contribution_money += contribution;
  mine.contribution_total += contribution;
  ++me.One<character_statistic_info>().guild_pray_count;

  const Ref<guild_pray_daily_log_info> line = MakeRef<guild_pray_daily_log_info>();
  line->id = request.store.NextId("guild_pray_log");
  line->guild_id = guild.id;
  line->character_id = me.Id();
  line->pray_type = type;
  line->activity = kind->activity;
  line->event_time = request.ServerNow().ToString();
  PrayLog(request, guild.id).Add(line);
  guild_pray_log_info& last = me.One<guild_pray_log_info>();
  last.guild_id = guild.id;
  last.pray_type = type;
  last.activity = kind->activity;
  last.event_time = line->event_time;
  SendMyGuild(request);
}

void GuildPrayLog(Request& request) {
  guild_info& guild = RequireMyGuild(request);
  request.reply.SendAll(PrayLog(request, guild.id));
  SendMyGuild(request);
}

/// The bar of the requester's guild today, which the chests' tasks count; nothing outside a guild.
int PrayProgress(Request& request, Player player) {
  const int id = player.Info().guild_id;
  if (id <= 0 || !Guilds(request).Find(&guild_info::id, id)) return 0;
  return GuildToday(request, id).pray_progress;
}

/// A chest of the bar, once on each of the guild's days, which are the server's.
void ClaimPrayChest(Request& request, Player me, const task_config& task) {
  ClaimTaskOnGuildDay(request, me, task, GuildDayAward::kPrayChest, "You have opened this chest today.");
}

/// The chests open again each day, but not before the guild's day has turned. A clock moved on by hours turns the
/// member's day first, so the chest kept opened then is forgotten before the member's first request of the server's
/// day, which may be its claim.
void ForgetPrayChests(Request& request, Player player) {
  ForgetEarlierGuildDaysTasks(request, player, ENUM_TASK_TYPE_GUILD_PRAY_PROGRESS, GuildDayAward::kPrayChest);
}

}  // namespace

void RegisterGuildPrayers(Features& features) {
  features.On("GuildPray", GuildPray);
  features.On("GuildPrayLog", GuildPrayLog);
  features.values[ENUM_CONDITION_GUILD_PRAY_PROGRESS] = PrayProgress;
  features.task_rules[ENUM_TASK_TYPE_GUILD_PRAY_PROGRESS] = ClaimPrayChest;
  features.before_operation.push_back(ForgetPrayChests);
  features.after_operation.push_back(ForgetPrayChests);
}

}  // namespace tavu::server
