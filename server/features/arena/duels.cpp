#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/item_ids.h"
#include "data/wire/system_unlock.h"
#include "data/wire/task_type.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/characters.h"
#include "server/features/common/class_power.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr std::string_view kArenaStart = "ArenaStart,";
constexpr int kLadderScore = ENUM_CONDITION_ARENA_LADDER_SCORE, kTopLeague = 5;
constexpr int kRivalPointsPerLevel = 15;
constexpr int kInstantWinSystems = 80, kInstantWinSlots = 2;
constexpr int kDailyArena = ENUM_CONDITION_DAILY_ARENA, kArenaTickets = ENUM_CONDITION_ARENA_TICKET_COUNT,
              kTodaysLadderPoints = ENUM_CONDITION_TASK_AREAN_SCORE_COUNT;
constexpr int kMostAtOnce = 99;

/// The computer-played characters of the arena, spread over the levels that a character reaches. A rival is never
/// played, so no client sends its power: it has what the client reckons for a new character of its career and level,
/// as it fights. `power_adjustment` is what the client adds to it for the slot that it fills.
struct Rival {
  const char* name;
  int career;
  int level;
  int power_adjustment;
  const char* avatar;
};
/// The first four are every new character's: each stands above the one before, as each slot pays more.
constexpr std::size_t kFirstRivals = 4;
constexpr std::array kRivals{
    Rival{"Brannoc", 1, 1, 0, "Icon_Avatar_1_3"},       Rival{"Ysolde", 2, 3, 0, "Icon_Avatar_2_2"},
    Rival{"Vesk", 3, 3, 100, "Icon_Avatar_3_1"},        Rival{"Maud Ironside", 1, 5, -100, "Icon_Avatar_1_2"},
    Rival{"Garrick Stone", 1, 6, 0, "Icon_Avatar_1_1"}, Rival{"Liesel", 2, 8, 0, "Icon_Avatar_2_2"},
    Rival{"Kael Dusk", 3, 10, 0, "Icon_Avatar_3_1"},    Rival{"Osric", 1, 12, 0, "Icon_Avatar_1_1"},
    Rival{"Calla Wend", 2, 14, 0, "Icon_Avatar_2_2"},   Rival{"Niamh", 3, 16, 0, "Icon_Avatar_3_3"},
    Rival{"Torvald", 1, 18, 0, "Icon_Avatar_1_1"},      Rival{"Elowen", 2, 20, 0, "Icon_Avatar_2_2"},
    Rival{"Corrick Fane", 3, 22, 0, "Icon_Avatar_3_2"}, Rival{"Hild Brightaxe", 1, 24, 0, "Icon_Avatar_1_2"},
    Rival{"Alaric", 2, 26, 0, "Icon_Avatar_2_1"},       Rival{"Saffi", 3, 28, 0, "Icon_Avatar_3_3"},
    Rival{"Gunnar Holt", 1, 30, 0, "Icon_Avatar_1_1"},  Rival{"Theda Marr", 2, 32, 0, "Icon_Avatar_2_2"},
    Rival{"Mirek", 3, 34, 0, "Icon_Avatar_3_2"},        Rival{"Rowena Black", 1, 36, 0, "Icon_Avatar_1_2"},
    Rival{"Caspian", 2, 38, 0, "Icon_Avatar_2_1"},      Rival{"Zara Thorne", 3, 40, 0, "Icon_Avatar_3_3"},
    Rival{"Halden", 1, 42, 0, "Icon_Avatar_1_3"},       Rival{"Sigrun", 2, 44, 0, "Icon_Avatar_2_2"},
    Rival{"Draven", 3, 46, 0, "Icon_Avatar_3_1"},       Rival{"Bryn Talbot", 1, 48, 0, "Icon_Avatar_1_3"},
    Rival{"Maelor", 2, 50, 0, "Icon_Avatar_2_1"},       Rival{"Yara Sel", 3, 52, 0, "Icon_Avatar_3_3"},
    Rival{"Ulfgar", 1, 54, 0, "Icon_Avatar_1_1"},       Rival{"Oriel Dawn", 2, 56, 0, "Icon_Avatar_2_2"},
    Rival{"Pike Harrow", 3, 58, 0, "Icon_Avatar_3_2"},  Rival{"Astrid Coll", 1, 60, 0, "Icon_Avatar_1_2"},
    Rival{"Fennick", 2, 62, 0, "Icon_Avatar_2_1"},      Rival{"Lysa Crow", 3, 64, 0, "Icon_Avatar_3_3"},
    Rival{"Roderick", 1, 66, 0, "Icon_Avatar_1_1"},     Rival{"Nerys", 2, 68, 0, "Icon_Avatar_2_2"},
    Rival{"Kazimir", 3, 70, 0, "Icon_Avatar_3_2"},      Rival{"Edda Stormhold", 1, 72, 0, "Icon_Avatar_1_2"},
    Rival{"Thalion", 2, 74, 0, "Icon_Avatar_2_1"},      Rival{"Sorcha", 3, 76, 0, "Icon_Avatar_3_3"},
    Rival{"Baldric", 1, 78, 0, "Icon_Avatar_1_1"},      Rival{"Morgause", 2, 80, 0, "Icon_Avatar_2_2"},
};
constexpr std::size_t kSlots = 4;
static_assert(kFirstRivals == kSlots);
constexpr int kPercent = 100;
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

