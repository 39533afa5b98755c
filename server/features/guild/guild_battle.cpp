// The guild battle: its stage (the world record 4001) on the server's daily calendar, each guild's points and rally on
// the twelve temples, each member's opponents, points and log, the fights that the server grants and counts once, the
// rankings, and the round's end: the temples' rewards by mail, then a new round.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/guild_battle_rules.h"
#include "data/wire/daily_buy.h"
#include "data/wire/system_unlock.h"
#include "data/wire/task_type.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/characters.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"
#include "server/features/guild/guild_store.h"

namespace tavu::server {

/// The fight that `GuildBattleFight` granted: only it may be started and reported, once.
struct guild_battle_fight : Record {
  TAVU_REFLECTED(guild_battle_fight);
  int astro = 0;
  int opponent = 0;
  int started = 0;
  /// The guild it was granted in, the only one it scores for.
  int guild = 0;
};

TAVU_REFLECT(guild_battle_fight, void, astro, opponent, started, guild);

/// A membership that ended before the round's rewards were handed out, kept under its guild's id: whoever was in the
/// guild when the scores were counted is paid for its place, even if they left or came back since.
struct guild_battle_departure : Record {
  TAVU_REFLECTED(guild_battle_departure);
  int character_id = 0;
  std::string enter_time;
  std::string left_time;
};

TAVU_REFLECT(guild_battle_departure, void, character_id, enter_time, left_time);

namespace {

using GuildBattleRules::kStageRecord;
using enum GuildBattleRules::Stage;
constexpr int kChallenges = ENUM_CONDITION_GUILD_BATTLE_COUNT;
constexpr int kFreeRefreshes = ENUM_CONDITION_GUILD_BATTLE_REFRESH_COUNT;
constexpr int kPaidRefreshes = ENUM_DAILY_BUY_DAILY_BUY_GUILD_BATTLE_REFRESH_COUNT;
constexpr int kWins = ENUM_CONDITION_GUILD_BATTLE_WIN_COUNT;
constexpr int kLifeFights = ENUM_CONDITION_GUILD_BATTLE_LIFE_COUNT;
constexpr int kMemberScore = ENUM_CONDITION_GUILD_BATTLE_MEMBER_SCORE;
/// What a fight scores for the member and the guild, as the award after it shows.
constexpr int kWinPoints = 5, kLossPoints = 1;
using GuildBattleRules::kTenFights;
constexpr int kTemples = GuildBattleRules::kTemples;
constexpr int kOpponents = 4;
constexpr std::size_t kLogLength = 20;
constexpr int kRankedGuilds = 4, kBoardMembers = 50;
using enum GuildBattleRules::Board;
enum Status { kUnfought = 0, kLost = 1, kWon = 2 };
enum LogResult { kAttackerWon = 0, kAttackerLost = 1 };
constexpr std::string_view kGrantedElsewhere = "That fight was granted in another guild, so it brings nothing here.";

// Temples are checked before these are read.
int& PointsOn(guild_battle_guild_info& guild, int temple) { return *GuildBattleRules::TemplePoints(guild, temple); }
std::string& TargetsOn(guild_battle_member_info& member, int temple) {
  return *GuildBattleRules::TempleTargets(member, temple);
}

/// A round a game day: from its start (05:00) the temples stay shut, at 10:00 the battle is fought, at 22:00 its scores
/// are counted and at 22:30 the rewards are handed out; the next game day makes the next round ready.
struct Phase {
  GuildBattleRules::Stage stage;
  int starts;  ///< Minutes after midnight.
};
constexpr std::array<Phase, 4> kRound{
    {{kReady, 5 * 60}, {kRunning, 10 * 60}, {kResult, 22 * 60}, {kAward, 22 * 60 + 30}}};

/// The next time after `time` that is `minutes` after a midnight.
DateTime NextAt(DateTime time, int minutes) {
  const DateTime today = time.Date().AddMinutes(minutes);
  return today > time ? today : today.AddDays(1);
}

/// The phase of the calendar that holds `time`.
std::size_t PhaseAt(DateTime time) {
  const int minutes = time.Hour() * 60 + time.Minute();
  std::size_t phase = kRound.size() - 1;  // Before the day's start it is still the evening's.
  for (std::size_t i = 0; i < kRound.size(); ++i) {
    if (kRound[i].starts <= minutes) phase = i;
  }
  return phase;
}

std::size_t PhaseOf(int stage) {
  const auto found = std::ranges::find(kRound, stage, &Phase::stage);
  return found != kRound.end() ? static_cast<std::size_t>(found - kRound.begin()) : 0;
}

/// When the stage that holds `time`, or that a GM has set then, ends: when the phase after it starts.
DateTime PhaseEnd(DateTime time, int stage) {
  return NextAt(time, kRound[(PhaseOf(stage) + 1) % kRound.size()].starts);
}

void HandOutRewards(Request& request, DateTime counted);
void StartNewRound(Request& request);

/// When the round's scores were counted, for a round whose rewards are handed out at `award`.
DateTime CountedAt(DateTime award) {
  return award.AddMinutes(kRound[PhaseOf(kResult)].starts - kRound[PhaseOf(kAward)].starts);
}

/// The battle's stage, walked on through the calendar to now: the round's end hands out its rewards, and the next
/// day's start clears the temples for the next round. A GM may set any stage, which then lasts as the calendar has
/// it; one set off stays off.
world_global_info& BattleStage(Request& request) {
  // Everyone's round, by the server's calendar: a clock moved on would hand out its rewards and clear it for all.
  const DateTime now = request.ServerNow();
  RecordList<world_global_info> rows = request.store.Shared<world_global_info>(0);
  Ref<world_global_info> row = rows.Find(&world_global_info::id, kStageRecord);
  if (!row) {
    row = MakeRef<world_global_info>();
    row->id = kStageRecord;
    row->value = kRound[PhaseAt(now)].stage;
    row->expire_time = PhaseEnd(now, row->value).ToString();
    rows.Add(row);
  }
  if (row->value == kOff) return *row;
  for (DateTime end = DateTime::TryParse(row->expire_time).value_or(now); end <= now;
       end = DateTime::Parse(row->expire_time)) {
    const int stage = kRound[(PhaseOf(row->value) + 1) % kRound.size()].stage;
    row->value = stage;
    row->expire_time = PhaseEnd(end, stage).ToString();
    if (stage == kAward) HandOutRewards(request, CountedAt(end));
    if (stage != kReady) continue;
    StartNewRound(request);
    // Whole days with the server away held no fights: the calendar takes up where it is now.
    if (now - end > TimeSpan::FromDays(1)) {
      row->value = kRound[PhaseAt(now)].stage;
      row->expire_time = PhaseEnd(now, row->value).ToString();
    }
  }
  return *row;
}

void SendStage(Request& request) {
  BattleStage(request);
  request.reply.Send(request.store.Shared<world_global_info>(0).Find(&world_global_info::id, kStageRecord));
}

void RequireRunning(Request& request) {
  Require(BattleStage(request).value == kRunning, "The guild battle is not being fought now.");
}

/// A fight granted while the battle was fought still counts while the scores are counted, which is what that stage
/// waits for; once the rewards have been handed out for the places, it would change places already rewarded.
void RequireScoresOpen(Request& request) {
  const int stage = BattleStage(request).value;
  Require(stage == kRunning || stage == kResult,
          "This round of the guild battle is over: its rewards have been handed out.");
}

void RequireTemple(const Request& request, int astro) {
  Require(astro >= 1 && astro <= kTemples && request.tables.dict_guild_battle_reward_config.Get(astro),
          "There is no such temple.", ErrorCode::BadRequest);
}

std::string ServerName(const Request& request, int server_id) {
  const Ref<server_config> server = request.tables.dict_server_config.Get(server_id);
  return server ? server->name : "";
}

bool IsComputerRun(Request& request, int character_id) {
  const Ref<character_info> info = request.Character(character_id).Rows<character_info>().First();
  return info && info->account_id == 0;
}

/// A character's battle record, its names as they now are.
guild_battle_member_info& MemberRecord(Request& request, Player who) {
  guild_battle_member_info& record = who.One<guild_battle_member_info>();
  const character_info& info = who.Info();
  record.id = who.Id();
  record.guild_id = info.guild_id;
  record.guild_name = info.guild_name;
  record.character_name = info.name;
  record.avatar = info.avatar;
  record.is_vip = info.is_vip;
  record.battle_power = info.battle_power;
  record.server_id = info.server_id;
  record.server_name = ServerName(request, info.server_id);
  return record;
}

/// The computer-run members of a guild have fought for its first points, so the fighters' boards hold who scored them:
/// shares of the total that shrink down the member list, the last member taking what the rounding leaves.
void ShareOut(Request& request, const guild_info& guild, int total) {
  std::vector<int> fighters;
  for (const Ref<guild_member_info>& member : Members(request, guild.id)) {
    if (IsComputerRun(request, member->character_id)) fighters.push_back(member->character_id);
  }
  const int count = static_cast<int>(fighters.size());
  const int weights = count * (count + 1) / 2;
  int left = total;
  for (int i = 0; i < count; ++i) {
    const int share = i + 1 == count ? left : total * (count - i) / weights;
    MemberRecord(request, request.Character(fighters[i])).astro_point = share;
    left -= share;
  }
}

/// A round's first points: the computer-run guilds start with points of their own on some temples, so that each temple
/// has rivals to overtake.
void StartingPoints(Request& request, const guild_info& guild, guild_battle_guild_info& score) {
  const bool computer = guild.leader > 0 && IsComputerRun(request, guild.leader);
  int total = 0;
  for (int temple = 1; temple <= kTemples; ++temple) {
    PointsOn(score, temple) = computer ? guild.activity / 20 * ((temple + guild.id) % 3) : 0;
    total += PointsOn(score, temple);
  }
  if (computer) ShareOut(request, guild, total);
}

/// A guild's score: made on first need.
guild_battle_guild_info& GuildScore(Request& request, const guild_info& guild) {
  RecordList<guild_battle_guild_info> scores = request.store.Shared<guild_battle_guild_info>(0);
  if (const Ref<guild_battle_guild_info> row = scores.Find(&guild_battle_guild_info::id, guild.id)) return *row;
  const Ref<guild_battle_guild_info> row = MakeRef<guild_battle_guild_info>();
  row->id = guild.id;
  row->server_id = guild.server_id;
  row->guild_name = guild.name;
  row->server_name = ServerName(request, guild.server_id);
  StartingPoints(request, guild, *row);
  scores.Add(row);
  return *row;
}

/// The requester's guild, once the battle is open to them.
guild_info& RequireFighter(Request& request) {
  RequireSystemOpen(request, request.Me(), ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_BATTLE);
  return RequireMyGuild(request);
}

/// The members of the other guilds of the server, in the order of their guilds.
std::vector<int> Rivals(Request& request, const guild_info& mine) {
  std::vector<int> rivals;
  for (const Ref<guild_info>& guild : Guilds(request)) {
    if (guild->id == mine.id || guild->server_id != mine.server_id) continue;
    for (const Ref<guild_member_info>& member : Members(request, guild->id)) rivals.push_back(member->character_id);
  }
  return rivals;
}

/// Up to four rivals, unfought.
std::string DrawOpponents(Request& request, const guild_info& mine) {
  std::vector<int> rivals = Rivals(request, mine);
  std::string drawn;
  for (int n = 0; n < kOpponents && !rivals.empty(); ++n) {
    const auto pick = rivals.begin() + Random::Range(0, static_cast<int>(rivals.size()));
    drawn += fmt::format("{}({},{})", drawn.empty() ? "" : "&", *pick, static_cast<int>(kUnfought));
    rivals.erase(pick);
  }
  return drawn;
}

std::string WithStatus(const std::string& targets, int opponent, int status) {
  std::string changed;
  for (const id_and_num& target : DataParserHelper::getIdAndNumsFromString(targets)) {
    changed += fmt::format("{}({},{})", changed.empty() ? "" : "&", target.id,
                           target.id == opponent ? status : static_cast<int>(target.num));
  }
  return changed;
}

/// The opponents but one.
std::string Without(const std::string& targets, int opponent) {
  std::string kept;
  for (const id_and_num& target : DataParserHelper::getIdAndNumsFromString(targets)) {
    if (target.id != opponent) kept += fmt::format("{}({},{})", kept.empty() ? "" : "&", target.id, target.num);
  }
  return kept;
}

bool IsUnfought(const std::string& targets, int opponent) {
  const auto& all = DataParserHelper::getIdAndNumsFromString(targets);
  return std::ranges::any_of(all, [&](const id_and_num& t) { return t.id == opponent && t.num == kUnfought; });
}

void SendScores(Request& request, const guild_info& mine) {
  RecordList<guild_battle_guild_info> shown;
  for (const Ref<guild_info>& guild : Guilds(request)) {
    if (guild->server_id != mine.server_id) continue;
    GuildScore(request, *guild);
    shown.Add(request.store.Shared<guild_battle_guild_info>(0).Find(&guild_battle_guild_info::id, guild->id));
  }
  request.reply.SendOthers(shown);
}

void GuildBattleGetInfo(Request& request) {
  const guild_info& guild = RequireFighter(request);
  SendStage(request);
  MemberRecord(request, request.Me());
  request.SendMine<guild_battle_member_info>();
  SendScores(request, guild);
}

void GuildBattleGetLog(Request& request) {
  RequireFighter(request);
  request.SendMine<guild_battle_log_info>();
}

/// A temple's guilds of one server that have scored, best first; of equal points, the one founded first.
std::vector<Ref<guild_battle_guild_info>> TempleRanking(Request& request, int server_id, int temple) {
  std::vector<Ref<guild_battle_guild_info>> ranked;
  for (const Ref<guild_info>& guild : Guilds(request)) {
    if (guild->server_id != server_id) continue;
    GuildScore(request, *guild);
    const Ref<guild_battle_guild_info> score =
        request.store.Shared<guild_battle_guild_info>(0).Find(&guild_battle_guild_info::id, guild->id);
    if (PointsOn(*score, temple) > 0) ranked.push_back(score);
  }
  std::ranges::stable_sort(ranked, std::greater<>(),
                           [temple](const Ref<guild_battle_guild_info>& score) { return PointsOn(*score, temple); });
  return ranked;
}

void SendTempleBoards(Request& request, const guild_info& mine) {
  RecordList<lb_guild_battle_info> rows;
  for (int temple = 1; temple <= kTemples; ++temple) {
    const std::vector<Ref<guild_battle_guild_info>> ranked = TempleRanking(request, mine.server_id, temple);
    for (int place = 1; place <= std::min(kRankedGuilds, static_cast<int>(ranked.size())); ++place) {
      const Ref<guild_battle_guild_info>& score = ranked[place - 1];
      const Ref<lb_guild_battle_info> row = MakeRef<lb_guild_battle_info>();
      row->id = temple * 10 + place;
      row->order = place;
      row->guild_id = score->id;
      row->guild_name = score->guild_name;
      if (const Ref<guild_info> guild = Guilds(request).Find(&guild_info::id, score->id)) row->guild_icon = guild->icon;
      row->astro_type = temple;
      row->astro_point = PointsOn(*score, temple);
      rows.Add(row);
    }
  }
  request.reply.SendOthers(rows);
  SendScores(request, mine);
}

/// Kind 1: the requester's guild, every member; kind 2: the server's fighters who have scored.
void SendMemberBoard(Request& request, const guild_info& mine, int kind) {
  // The guilds' first points come with their fighters' scores.
  for (const Ref<guild_info>& guild : Guilds(request)) {
    if (guild->server_id == mine.server_id) GuildScore(request, *guild);
  }
  std::vector<int> ids;
  if (kind == kGuildMembers) {
    for (const Ref<guild_member_info>& member : Members(request, mine.id)) ids.push_back(member->character_id);
  } else {
    for (const int id : request.CharacterIds()) {
      const Player who = request.Character(id);
      if (who.Info().server_id == mine.server_id && who.Amount(kMemberScore) > 0) ids.push_back(id);
    }
  }
  std::ranges::stable_sort(ids, std::greater<>(), [&](int id) { return request.Character(id).Amount(kMemberScore); });
  if (static_cast<int>(ids.size()) > kBoardMembers) ids.resize(kBoardMembers);
  RecordList<lb_guild_battle_member_info> rows;
  for (int place = 1; place <= static_cast<int>(ids.size()); ++place) {
    const Player who = request.Character(ids[place - 1]);
    const character_info& info = who.Info();
    const Ref<lb_guild_battle_member_info> row = MakeRef<lb_guild_battle_member_info>();
    row->id = place;
    row->character_id = who.Id();
    ShowOnBoard(*row, info, place);
    row->astro_point = who.Amount(kMemberScore);
    row->guild_id = info.guild_id;
    row->guild_name = info.guild_name;
    rows.Add(row);
  }
  request.reply.SendOthers(rows);
  request.SendMine<guild_battle_member_info>();
}

void GuildBattleGetLB(Request& request, int kind) {
  const guild_info& guild = RequireFighter(request);
  Require(kind == kGuildMembers || kind == kAllMembers || kind == kTempleGuilds, "There is no such ranking.",
          ErrorCode::BadRequest);
  MemberRecord(request, request.Me());
  if (kind == kTempleGuilds) {
    SendTempleBoards(request, guild);
  } else {
    SendMemberBoard(request, guild, kind);
  }
}

/// New opponents on a temple: the first draw is free, then the day's free refreshes, then the priced ones.
void GuildBattleRefresh(Request& request, int astro) {
  const guild_info& guild = RequireFighter(request);
  RequireTemple(request, astro);
  RequireRunning(request);
  const Player me = request.Me();
  std::string& targets = TargetsOn(MemberRecord(request, me), astro);
  if (!targets.empty()) {
    if (FreeUsesLeft(request, me, kFreeRefreshes) > 0) {
      me.Give(kFreeRefreshes, 1);
    } else {
      me.Give(PayDailyPurchase(request, me, kPaidRefreshes)->award);
    }
  }
  targets = DrawOpponents(request, guild);
}

/// A manager rallies the guild on one temple.
void GuildBattleConverge(Request& request, int astro) {
  guild_info& guild = RequireFighter(request);
  RequireTemple(request, astro);
  RequireRunning(request);
  Require(MyMember(request, guild).place >= kCoLeader, "Only the guild's leader and co-leaders may rally it.");
  GuildScore(request, guild).target = astro;
  SendScores(request, guild);
}

/// Scores a fight for the member and the guild.
void Score(Request& request, const guild_info& guild, Player me, int astro, int points, int fights, int wins) {
  me.Give(kMemberScore, points, "guild_battle_income");
  PointsOn(GuildScore(request, guild), astro) += points;
  me.Give(kLifeFights, fights);
  if (wins > 0) me.Give(kWins, wins);
  MemberRecord(request, me);
  SendScores(request, guild);
}

/// One opponent's fight, granted for the battle mode to play; or, with no opponent, ten fights won at once for the
/// settings' price.
void GuildBattleFight(Request& request, int astro, int character_id) {
  const guild_info& guild = RequireFighter(request);
  RequireTemple(request, astro);
  RequireRunning(request);
  const Player me = request.Me();
  if (character_id == 0) {
    Require(FreeUsesLeft(request, me, kChallenges) >= kTenFights, "Ten fights need ten challenges left today.");
    const Ref<guild_setting>& settings = request.tables.s_guild_setting;
    Require(!settings || me.Meets(settings->guild_battle_auto_fight_condition), "You can't fight ten at once yet.");
    if (settings) me.Pay(settings->guild_battle_auto_fight_cost);
    me.Give(kChallenges, kTenFights);
    Score(request, guild, me, astro, kTenFights * kWinPoints, kTenFights, kTenFights);
    return;
  }
  Require(FreeUsesLeft(request, me, kChallenges) >= 1, "You have no challenges left today.");
  Require(IsUnfought(TargetsOn(MemberRecord(request, me), astro), character_id),
          "That is not an opponent of yours to fight on this temple.");
  // The list was drawn before they came.
  Require(request.Character(character_id).Info().guild_id != guild.id, "They are of your own guild now.");
  me.Give(kChallenges, 1);
  auto pending = request.store.Shared<guild_battle_fight>(me.Id());
  if (pending.Count() == 0) pending.Add(MakeRef<guild_battle_fight>());
  guild_battle_fight& fight = *pending.First();
  fight.astro = astro;
  fight.opponent = character_id;
  fight.started = 0;
  fight.guild = guild.id;
}

/// The battle mode names its fight as "temple|opponent".
guild_battle_fight& GrantedFight(Request& request, const std::string& names) {
  const std::vector<std::string> parts = Split(names, '|');
  const std::optional<int> astro = parts.size() == 2 ? TryParseInt(parts[0]) : std::nullopt;
  const std::optional<int> opponent = parts.size() == 2 ? TryParseInt(parts[1]) : std::nullopt;
  auto pending = request.store.Shared<guild_battle_fight>(request.Me().Id());
  const Ref<guild_battle_fight> fight = pending.First();
  Require(fight && fight->opponent != 0 && astro == fight->astro && opponent == fight->opponent,
          "That guild-battle fight was not granted.");
  return *fight;
}

void StartGuildWar(Request& request, const stage_config&, const std::string& battle_arg) {
  RequireScoresOpen(request);
  guild_battle_fight& fight = GrantedFight(request, battle_arg);
  Require(fight.started == 0, "That fight has begun already.");
  // Refused before it is fought, since it could bring this guild nothing.
  Require(fight.guild == RequireMyGuild(request).id, kGrantedElsewhere);
  fight.started = 1;
}

void Log(Request& request, Player attacker, Player target, int astro, int points, bool won) {
  const Ref<guild_battle_log_info> line = MakeRef<guild_battle_log_info>();
  const character_info& info = attacker.Info();
  line->id = request.store.NextId("guild_battle_log");
  line->attack_character_id = attacker.Id();
  line->attack_character_name = info.name;
  line->attack_guild_name = info.guild_name;
  line->attack_server_name = ServerName(request, info.server_id);
  line->astro = astro;
  line->target_character_id = target.Id();
  line->income = fmt::format("({},{})", kMemberScore, points);
  line->log_time = request.now.ToString();
  line->result = won ? kAttackerWon : kAttackerLost;
  // The newest first, as the log shows them. An opponent deleted since the fight began keeps none.
  for (const Player side : {attacker, target}) {
    if (!side.Exists()) continue;
    auto lines = side.Rows<guild_battle_log_info>();
    const std::vector<Ref<guild_battle_log_info>> older = lines.ToVector();
    lines.Clear();
    lines.Add(line);
    for (std::size_t kept = 0; kept < older.size() && kept + 1 < kLogLength; ++kept) lines.Add(older[kept]);
  }
}

/// Counts the granted fight once: the opponent is marked, the points scored and the fight logged on both sides.
void EndGuildWar(Request& request, const stage_config&, const BattleReport& report) {
  RequireScoresOpen(request);
  guild_battle_fight& fight = GrantedFight(request, report.extra_result);
  Require(fight.started == 1, "That fight never began.");
  const guild_info& guild = RequireMyGuild(request);
  Require(fight.guild == guild.id, kGrantedElsewhere);
  const int astro = fight.astro, opponent = fight.opponent;
  fight.opponent = 0;
  fight.started = 0;
  const Player me = request.Me();
  std::string& targets = TargetsOn(MemberRecord(request, me), astro);
  targets = WithStatus(targets, opponent, report.won ? kWon : kLost);
  const int points = report.won ? kWinPoints : kLossPoints;
  Score(request, guild, me, astro, points, 1, report.won ? 1 : 0);
  Log(request, me, request.Character(opponent), astro, points, report.won);
}

/// The rewards' mails, whose texts the sample's mail table gives: "%stagename%" is the temple and "%num%" the place.
constexpr int kPlaceMail = 7101, kLuckyMail = 7102, kJoinMail = 7103;

/// Mails a reward to a player; the computer-run characters read no mail, and a member who has left and been deleted
/// since the scores were counted has no mailbox.
void MailReward(Request& request, int character_id, int mail_id, std::string_view temple, int place,
                const std::string& reward) {
  const Ref<mail_config> text = request.tables.dict_mail_config.Get(mail_id);
  if (!text || reward.empty() || !request.Character(character_id).Exists() || IsComputerRun(request, character_id))
    return;
  const auto filled = [&](std::string_view pattern) {
    return Replace(Replace(std::string(pattern), "%stagename%", temple), "%num%", ToText(place));
  };
  mail_info& mail = request.Character(character_id).Add<mail_info>();
  mail.title = filled(text->title);
  mail.content = filled(text->content);
  mail.attachment = reward;
  // Dated by the server's calendar, which hands them out, whoever's request it was.
  mail.start_time = request.ServerNow().ToString();
  mail.date = request.ServerNow().ToString("yyyy-MM-dd HH:mm");
}

bool Before(const std::string& time, DateTime counted) {
  const std::optional<DateTime> parsed = DateTime::TryParse(time);
  return !parsed || *parsed < counted;
}

/// A guild's place is its members' who could fight for it: those in it when the scores were counted, each once,
/// whether they have left or come back since; whoever joined after gets nothing.
void MailGuild(Request& request, int guild_id, DateTime counted, int mail_id, std::string_view temple, int place,
               const std::string& reward) {
  std::vector<int> paid;
  for (const Ref<guild_member_info>& member : Members(request, guild_id)) {
    if (Before(member->enter_time, counted)) paid.push_back(member->character_id);
  }
  for (const Ref<guild_battle_departure>& gone : request.store.Shared<guild_battle_departure>(guild_id)) {
    if (Before(gone->enter_time, counted) && !Before(gone->left_time, counted)) paid.push_back(gone->character_id);
  }
  std::vector<int> mailed;
  for (const int id : paid) {
    if (std::ranges::find(mailed, id) != mailed.end()) continue;
    mailed.push_back(id);
    MailReward(request, id, mail_id, temple, place, reward);
  }
}

/// The round's end. On each temple of each server, every member of the k-th guild who had joined before the scores
/// were counted gets the temple's `rank_award_k`, and of the guilds after the third that made the settings' lucky
/// points one drawn by lot gets `rank_award_lucky`, for the same members;
/// and every player whose own points made the settings' join points gets the join reward.
void HandOutRewards(Request& request, DateTime counted) {
  static const guild_setting defaults;
  const guild_setting& settings = request.tables.s_guild_setting ? *request.tables.s_guild_setting : defaults;
  std::vector<int> servers;
  for (const Ref<guild_info>& guild : Guilds(request)) {
    if (std::ranges::find(servers, guild->server_id) == servers.end()) servers.push_back(guild->server_id);
  }
  for (const int server_id : servers) {
    for (const Ref<guild_battle_reward_config>& temple : request.tables.dict_guild_battle_reward_config) {
      if (temple->id < 1 || temple->id > kTemples) continue;
      const std::vector<Ref<guild_battle_guild_info>> ranked = TempleRanking(request, server_id, temple->id);
      const std::string* awards[] = {&temple->rank_award_1, &temple->rank_award_2, &temple->rank_award_3};
      for (std::size_t place = 0; place < std::size(awards) && place < ranked.size(); ++place) {
        MailGuild(request, ranked[place]->id, counted, kPlaceMail, temple->name, static_cast<int>(place) + 1,
                  *awards[place]);
      }
      std::vector<int> lucky;
      for (std::size_t place = std::size(awards); place < ranked.size(); ++place) {
        if (PointsOn(*ranked[place], temple->id) >= settings.guild_battle_lucky_reward_point) {
          lucky.push_back(ranked[place]->id);
        }
      }
      if (lucky.empty()) continue;
      const int drawn = lucky[Random::Range(0, static_cast<int>(lucky.size()))];
      MailGuild(request, drawn, counted, kLuckyMail, temple->name, 0, temple->rank_award_lucky);
    }
  }
  // Those memberships have been paid for; a later round counts only the memberships of its own day.
  for (const int id : request.store.SharedOwners<guild_battle_departure>()) {
    request.store.Shared<guild_battle_departure>(id).Clear();
  }
  for (const int id : request.CharacterIds()) {
    const Ref<guild_battle_member_info> member = request.Character(id).Rows<guild_battle_member_info>().First();
    if (member && member->astro_point >= settings.guild_battle_join_reward_point) {
      MailReward(request, id, kJoinMail, "", 0, settings.guild_battle_join_reward);
    }
  }
}

/// Clears the temples for the next round: the guilds' points and rallies, the players' points and opponents, and
/// the fights granted and not reported.
void StartNewRound(Request& request) {
  for (const int id : request.CharacterIds()) {
    const Ref<guild_battle_member_info> member = request.Character(id).Rows<guild_battle_member_info>().First();
    if (!member) continue;
    member->astro_point = 0;
    for (int temple = 1; temple <= kTemples; ++temple) TargetsOn(*member, temple).clear();
  }
  // After the members' scores, since the computer-run guilds' first points are their members' too.
  for (const Ref<guild_battle_guild_info>& score : request.store.Shared<guild_battle_guild_info>(0)) {
    score->target = 0;
    const Ref<guild_info> guild = Guilds(request).Find(&guild_info::id, score->id);
    if (guild) {
      StartingPoints(request, *guild, *score);
    } else {
      for (int temple = 1; temple <= kTemples; ++temple) PointsOn(*score, temple) = 0;
    }
  }
  for (const int id : request.store.SharedOwners<guild_battle_fight>()) {
    request.store.Shared<guild_battle_fight>(id).Clear();
  }
}

/// Sets the stage, which then lasts as the calendar has it; nothing is handed out or cleared.
void GMGuildBattleSet(Request& request, int stage) {
  Require(stage >= kOff && stage <= kReady, "There is no such stage.", ErrorCode::BadRequest);
  world_global_info& record = BattleStage(request);
  record.value = stage;
  record.expire_time = PhaseEnd(request.ServerNow(), stage).ToString();
  SendStage(request);
}

/// The requester's guild's points on a temple.
void GMGuildBattlePointSet(Request& request, int astro, int point) {
  RequireTemple(request, astro);
  Require(point >= 0, "That is no amount.", ErrorCode::BadRequest);
  const guild_info& guild = RequireMyGuild(request);
  PointsOn(GuildScore(request, guild), astro) = point;
  SendScores(request, guild);
}

/// A deleted character is nobody's opponent any more: the cards that name them go, since the temple's view would ask
/// in vain for who they were. A fight granted against them was fought, and counts when it ends.
void ForgetOpponent(Request& request, Player gone) {
  for (const int id : request.CharacterIds()) {
    if (id == gone.Id()) continue;
    const Ref<guild_battle_member_info> member = request.Character(id).Rows<guild_battle_member_info>().First();
    if (!member) continue;
    for (int temple = 1; temple <= kTemples; ++temple) {
      std::string& targets = TargetsOn(*member, temple);
      if (targets.find(ToText(gone.Id())) != std::string::npos) targets = Without(targets, gone.Id());
    }
  }
}

/// A daily task of the battle's wins, once on each of the guild's days, which are the server's, as the wins are.
void ClaimWinsTask(Request& request, Player me, const task_config& task) {
  ClaimTaskOnGuildDay(request, me, task, GuildDayAward::kBattleWins, "You have claimed this reward today.");
}

/// The tasks are claimed again in the next round, but not before the server's day has turned: a day of the member's
/// that a moved clock began keeps them claimed, so that the panel shows them so.
void ForgetWinsTasks(Request& request, Player player) {
  ForgetEarlierGuildDaysTasks(request, player, ENUM_TASK_TYPE_GUILD_BATTLE_DAILY_TASK, GuildDayAward::kBattleWins);
}

}  // namespace

void NoteGuildDeparture(Request& request, const guild_member_info& member) {
  // Walked on first, so that a round whose rewards are due now pays this membership as it stood.
  BattleStage(request);
  const Ref<guild_battle_departure> gone = MakeRef<guild_battle_departure>();
  gone->character_id = member.character_id;
  gone->enter_time = member.enter_time;
  gone->left_time = request.ServerNow().ToString();
  request.store.Shared<guild_battle_departure>(member.guild_id).Add(gone);
}

void RegisterGuildBattle(Features& features) {
  features.On("GuildBattleGetInfo", GuildBattleGetInfo);
  features.On("GuildBattleGetLog", GuildBattleGetLog);
  features.On("GuildBattleGetLB", GuildBattleGetLB);
  features.On("GuildBattleRefresh", GuildBattleRefresh);
  features.On("GuildBattleConverge", GuildBattleConverge);
  features.On("GuildBattleFight", GuildBattleFight);
  features.On("GMGuildBattleSet", GMGuildBattleSet);
  features.On("GMGuildBattlePointSet", GMGuildBattlePointSet);
  features.battles[StageKind::GuildWar] = {StartGuildWar, EndGuildWar};
  features.on_delete_character.push_back(ForgetOpponent);
  features.on_delete_character.push_back(
      [](Request& request, Player gone) { request.store.DropShared<guild_battle_fight>(gone.Id()); });
  features.task_rules[ENUM_TASK_TYPE_GUILD_BATTLE_DAILY_TASK] = ClaimWinsTask;
  features.before_operation.push_back(ForgetWinsTasks);
  features.after_operation.push_back(ForgetWinsTasks);
  // Whoever comes back learns the stage at once: the battle's red dot waits for its hours.
  features.on_enter.push_back([](Request& request, Player) { SendStage(request); });
  // Whatever anyone does walks the battle on through the calendar, so that the rewards are in the mailboxes when the
  // round has ended; its stage goes back with the reply that moved it, even a whole day on to the same stage.
  features.after_operation.push_back([](Request& request, Player) {
    const Ref<world_global_info> record =
        request.store.Shared<world_global_info>(0).Find(&world_global_info::id, kStageRecord);
    const int before = record ? record->value : -1;
    const std::string ended = record ? record->expire_time : "";
    const world_global_info& now = BattleStage(request);
    if (now.value != before || now.expire_time != ended) SendStage(request);
  });
}

}  // namespace tavu::server
