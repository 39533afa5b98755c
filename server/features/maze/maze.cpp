#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/maze_move_rules.h"
#include "data/wire/daily_buy.h"
#include "data/wire/market_type.h"
#include "data/wire/system_unlock.h"
#include "data/wire/task_type.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/characters.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/market.h"
#include "server/features/common/maze_market.h"
#include "server/features/common/systems.h"
#include "server/features/maze/raids.h"

namespace tavu::server {
namespace {

constexpr int kCampRoom = 1, kEasyRoom = 21, kNormalRoom = 22, kBossRoom = 24;
constexpr int kChestFirst = 11, kChestLast = 20, kOpenChestFirst = 14, kOpenChestLast = 18;
/// Where the player stands on entering a floor: its middle, with no door to walk in from.
constexpr int kCentre = 4;
constexpr int kWin = 1;
constexpr float kWinChance = 0.4f, kDrawChance = 0.2f;
constexpr const char* kRoomLoot = "(1,150)&(310001,2)";
constexpr int kFreeResets = ENUM_CONDITION_DAILY_MAZE_RESET_COUNT,
              kPaidResets = ENUM_DAILY_BUY_DAILY_BUY_MAZE_RESET_COUNT;
constexpr int kMazeBuffType = 5;
constexpr int kBuffsOffered = 2;
constexpr int kHandGameRoom = 5, kDiceRoom = 6, kQuizRoom = 7;
constexpr int kLoss = 0, kDraw = 2;
constexpr int kQuestions = 3;
constexpr const char* kConsolation = "(1,100)";
constexpr int kShopRoom = 3;
constexpr int kBuffShop = 3;
constexpr int kMostBoughtAtOnce = 999;
constexpr int kSlotsPerRoom = 100;
constexpr int kFightPotionBuff = 7;

/// The campaign chapter of the player's stage; the first before any.
int ChapterReached(Request& request, Player me) {
  const Ref<stage_config> stage = request.tables.dict_stage_config.Get(me.Info().stage);
  return stage ? std::max(stage->chapter_id, 1) : 1;
}

const maze_map_config& FloorOf(Request& request, int id) {
  return *Require(request.tables.dict_maze_map_config.Get(id), "There is no such maze floor.");
}

bool IsFight(int type) { return type == kEasyRoom || type == kNormalRoom || type == kBossRoom; }

/// The easy and the normal rooms meet the first and the last of the ordinary monster rows, the boss room the boss row.
int MonsterFor(Request& request, int type) {
  int easy = 0, normal = 0, boss = 0;
  for (const Ref<maze_monster_config>& row : request.tables.dict_maze_monster_config) {
    if (row->is_boss > 0) {
      if (boss == 0) boss = row->id;
    } else {
      if (easy == 0) easy = row->id;
      normal = row->id;
    }
  }
  return type == kBossRoom ? boss : type == kNormalRoom ? normal : type == kEasyRoom ? easy : 0;
}

/// The loot row of a kind of chest; the first of the table.
Ref<maze_loot_config> LootOf(Request& request, int type) {
  if (type < kChestFirst || type > kChestLast) return nullptr;
  return request.tables.dict_maze_loot_config.Find(
      [type](const maze_loot_config& row) { return row.loot_type == type; });
}

/// Two different blessings of the maze for the buff camp to offer, which may be taken once.
void RollBuffs(Request& request, character_maze_info& maze) {
  std::vector<int> pool;
  for (const Ref<buff_config>& row : request.tables.dict_buff_config) {
    if (row->buff_type == kMazeBuffType) pool.push_back(row->id);
  }
  std::string offer;
  for (int pick = 0; pick < kBuffsOffered && !pool.empty(); ++pick) {
    const auto taken = pool.begin() + Random::Range(0, static_cast<int>(pool.size()));
    offer += fmt::format("{}({})", offer.empty() ? "" : ",", *taken);
    pool.erase(taken);
  }
  maze.maze_buff_pool = offer;
  maze.maze_buff_enable = 1;
}

/// Each shop room's goods: the maze market's rows, in slots numbered from its room's index times 100.
void StockShops(Request& request, Player me) {
  me.Rows<market_info>().RemoveIf(
      [](const market_info& row) { return row.market_type == ENUM_MARKET_TYPE_MARKET_MAZE; });
  for (const Ref<maze_room_info>& room : me.Rows<maze_room_info>()) {
    if (room->type != kShopRoom) continue;
    int slot = room->index * kSlotsPerRoom;
    for (const Ref<market_config>& good : request.tables.dict_market_config) {
      if (good->market_type != ENUM_MARKET_TYPE_MARKET_MAZE) continue;
      Stock(request, me.Add<market_info>(), *good,
            {.market_type = ENUM_MARKET_TYPE_MARKET_MAZE,
             .slot = ++slot,
             .price_type = ENUM_CONDITION_DIAMOND,
             .price = good->diamond});
    }
  }
}

/// Lays the floor out: the camp where it is entered, the guardian at its far end, and the refresh rows' rooms between
/// them, in their order from the south-west.
void BuildFloor(Request& request, Player me, const maze_map_config& floor) {
  character_maze_info& maze = me.One<character_maze_info>();
  std::vector<int> kinds;
  for (const Ref<maze_room_refresh_config>& row : request.tables.dict_maze_room_refresh_config) {
    if (row->maze_map != floor.id) continue;
    for (int i = DataParserHelper::getIntListFromString(row->room_count).front(); i > 0; --i)
      kinds.push_back(row->room_type);
  }
  std::size_t next = 0;
  for (int index = 1; index <= floor.width * floor.height; ++index) {
    maze_room_info& room = me.FindOrAdd(&maze_room_info::index, index);
    const int type = index == floor.start_point  ? kCampRoom
                     : index == floor.boss_point ? kBossRoom
                     : next < kinds.size()       ? kinds[next++]
                                                 : kCampRoom;
    room.maze_id = floor.id;
    room.type = type;
    room.style = 1 + index % 5;
    room.open = index == floor.start_point;
    // The camp and the guardian's hall are known from the start; the rest as they are opened.
    room.show = index == floor.start_point || index == floor.boss_point;
    room.monster = MonsterFor(request, type);
    room.monster_level = floor.level;
    room.loot = IsFight(type) || (type >= kChestFirst && type <= kChestLast) ? kRoomLoot : "";
    room.loot_id = 0;
    if (const Ref<maze_loot_config> chest = LootOf(request, type)) {
      room.loot_id = chest->id;
      room.loot = chest->loot;
    }
    room.battle = room.looted = room.robbed = 0;
  }
  StockShops(request, me);
  maze.current_maze = floor.id;
  maze.maze_level = std::max(maze.maze_level, floor.level);
  maze.room_opened = 1;
  // The exploration chests are earned afresh on each floor.
  me.Rows<task_info>().RemoveIf([&](const task_info& record) {
    const Ref<task_config> task = request.tables.dict_task_config.Get(record.task_id);
    return task && task->type == ENUM_TASK_TYPE_MAZE_ROOM_TASK;
  });
  maze.current_index = floor.start_point;
  maze.current_enter = kCentre;
  maze.boss_clear = 0;
  maze.monster_level = floor.level;
  maze.maze_start_time = request.now.ToString();
  RollBuffs(request, maze);
}

/// The most moves that come back by themselves, as the client shows.
int MostRegained(const Request& request, Player me) {
  return MazeMoveRules::MostRegained(request.tables, LearntTechLevel(request, me, MazeMoveRules::kMoveMaxTech).Get(),
                                     me.Info().is_vip);
}

/// The moves held once those come back since the last count are added, as the client counts them.
MazeMoveRules::Count Recounted(const Request& request, Player me, const character_maze_info& maze) {
  const int period =
      MazeMoveRules::PeriodSeconds(request.tables, LearntTechLevel(request, me, MazeMoveRules::kMoveRecoverTech).Get());
  const long long since = MazeMoveRules::SecondsSince(maze.maze_move_sync_time, request.now);
  return MazeMoveRules::Regained(maze.maze_move, MostRegained(request, me), since, maze.maze_move_left_time, period);
}

void MazeGetInfo(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  character_maze_info& maze = me.One<character_maze_info>();
  if (maze.current_maze == 0) {
    const auto first =
        Require(request.tables.dict_maze_map_config.Find([](const maze_map_config& row) { return row.level == 1; }),
                "This server has no maze.");
    BuildFloor(request, me, *first);
    // The first floor is entered with every move that comes back by itself; later floors keep what is held.
    maze.maze_move = MostRegained(request, me);
    maze.maze_move_sync_time = request.now.ToString();
    maze.maze_move_left_time = 0;
  }
  RecoverMoves(request, me);
  SendRooms(request, me);
}

void MazeRoomOpen(Request& request, int index, int enter) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  character_maze_info& maze = me.One<character_maze_info>();
  const maze_map_config& floor = FloorOf(request, maze.current_maze);
  maze_room_info& room = RoomOf(me, index);
  const int x = (index - 1) % floor.width, y = (index - 1) / floor.width;
  const int here_x = (maze.current_index - 1) % floor.width, here_y = (maze.current_index - 1) / floor.width;
  Require(room.open != 0 || std::abs(x - here_x) + std::abs(y - here_y) == 1, "That room is out of reach.");
  RecoverMoves(request, me);
  if (room.open == 0) {
    Require(maze.maze_move >= floor.maze_move_cost, "You have no moves left.");
    maze.maze_move -= floor.maze_move_cost;
    room.open = 1;
    room.show = 1;
    ++maze.room_opened;
  }
  maze.current_index = index;
  maze.current_enter = enter;
  SendRooms(request, me);
}

void MazeRoomEndBattle(Request& request, int index, int result) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  character_maze_info& maze = me.One<character_maze_info>();
  Require(index == maze.current_index, "You are not in that room.");
  maze_room_info& room = RoomOf(me, index);
  Require(room.monster > 0 && room.looted == 0, "Nothing is left to fight here.");
  room.battle = 1;
  if (result == kWin) {
    room.looted = 1;
    me.Give(room.loot);
    if (room.type == kBossRoom) maze.boss_clear = 1;
  }
  SendRooms(request, me);
}

