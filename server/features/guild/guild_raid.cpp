// The guild raid: chapters of stages that the whole guild fights. Each fight adds its progress to the guild's stage
// and to the member's own points; a stage is cleared when its points reach the total, which opens the next stage, and
// the last stage of a chapter clears the chapter and opens the next one. Each week the chapters that the guild has
// cleared start again, and each member is told so once.
#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/system_unlock.h"
#include "data/wire/task_type.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"
#include "server/features/guild/guild_store.h"

namespace tavu::server {
namespace {

/// What a claimed daily tier writes into its task record, and what the client reads as today's claim.
constexpr int kDailyTierClaimed = 18;
constexpr int kStageProgressTech = 4;
constexpr int kGuildActivity = ENUM_CONDITION_GUILD_ACTIVITY_MINE,
              kGuildActivityToday = ENUM_CONDITION_GUILD_ACTIVITY_MINE_DAILY,
              kContribution = ENUM_CONDITION_GUILD_CONTRIBUTE_MONEY;
constexpr IncomeSource kFightSource = "guild_stage_win";
constexpr std::string_view kDayStart = "yyyy-MM-dd 05:00:00";

/// The week starts on Monday with the game day (05:00): then every chapter that the guild has cleared starts again.
constexpr int kResetHour = 5;

/// The start of the guild's raid week that the guild's chapters have been reset for.
struct guild_raid_week : Record {
  TAVU_REFLECTED(guild_raid_week);
  std::string started;
};
TAVU_REFLECT(guild_raid_week, Record, started);

/// When a chapter of the guild last started again.
struct guild_chapter_reset : Record {
  TAVU_REFLECTED(guild_chapter_reset);
  int chapter = 0;
  std::string time;
};
TAVU_REFLECT(guild_chapter_reset, Record, chapter, time);

/// The latest reset that a player has been told of, by the raid's own panel.
struct guild_raid_resets_told : Record {
  TAVU_REFLECTED(guild_raid_resets_told);
  std::string time;
};
TAVU_REFLECT(guild_raid_resets_told, Record, time);

/// The raid fight that `StartBattle` granted, which only its own `EndBattle` may report, in the guild whose stage it
/// was.
struct pending_guild_raid : Record {
  TAVU_REFLECTED(pending_guild_raid);
  int stage_id = 0;
  int guild_id = 0;
};
TAVU_REFLECT(pending_guild_raid, void, stage_id, guild_id);

const guild_setting& Settings(const Request& request) {
  static const guild_setting defaults;
  return request.tables.s_guild_setting ? *request.tables.s_guild_setting : defaults;
}

RecordList<guild_stage_info> StageRecords(Request& request, int guild_id) {
  return request.store.Shared<guild_stage_info>(guild_id);
}
RecordList<guild_chapter_info> ChapterRecords(Request& request, int guild_id) {
  return request.store.Shared<guild_chapter_info>(guild_id);
}
RecordList<guild_member_stage_info> MemberResults(Request& request, int guild_id) {
  return request.store.Shared<guild_member_stage_info>(guild_id);
}
RecordList<guild_stage_wish_info> Wishes(Request& request, int guild_id) {
  return request.store.Shared<guild_stage_wish_info>(guild_id);
}

/// The wishes, each naming its member as they are called now: a rename card changes the name.
RecordList<guild_stage_wish_info> NamedWishes(Request& request, int guild_id) {
  RecordList<guild_stage_wish_info> wishes = Wishes(request, guild_id);
  for (const Ref<guild_stage_wish_info>& wish : wishes) {
    const Player member = request.Character(wish->member_id);
    if (member.Exists()) wish->member_name = member.Info().name;
  }
  return wishes;
}
RecordList<guild_stage_progress_info> DailyProgress(Request& request, int guild_id) {
  return request.store.Shared<guild_stage_progress_info>(guild_id);
}

/// The chapter's stages, ascending by id.
std::vector<Ref<guild_stage_config>> ChapterStages(const Request& request, int chapter) {
  std::vector<Ref<guild_stage_config>> stages =
      request.tables.dict_guild_stage_config.FindAll(&guild_stage_config::chapter, chapter);
  std::ranges::stable_sort(stages, {}, [](const Ref<guild_stage_config>& row) { return row->id; });
  return stages;
}

void OpenStage(Request& request, int guild_id, int stage_id) {
  if (StageRecords(request, guild_id).Find(&guild_stage_info::stage_id, stage_id)) return;
  const auto record = MakeRef<guild_stage_info>();
  record->id = request.store.NextId("guild_stage");
  record->guild_id = guild_id;
  record->stage_id = stage_id;
  record->stage_prgress = 0;
  record->start_time = request.now.ToString();
  StageRecords(request, guild_id).Add(record);
}

/// Opens the chapter at its first stage; a chapter without stages stays shut.
void OpenChapter(Request& request, int guild_id, int chapter) {
  const std::vector<Ref<guild_stage_config>> stages = ChapterStages(request, chapter);
  if (stages.empty() || ChapterRecords(request, guild_id).Find(&guild_chapter_info::chapter, chapter)) return;
  const auto record = MakeRef<guild_chapter_info>();
  record->id = request.store.NextId("guild_chapter");
  record->guild_id = guild_id;
  record->chapter = chapter;
  record->current_stage = stages.front()->id;
  ChapterRecords(request, guild_id).Add(record);
  OpenStage(request, guild_id, stages.front()->id);
}

DateTime WeekStart(DateTime now) {
  const DateTime day = GameDay(now);
  const int sinceMonday = (static_cast<int>(day.DayOfWeek()) + 6) % 7;
  return day.AddDays(-sinceMonday).AddHours(kResetHour);
}

/// A cleared chapter starts again at its first stage, and the members' results on its stages go. Its clear time stays:
/// a member who saw it cleared may still claim its award, and nobody claims it twice.
void ResetChapter(Request& request, int guild_id, guild_chapter_info& chapter) {
  const std::vector<Ref<guild_stage_config>> stages = ChapterStages(request, chapter.chapter);
  if (stages.empty()) return;
  const auto inChapter = [&](int stage_id) {
    return std::ranges::any_of(stages, [&](const Ref<guild_stage_config>& row) { return row->id == stage_id; });
  };
  StageRecords(request, guild_id).RemoveIf([&](const guild_stage_info& row) { return inChapter(row.stage_id); });
  MemberResults(request, guild_id).RemoveIf([&](const guild_member_stage_info& row) {
    return inChapter(row.stage_id);
  });
  chapter.current_stage = stages.front()->id;
  OpenStage(request, guild_id, stages.front()->id);
  RecordList<guild_chapter_reset> resets = request.store.Shared<guild_chapter_reset>(guild_id);
  Ref<guild_chapter_reset> reset = resets.Find(&guild_chapter_reset::chapter, chapter.chapter);
  if (!reset) {
    reset = MakeRef<guild_chapter_reset>();
    reset->chapter = chapter.chapter;
    resets.Add(reset);
  }
  reset->time = request.ServerNow().ToString();
}

/// Once a week has begun since the guild's chapters were last reset, those it has cleared since start again. The week
/// is the server's: a member whose clock was moved on would start them again for everyone.
void ResetWeekly(Request& request, int guild_id) {
  const std::string week = WeekStart(request.ServerNow()).ToString();
  RecordList<guild_raid_week> weeks = request.store.Shared<guild_raid_week>(guild_id);
  if (weeks.empty()) {
    weeks.Add(MakeRef<guild_raid_week>());
    weeks.First()->started = week;
    return;
  }
  if (weeks.First()->started >= week) return;
  weeks.First()->started = week;
  for (const Ref<guild_chapter_info>& chapter : ChapterRecords(request, guild_id)) {
    const Ref<guild_chapter_reset> last =
        request.store.Shared<guild_chapter_reset>(guild_id).Find(&guild_chapter_reset::chapter, chapter->chapter);
    // Cleared since it last started again.
    if (!chapter->clear_time.empty() && (!last || chapter->clear_time > last->time)) {
      ResetChapter(request, guild_id, *chapter);
    }
  }
}

/// The requester's guild, whose raid begins at its first chapter.
guild_info& RaidGuild(Request& request) {
  RequireSystemOpen(request, request.Me(), ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_STAGE);
  guild_info& guild = RequireMyGuild(request);
  MyMember(request, guild);
  OpenChapter(request, guild.id, 1);
  ResetWeekly(request, guild.id);
  return guild;
}

/// The guild's chapters, each flagged `reset` for the requester while it has started again since they joined and
/// since they were last told; `telling` counts them told.
RecordList<guild_chapter_info> ChaptersFor(Request& request, const guild_info& guild, bool telling) {
  const int me = request.Me().Id();
  RecordList<guild_raid_resets_told> told = request.store.Shared<guild_raid_resets_told>(me);
  const Ref<guild_member_info> member = Members(request, guild.id).Find(&guild_member_info::character_id, me);
  const std::string since = std::max(told.empty() ? "" : told.First()->time, member ? member->enter_time : "");
  RecordList<guild_chapter_info> shown;
  for (const Ref<guild_chapter_info>& chapter : ChapterRecords(request, guild.id)) {
    const auto copy = MakeRef<guild_chapter_info>(*chapter);
    const Ref<guild_chapter_reset> reset =
        request.store.Shared<guild_chapter_reset>(guild.id).Find(&guild_chapter_reset::chapter, chapter->chapter);
    const std::optional<DateTime> at = reset ? DateTime::TryParse(reset->time) : std::nullopt;
    const std::optional<DateTime> after = DateTime::TryParse(since);
    copy->reset = at && (!after || *at > *after) ? 1 : 0;
    shown.Add(copy);
  }
  if (telling) {
    if (told.empty()) told.Add(MakeRef<guild_raid_resets_told>());
    told.First()->time = request.ServerNow().ToString();
  }
  return shown;
}

void SendRaid(Request& request, const guild_info& guild, bool telling = false) {
  const int guild_id = guild.id;
  request.reply.SendAll(StageRecords(request, guild_id));
  request.reply.SendAll(ChaptersFor(request, guild, telling));
  request.reply.SendAll(MemberResults(request, guild_id));
  request.reply.SendAll(NamedWishes(request, guild_id));
  request.reply.SendAll(DailyProgress(request, guild_id));
  SendMyGuild(request);
}

const guild_stage_config& RaidStage(const Request& request, int stage_id) {
  return *Require(request.tables.dict_guild_stage_config.Get(stage_id), "That is no raid stage.",
                  ErrorCode::BadRequest);
}

/// An open stage that the guild hasn't cleared.
guild_stage_info& FightableStage(Request& request, int guild_id, int stage_id) {
  RaidStage(request, stage_id);
  const auto record = Require(StageRecords(request, guild_id).Find(&guild_stage_info::stage_id, stage_id),
                              "Your guild hasn't opened that stage yet.");
  Require(record->stage_prgress < Settings(request).guild_stage_total_point, "Your guild has cleared that stage.");
  return *record;
}

guild_member_stage_info& MyResult(Request& request, int guild_id, int stage_id) {
  const int me = request.Me().Id();
  RecordList<guild_member_stage_info> results = MemberResults(request, guild_id);
  if (const auto found = results.Find(
          [&](const guild_member_stage_info& row) { return row.character_id == me && row.stage_id == stage_id; })) {
    return *found;
  }
  const auto row = MakeRef<guild_member_stage_info>();
  row->id = request.store.NextId("guild_member_stage");
  row->guild_id = guild_id;
  row->character_id = me;
  row->stage_id = stage_id;
  row->max_damage = 0;
  row->start_time = request.now.ToString();
  results.Add(row);
  return *row;
}

/// A free fight of the day, or else a sweep ticket.
void SpendFight(Request& request, Player me) {
  if (FreeUsesLeft(request, me, ENUM_CONDITION_DAILY_GUILD_STAGE) > 0) {
    me.Give(ENUM_CONDITION_DAILY_GUILD_STAGE, 1);
    return;
  }
  Require(me.Amount(ENUM_CONDITION_GUILD_FARM_TICKET_COUNT) > 0, "No raid fights or sweep tickets are left today.",
          ErrorCode::NotEnough);
  me.Pay(ENUM_CONDITION_GUILD_FARM_TICKET_COUNT, 1);
}

/// A wish blesses the whole guild for its time by the server's calendar: one made from a clock moved on would bless
/// the others for as long again.
bool WishRunning(Request& request, int guild_id, int member_id = 0) {
  return static_cast<bool>(Wishes(request, guild_id).Find([&](const guild_stage_wish_info& wish) {
    const std::optional<DateTime> end = DateTime::TryParse(wish.end_time);
    return end && request.ServerNow() <= *end && (member_id == 0 || wish.member_id == member_id);
  }));
}

/// The points a fight's progress (0 to 1) earns: a whole win makes the member's target, and the guild's science and a
/// running wish add their shares.
int PointsFor(Request& request, int guild_id, float progress) {
  const int base = TruncateToInt(progress * static_cast<float>(Settings(request).guild_stage_member_point));
  int bonus = GuildTechBonus(request, guild_id, kStageProgressTech);
  if (WishRunning(request, guild_id)) bonus += TruncateToInt(Settings(request).guild_stage_wish_effect);
  return base + base * bonus / 100;
}

guild_stage_progress_info& Today(Request& request, int guild_id) {
  // The guild's days, whatever the requester's clock: one moved ahead would drop the others' rows.
  const std::string day = GameDay(request.ServerNow()).ToString(kDayStart);
  RecordList<guild_stage_progress_info> days = DailyProgress(request, guild_id);
  // Yesterday's is the oldest that a tier reads.
  const std::string yesterday = GameDay(request.ServerNow()).AddDays(-1).ToString(kDayStart);
  days.RemoveIf([&](const guild_stage_progress_info& row) { return row.time != day && row.time != yesterday; });
  if (const auto found = days.Find([&](const guild_stage_progress_info& row) { return row.time == day; })) {
    return *found;
  }
  const auto row = MakeRef<guild_stage_progress_info>();
  row->id = request.store.NextId("guild_stage_day");
  row->guild_id = guild_id;
  row->time = day;
  days.Add(row);
  return *row;
}

/// Every member gets the stage's clear mail.
void MailClear(Request& request, int guild_id, const guild_stage_config& stage) {
  const Ref<mail_config> mail = request.tables.dict_mail_config.Get(stage.mail);
  if (!mail) return;
  for (const Ref<guild_member_info>& member : Members(request, guild_id)) {
    mail_info& letter = request.Character(member->character_id).Add<mail_info>();
    letter.title = mail->title;
    letter.content = mail->content;
    letter.attachment = mail->attachment;
    letter.start_time = request.ServerNow().ToString();
    letter.date = request.ServerNow().ToString("yyyy-MM-dd HH:mm");
  }
  request.SendMine<mail_info>();
}

/// The next stage of the chapter, or else the next chapter.
void ClearStage(Request& request, int guild_id, const guild_stage_config& stage) {
  MailClear(request, guild_id, stage);
  const auto chapter = Require(ChapterRecords(request, guild_id).Find(&guild_chapter_info::chapter, stage.chapter),
                               "That chapter isn't open.");
  const std::vector<Ref<guild_stage_config>> stages = ChapterStages(request, stage.chapter);
  const auto next =
      std::ranges::find_if(stages, [&](const Ref<guild_stage_config>& row) { return row->id > stage.id; });
  if (next != stages.end()) {
    chapter->current_stage = (*next)->id;
    OpenStage(request, guild_id, (*next)->id);
    return;
  }
  // Set beside the members' join times, which are the server's.
  chapter->clear_time = request.ServerNow().ToString();
  OpenChapter(request, guild_id, stage.chapter + 1);
}

void AddPoints(Request& request, int guild_id, guild_stage_info& record, int points) {
  const int total = Settings(request).guild_stage_total_point;
  const int added = std::min(points, total - record.stage_prgress);
  if (added <= 0) return;
  guild_member_stage_info& mine = MyResult(request, guild_id, record.stage_id);
  mine.stage_point += added;
  mine.last_refresh_time = request.now.ToString();
  record.stage_prgress += added;
  Today(request, guild_id).guild_stage_progress += added;
  if (record.stage_prgress >= total) ClearStage(request, guild_id, RaidStage(request, record.stage_id));
}

void Announce(Request& request, int id, int num) {
  if (num <= 0) return;
  const auto entry = MakeRef<temp_bag_info>();
  entry->id = request.obtained.Count() + 1;
  entry->character_id = request.Me().Id();
  entry->item_id = id;
  entry->amount = num;
  entry->source = kFightSource.Id();
  request.obtained.Add(entry);
}

/// What a fight or a sweep gives: gold by the progress made, and for any progress the stage's loot and the guild's
/// currencies.
void GiveFightRewards(Request& request, guild_info& guild, const stage_config& stage, float progress) {
  const Player me = request.Me();
  const guild_stage_config& raid = RaidStage(request, stage.id);
  me.Give(ENUM_CONDITION_GOLD, TruncateToInt(static_cast<float>(stage.gold) * progress), kFightSource);
  if (progress >= 1) me.Give(ENUM_CONDITION_EXP, stage.exp, kFightSource);
  if (progress <= 0) return;
  me.Give(raid.loot, kFightSource);
  guild_member_info& mine = MyMember(request, guild);
  mine.activity += raid.activity;
  mine.money += raid.contribution;
  mine.contribution_money += raid.contribution;
  mine.contribution_total += raid.contribution;
  GuildToday(request, guild.id).activity += raid.activity;
  GainActivity(request, guild, raid.activity);
  guild.money += raid.guild_money;
  Announce(request, kGuildActivity, raid.activity);
  Announce(request, kGuildActivityToday, raid.activity);
  Announce(request, kContribution, raid.contribution);
}

void StartRaid(Request& request, const stage_config& stage, const std::string&) {
  const Player me = request.Me();
  guild_info& guild = RaidGuild(request);
  FightableStage(request, guild.id, stage.id);
  SpendFight(request, me);
  RecordList<pending_guild_raid> pending = request.store.Shared<pending_guild_raid>(me.Id());
  if (pending.empty()) pending.Add(MakeRef<pending_guild_raid>());
  pending.First()->stage_id = stage.id;
  pending.First()->guild_id = guild.id;
  SendRaid(request, guild);
}

/// A raid reports its damage as the result and its progress, 0 to 1, as text; only the fight that was started counts,
/// once, and only in the guild it was started in: its progress is that guild's stage's. A stage cleared by others
/// meanwhile keeps the damage and pays the rewards, with no points left to add.
void EndRaid(Request& request, const stage_config& stage, const BattleReport& report) {
  const std::optional<float> progress = TryParseFloat(report.extra_result);
  Require(progress && *progress >= 0 && *progress <= 1 && report.result >= 0, "That is no raid result.");
  const Player me = request.Me();
  RecordList<pending_guild_raid> pending = request.store.Shared<pending_guild_raid>(me.Id());
  Require(!pending.empty() && pending.First()->stage_id == stage.id, "That raid fight was never started.");
  guild_info& guild = RaidGuild(request);
  Require(pending.First()->guild_id == guild.id, "That raid fight began in another guild, so it brings nothing here.");
  pending.First()->stage_id = 0;
  guild_member_stage_info& mine = MyResult(request, guild.id, stage.id);
  mine.max_damage = std::max(mine.max_damage, report.result);
  mine.last_refresh_time = request.now.ToString();
  if (const auto record = StageRecords(request, guild.id).Find(&guild_stage_info::stage_id, stage.id)) {
    AddPoints(request, guild.id, *record, PointsFor(request, guild.id, *progress));
  }
  GiveFightRewards(request, guild, stage, *progress);
  SendRaid(request, guild);
}

/// A sweep fights as the member's best for a fight or a ticket; it needs the member's own target reached.
void SweepRaid(Request& request, const stage_config& stage, int times) {
  Require(times == 1, "A raid stage is swept once at a time.", ErrorCode::BadRequest);
  const Player me = request.Me();
  guild_info& guild = RaidGuild(request);
  guild_stage_info& record = FightableStage(request, guild.id, stage.id);
  Require(MyResult(request, guild.id, stage.id).stage_point >= Settings(request).guild_stage_member_point,
          "Reach your own target on this stage before you sweep it.");
  SpendFight(request, me);
  AddPoints(request, guild.id, record, PointsFor(request, guild.id, 1));
  GiveFightRewards(request, guild, stage, 1);
  SendRaid(request, guild);
}

/// The raid's own panel asks for this as it opens, and shows each reset chapter's notice on the reply: so these are
/// the told ones.
void GuildStageGetProgress(Request& request) { SendRaid(request, RaidGuild(request), true); }

/// A chapter's award: the guild cleared it while the player was a member.
void CheckChapterTask(Request& request, Player /*me*/, const task_config& task) {
  guild_info& guild = RequireMyGuild(request);
  const guild_member_info& mine = MyMember(request, guild);
  const auto chapter = ChapterRecords(request, guild.id).Find(&guild_chapter_info::chapter, task.condition_num);
  const std::optional<DateTime> cleared = chapter ? DateTime::TryParse(chapter->clear_time) : std::nullopt;
  const std::optional<DateTime> joined = DateTime::TryParse(mine.enter_time);
  Require(cleared && joined && *joined < *cleared, "Your guild hasn't cleared that chapter since you joined it.");
}

/// The day's tier: the highest that the guild's progress of yesterday reached, once a day.
void CheckDailyTier(Request& request, Player me, const task_config& task) {
  guild_info& guild = RequireMyGuild(request);
  MyMember(request, guild);
  Require(!me.Rows<task_info>().Find(&task_info::status, kDailyTierClaimed), "You have claimed today's raid award.");
  const int reached = me.Amount(ENUM_CONDITION_GUILD_STAGE_PROGRESSS_YESTERDAY);
  Ref<task_config> tier;
  for (const Ref<task_config>& row : request.tables.dict_task_config) {
    if (row->type == ENUM_TASK_TYPE_GUILD_STAGE_TASK && row->condition_num <= reached) tier = row;
  }
  Require(tier && tier->id == task.id, "Your guild's raid of yesterday didn't reach that award.");
  // One tier a day, whichever it is.
  ClaimOnGuildDay(request, me, GuildDayAward::kRaidTier, 0, "You have claimed today's raid award.");
  me.FindOrAdd(&task_info::task_id, task.id).status = kDailyTierClaimed;
}

int GuildProgressOn(Request& request, Player player, int days_ago) {
  const int id = player.Info().guild_id;
  if (id <= 0 || !Guilds(request).Find(&guild_info::id, id)) return 0;
  const std::string day = GameDay(request.ServerNow()).AddDays(-days_ago).ToString(kDayStart);
  const auto row = DailyProgress(request, id).Find([&](const guild_stage_progress_info& r) { return r.time == day; });
  return row ? row->guild_stage_progress : 0;
}

/// A wish blesses the guild's raid for a while; a member makes one at a time.
bool MakeWish(Request& request, Player me, int id, int num) {
  const guild_setting& settings = Settings(request);
  if (id != settings.guild_stage_wish_ticket) return false;
  Require(num == 1, "One slip makes one wish.", ErrorCode::BadRequest);
  guild_info& guild = RaidGuild(request);
  Require(!WishRunning(request, guild.id, me.Id()), "Your wish is still blessing the raid.");
  me.Pay(id, 1);
  Wishes(request, guild.id).RemoveIf([&](const guild_stage_wish_info& wish) { return wish.member_id == me.Id(); });
  const auto wish = MakeRef<guild_stage_wish_info>();
  wish->id = request.store.NextId("guild_stage_wish");
  wish->guild_id = guild.id;
  wish->member_id = me.Id();
  wish->member_name = me.Info().name;
  wish->wish_time = wish->start_time = request.ServerNow().ToString();
  wish->end_time = request.ServerNow().AddMinutes(settings.guild_stage_wish_duration).ToString();
  Wishes(request, guild.id).Add(wish);
  SendRaid(request, guild);
  return true;
}

/// Adds points to a stage as the requester's fights would, without a fight or its rewards.
void GMGuildStageProgressAdd(Request& request, int stage, int progress) {
  Require(progress > 0, "That is no progress.", ErrorCode::BadRequest);
  guild_info& guild = RaidGuild(request);
  AddPoints(request, guild.id, FightableStage(request, guild.id, stage), progress);
  SendRaid(request, guild);
}

/// The day's tier is offered again once the guild's day has turned. A clock moved on by hours turns the member's day
/// first, so the tier kept claimed then is forgotten before the member's first request of the server's day, which may
/// be its claim.
void ForgetDailyTier(Request& request, Player player) {
  player.Rows<task_info>().RemoveIf([&](const task_info& record) {
    const Ref<task_config> task = request.tables.dict_task_config.Get(record.task_id);
    return task && task->type == ENUM_TASK_TYPE_GUILD_STAGE_TASK &&
           !ClaimedOnGuildDay(request, player, GuildDayAward::kRaidTier, 0, record);
  });
}

}  // namespace

void RegisterGuildRaid(Features& features) {
  features.battles[StageKind::GuildRaid] = {StartRaid, EndRaid, SweepRaid};
  features.On("GuildStageGetProgress", GuildStageGetProgress);
  features.On("GMGuildStageProgressAdd", GMGuildStageProgressAdd);
  features.task_rules[ENUM_TASK_TYPE_GUILD_STAGE_CHAPTER] = CheckChapterTask;
  features.task_rules[ENUM_TASK_TYPE_GUILD_STAGE_TASK] = CheckDailyTier;
  features.item_uses.push_back(MakeWish);
  features.on_delete_character.push_back([](Request& request, Player gone) {
    request.store.DropShared<pending_guild_raid>(gone.Id());
    request.store.DropShared<guild_raid_resets_told>(gone.Id());
  });
  features.values[ENUM_CONDITION_GUILD_STAGE_PROGRESSS_YESTERDAY] = [](Request& request, Player player) {
    return GuildProgressOn(request, player, 1);
  };
  features.values[ENUM_CONDITION_GUILD_STAGE_PROGRESSS_TODAY] = [](Request& request, Player player) {
    return GuildProgressOn(request, player, 0);
  };
  features.before_operation.push_back(ForgetDailyTier);
  features.after_operation.push_back(ForgetDailyTier);
  features.on_enter.push_back([](Request& request, Player me) {
    const int id = me.Info().guild_id;
    const Ref<guild_info> guild = id > 0 ? Guilds(request).Find(&guild_info::id, id) : nullptr;
    if (!guild) return;
    ResetWeekly(request, id);
    request.reply.SendAll(NamedWishes(request, id));
    request.reply.SendAll(DailyProgress(request, id));
    request.reply.SendAll(ChaptersFor(request, *guild, false));
  });
}

}  // namespace tavu::server
