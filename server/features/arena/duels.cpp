#include <array>

#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/item_ids.h"
#include "data/wire/system_unlock.h"
#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/characters.h"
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

/// The computer-played characters that every new character is matched against in the arena. A rival is never played,
/// so no client sends its power: `power` is what the client reckons from a new character of that career and level, as
/// it fights. `power_adjustment` is what the client adds to it for the slot. Each slot pays more than the one before,
/// so each rival stands above the one before.
struct Rival {
  const char* name;
  int career;
  int level;
  int power;
  int power_adjustment;
  const char* avatar;
};
constexpr std::array kRivals{
    Rival{"Brannoc", 1, 1, 877, 0, "Icon_Avatar_1_3"}, Rival{"Ysolde", 2, 3, 938, 0, "Icon_Avatar_2_2"},
    Rival{"Vesk", 3, 3, 1016, 100, "Icon_Avatar_3_1"}, Rival{"Maud Ironside", 1, 5, 1233, -100, "Icon_Avatar_1_2"}};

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
    made.Info().battle_power = rival.power;
    made.Info().avatar = rival.avatar;
    auto& ladder = made.One<character_challenge_info>();
    ladder.id = made.Id();
    ladder.ladder_level = 1;
    ladder.ladder_score = kRivalPointsPerLevel * rival.level;
    return made.Id();
  }
}

void MatchRivals(Request& request, Player player) {
  // A rival is a character too, and has no rivals of its own.
  if (player.Info().account_id == 0) return;
  std::vector<int> rivals;
  for (const Rival& rival : kRivals) rivals.push_back(RivalOn(request, player, rival));
  auto& challenge = player.One<character_challenge_info>();
  challenge.match_id_1 = rivals[0];
  challenge.match_id_2 = rivals[1];
  challenge.match_id_3 = rivals[2];
  challenge.match_id_4 = rivals[3];
  std::string adjustments;
  for (const Rival& rival : kRivals) adjustments += (adjustments.empty() ? "" : ",") + ToText(rival.power_adjustment);
  challenge.battle_power_adjust = adjustments;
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

/// A challenge takes one of today's free ones, else an arena ticket.
void TakeChallenge(Request& request, Player me) {
  if (FreeUsesLeft(request, me, kDailyArena) > 0) {
    me.Give(kDailyArena, 1);
    return;
  }
  Require(me.Amount(kArenaTickets) >= 1, "You have no challenges left today.");
  me.Pay(kArenaTickets, 1);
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
  if (me.One<character_challenge_info>().match_id_1 <= 0) MatchRivals(request, me);
  SendRivals(request, me);
}

void StartArena(Request& request, const stage_config&, const std::string& battle_arg) {
  const Player me = request.Me();
  ArenaSlot(me, battle_arg);
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ARENA);
  TakeChallenge(request, me);
}

/// The ladder points that reach that league, when its row says.
std::optional<int> PointsOfLeague(const Request& request, int league) {
  const auto row = request.tables.dict_ladder_level_config.Find(&ladder_level_config::level, league);
  if (!row) return std::nullopt;
  const auto pairs = DataParserHelper::getIdAndNumsFromString(row->condition);
  if (pairs.size() != 1 || pairs[0].id != kLadderScore) return std::nullopt;
  return pairs[0].num;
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
  for (std::optional<int> next; challenge.ladder_level < kTopLeague &&
                                (next = PointsOfLeague(request, challenge.ladder_level + 1)) &&
                                challenge.ladder_score >= *next;) {
    ++challenge.ladder_level;
  }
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
  features.on_new_character.push_back(MatchRivals);
  // The arena's daily tasks can be claimed again each game day.
  features.on_new_day.push_back([](Request& request, Player me) {
    me.Rows<task_info>().RemoveIf([&](const task_info& record) {
      const Ref<task_config> task = request.tables.dict_task_config.Get(record.task_id);
      return task && task->type == ENUM_TASK_TYPE_STAGE_ARENA_TASK;
    });
  });
  features.battles[StageKind::Arena] = {.start = StartArena, .end = EndArena, .ends_follow_start = true};
}

}  // namespace tavu::server