/// What the matching of a player's rivals went by, so that the next look at the arena knows whether they are due
/// again: after a challenge, and on a new game day.
struct arena_matching : Record {
  TAVU_REFLECTED(arena_matching);
  int challenges = 0;
  std::string day;
};
TAVU_REFLECT(arena_matching, void, challenges, day);

/// The ladder points that reach that league, when its row says.
std::optional<int> PointsOfLeague(const Request& request, int league) {
  const auto row = request.tables.dict_ladder_level_config.Find(&ladder_level_config::level, league);
  if (!row) return std::nullopt;
  const auto pairs = DataParserHelper::getIdAndNumsFromString(row->condition);
  if (pairs.size() != 1 || pairs[0].id != kLadderScore) return std::nullopt;
  return pairs[0].num;
}

/// The league that those ladder points reach.
int LeagueOf(const Request& request, int points) {
  int league = 1;
  for (std::optional<int> next;
       league < kTopLeague && (next = PointsOfLeague(request, league + 1)) && points >= *next;) {
    ++league;
  }
  return league;
}

/// The character of that name on the server; 0 for none.
int CharacterNamed(Request& request, int server_id, std::string_view name) {
  for (const int id : request.CharacterIds()) {
    const character_info& info = request.Character(id).Info();
    if (info.server_id == server_id && EqualsIgnoreCase(info.name, name)) return id;
  }
  return 0;
}

/// That rival on the server, made on first need. A player who took its name first keeps it, and the rival is renamed.
/// The player being made is not saved yet, so the search over saved characters can't find its name.
int RivalOn(Request& request, const Player& player, const Rival& rival) {
  const int server_id = player.Info().server_id;
  std::string name = rival.name;
  for (int number = 2;; name = fmt::format("{} {}", rival.name, number++)) {
    if (EqualsIgnoreCase(player.Info().name, name)) continue;
    const int id = CharacterNamed(request, server_id, name);
    if (id != 0 && request.Character(id).Info().account_id == 0) return id;
    if (id != 0) continue;
    const Player made = NewCharacter(request, 0, server_id, name, rival.career);
    made.SetLevel(rival.level);
    made.Info().battle_power = NewCharacterPower(rival.career, rival.level);
    made.Info().avatar = rival.avatar;
    auto& ladder = made.One<character_challenge_info>();
    ladder.id = made.Id();
    ladder.ladder_score = kRivalPointsPerLevel * rival.level;
    ladder.ladder_level = LeagueOf(request, ladder.ladder_score);
    return made.Id();
  }
}

