#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/wire/system_unlock.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/pets.h"
#include "server/features/common/systems.h"
#include "server/features/maze/raids.h"

namespace tavu::server {
namespace {

/// When a raid began by the server's calendar, kept with its raider's raids. The raid's own start is written by the
/// raider's clock, which the victim's can't be measured against once either has been moved on.
struct raid_begun : Record {
  TAVU_REFLECTED(raid_begun);
  int raid_id = 0;
  std::string served_at;
};
TAVU_REFLECT(raid_begun, void, raid_id, served_at);

constexpr int kRounds = 3, kSquadSize = 3, kRaidUnits = 7;
constexpr int kWon = 1, kLost = 0, kNotFought = -1, kTimedOut = -2, kGivenUp = -3;
constexpr int kCharacter = 0;
constexpr int kPreyMode = 1;
constexpr int kRevengeMoves = 8, kRevengeDays = 5;
constexpr int kTrapBuff = 4;
int& ResultOf(rob_result_info& raid, int row) {
  return row == 1 ? raid.result_1 : row == 2 ? raid.result_2 : raid.result_3;
}
std::string& LootOf(rob_result_info& raid, int star) {
  return star == 1 ? raid.loot_star_1 : star == 2 ? raid.loot_star_2 : raid.loot_star_3;
}
const std::string& LootOf(const rob_target_info& target, int star) {
  return star == 1 ? target.loot_star_1 : star == 2 ? target.loot_star_2 : target.loot_star_3;
}
const std::string& SquadOf(const rob_target_info& target, int row) {
  return row == 1 ? target.defend_squad_1 : row == 2 ? target.defend_squad_2 : target.defend_squad_3;
}
std::string& AttackOf(rob_result_info& raid, int row) {
  return row == 1 ? raid.attack_squad_1 : row == 2 ? raid.attack_squad_2 : raid.attack_squad_3;
}

bool Finished(const rob_result_info& raid) { return !raid.battle_end_time.empty(); }

/// Whether a raid's start may still be asked for: it dates a revenge, which is taken once and within its days.
bool StillAvengeable(Request& request, Player raider, const raid_begun& begun) {
  const Ref<rob_result_info> raid = raider.Rows<rob_result_info>().Find(&rob_result_info::id, begun.raid_id);
  const std::optional<DateTime> at = DateTime::TryParse(begun.served_at);
  return raid && raid->is_revenge == 0 && raid->have_revenge == 0 && at &&
         (request.ServerNow() - *at).TotalDays() < kRevengeDays + 1;
}

/// `written` is the raid's start as the clock that wrote it read then. The raider's starts of raids that can no longer
/// be avenged go as it is noted, so the list holds only those still to be asked for.
void NoteBegun(Request& request, int raider, const rob_result_info& raid, DateTime written) {
  RecordList<raid_begun> noted = request.store.Shared<raid_begun>(raider);
  const Player owner = request.Character(raider);
  noted.RemoveIf([&](const raid_begun& each) { return !StillAvengeable(request, owner, each); });
  auto begun = MakeRef<raid_begun>();
  begun->raid_id = raid.id;
  begun->served_at = (request.ServerNow() - (request.now - written)).ToString();
  noted.Add(begun);
}

/// When the raid began on the server's calendar, for the victim who asks. A start no longer kept (its days out, or
/// noted before the calendar was kept) is read by the furthest on of the clocks that may have written it, the raider's
/// or the victim's as they stand now: clocks only go forward, so that reading is never later than the server's, and a
/// raid whose days are out stays out however far the other clock has run since.
std::optional<DateTime> BegunOnCalendar(Request& request, const rob_result_info& raid) {
  const Ref<raid_begun> noted = request.store.Shared<raid_begun>(raid.character_id).Find(&raid_begun::raid_id, raid.id);
  if (const std::optional<DateTime> at = noted ? DateTime::TryParse(noted->served_at) : std::nullopt) return at;
  const std::optional<DateTime> written = DateTime::TryParse(raid.battle_start_time);
  if (!written) return std::nullopt;
  return *written - (std::max(request.NowOf(raid.character_id), request.now) - request.ServerNow());
}

DateTime Deadline(Request& request, const rob_result_info& raid) {
  return DateTime::Parse(raid.battle_start_time).AddMinutes(request.tables.s_maze_setting->rob_battle_time);
}

/// The player's own pets, strongest first.
std::vector<Ref<pet_info>> OwnPets(Player player) {
  std::vector<Ref<pet_info>> pets;
  for (const Ref<pet_info>& pet : player.Rows<pet_info>()) {
    if (pet->friend_id == 0) pets.push_back(pet);
  }
  std::ranges::stable_sort(pets, [](const Ref<pet_info>& a, const Ref<pet_info>& b) {
    return a->level != b->level ? a->level > b->level : a->rare > b->rare;
  });
  return pets;
}

/// The units as a squad text, "(unit,level,star)" each: the character is unit 0.
std::string SquadText(Player player, const std::vector<int>& units) {
  std::string text;
  for (const int unit : units) {
    if (!text.empty()) text += ",";
    if (unit == kCharacter) {
      text += fmt::format("({},{},1)", kCharacter, player.Info().level);
    } else if (OwnsKind(player, unit)) {
      const pet_info& pet = OwnPet(player, unit);
      text += fmt::format("({},{},{})", unit, pet.level, pet.star);
    }
  }
  return text;
}

/// The ids of a squad text's units, or of a health text's: the first number of each bracket.
std::vector<int> UnitsOf(std::string_view text) {
  std::vector<int> units;
  for (const std::string& piece : Split(text, ')')) {
    const std::size_t open = piece.find('(');
    if (open == std::string::npos) continue;
    if (const std::optional<int> unit = TryParseInt(Split(piece.substr(open + 1), ',').front())) units.push_back(*unit);
  }
  return units;
}

/// A character's three defence squads: as it has set them, else its pets by turns in the first two and itself in the
/// third. The settings are the client's word: only its own units count, each once, three a squad and seven in all.
std::array<std::vector<int>, kRounds> DefenceOf(Player player) {
  std::array<std::vector<int>, kRounds> squads;
  if (const Ref<character_setting_info> setting = player.Rows<character_setting_info>().First()) {
    const std::array<const std::string*, kRounds> saved = {&setting->maze_unit_1, &setting->maze_unit_2,
                                                           &setting->maze_unit_3};
    std::vector<int> placed;
    for (int round = 0; round < kRounds; ++round) {
      for (const std::string& piece : Split(*saved[round], ',')) {
        const int unit = ParseInt(piece, -1);
        const bool own = unit == kCharacter || (unit > 0 && OwnsKind(player, unit));
        if (!own || std::ranges::count(placed, unit) > 0 || std::ssize(squads[round]) >= kSquadSize ||
            std::ssize(placed) >= kRaidUnits)
          continue;
        placed.push_back(unit);
        squads[round].push_back(unit);
      }
    }
  }
  if (std::ranges::any_of(squads, [](const std::vector<int>& squad) { return !squad.empty(); })) return squads;
  const std::vector<Ref<pet_info>> pets = OwnPets(player);
  for (std::size_t place = 0; place < pets.size() && place < 2 * kSquadSize; ++place)
    squads[place % 2].push_back(pets[place]->pet_id);
  squads[2].push_back(kCharacter);
  return squads;
}

/// The player walks the maze in prey mode. Only read: one who has never walked it has no row, and is in peace.
bool InPrey(Player player) {
  const Ref<character_maze_info> maze = player.Rows<character_maze_info>().First();
  return maze && maze->pvp_mode == kPreyMode;
}

/// Another player of the server, not one that the server plays, who walks an open maze in prey mode: in peace no one
/// raids their rooms, and they raid no one.
bool HuntsInPrey(Request& request, Player me, int id) {
  if (id == me.Id()) return false;
  const Player other = request.Character(id);
  const character_info& theirs = other.Info();
  if (theirs.account_id == 0 || theirs.server_id != me.Info().server_id) return false;
  if (!SystemOpen(request, other, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE)) return false;
  return InPrey(other);
}

/// Another player of the server in prey mode, nearest the player's level (the first made of those as near), and not
/// in another den of the floor already; none where there is no such player.
std::optional<Player> PlayerToRaid(Request& request, Player me) {
  const character_info& mine = me.Info();
  std::optional<Player> nearest;
  for (const int id : request.CharacterIds()) {
    if (!HuntsInPrey(request, me, id)) continue;
    const Player other = request.Character(id);
    if (me.Rows<rob_target_info>().Find(
            [&](const rob_target_info& each) { return each.revenge_id == 0 && each.target_id == id; }))
      continue;
    const auto distance = [&](const Player& player) { return std::abs(player.Info().level - mine.level); };
    if (!nearest || distance(other) < distance(*nearest) ||
        (distance(other) == distance(*nearest) && id < nearest->Id()))
      nearest = other;
  }
  return nearest;
}

/// A target for a raid on that character: its defence, what each star wins, its buffs, and a little time to decide.
rob_target_info& AddTarget(Request& request, Player me, Player rival) {
  const maze_setting& setting = *request.tables.s_maze_setting;
  rob_target_info& target = me.Add<rob_target_info>();
  target.maze_id = me.One<character_maze_info>().current_maze;
  target.target_id = rival.Id();
  target.target_name = rival.Info().name;
  target.target_avatar = rival.Info().avatar;
  // Only read: a player who has not entered the maze has no maze row, and a search makes none for them.
  const Ref<character_maze_info> theirs = rival.Rows<character_maze_info>().First();
  target.target_maze_id = theirs ? theirs->current_maze : 0;
  target.loot_star_1 = setting.rob_award_star_1;
  target.loot_star_2 = setting.rob_award_star_2;
  target.loot_star_3 = setting.rob_award_star_3;
  const std::array<std::vector<int>, kRounds> squads = DefenceOf(rival);
  target.defend_squad_1 = SquadText(rival, squads[0]);
  target.defend_squad_2 = SquadText(rival, squads[1]);
  target.defend_squad_3 = SquadText(rival, squads[2]);
  target.attack_buff = "951,953";
  target.defend_buff = "952";
  target.trap_buff = theirs ? theirs->maze_buff_trap : "";
  target.search_time = request.now.ToString();
  target.over_time = request.now.AddMinutes(setting.rob_over_time).ToString();
  return target;
}

rob_target_info& TargetOf(Player me, int id) {
  return *Require(me.Rows<rob_target_info>().Find(&rob_target_info::id, id), "There is no such raid.");
}

/// The raid on a den of the floor, or a revenge: fought only where it may be.
rob_target_info& TargetHere(Request& request, Player me, int id) {
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ROB);
  rob_target_info& target = TargetOf(me, id);
  Require(RaidFoughtHere(me, target), "You are not at that raider's den.");
  return target;
}

Ref<rob_battle_info> PendingRound(Player me, int target) {
  return me.Rows<rob_battle_info>().Find(
      [&](const rob_battle_info& each) { return each.result_id == target && each.result == kNotFought; });
}

/// The rounds not fought count as given up; what the stars won has been given round by round.
void Finish(Request& request, Player me, rob_result_info& raid, const rob_target_info& target) {
  for (int row = 1; row <= kRounds; ++row) {
    if (ResultOf(raid, row) == kNotFought) ResultOf(raid, row) = kGivenUp;
  }
  me.Rows<rob_battle_info>().RemoveIf(
      [&](const rob_battle_info& each) { return each.result_id == target.id && each.result == kNotFought; });
  raid.battle_end_time = request.now.ToString();
  if (target.maze_room_id > 0) {
    if (const Ref<maze_room_info> room = me.Rows<maze_room_info>().Find(&maze_room_info::index, target.maze_room_id))
      room->battle = 1;
  }
}

rob_result_info& BeginRaid(Request& request, Player me, const rob_target_info& target) {
  const character_info& mine = me.Info();
  const Player rival = request.Character(target.target_id);
  rob_result_info& raid = me.Add<rob_result_info>();
  raid.character_name = mine.name;
  raid.character_avatar = mine.avatar;
  raid.character_battle_power = mine.battle_power;
  raid.character_level = mine.level;
  raid.character_vip = mine.is_vip;
  raid.character_reborn = mine.reborn;
  raid.target_id = target.target_id;
  if (rival.Exists()) {
    const character_info& theirs = rival.Info();
    raid.target_name = theirs.name;
    raid.target_avatar = theirs.avatar;
    raid.target_battle_power = theirs.battle_power;
    raid.target_level = theirs.level;
    raid.target_reborn = theirs.reborn;
    raid.target_vip = theirs.is_vip;
  }
  raid.target_maze_id = target.target_maze_id;
  raid.rob_id = target.id;
  raid.battle_start_time = request.now.ToString();
  NoteBegun(request, me.Id(), raid, request.now);
  raid.defend_squad_1 = target.defend_squad_1;
  raid.defend_squad_2 = target.defend_squad_2;
  raid.defend_squad_3 = target.defend_squad_3;
  raid.result_1 = raid.result_2 = raid.result_3 = kNotFought;
  raid.attack_buff = target.attack_buff;
  raid.defend_buff = target.defend_buff;
  raid.character_read = 1;
  raid.is_revenge = target.revenge_id > 0 ? 1 : 0;
  return raid;
}

/// The units of the squad, each the character or one of the player's own pets, which may fight in this round: none
/// twice, the character once a raid, a pet once a game day, and no more than seven over the raid.
std::vector<int> CheckedSquad(Request& request, Player me, int target, const std::string& squad) {
  std::vector<int> units;
  for (const std::string& piece : Split(squad, ',')) {
    const std::optional<int> unit = TryParseInt(piece);
    Require(unit && *unit >= 0, "That is no squad.", ErrorCode::BadRequest);
    Require(std::ranges::count(units, *unit) == 0, "A unit stands once in a squad.", ErrorCode::BadRequest);
    units.push_back(*unit);
  }
  Require(!units.empty() && std::ssize(units) <= kSquadSize, "A squad holds one to three units.",
          ErrorCode::BadRequest);
  std::vector<int> used;
  for (const Ref<rob_battle_info>& round : me.Rows<rob_battle_info>()) {
    if (round->result_id != target || round->result == kNotFought) continue;
    for (const int unit : UnitsOf(round->attack_squad)) used.push_back(unit);
  }
  Require(used.size() + units.size() <= kRaidUnits, "No more than seven units fight in one raid.");
  // A round begun again, its first start never reported, may field the pets that that start set resting.
  const Ref<rob_battle_info> pending = PendingRound(me, target);
  const std::vector<int> restarted = pending ? UnitsOf(pending->attack_squad) : std::vector<int>{};
  for (const int unit : units) {
    if (unit == kCharacter) {
      Require(std::ranges::count(used, kCharacter) == 0, "You have fought in this raid already.");
      continue;
    }
    Require(OwnsKind(me, unit), "Only your own pets can raid.");
    const Ref<rob_unit_info> rest = me.Rows<rob_unit_info>().Find(&rob_unit_info::unit_id, unit);
    Require(!rest || rest->battle_time.empty() || GameDay(DateTime::Parse(rest->battle_time)) != GameDay(request.now) ||
                std::ranges::count(restarted, unit) > 0,
            "That pet is resting after today's raid.");
  }
  return units;
}

/// The player's search of the den they stand in: its raider, found once a floor.
void RobSearch(Request& request, int index) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ROB);
  character_maze_info& maze = me.One<character_maze_info>();
  Require(index == maze.current_index, "You are not in that room.");
  maze_room_info& room = RoomOf(me, index);
  Require(room.type == kRobRoom, "No raider hides here.");
  Require(maze.pvp_mode == kPreyMode, "Raids are made only in prey mode.");
  const bool found = me.Rows<rob_target_info>().Find([&](const rob_target_info& each) {
    return each.revenge_id == 0 && each.maze_id == maze.current_maze && each.maze_room_id == index;
  }) != nullptr;
  if (found) return request.SendMine<rob_target_info>();
  Require(room.battle == 0, "This den has been raided.");
  const std::optional<Player> player = PlayerToRaid(request, me);
  AddTarget(request, me, player ? *player : NewRaider(request, me)).maze_room_id = index;
}

