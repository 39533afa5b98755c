/*
 * Answers rules' questions about the tutorial from the running step and the player's guide
 * records, and remembers in memory which free actions are still owed.
 */
#include "game/rules/guide_state.h"

#include <set>
#include <utility>

#include "data/data_manager.h"
#include "data/data_storage.h"

namespace tavu::GuideState {
namespace {

/// The character and the step.
std::set<std::pair<int, int>>& Owed() {
  static std::set<std::pair<int, int>> owed;
  return owed;
}

}  // namespace

bool IsRunning(int group) {
  const Ref<guide_config> step = RunningStep();
  return step && step->group == group;
}

bool HasCompleted(int group) {
  return static_cast<bool>(DataStorage::Instance().my_guide_info_arr.Find(&guide_info::group, group));
}

bool LessonsOver() {
  constexpr int kAllGroups = -1;
  // A record of group -1 stands for all lessons. Without a guide module the switch can't be read,
  // so it doesn't count as off.
  return HasCompleted(kAllGroups) || (IGuideState::current && !IGuideState::current->IsSwitchedOn());
}

// Owing the same step twice leaves one entry, so a single settling clears it.
void OweGrant(int step) { Owed().emplace(DataManager::my_character_id(), step); }

bool OwesGrant(int step) { return Owed().contains({DataManager::my_character_id(), step}); }

void SettleGrant(int step) { Owed().erase({DataManager::my_character_id(), step}); }

}  // namespace tavu::GuideState