/// What the matching went by, made on first need; a character matched before it was kept has none, so it is due.
arena_matching& MatchingOf(Request& request, const Player& player) {
  auto kept = request.store.Shared<arena_matching>(player.Id());
  if (kept.empty()) {
    auto made = MakeRef<arena_matching>();
    made->challenges = -1;
    kept.Add(made);
  }
  return *kept.First();
}

void Matched(Request& request, Player player, const std::array<const Rival*, kSlots>& rivals) {
  auto& challenge = player.One<character_challenge_info>();
  std::array<int, kSlots> ids{};
  std::string adjustments;
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    ids[slot] = RivalOn(request, player, *rivals[slot]);
    adjustments += (slot == 0 ? "" : ",") + ToText(rivals[slot]->power_adjustment);
  }
  challenge.match_id_1 = ids[0];
  challenge.match_id_2 = ids[1];
  challenge.match_id_3 = ids[2];
  challenge.match_id_4 = ids[3];
  challenge.battle_power_adjust = adjustments;
  challenge.last_refersh_time = request.now.ToString();
  arena_matching& matching = MatchingOf(request, player);
  matching.challenges = challenge.challenge_counts;
  matching.day = GameDay(request.now).ToString();
}

/// Every new character meets the same first four.
void MatchFirstRivals(Request& request, Player player) {
  // A rival is a character too, and has no rivals of its own.
  if (player.Info().account_id == 0) return;
  std::array<const Rival*, kSlots> first{};
  for (std::size_t slot = 0; slot < kFirstRivals; ++slot) first[slot] = &kRivals[slot];
  Matched(request, player, first);
}

/// The power on a rival's card: what it fights with in its slot.
int ShownPower(const Rival& rival) { return NewCharacterPower(rival.career, rival.level) + rival.power_adjustment; }

/// A slot's band of rivals' powers: its row's `bp_rate_range`, "LOW,HIGH" in percent of the player's power, held
/// within its `min_bp` and `max_bp` where they are above 0. A slot without a row, or a range that can't be read, has
/// the player's power alone.
struct Band {
  double low, high;
  [[nodiscard]] double DistanceTo(int power) const {
    return power < low ? low - power : power > high ? power - high : 0;
  }
};
Band BandOf(const Request& request, int slot, int power) {
  Band band{double(power), double(power)};
  const auto row = request.tables.dict_ladder_search_match_config.Find(&ladder_search_match_config::id, slot);
  if (!row) return band;
  const std::vector<std::string> range = Split(row->bp_rate_range, ',');
  const std::optional<int> low = range.size() == 2 ? TryParseInt(Trim(range[0])) : std::nullopt;
  const std::optional<int> high = range.size() == 2 ? TryParseInt(Trim(range[1])) : std::nullopt;
  if (low && high && *low <= *high) band = {double(power) * *low / kPercent, double(power) * *high / kPercent};
  if (row->min_bp > 0) band = {std::max<double>(band.low, row->min_bp), std::max<double>(band.high, row->min_bp)};
  if (row->max_bp > 0) band = {std::min<double>(band.low, row->max_bp), std::min<double>(band.high, row->max_bp)};
  return band;
}

/// Whether the rival holds one of the player's slots now, under its name or the one it took for a player's.
bool MatchedNow(Request& request, const character_challenge_info& challenge, const Rival& rival) {
  for (const int id : {challenge.match_id_1, challenge.match_id_2, challenge.match_id_3, challenge.match_id_4}) {
    if (id <= 0 || !request.Character(id).Exists()) continue;
    const std::string_view name = request.Character(id).Info().name;
    if (name == rival.name ||
        (name.starts_with(rival.name) && name.substr(std::string_view(rival.name).size()).starts_with(' ')))
      return true;
  }
  return false;
}

