/*
 * Reads and changes one character's records within a request: what it holds, pays and is given,
 * its level and the room in its bag. An id goes first to a feature registered for it; failing
 * that, ids from 100001 are items kept in rows and lower ones are fields of records. `Give` sends
 * a grant to an adjuster, `GiveItem` or a counter, and `Announce` lists it for the client. Nothing
 * is undone here when a call refuses halfway: the thrown `Refusal` is meant to end the whole
 * request.
 */
#include "server/core/player.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

constexpr int kFirstItemId = 100001;
constexpr int kEquipmentType = 1;
constexpr int kMostPiecesAtOnce = 500;
constexpr int kRawLevelsPerRebirth = 1000;
constexpr IncomeSource kFullBagSource = "equip_fullbag_sold_get";
constexpr std::string_view kBagFull = "Your equipment bag is full.";

// Sums and products are made in 64 bits and capped here: 2,000,000,000 + 500,000,000 gives
// 2,147,483,647 instead of overflowing.
int Saturated(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

int* IntField(Record& row, std::string_view name) { return const_cast<int*>(FindIntField(row, name)); }

auto InBag(int item_id) {
  return [item_id](const item_info& item) { return item.item_id == item_id && item.part == 0; };
}

std::string NameOf(int id, const PrototypeStorage& tables) {
  if (const Ref<item_config> item = tables.dict_item_config.Get(id)) return item->name;
  const std::string_view field = EnumConditionHelper::FieldOf(id);
  return field.empty() ? fmt::format("of item {}", id) : Replace(field, "_", " ");
}

}  // namespace

character_info& Player::Info() const { return *Require(Rows<character_info>().First(), "There is no such character."); }

AnyRecordList Player::Rows(const TypeInfo& type) const {
  return request_->store.Open({&type, ListKey::Scope::Character, id_});
}

Record& Player::Add(const TypeInfo& type) const {
  const Ref<Record> row = type.Create().As<Record>();
  const std::string_view key = DataStorage::KeyForStorage(type.Name());
  // A type keyed by `id` holds the character's own id there, so it takes no fresh one.
  if (int* id = IntField(*row, "id"); id && key != "id") *id = request_->store.NextId(type.Name());
  if (int* owner = IntField(*row, key.empty() ? "character_id" : key)) *owner = id_;
  Rows(type).AddRow(row);
  return *row;
}

// Null unless the id names an int field of a record type keyed by `id`. The record is made on
// first use, which is why `Amount` looks fields up by itself.
int* Player::Counter(int id) const {
  const std::string_view field = EnumConditionHelper::FieldOf(id);
  const TypeInfo* type = FindRecordType(EnumConditionHelper::RecordOf(id));
  if (field.empty() || !type || DataStorage::KeyForStorage(type->Name()) != "id") return nullptr;
  const Ref<Record> row = Rows(*type).RowAt(0);
  return IntField(row ? *row : Add(*type), field);
}

int Player::Amount(int id) const {
  if (const auto value = ValueOr(request_->features.values, id)) return value(*request_, *this);
  if (id >= kFirstItemId) {
    std::int64_t held = 0;
    for (const Ref<item_info>& item : Rows<item_info>().FindAll(InBag(id))) held += item->amount;
    return Saturated(held);
  }
  // Reading must not create the record.
  const TypeInfo* type = FindRecordType(EnumConditionHelper::RecordOf(id));
  const Ref<Record> row = type ? Rows(*type).RowAt(0) : nullptr;
  const int* value = row ? FindIntField(*row, EnumConditionHelper::FieldOf(id)) : nullptr;
  return value ? *value : 0;
}

bool Player::Meets(std::string_view conditions) const {
  return DataGetHelper::CheckConditionString(conditions, [this](int id) { return Amount(id); });
}

