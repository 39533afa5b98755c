// The ranking arena: each server's ladder of places, the five challengers offered to each player, the day's
// challenges, ladder fights and auto challenges, which exchange places, pay the fixed awards and are logged.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/leader_board.h"
#include "data/wire/system_unlock.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/arena/leaderboards.h"
#include "server/features/common/characters.h"
#include "server/features/common/class_power.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"

namespace tavu::server {

/// One place of a server's ladder; the list's order is the ranking, the first row rank 1.
struct prestige_place : Record {
  TAVU_REFLECTED(prestige_place);
  int character_id = 0;
};

/// The heroes of a server's ladder, its first three as the game day began.
struct prestige_heroes : Record {
  TAVU_REFLECTED(prestige_heroes);
  std::string day;
  int first = 0, second = 0, third = 0;
};

TAVU_REFLECT(prestige_place, void, character_id);
TAVU_REFLECT(prestige_heroes, void, day, first, second, third);

namespace {

constexpr int kChallengers = 5;
/// A forced refresh picks among the places this far above the player's.
constexpr int kRefreshReach = 10;
constexpr std::size_t kLogLength = 20;
constexpr int kLoss = 0, kWin = 1;
/// The places that the board lists.
constexpr int kBoardPlaces = 50;
constexpr int kHeroes = 3, kLastAdmirePosition = 9;
/// The worship panel's boards, positions 4 to 6 and 7 to 9: power and the ladder, across servers.
constexpr std::array kWorshipBoards{AcrossServers(kLeaderBoardFightPower), kLeaderBoardWorshipLadder};
constexpr int kBoardNow = 0, kBoardHeroes = 1;

/// The computer-played characters that hold a new server's ladder, the best first. A rival is never played, so no
/// client sends its power: it has what the client reckons for a new character of its career and level, as it fights.
struct LadderRival {
  const char* name;
  int career;
  int level;
};
constexpr std::array kLadderRivals{
    LadderRival{"Ser Halvard", 1, 40},  LadderRival{"Morwenna", 2, 38}, LadderRival{"Quilla", 3, 35},
    LadderRival{"Bram Ashfall", 1, 32}, LadderRival{"Taveth", 2, 29},   LadderRival{"Oona Vane", 3, 26},
    LadderRival{"Elsin", 1, 23},        LadderRival{"Rook", 2, 20},     LadderRival{"Hettie Marsh", 3, 17},
    LadderRival{"Corvin", 1, 14},       LadderRival{"Pell", 2, 11},     LadderRival{"Wren", 3, 8},
};

RecordList<prestige_place> Ladder(Request& request, int server_id) {
  return request.store.Shared<prestige_place>(server_id);
}

/// The player's row of the ladder, 0 for the first; -1 when not on it.
int IndexOf(const RecordList<prestige_place>& ladder, int character_id) {
  for (int index = 0; index < ladder.Count(); ++index) {
    if (ladder[index]->character_id == character_id) return index;
  }
  return -1;
}

/// The character's record follows the place its row holds.
void SyncRank(Request& request, const RecordList<prestige_place>& ladder, int index) {
  character_prestige_info& prestige = request.Character(ladder[index]->character_id).One<character_prestige_info>();
  prestige.id = ladder[index]->character_id;
  prestige.rank = index + 1;
  if (prestige.best_rank <= 0 || prestige.rank < prestige.best_rank) prestige.best_rank = prestige.rank;
}

/// The first three as the game day began: noted by the day's first look at the ladder, before any fight changes it.
/// The day is the server's, which all who look share: looks from clocks a day apart would note them afresh in turn.
prestige_heroes& Heroes(Request& request, const RecordList<prestige_place>& ladder, int server_id) {
  auto heroes = request.store.Shared<prestige_heroes>(server_id);
  if (heroes.Count() == 0) heroes.Add(MakeRef<prestige_heroes>());
  prestige_heroes& today = *heroes.First();
  const std::string day = GameDay(request.ServerNow()).ToString();
  if (today.day != day) {
    today.day = day;
    const auto at = [&](int index) { return index < ladder.Count() ? ladder[index]->character_id : 0; };
    today.first = at(0);
    today.second = at(1);
    today.third = at(2);
  }
  return today;
}

/// The ladder of the player's server, with its rivals on first need, and the player on it, last when new.
RecordList<prestige_place> JoinLadder(Request& request, Player me) {
  const int server_id = me.Info().server_id;
  RecordList<prestige_place> ladder = Ladder(request, server_id);
  if (ladder.Count() == 0) {
    for (const LadderRival& rival : kLadderRivals) {
      const Player made = NewCharacter(request, 0, server_id, FreeName(request, server_id, rival.name), rival.career);
      made.SetLevel(rival.level);
      made.Info().battle_power = NewCharacterPower(rival.career, rival.level);
      made.Info().avatar = fmt::format("Icon_Avatar_{}_{}", rival.career, 1 + ladder.Count() % 3);
      auto place = MakeRef<prestige_place>();
      place->character_id = made.Id();
      ladder.Add(place);
      SyncRank(request, ladder, ladder.Count() - 1);
    }
  }
  Heroes(request, ladder, server_id);
  if (IndexOf(ladder, me.Id()) < 0) {
    auto place = MakeRef<prestige_place>();
    place->character_id = me.Id();
    ladder.Add(place);
  }
  SyncRank(request, ladder, IndexOf(ladder, me.Id()));
  return ladder;
}

/// What a challenger's card shows, as the prestige record keeps it.
std::string ChallengeInfoOf(Request& request, int character_id) {
  const Player other = request.Character(character_id);
  JsonWriter json;
  json.BeginObject()
      .Member("name", other.Info().name)
      .Member("power", other.Info().battle_power)
      .Member("rank", other.One<character_prestige_info>().rank)
      .Member("career", other.Info().career)
      .EndObject();
  return json.Text();
}

std::array<int*, kChallengers> MatchIds(character_prestige_info& prestige) {
  return {&prestige.match_id_1, &prestige.match_id_2, &prestige.match_id_3, &prestige.match_id_4, &prestige.match_id_5};
}

std::array<std::string*, kChallengers> MatchInfos(character_prestige_info& prestige) {
  return {&prestige.match_1_info, &prestige.match_2_info, &prestige.match_3_info, &prestige.match_4_info,
          &prestige.match_5_info};
}

/// The cards show each challenger as it stands now.
void DescribeMatches(Request& request, Player me) {
  character_prestige_info& prestige = me.One<character_prestige_info>();
  const auto ids = MatchIds(prestige);
  const auto infos = MatchInfos(prestige);
  for (int card = 0; card < kChallengers; ++card) {
    *infos[card] = *ids[card] > 0 ? ChallengeInfoOf(request, *ids[card]) : std::string();
  }
}

/// Five challengers, the best placed first: the places just above the player's, or when `spread` five of the ten
/// above it at random; near the top, those below make up the number.
void Match(Request& request, Player me, const RecordList<prestige_place>& ladder, bool spread) {
  const int mine = IndexOf(ladder, me.Id());
  std::vector<int> above;
  for (int index = std::max(mine - (spread ? kRefreshReach : kChallengers), 0); index < mine; ++index) {
    above.push_back(index);
  }
  while (static_cast<int>(above.size()) > kChallengers) above.erase(above.begin() + Random::Range(0, above.size()));
  for (int index = mine + 1; static_cast<int>(above.size()) < kChallengers && index < ladder.Count(); ++index) {
    above.push_back(index);
  }
  std::ranges::sort(above);
  const auto ids = MatchIds(me.One<character_prestige_info>());
  for (int card = 0; card < kChallengers; ++card) {
    *ids[card] = card < static_cast<int>(above.size()) ? ladder[above[card]]->character_id : 0;
  }
  DescribeMatches(request, me);
}

bool IsMatched(Player me, int character_id) {
  const auto ids = MatchIds(me.One<character_prestige_info>());
  return std::ranges::any_of(ids, [&](const int* id) { return *id > 0 && *id == character_id; });
}

/// A lost defence may be avenged: a fight against one who beat the player.
bool MayAvenge(Player me, int character_id) {
  return me.Rows<prestige_battle_log_info>().Find([&](const prestige_battle_log_info& line) {
    return line.character_id == character_id && line.target_id == me.Id() && line.result == kWin;
  }) != nullptr;
}

void Log(Request& request, Player attacker, Player target, bool won) {
  auto line = MakeRef<prestige_battle_log_info>();
  line->id = request.store.NextId("prestige_battle_log");
  line->character_id = attacker.Id();
  line->character_name = attacker.Info().name;
  line->character_rank = attacker.One<character_prestige_info>().rank;
  line->target_id = target.Id();
  line->target_name = target.Info().name;
  line->target_rank = target.One<character_prestige_info>().rank;
  line->result = won ? kWin : kLoss;
  line->battle_time = request.now.ToString();
  // The newest first, as the log shows them.
  for (const Player side : {attacker, target}) {
    auto lines = side.Rows<prestige_battle_log_info>();
    const std::vector<Ref<prestige_battle_log_info>> older = lines.ToVector();
    lines.Clear();
    lines.Add(line);
    for (std::size_t kept = 0; kept < older.size() && kept + 1 < kLogLength; ++kept) lines.Add(older[kept]);
  }
}

/// A fight's outcome: counted, a line in both logs with the places before it, a win over a better place takes it, the
/// fixed award, and new challengers for the places as they now stand. An opponent deleted since the fight began has
/// neither a place to give nor a log to keep, but the fight was fought: it counts and pays as any other.
void Settle(Request& request, Player me, int opponent, bool won) {
  const Player other = request.Character(opponent);
  const bool gone = !other.Exists();
  RecordList<prestige_place> ladder = JoinLadder(request, me);
  const int theirs = IndexOf(ladder, opponent);
  Require(gone || theirs >= 0, "That hero holds no place on the ladder.");
  const int mine = IndexOf(ladder, me.Id());
  auto& prestige = me.One<character_prestige_info>();
  ++prestige.challenge_counts;
  if (!gone) Log(request, me, other, won);
  if (won) {
    ++prestige.win_counts;
    if (!gone && theirs < mine) {
      std::swap(ladder[theirs]->character_id, ladder[mine]->character_id);
      SyncRank(request, ladder, theirs);
      SyncRank(request, ladder, mine);
    }
  }
  const battle_setting& setting = *request.tables.s_battle_setting;
  me.Give(won ? setting.prestige_win_award : setting.prestige_lose_award, "preisitge_income");
  Match(request, me, ladder, false);
}

/// Each game day the hero whom the player last put below itself, if the server plays it, comes back for its place,
/// and takes it when its power is at least the player's.
void RivalReturns(Request& request, Player me) {
  if (me.Info().account_id == 0) return;
  const Ref<prestige_battle_log_info> last = me.Rows<prestige_battle_log_info>().Find(
      [&](const prestige_battle_log_info& line) { return line.character_id == me.Id() && line.result == kWin; });
  if (!last) return;
  const Player rival = request.Character(last->target_id);
  if (!rival.Exists() || rival.Info().account_id != 0) return;
  const RecordList<prestige_place> ladder = Ladder(request, me.Info().server_id);
  const int mine = IndexOf(ladder, me.Id()), theirs = IndexOf(ladder, rival.Id());
  if (mine < 0 || theirs < mine) return;
  const bool won = rival.Info().battle_power >= me.Info().battle_power;
  Log(request, rival, me, won);
  if (won) {
    std::swap(ladder[theirs]->character_id, ladder[mine]->character_id);
    SyncRank(request, ladder, theirs);
    SyncRank(request, ladder, mine);
    Match(request, me, ladder, false);
  }
}

int ChallengesLeft(Request& request, Player me) { return FreeUsesLeft(request, me, ENUM_CONDITION_PRESTIGE_COUNT); }

/// A challenge may take a place from another player, so the day's challenges, and those bought, are the server's day's.
constexpr std::array<SharedDayCount, 2> kSharedChallenges{{
    {"prestige_challenges", &character_daily_info::prestige_count},
    {"prestige_challenges_bought", &character_daily_buy_info::prestige_buy_count},
}};

void KeepChallengesOnTheServersDay(Request& request, Player me) {
  KeepCountsOnTheServersDay(request, me, kSharedChallenges);
}

void TakeChallenge(Request& request, Player me) {
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE);
  Require(ChallengesLeft(request, me) >= 1, "You have no ranking challenges left today.", ErrorCode::NotEnough);
  me.Give(ENUM_CONDITION_PRESTIGE_COUNT, 1);
}

/// Opening the panel keeps the challengers and tells how they stand; a forced refresh offers others, once a while.
void PrestigeRefresh(Request& request, int force) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE);
  const RecordList<prestige_place> ladder = JoinLadder(request, me);
  auto& prestige = me.One<character_prestige_info>();
  if (force == 0) {
    const auto ids = MatchIds(prestige);
    const bool stale = std::ranges::any_of(
        ids, [&](const int* id) { return *id == me.Id() || (*id > 0 && IndexOf(ladder, *id) < 0); });
    if (*ids[0] <= 0 || stale) return Match(request, me, ladder, false);
    return DescribeMatches(request, me);
  }
  const int wait = request.tables.s_battle_setting->prestige_refresh_cd;
  if (const std::optional<DateTime> last = DateTime::TryParse(prestige.last_refersh_time)) {
    const int left = static_cast<int>((last->AddSeconds(wait) - request.now).TotalSeconds());
    Require(left <= 0, fmt::format("You can look for other challengers in {} s.", left));
  }
  prestige.last_refersh_time = request.now.ToString();
  Match(request, me, ladder, true);
}