/// Each slot's rival from its band around the player's kept power, which the server has bounded as it took the
/// report. A matching again takes others where the band has them; a band that holds nobody takes the rival nearest it.
/// The four are then put in order of power, so that each slot's rival stands above the one before, as each pays more.
void MatchByPower(Request& request, Player player) {
  const int power = std::max(player.Info().battle_power, 0);
  const auto& challenge = player.One<character_challenge_info>();
  // The draw moves on with each matching, and no other feature's chances move it.
  const auto turn = static_cast<std::size_t>(challenge.challenge_counts) +
                    static_cast<std::size_t>(GameDay(request.now).UnixSeconds() / kSecondsPerDay);
  std::array<const Rival*, kSlots> drawn{};
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    const Band band = BandOf(request, static_cast<int>(slot) + 1, power);
    std::vector<const Rival*> fresh, again;
    const Rival* nearest = nullptr;
    for (const Rival& rival : kRivals) {
      if (std::ranges::find(drawn, &rival) != drawn.end()) continue;
      const double distance = band.DistanceTo(ShownPower(rival));
      if (distance == 0) (MatchedNow(request, challenge, rival) ? again : fresh).push_back(&rival);
      if (!nearest || distance < band.DistanceTo(ShownPower(*nearest))) nearest = &rival;
    }
    const std::vector<const Rival*>& among = fresh.empty() ? again : fresh;
    drawn[slot] = among.empty() ? nearest : among[static_cast<std::size_t>(turn + slot) % among.size()];
  }
  std::ranges::sort(drawn, {}, [](const Rival* rival) { return ShownPower(*rival); });
  Matched(request, player, drawn);
}

/// The rivals are matched again after a challenge, whose end sends the panel back for new ones, and on a new game
/// day; a player never matched is matched at once.
bool RivalsDue(Request& request, const Player& player) {
  const auto& challenge = player.One<character_challenge_info>();
  if (challenge.match_id_1 <= 0) return true;
  const arena_matching& matching = MatchingOf(request, player);
  return matching.challenges != challenge.challenge_counts || matching.day != GameDay(request.now).ToString();
}

/// The arena's opener names the matched slot, 1 to 4.
int ArenaSlot(Player me, const std::string& text) {
  Require(text.starts_with(kArenaStart), "That is no arena challenge.");
  const std::optional<int> slot = TryParseInt(std::string_view(text).substr(kArenaStart.size()));
  Require(slot && *slot >= 1 && *slot <= 4, "There is no such match.");
  const auto& challenge = me.One<character_challenge_info>();
  const std::array matches{challenge.match_id_1, challenge.match_id_2, challenge.match_id_3, challenge.match_id_4};
  Require(matches[*slot - 1] > 0, "Nobody has been matched there.");
  return *slot;
}

/// The arena rests at the start of each week, from Monday's midnight until five, when its panel shows no rivals to
/// challenge; the week is the player's, as the panel counts it.
void RequireNotResting(const Request& request) {
  constexpr int kRestEnds = 5;
  Require(request.now.DayOfWeek() != Weekday::Monday || request.now.Hour() >= kRestEnds,
          "The arena rests until 05:00 on Mondays.");
}

/// A challenge takes one of today's free ones, else an arena ticket.
void TakeChallenge(Request& request, Player me) {
  RequireNotResting(request);
  if (FreeUsesLeft(request, me, kDailyArena) > 0) {
    me.Give(kDailyArena, 1);
    return;
  }
  Require(me.Amount(kArenaTickets) >= 1, "You have no challenges left today.");
  me.Pay(kArenaTickets, 1);
}

/// The ladder's places win the week's prizes, which every player competes for, so the day's free challenges, the
/// day's purchases of tickets and the day's ladder points that the daily tasks pay for are the server's day's.
constexpr std::array<SharedDayCount, 3> kSharedChallenges{{
    {"arena_challenges", &character_daily_info::arena_count},
    {"arena_tickets_bought", &character_daily_buy_info::arena_count},
    {"arena_ladder_points", &character_daily_info::task_ladder_score},
}};

