#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/text.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

constexpr int kListedIds = 3;
/// The server can't reckon a power from the records: the client's stat rules do that. So it takes the client's word
/// only up to this many times the power that the level table gives the character's level and rebirth. A new character
/// has about twice the table's figure at level 1 and grows as the table does; gear, pets and the rest stay well within
/// ten times it, and a claim beyond that is one that nothing saved could make.
constexpr int kMostPowerForTheLevel = 10;

/// A count that only grows: it stops at the largest value rather than wrap.
void AddTo(int& count, int more) {
  Require(more >= 0, "A count can't go down.", ErrorCode::BadRequest);
  count = static_cast<int>(std::min<std::int64_t>(std::int64_t{count} + more, std::numeric_limits<int>::max()));
}

/// The most power the saved character's level and rebirth allow; a level the table lacks allows the table's most.
int PowerCeiling(Request& request, const character_info& info) {
  int level_power = 0;
  for (const Ref<level_config>& row : request.tables.dict_level_config) {
    if (row->reborn == info.reborn && row->level == info.level) {
      level_power = row->battle_power;
      break;
    }
    level_power = std::max(level_power, row->battle_power);
  }
  return static_cast<int>(std::min<std::int64_t>(std::int64_t{kMostPowerForTheLevel} * std::max(level_power, 0),
                                                 std::numeric_limits<int>::max()));
}

/// Rankings, the ranking arena's fights that the server settles, contest prizes, power tasks and the market's goods
/// all follow the stored power, so it is bounded here.
void SyncAttrib(Request& request, int battle_power) {
  Require(battle_power >= 0, "A battle power can't be negative.", ErrorCode::BadRequest);
  character_info& info = request.Me().Info();
  battle_power = std::min(battle_power, PowerCeiling(request, info));
  info.battle_power = battle_power;
  auto& statistics = request.Me().One<character_statistic_info>();
  statistics.best_battle_power = std::max(statistics.best_battle_power, battle_power);
  statistics.best_battle_power_history = std::max(statistics.best_battle_power_history, battle_power);
}

void SyncSetting(Request& request, const std::string& setting, int arg_1, int arg_2, int arg_3, int arg_4, int arg_5) {
  auto& saved = request.Me().One<character_setting_info>();
  const std::string ids = Join(std::array<int, kListedIds>{arg_1, arg_2, arg_3}, ",");
  if (setting == "auto_skill") {
    saved.auto_skill = arg_1;
  } else if (setting == "automation_task") {
    saved.automation_task_id = arg_1;
  } else if (setting == "battle_power_panel_off") {
    request.Me().One<character_daily_info>().battle_power_up_panel_off = arg_1;
  } else if (setting == "sell_rare") {
    std::tie(saved.sell_rare_1, saved.sell_rare_2, saved.sell_rare_3, saved.sell_rare_4, saved.sell_rare_5) =
        std::tie(arg_1, arg_2, arg_3, arg_4, arg_5);
  } else if (setting == "last_chat_room_list") {
    // The client pads its three rooms with zeros, which are no room.
    std::vector<int> rooms;
    for (const int room : {arg_1, arg_2, arg_3}) {
      if (room != 0) rooms.push_back(room);
    }
    saved.last_chat_room_list = Join(rooms, ",");
  } else if (setting == "maze_unit_1") {
    saved.maze_unit_1 = ids;
  } else if (setting == "maze_unit_2") {
    saved.maze_unit_2 = ids;
  } else if (setting == "maze_unit_3") {
    saved.maze_unit_3 = ids;
  } else {
    throw Refusal("Unknown setting.", ErrorCode::BadRequest);
  }
}

void SyncStatistic(Request& request, int monster_kill, int gold_gain, int /*farm_progress*/, int /*tower_progress*/,
                   int /*daily_kill*/, const std::string& /*id_value*/) {
  auto& statistics = request.Me().One<character_statistic_info>();
  AddTo(statistics.monster_kill, monster_kill);
  AddTo(statistics.gold_gain, gold_gain);
}

/// Of the client's facts, only its version has a use here: conditions compare it.
void SyncSystemInfo(Request& request, const std::string& info_type, const std::string& info_value) {
  if (info_type == "version") request.Me().One<character_statistic_info>().client_ver = ParseInt(info_value);
}

void SyncDailyInfo(Request& request) {
  request.SendMine<character_daily_info>();
  request.SendMine<character_daily_buy_info>();
}

}  // namespace

void RegisterSynchronisation(Features& features) {
  features.On("SyncAttrib", SyncAttrib);
  features.On("SyncSetting", SyncSetting);
  features.On("SyncStatistic", SyncStatistic);
  features.On("SyncSystemInfo", SyncSystemInfo);
  features.On("SyncDailyInfo", SyncDailyInfo);
}

}  // namespace tavu::server