void StartLadder(Request& request, const stage_config&, const std::string&) { TakeChallenge(request, request.Me()); }

/// The fight reports its opponent's id: a challenger on the cards, or one to avenge, though it may have been deleted
/// since.
void EndLadder(Request& request, const stage_config&, const BattleReport& report) {
  const Player me = request.Me();
  const std::optional<int> opponent = TryParseInt(report.extra_result);
  Require(opponent && *opponent != me.Id(), "There is no such opponent.");
  Require(IsMatched(me, *opponent) || MayAvenge(me, *opponent), "That hero is not yours to challenge.");
  Settle(request, me, *opponent, report.won);
}

/// The auto challenge: the server fights the best placed challenger whom the player outpowers, or else the weakest,
/// and the greater power wins.
void AutoChallenge(Request& request, const stage_config&, int times) {
  Require(times == 1, "The ranking arena fights one challenge at a time.", ErrorCode::BadRequest);
  const Player me = request.Me();
  TakeChallenge(request, me);
  JoinLadder(request, me);
  const int power = me.Info().battle_power;
  int chosen = 0, weakest = 0;
  for (const int* id : MatchIds(me.One<character_prestige_info>())) {
    if (*id <= 0 || !request.Character(*id).Exists()) continue;
    const int theirs = request.Character(*id).Info().battle_power;
    if (chosen == 0 && theirs <= power) chosen = *id;
    if (weakest == 0 || theirs < request.Character(weakest).Info().battle_power) weakest = *id;
  }
  const int opponent = chosen != 0 ? chosen : weakest;
  Require(opponent != 0, "There is nobody to challenge.");
  Settle(request, me, opponent, power >= request.Character(opponent).Info().battle_power);
}

