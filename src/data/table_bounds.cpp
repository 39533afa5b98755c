#include "data/table_bounds.h"

#include "data/records/record.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace tavu {
namespace {

struct Bound {
  std::string_view table;
  std::string_view field;
  int most = 0;
};

/// The configuration's counts that the client sizes a list or runs a loop by.
constexpr Bound kBounds[] = {
    // A pet has three battle skills.
    {"pet_star_upgrade_config", "add_battle_skill", 3},
    // A floor's small map lists every room.
    {"maze_map_config", "width", 16},
    {"maze_map_config", "height", 16},
    // A suit has eight effect columns.
    {"suit_config", "maxnum", 8},
    // The chapter list has an entry for each chapter up to the player's.
    {"stage_config", "chapter_id", 1000},
    // Each bought blessing is a buff put on the player as the fight starts.
    {"world_boss_config", "buff_max", 1000},
};

int RowId(const Record& row) {
  const int* id = FindIntField(row, "id");
  return id ? *id : 0;
}

}  // namespace

bool WithinBound(std::string_view table, int row, std::string_view field, std::int64_t value, std::int64_t most) {
  if (value <= most) return true;
  LogError("{} row {}: {} is {}, past the {} that the game can use, and the row is left out", table, row, field, value,
           most);
  return false;
}

bool WithinBounds(const Record& row) {
  const std::string_view table = row.ReflectedType().Name();
  bool within = true;
  for (const Bound& bound : kBounds) {
    if (bound.table != table) continue;
    const int* value = FindIntField(row, bound.field);
    if (value) within = WithinBound(table, RowId(row), bound.field, *value, bound.most) && within;
  }
  return within;
}

}  // namespace tavu