void RobStartBattle(Request& request, int id, int row, const std::string& squad) {
  const Player me = request.Me();
  const rob_target_info& target = TargetHere(request, me, id);
  Require(row >= 1 && row <= kRounds, "There is no such round.", ErrorCode::BadRequest);
  Ref<rob_result_info> raid = RaidOf(me, id);
  Require(row == RoundsFought(me, id) + 1, "That round is not the next one.");
  if (!raid) {
    Require(RaidOpen(request, me, target), "This raider has gone.");
  } else {
    Require(!Finished(*raid), "That raid is over.");
    Require(request.now < Deadline(request, *raid), "The raid's time is up.");
  }
  const std::vector<int> units = CheckedSquad(request, me, id, squad);
  rob_result_info& record = raid ? *raid : BeginRaid(request, me, target);
  // A round begun again, its first start unreported, starts afresh.
  const Ref<rob_battle_info> pending = PendingRound(me, id);
  rob_battle_info& round = pending ? *pending : me.Add<rob_battle_info>();
  round.target_id = target.target_id;
  round.result_id = target.id;
  round.row = row;
  round.attack_squad = SquadText(me, units);
  round.defend_squad = SquadOf(target, row);
  round.result = kNotFought;
  round.battle_time = request.now.ToString();
  AttackOf(record, row) = round.attack_squad;
  for (const int unit : units) {
    if (unit == kCharacter) continue;
    const pet_info& pet = OwnPet(me, unit);
    rob_unit_info& rest = me.FindOrAdd(&rob_unit_info::unit_id, unit);
    rest.battle_time = request.now.ToString();
    rest.level = pet.level;
    rest.star = pet.star;
  }
}