/// A row of the board as the client shows it.
Ref<lb_prestige_info> BoardRow(Request& request, int character_id, int yesterday_rank) {
  const Player who = request.Character(character_id);
  auto row = MakeRef<lb_prestige_info>();
  row->id = character_id;
  row->character_id = character_id;
  row->rank = who.One<character_prestige_info>().rank;
  row->yesterday_rank = yesterday_rank;
  row->name = who.Info().name;
  row->avatar = who.Info().avatar;
  row->is_vip = who.Info().is_vip;
  row->career = who.Info().career;
  row->battle_power = who.Info().battle_power;
  row->level = who.Info().level;
  return row;
}

/// The board as it stands, its first fifty places, or the day's three heroes; with the profiles of its first three,
/// whom the podiums show.
void PrestigeGetTop(Request& request, int type) {
  Require(type == kBoardNow || type == kBoardHeroes, "There is no such board.", ErrorCode::BadRequest);
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE);
  const RecordList<prestige_place> ladder = JoinLadder(request, me);
  const prestige_heroes& heroes = Heroes(request, ladder, me.Info().server_id);
  const std::array yesterday{heroes.first, heroes.second, heroes.third};
  const auto heroPlace = [&](int id) {
    const auto found = std::ranges::find(yesterday, id);
    return found == yesterday.end() ? 0 : static_cast<int>(found - yesterday.begin()) + 1;
  };
  RecordList<lb_prestige_info> rows;
  if (type == kBoardHeroes) {
    for (const int id : yesterday) {
      if (id > 0) rows.Add(BoardRow(request, id, heroPlace(id)));
    }
  } else {
    for (int index = 0; index < std::min(ladder.Count(), kBoardPlaces); ++index) {
      rows.Add(BoardRow(request, ladder[index]->character_id, heroPlace(ladder[index]->character_id)));
    }
  }
  for (int index = 0; index < std::min(rows.Count(), kHeroes); ++index) {
    if (type == kBoardHeroes || rows[index]->rank <= kHeroes) request.SendProfile(rows[index]->character_id);
  }
  request.reply.SendOthers(rows);
}

