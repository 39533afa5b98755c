/*
 * Keeps the tree of red dots in step with the store. A store event queues the types that follow
 * its field; `FixedUpdate` works the queue off at intervals, judging those types' nodes with
 * `UpdateTipsDict` and then calling `UpdateDictCount`. Judging sets `active` and may add nodes for
 * arguments, while the roll-up computes the counts, broadcasts the changes and drops dark argument
 * nodes, so panels see a judging only after the roll-up that follows it. `CreateTipsDict` has to
 * run first, since queued types find no nodes in an empty tree.
 */
#include "game/tips/tips_manager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scope_exit.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/singleton.h"
#include "game/events.h"
#include "game/tips/tip_conditions.h"
#include "game/tips/tip_freshness.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

/// Store changes are gathered for so many seconds before their types are judged.
constexpr float kUpdateInterval = 0.1f;

/// The type's number, when given, then "_" and each argument above 0, except that the first argument has no "_"
/// without a type. Keys are made for every candidate of a judging, so this writes them in one go.
std::string JoinArguments(std::optional<int> type, int arg1, int arg2) {
  // The longest text is a type of 11 characters with its sign, two arguments of 10 digits and two
  // "_", 33 in all, so `to_chars` can't run out of room.
  std::array<char, 40> text;
  char* const last = text.data() + text.size();
  char* end = text.data();
  if (type) end = std::to_chars(end, last, *type).ptr;
  if (arg1 > 0) {
    if (type) *end++ = '_';
    end = std::to_chars(end, last, arg1).ptr;
  }
  // This "_" is written even when the first argument was left out: without a type, 0 and 2 give
  // "_2", which can't be taken for the "2" of 2 and 0.
  if (arg2 > 0) {
    *end++ = '_';
    end = std::to_chars(end, last, arg2).ptr;
  }
  return std::string(text.data(), end);
}

}  // namespace

void TipsItem::SetCount(int count) {
  // The new count is stored before the broadcast, so a listener that asks for it gets the new one.
  // A listener may also rebuild the tree and destroy this node, hence the copied key and no use of
  // the node afterwards.
  if (std::exchange(count_, count) != count) NotifyMgr::Broadcast(Events::TipsUpdate, std::string(key), count);
}

TipsManager& TipsManager::Instance() { return Singleton<TipsManager>::FindOrCreate("TipsManager"); }

std::string TipsManager::getTipsKeyStr(Type type, int arg1, int arg2) {
  return JoinArguments(static_cast<int>(type.value), arg1, arg2);
}

std::string TipsManager::getTipsArgStr(int arg1, int arg2) { return JoinArguments(std::nullopt, arg1, arg2); }

void TipsManager::OnCreated() {
  RegisterServerEvents();
  NotifyMgr::AddListener(Events::UpdateTipsManager, this, &TipsManager::OnServerUpdateTips);
  NotifyMgr::AddListener(Events::UISignOut, this, &TipsManager::ClearTree);
  // A feature that opens mid-session, with a level, say, leaves the records that its dots follow as they were.
  NotifyMgr::AddListener(Events::SystemUnlockUpdate, this, &TipsManager::OnSystemUnlockUpdate);
}

void TipsManager::RegisterServerEvents() {
  // Has to come before the map is cleared: the removal goes by the map's keys, and with an empty
  // map the old listeners would stay subscribed.
  UnRegisterServerEvents();
  storage_for_tips_.clear();
  // Turns the table round, from the fields of each type to the types of each field: a type listed
  // with "a,b" is entered under both "a" and "b".
  for (const auto& [type, fields] : EnumConditionHelper::TipsEvents()) {
    for (const std::string& field : Split(fields, ',')) storage_for_tips_[field].push_back(type);
  }
  // The first week's gifts come a game day apart, which no field of the character record marks; the daily record is
  // renewed by the server's first answer of a new day.
  storage_for_tips_["my_character_daily_info"].push_back(ENUM_TIPS_TYPE::TIPS_SIGNIN_ONCE);
  for (const auto& [field, types] : storage_for_tips_) {
    NotifyMgr::AddListener(BusEvent<>{"Storage_" + field}, this, [this, field] { OnServerUpdateTips(field); });
  }
}

void TipsManager::UnRegisterServerEvents() {
  for (const auto& [field, types] : storage_for_tips_) NotifyMgr::RemoveListeners(BusEvent<>{"Storage_" + field}, this);
}

void TipsManager::OnServerUpdateTips(const std::string& storage_name) {
  if (storage_name.empty()) return UpdateTipsDict(ENUM_TIPS_TYPE::TIPS_PARENT);
  for (const ENUM_TIPS_TYPE type : ValueOr(storage_for_tips_, storage_name)) Queue(type);
}