/// What is left of each side, "(unit,share)" each, for exactly the units that began the round.
std::vector<id_and_float> CheckedLeft(const std::string& left, const std::string& squad) {
  const std::vector<id_and_float> units = DataParserHelper::getIdAndFloatsFromString(left);
  std::vector<int> reported, began = UnitsOf(squad);
  for (const id_and_float& unit : units) {
    Require(unit.value >= 0 && unit.value <= 1, "That is no share of health.", ErrorCode::BadRequest);
    reported.push_back(unit.id);
  }
  std::ranges::sort(reported);
  std::ranges::sort(began);
  Require(reported == began, "Those are not the units of the round.", ErrorCode::BadRequest);
  return units;
}

bool AllFallen(const std::vector<id_and_float>& units) {
  return std::ranges::all_of(units, [](const id_and_float& each) { return each.value <= 0; });
}

/// A round's end, or with round 0 the raid given up or out of time. Each star won gives its loot.
void RobEndBattle(Request& request, int id, int row, const std::string& attack_left, const std::string& defend_left) {
  const Player me = request.Me();
  const rob_target_info& target = TargetHere(request, me, id);
  const Ref<rob_result_info> raid = RaidOf(me, id);
  Require(raid && !Finished(*raid), "No raid on them is under way.");
  if (row == 0) return Finish(request, me, *raid, target);
  Require(row >= 1 && row <= kRounds, "There is no such round.", ErrorCode::BadRequest);
  const Ref<rob_battle_info> round = PendingRound(me, id);
  Require(round && round->row == row, "That round has not begun.");
  const std::vector<id_and_float> attackers = CheckedLeft(attack_left, round->attack_squad);
  const std::vector<id_and_float> defenders = CheckedLeft(defend_left, round->defend_squad);
  round->attack_squad_left = attack_left;
  round->defend_squad_left = defend_left;
  round->battle_time = request.now.ToString();
  if (request.now >= Deadline(request, *raid)) {
    round->result = kTimedOut;
  } else {
    round->result = AllFallen(defenders) && !AllFallen(attackers) ? kWon : kLost;
  }
  ResultOf(*raid, row) = round->result;
  if (round->result == kWon) {
    ++raid->star;
    LootOf(*raid, raid->star) = LootOf(target, raid->star);
    me.Give(LootOf(target, raid->star));
  }
  if (row == kRounds) Finish(request, me, *raid, target);
  SendRooms(request, me);
}

