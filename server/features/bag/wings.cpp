#include "data/wire/system_unlock.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kRowsPerWing = 1000;
constexpr int kWornSlot = 8;
constexpr int kTakeOff = 0;

RecordList<wing_info> Wings(const Player& me) { return me.Rows<wing_info>(); }

/// Wears an owned wing, or with 0 takes the worn one off; at most one is worn.
void WingEquip(Request& request, int type) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ELF);
  if (type != kTakeOff) Require(Wings(me).Find(&wing_info::wing_type, type), "You don't have those wings.");
  for (const Ref<wing_info>& wing : Wings(me)) wing->slot = wing->wing_type == type ? kWornSlot : 0;
}

/// Raises an owned wing by one step, once its condition is met, for that step's cost.
void WingUpgrade(Request& request, int type) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ELF);
  wing_info& wing = *Require(Wings(me).Find(&wing_info::wing_type, type), "You don't have those wings.");
  const Ref<wing_config> next = Require(request.tables.dict_wing_config.Get(type * kRowsPerWing + wing.inner_level + 1),
                                        "These wings are at their highest step.");
  Require(!next->cost.empty(), "These wings can't be raised.");
  Require(me.Meets(next->condition), "These wings can't be raised further yet.");
  me.Pay(next->cost);
  wing.inner_level = next->inner_level;
  wing.level = next->level;
  wing.grade = next->grade;
}

}  // namespace

void RegisterWings(Features& features) {
  features.On("WingEquip", WingEquip);
  features.On("WingUpgrade", WingUpgrade);
  // A new character wears the first wing at its first step, as it fights with the first pet.
  features.on_new_character.push_back([](Request& request, Player player) {
    const Ref<wing_config> first =
        request.tables.dict_wing_config.Find([](const wing_config& row) { return row.inner_level == 1; });
    if (!first) return;
    wing_info& wing = player.Add<wing_info>();
    wing.character_id = player.Id();
    wing.wing_type = first->type;
    wing.inner_level = first->inner_level;
    wing.level = first->level;
    wing.grade = first->grade;
    wing.slot = kWornSlot;
  });
}

}  // namespace tavu::server