/// Each admire position once a game day, for the fixed award: 1 to 3 the ranking arena's heroes, 4 to 6 the first
/// three across servers by power and 7 to 9 by ladder score. The place admired must be held.
void PrestigeAdmire(Request& request, int pos) {
  Require(pos >= 1 && pos <= kLastAdmirePosition, "There is nobody there to admire.", ErrorCode::BadRequest);
  const Player me = request.Me();
  if (pos <= kHeroes) {
    RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE);
    const prestige_heroes& heroes = Heroes(request, JoinLadder(request, me), me.Info().server_id);
    Require(std::array{heroes.first, heroes.second, heroes.third}[pos - 1] > 0, "There is nobody there to admire.");
  } else {
    RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_INTERSERIVE_ADMIRE);
    const LeaderBoardType board = kWorshipBoards[static_cast<std::size_t>((pos - kHeroes - 1) / kHeroes)];
    Require(BoardHolder(request, board, (pos - 1) % kHeroes + 1) > 0, "There is nobody there to admire.");
  }
  std::string& admired = me.One<character_daily_info>().prestige_admire;
  for (const std::string& done : Split(admired, ',')) {
    Require(TryParseInt(done) != pos, "You have admired this player today already.");
  }
  admired += (admired.empty() ? "" : ",") + ToText(pos);
  me.Give(request.tables.s_battle_setting->prestige_admire_award, "preisitge_income");
}

