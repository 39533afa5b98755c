#include "server/features/common/equipment.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/item_type.h"
#include "data/wire/system_unlock.h"
#include "engine/core/random.h"
#include "server/features/common/guides.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kAnyPart = 0;
/// The levelling guide's step, during which the level-up panel shows the way to the top as free this time and sends it
/// without a cost check.
constexpr int kGuidedLevelUpStep = 1435;
/// The guide group whose first run counts the star-up's cost as held and sends it without a check.
constexpr int kStarUpGuide = 58;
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
  Require(IsForCareer(*row, me), "That is for another profession.");
  const Ref<item_config> made = Require(request.tables.dict_item_config.Get(item.item_id), "That can't be worn.");
  Require(me.Info().reborn > 0 || made->level <= me.Info().level, "Your level is too low for that.");
  Wear(me, item, part);
}

/// Empty once every section is passed.
Ref<equipslot_upgrade_config> SectionOf(Request& request, const equipslot_info& slot) {
  const int career = request.Me().Info().career;
  return request.tables.dict_equipslot_upgrade_config.Find([&](const equipslot_upgrade_config& row) {
    return row.part == slot.equip_type && row.career == career && row.grade == slot.grade;
  });
}

/// Empty at the character's level or the section's limit, which a section-up lifts.
Ref<equipslot_levelup_config> NextLevel(Request& request, const equipslot_info& slot) {
  const character_info& info = request.Me().Info();
  if (slot.level >= info.level) return nullptr;
  if (const Ref<equipslot_upgrade_config> section = SectionOf(request, slot);
      section && slot.level >= section->levellimit)
    return nullptr;
  return request.tables.dict_equipslot_levelup_config.Find(
      [&](const equipslot_levelup_config& row) { return row.career == info.career && row.level == slot.level + 1; });
}

void RaiseLevel(Request& request, equipslot_info& slot, bool free = false) {
  const Player me = request.Me();
  const Ref<equipslot_levelup_config> next = Require(NextLevel(request, slot), "This slot is at its highest level.");
  if (!free) me.Pay(next->levelup_cost);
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

/// The guided level-up to the top is free, once. The panel moves the guide on before it sends it, so a step that
/// reports itself has been reported by then, and one that doesn't has been reported no further.
void EquipSlotLevelup(Request& request, int part, int level, int is_guide) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EQUIP_LEVELUP);
  const bool guided = is_guide == 1 && part != kAnyPart;
  const Ref<guide_config> step = request.tables.dict_guide_config.Get(kGuidedLevelUpStep);
  const bool reports = step && step->complete == 1;
  const bool free = TakeReportedStep(request, me, kGuidedLevelUpStep, guided && reports) ||
                    (!reports && TakeGuidedStep(request, me, kGuidedLevelUpStep, guided));
  if (part == kAnyPart) {
    Require(NextToRaise(request), "No slot can be raised now.");
    while (const Ref<equipslot_info> slot = NextToRaise(request)) RaiseLevel(request, *slot);
    return;
  }
  equipslot_info& slot = SlotOf(me, part);
  // The level-up opens only from a worn piece's detail, and the one-tap form passes over empty slots.
  Require(slot.item_id > 0, "Nothing is worn there.");
  Require(level > slot.level, "This slot has that level already.");
  while (slot.level < level) RaiseLevel(request, slot, free);
}

/// Passes the slot's section once its level has reached the section's limit.
void EquipSlotUpgrade(Request& request, int part) {
  const Player me = request.Me();
  equipslot_info& slot = SlotOf(me, part);
  Require(slot.item_id > 0, "Nothing is worn there.");
  const Ref<equipslot_upgrade_config> section =
      Require(SectionOf(request, slot), "This slot has passed every section.");
  Require(slot.level >= section->levellimit, "Raise the slot to its section's limit first.");
  me.Pay(section->upgrade_cost);
  ++slot.grade;
}

/// The guided star-up is free, once, while the star-up guide has reported none of its steps.
void EquipSlotStarUp(Request& request, int part, int is_guide) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EQUIP_STARUP);
  equipslot_info& slot = SlotOf(me, part);
  Require(slot.item_id > 0, "Nothing is worn there.");
  const Ref<equipslot_star_up_config> next =
      Require(request.tables.dict_equipslot_star_up_config.Get(slot.star + 1), "This slot has every star.");
  if (!TakeGuidedGrant(request, me, kStarUpGuide, is_guide == 1)) me.Pay(next->star_up_cost);
  ++slot.star;
}

