// Stamps: worn in the slot of their part, levelled, raised a grade with copies of themselves, sold, and drawn in the
// temple, whose altar climbs with luck or for a price.
#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/daily_buy.h"
#include "data/wire/system_unlock.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kSlots = 6;
constexpr int kStampItem = 12;  // The item_type of a stamp.
constexpr int kTopAltar = 5;
constexpr int kGoldDraws = ENUM_DAILY_BUY_DAILY_BUY_STAMP_GOLD, kDiamondDraws = ENUM_DAILY_BUY_DAILY_BUY_STAMP_DIAMOND;
constexpr int kPaidInGold = 1, kPaidInDiamonds = 2;
constexpr std::string_view kTempleIncome = "stamp_temple_income";

stamp_info& MyStamp(Player me, int id) {
  return *Require(me.Rows<stamp_info>().Find(&stamp_info::id, id), "You have no such stamp.");
}

int& SlotField(profession_info& mine, int slot) {
  switch (slot) {
    case 1:
      return mine.stamp_slot_1;
    case 2:
      return mine.stamp_slot_2;
    case 3:
      return mine.stamp_slot_3;
    case 4:
      return mine.stamp_slot_4;
    case 5:
      return mine.stamp_slot_5;
    default:
      return mine.stamp_slot_6;
  }
}

Ref<stamp_level_config> LevelRow(const Request& request, int stamp_id, int level) {
  return request.tables.dict_stamp_level_config.Find(
      [&](const stamp_level_config& row) { return row.stamp_id == stamp_id && row.level == level; });
}

/// A stamp goes to the slot of its part, and the one there before goes back among the spare ones.
void StampToSlot(Request& request, int stamp_ins_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAMP);
  stamp_info& stamp = MyStamp(me, stamp_ins_id);
  const Ref<stamp_config> kind = Require(request.tables.dict_stamp_config.Get(stamp.stamp_id), "That is no stamp.");
  Require(stamp.slot <= 0, "That stamp is already worn.");
  Require(kind->part >= 1 && kind->part <= kSlots, "That stamp fits no slot.");
  Require(me.Meets(kind->condition), "You can't wear that stamp yet.");
  profession_info& mine = me.One<profession_info>();
  int& worn = SlotField(mine, kind->part);
  if (worn > 0) {
    if (const Ref<stamp_info> before = me.Rows<stamp_info>().Find(&stamp_info::id, worn)) before->slot = 0;
  }
  stamp.slot = kind->part;
  worn = stamp.id;
}

/// The price of leaving a level stands on that level's row.
void StampLevelUp(Request& request, int stamp_ins_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAMP);
  stamp_info& stamp = MyStamp(me, stamp_ins_id);
  const Ref<stamp_level_config> current =
      Require(LevelRow(request, stamp.stamp_id, stamp.level), "This stamp's level is unknown.");
  Require(LevelRow(request, stamp.stamp_id, stamp.level + 1) != nullptr, "This stamp is at its highest level.");
  me.Pay(current->cost);
  ++stamp.level;
}

/// The next grade takes its price, the stamp level it names and spare copies of the stamp at its grade, counted as
/// the panel counts them: a spare stamp is one of its own copies and is the one raised, the others are used up.
void StampTierLevelUp(Request& request, int stamp_ins_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAMP);
  stamp_info& stamp = MyStamp(me, stamp_ins_id);
  const Ref<stamp_config> kind = Require(request.tables.dict_stamp_config.Get(stamp.stamp_id), "That is no stamp.");
  Require(kind->tier != 0, "This stamp belongs to no set.");
  const Ref<stamp_tier_config> next = Require(request.tables.dict_stamp_tier_config.Find([&](const auto& row) {
    return row.tier_id == kind->tier && row.tier_level == stamp.tier_level + 1;
  }),
                                              "This stamp is at its highest grade.");
  Require(stamp.level >= next->level, fmt::format("The stamp must be at level {} first.", next->level));
  std::vector<Ref<stamp_info>> copies = me.Rows<stamp_info>().FindAll([&](const stamp_info& other) {
    return other.id != stamp.id && other.slot == 0 && other.stamp_id == stamp.stamp_id &&
           other.tier_level == stamp.tier_level;
  });
  const int itself = stamp.slot == 0 ? 1 : 0;
  const int spent = std::max(next->cost_self - itself, 0);
  Require(std::ssize(copies) >= spent, "You have too few spare copies of this stamp.");
  // The copies of the lowest levels go first.
  std::ranges::stable_sort(copies, {}, [](const Ref<stamp_info>& copy) { return copy->level; });
  std::set<int> used;
  for (int n = 0; n < spent; ++n) used.insert(copies[n]->id);
  me.Pay(next->cost);
  me.Rows<stamp_info>().RemoveIf([&](const stamp_info& other) { return used.contains(other.id); });
  stamp.tier_level = next->tier_level;
}

