#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/daily_buy.h"
#include "data/wire/item_type.h"
#include "data/wire/system_unlock.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/equipment.h"
#include "server/features/common/systems.h"

namespace tavu::server {

/// When the smelter's shop was first stocked for a character. Bought offers go, so an empty shop is not a new one.
struct melting_shop_stocked : Record {
  TAVU_REFLECTED(melting_shop_stocked);
  std::string time;
};
TAVU_REFLECT(melting_shop_stocked, Record, time);

namespace {

constexpr int kOffers = 6;
constexpr int kOpened = 1, kFree = 0, kPaid = 2;
constexpr std::string_view kBought = "melting_shop_buy";

/// What melting that piece yields; 0 when its rarity has no melting row or the piece's level is outside it.
int MeltingValue(Request& request, const item_config& item) {
  for (const Ref<melting_result_config>& row : request.tables.dict_melting_result_config) {
    if (row->id != item.rare) continue;
    if (!row->level_range.empty()) {
      const float_range range = DataParserHelper::getRangeFromString(row->level_range);
      if (item.level < range.min || item.level > range.max) continue;
    }
    return row->melting_value;
  }
  return 0;
}

/// Turns up to six unworn pieces of the requester's into melting value; every piece must be melting-worthy, or none is
/// melted.
void MeltingEquipment(Request& request, int item_id_1, int item_id_2, int item_id_3, int item_id_4, int item_id_5,
                      int item_id_6) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING);
  std::array ids{item_id_1, item_id_2, item_id_3, item_id_4, item_id_5, item_id_6};
  std::vector<int> chosen;
  for (const int id : ids) {
    if (id == 0) continue;
    Require(std::ranges::find(chosen, id) == chosen.end(), "A piece was named twice.", ErrorCode::BadRequest);
    chosen.push_back(id);
  }
  Require(!chosen.empty(), "Pick the equipment to melt.", ErrorCode::BadRequest);
  long long value = 0;
  for (const int id : chosen) {
    const Ref<item_info> piece = Require(me.Rows<item_info>().Find(&item_info::id, id), "You have no such item.");
    Require(piece->bag == ENUM_ITEM_TYPE_EQUIP && piece->amount > 0, "Only equipment can be melted.");
    Require(piece->part == 0, "Take that piece off before melting it.");
    const Ref<item_config> item = Require(request.tables.dict_item_config.Get(piece->item_id), "That can't be melted.");
    const int yield = MeltingValue(request, *item);
    Require(yield > 0, "That can't be melted.");
    value += yield;
  }
  Require(value <= std::numeric_limits<int>::max(), "Melt fewer pieces at a time.");
  me.Rows<item_info>().RemoveIf(
      [&](const item_info& piece) { return std::ranges::find(chosen, piece.id) != chosen.end(); });
  me.Give(ENUM_CONDITION_MELTING_MONEY, static_cast<int>(value));
  me.Give(ENUM_CONDITION_TASK_MELTING_COUNT, 1);
}

/// A weighted draw from an id-and-weight list such as "(4,0.8),(5,0.2)"; 0 when it is empty.
int Draw(std::string_view rolls) {
  const std::vector<id_and_float>& weights = DataParserHelper::getIdAndFloatsFromString(rolls);
  float total = 0;
  for (const id_and_float& weight : weights) total += std::max(weight.value, 0.0f);
  float at = Random::Range(0.0f, total);
  for (const id_and_float& weight : weights) {
    at -= std::max(weight.value, 0.0f);
    if (at <= 0 && weight.value > 0) return weight.id;
  }
  return weights.empty() ? 0 : weights.back().id;
}

/// The price of a piece of that rarity and price tier (1 low, 2 middle, 3 high), lowered for low-level pieces.
int PriceOf(const melting_shop_setting& setting, int rare, int tier, int level) {
  const int purple[] = {setting.purple_low_price, setting.purple_middle_price, setting.purple_high_price};
  const int orange[] = {setting.orange_low_price, setting.orange_middle_price, setting.orange_high_price};
  const int index = std::clamp(tier, 1, 3) - 1;
  const int base = rare >= kOrange ? orange[index] : purple[index];
  const float discount = level <= 10   ? setting.level_discount_10
                         : level <= 15 ? setting.level_discount_15
                         : level <= 20 ? setting.level_discount_20
                         : level <= 25 ? setting.level_discount_25
                                       : setting.level_discount_30;
  return std::max(1, static_cast<int>(std::lround(base * discount)));
}

