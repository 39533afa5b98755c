// Equipment, its slots, jewels, suits and the star formations. The first argument is mostly the slot.
#include <algorithm>
#include <array>
#include <utility>

#include "game/character/player.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/equipment/star_formations.h"
#include "game/rules/equipment/suits.h"
#include "game/rules/guide_state.h"
#include "game/tips/tip_conditions.h"

namespace tavu::tips {
namespace {

// Decides when the dots for gear, slots, jewels, suits and star formations are lit, through the
// table in EquipmentConditions. The search for better gear can share a Memo: ItemsIn fills it once
// from the item list, and CandidateOf, WornIn, BagPiecesFor and ForgetGoneScores read it. Without
// a Memo the same questions scan the list directly, so a change to one path has to be made in the
// other too. A filled Memo is a snapshot and does not follow later changes to the items. Scores
// live in a separate map, keyed by record id, that the caller owns.
enum Guide { kSuitWearingGuide = 35, kEquipGuide = 39, kLevelUpGuide = 43, kStarUpGuide = 58 };

bool IsFilledSlotOf(const equipslot_info& slot, int type) { return slot.item_id > 0 && slot.equip_type == type; }

/// Empty while nothing is worn there.
Ref<equipslot_info> FilledSlot(int type) {
  return Store().my_equipslot_info_arr.Find([&](const equipslot_info& slot) { return IsFilledSlotOf(slot, type); });
}
/// Every record of a worn slot of that type, in the list's order.
std::vector<Ref<equipslot_info>> FilledSlots(int type) {
  return Store().my_equipslot_info_arr.FindAll([&](const equipslot_info& slot) { return IsFilledSlotOf(slot, type); });
}

int ScoreOf(const item_info& record, std::unordered_map<int, int>& scores) {
  if (const auto known = scores.find(record.id); known != scores.end()) return known->second;
  // Building the equipment to score it happens on a miss. The result then stays under the record's
  // id until the entry is erased, for which ForgetGoneScores looks at whether the id still exists,
  // not at whether the record changed.
  return scores[record.id] = ItemManager::GetItemByStorage(record).As<Equipment>()->Score();
}

bool IsWorn(const item_info& item, int part) {
  return item.bag == ENUM_ITEM_TYPE_EQUIP && item.part == part && item.amount > 0;
}

/// Empty unless the record is a piece of the equipment bag, with its row of `dict_equip_config`.
Ref<equip_config> BagRowOf(const item_info& item) {
  return IsInEquipmentBag(item) ? Tables().dict_equip_config.Get(item.item_id) : nullptr;
}

/// The replacement list offers none of another profession's pieces, and the server lets none above the player's level
/// be worn before a rebirth: a dot for them could not be cleared.
bool MayWear(const item_info& item, const equip_config& row) {
  if (row.career != 0 && row.career != Value(ENUM_CONDITION_CAREER)) return false;
  const Ref<item_config> made = Tables().dict_item_config.Get(item.item_id);
  // A piece of level 80 is refused to a player of level 75 without a rebirth and allowed after
  // one.
  return made && (Value(ENUM_CONDITION_REBORN) > 0 || made->level <= Value(ENUM_CONDITION_LEVEL));
}

/// The bag is asked about once per piece and slot, so a judging of the tree indexes it once.
Memo& ItemsIn(Memo& memo) {
  // The flag is set and its old value tested in one step. It also marks an empty item list as
  // indexed, which a test for empty maps could not do.
  if (std::exchange(memo.has_items, true)) return memo;
  const RecordList<item_info>& items = Store().my_item_info_arr;
  memo.items.reserve(items.Count());
  for (const Ref<item_info>& item : items) {
    const Ref<equip_config> row = BagRowOf(*item);
    // Pieces the player may not wear are listed here as well; the `wearable` flag below keeps them
    // from becoming candidates.
    if (row) memo.bag_by_part[row->part].push_back(item->id);
    // On a repeated id try_emplace keeps the earlier record, as Find does in the path without a
    // memo. The same holds for the worn piece of each part below.
    memo.items.try_emplace(
        item->id, Memo::Record{item, row ? std::optional(row->part) : std::nullopt, row && MayWear(*item, *row)});
    if (IsWorn(*item, item->part)) memo.worn.try_emplace(item->part, item);
  }
  return memo;
}

/// The first record with the tip's record id, if it is a piece of the bag for the tip's part.
Ref<item_info> CandidateOf(const Tip& tip) {
  if (tip.memo) {
    const Memo& memo = ItemsIn(*tip.memo);
    const auto record = memo.items.find(tip.arg2);
    // `bag_part` is empty for a record outside the equipment bag, and an empty optional equals no
    // number, so such a record fails here.
    const bool fits = record != memo.items.end() && record->second.bag_part == tip.arg1 && record->second.wearable;
    return fits ? record->second.item : nullptr;
  }
  const Ref<item_info> candidate = Store().my_item_info_arr.Find(&item_info::id, tip.arg2);
  const Ref<equip_config> row = candidate ? BagRowOf(*candidate) : nullptr;
  return row && row->part == tip.arg1 && MayWear(*candidate, *row) ? candidate : nullptr;
}

Ref<item_info> WornIn(const Tip& tip, int part) {
  if (!tip.memo) return Store().my_item_info_arr.Find([&](const item_info& item) { return IsWorn(item, part); });
  return ValueOr(ItemsIn(*tip.memo).worn, part);
}

bool IsPastEquipGuide(const Tip& tip) {
  if (!tip.memo) return IsPastGuide(kEquipGuide);
  // Tests whether an answer is held, not whether it is true, so a "no" is remembered for the rest
  // of the memo's life as well.
  if (!tip.memo->past_equip_guide) tip.memo->past_equip_guide = IsPastGuide(kEquipGuide);
  return *tip.memo->past_equip_guide;
}

bool IsBetterThanWorn(const Tip& tip) {
  if (!IsPastEquipGuide(tip)) return false;
  const Ref<item_info> candidate = CandidateOf(tip);
  if (!candidate) return false;
  const Ref<item_info> worn = WornIn(tip, tip.arg1);
  // An empty part counts as score 0. The comparison is strict: 450 against a worn 450 lights
  // nothing, 451 does.
  return (worn ? ScoreOf(*worn, tip.item_score) : 0) < ScoreOf(*candidate, tip.item_score);
}

bool IsBagFull(const Tip&) {
  // Counts records, not amounts, and a bag exactly at its slot number is already full.
  return std::ranges::count_if(Store().my_item_info_arr, [](const Ref<item_info>& item) {
           return IsInEquipmentBag(*item);
         }) >= Value(ENUM_CONDITION_BAG_SLOT);
}

bool CanUpgradeSlot(const Tip& tip) {
  const int career = static_cast<int>(PlayerManager::LocalPlayer()->ClassType);
  return std::ranges::any_of(FilledSlots(tip.arg1), [&](const Ref<equipslot_info>& slot) {
    // The tip names the grade to reach, but the price and level limit stand in the row of the
    // present grade. For `arg2` 4 the slot must be at grade 3, and the row of grade 3 is read.
    return slot->grade + 1 == tip.arg2 && Any(Tables().dict_equipslot_upgrade_config, [&](const auto& row) {
             return row.career == career && row.grade == slot->grade && row.part == tip.arg1 &&
                    slot->level >= row.levellimit && CanPayButForGold(row.upgrade_cost);
           });
  });
}

bool AreJewelsAlike(int first, int second) {
  const Ref<jewel_config> one = Tables().dict_jewel_config.Get(first);
  const Ref<jewel_config> other = Tables().dict_jewel_config.Get(second);
  // An id without a row is like no other, not even itself, so it can't rule out a jewel.
  return one && other && one->type == other->type;
}

// The order matters: socket n is read at index n - 1.
std::array<int, kSocketCount> SocketsOf(const equipslot_info& slot) {
  return {slot.slot1, slot.slot2, slot.slot3, slot.slot4};
}

bool CanSetJewel(const Tip& tip) {
  const std::vector<Ref<equipslot_info>> slots = FilledSlots(tip.arg1);
  // A jewel of a kind already set in any slot of the type is no candidate.
  const bool candidate = Any(Store().my_item_info_arr, [&](const item_info& item) {
    return item.bag == ENUM_ITEM_TYPE_JEWEL && item.amount > 0 &&
           std::ranges::none_of(slots, [&](const Ref<equipslot_info>& slot) {
             return std::ranges::any_of(SocketsOf(*slot), [&](int set) { return AreJewelsAlike(set, item.item_id); });
           });
  });
  // The range is checked before the array is indexed below, where the socket number counts from 1.
  if (!candidate || tip.arg2 < 1 || tip.arg2 > kSocketCount) return false;
  return std::ranges::any_of(slots, [&](const Ref<equipslot_info>& slot) {
    // `slot_num` is how many sockets are open. Socket 2 needs at least 2 open ones and nothing set
    // at index 1.
    return slot->slot_num >= tip.arg2 && SocketsOf(*slot)[tip.arg2 - 1] <= 0;
  });
}

bool CanOpenSocket(const Tip& tip) {
  if (tip.arg2 < 1 || tip.arg2 > kSocketCount) return false;
  return std::ranges::any_of(FilledSlots(tip.arg1), [&](const Ref<equipslot_info>& slot) {
    // Sockets open one after another: with 2 open, socket 3 alone can pass.
    if (tip.arg2 != slot->slot_num + 1) return false;
    const Ref<jewelslot_unlock_config> row = Tables().dict_jewelslot_unlock_config.Get(tip.arg2);
    return Value(ENUM_CONDITION_LEVEL) >= row->level && Value(ENUM_CONDITION_REBORN) >= row->reborn;
  });
}

bool CanLevelUpSlot(const Tip& tip) {
  const Ref<equipslot_info> slot = FilledSlot(tip.arg1);
  return slot && !GuideState::IsRunning(kLevelUpGuide) && UIFeatureChara_Equip::CanLevelUp(*slot);
}

bool CanStarUpSlot(const Tip& tip) {
  const Ref<equipslot_info> slot = FilledSlot(tip.arg1);
  if (!slot || !IsPastGuide(kStarUpGuide)) return false;
  // Asks for the row one star above the present one; if there is none, the slot has nothing to
  // rise to.
  const auto next = UIFeatureChara_Equip::GetEquipSlotStarUpConfigByInnerStar(slot->star + 1);
  return next && CanPay(next->star_up_cost);
}

/// Step 0 is the doubling.
bool CanAdvanceFormation(int id, int step) {
  using namespace UIFeatureStarArray;
  if (step < 1) {
    const Ref<formation_config> formation = GetStarFormationByStarId(id);
    return formation && CheckFormationCanDouble(*formation);
  }
  // The rows of all formations are numbered in one run. If a formation had 10 steps, step 4 of
  // formation 3 would be (3 - 1) * 10 + 4 = 24. A step above kStepsPerFormation would land in the
  // next formation's rows, so callers must keep within it.
  const auto row = id > 0 ? Tables().dict_formation_unlock_config.Get((id - 1) * kStepsPerFormation + step) : nullptr;
  return row && CheckFormationUnLockCanActive(*row);
}

bool CanAdvanceAnyFormation(int first, int last) {
  // The range is clamped to existing formations. To the left of formation 1 it runs from 1 to 0
  // and is empty, which gives false.
  for (int id = std::max(first, 1); id <= std::min(last, kFormationCount); ++id) {
    for (int step = 0; step <= UIFeatureStarArray::kStepsPerFormation; ++step) {
      if (CanAdvanceFormation(id, step)) return true;
    }
  }
  return false;
}

std::optional<int> ItemLevelOf(const item_info& record) {
  const Ref<Item> item = ItemManager::CreateItem(record.item_id);
  if (!item) return std::nullopt;
  item->Recycle();
  return item->ItemLevel;
}

bool HasBetterSuitPiece(const Tip& tip) {
  if (tip.arg1 < 1 || GuideState::IsRunning(kSuitWearingGuide)) return false;
  const Ref<item_info> worn = UIFeatureSuit::GetEquipedItemInfoByPartId(tip.arg1);
  const std::vector<Ref<item_info>> pieces = UIFeatureSuit::GetSuitInfoByPart(tip.arg1);
  // With nothing worn, any piece for the part is an improvement and no level is compared.
  if (!worn) return !pieces.empty();
  const std::optional<int> level = ItemLevelOf(*worn);
  // Compares optionals: an empty one is less than any level, so a piece that can't be created
  // doesn't count as better.
  return level && std::ranges::any_of(pieces, [&](const Ref<item_info>& piece) { return ItemLevelOf(*piece) > level; });
}

bool CanLevelUpSuits(const Tip& tip) {
  // The tip belongs to one suit level and goes out once the suits have moved on from it. The
  // unlock is tested here because this entry has no gate in the table. An empty cost list counts
  // as payable.
  return SystemUnlockManager::CheckUnlock(GATE(SUIT), 0) && tip.arg1 > 1 && UIFeatureSuit::GetSuitLevel() == tip.arg1 &&
         std::ranges::all_of(UIFeatureSuit::GetSuitLevelUpCost(tip.arg1),
                             [](const Ref<Item>& item) { return Value(item->Id) >= item->Stack; });
}

}  // namespace

void ForgetGoneScores(std::unordered_map<int, int>& scores, Memo* memo) {
  std::optional<Memo> own;
  // `own` is declared outside this line because `held` refers into it when the caller brings no
  // memo.
  const Memo& held = ItemsIn(memo ? *memo : own.emplace());
  std::erase_if(scores, [&](const auto& score) { return !held.items.contains(score.first); });
}

// Gives record ids in list order, without asking whether the player may wear the pieces;
// CandidateOf asks that later.
std::vector<int> BagPiecesFor(int part, Memo* memo) {
  if (memo) return ValueOr(ItemsIn(*memo).bag_by_part, part);
  std::vector<int> ids;
  for (const Ref<item_info>& item : Store().my_item_info_arr) {
    const Ref<equip_config> row = BagRowOf(*item);
    if (row && row->part == part) ids.push_back(item->id);
  }
  return ids;
}

Conditions EquipmentConditions() {
  constexpr auto formations = GATE(FROMATION_ID);
  return {
      {TIPS_EQUIP_BETTER, {{GATE(BAG)}, IsBetterThanWorn}},
      {TIPS_BAG_FULL, {{GATE(BAG)}, IsBagFull}},
      {TIPS_SLOT_UPGRADE, {{GATE(EQUIP_LEVELUP)}, CanUpgradeSlot}},
      {TIPS_JEWEL_SLOT, {{GATE(JEWEL)}, CanSetJewel}},
      {TIPS_JEWEL_SLOT_UNLOCK, {{GATE(JEWEL)}, CanOpenSocket}},
      {TIPS_EQUIP_LEVELUP, {{GATE(EQUIP_LEVELUP)}, CanLevelUpSlot}},
      {TIPS_EQUIP_STARUP, {{GATE(EQUIP_STARUP)}, CanStarUpSlot}},
      {TIPS_FORMATION_UNLOCK, {{formations}, [](const Tip& tip) { return CanAdvanceFormation(tip.arg1, tip.arg2); }}},
      {TIPS_FORMATION_LEFT, {{formations}, [](const Tip& tip) { return CanAdvanceAnyFormation(1, tip.arg1 - 1); }}},
      {TIPS_FORMATION_RIGHT,
       {{formations}, [](const Tip& tip) { return CanAdvanceAnyFormation(tip.arg1 + 1, kFormationCount); }}},
      {TIPS_NEW_SUIT, {{GATE(SUIT)}, HasBetterSuitPiece}},
      {TIPS_UNLOCK_SUIT_LEVELUP, {{}, CanLevelUpSuits}},
  };
}

}  // namespace tavu::tips