void GMSetEquipSlotLevel(Request& request, int level, int grade, int part) {
  Require(level > 0 && grade >= 0, "There is no such level.");
  for (int each = 1; each <= kParts; ++each) {
    if (part != kAnyPart && part != each) continue;
    SlotOf(request.Me(), each).level = level;
    SlotOf(request.Me(), each).grade = grade;
  }
}

constexpr int kSockets = 4;

int& Socket(equipslot_info& slot, int number) {
  int* const sockets[] = {&slot.slot1, &slot.slot2, &slot.slot3, &slot.slot4};
  return *sockets[number - 1];
}

/// The socket, counted from 1, of one of the player's slots; refused unless it is open.
int& OpenSocket(Player me, int part, int number) {
  Require(number >= 1 && number <= kSockets, "There is no such socket.");
  equipslot_info& slot = SlotOf(me, part);
  Require(number <= slot.slot_num, "That socket isn't open.");
  return Socket(slot, number);
}

void ReturnJewel(Player me, int& socket) {
  if (socket > 0) me.Give(socket, 1);
  socket = 0;
}

/// The socket guide's step that points at a socket's unlock; the step after it points at the price's confirmation.
constexpr int kGuidedUnlockStep = 1455;

/// The step of the socket guide during which its confirmation sends the unlock, which moves the guide on only after.
Ref<guide_config> GuidedUnlockConfirmation(const Request& request) {
  const Ref<guide_config> unlock = request.tables.dict_guide_config.Get(kGuidedUnlockStep);
  if (!unlock) return nullptr;
  return request.tables.dict_guide_config.Find([&](const guide_config& step) {
    return step.group == unlock->group && step.index > unlock->index && step.panel_type == "CheckCostDialog" &&
           step.panel_button == "Btn_Confirm";
  });
}

/// The guided unlock is free, once: while a guide plays, the socket's panel counts its price as held.
void EquipSlotAddJewelSlot(Request& request, int part, int is_guide) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_JEWEL);
  equipslot_info& slot = SlotOf(me, part);
  Require(slot.slot_num < kSockets, "Every socket is open already.");
  const Ref<jewelslot_unlock_config> next =
      Require(request.tables.dict_jewelslot_unlock_config.Get(slot.slot_num + 1), "There is no such socket.");
  const character_info& info = me.Info();
  Require(info.level >= next->level && info.reborn >= next->reborn, "Your level is too low for this socket.");
  const Ref<guide_config> confirmation = GuidedUnlockConfirmation(request);
  if (!confirmation || !TakeGuidedStep(request, me, confirmation->id, is_guide == 1)) me.Pay(next->slot_cost);
  ++slot.slot_num;
  Socket(slot, slot.slot_num) = 0;
}

void EquipSlotUseJewel(Request& request, int part, int jewel_slot, int item_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_JEWEL);
  int& socket = OpenSocket(me, part, jewel_slot);
  const Ref<item_config> jewel = request.tables.dict_item_config.Get(item_id);
  Require(jewel && jewel->item_type == ENUM_ITEM_TYPE_JEWEL, "That is no jewel.");
  Require(me.Amount(item_id) >= 1, "You have no such jewel.", ErrorCode::NotEnough);
  // A slot holds one jewel of each stat; the one being replaced frees its own.
  const auto statOf = [&](int id) {
    const Ref<jewel_config> row = request.tables.dict_jewel_config.Get(id);
    return row ? row->type : 0;
  };
  equipslot_info& slot = SlotOf(me, part);
  for (int number = 1; number <= slot.slot_num; ++number) {
    const int other = Socket(slot, number);
    Require(number == jewel_slot || other <= 0 || statOf(other) != statOf(item_id),
            "This slot has a jewel of that kind already.");
  }
  ReturnJewel(me, socket);
  me.Pay(item_id, 1);
  socket = item_id;
}

void EquipSlotRemoveJewel(Request& request, int part, int jewel_slot) {
  const Player me = request.Me();
  int& socket = OpenSocket(me, part, jewel_slot);
  Require(socket > 0, "That socket is empty.");
  ReturnJewel(me, socket);
}