/// The raids on the player, kept by their raiders.
std::vector<Ref<rob_result_info>> RaidsOn(Request& request, Player me) {
  std::vector<Ref<rob_result_info>> raids;
  for (const int id : request.CharacterIds()) {
    if (id == me.Id()) continue;
    for (const Ref<rob_result_info>& raid : request.Character(id).Rows<rob_result_info>()) {
      if (raid->target_id == me.Id()) raids.push_back(raid);
    }
  }
  return raids;
}

/// Another player of the server who could raid the player: one in prey mode whose raids are open.
bool RaiderAbout(Request& request, Player me) {
  return std::ranges::any_of(request.CharacterIds(), [&](int id) {
    return HuntsInPrey(request, me, id) &&
           SystemOpen(request, request.Character(id), ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ROB);
  });
}

/// A raider that the server plays comes for the player once, against the defence the player has set, so that there is
/// a raid to avenge.
Ref<rob_result_info> RaidThePlayer(Request& request, Player me) {
  const Player rival = NewRaider(request, me);
  rob_target_info& den = rival.Add<rob_target_info>();
  den.target_id = me.Id();
  den.target_name = me.Info().name;
  den.target_avatar = me.Info().avatar;
  rob_result_info& raid = rival.Add<rob_result_info>();
  const character_info& theirs = rival.Info();
  const character_info& mine = me.Info();
  raid.character_name = theirs.name;
  raid.character_avatar = theirs.avatar;
  raid.character_battle_power = theirs.battle_power;
  raid.character_level = theirs.level;
  raid.target_id = me.Id();
  raid.target_name = mine.name;
  raid.target_avatar = mine.avatar;
  raid.target_battle_power = mine.battle_power;
  raid.target_level = mine.level;
  raid.target_vip = mine.is_vip;
  raid.rob_id = den.id;
  // Two hours back, but never before the player was made, nor before this walk of the maze began, whose start is when
  // prey was chosen: an older raid would be no news to a new player, and would have found them in peace.
  DateTime start = std::max(request.now.AddHours(-2), DateTime::Parse(mine.create_time));
  if (const std::optional<DateTime> walked = DateTime::TryParse(me.One<character_maze_info>().maze_start_time))
    start = std::max(start, std::min(*walked, request.now));
  raid.battle_start_time = start.ToString();
  NoteBegun(request, rival.Id(), raid, start);
  raid.battle_end_time = std::min(start.AddMinutes(3), request.now).ToString();
  const std::array<std::vector<int>, kRounds> attack = DefenceOf(rival), defence = DefenceOf(me);
  // The raider takes the first two rounds and falls in the third, but a round with no defender is the raider's.
  std::array<int, kRounds> results = {kWon, kWon, kLost};
  for (int row = 0; row < kRounds; ++row) {
    if (defence[row].empty()) results[row] = kWon;
  }
  for (int row = 1; row <= kRounds; ++row) {
    rob_battle_info& round = rival.Add<rob_battle_info>();
    round.target_id = me.Id();
    round.result_id = den.id;
    round.row = row;
    round.attack_squad = SquadText(rival, attack[row - 1]);
    round.defend_squad = SquadText(me, defence[row - 1]);
    std::string attackers, defenders;
    for (const int unit : attack[row - 1])
      attackers += fmt::format("({},{})", unit, results[row - 1] == kWon ? 0.6 : 0);
    for (const int unit : defence[row - 1])
      defenders += fmt::format("({},{})", unit, results[row - 1] == kWon ? 0 : 0.4);
    round.attack_squad_left = attackers;
    round.defend_squad_left = defenders;
    round.result = results[row - 1];
    round.battle_time = raid.battle_start_time;
    AttackOf(raid, row) = round.attack_squad;
    ResultOf(raid, row) = round.result;
  }
  raid.defend_squad_1 = SquadText(me, defence[0]);
  raid.defend_squad_2 = SquadText(me, defence[1]);
  raid.defend_squad_3 = SquadText(me, defence[2]);
  raid.star = static_cast<int>(std::ranges::count(results, kWon));
  const maze_setting& setting = *request.tables.s_maze_setting;
  const std::array<const std::string*, kRounds> loot = {&setting.rob_award_star_1, &setting.rob_award_star_2,
                                                        &setting.rob_award_star_3};
  for (int star = 1; star <= raid.star; ++star) LootOf(raid, star) = *loot[star - 1];
  return rival.Rows<rob_result_info>().Find(&rob_result_info::id, raid.id);
}

