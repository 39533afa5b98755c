#pragma once

#include <string>
#include <string_view>

#include "data/wire/system_unlock.h"
#include "engine/core/ref.h"

namespace tavu {

/// Whether one system, skill or tower level is shown and open.
struct SystemUnlockStatus {
  std::string ToString() const;

  /// Unlocked.
  bool enable = false;
  bool show = true;
  int id = 0;
  /// The skill's id or the tower's level; else 0.
  int subid = 0;
  /// The skill's id or the id of the tower's row; else 0.
  int arg = 0;
  std::string locked_text;
  std::string unlocked_text;
  /// The unlock is announced.
  bool show_unlock = false;
  int mask_type = 0;
};

/// The features that open step by step. Changes are broadcast as "system_show_update", and with the system's id and
/// `subid` as "system_unlock_update" and "show_system_unlock".
namespace SystemUnlockManager {

/// Builds the table, once a character has been entered, and keeps it in step with the store.
void initial();
void Clear();
/// False before a character has been entered and once it has signed out.
bool IsBuilt();
void RegisterServerEvents();
void UnRegisterServerEvents();
void UpdateByStorage();

/// By its first entry. A system without one is open.
bool IsLocked(int id);
/// A `subKey` of -1 takes the first entry. Empty when there is none.
Ref<SystemUnlockStatus> GetUnlock(int key, int subKey = -1);

// The rules themselves, whatever the table holds.
bool CheckUnlock(int id, int arg);
/// "9", or "102_7" with an argument.
bool CheckUnlock(std::string_view key);
bool CheckNormalUnlock(int id);
bool CheckShow(int id);

void DebugPrint();

}  // namespace SystemUnlockManager
}  // namespace tavu