/// The blessing lasts its time, and replaces the one carried before.
void GiveMazeBuff(Request& request, Player me, const buff_config& row) {
  character_maze_info& maze = me.One<character_maze_info>();
  if (const Ref<buff_info> old = me.Rows<buff_info>().Find(&buff_info::buff_id, ParseInt(maze.maze_buff_current, 0)))
    me.Rows<buff_info>().RemoveIf([&](const buff_info& each) { return each.buff_id == old->buff_id; });
  buff_info& carried = me.Add<buff_info>();
  carried.buff_id = row.id;
  carried.buff_type = row.buff_type;
  carried.start_time = request.now.ToString();
  carried.end_time = request.now.AddSeconds(row.last_time).ToString();
  maze.maze_buff_current = ToText(row.id);
  maze.maze_buff_endtime = carried.end_time;
}

/// A fresh layout of a floor reached before, the current one among them: free while the day's free resets last, then
/// for diamonds. The floor below the deepest reached opens once its guardian has fallen, for nothing.
void MazeRefresh(Request& request, int use_diamond, int next_stage_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  character_maze_info& maze = me.One<character_maze_info>();
  const maze_map_config& next = FloorOf(request, next_stage_id);
  const maze_map_config& here = FloorOf(request, maze.current_maze);
  if (next.level > maze.maze_level) {
    Require(next.level == maze.maze_level + 1 && here.level == maze.maze_level, "That floor is not the next one down.");
    Require(maze.boss_clear >= 1, "The guardian of this floor still stands.");
    Require(next.chapter <= ChapterReached(request, me), "Clear more of the campaign to go down there.");
  } else if (FreeUsesLeft(request, me, kFreeResets) > 0) {
    me.Give(kFreeResets, 1);
  } else {
    Require(use_diamond == 1, "No free resets are left today.");
    PayDailyPurchase(request, me, kPaidResets);
  }
  LeaveFloorRaids(request, me);
  // The moves held, bought ones among them, go down to the new floor; those come back meanwhile are counted first.
  RecoverMoves(request, me);
  BuildFloor(request, me, next);
  SendRooms(request, me);
}