// Checks the whole price before taking any of it. An adjuster gets the price as a negative amount,
// with an empty source.
void Player::Pay(int id, int num) const {
  Require(num >= 0, "That is no amount.", ErrorCode::BadRequest);
  if (num == 0) return;
  if (Amount(id) < num)
    throw Refusal(fmt::format("Not enough {}.", NameOf(id, request_->tables)), ErrorCode::NotEnough);

  if (const auto adjust = ValueOr(request_->features.adjusters, id)) return adjust(*request_, *this, -num, {});
  if (id < kFirstItemId) {
    *Require(Counter(id), "That can't be paid with.") -= num;
    return;
  }
  // Takes from the rows in turn: a price of 5 from rows of 3 and 4 leaves 0 and 2. Empty rows are
  // removed afterwards, not during the walk.
  for (const Ref<item_info>& item : Rows<item_info>().FindAll(InBag(id))) {
    const int taken = std::min(num, item->amount);
    item->amount -= taken;
    num -= taken;
  }
  Rows<item_info>().RemoveIf([&](const item_info& item) { return InBag(id)(item) && item.amount <= 0; });
}

// Entries are paid one by one, so a later one may refuse after earlier ones were taken; the caller
// must let the refusal end the request.
void Player::Pay(std::string_view costs, int times) const {
  Require(times >= 0, "That is no amount.", ErrorCode::BadRequest);
  for (const auto [id, num] : DataParserHelper::getIdAndNumsFromString(costs)) {
    Pay(id, Saturated(std::int64_t{num} * times));
  }
}

std::vector<Ref<item_info>> Player::Give(int id, int num, IncomeSource source) const {
  Require(num >= 0, "That is no amount.", ErrorCode::BadRequest);
  if (num == 0) return {};
  if (const auto adjust = ValueOr(request_->features.adjusters, id)) {
    adjust(*request_, *this, num, source);
    return {};
  }
  if (id >= kFirstItemId) return GiveItem(id, num, source);

  int& counter = *Require(Counter(id), fmt::format("There is no item {}.", id));
  counter = Saturated(std::int64_t{counter} + num);
  // Experience turns into levels at once, while the amount announced is the whole grant.
  if (id == ENUM_CONDITION_EXP) SpendExperience();
  Announce(id, num, source);
  return {};
}

void Player::Give(std::string_view rewards, IncomeSource source, int times) const {
  for (const auto [id, num] : DataParserHelper::getIdAndNumsFromString(rewards)) {
    Give(id, Saturated(std::int64_t{num} * times), source);
  }
}

void Player::GiveRolled(std::string_view loot, IncomeSource source) const {
  using DataParserHelper::RollResult;
  for (const auto [id, num] : DataParserHelper::getIdAndNumsFromRollString(loot, RollResult::Rolled)) {
    if (id > 0) Give(id, num, source);
  }
}

std::vector<Ref<item_info>> Player::GiveItem(int id, int num, IncomeSource source) const {
  const item_config& config =
      *Require(request_->tables.dict_item_config.Get(id), fmt::format("There is no item {}.", id));
  if (const auto give = ValueOr(request_->features.givers, config.item_type)) {
    give(*request_, *this, config, num, source);
    return {};
  }
  // Other items share one unworn row, but equipment takes a row for each piece, so the limit keeps
  // one grant from adding more than 500 rows.
  const bool stacks = config.item_type != kEquipmentType;
  Require(stacks || num <= kMostPiecesAtOnce, "That is too much equipment at once.");

  std::vector<Ref<item_info>> given;
  for (int row = 0; row < (stacks ? 1 : num); ++row) {
    // Checked before each piece, since each one added takes a place: with 5 to give and room for
    // 2, the third pass sells 5 - 2 = 3 and ends the loop.
    if (!stacks && IsEquipmentBagFull()) {
      SellForFullBag(config, num - row, !source.empty());
      break;
    }
    const Ref<item_info> stack = stacks ? Rows<item_info>().Find(InBag(id)) : nullptr;
    const Ref<item_info> item = stack ? stack : AddItem(config);
    const int added = stacks ? num : 1;
    item->amount = Saturated(std::int64_t{item->amount} + added);
    if (temp_bag_info* entry = Announce(id, added, source)) {
      entry->item_instance_id = item->id;
      entry->item_arg = item->item_arg;
    }
    given.push_back(item);
  }
  return given;
}

