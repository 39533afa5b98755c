#include "server/features/common/equipment.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "engine/core/random.h"

namespace tavu::server {
namespace {

constexpr int kParts = 7;
constexpr int kAnyPart = 0;
constexpr int kEquipmentBag = 1;
constexpr int kWhite = 1, kBlue = 3, kPurple = 4, kOrange = 5;
// Rewards that stand for a piece of the player's own level and profession.
constexpr int kPurpleByLevel = 3001, kOrangeByLevel = 3002, kBlueByLevelAndPart = 3030;

void Wear(Player player, item_info& item, int part) {
  equipslot_info& slot = SlotOf(player, part);
  if (const Ref<item_info> worn = player.Rows<item_info>().Find(&item_info::id, slot.item_id)) worn->part = 0;
  item.part = part;
  slot.item_id = item.id;
}

void EquipSlotWear(Request& request, int part, int item_id) {
  const Player me = request.Me();
  item_info& item = *Require(me.Rows<item_info>().Find(&item_info::id, item_id), "You have no such item.");
  const Ref<equip_config> row = request.tables.dict_equip_config.Get(item.item_id);
  Require(row && row->part == part, "That isn't worn there.");
  Require(row->career == 0 || row->career == me.Info().career, "That is for another profession.");
  Require(me.Info().reborn > 0 || request.tables.dict_item_config.Get(item.item_id)->level <= me.Info().level,
          "Your level is too low for that.");
  Wear(me, item, part);
}

/// Empty at the cap.
Ref<equipslot_levelup_config> NextLevel(Request& request, const equipslot_info& slot) {
  const character_info& info = request.Me().Info();
  if (slot.level >= info.level) return nullptr;
  return request.tables.dict_equipslot_levelup_config.Find(
      [&](const equipslot_levelup_config& row) { return row.career == info.career && row.level == slot.level + 1; });
}

void RaiseLevel(Request& request, equipslot_info& slot) {
  const Player me = request.Me();
  me.Pay(Require(NextLevel(request, slot), "This slot is at its highest level.")->levelup_cost);
  ++slot.level;
  me.Give(ENUM_CONDITION_EQUIPSLOT_LEVEL_HISTORY, 1);
  me.Give(ENUM_CONDITION_TASK_EQUIP_UPGRADE_COUNT, 1);
}

/// The lowest filled slot whose next level the player can pay for.
Ref<equipslot_info> NextToRaise(Request& request) {
  const Player me = request.Me();
  const auto held = [&](id_and_num cost) { return me.Amount(cost.id) >= cost.num; };
  const auto candidates = me.Rows<equipslot_info>().FindAll([&](const equipslot_info& slot) {
    const Ref<equipslot_levelup_config> next = slot.item_id > 0 ? NextLevel(request, slot) : nullptr;
    return next && std::ranges::all_of(DataParserHelper::getIdAndNumsFromString(next->levelup_cost), held);
  });
  if (candidates.empty()) return nullptr;
  return std::ranges::min(candidates, {}, [](const Ref<equipslot_info>& slot) { return slot->level; });
}

void EquipSlotLevelup(Request& request, int part, int level, int /*is_guide*/) {
  if (part == kAnyPart) {
    Require(NextToRaise(request), "No slot can be raised now.");
    while (const Ref<equipslot_info> slot = NextToRaise(request)) RaiseLevel(request, *slot);
    return;
  }
  equipslot_info& slot = SlotOf(request.Me(), part);
  Require(level > slot.level, "This slot has that level already.");
  while (slot.level < level) RaiseLevel(request, slot);
}

void GMSetEquipSlotLevel(Request& request, int level, int grade, int part) {
  Require(level > 0 && grade >= 0, "There is no such level.");
  for (int each = 1; each <= kParts; ++each) {
    if (part != kAnyPart && part != each) continue;
    SlotOf(request.Me(), each).level = level;
    SlotOf(request.Me(), each).grade = grade;
  }
}

void AddStartingEquipment(Request& request, Player player) {
  for (int part = 1; part <= kParts; ++part) player.FindOrAdd(&equipslot_info::equip_type, part).item_id = 0;
  // The record of suit 0 holds the level that all suits share.
  player.Add<suit_info>().level = 1;
  Outfit(request, player, kWhite);
}

void RollNewItem(Request& request, Player, item_info& item) {
  const Ref<equip_config> row = request.tables.dict_equip_config.Get(item.item_id);
  if (row && item.bag == kEquipmentBag) item.item_arg = RollAttributes(*row);
}

auto GiveByLevel(int part, int rare) {
  return [=](Request& request, Player player, int num, std::string_view source) {
    for (int i = 0; i < num; ++i) player.Give(EquipmentFor(request, player, part, rare), 1, source);
  };
}

}  // namespace

int EquipmentFor(Request& request, Player player, int part, int rare) {
  if (part == kAnyPart) part = Random::Range(1, kParts + 1);
  const character_info& info = player.Info();
  Ref<item_config> best;
  for (const Ref<equip_config>& row : request.tables.dict_equip_config.FindAll(&equip_config::part, part)) {
    const Ref<item_config> item = request.tables.dict_item_config.Get(row->id);
    if (row->career != info.career || !item || item->rare != rare || item->level > info.level) continue;
    if (!best || item->level > best->level) best = item;
  }
  return Require(best, "There is no such equipment.")->id;
}

std::string RollAttributes(const equip_config& row) {
  std::string rolled;
  const auto roll = [&](ActorStatType stat, const std::string& text) {
    if (text.empty()) return;
    const float_range range = DataParserHelper::getRangeFromString(text);
    const int amount = Random::Range(static_cast<int>(range.min), static_cast<int>(range.max) + 1);
    rolled += fmt::format("{}({},{})", rolled.empty() ? "" : ",", static_cast<int>(stat), amount);
  };
  roll(ActorStatType::Strength, row.str_range);
  roll(ActorStatType::Agility, row.agi_range);
  roll(ActorStatType::Intellegence, row.int_range);
  roll(ActorStatType::Endurance, row.sta_range);
  return rolled;
}

equipslot_info& SlotOf(Player player, int part) {
  return *Require(player.Rows<equipslot_info>().Find(&equipslot_info::equip_type, part), "There is no such slot.");
}

void Outfit(Request& request, Player player, int rare) {
  for (int part = 1; part <= kParts; ++part) {
    player.Give(EquipmentFor(request, player, part, rare), 1);
    Wear(player, *player.Rows<item_info>().Last(), part);
  }
}

void RegisterEquipment(Features& features) {
  features.On("EquipSlotWear", EquipSlotWear);
  features.On("EquipSlotLevelup", EquipSlotLevelup);
  features.On("GMSetEquipSlotLevel", GMSetEquipSlotLevel);
  features.on_new_character.push_back(AddStartingEquipment);
  features.on_new_item.push_back(RollNewItem);
  features.adjusters[kPurpleByLevel] = GiveByLevel(kAnyPart, kPurple);
  features.adjusters[kOrangeByLevel] = GiveByLevel(kAnyPart, kOrange);
  for (int part = 1; part <= kParts; ++part) features.adjusters[kBlueByLevelAndPart + part] = GiveByLevel(part, kBlue);
}

}  // namespace tavu::server
