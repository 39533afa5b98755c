#include "game/rules/guide_state.h"

#include "data/data_storage.h"

namespace tavu::GuideState {

bool IsRunning(int group) {
  const Ref<guide_config> step = RunningStep();
  return step && step->group == group;
}

bool HasCompleted(int group) {
  return static_cast<bool>(DataStorage::Instance().my_guide_info_arr.Find(&guide_info::group, group));
}

}  // namespace tavu::GuideState