/// The gold is announced under the full bag's own income source, whatever the grant's was: that says why it came.
void Player::SellForFullBag(const item_config& config, int num, bool announced) const {
  const Ref<equip_config> piece = request_->tables.dict_equip_config.Get(config.id);
  const int gold = Saturated(std::int64_t{piece ? piece->fullbag_gold : 0} * num);
  Give(ENUM_CONDITION_GOLD, gold, announced ? kFullBagSource : IncomeSource());
}

// Counts rows, not amounts. `AddItem` sets `bag` to the item's type, so equipment is told by `bag`
// without a look at its table.
std::int64_t Player::UnwornPieces() const {
  return std::ranges::count_if(
      Rows<item_info>(), [](const Ref<item_info>& item) { return item->bag == kEquipmentType && item->part == 0; });
}

bool Player::IsEquipmentBagFull() const { return UnwornPieces() >= One<character_statistic_info>().bagslot_num; }

std::int64_t Player::PiecesIn(int id, std::int64_t num) const {
  if (request_->features.piece_adjusters.contains(id)) return num;
  const Ref<item_config> config = request_->tables.dict_item_config.Get(id);
  return config && config->item_type == kEquipmentType ? num : 0;
}

void Player::RequireRoomFor(int id, int num) const { RequireRoomForPieces(PiecesIn(id, num)); }

// The entries are added up before the check: two of 3 pieces each would fit a room of 5 singly,
// but not together.
void Player::RequireRoomFor(std::string_view items, int times) const {
  std::int64_t pieces = 0;
  for (const auto [id, num] : DataParserHelper::getIdAndNumsFromString(items)) {
    pieces += PiecesIn(id, std::int64_t{num} * times);
  }
  RequireRoomForPieces(pieces);
}

// With 50 places and 48 unworn pieces, 2 may be bought and 3 are refused. A purchase without
// equipment passes even if the bag is full.
void Player::RequireRoomForPieces(std::int64_t pieces) const {
  if (pieces <= 0) return;
  const std::int64_t room = One<character_statistic_info>().bagslot_num - UnwornPieces();
  if (room < 1) throw Refusal(kBagFull);
  if (pieces > room) throw Refusal(fmt::format("Your equipment bag has room for {} more.", room));
}

Ref<item_info> Player::AddItem(const item_config& config) const {
  // `Add` gives a plain reference, so the row is found again by its fresh id to get a `Ref`.
  const int id = Add<item_info>().id;
  const Ref<item_info> item = Rows<item_info>().Find(&item_info::id, id);
  item->item_id = config.id;
  item->bag = config.item_type;
  for (const auto& hook : request_->features.on_new_item) hook(*request_, *this, *item);
  return item;
}

// At rebirth 2, level 35 gives a raw level of 2 * 1000 + 35 = 2035.
void Player::SetLevel(int level) const {
  Info().level = level;
  Info().raw_level = Info().reborn * kRawLevelsPerRebirth + level;
}

// Raises the level as often as the experience pays for. With 250 at level 5, and rows of 100 for
// level 6, 120 for level 7 and 150 for level 8, it ends at level 7 with 30 left. With no next row
// in the same rebirth, the experience stays unspent.
void Player::SpendExperience() const {
  character_info& info = Info();
  // The price of leaving a level stands on the next level's row.
  const auto is_next = [&](const level_config& row) {
    return row.reborn == info.reborn && row.level == info.level + 1;
  };
  while (const Ref<level_config> next = request_->tables.dict_level_config.Find(is_next)) {
    if (info.exp < next->exp) break;
    info.exp -= next->exp;
    SetLevel(next->level);
  }
}

// The list is the requester's, so a grant to another character is not entered. An entry's id is
// its place in the list, counted from 1.
temp_bag_info* Player::Announce(int id, int num, IncomeSource source) const {
  if (source.empty() || id_ != request_->CharacterId()) return nullptr;
  const auto entry = MakeRef<temp_bag_info>();
  entry->id = request_->obtained.Count() + 1;
  entry->character_id = id_;
  entry->item_id = id;
  entry->amount = num;
  entry->item_instance_id = 0;
  entry->source = source.Id();
  request_->obtained.Add(entry);
  return entry.Get();
}

}  // namespace tavu::server