void SendRaidsOn(Request& request, const std::vector<Ref<rob_result_info>>& raids) {
  RecordList<rob_result_info> list;
  for (const Ref<rob_result_info>& raid : raids) list.Add(raid);
  request.reply.SendOthers(list);
}

void RobGetLog(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  std::vector<Ref<rob_result_info>> raids = RaidsOn(request, me);
  // In peace no raider finds the player. Raiders are other players: where one could come, only those who came are
  // logged, since a raid made up for a player would stand in their own log too. A character made in this request is
  // not among the owners yet.
  if (raids.empty() && InPrey(me) && SystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE_DEFENCE) &&
      !RaiderAbout(request, me))
    raids.push_back(RaidThePlayer(request, me));
  request.SendMine<rob_result_info>();
  request.SendMine<rob_target_info>();
  SendRaidsOn(request, raids);
}

/// The rounds of a raid by or on the player.
void RobGetLogDetail(Request& request, int id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  Ref<rob_result_info> raid = me.Rows<rob_result_info>().Find(&rob_result_info::id, id);
  int raider = me.Id();
  if (!raid) {
    for (const Ref<rob_result_info>& each : RaidsOn(request, me)) {
      if (each->id == id) raid = each;
    }
    Require(raid != nullptr, "There is no such raid.");
    raider = raid->character_id;
  }
  RecordList<rob_battle_info> rounds;
  for (const Ref<rob_battle_info>& round : request.Character(raider).Rows<rob_battle_info>()) {
    if (round->result_id == raid->rob_id && round->result != kNotFought) rounds.Add(round);
  }
  request.reply.SendOthers(rounds);
}

