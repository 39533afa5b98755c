#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "engine/core/text.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

constexpr int kListedIds = 3;
/// The server can't reckon a power from the records: the client's stat rules do that. So it takes the client's word
/// only up to a ceiling from what is saved. The level's part is this many times the power that the level table gives
/// the character's level and rebirth: a new character has about twice the table's figure at level 1 and grows as the
/// table does, and the best gear it may wear brings it to 2.8 to 4.8 times.
constexpr int kMostPowerForTheLevel = 10;
/// What the slots, the constellations and the lasting potions add stays through a rebirth, so each has a part of its
/// own: what the client adds for it, doubled for the measured ones. A stat point is weighed as the career it serves
/// most weighs it: 8 for strength and intelligence, 4.5 for endurance, 0.3 for health, and 8 for any other. A star of
/// a slot adds 18 at most and a grade 48; the 78 stars of the constellations add 21480 together, the later the more.
constexpr int kHealth = 1, kEndurance = 5;
constexpr double kMostPowerPerPoint = 8;
constexpr double kMostPowerPerSlotStar = 40, kMostPowerPerGrade = 100, kMostPowerPerConstellationStar = 600;

double MostPowerPerPoint(int stat) {
  switch (stat) {
    case kHealth:
      return 0.3;
    case kEndurance:
      return 4.5;
    default:
      return kMostPowerPerPoint;
  }
}

double MostSlotPower(Request& request, const Player& me) {
  double power = 0;
  for (const Ref<equipslot_info>& slot : me.Rows<equipslot_info>()) {
    for (const int jewel_id : {slot->slot1, slot->slot2, slot->slot3, slot->slot4}) {
      const Ref<jewel_config> jewel = jewel_id > 0 ? request.tables.dict_jewel_config.Get(jewel_id) : nullptr;
      if (jewel) power += MostPowerPerPoint(jewel->type) * std::max(jewel->num, 0);
    }
    power += kMostPowerPerSlotStar * std::max(slot->star, 0) + kMostPowerPerGrade * std::max(slot->grade, 0);
  }
  return power;
}

double MostConstellationPower(Request& request, const Player& me) {
  const Ref<constellation_info> lit = me.Rows<constellation_info>().First();
  if (!lit) return 0;
  int stars = std::max(lit->current_star, 0);
  for (const Ref<constellation_config>& row : request.tables.dict_constellation_config) {
    if (row->id <= lit->current_constellation) stars += std::max(row->total_star, 0);
  }
  return kMostPowerPerConstellationStar * stars;
}

double MostPotionPower(const Player& me) {
  double power = 0;
  for (const id_and_float& bonus : DataParserHelper::getIdAndFloatsFromString(me.Info().potion_effect)) {
    power += MostPowerPerPoint(bonus.id) * std::max(static_cast<double>(bonus.value), 0.0);
  }
  return power;
}

/// A count that only grows: it stops at the largest value rather than wrap.
void AddTo(int& count, int more) {
  Require(more >= 0, "A count can't go down.", ErrorCode::BadRequest);
  count = static_cast<int>(std::min<std::int64_t>(std::int64_t{count} + more, std::numeric_limits<int>::max()));
}

/// The most power the saved character can have; a level the table lacks allows the table's most.
int PowerCeiling(Request& request, const Player& me) {
  const character_info& info = me.Info();
  int level_power = 0;
  for (const Ref<level_config>& row : request.tables.dict_level_config) {
    if (row->reborn == info.reborn && row->level == info.level) {
      level_power = row->battle_power;
      break;
    }
    level_power = std::max(level_power, row->battle_power);
  }
  const double most = double{kMostPowerForTheLevel} * std::max(level_power, 0) + MostSlotPower(request, me) +
                      MostConstellationPower(request, me) + MostPotionPower(me);
  return static_cast<int>(std::min<double>(most, std::numeric_limits<int>::max()));
}

/// Rankings, the ranking arena's fights that the server settles, contest prizes, power tasks and the market's goods
/// all follow the stored power, so it is bounded here.
void SyncAttrib(Request& request, int battle_power) {
  Require(battle_power >= 0, "A battle power can't be negative.", ErrorCode::BadRequest);
  battle_power = std::min(battle_power, PowerCeiling(request, request.Me()));
  request.Me().Info().battle_power = battle_power;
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