void TipsManager::OnSystemUnlockUpdate(int system, int /*subid*/) {
  const auto feature = static_cast<ENUM_SYSTEM_UNLOCK>(system);
  for (const auto& [type, condition] : tips::AllConditions()) {
    if (std::ranges::find(condition.gates, feature) != condition.gates.end()) Queue(type);
  }
}

void TipsManager::Queue(ENUM_TIPS_TYPE type) {
  if (std::ranges::count(update_list_, type) == 0) update_list_.push_back(type);
}

void TipsManager::FixedUpdate() {
  timer_ += Time::kFixedDelta;
  if (timer_ < kUpdateInterval) return;
  timer_ = 0;
  // Moments that have come are queued before the check for an empty queue, so they are judged in
  // this same pass even when the store hasn't changed.
  if (!wake_at_.empty()) {
    const DateTime now = TimeManager::Now();
    for (auto wake = wake_at_.begin(); wake != wake_at_.end();) {
      if (wake->second > now) {
        ++wake;
        continue;
      }
      Queue(wake->first);
      // The entry goes before its type is judged, because that judging may note the type's next
      // moment through `WatchTimes`.
      wake = wake_at_.erase(wake);
    }
  }
  if (update_list_.empty()) return;
  // The queue is emptied before the work starts, so a type queued meanwhile doesn't disturb this
  // loop and waits for the next pass. One roll-up then serves all the judged types.
  for (const ENUM_TIPS_TYPE type : std::exchange(update_list_, {})) UpdateTipsDict(type);
  UpdateDictCount();
}

void TipsManager::WatchTimes(ENUM_TIPS_TYPE filter) {
  const auto watch = [this](ENUM_TIPS_TYPE type, const tips::Condition& condition) {
    if (!condition.changes_at) return;
    // A moment already passed has been judged.
    if (const std::optional<DateTime> at = condition.changes_at(); at && *at > TimeManager::Now()) {
      wake_at_[type] = *at;
    } else {
      // Also removes a moment noted by an earlier judging, which would otherwise wake the type
      // although its records no longer name it.
      wake_at_.erase(type);
    }
  };
  const tips::Conditions& all = tips::AllConditions();
  if (filter != ENUM_TIPS_TYPE::TIPS_PARENT) {
    if (const auto found = all.find(filter); found != all.end()) watch(found->first, found->second);
    return;
  }
  for (const auto& [type, condition] : all) watch(type, condition);
}

void TipsManager::ClearTree() {
  tips_dict_.clear();
  tips_parent_.clear();
  wake_at_.clear();
}

void TipsManager::CreateTipsDict() {
  ClearTree();
  for (const Ref<tips_config>& row : tips::Tables().dict_tips_config) {
    const std::string key = ToText(row->id);
    // A configured node is keyed by its row's id, not by its type. Its parent may come later in
    // the table, since the links go by key and need no node yet.
    AddTipsItem(static_cast<ENUM_TIPS_TYPE>(row->tips_type), 0, 0, false, ToText(row->parent), key);
    tips_dict_[key].tips_id = row->id;
  }
  UpdateTipsDict(ENUM_TIPS_TYPE::TIPS_PARENT);
  UpdateDictCount();
}

void TipsManager::AddTipsItem(ENUM_TIPS_TYPE type, int arg1, int arg2, bool active, const std::string& parent,
                              std::string key) {
  if (key.empty()) key = getTipsKeyStr(type, arg1, arg2);
  auto [entry, is_new] = tips_dict_.try_emplace(key);
  TipsItem& node = entry.value();
  node.active = active;
  // A node that exists keeps its place: linking it again would list its key twice under the
  // parent, which would then count it twice.
  if (!is_new) return;
  node.tips_type = type;
  node.arg1 = arg1;
  node.arg2 = arg2;
  node.key = key;
  // A row that names itself as parent becomes a root.
  if (parent.empty() || parent == key) return;
  node.parent = parent;
  tips_parent_[parent].push_back(key);
}

