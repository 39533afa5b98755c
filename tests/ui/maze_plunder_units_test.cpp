#include <gtest/gtest.h>

#include <limits>

#include "data/records/records.h"
#include "shell/time_manager.h"
#include "ui/features/maze/plunder_units.h"

namespace tavu {
namespace {

TEST(PlunderUnits, CountsATargetsSecondsLeftWithinAnInt) {
  TimeManager::SyncServerTime("2024-05-02 12:00:00");
  rob_target_info target;
  target.over_time = "2024-05-02 12:01:30";
  EXPECT_EQ(PlunderPanels::SecondsLeft(target), 90);
  target.over_time = "2024-05-02 11:59:00";
  EXPECT_EQ(PlunderPanels::SecondsLeft(target), -60);
  // Further off than an int's seconds: held at the largest, still a target that may be raided.
  target.over_time = "9999-12-31 23:59:59";
  EXPECT_EQ(PlunderPanels::SecondsLeft(target), std::numeric_limits<int>::max());
  target.over_time = "";
  EXPECT_EQ(PlunderPanels::SecondsLeft(target), 0);
}

}  // namespace
}  // namespace tavu