/// Peace, or prey open to raids: only on a floor that allows raiding.
void MazeSetPvp(Request& request, int pvp) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  Require(pvp == 0 || pvp == 1, "There is no such mode.", ErrorCode::BadRequest);
  character_maze_info& maze = me.One<character_maze_info>();
  Require(pvp == 0 || FloorOf(request, maze.current_maze).pvp > 0, "This floor can't be raided.");
  maze.pvp_mode = pvp;
  request.SendMine<character_maze_info>();
}

/// The room the player stands in, which must be of one of those kinds and not yet done with.
maze_room_info& CurrentRoomOf(Request& request, Player me, std::initializer_list<int> kinds) {
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  maze_room_info& room = RoomOf(me, me.One<character_maze_info>().current_index);
  Require(std::ranges::count(kinds, room.type) > 0, "There is nothing like that here.");
  return room;
}

/// A chest of the room: the locked ones take their keys.
void MazeRoomLoot(Request& request, int index) {
  const Player me = request.Me();
  Require(index == me.One<character_maze_info>().current_index, "You are not in that room.");
  maze_room_info& room = CurrentRoomOf(request, me, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  Require(room.looted == 0, "This chest is empty.");
  if (const Ref<maze_loot_config> chest = request.tables.dict_maze_loot_config.Get(room.loot_id)) {
    if (!chest->cost.empty()) me.Pay(chest->cost);
  }
  room.looted = 1;
  me.Give(room.loot);
  SendRooms(request, me);
}

/// The hand game and the dice: the stake is taken, and the house decides; a win pays it twice, a draw gives it back.
void MazeRoomGamble(Request& request, int bet) {
  const Player me = request.Me();
  maze_room_info& room = CurrentRoomOf(request, me, {kHandGameRoom, kDiceRoom});
  Require(room.battle == 0, "This game is over.");
  const int game = room.type == kHandGameRoom ? 1 : 2;
  const maze_gamble_setting& setting = *request.tables.s_maze_gamble_setting;
  const auto& stakes = DataParserHelper::getIdAndNumsFromString(game == 1 ? setting.bet_type_1 : setting.bet_type_2);
  Require(bet >= 1 && bet <= std::ssize(stakes), "There is no such stake.", ErrorCode::BadRequest);
  const auto [item, amount] = stakes[bet - 1];
  me.Pay(item, amount);
  const float roll = Random::Value();
  const int result = roll < kWinChance ? kWin : roll < kWinChance + kDrawChance ? kDraw : kLoss;
  const std::string award = result == kWin    ? fmt::format("({},{})", item, 2 * amount)
                            : result == kDraw ? fmt::format("({},{})", item, amount)
                                              : std::string(kConsolation);
  me.Give(award);
  room.battle = room.looted = 1;
  me.Rows<maze_gamble_result_info>().RemoveIf([](const maze_gamble_result_info&) { return true; });
  maze_gamble_result_info& record = me.Add<maze_gamble_result_info>();
  record.maze_room_id = room.index;
  record.gameble_type = game;
  record.award = award;
  record.result = result;
  SendRooms(request, me);
}

/// The riddles: the prizes of the questions answered right, once.
void MazeRoomAnswer(Request& request, int count) {
  const Player me = request.Me();
  maze_room_info& room = CurrentRoomOf(request, me, {kQuizRoom});
  Require(room.battle == 0, "The riddles have been answered.");
  Require(count >= 0 && count <= kQuestions, "That is no count of answers.", ErrorCode::BadRequest);
  const maze_gamble_setting& setting = *request.tables.s_maze_gamble_setting;
  const std::string* prizes[] = {&setting.question_loot_1, &setting.question_loot_2, &setting.question_loot_3};
  // One grant an item, as the quiz shows what its answers have won.
  std::vector<id_and_num> won;
  for (int question = 0; question < count; ++question) {
    for (const id_and_num& prize : DataParserHelper::getIdAndNumsFromString(*prizes[question])) {
      const auto same = std::ranges::find(won, prize.id, &id_and_num::id);
      if (same == won.end()) {
        won.push_back(prize);
      } else {
        same->num += prize.num;
      }
    }
  }
  for (const id_and_num& prize : won) me.Give(prize.id, prize.num, "maze_answer");
  room.battle = room.looted = 1;
  SendRooms(request, me);
}

/// Takes one of the two blessings on offer, once a roll.
void MazeRoomChooseBuff(Request& request, int index, int id) {
  const Player me = request.Me();
  character_maze_info& maze = me.One<character_maze_info>();
  Require(index == maze.current_index, "You are not in that room.");
  CurrentRoomOf(request, me, {kCampRoom});
  Require(maze.maze_buff_enable == 1, "You have taken a blessing already.");
  Require(maze.maze_buff_pool.find(fmt::format("({})", id)) != std::string::npos, "That blessing isn't on offer.");
  const buff_config& row = *Require(request.tables.dict_buff_config.Get(id), "There is no such blessing.");
  maze.maze_buff_enable = 0;
  GiveMazeBuff(request, me, row);
  request.SendMine<character_maze_info>();
}

/// The maze's shops: a blessing of the buff shop, one at a time, becomes the one carried; other goods by the count.
void MazeShopBuy(Request& request, int id, int num) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  const maze_shop_config& good = *Require(request.tables.dict_maze_shop_config.Get(id), "That is not for sale.");
  Require(good.condition.empty() || me.Meets(good.condition), "You can't buy this yet.");
  Require(num >= 1 && num <= (good.type == kBuffShop ? 1 : kMostBoughtAtOnce), "That is no amount.",
          ErrorCode::BadRequest);
  // The buff shop stands at the camp's altar.
  if (good.type == kBuffShop) CurrentRoomOf(request, me, {kCampRoom});
  if (good.type != kBuffShop) me.RequireRoomFor(good.award, num);
  me.Pay(good.cost, num);
  if (good.type != kBuffShop) return me.Give(good.award, "shop_buy", num);
  const auto& awards = DataParserHelper::getIdAndNumsFromString(good.award);
  Require(!awards.empty(), "That is not for sale.");
  GiveMazeBuff(request, me,
               *Require(request.tables.dict_buff_config.Get(awards.front().id), "There is no such blessing."));
  request.SendMine<character_maze_info>();
}

