// Research: a slot, bought once if it has a price and open to the VIP level it names, runs one research at a time;
// its yield is collected once the time is up, or at once for diamonds by the hours that are left.
#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/system_unlock.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kSecondsPerHour = 3600;
constexpr std::string_view kResearchAward = "tech_research_award";

const tech_research_slot_config& SlotRow(const Request& request, int slot) {
  return *Require(request.tables.dict_tech_research_slot_config.Get(slot), "There is no such research slot.");
}

bool Bought(const Ref<research_info>& record) { return record && record->purchased >= 1; }

void RequireUsable(Player me, const tech_research_slot_config& row) {
  Require(row.vip_limit == 0 || me.Info().is_vip >= row.vip_limit,
          fmt::format("This slot opens at VIP level {}.", row.vip_limit));
}

/// Each research runs for its row's hours.
void TechResearchStart(Request& request, int tech_research_id, int slot) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TECH);
  const tech_research_slot_config& row = SlotRow(request, slot);
  RequireUsable(me, row);
  const Ref<research_info> held = me.Rows<research_info>().Find(&research_info::slot, slot);
  Require(row.cost.empty() || Bought(held), "Buy this slot first.");
  Require(!held || held->research_id == 0, "This slot is busy.");
  const Ref<tech_research_config> research =
      Require(request.tables.dict_tech_research_config.Get(tech_research_id), "There is no such research.");
  // One item is researched in one slot at a time.
  const bool elsewhere = me.Rows<research_info>().Find([&](const research_info& other) {
    const Ref<tech_research_config> running = request.tables.dict_tech_research_config.Get(other.research_id);
    return running && running->item_id == research->item_id;
  }) != nullptr;
  Require(!elsewhere, "That is being researched already.");
  Require(me.Meets(research->condition), "You can't research that yet.");
  me.Pay(research->cost);
  research_info& record = me.FindOrAdd(&research_info::slot, slot);
  record.research_id = research->id;
  record.start_time = request.now.ToString();
  record.end_time = request.now.AddHours(research->time).ToString();
}

/// Collects a research whose time is up; one still running is finished first, for each hour or part of one that is
/// left.
void TechResearchLoot(Request& request, int slot) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TECH);
  SlotRow(request, slot);
  const Ref<research_info> record = me.Rows<research_info>().Find(&research_info::slot, slot);
  Require(record && record->research_id != 0, "Nothing is researched in this slot.");
  const Ref<tech_research_config> research =
      Require(request.tables.dict_tech_research_config.Get(record->research_id), "There is no such research.");
  // Whole seconds, as the slot's price shows them: less than a second left costs nothing.
  const long long left = (DateTime::Parse(record->end_time) - request.now).Ticks() / TimeSpan::kTicksPerSecond;
  if (left > 0) {
    const int hours = static_cast<int>((left + kSecondsPerHour - 1) / kSecondsPerHour);
    me.Pay(ENUM_CONDITION_DIAMOND, hours * request.tables.s_tech_setting->quick_finish_price);
  }
  me.Give(research->item_id, research->award_num, kResearchAward);
  record->research_id = 0;
  record->start_time.clear();
  record->end_time.clear();
}

void TechResearchSlotBuy(Request& request, int slot) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TECH);
  const tech_research_slot_config& row = SlotRow(request, slot);
  RequireUsable(me, row);
  Require(!row.cost.empty(), "This slot is free.");
  research_info& record = me.FindOrAdd(&research_info::slot, slot);
  Require(record.purchased < 1, "You have bought this slot already.");
  me.Pay(row.cost);
  record.purchased = 1;
}

}  // namespace

void RegisterResearch(Features& features) {
  features.On("TechResearchStart", TechResearchStart);
  features.On("TechResearchLoot", TechResearchLoot);
  features.On("TechResearchSlotBuy", TechResearchSlotBuy);
}

}  // namespace tavu::server