/// A daily task's claim and the server's game day it was made on: the task's own record keeps the player's time.
struct arena_task_claim : Record {
  TAVU_REFLECTED(arena_task_claim);
  int task_id = 0;
  std::string day;
};
TAVU_REFLECT(arena_task_claim, Record, task_id, day);

/// A daily task is claimed once on each of the server's days, as its points are counted.
void ClaimDailyTask(Request& request, Player me, const task_config& task) {
  Require(me.Amount(task.condition_type) >= task.condition_num && me.Meets(task.condition), "It isn't done yet.");
  RecordList<arena_task_claim> claims = request.store.Shared<arena_task_claim>(me.Id());
  const DateTime today = GameDay(request.ServerNow());
  Ref<arena_task_claim> claim = claims.Find(&arena_task_claim::task_id, task.id);
  Require(!claim || !ClaimHolds(claim->day, today), "You have already claimed this reward today.");
  if (!claim) {
    claims.Add(MakeRef<arena_task_claim>());
    claim = claims.Last();
    claim->task_id = task.id;
  }
  claim->day = today.ToString();
}

/// Whether the task kept in `record` was claimed on the server's game day. A record saved before the claims were kept
/// here tells its day by its own time, the player's.
bool ClaimedToday(Request& request, Player me, const task_info& record) {
  RecordList<arena_task_claim> claims = request.store.Shared<arena_task_claim>(me.Id());
  if (const Ref<arena_task_claim> claim = claims.Find(&arena_task_claim::task_id, record.task_id)) {
    return ClaimHolds(claim->day, GameDay(request.ServerNow()));
  }
  const std::optional<DateTime> made = DayOfClaimSavedBefore(request, me.Id(), record.commit_time);
  if (!made) return false;
  claims.Add(MakeRef<arena_task_claim>());
  claims.Last()->task_id = record.task_id;
  claims.Last()->day = made->ToString();
  return true;
}

/// The daily tasks are offered again once the server's day turns, and not before: a day of the player's that a moved
/// clock began keeps them claimed, so that the panel shows them so.
void KeepChallengesOnTheServersDay(Request& request, Player me) {
  KeepCountsOnTheServersDay(request, me, kSharedChallenges);
  me.Rows<task_info>().RemoveIf([&](const task_info& record) {
    const Ref<task_config> task = request.tables.dict_task_config.Get(record.task_id);
    return task && task->type == ENUM_TASK_TYPE_STAGE_ARENA_TASK && !ClaimedToday(request, me, record);
  });
}

/// The matched rivals as the client shows them: their arena records and profiles.
void SendRivals(Request& request, Player me) {
  const auto& challenge = me.One<character_challenge_info>();
  for (const int id : {challenge.match_id_1, challenge.match_id_2, challenge.match_id_3, challenge.match_id_4}) {
    if (id <= 0 || !request.Character(id).Exists()) continue;
    // Rivals made before they had arena records get one.
    request.Character(id).One<character_challenge_info>().id = id;
    request.SendProfile(id);
  }
  request.SendMine<character_challenge_info>();
}

void ArenaGetMatch(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA);
  if (RivalsDue(request, me)) MatchByPower(request, me);
  SendRivals(request, me);
}

void StartArena(Request& request, const stage_config&, const std::string& battle_arg) {
  const Player me = request.Me();
  ArenaSlot(me, battle_arg);
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA);
  TakeChallenge(request, me);
}