void TipsManager::UpdateTipsDict(ENUM_TIPS_TYPE filter) {
  constexpr auto kAny = ENUM_TIPS_TYPE::TIPS_PARENT;
  tips::Memo memo;
  memo_ = &memo;
  // The memo dies with this call, so the pointer is cleared on every way out, exceptions included.
  // Otherwise a later `checkCondition` would read a dead local.
  const ScopeExit forget([this] { memo_ = nullptr; });
  // Growing adds nodes, so it waits for the end of the walk.
  std::vector<TipsItem> to_grow;
  for (auto entry = tips_dict_.begin(); entry != tips_dict_.end(); ++entry) {
    TipsItem& node = entry.value();
    // Nodes of type `TIPS_PARENT` or below only group others and aren't judged.
    if (node.tips_type <= kAny || (filter != kAny && node.tips_type != filter)) continue;
    node.active = isActive(node.tips_type, node.arg1, node.arg2);
    // A type is grown even when its own node is dark, since single arguments may still be lit.
    if (node.arg1 == 0 && node.arg2 == 0) to_grow.push_back(node);
  }
  for (const TipsItem& node : to_grow) {
    Guarded("Tip " + node.key, [&] { AddArg1Tips(node.tips_type, node.parent); });
  }
  WatchTimes(filter);
}

bool TipsManager::isActive(ENUM_TIPS_TYPE type, int arg1, int arg2) {
  try {
    return !tips::IsRead(type, arg1, arg2) && checkCondition(type, arg1, arg2) &&
           (tips::IsNewTime(type, arg1, arg2) || tips::isServerEnable(type, arg1, arg2));
  } catch (...) {
    // The exception ends here, so one tip with bad data doesn't break off the walk over the other
    // nodes.
    LogCurrentException("Tip " + getTipsKeyStr(type, arg1, arg2));
    return false;
  }
}

bool TipsManager::checkCondition(ENUM_TIPS_TYPE type, int arg1, int arg2) {
  const auto condition = tips::AllConditions().find(type);
  // The scores go in by reference, so what a condition stores there lasts beyond this judging. The
  // memo is null when the call doesn't come from within `UpdateTipsDict`.
  return condition != tips::AllConditions().end() && condition->second.Holds({arg1, arg2, item_score_, memo_});
}

void TipsManager::UpdateDictCount() {
  // A new number makes all earlier subtree counts stale without a walk to reset them. The first
  // roll-up is 1 while a new node carries 0, so a new node is never taken for counted.
  ++roll_up_;
  // By key, since a listener may change the tree.
  std::vector<std::string> keys;
  keys.reserve(tips_dict_.size());
  for (const auto& [key, node] : tips_dict_) keys.push_back(key);
  for (const std::string& key : keys) {
    if (auto node = tips_dict_.find(key); node != tips_dict_.end()) node.value().SetCount(getTipsCount(key));
  }
  // The sweep follows the broadcasts, so a node that falls to 0 is announced before it goes. Nodes
  // without a first argument stay even at 0, since a later judging needs the configured ones to
  // start from.
  for (auto entry = tips_dict_.begin(); entry != tips_dict_.end();) {
    const TipsItem& node = entry->second;
    if (node.arg1 == 0 || node.count() != 0) {
      ++entry;
      continue;
    }
    // A key left in the parent's list would send the next `getTipsCount` to a node that is gone.
    // The check keeps `[]` from making an empty list for an unknown parent.
    if (tips_parent_.contains(node.parent)) std::erase(tips_parent_[node.parent], node.key);
    tips_parent_.erase(node.key);
    entry = tips_dict_.erase(entry);
  }
}

int TipsManager::getTipsCount(const std::string& key) {
  // Counting adds no nodes, so the reference holds.
  TipsItem& node = tips_dict_.at(key);
  if (node.counted_in_ == roll_up_) return node.counted_;
  // Marked first so that rows which name each other as parent can't recurse for ever.
  node.counted_in_ = roll_up_;
  node.counted_ = 0;
  // A lit node with two lit leaves below it counts 3, a dark one with the same leaves 2.
  int count = node.active;
  if (const auto children = tips_parent_.find(key); children != tips_parent_.end()) {
    for (const std::string& child : children->second) count += getTipsCount(child);
  }
  return node.counted_ = count;
}

int TipsManager::getTipsValue(std::string_view key) const {
  const auto node = tips_dict_.find(key);
  return node == tips_dict_.end() ? 0 : node->second.count();
}

bool TipsManager::hasNewEquip() const {
  // Reads the flags that the last judging left and not the counts, so the answer doesn't wait for
  // a roll-up.
  return std::ranges::any_of(tips_dict_, [](const auto& entry) {
    return entry.second.tips_type == ENUM_TIPS_TYPE::TIPS_EQUIP_BETTER && entry.second.active;
  });
}

void TipsManager::DebugPrint() const {
  std::string text = "======PRINT TIPS======\n";
  for (const auto& [key, node] : tips_dict_) {
    text += fmt::format("[{}]: type:{} count={} active={:d}\n", key, static_cast<int>(node.tips_type), node.count(),
                        node.active);
  }
  LogInfo(text + "======PRINT TIPS END======\n");
}

}  // namespace tavu