void EquipSlotRemoveJewelPrototype(Request& request, int item_proto_id) {
  const Player me = request.Me();
  bool found = false;
  for (const Ref<equipslot_info>& slot : me.Rows<equipslot_info>()) {
    for (int number = 1; number <= kSockets; ++number) {
      int& socket = Socket(*slot, number);
      if (socket != item_proto_id || socket <= 0) continue;
      ReturnJewel(me, socket);
      found = true;
    }
  }
  Require(found, "No socket holds such a jewel.");
}

/// Puts on a suit piece of the bag, in place of the one worn on its part.
void EquipSlotUseEnchant(Request& request, int part, int enchant_id, int /*item_id*/) {
  const Player me = request.Me();
  const Ref<enchant_config> piece =
      Require(request.tables.dict_enchant_config.Find(&enchant_config::enchant, enchant_id), "That is no suit piece.");
  Require(piece->part == part, "That isn't worn there.");
  const Ref<item_info> held = Require(me.Rows<item_info>().Find([&](const item_info& item) {
    return item.item_id == enchant_id && item.bag == ENUM_ITEM_TYPE_ENCHANT && item.part == 0 && item.amount > 0;
  }),
                                      "You have no such suit piece.", ErrorCode::NotEnough);
  for (const Ref<item_info>& worn : me.Rows<item_info>().FindAll(
           [&](const item_info& item) { return item.bag == ENUM_ITEM_TYPE_ENCHANT && item.part == part; })) {
    worn->part = 0;
  }
  // The slot names the suit of its piece, by which the client counts the suit's bonuses.
  SlotOf(me, part).suit = piece->suitid;
  if (held->amount == 1) {
    held->part = part;
    return;
  }
  // One of a stack goes on; the rest stay in the bag.
  --held->amount;
  item_info& worn = me.Add<item_info>();
  worn.item_id = enchant_id;
  worn.bag = ENUM_ITEM_TYPE_ENCHANT;
  worn.amount = 1;
  worn.part = part;
}

/// Saves from before a slot named its piece's suit keep 0 there, and a worn piece can't be put on over itself, so its
/// suit would never count.
void NameWornSuits(Request& request, Player me) {
  for (const Ref<item_info>& worn : me.Rows<item_info>().FindAll([](const item_info& item) {
         return item.bag == ENUM_ITEM_TYPE_ENCHANT && item.part >= 1 && item.part <= kParts;
       })) {
    equipslot_info& slot = SlotOf(me, worn->part);
    if (slot.suit != 0) continue;
    if (const Ref<enchant_config> piece =
            request.tables.dict_enchant_config.Find(&enchant_config::enchant, worn->item_id)) {
      slot.suit = piece->suitid;
    }
  }
}

constexpr int kFormationSteps = 4;
constexpr int kDoublingProgress = 4;

int FormationProgress(Player me, int formation) {
  const character_statistic_info& statistics = me.One<character_statistic_info>();
  const int progress[] = {
      statistics.skytower_progress_1,  statistics.skytower_progress_2,  statistics.skytower_progress_3,
      statistics.skytower_progress_4,  statistics.skytower_progress_5,  statistics.skytower_progress_6,
      statistics.skytower_progress_7,  statistics.skytower_progress_8,  statistics.skytower_progress_9,
      statistics.skytower_progress_10, statistics.skytower_progress_11, statistics.skytower_progress_12,
      statistics.skytower_progress_13, statistics.skytower_progress_14, statistics.skytower_progress_15,
      statistics.skytower_progress_16, statistics.skytower_progress_17, statistics.skytower_progress_18,
      statistics.skytower_progress_19, statistics.skytower_progress_20};
  return formation >= 1 && formation <= std::ssize(progress) ? progress[formation - 1] : 0;
}

/// Activates the next step of a formation that the tower has opened, once enough slots have its level.
void FormationUnlock(Request& request, int id) {
  const Player me = request.Me();
  const Ref<formation_unlock_config> step =
      Require(request.tables.dict_formation_unlock_config.Get(id), "There is no such step.");
  Require(FormationProgress(me, step->formation) > 0, "Climb the sky tower further to open this formation.");
  formation_info& mine = me.FindOrAdd(&formation_info::formation_id, step->formation);
  Require(step->index == mine.unlock_progress + 1, "That step isn't the next one.");
  const auto& slots = me.Rows<equipslot_info>();
  const auto high = std::ranges::count_if(slots, [&](const Ref<equipslot_info>& slot) {
    return slot->equip_type >= 1 && slot->equip_type <= kParts && slot->level >= step->equip_level;
  });
  Require(high >= step->equip_num, "Too few slots have the level this step needs.");
  mine.unlock_progress = std::min(step->index, kFormationSteps);
}