/// A win pays what the beaten slot is worth, and the points may lift the player into the next leagues.
void ScoreArena(Request& request, Player me, int slot, bool won) {
  auto& challenge = me.One<character_challenge_info>();
  ++challenge.challenge_counts;
  me.Give(ENUM_CONDITION_ARENA_FIGHT_COUNT, 1);
  if (!won) return;
  ++challenge.win_counts;
  if (const auto match = request.tables.dict_ladder_search_match_config.Find(&ladder_search_match_config::id, slot)) {
    me.Give(match->award, "arena_win");
    // The day's points are what the arena's daily tasks ask for.
    for (const id_and_num& each : DataParserHelper::getIdAndNumsFromString(match->award)) {
      if (each.id == kLadderScore) me.Give(kTodaysLadderPoints, each.num);
    }
  }
  challenge.ladder_level = std::max(challenge.ladder_level, LeagueOf(request, challenge.ladder_score));
}

/// Only the start takes a challenge, and its end is paid once, for the slot that it challenged.
void EndArena(Request& request, const stage_config&, const BattleReport& report) {
  const Player me = request.Me();
  Require(report.extra_result == report.battle_arg, "That fight was started against another match.");
  ScoreArena(request, me, ArenaSlot(me, report.battle_arg), report.won);
}

/// The instant win of the first two slots, for those whose row opens it: paid as a fought win.
void ArenaWin(Request& request, int slot) {
  const Player me = request.Me();
  Require(slot >= 1 && slot <= kInstantWinSlots, "There is no instant win there.", ErrorCode::BadRequest);
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA);
  RequireSystemOpen(request, me, kInstantWinSystems + slot);
  ArenaSlot(me, std::string(kArenaStart) + ToText(slot));
  TakeChallenge(request, me);
  ScoreArena(request, me, slot, true);
  SendRivals(request, me);
}

/// A rune of the player's career from the arena shop, for arena coins; only blank scrolls come more than one at once.
void ArenaBuyRuneReel(Request& request, int ladder_shop_id, int num) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA_SHOP);
  const auto row = Require(request.tables.dict_ladder_shop_config.Get(ladder_shop_id), "This is not for sale.");
  Require(row->career == me.Info().career, "That rune is for another class.");
  Require(num >= 1 && num <= (row->item_id == kBlankScroll ? kMostAtOnce : 1), "That is no amount.",
          ErrorCode::BadRequest);
  me.RequireRoomFor(row->item_id, num);
  me.Pay(ENUM_CONDITION_ARENA_MONEY, row->price * num);
  me.Give(row->item_id, num, "shop_buy");
}

/// A suit piece's recipe from the arena shop, once its condition holds.
void ArenaBuyEnchant(Request& request, int ladder_suit_shop_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA_SHOP);
  const auto row =
      Require(request.tables.dict_ladder_suit_shop_config.Get(ladder_suit_shop_id), "This is not for sale.");
  Require(me.Meets(row->condition), "You can't buy this yet.");
  me.RequireRoomFor(row->item_id, 1);
  me.Pay(ENUM_CONDITION_ARENA_MONEY, row->price);
  me.Give(row->item_id, 1, "shop_buy");
}

}  // namespace

void RegisterDuels(Features& features) {
  features.On("ArenaGetMatch", ArenaGetMatch);
  features.On("ArenaWin", ArenaWin);
  features.On("ArenaBuyRuneReel", ArenaBuyRuneReel);
  features.On("ArenaBuyEnchant", ArenaBuyEnchant);
  features.on_new_character.push_back(MatchFirstRivals);
  features.before_operation.push_back(KeepChallengesOnTheServersDay);
  features.after_operation.push_back(KeepChallengesOnTheServersDay);
  features.task_rules[ENUM_TASK_TYPE_STAGE_ARENA_TASK] = ClaimDailyTask;
  features.on_delete_character.push_back([](Request& request, Player gone) {
    request.store.DropShared<arena_task_claim>(gone.Id());
    request.store.DropShared<arena_matching>(gone.Id());
  });
  features.battles[StageKind::Arena] = {.start = StartArena, .end = EndArena, .ends_follow_start = true};
}

}  // namespace tavu::server
