// Pet wishes: a wish for its price brings items, progress and tokens, and a diamond wish opens a wish box whose goods
// sell until it closes; a full progress bar is exchanged for a pet's shards or a bundle of wild shards.
#include <algorithm>
#include <array>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/daily_buy.h"
#include "data/wire/market_type.h"
#include "data/wire/pet_items.h"
#include "data/wire/system_unlock.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/market.h"
#include "server/features/common/pets.h"
#include "server/features/common/systems.h"
#include "server/features/common/wish_box.h"

namespace tavu::server {
namespace {

constexpr int kFreeWishes = ENUM_CONDITION_DAILY_PET_WISH;
constexpr int kBoughtWishes = ENUM_DAILY_BUY_DAILY_BUY_PET_WISH;
constexpr int kFree = 0, kGold = 1, kDiamond = 2;
constexpr int kGoldWishTokens = 1, kDiamondWishTokens = 3;
constexpr int kWishTech = 11;
/// Boxes open at once, and how long one stays open.
constexpr int kMostBoxes = 3;
constexpr int kBoxSeconds = 2 * 3600;
constexpr const char* kSource = "pet_wish";

// When the table has no settings row, a default-built one stands in, so callers need no null
// check. It is static because a reference to it is returned.
const pet_setting& Setting(const Request& request) {
  static const pet_setting defaults;
  return request.tables.s_pet_setting ? *request.tables.s_pet_setting : defaults;
}

/// A number drawn from "least,most".
int DrawAdd(const std::string& range) {
  // "5,10" calls Range(5, 11), the 1 added because the upper bound is left out, and so draws 5 to
  // 10. A lone "5" is returned as it is, "10,5" gives 10, and no pieces give 0.
  const std::vector<std::string> parts = Split(range, ',');
  if (parts.empty()) return 0;
  const int least = ParseInt(parts.front());
  const int most = parts.size() > 1 ? ParseInt(parts[1]) : least;
  return most > least ? Random::Range(least, most + 1) : least;
}

// An end time that can't be parsed counts as closed, and so does one equal to the present moment.
bool IsOpen(const Request& request, const pet_wish_box_info& box) {
  const std::optional<DateTime> end = DateTime::TryParse(box.end_time);
  return end && *end > request.now;
}

// Goods carry no box id, so the slot number tells the box: box 2 owns the slots from 2 *
// kWishBoxSlotsPerPos + 1 to 2 * kWishBoxSlotsPerPos + kWishBoxGoodsEach.
bool InBox(const market_info& good, int pos) {
  return good.market_type == ENUM_MARKET_TYPE_MARKET_PETWISH && good.slot > pos * kWishBoxSlotsPerPos &&
         good.slot <= pos * kWishBoxSlotsPerPos + kWishBoxGoodsEach;
}

/// Closed boxes go, with their goods.
void ForgetClosedBoxes(Request& request, Player me) {
  // Goods are matched by position, and OpenBox uses positions again, so goods left behind here
  // would turn up in the next box at that position.
  std::vector<int> closed;
  for (const Ref<pet_wish_box_info>& box : me.Rows<pet_wish_box_info>()) {
    if (!IsOpen(request, *box)) closed.push_back(box->pos);
  }
  if (closed.empty()) return;
  me.Rows<market_info>().RemoveIf(
      [&](const market_info& good) { return std::ranges::any_of(closed, [&](int pos) { return InBox(good, pos); }); });
  me.Rows<pet_wish_box_info>().RemoveIf([&](const pet_wish_box_info& box) { return !IsOpen(request, box); });
}

/// A box at the first free position, with goods drawn by weight, none twice.
void OpenBox(Request& request, Player me) {
  // Expired boxes still hold their positions, so they must go before a free one is looked for.
  ForgetClosedBoxes(request, me);
  // Takes the lowest free position: with 1 and 3 held it is 2. With all of them held pos ends at
  // 4, and the function returns without an error, so the wish keeps its other gains.
  int pos = 1;
  while (pos <= kMostBoxes && me.Rows<pet_wish_box_info>().Find(&pet_wish_box_info::pos, pos)) ++pos;
  if (pos > kMostBoxes) return;
  // Leaving out rows without a positive weight keeps the total below above zero for as long as the
  // pool has a row.
  std::vector<Ref<market_config>> pool = request.tables.dict_market_config.FindAll(
      [](const market_config& row) { return row.market_type == ENUM_MARKET_TYPE_MARKET_PETWISH && row.weight > 0; });
  // Checked before the box is added, so that no box is made without goods.
  if (pool.empty()) return;
  pet_wish_box_info& box = me.Add<pet_wish_box_info>();
  box.id = pos;
  box.character_id = me.Id();
  box.pos = pos;
  box.end_time = request.now.AddSeconds(kBoxSeconds).ToString();
  for (int slot = 1; slot <= kWishBoxGoodsEach && !pool.empty(); ++slot) {
    int total = 0;
    for (const Ref<market_config>& row : pool) total += row->weight;
    // With weights 5, 3 and 2 the pick is 0 to 9. A pick of 6 becomes 1 after the first row and -2
    // after the second, which is chosen; the pick stays below the total, so the walk ends inside
    // the pool.
    int pick = Random::Range(0, total);
    auto chosen = pool.begin();
    while ((pick -= (*chosen)->weight) >= 0) ++chosen;
    const market_config& row = **chosen;
    // No discount means full price; the clamp keeps the price from rising above the row's or
    // falling below a tenth of it. The product is cut to a whole number, so 25 at 0.5 costs 12.
    const float discount = row.discount_roll.empty() ? 1.0f : std::clamp(ParseFloat(row.discount_roll), 0.1f, 1.0f);
    Stock(request, me.Add<market_info>(), row,
          {.market_type = ENUM_MARKET_TYPE_MARKET_PETWISH,
           .slot = pos * kWishBoxSlotsPerPos + slot,
           .discount = discount,
           .price_type = row.diamond > 0 ? ENUM_CONDITION_DIAMOND : ENUM_CONDITION_GOLD,
           .price = static_cast<int>(discount * static_cast<float>(row.diamond > 0 ? row.diamond : row.gold)),
           .renewed_at = box.end_time});
    // Erased last, because chosen is an iterator into the pool. The total is summed again for the
    // next slot, so the remaining weights share the whole range.
    pool.erase(chosen);
  }
  ++me.One<character_statistic_info>().pet_wish_box_count;
}

/// 0 a free wish, 1 a gold wish on a free use or a ticket, 2 a diamond wish at the day's next purchase price.
void PetWish(Request& request, int type, int /*is_guide*/) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_WISH);
  Require(type == kFree || type == kGold || type == kDiamond, "There is no such wish.", ErrorCode::BadRequest);
  const pet_setting& setting = Setting(request);
  // Starts as the diamond range; the free and gold branches replace it.
  std::string add = setting.pet_wish_diamond_add;
  if (type == kFree) {
    Require(FreeUsesLeft(request, me, kFreeWishes) > 0, "You have no free wish left today.", ErrorCode::NotEnough);
    me.Give(kFreeWishes, 1);
    add = setting.pet_wish_free_add;
  } else if (type == kGold) {
    // Gold wishes draw on the same daily count as free ones, and a ticket is taken only when that
    // count is used up. The gold wish's own cost is paid either way.
    if (FreeUsesLeft(request, me, kFreeWishes) > 0) {
      me.Give(kFreeWishes, 1);
    } else {
      Require(me.Amount(ENUM_CONDITION_PET_WISH_TICKET) > 0, "You have no wish left.", ErrorCode::NotEnough);
      me.Pay(ENUM_CONDITION_PET_WISH_TICKET, 1);
    }
    me.Pay(setting.pet_wish_normal_cost);
    add = setting.pet_wish_normal_add;
  } else {
    PayDailyPurchase(request, me, kBoughtWishes);
  }
  int progress = DrawAdd(add);
  // The tech's percentage is cut to a whole number: 20 at 15 percent adds 3, while 5 at 15 percent
  // adds nothing. Gold wishes get no bonus.
  if (type != kGold)
    progress += static_cast<int>(static_cast<float>(progress) * TechDelta(request, me, kWishTech) / 100.0f);
  me.One<character_statistic_info>().pet_wish_progress += progress;
  if (setting.pet_wish_token > 0) {
    // From here on a free wish counts as a diamond one, for tokens, loot and the box alike.
    me.Give(setting.pet_wish_token, type == kGold ? kGoldWishTokens : kDiamondWishTokens, kSource);
  }
  if (const Ref<chest_config> loot =
          request.tables.dict_chest_config.Get(type == kGold ? kGoldWishLoot : kDiamondWishLoot)) {
    me.GiveRolled(loot->loot, kSource);
  }
  if (type != kGold) OpenBox(request, me);
}