/// A raid on the player, returned within five days, once and for moves of the maze: a target of the raider.
void RobRevenge(Request& request, int id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ROB);
  Ref<rob_result_info> suffered;
  for (const Ref<rob_result_info>& raid : RaidsOn(request, me)) {
    if (raid->id == id) suffered = raid;
  }
  Require(suffered != nullptr, "There is no such raid on you.");
  Require(suffered->is_revenge == 0, "A revenge can't be avenged.");
  Require(suffered->have_revenge == 0, "You have taken up this revenge already.");
  // Raider and victim may each have moved their clock on: the days are the server's.
  const std::optional<DateTime> begun = BegunOnCalendar(request, *suffered);
  Require(begun && (request.ServerNow() - *begun).TotalDays() < kRevengeDays + 1, "That raid is too long ago.");
  const Player raider = request.Character(suffered->character_id);
  Require(raider.Exists(), "That raider is gone.");
  character_maze_info& maze = me.One<character_maze_info>();
  RecoverMoves(request, me);
  Require(maze.maze_move >= kRevengeMoves, "You have too few moves for a revenge.");
  maze.maze_move -= kRevengeMoves;
  rob_target_info& target = AddTarget(request, me, raider);
  target.revenge_id = suffered->id;
  suffered->have_revenge = 1;
  request.store.Shared<raid_begun>(raider.Id()).RemoveIf([&](const raid_begun& each) {
    return each.raid_id == suffered->id;
  });
  SendRaidsOn(request, RaidsOn(request, me));
  request.SendMine<character_maze_info>();
}

