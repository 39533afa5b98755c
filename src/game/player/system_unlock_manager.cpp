/*
 * Keeps a list that tells which systems are shown and which are unlocked. Building it takes one
 * entry from an ordinary table row and several from the skill and tower rows, each evaluated on
 * the spot. Afterwards, changes to the character, statistics or guild record evaluate the whole
 * list again and broadcast the differences. GetUnlock and IsLocked read this list, while
 * CheckUnlock and CheckShow work from the tables and the store and need no list.
 */
#include "game/player/system_unlock_manager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/events.h"
#include "shell/notify_mgr.h"

namespace tavu {

std::string SystemUnlockStatus::ToString() const {
  return fmt::format(
      "[SystemUnlockStatus]\n id:{}\n arg:{}\n locked_text:{}\n unlocked_text:{}\n show_unlock:{}\n mask_type:{}", id,
      arg, locked_text, unlocked_text, show_unlock, mask_type);
}

namespace SystemUnlockManager {
namespace {

// For these three ids CheckUnlock decides by its own rule and does not look at the row's
// condition.
constexpr int kPerSkill = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SKILL_ID;
constexpr int kPerTowerLevel = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TOWER_LEVEL;
constexpr int kPerFormation = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_FROMATION_ID;

std::vector<Ref<SystemUnlockStatus>> entries;
bool registered = false;

const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }

// The first state is set without a broadcast. The returned reference survives later additions,
// since the list holds references to the entries and not the entries themselves.
SystemUnlockStatus& AddEntry(const system_unlock_config& row, int subid, int arg) {
  entries.push_back(MakeRef<SystemUnlockStatus>(SystemUnlockStatus{.enable = CheckUnlock(row.id, arg),
                                                                   .show = CheckShow(row.id),
                                                                   .id = row.id,
                                                                   .subid = subid,
                                                                   .arg = arg,
                                                                   .locked_text = row.locked_text,
                                                                   .unlocked_text = row.unlocked_text,
                                                                   .show_unlock = row.show_unlock > 0,
                                                                   .mask_type = row.mask_type}));
  return *entries.back();
}

void FillTexts(SystemUnlockStatus& entry, std::string_view placeholder, std::string_view value) {
  entry.locked_text = Replace(entry.locked_text, placeholder, value);
  entry.unlocked_text = Replace(entry.unlocked_text, placeholder, value);
}

void AddEntries(const system_unlock_config& row) {
  if (row.id == kPerSkill) {
    // The career is read while building, so the character's record must have arrived by then, and
    // a change of career needs a new build.
    const int career = DataStorage::Instance().my_character_info->career;
    for (const Ref<skill_config>& skill : Tables().dict_skill_config.FindAll(&skill_config::career, career)) {
      FillTexts(AddEntry(row, skill->id, skill->id), "%skill_name%", skill->name);
    }
  } else if (row.id == kPerTowerLevel) {
    for (const Ref<sky_tower_config>& tower : Tables().dict_sky_tower_config) {
      // The two numbers differ in use: callers look the entry up by tower level, while CheckUnlock
      // needs the id of the tower's row.
      FillTexts(AddEntry(row, tower->tower_level, tower->id), "%tower_level%", ToText(tower->tower_level));
    }
  } else if (row.id != kPerFormation) {
    AddEntry(row, 0, 0);
  }
}

// Both new values are stored before the first broadcast, so a handler that reads the entry sees
// its final state. An entry going from locked to unlocked sends the update event, and also the
// unlock announcement if its row asks for one; going back to locked sends just the update.
void Evaluate(SystemUnlockStatus& entry) {
  const bool show = CheckShow(entry.id);
  const bool enable = CheckUnlock(entry.id, entry.arg);
  const bool showChanged = std::exchange(entry.show, show) != show;
  const bool enableChanged = std::exchange(entry.enable, enable) != enable;
  if (showChanged) NotifyMgr::Broadcast(Events::SystemShowUpdate);
  if (showChanged || enableChanged) NotifyMgr::Broadcast(Events::SystemUnlockUpdate, entry.id, entry.subid);
  if (enableChanged && enable && entry.show_unlock)
    NotifyMgr::Broadcast(Events::ShowSystemUnlock, entry.id, entry.subid);
}

void Listen(bool listening) {
  // Asking for the state already in force does nothing, so repeated calls cannot add the handlers
  // twice.
  if (std::exchange(registered, listening) == listening) return;
  NotifyMgr::SetListening(listening, Events::StorageMyCharacterInfo, UpdateByStorage);
  NotifyMgr::SetListening(listening, Events::StorageMyCharacterStatisticInfo, UpdateByStorage);
  NotifyMgr::SetListening(listening, Events::StorageMyGuildInfo, UpdateByStorage);
}

}  // namespace

// It can be run again: the listeners are guarded and the old entries are dropped before the rows
// are read.
void initial() {
  RegisterServerEvents();
  Clear();
  for (const Ref<system_unlock_config>& row : Tables().dict_system_unlock_config) AddEntries(*row);
}

void Clear() { entries.clear(); }
bool IsBuilt() { return !entries.empty(); }
void RegisterServerEvents() { Listen(true); }
void UnRegisterServerEvents() { Listen(false); }

void UpdateByStorage() {
  // Iterates over a copy, because a broadcast handler may rebuild or clear the list. The copy also
  // keeps the old entries alive until the loop ends.
  for (const Ref<SystemUnlockStatus>& entry : std::vector(entries)) Evaluate(*entry);
}

// An id without an entry counts as not locked, whereas CheckUnlock is false for an ordinary id
// without a row.
bool IsLocked(int id) {
  const Ref<SystemUnlockStatus> entry = GetUnlock(id);
  return entry && !entry->enable;
}

// A `subKey` of -1 accepts any sub-id, so for the skill row it returns the first skill added.
Ref<SystemUnlockStatus> GetUnlock(int key, int subKey) {
  const auto found = std::ranges::find_if(
      entries, [&](const auto& entry) { return entry->id == key && (subKey == -1 || entry->subid == subKey); });
  return found != entries.end() ? *found : nullptr;
}

bool CheckUnlock(int id, int arg) {
  if (id == kPerFormation) return false;
  if (id == kPerTowerLevel) {
    const Ref<sky_tower_config> tower = Tables().dict_sky_tower_config.Get(arg);
    // The comparison is strict: with an unlock stage of 10, a progress of 10 is still locked and
    // 11 unlocks it. An unknown tower stays locked.
    return tower && tower->unlock_stage < DataGetHelper::GetConditionValue(ENUM_CONDITION_CURRENT_PROGRESS);
  }
  if (id == kPerSkill) {
    // A skill counts as unlocked once its stored level is 1 or more; a record at level 0 is not
    // enough.
    return static_cast<bool>(DataStorage::Instance().my_skill_info_arr.Find(
        [&](const skill_info& skill) { return skill.skill_id == arg && skill.skill_level >= 1; }));
  }
  return CheckNormalUnlock(id);
}

// Takes "id" or "id_arg": "12" checks id 12 with argument 0, and "12_3" checks id 12 with argument
// 3. More than two parts fall back to id 0.
bool CheckUnlock(std::string_view key) {
  const std::vector<std::string> parts = Split(key, '_');
  if (parts.size() == 1) return CheckUnlock(ParseInt(key), 0);
  return parts.size() == 2 ? CheckUnlock(ParseInt(parts[0]), ParseInt(parts[1])) : CheckUnlock(0, 0);
}

bool CheckNormalUnlock(int id) {
  const Ref<system_unlock_config> row = Tables().dict_system_unlock_config.Get(id);
  return row && DataGetHelper::CheckConditionString(row->condition);
}

// A missing row counts as shown, the opposite of CheckNormalUnlock, where it counts as locked.
bool CheckShow(int id) {
  const Ref<system_unlock_config> row = Tables().dict_system_unlock_config.Get(id);
  return !row || DataGetHelper::CheckConditionString(row->show_condition);
}

void DebugPrint() {
  constexpr std::string_view kRule = "======PRINT SYSTEM UNLOCK======\n";
  std::string lines;
  for (const Ref<SystemUnlockStatus>& entry : entries) {
    const std::string text =
        entry->enable ? "unlocked text:" + entry->unlocked_text : "locked text:" + entry->locked_text;
    lines += fmt::format("[{}]: {} enable={}\n", entry->id, text, entry->enable);
  }
  // The whole list goes out as one message, with the rule line reused above and below it.
  LogInfo("{0}{1}{0}", kRule, lines);
}

}  // namespace SystemUnlockManager
}  // namespace tavu