/// Reveals the rooms of a kind, for the show item.
void MazeRoomShow(Request& request, int room_type) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  Require(room_type == kRobRoom, "Only raid doors can be revealed.", ErrorCode::BadRequest);
  bool hidden = false;
  for (const Ref<maze_room_info>& room : me.Rows<maze_room_info>()) {
    if (room->type != room_type || room->show == 1) continue;
    room->show = 1;
    hidden = true;
  }
  Require(hidden, "Every raid door of this floor is already revealed.");
  me.Pay(request.tables.s_maze_setting->maze_show_item, 1);
  SendRooms(request, me);
}

/// A fight potion is drunk as its fight begins.
bool DrinkFightPotion(Request& request, Player me, int id, int num) {
  const Ref<potion_config> potion = request.tables.dict_potion_config.Get(id);
  const Ref<buff_config> buff = potion ? request.tables.dict_buff_config.Get(potion->buff_id) : nullptr;
  if (!buff || buff->buff_type != kFightPotionBuff) return false;
  Require(num == 1, "One potion serves a fight.");
  // It serves the fight about to start: the monster of the room, or a raid's first round.
  const maze_room_info& room = CurrentRoomOf(request, me, {kEasyRoom, kNormalRoom, kBossRoom, kRobRoom});
  if (room.type == kRobRoom) {
    // Raids of floors left behind keep their room numbers; only the open one counts.
    const Ref<rob_target_info> raid = me.Rows<rob_target_info>().Find([&](const rob_target_info& each) {
      return each.revenge_id == 0 && RaidFoughtHere(me, each) && RaidOpen(request, me, each);
    });
    Require(raid != nullptr, "No one is here to raid.");
    Require(RoundsFought(me, raid->id) == 0, "A potion is drunk before the first round.");
  } else {
    Require(room.monster > 0 && room.looted == 0, "Nothing is left to fight here.");
  }
  me.Pay(id, 1);
  return true;
}