void PrestigeGetLog(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE);
  request.SendMine<prestige_battle_log_info>();
}

/// A deleted character leaves the ladder, those below it moving up, and the day's heroes: the cards and the boards
/// describe every character they name.
void LeaveLadder(Request& request, Player gone) {
  const int server_id = gone.Info().server_id;
  RecordList<prestige_place> ladder = Ladder(request, server_id);
  const int place = IndexOf(ladder, gone.Id());
  if (place >= 0) {
    ladder.RemoveIf([&](const prestige_place& row) { return row.character_id == gone.Id(); });
    for (int below = place; below < ladder.Count(); ++below) SyncRank(request, ladder, below);
  }
  for (const Ref<prestige_heroes>& heroes : request.store.Shared<prestige_heroes>(server_id)) {
    for (int* hero : {&heroes->first, &heroes->second, &heroes->third}) {
      if (*hero == gone.Id()) *hero = 0;
    }
  }
}

}  // namespace

void RegisterPrestige(Features& features) {
  features.On("PrestigeRefresh", PrestigeRefresh);
  features.On("PrestigeGetLog", PrestigeGetLog);
  features.On("PrestigeGetTop", PrestigeGetTop);
  features.On("PrestigeAdmire", PrestigeAdmire);
  BattleRules& ladder = features.battles[StageKind::Prestige];
  ladder.start = StartLadder;
  ladder.end = EndLadder;
  ladder.sweep = AutoChallenge;
  ladder.ends_follow_start = true;
  features.on_new_day.push_back(RivalReturns);
  features.before_operation.push_back(KeepChallengesOnTheServersDay);
  features.after_operation.push_back(KeepChallengesOnTheServersDay);
  features.on_delete_character.push_back(LeaveLadder);
}

}  // namespace tavu::server