/// A full bar for the bundle of wild shards, or for enough shards of one pet to summon it.
void PetWishExchange(Request& request, int id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_WISH);
  const pet_setting& setting = Setting(request);
  // Held by reference, so the subtraction at the end changes the stored bar.
  int& progress = me.One<character_statistic_info>().pet_wish_progress;
  Require(progress >= setting.pet_wish_progress_max, "Fill the wish bar first.", ErrorCode::NotEnough);
  if (id == kWildShards) {
    me.Give(kWildShards, setting.pet_wish_piece_count, kSource);
  } else {
    // The id asked for is the pet's item id; the shards given lie at the same offset from
    // kPieceItemBase.
    const int petId = id - kPetItemBase;
    Require(request.tables.dict_pet_config.Get(petId) != nullptr, "There is no such pet.", ErrorCode::BadRequest);
    Require(!OwnsKind(me, petId), "You have this pet already.");
    const Ref<pet_piece_config> pieces = request.tables.dict_pet_piece_config.Get(kPieceItemBase + petId);
    // A missing shard row, or a count below 1, still gives one shard.
    me.Give(kPieceItemBase + petId, pieces ? std::max(pieces->piece_count, 1) : 1, kSource);
  }
  // Only one full bar is taken, so 130 against a maximum of 100 leaves 30 for the next exchange.
  progress -= setting.pet_wish_progress_max;
}

}  // namespace

// Whole division gets the position back from the slot number. InBox then turns away goods of
// another market type whose slot gives the same position, and the end time is checked because
// expired boxes keep their rows until OpenBox next runs.
void RequireWishBoxOpen(Request& request, Player player, const market_info& good) {
  const int pos = good.slot / kWishBoxSlotsPerPos;
  const Ref<pet_wish_box_info> box = player.Rows<pet_wish_box_info>().Find(&pet_wish_box_info::pos, pos);
  Require(box && InBox(good, pos) && IsOpen(request, *box), "This wish box has closed.");
}

void RegisterPetWish(Features& features) {
  features.On("PetWish", PetWish);
  features.On("PetWishExchange", PetWishExchange);
}

}  // namespace tavu::server