/// The sweep: the floor's closed rooms are opened in their order for as many moves as are held, and the monsters of
/// those that hold them fall at once, with their loot. The battle menu offers it only above the first monster level,
/// so the first floor is walked room by room.
void MazeFarm(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE_FARM);
  character_maze_info& maze = me.One<character_maze_info>();
  Require(maze.monster_level > 1, "The sweep opens from the second floor down.");
  const maze_map_config& floor = FloorOf(request, maze.current_maze);
  RecoverMoves(request, me);
  const int cost = std::max(floor.maze_move_cost, 1);
  std::string swept;
  bool closed = false;
  for (const Ref<maze_room_info>& room : me.Rows<maze_room_info>()) {
    if (room->open != 0 || room->type == kBossRoom) continue;
    closed = true;
    if (maze.maze_move < cost) continue;
    maze.maze_move -= cost;
    room->open = room->show = 1;
    ++maze.room_opened;
    swept += fmt::format("{}{}", swept.empty() ? "" : ",", room->index);
    // Monsters fall and open chests are emptied; locked chests keep their keys' worth.
    const bool openChest = room->type >= kOpenChestFirst && room->type <= kOpenChestLast;
    if ((room->monster > 0 || openChest) && room->looted == 0) {
      room->battle = room->looted = 1;
      // The award panel reads what each swept room gave from the rooms themselves.
      me.Give(room->loot);
    }
  }
  Require(!swept.empty(), closed ? "You have no moves left." : "Every room of this floor is open already.");
  maze.maze_room_farmed = swept;
  SendRooms(request, me);
}