/// Each piece of the list names one of the requester's spare stamps, once; otherwise nothing is sold.
void StampSell(Request& request, const std::string& stamp_ins_id_arr) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAMP);
  Require(!stamp_ins_id_arr.empty(), "Choose the stamps to sell.");
  std::set<int> sold;
  for (const std::string& piece : Split(stamp_ins_id_arr, ',')) {
    const std::optional<int> id = TryParseInt(piece);
    Require(id.has_value() && ToText(*id) == piece, "That is no list of stamps.", ErrorCode::BadRequest);
    Require(sold.insert(*id).second, "A stamp can be sold only once.", ErrorCode::BadRequest);
    const stamp_info& stamp = MyStamp(me, *id);
    Require(stamp.slot == 0, "Take a stamp off before you sell it.");
    if (const Ref<stamp_level_config> row = LevelRow(request, stamp.stamp_id, stamp.level)) me.Give(row->sell);
  }
  me.Rows<stamp_info>().RemoveIf([&](const stamp_info& stamp) { return sold.contains(stamp.id); });
}

/// A stamp item given, by a draw or any reward, becomes that many spare stamps at level 1 and grade 1.
void GiveStamps(Request& request, Player me, const item_config& item, int num, IncomeSource source) {
  const Ref<stamp_config> kind =
      Require(request.tables.dict_stamp_config.Get(item.id), fmt::format("There is no stamp {}.", item.id));
  for (int n = 0; n < num; ++n) {
    stamp_info& stamp = me.Add<stamp_info>();
    stamp.stamp_id = item.id;
    stamp.level = 1;
    stamp.tier_level = 1;
    stamp.rare = kind->rare;
    stamp.part = kind->part;
    if (source.empty()) continue;
    // Announced as other items are, so that the temple shows what came.
    const auto entry = MakeRef<temp_bag_info>();
    entry->id = request.obtained.Count() + 1;
    entry->character_id = me.Id();
    entry->item_id = item.id;
    entry->amount = 1;
    entry->item_instance_id = stamp.id;
    entry->source = source.Id();
    request.obtained.Add(entry);
  }
}

/// Each draw is a purchase of the day at its price, gives a stamp of the altar it is made at, and climbs to the next
/// altar by that altar's chance, or falls back to the foot; a draw at the top always falls back.
void StampTempleGet(Request& request, int num, int type) {
  Require(num == 1 || num == 10, "That is no number of draws.", ErrorCode::BadRequest);
  Require(type == kPaidInGold || type == kPaidInDiamonds, "That is no way to pay.", ErrorCode::BadRequest);
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAMP_TEMPLE);
  const int bag = request.tables.s_profession_setting->stamp_temple_bag_slot_num;
  Require(me.Rows<stamp_info>().Count() < bag, "You hold too many stamps. Sell some first.");
  profession_info& mine = me.One<profession_info>();
  for (int draw = 0; draw < num; ++draw) {
    PayDailyPurchase(request, me, type == kPaidInGold ? kGoldDraws : kDiamondDraws);
    const int position = std::clamp(mine.stamp_temple_pos, 0, kTopAltar);
    const Ref<stamp_temple_config> altar =
        Require(request.tables.dict_stamp_temple_config.Get(position + 1), "The temple has no such altar.");
    me.GiveRolled(altar->income, kTempleIncome);
    const bool climbs = position < kTopAltar && Random::Range(0.0f, 1.0f) < altar->upgrade_rate;
    mine.stamp_temple_pos = climbs ? position + 1 : 0;
    ++mine.stamp_temple_progress;
  }
}

/// Buys the top altar at once; at the top already, the price is still taken, as the player was warned.
void StampTempleToMax(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_STAMP_TEMPLE);
  const auto& costs =
      DataParserHelper::getIdAndNumsFromString(request.tables.s_profession_setting->stamp_temple_to_max_cost);
  Require(!costs.empty(), "The top altar is not for sale.");
  me.Pay(costs.front().id, costs.front().num);
  me.One<profession_info>().stamp_temple_pos = kTopAltar;
}

}  // namespace

void RegisterStamps(Features& features) {
  features.On("StampToSlot", StampToSlot);
  features.On("StampLevelUp", StampLevelUp);
  features.On("StampTierLevelUp", StampTierLevelUp);
  features.On("StampSell", StampSell);
  features.On("StampTempleGet", StampTempleGet);
  features.On("StampTempleToMax", StampTempleToMax);
  features.givers[kStampItem] = GiveStamps;
}

}  // namespace tavu::server
