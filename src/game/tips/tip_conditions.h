#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/wire/system_unlock.h"
#include "engine/core/date_time.h"
#include "game/rules/activity/activity_rules.h"

/// What the red dots' conditions share. Each family of them has a source file.
namespace tavu {

/// In `TD::val`: how many players the ladder's leaderboard holds, for the arena's red dot.
inline constexpr std::string_view kArenaTopNumKey = "ArenaLeaderBoard_TopNum";

}  // namespace tavu

namespace tavu::tips {

using enum ENUM_TIPS_TYPE;

/// Lookups kept while the store can't change: for one judging of the tree, which asks the same of every candidate.
struct Memo {
  struct Record {
    Ref<item_info> item;
    /// The part of its row of `dict_equip_config` while it lies in the equipment bag.
    std::optional<int> bag_part;
    /// The player may wear it now.
    bool wearable = false;
  };

  bool has_items = false;
  /// The first record of each record id, and the first worn in each part.
  std::unordered_map<int, Record> items;
  std::unordered_map<int, Ref<item_info>> worn;
  /// The ids of the equipment bag's records by the part they are for, in bag order.
  std::unordered_map<int, std::vector<int>> bag_by_part;
  /// Whether the equipment guide is done; empty until asked.
  std::optional<bool> past_equip_guide;
};

/// What a condition is asked about. The meaning of the arguments depends on the type.
struct Tip {
  int arg1;
  int arg2;
  /// The manager's equipment scores, by item record id.
  std::unordered_map<int, int>& item_score;
  /// Empty when the tip is asked about alone.
  Memo* memo = nullptr;
};

struct Condition {
  bool Holds(const Tip& tip) const;

  /// The features that must be open.
  std::vector<ENUM_SYSTEM_UNLOCK> gates;
  /// Empty when the gates are all there is.
  std::function<bool(const Tip&)> test;
  /// When the answer may change next with no store event, as at an end that the records name; empty for never.
  std::function<std::optional<DateTime>()> changes_at;
};

/// A type without an entry never holds.
using Conditions = std::map<ENUM_TIPS_TYPE, Condition>;
const Conditions& AllConditions();
Conditions GeneralConditions();
Conditions ActivityConditions();
Conditions GrowthConditions();
Conditions EquipmentConditions();
Conditions PetConditions();
Conditions SocialConditions();

#define GATE(name) ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_##name

inline constexpr int kFormationCount = 12;
inline constexpr int kSocketCount = 4;

/// 1 to 7; 0 for an activity of any other catalogue.
int DayOf(const activity_config& activity);

inline const DataStorage& Store() { return DataStorage::Instance(); }
inline const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }
inline int Value(int id) { return DataGetHelper::GetConditionValue(id); }

/// The player has all that a text of ids and numbers lists.
bool CanPay(std::string_view cost);
bool CanPayButForGold(std::string_view cost);
/// The player hasn't had that lesson yet, and the game's guide has it: a game without it has nothing to wait for.
bool WaitsForLesson(int group);
/// That lesson isn't running, and nothing waits for it.
bool IsPastGuide(int group);
/// Unworn equipment.
bool IsInEquipmentBag(const item_info& item);
/// The ids of the equipment bag's records for that part, in bag order.
std::vector<int> BagPiecesFor(int part, Memo* memo);
/// Drops the equipment scores of records that are gone.
void ForgetGoneScores(std::unordered_map<int, int>& scores, Memo* memo);
/// Somebody has asked to be the player's friend.
bool IsFriendRequest(const friends_info& row, int from);
/// A member may challenge now, with a challenge left today, while the guild battle is fought.
bool CanChallengeInGuildBattle();

/// The rows of every list, list after list.
template <class T>
RecordList<T> AllRows(const RecordListMap<T>& lists) {
  RecordList<T> rows;
  for (const int key : lists.Keys()) {
    for (const Ref<T>& row : lists.Get(key)) rows.Add(row);
  }
  return rows;
}

/// Whether `rows.Find` finds one.
template <class Rows, class... Query>
bool Any(const Rows& rows, Query... query) {
  return static_cast<bool>(rows.Find(query...));
}

}  // namespace tavu::tips
