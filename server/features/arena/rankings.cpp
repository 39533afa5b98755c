// The leaderboards: the top of a server, or of every server, by power, campaign progress, tower floor and plunder
// stars, and the player's standing on each, and their guild's among the server's guilds. A server's boards are filled
// out with computer-played contenders on first need, so that they hold a hundred.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/wire/leader_board.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/arena/leaderboards.h"
#include "server/features/common/characters.h"
#include "server/features/common/class_power.h"
#include "server/features/common/guilds.h"

namespace tavu::server {

/// A server whose boards have been filled out with contenders.
struct board_contenders : Record {
  TAVU_REFLECTED(board_contenders);
  int made = 0;
};

/// One of them, so that a request that made them ranks them however often it asks, before they are saved.
struct board_contender : Record {
  TAVU_REFLECTED(board_contender);
  int character_id = 0;
};

/// The last round of a power contest whose places a server has settled.
struct contest_round : Record {
  TAVU_REFLECTED(contest_round);
  int contest = 0;
  std::string ended;
};

/// The last arena week whose places a server has settled, by the midnight its Monday began.
struct arena_week : Record {
  TAVU_REFLECTED(arena_week);
  std::string began;
};

TAVU_REFLECT(board_contenders, void, made);
TAVU_REFLECT(board_contender, void, character_id);
TAVU_REFLECT(contest_round, void, contest, ended);
TAVU_REFLECT(arena_week, void, began);

namespace {

using Board = LeaderBoardType;
constexpr int kMostRows = 100;
constexpr std::size_t kPodium = 3;
constexpr int kContenders = 100;
constexpr int kCampaignProgress = 60;

/// Whom a name calls to mind, so that the portrait beside it fits it.
enum class Bearer { Man, Woman, Anyone };
struct Stem {
  const char* name;
  Bearer bearer;
};
constexpr std::array kStems{
    Stem{"Aldric", Bearer::Man},   Stem{"Bevan", Bearer::Man},      Stem{"Cerys", Bearer::Woman},
    Stem{"Dagny", Bearer::Woman},  Stem{"Edrin", Bearer::Man},      Stem{"Fenna", Bearer::Woman},
    Stem{"Garrow", Bearer::Man},   Stem{"Hesper", Bearer::Woman},   Stem{"Ilsa", Bearer::Woman},
    Stem{"Jory", Bearer::Anyone},  Stem{"Kestrel", Bearer::Anyone}, Stem{"Lorne", Bearer::Man},
    Stem{"Maelis", Bearer::Woman}, Stem{"Nyssa", Bearer::Woman},    Stem{"Orrin", Bearer::Man},
    Stem{"Perrin", Bearer::Man},   Stem{"Rhosyn", Bearer::Woman},   Stem{"Sable", Bearer::Anyone},
    Stem{"Tamsin", Bearer::Woman}, Stem{"Ulric", Bearer::Man}};
constexpr std::array kEpithets{"", " Ash", " Vell", " Grey", " Thorn"};
/// By profession and bearer, the number of the portrait (Icon_Avatar_<profession>_<number>): a warrior's veteran,
/// shieldmaiden and squire, a mage's sage and elf, an assassin's spy, nomad and shadow.
constexpr int kPortraits[3][3] = {{1, 2, 3}, {1, 2, 2}, {2, 3, 1}};

/// The highest tower layer that a contender of that level and campaign stage could have cleared: its floor open at
/// that stage, its boss no higher in level. 0 when none is.
int TowerReached(Request& request, int level, int progress) {
  int reached = 0;
  for (const Ref<sky_tower_config>& layer : request.tables.dict_sky_tower_config) {
    const auto first = request.tables.dict_sky_tower_config.Find(&sky_tower_config::tower_level, layer->tower_level);
    const Ref<stage_config> stage = request.tables.dict_stage_config.Get(layer->id);
    if (first && first->unlock_stage < progress && stage && stage->level <= level)
      reached = std::max(reached, layer->id);
  }
  return reached;
}

/// The contenders of a new server's boards: levels, stages, floors and stars spread out, so that each board orders
/// them differently.
void MakeContenders(Request& request, int server_id) {
  RecordList<board_contenders> made = request.store.Shared<board_contenders>(server_id);
  if (made.Count() > 0) return;
  RecordList<board_contender> ids = request.store.Shared<board_contender>(server_id);
  auto note = MakeRef<board_contenders>();
  note->made = kContenders;
  made.Add(note);
  for (int index = 0; index < kContenders; ++index) {
    const int career = 1 + index % 3;
    // Each its own name: the names that FreeName avoids are those of the characters the request began with.
    const auto at = static_cast<std::size_t>(index);
    const Stem& named = kStems[at % kStems.size()];
    const std::string stem = std::string(named.name) + kEpithets[at / kStems.size() % kEpithets.size()];
    const Player who = NewCharacter(request, 0, server_id, FreeName(request, server_id, stem), career);
    auto noted = MakeRef<board_contender>();
    noted->character_id = who.Id();
    ids.Add(noted);
    const int level = 5 + (index * 37) % 36;
    who.SetLevel(level);
    character_info& info = who.Info();
    // Nobody plays a contender, so nothing else would reckon its power: a new character's of its class and level,
    // plus up to 139 more, as a player's gear would give.
    info.battle_power = NewCharacterPower(career, level) + (index * 53) % 140;
    info.avatar = fmt::format("Icon_Avatar_{}_{}", career, kPortraits[career - 1][static_cast<int>(named.bearer)]);
    // Each campaign stage is fought at about the level of its number: a contender stands a little either side of its
    // own.
    info.progress = std::clamp(level - 2 + (index * 29) % 5, 1, kCampaignProgress);
    info.maze_star = (index * 41) % 90;
    info.is_vip = index % 7 == 0 ? 1 + index % 3 : 0;
    who.One<character_statistic_info>().skytower_last_stage = TowerReached(request, level, info.progress);
    character_challenge_info& ladder = who.One<character_challenge_info>();
    ladder.ladder_score = (index * 61) % 1500;
    ladder.ladder_level = 1 + ladder.ladder_score / 300;
    ladder.win_counts = ladder.ladder_score / 25;
  }
}

/// What a board ranks by; the higher, the better.
int Score(Board board, const Player& who) {
  switch (board) {
    case kLeaderBoardFightPower:
    case kLeaderBoardFightPowerEvent:
      return who.Info().battle_power;
    case kLeaderBoardCampaign:
      return who.Info().progress;
    case kLeaderBoardLadder:
      return who.One<character_challenge_info>().ladder_score;
    case kLeaderBoardSkyTower:
      return who.One<character_statistic_info>().skytower_last_stage;
    case kLeaderBoardPlunder:
      return who.Info().maze_star;
  }
  return 0;
}

template <class Row>
Ref<Row> MakeRow(Request& request, const Player& who, int order) {
  const character_info& info = who.Info();
  const character_challenge_info& ladder = who.One<character_challenge_info>();
  auto row = MakeRef<Row>();
  row->id = info.id;
  row->character_id = info.id;
  ShowOnBoard(*row, info, order);
  row->stage = info.progress;
  row->tower = who.One<character_statistic_info>().skytower_last_stage;
  row->ladder_level = ladder.ladder_level;
  row->ladder_score = ladder.ladder_score;
  if constexpr (std::is_same_v<Row, lb_rob_info>) row->rob_star = info.maze_star;
  if constexpr (std::is_same_v<Row, lb_ladder_info>) row->win_count = ladder.win_counts;
  static_cast<void>(request);
  return row;
}

template <class Row>
void SendBoard(Request& request, const std::vector<Player>& ranked, int start, int count) {
  RecordList<Row> rows;
  for (int index = start; index < std::min<int>(start + count, static_cast<int>(ranked.size())); ++index) {
    rows.Add(MakeRow<Row>(request, ranked[static_cast<std::size_t>(index)], index + 1));
  }
  request.reply.SendOthers(rows);
}

/// The characters of the player's server, or of every server, unranked.
std::vector<Player> Candidates(Request& request, bool everyServer) {
  const int server_id = request.Me().Info().server_id;
  MakeContenders(request, server_id);
  // The characters saved, and the contenders this request may have made: the saved list lacks those until it ends.
  std::vector<int> ids = request.CharacterIds();
  for (const Ref<board_contender>& noted : request.store.Shared<board_contender>(server_id)) {
    if (std::ranges::find(ids, noted->character_id) == ids.end()) ids.push_back(noted->character_id);
  }
  std::vector<Player> players;
  for (const int id : ids) {
    const Player who = request.Character(id);
    if (everyServer || who.Info().server_id == server_id) players.push_back(who);
  }
  return players;
}

/// Best first on that board. Equal scores keep the older character first, so that places don't swap between two
/// looks.
std::vector<Player> RankedOn(const std::vector<Player>& players, Board board) {
  std::vector<std::pair<int, Player>> scored;
  for (const Player& who : players) scored.emplace_back(Score(board, who), who);
  std::ranges::stable_sort(scored, std::greater{}, [](const auto& entry) { return entry.first; });
  std::vector<Player> ranked;
  for (const auto& [score, who] : scored) ranked.push_back(who);
  return ranked;
}

std::vector<Player> Ranked(Request& request, Board board, bool everyServer) {
  return RankedOn(Candidates(request, everyServer), board);
}

/// A board type's kind and reach: the type itself, plus 10000 across servers; 20003 is the ladder across servers.
struct BoardType {
  Board board;
  bool everyServer;
};

BoardType ReadType(LeaderBoardType type) {
  const bool everyServer = type > kLeaderBoardInterServer;
  const int base = type == kLeaderBoardWorshipLadder ? kLeaderBoardLadder
                   : everyServer                     ? type - kLeaderBoardInterServer
                                                     : type;
  const bool known = base == kLeaderBoardFightPower || base == kLeaderBoardCampaign || base == kLeaderBoardLadder ||
                     base == kLeaderBoardSkyTower || base == kLeaderBoardPlunder ||
                     (base == kLeaderBoardFightPowerEvent && !everyServer);
  Require(known, "There is no such board.", ErrorCode::BadRequest);
  return {static_cast<Board>(base), everyServer};
}

/// The lowest share a standing can be: a whole 1 would read as first place.
constexpr float kLastShare = 0.99F;

/// A standing as the client reads it: within the hundred listed, the place; below, the share of the board above.
float PlaceAmong(int place, int count) {
  if (place <= kMostRows) return static_cast<float>(place);
  // In whole hundredths, as a share is shown.
  const float share = std::round(static_cast<float>(place) * 100.0F / static_cast<float>(count)) / 100.0F;
  return std::min(share, kLastShare);
}

/// The place on this server's board.
float PlaceOf(const std::vector<Player>& players, Board board, int me) {
  const std::vector<Player> ranked = RankedOn(players, board);
  const auto found = std::ranges::find_if(ranked, [&](const Player& who) { return who.Id() == me; });
  return PlaceAmong(static_cast<int>(found - ranked.begin()) + 1, static_cast<int>(ranked.size()));
}

struct GuildStanding {
  int power = 0;
  float place = kLastShare;
};

/// The player's guild's power and its place among this server's guilds by power; equal powers keep the older guild
/// first. A player in no guild has no power and stands behind every guild, so as never to read as first.
GuildStanding GuildOf(Request& request, const Player& me) {
  std::vector<std::pair<int, int>> powers;  // Guild and power, in the order they were founded.
  for (const Ref<guild_info>& guild : Guilds(request)) {
    if (guild->server_id == me.Info().server_id) powers.emplace_back(guild->id, GuildPower(request, guild->id));
  }
  std::ranges::stable_sort(powers, std::greater{}, [](const auto& guild) { return guild.second; });
  const auto count = static_cast<int>(powers.size());
  const auto mine = std::ranges::find(powers, me.Info().guild_id, [](const auto& guild) { return guild.first; });
  if (mine != powers.end()) {
    return {mine->second, PlaceAmong(static_cast<int>(mine - powers.begin()) + 1, count)};
  }
  // Behind every guild; on a server that has none yet, that is the last share.
  return {0, count == 0 ? kLastShare : PlaceAmong(count + 1, count + 1)};
}

/// The player's standing on each board of the server.
Ref<today_leader_board_info> Standing(Request& request) {
  const Player me = request.Me();
  const std::vector<Player> players = Candidates(request, false);
  const auto place = [&](Board board) { return PlaceOf(players, board, me.Id()); };
  auto today = MakeRef<today_leader_board_info>();
  today->id = me.Id();
  today->battle_power = Score(kLeaderBoardFightPower, me);
  today->battle_power_rank = place(kLeaderBoardFightPower);
  today->stage_progress = Score(kLeaderBoardCampaign, me);
  today->stage_progress_rank = place(kLeaderBoardCampaign);
  today->ladder_score = Score(kLeaderBoardLadder, me);
  today->ladder_rank = place(kLeaderBoardLadder);
  today->tower = Score(kLeaderBoardSkyTower, me);
  today->tower_rank = place(kLeaderBoardSkyTower);
  today->battle_power_once = Score(kLeaderBoardFightPowerEvent, me);
  today->battle_power_rank_once = place(kLeaderBoardFightPowerEvent);
  const GuildStanding guild = GuildOf(request, me);
  today->guild_battle_power = guild.power;
  today->guild_battle_power_rank = guild.place;
  return today;
}

/// The player's own place on the ladder across servers, which the ladder's first fifty show beneath their rows.
void StampLadderPlace(Request& request, const std::vector<Player>& ranked) {
  const Player me = request.Me();
  const auto found = std::ranges::find_if(ranked, [&](const Player& who) { return who.Id() == me.Id(); });
  me.One<character_challenge_info>().rank = found == ranked.end() ? 0 : static_cast<int>(found - ranked.begin()) + 1;
  request.SendMine<character_challenge_info>();
}

/// Types 1 to 7 rank the player's server, 10001 to 10006 and 20003 every server. Computer-played rivals of other
/// features are ranked too, as their players would be. The power and ladder boards' first three come with their
/// profiles, for their podiums.
void GetTopLeaderBoard(Request& request, LeaderBoardType type, int start, int count) {
  const BoardType kind = ReadType(type);
  Require(start >= 0 && count >= 1 && count <= kMostRows, "A board shows at most a hundred places.",
          ErrorCode::BadRequest);
  const std::vector<Player> ranked = Ranked(request, kind.board, kind.everyServer);
  if (kind.board == kLeaderBoardFightPower || kind.board == kLeaderBoardLadder) {
    for (auto place = static_cast<std::size_t>(start); place < std::min<std::size_t>(ranked.size(), kPodium); ++place) {
      request.SendProfile(ranked[place].Id());
    }
  }
  switch (kind.board) {
    case kLeaderBoardFightPower:
      return SendBoard<lb_battle_power_info>(request, ranked, start, count);
    case kLeaderBoardFightPowerEvent:
      // The contest's panel shows the player's place beside the board, and asks for nothing else.
      request.reply.Send(Standing(request));
      return SendBoard<lb_battle_power_once_info>(request, ranked, start, count);
    case kLeaderBoardCampaign:
      return SendBoard<lb_stage_info>(request, ranked, start, count);
    case kLeaderBoardLadder:
      if (kind.everyServer) StampLadderPlace(request, ranked);
      return SendBoard<lb_ladder_info>(request, ranked, start, count);
    case kLeaderBoardSkyTower:
      return SendBoard<lb_tower_info>(request, ranked, start, count);
    case kLeaderBoardPlunder:
      return SendBoard<lb_rob_info>(request, ranked, start, count);
  }
}

/// Whichever board asked.
void GetMyLeaderBoard(Request& request, LeaderBoardType type) {
  // The standing is this server's; the fight-power contest tells its own place with its board.
  Require(!ReadType(type).everyServer && type != kLeaderBoardFightPowerEvent, "There is no such board.",
          ErrorCode::BadRequest);
  request.reply.Send(Standing(request));
}

/// The prizes of the arena week's places and of the power contest's, as their panels show them, and the mails that
/// bring one: "%num%" is the place.
constexpr int kArenaWeekPrizes = 0, kContestPrizes = 1;
constexpr int kArenaPrizeMail = 7202, kContestPrizeMail = 7201;

/// The first and last place of a prize tier, which its condition names as "(first,last)".
std::optional<std::pair<int, int>> PlacesOf(const ladder_award_config& tier) {
  const std::vector<id_and_num>& places = DataParserHelper::getIdAndNumsFromString(tier.condition);
  if (places.size() != 1 || places.front().id < 1 || places.front().num < places.front().id) return std::nullopt;
  return std::pair{places.front().id, places.front().num};
}

void MailPrize(Request& request, const Player& who, int mail_id, int place, const std::string& prize) {
  const Ref<mail_config> text = request.tables.dict_mail_config.Get(mail_id);
  if (!text || prize.empty()) return;
  mail_info& mail = who.Add<mail_info>();
  mail.title = text->title;
  mail.content = Replace(text->content, "%num%", ToText(place));
  mail.attachment = prize;
  mail.start_time = request.ServerNow().ToString();
  mail.date = request.ServerNow().ToString("yyyy-MM-dd HH:mm");
}

/// Mails each player at a place of a prize tier of that type the tier's prize; the computer-played read no mail.
void MailPlaces(Request& request, const std::vector<Player>& ranked, int type, int mail_id) {
  for (const Ref<ladder_award_config>& tier : request.tables.dict_ladder_award_config) {
    const auto places = tier->type == type ? PlacesOf(*tier) : std::nullopt;
    if (!places) continue;
    for (int place = places->first; place <= std::min<int>(places->second, std::ssize(ranked)); ++place) {
      const Player& who = ranked[static_cast<std::size_t>(place - 1)];
      if (who.Info().account_id > 0) MailPrize(request, who, mail_id, place, tier->award);
    }
  }
}

/// Once a round of a power contest has ended, the next operation on the server settles its places: the characters are
/// ranked as the contest's board ranks them then, and each player at a place of a prize tier is mailed the tier's
/// prize. A server that saw no earlier round end notes the round without mailing, as it wasn't there to watch it. The
/// rounds are the server's: a clock moved on past a round's end would settle it early, and the next request from a
/// clock that wasn't would settle the round before again, mailing its prizes once more.
void SettleContests(Request& request, Player me) {
  RecordList<contest_round> settled = request.store.Shared<contest_round>(me.Info().server_id);
  for (const Ref<activity_config>& contest : request.tables.dict_activity_config) {
    const TimeSpan moved = RoundsEnded(*contest, request.ServerNow());
    if (moved == TimeSpan()) continue;
    const std::string ended = (DateTime::Parse(contest->starttime) + moved).ToString();
    Ref<contest_round> noted = settled.Find([&](const contest_round& row) { return row.contest == contest->id; });
    if (noted && noted->ended == ended) continue;
    const bool watched = static_cast<bool>(noted);
    if (!noted) {
      noted = MakeRef<contest_round>();
      noted->contest = contest->id;
      settled.Add(noted);
    }
    noted->ended = ended;
    if (!watched) continue;
    MailPlaces(request, RankedOn(Candidates(request, false), kLeaderBoardFightPowerEvent), kContestPrizes,
               kContestPrizeMail);
  }
}

/// The arena's week begins at Monday's midnight, as its panel counts it.
DateTime ArenaWeekBegan(DateTime now) {
  const DateTime day = now.Date();
  return day.AddDays(-((static_cast<int>(day.DayOfWeek()) + 6) % 7));
}

/// Once an arena week has ended, the next operation on the server settles its places, in the rest that begins the next
/// week: the characters are ranked as the server's ladder board ranks them then, and each player at a place of a
/// weekly prize tier is mailed the tier's prize. Only a player who has scored on the ladder holds a place, so that
/// one who never fought isn't paid for standing among the contenders. As with the contest, a server that saw no
/// earlier week end only notes the week, and the weeks are the server's calendar's.
void SettleArenaWeek(Request& request, Player me) {
  RecordList<arena_week> settled = request.store.Shared<arena_week>(me.Info().server_id);
  const std::string began = ArenaWeekBegan(request.ServerNow()).ToString();
  if (settled.empty()) {
    settled.Add(MakeRef<arena_week>());
    settled.First()->began = began;
    return;
  }
  if (settled.First()->began >= began) return;
  settled.First()->began = began;
  std::vector<Player> ranked = RankedOn(Candidates(request, false), kLeaderBoardLadder);
  // The board is best first, so those who never scored are its tail, and leaving them out moves nobody's place.
  std::erase_if(ranked, [](const Player& who) { return Score(kLeaderBoardLadder, who) <= 0; });
  MailPlaces(request, ranked, kArenaWeekPrizes, kArenaPrizeMail);
}

}  // namespace

int BoardHolder(Request& request, LeaderBoardType type, int place) {
  const BoardType kind = ReadType(type);
  const std::vector<Player> ranked = Ranked(request, kind.board, kind.everyServer);
  return place >= 1 && place <= static_cast<int>(ranked.size()) ? ranked[static_cast<std::size_t>(place - 1)].Id() : 0;
}

void RegisterRankings(Features& features) {
  features.On("GetTopLeaderBoard", GetTopLeaderBoard);
  features.On("GetMyLeaderBoard", GetMyLeaderBoard);
  features.after_operation.push_back(SettleContests);
  features.after_operation.push_back(SettleArenaWeek);
}

}  // namespace tavu::server