/// A trap potion is laid in the player's maze against raiders, in place of the one laid before.
bool LayTrap(Request& request, Player me, int id, int num) {
  const Ref<potion_config> potion = request.tables.dict_potion_config.Get(id);
  const Ref<buff_config> buff = potion ? request.tables.dict_buff_config.Get(potion->buff_id) : nullptr;
  if (!buff || buff->buff_type != kTrapBuff) return false;
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE_DEFENCE);
  Require(num == 1, "One trap is laid at a time.", ErrorCode::BadRequest);
  me.Pay(id, 1);
  me.One<character_maze_info>().maze_buff_trap = ToText(id);
  return true;
}

}  // namespace

Ref<rob_result_info> RaidOf(Player me, int target) {
  return me.Rows<rob_result_info>().Find(&rob_result_info::rob_id, target);
}

bool RaidOpen(Request& request, Player me, const rob_target_info& target) {
  if (const Ref<rob_result_info> raid = RaidOf(me, target.id))
    return !Finished(*raid) && request.now < Deadline(request, *raid);
  const std::optional<DateTime> over = DateTime::TryParse(target.over_time);
  return over && request.now < *over;
}

int RoundsFought(Player me, int target) {
  int fought = 0;
  for (const Ref<rob_battle_info>& round : me.Rows<rob_battle_info>())
    fought += round->result_id == target && round->result != kNotFought ? 1 : 0;
  return fought;
}