/// The highest piece of that part and rarity that the player can wear, or 0.
int Wearable(Request& request, Player me, int part, int rare) {
  const character_info& info = me.Info();
  Ref<item_config> best;
  for (const Ref<equip_config>& row : request.tables.dict_equip_config.FindAll(&equip_config::part, part)) {
    const Ref<item_config> item = request.tables.dict_item_config.Get(row->id);
    if (row->career != info.career || !item || item->rare != rare || item->level > info.level) continue;
    if (!best || item->level > best->level) best = item;
  }
  return best ? best->id : 0;
}

/// The shop has been stocked once: the offers it holds, bought or not, stand until a refresh.
bool Stocked(Request& request, Player me) {
  RecordList<melting_shop_stocked> stocked = request.store.Shared<melting_shop_stocked>(me.Id());
  return stocked.Count() > 0 || !me.Rows<meltingshop_info>().empty();
}

/// Six new offers for the player's level, in place of the old.
void RollOffers(Request& request, Player me) {
  const Ref<melting_shop_setting>& setting = Require(request.tables.s_melting_shop_setting, "The shop is closed.");
  const int level = me.Info().level;
  const Ref<melting_shop_roll_config> band =
      Require(request.tables.dict_melting_shop_roll_config.Find(
                  [&](const melting_shop_roll_config& row) { return row.minlevel <= level && level <= row.maxlevel; }),
              "The shop has nothing for your level.");
  me.Rows<meltingshop_info>().RemoveIf([](const meltingshop_info&) { return true; });
  RecordList<melting_shop_stocked> stocked = request.store.Shared<melting_shop_stocked>(me.Id());
  if (stocked.Count() == 0) {
    stocked.Add(MakeRef<melting_shop_stocked>());
    stocked.Last()->time = request.now.ToString();
  }
  for (int slot = 1; slot <= kOffers; ++slot) {
    const int rare = std::clamp(Draw(band->rare_roll), kPurple, kOrange);
    const int id = Wearable(request, me, Random::Range(1, kParts + 1), rare);
    if (id == 0) continue;
    meltingshop_info& offer = me.Add<meltingshop_info>();
    offer.slot = slot;
    offer.item_proto_id = id;
    offer.item_attrib = RollAttributes(*request.tables.dict_equip_config.Get(id));
    offer.price = PriceOf(*setting, rare, Draw(band->level_roll), request.tables.dict_item_config.Get(id)->level);
  }
}

/// Opening the shop rolls offers only the first time; a refresh takes a free one of the day, else pays. A shop whose
/// offers are all bought stays empty until it is refreshed.
void RefreshMeltingShop(Request& request, int type) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING_SHOP);
  switch (type) {
    case kOpened:
      if (!Stocked(request, me)) RollOffers(request, me);
      return;
    case kFree:
      Require(FreeUsesLeft(request, me, ENUM_CONDITION_DAILY_MELTINGSHOP) > 0, "No free refresh is left today.");
      me.Give(ENUM_CONDITION_DAILY_MELTINGSHOP, 1);
      break;
    case kPaid:
      PayDailyPurchase(request, me, ENUM_DAILY_BUY_DAILY_BUY_MELTINGSHOP);
      break;
    default:
      Require(false, "There is no such refresh.", ErrorCode::BadRequest);
  }
  RollOffers(request, me);
}

/// Buys one of the requester's own offers for melting value; the piece keeps the offer's rolled stats.
void BuyMeltingShop(Request& request, int meltingshop_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING_SHOP);
  const Ref<meltingshop_info> offer =
      Require(me.Rows<meltingshop_info>().Find(&meltingshop_info::id, meltingshop_id), "There is no such offer.");
  Require(request.tables.dict_equip_config.Get(offer->item_proto_id), "There is no such offer.");
  me.RequireRoomFor(offer->item_proto_id, 1);
  me.Pay(ENUM_CONDITION_MELTING_MONEY, offer->price);
  for (const Ref<item_info>& piece : me.Give(offer->item_proto_id, 1, kBought)) piece->item_arg = offer->item_attrib;
  me.Give(ENUM_CONDITION_TASK_MELTINGSHOP_COUNT, 1);
  me.Rows<meltingshop_info>().RemoveIf([&](const meltingshop_info& row) { return row.id == meltingshop_id; });
}

}  // namespace

void RegisterMelting(Features& features) {
  features.on_delete_character.push_back(
      [](Request& request, Player gone) { request.store.DropShared<melting_shop_stocked>(gone.Id()); });
  features.On("MeltingEquipment", MeltingEquipment);
  features.On("RefreshMeltingShop", RefreshMeltingShop);
  features.On("BuyMeltingShop", BuyMeltingShop);
}

}  // namespace tavu::server