/// Two other blessings for diamonds.
void MazeRoomRefreshBuff(Request& request) {
  const Player me = request.Me();
  CurrentRoomOf(request, me, {kCampRoom});
  me.Pay(ENUM_CONDITION_DIAMOND, request.tables.s_maze_setting->maze_buff_refresh_cost);
  RollBuffs(request, me.One<character_maze_info>());
  request.SendMine<character_maze_info>();
}

}  // namespace

void RecoverMoves(Request& request, Player me) {
  character_maze_info& maze = me.One<character_maze_info>();
  const MazeMoveRules::Count recount = Recounted(request, me, maze);
  maze.maze_move = recount.moves;
  maze.maze_move_left_time = recount.leftSeconds;
  maze.maze_move_sync_time = request.now.ToString();
}

maze_room_info& RoomOf(Player me, int index) {
  return *Require(me.Rows<maze_room_info>().Find(&maze_room_info::index, index), "There is no such room.");
}
void SendRooms(Request& request, Player me) {
  const RecordList<maze_room_info> rooms = me.Rows<maze_room_info>();
  request.reply.SendOthers(rooms);
  if (const Ref<maze_room_info> current =
          rooms.Find(&maze_room_info::index, me.One<character_maze_info>().current_index)) {
    request.reply.Send(current);
  }
  request.SendMine<character_maze_info>();
}
void RequireMazeGoodInReach(Request& request, Player player, const market_info& good) {
  RequireSystemOpen(request, player, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE);
  const character_maze_info& maze = player.One<character_maze_info>();
  Require(good.slot / kSlotsPerRoom == maze.current_index, "That shop is in another room.");
}

void RegisterMaze(Features& features) {
  features.before_rates_change.push_back([](Request& request, Player me) {
    const Ref<character_maze_info> maze = me.Rows<character_maze_info>().First();
    if (maze && maze->current_maze != 0) RecoverMoves(request, me);
  });
  features.On("MazeGetInfo", MazeGetInfo);
  features.On("MazeRoomOpen", MazeRoomOpen);
  features.On("MazeRoomEndBattle", MazeRoomEndBattle);
  features.On("MazeRefresh", MazeRefresh);
  features.On("MazeSetPvp", MazeSetPvp);
  features.On("MazeRoomLoot", MazeRoomLoot);
  features.On("MazeRoomGamble", MazeRoomGamble);
  features.On("MazeRoomAnswer", MazeRoomAnswer);
  features.On("MazeRoomChooseBuff", MazeRoomChooseBuff);
  features.On("MazeRoomRefreshBuff", MazeRoomRefreshBuff);
  features.On("MazeShopBuy", MazeShopBuy);
  features.On("MazeFarm", MazeFarm);
  features.On("MazeRoomShow", MazeRoomShow);
  features.item_uses.push_back(DrinkFightPotion);
  // Whatever gives or takes moves, as a purchase does, counts those come back first, or they would be lost. Before
  // the first floor is laid there are none: it begins with moves of its own, and would take the place of any given.
  features.values[ENUM_CONDITION_MAZE_MOVE] = [](Request& request, Player me) {
    const Ref<character_maze_info> maze = me.Rows<character_maze_info>().First();
    return maze && maze->current_maze != 0 ? Recounted(request, me, *maze).moves : 0;
  };
  features.adjusters[ENUM_CONDITION_MAZE_MOVE] = [](Request& request, Player me, int num, IncomeSource source) {
    Require(me.One<character_maze_info>().current_maze != 0, "Enter the maze first.");
    RecoverMoves(request, me);
    int& moves = me.One<character_maze_info>().maze_move;
    moves = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{moves} + num, 0, INT_MAX));
    me.Announce(ENUM_CONDITION_MAZE_MOVE, num, source);
  };
}

}  // namespace tavu::server