bool RaidFoughtHere(Player me, const rob_target_info& target) {
  if (target.revenge_id > 0) return true;
  const character_maze_info& maze = me.One<character_maze_info>();
  return target.maze_id == maze.current_maze && target.maze_room_id == maze.current_index;
}

void LeaveFloorRaids(Request& request, Player me) {
  for (const Ref<rob_target_info>& target : me.Rows<rob_target_info>()) {
    if (target->revenge_id > 0) continue;
    if (const Ref<rob_result_info> raid = RaidOf(me, target->id); raid && !Finished(*raid))
      Finish(request, me, *raid, *target);
  }
  me.Rows<rob_target_info>().RemoveIf([](const rob_target_info& target) { return target.revenge_id == 0; });
}

void RegisterPlunder(Features& features) {
  // A deleted raider's starts date revenges that nobody can take on it any more.
  features.on_delete_character.push_back(
      [](Request& request, Player gone) { request.store.DropShared<raid_begun>(gone.Id()); });
  features.On("RobSearch", RobSearch);
  features.On("RobStartBattle", RobStartBattle);
  features.On("RobEndBattle", RobEndBattle);
  features.On("RobGetLog", RobGetLog);
  features.On("RobGetLogDetail", RobGetLogDetail);
  features.On("RobRevenge", RobRevenge);
  features.item_uses.push_back(LayTrap);
}

}  // namespace tavu::server
