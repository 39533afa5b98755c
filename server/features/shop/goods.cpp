// Buying shop goods by the row, and items that carry their own diamond price.
#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kVipGift = 2;
/// Goods for wish petals, which the exchange shows on a tab that the pets' lock covers.
constexpr int kPetGoods = 3;
/// Goods for prestige, sold by the ranking arena's shop and the guild battle's; prestige also comes by mail from the
/// power contests, to players who may reach neither.
constexpr int kPrestigeGoods = 4;
/// Their shops' lock, in the words of the arena whose shop they fill: its panel is the Ranking Arena. "%num%" is the
/// level at which that arena's unlock row opens it.
constexpr MessageId kPrestigeShopLocked{213010};
/// No one buys more at once; it keeps a price times a count well inside an int.
constexpr int kMostAtOnce = 9999;

int Discounted(int price, float discount) { return static_cast<int>(discount * static_cast<float>(price)); }

void RequireCount(int num) { Require(num >= 1 && num <= kMostAtOnce, "That is no amount.", ErrorCode::BadRequest); }

void NoteGiftBought(Player me, int id) {
  std::string& bought = me.One<character_statistic_info>().vip_shop_stat;
  bought = bought.empty() ? ToText(id) : bought + "," + ToText(id);
}

bool GiftBought(Player me, int id) {
  for (const std::string& piece : Split(me.One<character_statistic_info>().vip_shop_stat, ',')) {
    if (ParseInt(piece) == id) return true;
  }
  return false;
}

void RequirePrestigeShopOpen(const Request& request, Player me) {
  if (SystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_GUILD_BATTLE) ||
      SystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE)) {
    return;
  }
  const Ref<message_config> text = request.tables.dict_message_config.Get(static_cast<int>(kPrestigeShopLocked));
  const Ref<system_unlock_config> arena =
      request.tables.dict_system_unlock_config.Get(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PRESTIGE);
  if (!text || !arena) throw Refusal("That isn't open to you yet.");
  int level = 0;
  for (const condition& part : DataParserHelper::getConditionsFromString(arena->condition)) {
    if (part.id == ENUM_CONDITION_LEVEL && part.compare == ">=") level = static_cast<int>(part.value);
  }
  throw Refusal(Replace(text->chs, "%num%", ToText(level)));
}

void ShopBuy(Request& request, int shop_id, int num) {
  const Player me = request.Me();
  RequireCount(num);
  const shop_config& good = *Require(request.tables.dict_shop_config.Get(shop_id), "This is not for sale.");
  Require(me.Meets(good.condition), "You can't buy this yet.");
  if (good.type == kPetGoods) RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  if (good.type == kPrestigeGoods) RequirePrestigeShopOpen(request, me);
  if (good.type == kVipGift) {
    Require(num == 1, "A gift is bought once.", ErrorCode::BadRequest);
    Require(!GiftBought(me, good.id), "You have bought this gift already.");
    NoteGiftBought(me, good.id);
  }
  if (good.daily_limit > 0) {
    shop_daily_info& today = me.FindOrAdd(&shop_daily_info::shop_id, good.id);
    Require(today.count + num <= good.daily_limit, "You can't buy that many more today.");
    today.count += num;
  }
  me.RequireRoomFor(good.item, num);
  const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(good.cost);
  if (!costs.empty()) me.Pay(costs.front().id, Discounted(costs.front().num, good.discount) * num);
  me.Give(good.item, "shop_buy", num);
}

void ItemBuy(Request& request, int item_id, int num) {
  const Player me = request.Me();
  RequireCount(num);
  const item_config& item = *Require(request.tables.dict_item_config.Get(item_id), "This is not for sale.");
  Require(item.diamond_cost > 0, "This is not for sale.");
  Require(item.buy_limit.empty() || me.Meets(item.buy_limit), "You can't buy this yet.");
  me.RequireRoomFor(item_id, num);
  me.Pay(ENUM_CONDITION_DIAMOND, item.diamond_cost * num);
  me.Give(item_id, num, "shop_buy");
}

}  // namespace

void RegisterShopGoods(Features& features) {
  features.On("ShopBuy", ShopBuy);
  features.On("ItemBuy", ItemBuy);
  // Each good's purchases are counted afresh every day.
  features.on_new_day.push_back([](Request&, Player me) {
    for (const Ref<shop_daily_info>& row : me.Rows<shop_daily_info>()) row->count = 0;
  });
}

}  // namespace tavu::server