void FormationDouble(Request& request, int id) {
  const Player me = request.Me();
  Require(request.tables.dict_formation_config.Get(id), "There is no such formation.");
  Require(FormationProgress(me, id) > kDoublingProgress, "Climb the sky tower further to double this formation.");
  formation_info& mine = me.FindOrAdd(&formation_info::formation_id, id);
  Require(mine.is_double != 1, "This formation is doubled already.");
  mine.is_double = 1;
}

void AddStartingEquipment(Request& request, Player player) {
  for (int part = 1; part <= kParts; ++part) player.FindOrAdd(&equipslot_info::equip_type, part).item_id = 0;
  // The record of suit 0 holds the level that all suits share.
  player.Add<suit_info>().level = 1;
  Outfit(request, player, kWhite);
}

void RollNewItem(Request& request, Player, item_info& item) {
  const Ref<equip_config> row = request.tables.dict_equip_config.Get(item.item_id);
  if (row && item.bag == ENUM_ITEM_TYPE_EQUIP) item.item_arg = RollAttributes(*row);
}

auto GiveByLevel(int part, int rare) {
  return [=](Request& request, Player player, int num, IncomeSource source) {
    for (int i = 0; i < num; ++i) player.Give(EquipmentFor(request, player, part, rare), 1, source);
  };
}

}  // namespace

bool IsForCareer(const equip_config& row, Player player) {
  return row.career == 0 || row.career == player.Info().career;
}

int EquipmentFor(Request& request, Player player, int part, int rare) {
  if (part == kAnyPart) part = Random::Range(1, kParts + 1);
  const character_info& info = player.Info();
  Ref<item_config> best;
  for (const Ref<equip_config>& row : request.tables.dict_equip_config.FindAll(&equip_config::part, part)) {
    if (row->career != info.career) continue;  // before the item lookup: a new server makes a hundred contenders
    const Ref<item_config> item = request.tables.dict_item_config.Get(row->id);
    if (!item || item->rare != rare || item->level > info.level) continue;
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
    // A piece that found the bag full was sold, and there is nothing to wear.
    for (const Ref<item_info>& piece : player.Give(EquipmentFor(request, player, part, rare), 1)) {
      Wear(player, *piece, part);
    }
  }
}

void RegisterEquipment(Features& features) {
  features.On("EquipSlotWear", EquipSlotWear);
  features.On("EquipSlotLevelup", EquipSlotLevelup);
  features.On("GMSetEquipSlotLevel", GMSetEquipSlotLevel);
  features.On("EquipSlotUpgrade", EquipSlotUpgrade);
  features.On("FormationUnlock", FormationUnlock);
  features.On("FormationDouble", FormationDouble);
  features.On("EquipSlotStarUp", EquipSlotStarUp);
  features.On("EquipSlotAddJewelSlot", EquipSlotAddJewelSlot);
  features.On("EquipSlotUseJewel", EquipSlotUseJewel);
  features.On("EquipSlotRemoveJewel", EquipSlotRemoveJewel);
  features.On("EquipSlotRemoveJewelPrototype", EquipSlotRemoveJewelPrototype);
  features.On("EquipSlotUseEnchant", EquipSlotUseEnchant);
  features.on_new_character.push_back(AddStartingEquipment);
  features.on_enter.push_back(NameWornSuits);
  features.on_new_item.push_back(RollNewItem);
  const auto byLevel = [&](int id, int part, int rare) {
    features.adjusters[id] = GiveByLevel(part, rare);
    features.piece_adjusters.insert(id);
  };
  byLevel(kPurpleByLevel, kAnyPart, kPurple);
  byLevel(kOrangeByLevel, kAnyPart, kOrange);
  for (int part = 1; part <= kParts; ++part) byLevel(kBlueByLevelAndPart + part, part, kBlue);
}

}  // namespace tavu::server
